#include "charts/panels.h"

#include "charts/items.h"
#include "charts/style.h"

#include <qcustomplot.h>

#include <numeric>

namespace charts {

namespace {

/// Outer padding of the figure, logical pixels.
constexpr int FIGURE_PAD = 12;

void layout_pass(QCustomPlot& plot)
{
    QCPLayoutGrid* layout = plot.plotLayout();
    layout->update(QCPLayoutElement::upPreparation);
    layout->update(QCPLayoutElement::upMargins);
    layout->update(QCPLayoutElement::upLayout);
}

} // namespace

PanelRow _panel_row(QCustomPlot& plot, int count, const QString& title, double title_pt)
{
    plot.setAutoAddPlottableToLegend(false);
    // Tick labels are formatted in the plot's locale, which a widget takes
    // from the system: a comma-decimal or Persian locale would change the
    // figures' numbers. Chart texts are English, with "." as the point.
    QLocale c_locale = QLocale::c();
    c_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    plot.setLocale(c_locale);
    // A plot drawn before (the window's live chart) starts empty: curves and
    // texts of the old panels would outlive their axes.
    plot.clearPlottables();
    plot.clearItems();
    plot.plotLayout()->clear();
    plot.plotLayout()->setMargins(QMargins(FIGURE_PAD, FIGURE_PAD / 2, FIGURE_PAD, FIGURE_PAD / 2));
    plot.plotLayout()->setRowSpacing(0);
    _add_layers(plot);

    PanelRow row;
    row.grid = new QCPLayoutGrid;
    row.grid->setRowSpacing(0);
    row.grid->setColumnSpacing(qRound(_pt(10)));
    int grid_row = 0;
    if (!title.isEmpty()) {
        row.title = new QCPTextElement(&plot, title, _font(title_pt));
        row.title->setMargins(QMargins(0, 0, 0, qRound(_pt(4))));
        plot.plotLayout()->addElement(0, 0, row.title);
        grid_row = 1;
    }
    plot.plotLayout()->addElement(grid_row, 0, row.grid);
    if (grid_row == 1)
        plot.plotLayout()->setRowStretchFactors({0.001, 1.0});

    auto* group = new QCPMarginGroup(&plot);
    for (int i = 0; i < count; ++i) {
        auto* panel = new QCPAxisRect(&plot, true);
        row.grid->addElement(1, i, panel);
        panel->setMarginGroup(QCP::msTop | QCP::msBottom, group);
        panel->setupFullAxesBox(false);
        row.panels.push_back(panel);
    }
    // Keep the title row as thin as its tallest title (none: zero height).
    row.grid->setRowStretchFactors({0.001, 1.0});
    return row;
}

QCPTextElement* _panel_title(PanelRow& row, int index, const QString& text, double size_pt)
{
    auto* element = new QCPTextElement(row.panels.at(index)->parentPlot(), text, _font(size_pt));
    element->setMargins(QMargins(0, qRound(_pt(2)), 0, qRound(_pt(4))));
    row.grid->addElement(0, index, element);
    return element;
}

void _layout(QCustomPlot& plot, const PanelRow& row, QSize size, const std::vector<double>& ratios)
{
    plot.setViewport(QRect(QPoint(0, 0), size));
    plot.resize(size);
    layout_pass(plot);

    const int n = static_cast<int>(row.panels.size());
    if (n > 1 && static_cast<int>(ratios.size()) == n) {
        double margins = 0.0;
        double outer = 0.0;
        for (QCPAxisRect* panel : row.panels) {
            margins += panel->outerRect().width() - panel->width();
            outer += panel->outerRect().width();
        }
        const double share = std::accumulate(ratios.begin(), ratios.end(), 0.0);
        const double unit = (outer - margins) / share;
        QList<double> factors;
        for (int i = 0; i < n; ++i) {
            QCPAxisRect* panel = row.panels[i];
            factors << unit * ratios[i] + (panel->outerRect().width() - panel->width());
        }
        row.grid->setColumnStretchFactors(factors);
        layout_pass(plot);
    }
}

} // namespace charts

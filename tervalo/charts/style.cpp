/*
 * Gives the charts their common look and places legends below the panels. Styling a panel runs one
 * axis routine over its four sides, so ticks, labels and grid come from the bottom and left axes
 * while top and right only close the frame. Legends taken out of their panels share one row, found
 * again in the plot's main grid by its object name and appended there on first use. That row
 * therefore has to come after the panel row, whose setup clears the layout.
 */
#include "charts/style.h"

#include "numtext/format.h"

#include <qcustomplot.h>

#include <cmath>

namespace charts {

namespace {

constexpr double FRAME_PT = 0.8;
constexpr double GRID_PT = 0.8;
constexpr double GRID_ALPHA = 0.25;
constexpr double FRAME_ALPHA = 0.4;

void style_axis(QCPAxis* axis, bool frame_only, double frame_alpha, double text_scale)
{
    const QPen frame(_color("#000000", frame_alpha), _pt(FRAME_PT));
    axis->setBasePen(frame);
    axis->setTickPen(frame);
    axis->setSubTickPen(frame);
    axis->setTickLabelFont(_font(PLACED_TICK_PT * text_scale));
    axis->setLabelFont(_font(PLACED_LABEL_PT * text_scale));
    axis->setTickLabelPadding(qRound(_pt(3.5)));
    axis->setLabelPadding(qRound(_pt(3.5)));
    // Ticks point outwards, minor ones shorter.
    axis->setTickLength(0, qRound(_pt(3.5)));
    axis->setSubTickLength(0, qRound(_pt(2.0)));
    // The scale type is read only here, so an axis must be made logarithmic before it is styled,
    // or it gets no minor ticks.
    axis->setSubTicks(axis->scaleType() == QCPAxis::stLogarithmic);
    if (frame_only) {
        axis->setTicks(false);
        axis->setTickLabels(false);
        axis->setLabel(QString());
    }
    QCPGrid* grid = axis->grid();
    // Top and right axes draw no grid, since a second set of translucent lines over the first
    // would look darker.
    grid->setVisible(!frame_only);
    grid->setSubGridVisible(!frame_only);
    const QPen line(_color("#000000", GRID_ALPHA), _pt(GRID_PT));
    grid->setPen(line);
    grid->setSubGridPen(line);
    // Without a pen of its own, the line at zero is drawn like the other grid lines.
    grid->setZeroLinePen(Qt::NoPen);
}

} // namespace

QFont _font(double points, bool bold)
{
    QFont font;
    // Named families: the generic default would follow the system's
    // language (a Persian locale makes fontconfig pick another sans font),
    // and the figures must not change with the locale.
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    // Qt rejects a pixel size of 0 or less, so tiny text stops at 1.
    font.setPixelSize(std::max(1, qRound(_pt(points))));
    font.setBold(bold);
    return font;
}

QColor _color(const char* hex, double alpha)
{
    QColor c(QString::fromLatin1(hex));
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QString _gfmt(double value)
{
    return QString::fromStdString(numtext::general(value, 6));
}

void _style(QCPAxisRect* panel, double text_scale)
{
    style_axis(panel->axis(QCPAxis::atBottom), false, 1.0, text_scale);
    style_axis(panel->axis(QCPAxis::atLeft), false, 1.0, text_scale);
    for (auto type : {QCPAxis::atTop, QCPAxis::atRight}) {
        QCPAxis* axis = panel->axis(type);
        if (!axis)
            axis = panel->addAxis(type);
        axis->setVisible(true);
        style_axis(axis, true, FRAME_ALPHA, text_scale);
    }
}

QCPLayoutGrid* _legend_row(QCustomPlot& plot)
{
    QCPLayoutGrid* main = plot.plotLayout();
    // The panels' grid can sit in column 0 as well, so the type alone does not identify the legend
    // row.
    for (int r = 0; r < main->rowCount(); ++r)
        if (auto* grid = qobject_cast<QCPLayoutGrid*>(main->element(r, 0));
            grid && grid->objectName() == QLatin1String(LEGEND_ROW))
            return grid;
    auto* grid = new QCPLayoutGrid;
    grid->setObjectName(QLatin1String(LEGEND_ROW));
    grid->setColumnSpacing(0);
    const int row = main->rowCount();
    main->addElement(row, 0, grid);
    // As tall as the legends, the panels keep the rest.
    main->setRowStretchFactor(row, 0.001);
    return grid;
}

void _legend_outside(QCPLegend* legend, QCustomPlot& plot, int column, double width)
{
    if (QCPLayout* inset = legend->layout())
        inset->take(legend);
    QCPLayoutGrid* row = _legend_row(plot);
    // The legend in a cell of its own, centred, the cells sharing the width
    // as the panels above them do (so a wide legend never widens a panel).
    auto* cell = new QCPLayoutGrid;
    row->addElement(0, column, cell);
    cell->addElement(0, 0, legend);
    row->setColumnStretchFactor(column, width);
    // The hint is measured from the present entries, so fill the legend and set its fonts before
    // this call.
    legend->setMaximumSize(legend->minimumOuterSizeHint());
}

MagnitudeStyle _magnitude_style(std::size_t k)
{
    static constexpr Qt::PenStyle DASHES[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine,
                                              Qt::DashDotDotLine};
    static constexpr int MARKERS[] = {QCPScatterStyle::ssCircle, QCPScatterStyle::ssSquare,
                                      QCPScatterStyle::ssTriangle, QCPScatterStyle::ssDiamond,
                                      QCPScatterStyle::ssTriangleInverted};
    // Styles repeat after MAG_COLORS.size() values of k; that size must not exceed the five dashes
    // and markers. For example, k = 2 gives i = 2: dash-dot line, triangle, marker size 5.0.
    const std::size_t i = k % MAG_COLORS.size();
    return {_color(MAG_COLORS[i]), DASHES[i], MARKERS[i], 7.0 - 1.0 * static_cast<double>(i)};
}

} // namespace charts

/*
 * Draws measured grain-size curves over the boundary curves of the band figure each sample belongs
 * to. The analysis result is first flattened into SampleLine records, whose distinct figure
 * letters decide both the number of panels and the layout size. build_gradation then draws one
 * panel per letter and lays the row out. render_gradation wraps that in a temporary plot to get an
 * image, and fig_gradation writes the image to disk. A result without samples is rejected before
 * anything is drawn.
 */
#include "charts/fig_gradation.h"

#include "charts/items.h"
#include "charts/panels.h"
#include "charts/render.h"
#include "charts/style.h"

#include "engine/gradation.h"
#include "engine/input.h"

#include <qcustomplot.h>

#include <set>
#include <stdexcept>

namespace charts {

namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr const char* BAND_S = "#4a6fa5";
constexpr const char* BAND_VS = "#c0392b";

/// A sample prepared for drawing.
struct SampleLine {
    std::string fig;
    Points curve;
    QString label;
    bool cohesive = false;
};

Points points_of(const engine::Curve& curve)
{
    Points out;
    out.reserve(curve.size());
    for (const engine::GradPoint& p : curve)
        out.emplace_back(p.d, p.p);
    return out;
}

std::vector<SampleLine> sample_lines(const engine::AnalysisResult& result)
{
    // The analysis holds each sample's curve and panel as it measured them.
    std::vector<SampleLine> out;
    for (const engine::Check2800Result& checked : result.s2800) {
        const QString symbol = QString::fromStdString(checked.uscs);
        SampleLine line;
        line.fig = checked.fig;
        line.curve = points_of(checked.curve);
        line.label = QStringLiteral("%1 m (%2)").arg(_gfmt(checked.depth), symbol);
        // Upper-casing applies to this test only, so the label keeps the symbol as entered. "CL",
        // "cl" and "CL-ML" count as cohesive; "ML" and an empty symbol do not.
        line.cohesive = symbol.toUpper().startsWith(QLatin1Char('C'));
        out.push_back(std::move(line));
    }
    return out;
}

// The letter picks the band and filters the samples; any letter other than "A" gets the band and
// title of figure (b).
void draw_panel(PanelRow& row, int index, const std::string& letter,
                const std::vector<SampleLine>& samples, double k, int columns)
{
    QCPAxisRect* panel = row.panels[index];
    const engine::Band& band = letter == "A" ? engine::FIG_A : engine::FIG_B;
    const bool fig_a = letter == "A";

    // Starts at 2 because only two of the four boundary curves carry a label. With three samples
    // in this panel the legend is sized for 5 entries, so this count must stay in step with the
    // entries added below.
    int entries = 2;
    for (const SampleLine& s : samples)
        entries += s.fig == letter ? 1 : 0;
    QCPLegend* legend = _legend(panel, Qt::AlignLeft | Qt::AlignTop, PLACED_LEGEND_PT * k, columns, entries);

    const struct {
        const engine::Curve& curve;
        const char* color;
        const char* label;
    } bounds[] = {
        {band.S_L, BAND_S, "Susceptible boundary"},
        {band.S_R, BAND_S, nullptr},
        {band.VS_L, BAND_VS, "Very susceptible boundary"},
        {band.VS_R, BAND_VS, nullptr},
    };
    // Runs on from the boundaries into the samples: the boundaries take 0 and 1, the first sample
    // 2.
    int entry = 0;
    for (const auto& b : bounds) {
        QCPCurve* c = _curve(panel, points_of(b.curve), {_color(b.color, 0.85), 2.4});
        // The two edges of a zone share a colour, so the unlabelled right edge is left out of the
        // legend.
        if (b.label) {
            c->setName(QString::fromLatin1(b.label));
            _add_legend_entry(legend, c, entry++);
        }
    }
    for (const SampleLine& s : samples) {
        if (s.fig != letter)
            continue;
        const LineStyle style{_color(s.cohesive ? "#e67e22" : "#2e7d32", 0.9), 1.3,
                              s.cohesive ? Qt::DashLine : Qt::SolidLine, QCPScatterStyle::ssCircle,
                              3.0};
        QCPCurve* c = _curve(panel, s.curve, style);
        c->setName(s.label);
        _add_legend_entry(legend, c, entry++);
    }

    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    x->setScaleType(QCPAxis::stLogarithmic);
    auto ticker = QSharedPointer<QCPAxisTickerLog>::create();
    ticker->setLogBase(10.0);
    // Eight subticks split a decade at 2 to 9 times its lower tick, for example 0.02 to 0.09
    // between 0.01 and 0.1.
    ticker->setSubTickCount(8);
    x->setTicker(ticker);
    x->setNumberFormat(QStringLiteral("g"));
    x->setNumberPrecision(6);
    // The lower end must stay above zero, as a logarithmic axis cannot show it.
    x->setRange(0.001, 20.0);
    x->setLabel(QStringLiteral("Particle size (mm)"));
    panel->axis(QCPAxis::atTop)->setScaleType(QCPAxis::stLogarithmic);
    QCPAxis* y = panel->axis(QCPAxis::atLeft);
    y->setRange(0.0, 100.0);
    y->setLabel(QStringLiteral("Percent passing (%)"));

    _panel_title(row, index,
                 QStringLiteral("Standard 2800 – Fig. P9-1 (%1)  %2")
                     .arg(fig_a ? QStringLiteral("a") : QStringLiteral("b"),
                          fig_a ? QStringLiteral("Cu ≥ 3.5") : QStringLiteral("Cu < 3.5")),
                 PLACED_PANEL_TITLE_PT * k);
    _style(panel, k);
    // Under the panel, clear of the curves.
    _legend_outside(legend, *panel->parentPlot(), index, 1.0);
}

/// The panels' letters, one per panel in order.
std::vector<std::string> panel_letters(const std::vector<SampleLine>& samples)
{
    // The set drops duplicates and sorts: samples of B, A, B give A then B, while samples of B
    // alone give a single panel at index 0.
    std::set<std::string> distinct;
    for (const SampleLine& s : samples)
        distinct.insert(s.fig);
    return {distinct.begin(), distinct.end()};
}

QSize layout_size(std::size_t panels) { return panels > 1 ? GRAD_SIZE_TWO : GRAD_SIZE_ONE; }

void require_samples(const engine::AnalysisResult& result)
{
    if (result.s2800.empty())
        throw std::invalid_argument("gradation figure: the project has no sample with a depth");
}

} // namespace

QSize gradation_size(const engine::AnalysisResult& result)
{
    require_samples(result);
    // Derived from the same letters as in build_gradation, so both report the same size.
    return layout_size(panel_letters(sample_lines(result)).size());
}

QSize build_gradation(QCustomPlot& plot, const engine::AnalysisResult& result)
{
    require_samples(result);
    const std::vector<SampleLine> samples = sample_lines(result);
    const std::vector<std::string> letters = panel_letters(samples);

    const int n = static_cast<int>(letters.size());
    PanelRow row = _panel_row(plot, n, QString(), 0.0);
    const QSize size = layout_size(letters.size());
    // Text drawn to read its size on the report's page; one panel has room
    // for three legend columns, each of two panels for two.
    const double k = _text_scale(size.width(), figsize::GRADATION_PLACED_CM);
    for (int i = 0; i < n; ++i)
        draw_panel(row, i, letters[i], samples, k, n > 1 ? 2 : 3);
    _layout(plot, row, size, std::vector<double>(n, 1.0));
    return size;
}

QImage render_gradation(const engine::AnalysisResult& result)
{
    // Tested before the thread, so an empty result gives std::invalid_argument on any thread.
    require_samples(result);
    // Must come before the plot is constructed, since that already creates a widget.
    _require_gui_thread();
    QCustomPlot plot;
    const QSize size = build_gradation(plot, result);
    QImage image = _render(plot, size);
    _clear_legends(plot);
    return image;
}

void fig_gradation(const engine::AnalysisResult& result, const std::filesystem::path& path)
{
    // The image is complete before writing starts, so a result rejected while rendering leaves an
    // existing file untouched.
    _write_png(render_gradation(result), path);
}

} // namespace charts

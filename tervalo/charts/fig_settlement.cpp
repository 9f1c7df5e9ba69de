/*
 * Plots settlement against depth in two panels, one per method. settlement_curve sweeps the
 * evaluated records of one magnitude from the bottom of the axis to the surface and returns a
 * polyline in metres; draw_panel scales it to centimetres and adds one curve per magnitude.
 * build_settlement first finds the settlement range that both panels share, then fills them, sets
 * their depth axes and lays out the plot last. render_settlement hands that builder to _draw to
 * get an image.
 */
#include "charts/fig_settlement.h"

#include "charts/fig_fs.h"
#include "charts/items.h"
#include "charts/panels.h"
#include "charts/render.h"
#include "charts/style.h"

#include <qcustomplot.h>

#include <algorithm>

namespace charts {

namespace {

/// Text is drawn this many times larger than it reads on the report's page.
const double K = _text_scale(SETTLE_SIZE.width(), figsize::SETTLEMENT_PLACED_CM);
const double LEGEND_PT = PLACED_LEGEND_PT * K;
const double TEXT_PT = PLACED_NOTE_PT * K;
constexpr const char* GWT_COLOR = "#0277bd";
constexpr double CM_PER_M = 100.0;

/// Curves of magnitudes that coincide stay apart by their dashes and
/// markers as well as their colours.
constexpr Qt::PenStyle DASHES[]{Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DotLine,
                                Qt::DashDotDotLine};
constexpr QCPScatterStyle::ScatterShape MARKERS[]{
    QCPScatterStyle::ssCircle, QCPScatterStyle::ssSquare, QCPScatterStyle::ssTriangle,
    QCPScatterStyle::ssDiamond, QCPScatterStyle::ssCross};

// The pointer refers into rec.by_M, so it must not outlive the record. M is looked up as a key,
// not as the nearest magnitude; without an entry the result is null, which settlement_curve skips.
const engine::TestConsequence* consequence(const engine::SptRecord& rec, double M, bool ib)
{
    const auto it = rec.by_M.find(M);
    if (it == rec.by_M.end())
        return nullptr;
    return ib ? &it->second.csq.ib : &it->second.csq.nceer;
}

// Every record can deepen the axis, whatever its status. The sweep in settlement_curve starts
// here, so a counted part that lies within its record never begins below the start, which would
// make the first step negative.
double axis_bottom(const engine::AnalysisResult& result)
{
    double z = _fs_zmax(result);
    for (const engine::SptRecord& rec : result.trig)
        z = std::max(z, rec.z_bot);
    return z;
}

void draw_panel(PanelRow& row, int index, bool ib, const engine::AnalysisResult& result,
                double x_max)
{
    QCPAxisRect* panel = row.panels[std::size_t(index)];
    QCPLegend* legend = _legend(panel, Qt::AlignRight | Qt::AlignBottom, LEGEND_PT);
    const auto& mags = result.site.mags;
    for (std::size_t k = 0; k < mags.size(); ++k) {
        std::vector<std::pair<double, double>> pts;
        for (const auto& [s, z] : settlement_curve(result, mags[k], ib))
            pts.emplace_back(s * CM_PER_M, z);
        // Colours, dashes and markers each wrap around on their own length: with five dashes and
        // five markers, the sixth magnitude takes the first dash and marker again.
        const LineStyle style{_color(MAG_COLORS[k % MAG_COLORS.size()]), 1.8,
                              DASHES[k % std::size(DASHES)], MARKERS[k % std::size(MARKERS)], 5.0};
        QCPCurve* curve = _curve(panel, pts, style);
        curve->setName(QStringLiteral("M = ") + _gfmt(mags[k]));
        curve->addToLegend(legend);
    }
    // A result without magnitudes would otherwise show an empty legend box.
    legend->setVisible(legend->itemCount() > 0);
    const double gwt = result.site.gwt;
    _hline(panel, gwt, QPen(_color(GWT_COLOR), _pt(1.3), Qt::DotLine));
    // At the left: near the top the curves stand at the right.
    _text(panel, 0.03, gwt - 0.15, QStringLiteral("GWT = %1 m").arg(_gfmt(gwt)),
          Qt::AlignLeft | Qt::AlignBottom, TEXT_PT, _color(GWT_COLOR));
    _style(panel, K);
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    x->setRange(0.0, x_max);
    x->setLabel(QStringLiteral("Settlement below depth (cm)"));
    _panel_title(row, index,
                 ib ? QStringLiteral("Idriss & Boulanger (2014)")
                    : QStringLiteral("NCEER (Youd et al. 2001)"),
                 PLACED_PANEL_TITLE_PT * K);
}

} // namespace

std::vector<std::pair<double, double>> settlement_curve(const engine::AnalysisResult& result,
                                                        double M, bool ib)
{
    // From the bottom up the settlement grows at the rate Σ εv of the
    // counted parts at that depth: εv joins at a part's bottom and leaves at
    // its top.
    struct Event {
        double z;
        double rate;
        int count;
    };
    std::vector<Event> events;
    for (const engine::SptRecord& rec : result.trig) {
        if (rec.status != engine::TestStatus::Evaluated)
            continue;
        const engine::TestConsequence* c = consequence(rec, M, ib);
        const auto part = engine::counted_part({rec.z_top, rec.z_bot}, result.site.gwt);
        // Written as a negated comparison so that a NaN strain is dropped too; a single one would
        // turn every later sum into NaN.
        if (!c || !part || !(c->ev > 0.0))
            continue;
        events.push_back({part->bot, c->ev, 1});
        events.push_back({part->top, -c->ev, -1});
    }
    // Deepest first, as the sweep runs upwards. Events at one depth may come in any order, because
    // the loop below applies them together.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.z > b.z; });

    double z = axis_bottom(result);
    double s = 0.0, rate = 0.0;
    int active = 0;
    std::vector<std::pair<double, double>> out{{0.0, z}};
    for (std::size_t i = 0; i < events.size();) {
        const double at = events[i].z;
        // The rate still holds the parts below this depth, so it must be summed before the events
        // here change it. With the axis ending at 10 m, strain 0.02 from 6 to 4 m and 0.01 from 4
        // to 3 m, the points are (0, 10), (0, 6), (0.04, 4), (0.05, 3) and (0.05, 0).
        s += rate * (z - at);
        z = at;
        for (; i < events.size() && events[i].z == at; ++i) {
            rate += events[i].rate;
            active += events[i].count;
        }
        // Rounding must not leave a rate where no part is left.
        rate = active > 0 ? std::max(0.0, rate) : 0.0;
        out.emplace_back(s, z);
    }
    // Carries the curve on to the surface; a part that starts at depth 0 has already put a point
    // there.
    if (z > 0.0) {
        s += rate * z;
        out.emplace_back(s, 0.0);
    }
    return out;
}

void build_settlement(QCustomPlot& plot, const engine::AnalysisResult& result)
{
    PanelRow row = _panel_row(plot, 2,
                              QStringLiteral("Post-liquefaction settlement, summed from the bottom up"),
                              PLACED_TITLE_PT * K);
    // The largest total over both methods and all magnitudes, so that the two panels can be
    // compared by eye. A maximum of 0.05 m gives an axis up to 5.5 cm.
    double s_max = 0.0;
    for (const auto& [M, pair] : result.consequences)
        s_max = std::max({s_max, pair.nceer.settle, pair.ib.settle});
    // At least 1 cm, so that a profile without settlement still has an axis.
    const double x_max = std::max(1.0, 1.1 * s_max * CM_PER_M);
    draw_panel(row, 0, false, result, x_max);
    draw_panel(row, 1, true, result, x_max);

    const double zmax = axis_bottom(result);
    QCPAxis* depth = row.panels[0]->axis(QCPAxis::atLeft);
    depth->setLabel(QStringLiteral("Depth below ground surface (m)"));
    for (QCPAxisRect* panel : row.panels) {
        QCPAxis* y = panel->axis(QCPAxis::atLeft);
        // Reversed so that depth grows downwards. Both panels get the same range, which is why the
        // left one alone carries tick labels.
        y->setRangeReversed(true);
        y->setRange(0.0, zmax);
        panel->axis(QCPAxis::atRight)->setRangeReversed(true);
        if (y != depth)
            y->setTickLabels(false);
    }
    _layout(plot, row, SETTLE_SIZE, {1.0, 1.0});
}

QImage render_settlement(const engine::AnalysisResult& result)
{
    return _draw(SETTLE_SIZE, [&result](QCustomPlot& plot) { build_settlement(plot, result); });
}

} // namespace charts

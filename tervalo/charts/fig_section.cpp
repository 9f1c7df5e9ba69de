#include "charts/fig_section.h"

#include "charts/items.h"
#include "charts/panels.h"
#include "charts/render.h"
#include "charts/style.h"

#include "numtext/format.h"

#include <qcustomplot.h>

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace charts {

namespace {

/// Text is drawn this many times larger than it reads on the report's page.
const double K = _text_scale(SECTION_SIZE.width(), figsize::SECTION_PLACED_CM);
const double TEXT_PT = PLACED_NOTE_PT * K;
const double LEGEND_PT = PLACED_LEGEND_PT * K;
/// The symbols inside the columns, as small as the figures' smallest texts.
const double USCS_PT = PLACED_TICK_PT * K;

constexpr const char* GWT_COLOR = "#0277bd";
constexpr const char* OUTLINE_COLOR = "#424242";
constexpr const char* STRIP_COLOR = "#9e9e9e";
/// The liquefiable zones, and the values of each method above the holes.
constexpr const char* NCEER_COLOR = "#f57c00";
constexpr const char* IB_COLOR = "#b71c1c";
constexpr const char* NCEER_TEXT = "#e65100";

/// A column is at most this wide, logical pixels, and at most this share of
/// the distance between the two closest holes.
constexpr double COLUMN_MAX_PX = 130.0;
constexpr double COLUMN_SHARE = 0.7;
/// Room left and right of the outer holes, a share of the mean spacing: the
/// outer columns' water-table marks and texts stay inside the frame.
constexpr double EDGE_SHARE = 0.8;
/// Shares of a column: the layers, then the two strips of zones.
constexpr double SOIL_SHARE = 0.6;
constexpr double STRIP_SHARE = (1.0 - SOIL_SHARE) / 2.0;
/// Free pixels between texts side by side, and around a symbol in its layer.
constexpr double TEXT_GAP_PX = 6.0;
constexpr double USCS_PAD_PX = 2.0;
/// Free pixels between two rows of upright texts.
constexpr double ROW_GAP_PX = 2.0;
/// The water table's triangle, pt, and the room left below the deepest hole, m.
constexpr double GWT_MARKER_PT = 7.0;
constexpr double DEPTH_PAD_M = 0.5;
/// Room above the highest ground, a share of the height drawn.
constexpr double HEAD_SHARE = 0.04;

constexpr double CM_PER_M = 100.0;

struct Hole {
    std::size_t index = 0;
    double x = 0.0;      ///< place along the section, data units
    double ground = 0.0; ///< y of the ground surface: 0 (depth) or the elevation
    double bottom = 0.0; ///< depth of the hole's bottom, m
    const engine::AnalysisResult* result = nullptr;
    const engine::BoreholeAtM* at = nullptr; ///< the summary at M; null when absent
};

/// The deepest layer bottom or SPT test of \p r, m (0 when it has neither).
double hole_bottom(const engine::AnalysisResult& r)
{
    double z = 0.0;
    for (const engine::LayerResult& layer : r.layers)
        z = std::max(z, layer.bot);
    for (const engine::SptRecord& rec : r.trig)
        z = std::max(z, rec.depth);
    return z;
}

/// Whether every borehole has a chainage and no two share one.
bool by_chainage(const std::vector<engine::BoreholeLabel>& labels)
{
    std::vector<double> at;
    for (const engine::BoreholeLabel& label : labels) {
        if (!label.chainage || !std::isfinite(*label.chainage))
            return false;
        at.push_back(*label.chainage);
    }
    std::sort(at.begin(), at.end());
    return !at.empty() && std::adjacent_find(at.begin(), at.end()) == at.end();
}

bool by_elevation(const std::vector<engine::BoreholeLabel>& labels)
{
    return !labels.empty() && std::all_of(labels.begin(), labels.end(), [](const engine::BoreholeLabel& l) {
        return l.elevation && std::isfinite(*l.elevation);
    });
}

QString qtext(const std::string& s) { return QString::fromStdString(s); }

/// One row of texts above the holes: its label at the left and a text per hole.
struct TextRow {
    QString label;
    QColor color;
    std::vector<QString> texts;
    std::vector<bool> bold;
    bool framed = false; ///< bold texts framed (the governing names)
    bool turned = false; ///< a quarter turn, reading upwards
    double height = 0.0; ///< pixels
};

QFont row_font(bool bold) { return _font(TEXT_PT, bold); }

/// Widest text of \p row in pixels, bold and framed ones as drawn.
double widest(const TextRow& row)
{
    double w = 0.0;
    for (std::size_t i = 0; i < row.texts.size(); ++i) {
        const bool bold = row.bold[i];
        w = std::max(w, QFontMetricsF(row_font(bold)).horizontalAdvance(row.texts[i]) +
                            (bold && row.framed ? 2.0 * _pt(2.0) : 0.0));
    }
    return w;
}

double line_height() { return QFontMetricsF(row_font(true)).height(); }

QString value_text(const engine::BoreholeAtM* at, bool ib, bool settlement)
{
    // A hole where nothing was evaluated has no values, which is not zero.
    if (!at || !at->verdict)
        return QStringLiteral("\u2014");
    const engine::BoreholeMethod& m = ib ? at->ib : at->nceer;
    return qtext(settlement ? numtext::fixed(std::max(0.0, m.settle) * CM_PER_M, 1)
                            : numtext::fixed(std::max(0.0, m.lpi), 1));
}

/// The rows above the holes, top down: the values of both methods, then
/// the names (nearest the columns).
std::vector<TextRow> text_rows(const std::vector<Hole>& holes, const engine::SiteSummary& summary,
                               const engine::SiteAtM* site)
{
    const auto governs = [&](std::size_t i, bool ib) {
        if (!site)
            return false;
        const auto& g = ib ? site->governing_ib : site->governing_nceer;
        return g && *g == i;
    };
    std::vector<TextRow> rows;
    const struct {
        const char* label;
        bool ib;
        bool settlement;
    } values[] = {{"LPI (NCEER)", false, false},
                  {"LPI (I&B)", true, false},
                  {"S cm (NCEER)", false, true},
                  {"S cm (I&B)", true, true}};
    for (const auto& v : values) {
        TextRow row{QString::fromLatin1(v.label), _color(v.ib ? IB_COLOR : NCEER_TEXT), {}, {}};
        for (const Hole& h : holes) {
            row.texts.push_back(value_text(h.at, v.ib, v.settlement));
            row.bold.push_back(governs(h.index, v.ib));
        }
        rows.push_back(std::move(row));
    }
    TextRow names{QStringLiteral("Borehole"), QColor(Qt::black), {}, {}, true};
    for (const Hole& h : holes) {
        names.texts.push_back(qtext(summary.boreholes[h.index].name));
        names.bold.push_back(governs(h.index, false) || governs(h.index, true));
    }
    rows.push_back(std::move(names));
    return rows;
}

/// The rows' heights and turns for columns \p spacing pixels apart.
double fit_rows(std::vector<TextRow>& rows, double spacing)
{
    const double line = line_height();
    double total = TEXT_GAP_PX;
    for (TextRow& row : rows) {
        const double w = widest(row);
        row.turned = w + TEXT_GAP_PX > spacing;
        row.height = row.turned ? w + TEXT_GAP_PX : line + ROW_GAP_PX;
        total += row.height;
    }
    return total + TEXT_GAP_PX;
}

/// The texts of \p rows above each hole, and the rows' labels at the left.
void draw_rows(QCPAxisRect* header, const std::vector<TextRow>& rows, const std::vector<Hole>& holes)
{
    double top = TEXT_GAP_PX;
    for (const TextRow& row : rows) {
        const double bottom = top + row.height;
        QCPItemText* label = _text(header, 0.0, (top + bottom) / 2.0, row.label, Qt::AlignRight | Qt::AlignVCenter,
                                   TEXT_PT, row.color);
        label->setPadding(QMargins(0, 0, qRound(TEXT_GAP_PX), 0));
        for (std::size_t k = 0; k < holes.size(); ++k) {
            const double y = row.turned ? bottom - TEXT_GAP_PX / 2.0 : (top + bottom) / 2.0;
            const Qt::Alignment anchor = row.turned ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
            QCPItemText* text = _text(header, 0.0, y, row.texts[k], anchor, TEXT_PT, row.color);
            text->position->setTypeX(QCPItemPosition::ptPlotCoords);
            text->position->setCoords(holes[k].x, y);
            text->setFont(row_font(row.bold[k]));
            if (row.turned)
                text->setRotation(-90.0);
            if (row.framed && row.bold[k]) {
                text->setPen(QPen(QColor(Qt::black), _pt(0.8)));
                const int pad = qRound(_pt(2.0));
                text->setPadding(QMargins(pad, 0, pad, 0));
            }
            text->setObjectName(QLatin1String(row.framed ? SECTION_NAME : SECTION_VALUE));
            text->setProperty("borehole", qulonglong(holes[k].index));
        }
        top = bottom;
    }
}

/// Data units of \p px pixels along \p axis.
double units(const QCPAxis* axis, double px)
{
    const double span = axis->orientation() == Qt::Horizontal ? axis->axisRect()->width() : axis->axisRect()->height();
    return span > 0.0 ? px * axis->range().size() / span : 0.0;
}

/// The symbol of \p layer inside its part of the column (\p x0 to \p x1,
/// depths \p top to \p bot drawn at y = \p y_of(depth)), where it fits:
/// upright, else turned a quarter, else not at all. The water table at
/// \p gwt does not run through it: it stands in the larger part of the
/// layer on either side of the line when it fits there.
void label_layer(QCPAxisRect* panel, const Hole& hole, const engine::LayerResult& layer, double x0, double x1,
                 const std::function<double(double)>& y_of, double gwt)
{
    const QString text = qtext(layer.uscs).trimmed();
    if (text.isEmpty())
        return;
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    QCPAxis* y = panel->axis(QCPAxis::atLeft);
    const double w = std::abs(x->coordToPixel(x1) - x->coordToPixel(x0));
    const QFontMetricsF fm(_font(USCS_PT));
    const double tw = fm.horizontalAdvance(text) + 2.0 * USCS_PAD_PX;
    const double th = fm.height() + USCS_PAD_PX;
    // Whether it fits between two depths, and how: 1 upright, 2 turned.
    const auto fit = [&](double top, double bot) {
        const double h = std::abs(y->coordToPixel(y_of(bot)) - y->coordToPixel(y_of(top)));
        return tw <= w && th <= h ? 1 : th <= w && tw <= h ? 2 : 0;
    };
    double top = layer.top, bot = layer.bot;
    bool crossed = gwt > top && gwt < bot;
    if (crossed) {
        const bool upper = gwt - top >= bot - gwt;
        if (fit(upper ? top : gwt, upper ? gwt : bot) != 0) {
            (upper ? bot : top) = gwt;
            crossed = false;
        }
    }
    const int how = fit(top, bot);
    if (how == 0)
        return; // it would cover the layer's edges or its neighbours
    const double mid = y_of((top + bot) / 2.0);
    QCPItemText* item = _text(panel, 0.0, mid, text, Qt::AlignCenter, USCS_PT, QColor("#212121"));
    item->position->setTypeX(QCPItemPosition::ptPlotCoords);
    item->position->setCoords((x0 + x1) / 2.0, mid);
    if (how == 2)
        item->setRotation(-90.0);
    // Where the line must still cross it, the text stands on its layer's
    // colour, the line showing either side.
    if (crossed)
        item->setBrush(QBrush(soil_color(soil_group(layer.uscs))));
    item->setObjectName(QLatin1String(SECTION_USCS));
    item->setProperty("borehole", qulonglong(hole.index));
}

enum class Placement {
    Chainage, ///< at their chainages
    Equal,    ///< equally spaced, some hole without a chainage or two sharing one
    TooClose, ///< equally spaced, the chainages written at them
};

/// Places \p holes along \p x (and \p header_x, which shares its scale) as
/// \p how says: x of each hole, the axis' range, ticks and title.
void place(std::vector<Hole>& holes, const std::vector<engine::BoreholeLabel>& labels, Placement how, QCPAxis* x,
           QCPAxis* header_x)
{
    std::vector<double> at;
    for (Hole& h : holes) {
        h.x = how == Placement::Chainage ? *labels[h.index].chainage : double(h.index);
        at.push_back(h.x);
    }
    std::sort(at.begin(), at.end());
    // Room beyond the outer holes: a share of the mean spacing (±1 m about
    // a lone hole at its chainage).
    double lo = -EDGE_SHARE, hi = EDGE_SHARE;
    if (!at.empty()) {
        const double pad = at.size() > 1 ? EDGE_SHARE * (at.back() - at.front()) / double(at.size() - 1)
                           : how == Placement::Chainage ? 1.0
                                                        : EDGE_SHARE;
        lo = at.front() - pad;
        hi = at.back() + pad;
    }
    x->setRange(lo, hi);
    header_x->setRange(lo, hi);
    x->axisRect()->axis(QCPAxis::atTop)->setRange(lo, hi);
    x->setTicks(how != Placement::Equal);
    x->setTickLabels(how != Placement::Equal);
    x->grid()->setVisible(how == Placement::Chainage);
    switch (how) {
    case Placement::Chainage:
        x->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
        x->setLabel(QStringLiteral("Chainage along the section (m)"));
        break;
    case Placement::Equal:
        x->setLabel(QStringLiteral("Boreholes equally spaced, not at true distance"));
        break;
    case Placement::TooClose: {
        QSharedPointer<QCPAxisTickerText> ticks(new QCPAxisTickerText);
        for (const Hole& h : holes)
            ticks->addTick(h.x, _gfmt(*labels[h.index].chainage));
        x->setTicker(ticks);
        x->setLabel(QStringLiteral("Chainage (m) – boreholes equally spaced, too close to draw at true distance"));
        break;
    }
    }
}

/// Pixels between the two closest holes along \p x (infinite for one).
double closest(const std::vector<Hole>& holes, const QCPAxis* x)
{
    std::vector<double> px;
    for (const Hole& h : holes)
        px.push_back(x->coordToPixel(h.x));
    std::sort(px.begin(), px.end());
    double out = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < px.size(); ++i)
        out = std::min(out, px[i] - px[i - 1]);
    return out;
}

template <class Item>
Item* tag(Item* item, const char* name, std::size_t hole)
{
    item->setObjectName(QLatin1String(name));
    item->setProperty("borehole", qulonglong(hole));
    return item;
}

/// One column: layers, outline, the two strips of zones and the water table.
void draw_hole(QCPAxisRect* panel, const Hole& hole, double width, bool elevation)
{
    const std::function<double(double)> y_of = [&](double depth) {
        return elevation ? hole.ground - depth : depth;
    };
    const double left = hole.x - width / 2.0;
    const double soil_right = left + SOIL_SHARE * width;
    const double strip = STRIP_SHARE * width;
    const QPen outline(_color(OUTLINE_COLOR), _pt(0.6));
    for (const engine::LayerResult& layer : hole.result->layers) {
        if (!(layer.bot > layer.top))
            continue;
        const SoilGroup group = soil_group(layer.uscs);
        tag(_box(panel, left, y_of(layer.top), soil_right, y_of(layer.bot), outline, QBrush(soil_color(group))),
            SECTION_LAYER, hole.index);
        label_layer(panel, hole, layer, left, soil_right, y_of, hole.result->site.gwt);
    }
    if (hole.bottom > 0.0) {
        tag(_box(panel, left, y_of(0.0), soil_right, y_of(hole.bottom), QPen(_color(OUTLINE_COLOR), _pt(1.0)),
                 Qt::NoBrush),
            SECTION_HOLE, hole.index);
        const QPen frame(_color(STRIP_COLOR), _pt(0.5));
        for (int s = 0; s < 2; ++s) {
            const double x0 = soil_right + s * strip;
            _box(panel, x0, y_of(0.0), x0 + strip, y_of(hole.bottom), frame, QBrush(QColor(Qt::white)));
        }
    }
    else {
        // Nothing to draw: said where the column would stand.
        QCPItemText* note = _text(panel, 0.0, y_of(0.0), QStringLiteral("no layers or tests"),
                                  Qt::AlignRight | Qt::AlignVCenter, USCS_PT, _color(OUTLINE_COLOR));
        note->position->setTypeX(QCPItemPosition::ptPlotCoords);
        note->position->setCoords(hole.x, y_of(0.0));
        note->setPadding(QMargins(0, 0, qRound(TEXT_GAP_PX), 0));
        note->setRotation(-90.0);
    }
    if (hole.at) {
        for (int s = 0; s < 2; ++s) {
            const bool ib = s == 1;
            const double x0 = soil_right + s * strip;
            const QColor fill = _color(ib ? IB_COLOR : NCEER_COLOR);
            for (const engine::Interval& zone : (ib ? hole.at->ib : hole.at->nceer).zones)
                tag(_box(panel, x0, y_of(zone.top), x0 + strip, y_of(zone.bot), QPen(fill.darker(130), _pt(0.5)),
                         QBrush(fill)),
                    ib ? SECTION_ZONE_IB : SECTION_ZONE_NCEER, hole.index);
        }
    }
}

/// The curve of the water tables' triangles, without points yet.
QCPCurve* water_curve(QCPAxisRect* panel)
{
    QCPCurve* curve = _curve(panel, {}, {_color(GWT_COLOR), 1.5, Qt::SolidLine,
                                         QCPScatterStyle::ssTriangleInverted, GWT_MARKER_PT});
    curve->setLineStyle(QCPCurve::lsNone);
    curve->setName(QStringLiteral("Groundwater table"));
    return curve;
}

/// The water table of every hole drawn: a line across its column, and a triangle
/// (a point of \p curve) standing on the line at the column's left.
void draw_water(QCPAxisRect* panel, const std::vector<Hole>& holes, double width, bool elevation,
                QCPCurve* curve)
{
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    QCPAxis* y = panel->axis(QCPAxis::atLeft);
    const double marker_px = _pt(GWT_MARKER_PT);
    const QPen pen(_color(GWT_COLOR), _pt(1.5));
    std::vector<std::pair<double, double>> marks;
    for (const Hole& hole : holes) {
        // A hole with neither layers nor tests has no water table of its own.
        if (!(hole.bottom > 0.0))
            continue;
        const double gwt = hole.result->site.gwt;
        const double at = elevation ? hole.ground - gwt : gwt;
        const double left = hole.x - width / 2.0;
        const double reach = units(x, marker_px + 2.0);
        tag(_segment(panel, left - reach, at, left + SOIL_SHARE * width, at, pen), SECTION_GWT, hole.index);
        // The triangle's centre half its height above the line, on screen.
        const double above = y->pixelToCoord(y->coordToPixel(at) - marker_px / 2.0);
        marks.emplace_back(left - reach / 2.0 - units(x, 1.0), above);
    }
    QVector<double> t, xs, ys;
    for (const auto& [px, py] : marks) {
        t.push_back(t.size());
        xs.push_back(px);
        ys.push_back(py);
    }
    curve->setData(t, xs, ys, true);
}

/// A legend entry that draws nothing: a box of \p fill with \p name.
void legend_box(QCPAxisRect* panel, QCPLegend* legend, int entry, const QColor& fill, const QString& name)
{
    auto* bars = new QCPBars(panel->axis(QCPAxis::atBottom), panel->axis(QCPAxis::atLeft));
    bars->setBrush(fill);
    bars->setPen(QPen(fill == QColor(Qt::white) ? _color(OUTLINE_COLOR) : fill.darker(130), _pt(0.6)));
    bars->setName(name);
    _add_legend_entry(legend, bars, entry);
}

constexpr std::array<SoilGroup, 7> GROUPS{SoilGroup::Gravel, SoilGroup::Sand,    SoilGroup::Silt,
                                          SoilGroup::Clay,   SoilGroup::Organic, SoilGroup::Fill,
                                          SoilGroup::Unclassified};

} // namespace

SoilGroup soil_group(std::string_view uscs)
{
    std::string s;
    for (char c : uscs)
        if (!std::isspace(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s == "FILL")
        return SoilGroup::Fill;
    if (s.starts_with("PT"))
        return SoilGroup::Organic;
    // A symbol is two letters (GW, SP, ML, CH, OL …); of a dual one the
    // first part names the group.
    if (s.size() < 2 || !std::isalpha(static_cast<unsigned char>(s[1])))
        return SoilGroup::Unclassified;
    switch (s[0]) {
    case 'G': return SoilGroup::Gravel;
    case 'S': return SoilGroup::Sand;
    case 'M': return SoilGroup::Silt;
    case 'C': return SoilGroup::Clay;
    case 'O': return SoilGroup::Organic;
    default: return SoilGroup::Unclassified;
    }
}

QColor soil_color(SoilGroup group)
{
    switch (group) {
    case SoilGroup::Gravel: return _color("#d7b98e");
    case SoilGroup::Sand: return _color("#fbe9a0");
    case SoilGroup::Silt: return _color("#cfe3c1");
    case SoilGroup::Clay: return _color("#b9d3ec");
    case SoilGroup::Organic: return _color("#a1887f");
    case SoilGroup::Fill: return _color("#d9d9d9");
    case SoilGroup::Unclassified: break;
    }
    return QColor(Qt::white);
}

QString soil_name(SoilGroup group)
{
    switch (group) {
    case SoilGroup::Gravel: return QStringLiteral("Gravel (G…)");
    case SoilGroup::Sand: return QStringLiteral("Sand (S…)");
    case SoilGroup::Silt: return QStringLiteral("Silt (M…)");
    case SoilGroup::Clay: return QStringLiteral("Clay (C…)");
    case SoilGroup::Organic: return QStringLiteral("Organic (O…, Pt)");
    case SoilGroup::Fill: return QStringLiteral("Fill");
    case SoilGroup::Unclassified: break;
    }
    return QStringLiteral("No USCS symbol");
}

void build_section(QCustomPlot& plot, const engine::SiteSummary& summary,
                   const std::vector<engine::AnalysisResult>& results, double M)
{
    if (results.size() != summary.boreholes.size())
        throw std::invalid_argument("charts: a cross-section needs one result for each borehole of the summary");
    const engine::SiteAtM* site = nullptr;
    for (const engine::SiteAtM& s : summary.mags)
        if (s.M == M)
            site = &s;

    const bool chainage = by_chainage(summary.boreholes);
    const bool elevation = by_elevation(summary.boreholes);
    std::vector<Hole> holes;
    for (std::size_t i = 0; i < results.size(); ++i) {
        Hole h;
        h.index = i;
        h.ground = elevation ? *summary.boreholes[i].elevation : 0.0;
        h.bottom = hole_bottom(results[i]);
        h.result = &results[i];
        if (site && i < site->boreholes.size() && site->boreholes[i])
            h.at = &*site->boreholes[i];
        holes.push_back(h);
    }

    PanelRow row = _panel_row(plot, 1,
                              QStringLiteral("Cross-section through the boreholes – liquefiable zones at M = %1")
                                  .arg(_gfmt(M)),
                              PLACED_TITLE_PT * K);
    QCPAxisRect* section = row.panels[0];
    // The rows of values stand in a panel of their own above the section,
    // sharing its horizontal scale.
    auto* header = new QCPAxisRect(&plot, true);
    row.grid->addElement(0, 0, header);
    for (QCPAxis* axis : header->axes()) {
        axis->setTickLabels(false);
        axis->setVisible(false);
    }
    header->setAutoMargins(QCP::msLeft | QCP::msRight);
    header->setMargins(QMargins());
    auto* sides = new QCPMarginGroup(&plot);
    header->setMarginGroup(QCP::msLeft | QCP::msRight, sides);
    section->setMarginGroup(QCP::msLeft | QCP::msRight, sides);

    // Vertical axis: depth downwards, or elevation; from the highest ground
    // down to the deepest hole or water table, with room above the ground
    // for a water table at the surface.
    double y_top = 0.0, y_low = 0.0;
    if (elevation) {
        y_top = -std::numeric_limits<double>::infinity();
        y_low = std::numeric_limits<double>::infinity();
    }
    for (const Hole& h : holes) {
        const double reach = std::max({1.0, h.bottom, h.result->site.gwt});
        y_top = elevation ? std::max(y_top, h.ground) : 0.0;
        y_low = elevation ? std::min(y_low, h.ground - reach) : std::max({y_low, 1.0, reach});
    }
    if (holes.empty())
        y_top = 0.0, y_low = elevation ? -1.0 : 1.0;
    const double head = HEAD_SHARE * std::abs(y_top - y_low);
    _style(section, K);
    QCPAxis* x = section->axis(QCPAxis::atBottom);
    QCPAxis* y = section->axis(QCPAxis::atLeft);
    place(holes, summary.boreholes, chainage ? Placement::Chainage : Placement::Equal, x,
          header->axis(QCPAxis::atBottom));
    if (elevation) {
        y->setRange(y_low - DEPTH_PAD_M, y_top + head);
        y->setLabel(QStringLiteral("Elevation (m)"));
    } else {
        y->setRangeReversed(true);
        section->axis(QCPAxis::atRight)->setRangeReversed(true);
        y->setRange(-head, y_low + DEPTH_PAD_M);
        y->setLabel(QStringLiteral("Depth below ground surface (m)"));
    }
    section->axis(QCPAxis::atRight)->setRange(y->range());
    section->axis(QCPAxis::atTop)->setRange(x->range());

    // The legend under the section: the soil groups drawn, the zones, the
    // water table; the reading of the values under it.
    std::vector<bool> used(GROUPS.size(), false);
    for (const Hole& h : holes)
        for (const engine::LayerResult& layer : h.result->layers)
            if (layer.bot > layer.top)
                used[std::size_t(soil_group(layer.uscs))] = true;
    const int soils = int(std::count(used.begin(), used.end(), true));
    const int entries = soils + 3;
    QCPLegend* legend = _legend(section, Qt::AlignRight | Qt::AlignBottom, LEGEND_PT, 3, entries);
    int entry = 0;
    for (SoilGroup g : GROUPS)
        if (used[std::size_t(g)])
            legend_box(section, legend, entry++, soil_color(g), soil_name(g));
    legend_box(section, legend, entry++, _color(NCEER_COLOR),
               QStringLiteral("Liquefiable by NCEER (Youd et al. 2001): left strip"));
    legend_box(section, legend, entry++, _color(IB_COLOR),
               QStringLiteral("Liquefiable by Idriss & Boulanger (2014): right strip"));
    QCPCurve* water = water_curve(section);
    _add_legend_entry(legend, water, entry);
    _legend_outside(legend, plot, 0, 1.0);
    // Centred under the section: free columns either side share the rest.
    if (auto* cell = qobject_cast<QCPLayoutGrid*>(legend->layout())) {
        cell->insertColumn(0);
        cell->insertColumn(2);
    }
    auto* note = new QCPTextElement(
        &plot,
        QStringLiteral("Above each hole: LPI and settlement S (cm) at M = %1 by each method; \u2014: no result. "
                       "Bold: the governing borehole\n(largest LPI, then settlement; name framed) and the method "
                       "by which it governs. Layers are not correlated between holes.")
            .arg(_gfmt(M)),
        _font(LEGEND_PT));
    note->setMargins(QMargins(0, qRound(_pt(2)), 0, 0));
    const int note_row = plot.plotLayout()->rowCount();
    plot.plotLayout()->addElement(note_row, 0, note);
    plot.plotLayout()->setRowStretchFactor(note_row, 0.001);

    // The row labels stand in the left margin, which the depth axis shares.
    std::vector<TextRow> rows = text_rows(holes, summary, site);
    double label_w = 0.0;
    for (const TextRow& r : rows)
        label_w = std::max(label_w, QFontMetricsF(row_font(false)).horizontalAdvance(r.label));
    const QMargins least(qRound(label_w + 2 * TEXT_GAP_PX), 0, 0, 0);
    header->setMinimumMargins(least);
    section->setMinimumMargins(least);

    // First pass with upright rows, to learn the columns' spacing in pixels.
    const auto set_header = [&](double h) {
        header->setMinimumSize(0, qRound(h));
        header->setMaximumSize(QWIDGETSIZE_MAX, qRound(h));
        header->axis(QCPAxis::atLeft)->setRangeReversed(true);
        header->axis(QCPAxis::atLeft)->setRange(0.0, h);
    };
    set_header(fit_rows(rows, std::numeric_limits<double>::infinity()));
    _layout(plot, row, SECTION_SIZE, {});
    double spacing = closest(holes, x);
    // Holes so close that even turned texts would run into one another are
    // drawn equally spaced, their chainages written at them.
    if (chainage && spacing < line_height() + TEXT_GAP_PX) {
        place(holes, summary.boreholes, Placement::TooClose, x, header->axis(QCPAxis::atBottom));
        _layout(plot, row, SECTION_SIZE, {});
        spacing = closest(holes, x);
    }
    set_header(fit_rows(rows, spacing));
    _layout(plot, row, SECTION_SIZE, {});

    const double width = units(x, std::min(COLUMN_MAX_PX, COLUMN_SHARE * spacing));
    for (const Hole& h : holes)
        draw_hole(section, h, width, elevation);
    draw_water(section, holes, width, elevation, water);
    draw_rows(header, rows, holes);
}

QImage render_section(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results,
                      double M)
{
    return _draw(SECTION_SIZE, [&](QCustomPlot& plot) { build_section(plot, summary, results, M); });
}

void fig_section(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results,
                 double M, const std::filesystem::path& path)
{
    _write_png(render_section(summary, results, M), path);
}

} // namespace charts

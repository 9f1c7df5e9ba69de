#include "charts/fig_fs.h"

#include "charts/items.h"
#include "charts/panels.h"
#include "charts/render.h"
#include "charts/style.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <limits>

namespace charts {

namespace {

using Points = std::vector<std::pair<double, double>>;

/// Text is drawn this many times larger than it reads on the report's page.
const double K = _text_scale(FS_SIZE.width(), figsize::FS_PLACED_CM);
const double LEGEND_PT = PLACED_LEGEND_PT * K;
const double TEXT_PT = PLACED_NOTE_PT * K;
constexpr const char* GWT_COLOR = "#0277bd";
constexpr const char* NOTE_COLOR = "#7a4a00";

struct Method {
    const char* key;
    QString title;
};

std::optional<double> fs_of(const engine::MethodPair& pair, const char* key)
{
    return std::string_view(key) == "nceer" ? pair.nceer.FS : pair.ib.FS;
}

/// Automatic range of the blow counts: the data with 5 % to spare each side.
QCPRange auto_range(const Points& a, const Points& b)
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Points* pts : {&a, &b})
        for (const auto& p : *pts) {
            lo = std::min(lo, p.first);
            hi = std::max(hi, p.first);
        }
    if (lo > hi)
        return QCPRange(0.0, 1.0);
    if (hi - lo < 1e-9) {
        lo -= 1.0;
        hi += 1.0;
    }
    const double pad = 0.05 * (hi - lo);
    return QCPRange(lo - pad, hi + pad);
}

void draw_spt_panel(QCPAxisRect* panel, const engine::AnalysisResult& result)
{
    Points field, n160;
    for (const engine::SptRecord& rec : result.trig) {
        field.emplace_back(rec.N, rec.depth);
        if (rec.status == engine::TestStatus::Evaluated && rec.base)
            n160.emplace_back(rec.base->N160, rec.depth);
    }
    QCPLegend* legend = _legend(panel, Qt::AlignRight | Qt::AlignVCenter, LEGEND_PT, 2, 2);
    QCPCurve* c1 = _curve(panel, field, {QColor(Qt::black), DEFAULT_LINE_PT, Qt::SolidLine,
                                         QCPScatterStyle::ssSquare, DEFAULT_MARKER_PT});
    c1->setName(QStringLiteral("SPT N (field)"));
    c1->addToLegend(legend);
    QCPCurve* c2 = _curve(panel, n160, {_color("#1565c0"), DEFAULT_LINE_PT, Qt::DashLine,
                                        QCPScatterStyle::ssCircle, DEFAULT_MARKER_PT});
    c2->setName(QStringLiteral("(N1)60"));
    c2->addToLegend(legend);
    panel->axis(QCPAxis::atBottom)->setLabel(QStringLiteral("SPT blow count"));
    panel->axis(QCPAxis::atBottom)->setRange(auto_range(field, n160));
}

void draw_fs_panel(PanelRow& row, int index, const Method& method,
                   const engine::AnalysisResult& result,
                   const std::vector<std::vector<const engine::SptRecord*>>& segments)
{
    QCPAxisRect* panel = row.panels[index];
    const auto& mags = result.site.mags;
    const int n = static_cast<int>(mags.size());
    // All magnitudes in one row under the panel (at most three a row).
    QCPLegend* legend = _legend(panel, Qt::AlignRight | Qt::AlignBottom, LEGEND_PT, std::min(n, 3), n);
    for (std::size_t k = 0; k < mags.size(); ++k) {
        const double M = mags[k];
        const MagnitudeStyle look = _magnitude_style(k);
        const LineStyle style{look.color, 2.0, look.dash, look.marker, look.marker_pt};
        bool first = true;
        for (const auto& segment : segments) {
            Points pts;
            for (const engine::SptRecord* rec : segment) {
                const auto it = rec->by_M.find(M);
                if (it == rec->by_M.end())
                    continue;
                const std::optional<double> fs = fs_of(it->second, method.key);
                pts.emplace_back(fs ? std::min(FS_CAP, *fs) : FS_CAP, rec->depth);
            }
            QCPCurve* curve = _curve(panel, pts, style);
            if (first) {
                curve->setName(QStringLiteral("M = ") + _gfmt(M));
                curve->addToLegend(legend);
                first = false;
            }
        }
    }
    _vline(panel, 1.0, QPen(Qt::black, _pt(1.2)));
    _vband(panel, 0.0, 1.0, _color("#ffcdd2", 0.35));
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    x->setRange(0.0, FS_CAP + 0.05);
    x->setLabel(QStringLiteral("Factor of safety\n(FS ≥ 3 or NL plotted at 3)"));
    _panel_title(row, index, method.title, PLACED_PANEL_TITLE_PT * K);
    // An empty legend would show as a bare box.
    legend->setVisible(legend->itemCount() > 0);
}

void draw_site(QCPAxisRect* panel, const engine::AnalysisResult& result)
{
    for (const engine::LayerResult& layer : result.layers) {
        if (!layer.evaluate)
            _hband(panel, layer.top, layer.bot,
                   _color(layer.st2800 == "DRY" ? "#eeeeee" : "#ffe0b2", 0.6));
    }
    QPen gwt(_color(GWT_COLOR), _pt(1.3), Qt::DotLine);
    _hline(panel, result.site.gwt, gwt);
    _style(panel, K);
}

/// The texts on \p panel, to be kept clear of its data.
std::vector<QCPItemText*> annotate(QCPAxisRect* panel, const engine::AnalysisResult& result)
{
    std::vector<QCPItemText*> notes;
    const auto note_at = [&](double top, double bot, const QString& text) {
        QCPItemText* note = _text(panel, 0.97, (top + bot) / 2.0, text, Qt::AlignRight | Qt::AlignVCenter, TEXT_PT,
                                  _color(NOTE_COLOR));
        note->setBrush(QBrush(_color("#ffffff", 0.7)));
        notes.push_back(note);
    };
    // Layers above the water table that touch one another are one dry span
    // with one note.
    std::optional<std::pair<double, double>> dry;
    const auto end_dry = [&] {
        if (dry)
            note_at(dry->first, dry->second, QStringLiteral("above GWT"));
        dry.reset();
    };
    for (const engine::LayerResult& layer : result.layers) {
        const bool is_dry = !layer.evaluate && layer.st2800 == "DRY";
        if (is_dry && dry && layer.top <= dry->second + 1e-9 && layer.bot >= dry->first - 1e-9) {
            dry = std::pair{std::min(dry->first, layer.top), std::max(dry->second, layer.bot)};
            continue;
        }
        end_dry();
        if (is_dry)
            dry = std::pair{layer.top, layer.bot};
        else if (!layer.evaluate)
            note_at(layer.top, layer.bot, QString::fromStdString(layer.uscs) + QStringLiteral("\nnot susceptible"));
    }
    end_dry();
    const double gwt = result.site.gwt;
    QCPItemText* label = _text(panel, 0.02, gwt - 0.15, QStringLiteral("GWT = %1 m").arg(_gfmt(gwt)),
                               Qt::AlignLeft | Qt::AlignBottom, TEXT_PT, _color(GWT_COLOR));
    // On a white ground, so that no curve or grid line runs through it.
    label->setBrush(QBrush(_color("#ffffff", 0.85)));
    label->setPadding(QMargins(2, 1, 2, 1));
    notes.push_back(label);
    return notes;
}

/// Pixels kept free between a text and the data beside it.
constexpr double NOTE_GAP_PX = 3.0;

/// The pixel columns (left, right) that the curves of \p panel cover
/// within the pixel rows \p top to \p bottom, markers and line widths
/// included; nothing when no curve passes there.
std::optional<std::pair<double, double>> data_columns(QCPAxisRect* panel, double top, double bottom)
{
    std::optional<std::pair<double, double>> out;
    const auto cover = [&out](double lo, double hi) {
        out = out ? std::pair{std::min(out->first, lo), std::max(out->second, hi)} : std::pair{lo, hi};
    };
    for (QCPAbstractPlottable* plottable : panel->plottables()) {
        auto* curve = qobject_cast<QCPCurve*>(plottable);
        if (!curve || !curve->visible())
            continue;
        const double r = curve->scatterStyle().isNone() ? 0.0 : curve->scatterStyle().size() / 2.0;
        const double w = curve->pen().widthF() / 2.0;
        std::optional<QPointF> prev;
        for (const QCPCurveData& d : *curve->data()) {
            const QPointF p = curve->coordsToPixels(d.key, d.value);
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                prev.reset();
                continue;
            }
            if (r > 0.0 && p.y() + r >= top && p.y() - r <= bottom)
                cover(p.x() - r, p.x() + r);
            if (prev && curve->pen().style() != Qt::NoPen) {
                // The part of the segment within the rows, widened by the pen.
                const double t0 = top - w, t1 = bottom + w;
                const QPointF a = *prev, b = p;
                const double ylo = std::min(a.y(), b.y()), yhi = std::max(a.y(), b.y());
                if (yhi >= t0 && ylo <= t1) {
                    const auto x_at = [&](double y) {
                        return a.y() == b.y() ? a.x() : a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
                    };
                    const double y0 = std::max(ylo, t0), y1 = std::min(yhi, t1);
                    const double xa = a.y() == b.y() ? std::min(a.x(), b.x()) : x_at(y0);
                    const double xb = a.y() == b.y() ? std::max(a.x(), b.x()) : x_at(y1);
                    cover(std::min(xa, xb) - w, std::max(xa, xb) + w);
                }
            }
            prev = p;
        }
    }
    return out;
}

/// Stands \p note at the side of its panel given by \p right, at its depth.
void put_note(QCPItemText* note, bool right)
{
    const double fx = note->position->coords().x();
    const bool now_right = fx > 0.5;
    if (now_right != right)
        note->position->setCoords(1.0 - fx, note->position->coords().y());
    const Qt::Alignment side = right ? Qt::AlignRight : Qt::AlignLeft;
    note->setPositionAlignment(side | (note->positionAlignment() & Qt::AlignVertical_Mask));
    note->setTextAlignment(side);
}

/// Stands the label of the line at depth \p line above it or below it, as
/// far from it as it stands now.
void put_label(QCPItemText* label, double line, bool above)
{
    const double y = label->position->coords().y();
    if ((y < line) != above)
        label->position->setCoords(label->position->coords().x(), 2.0 * line - y);
    label->setPositionAlignment((label->positionAlignment() & Qt::AlignHorizontal_Mask)
                                | (above ? Qt::AlignBottom : Qt::AlignTop));
}

QRectF note_box(const QCPItemText* note)
{
    return QRectF(note->topLeft->pixelPosition(), note->bottomRight->pixelPosition()).normalized();
}

/// Whether \p note stands clear of the data of \p panel and of the
/// boxes \p taken.
bool clear(QCPAxisRect* panel, QCPItemText* note, const std::vector<QRectF>& taken)
{
    const QRectF box = note_box(note);
    for (const QRectF& other : taken)
        if (box.intersects(other))
            return false;
    const auto data = data_columns(panel, box.top(), box.bottom());
    return !data || data->second + NOTE_GAP_PX <= box.left() || data->first - NOTE_GAP_PX >= box.right();
}

/**
 * Moves each of \p notes of the laid-out \p panel where it hides neither
 * data nor a note placed before it: at its own side of the panel, else at
 * the other; a line's label (\p line_label, the last of \p notes, naming
 * the line at depth \p line) also below the line. Where nothing is clear,
 * the panel's x axis reaches further right until the data stand left of
 * the note at the right.
 */
void keep_clear(QCPAxisRect* panel, const std::vector<QCPItemText*>& notes, QCPItemText* line_label,
                double line)
{
    QCPAxis* x = panel->axis(QCPAxis::atBottom);
    const double left = panel->left();
    // Each widening keeps the notes that needed it clear; a later round
    // places again the notes the narrower data may now reach.
    for (int round = 0;; ++round) {
        double upper = x->range().upper;
        std::vector<QRectF> taken;
        for (QCPItemText* note : notes) {
            const bool own_right = note->position->coords().x() > 0.5;
            const bool own_above = note == line_label && note->position->coords().y() < line;
            bool placed = false;
            for (int flip = 0; flip < (note == line_label ? 2 : 1) && !placed; ++flip)
                for (const bool right : {own_right, !own_right}) {
                    put_note(note, right);
                    if (note == line_label)
                        put_label(note, line, flip ? !own_above : own_above);
                    if ((placed = clear(panel, note, taken)))
                        break;
                }
            if (!placed) {
                // Nothing clear: at the right, with the data drawn narrower.
                // The data's columns shrink towards the axis' lower end in
                // proportion, their markers with them (a little to spare).
                put_note(note, true);
                if (note == line_label)
                    put_label(note, line, own_above);
                const QRectF box = note_box(note);
                const auto data = data_columns(panel, box.top(), box.bottom());
                const double room = box.left() - NOTE_GAP_PX - left;
                if (data && room > 0.2 * panel->width())
                    upper = std::max(upper, x->range().lower + x->range().size() * (data->second - left) / room);
            }
            taken.push_back(note_box(note));
        }
        if (upper <= x->range().upper || round == 4)
            return;
        x->setRangeUpper(upper);
    }
}

/// The legend inside \p panel, if any.
QCPLegend* panel_legend(QCPAxisRect* panel)
{
    QCPLayoutInset* inset = panel->insetLayout();
    for (int i = 0; i < inset->elementCount(); ++i)
        if (auto* legend = qobject_cast<QCPLegend*>(inset->elementAt(i)))
            return legend;
    return nullptr;
}

} // namespace

double _fs_zmax(const engine::AnalysisResult& result)
{
    double z = 1.0;
    for (const engine::SptRecord& rec : result.trig)
        z = std::max(z, rec.depth);
    for (const engine::LayerResult& layer : result.layers)
        z = std::max(z, layer.bot);
    return z + 0.5;
}

std::vector<std::vector<const engine::SptRecord*>> _segments(
    const std::vector<engine::SptRecord>& trig)
{
    std::vector<std::vector<const engine::SptRecord*>> out;
    const engine::SptRecord* prev = nullptr;
    for (const engine::SptRecord& rec : trig) {
        if (rec.status != engine::TestStatus::Evaluated)
            continue;
        if (!prev || rec.layer != prev->layer)
            out.emplace_back();
        out.back().push_back(&rec);
        prev = &rec;
    }
    return out;
}

void build_fs(QCustomPlot& plot, const engine::AnalysisResult& result)
{
    const QString title =
        QStringLiteral("Liquefaction triggering – simplified stress-based procedure, amax = %1 g")
            .arg(_gfmt(result.site.amax));
    PanelRow row = _panel_row(plot, 3, title, PLACED_TITLE_PT * K);
    QCPAxisRect* spt = row.panels[0];

    draw_spt_panel(spt, result);
    const auto segments = _segments(result.trig);
    draw_fs_panel(row, 1, {"nceer", QStringLiteral("FS – NCEER (Youd et al. 2001)")}, result,
                  segments);
    draw_fs_panel(row, 2, {"ib", QStringLiteral("FS – Idriss & Boulanger (2014)")}, result,
                  segments);
    for (QCPAxisRect* panel : row.panels)
        draw_site(panel, result);
    const std::vector<QCPItemText*> notes = annotate(spt, result);

    // One depth axis shared by the three panels, depth growing downwards;
    // its tick labels and title stand on the SPT panel only.
    const double zmax = _fs_zmax(result);
    QCPAxis* depth = spt->axis(QCPAxis::atLeft);
    depth->setLabel(QStringLiteral("Depth below ground surface (m)"));
    for (QCPAxisRect* panel : row.panels) {
        QCPAxis* y = panel->axis(QCPAxis::atLeft);
        y->setRangeReversed(true);
        y->setRange(0.0, zmax);
        panel->axis(QCPAxis::atRight)->setRangeReversed(true);
        if (y != depth) {
            y->setTickLabels(false);
            QObject::connect(depth, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), y,
                             qOverload<const QCPRange&>(&QCPAxis::setRange));
        }
    }
    // The legends stand under their panels, clear of the data.
    for (int i = 0; i < 3; ++i)
        if (QCPLegend* legend = panel_legend(row.panels[i]))
            _legend_outside(legend, plot, i, FS_PANEL_RATIOS[i]);
    _layout(plot, row, FS_SIZE, {std::begin(FS_PANEL_RATIOS), std::end(FS_PANEL_RATIOS)});
    // Where each note goes depends on the pixels it and the data take.
    keep_clear(spt, notes, notes.back(), result.site.gwt);
}

QImage render_fs(const engine::AnalysisResult& result)
{
    return _draw(FS_SIZE, [&result](QCustomPlot& plot) { build_fs(plot, result); });
}

void fig_fs(const engine::AnalysisResult& result, const std::filesystem::path& path)
{
    _write_png(render_fs(result), path);
}

} // namespace charts

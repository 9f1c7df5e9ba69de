// The cross-section through a site's boreholes: where the holes stand, which
// vertical axis it takes, the zones and values drawn from the summary, the
// governing borehole, and sites that give it little to draw.

#include "charts/fig_section.h"

#include "fixtures.h"
#include "plotprobe.h"

#include <QtTest>
#include <qcustomplot.h>

using namespace fixtures;

namespace {

/// A borehole of the summary.
engine::BoreholeLabel label(const std::string& name, std::optional<double> chainage = {},
                            std::optional<double> elevation = {})
{
    return {name, chainage, elevation};
}

/// A hole with water at \p gwt: sand 0–2 (dry), sand 2–6, clay 6–\p bottom,
/// tests at 1, 3 and 5 m.
engine::AnalysisResult hole(double gwt, double bottom = 10.0)
{
    auto r = result(gwt, 0.35, {7.0});
    r.layers = {layer(0, 2, false, "DRY", "SM"), layer(2, 6, true, "S", "SP"), layer(6, bottom, false, "NS", "CL")};
    r.trig = {spt(1, 4, 0, "DRY"), ev(3, 8, 1, 9, {{7.0, {0.8, 0.9}}}), ev(5, 12, 1, 13, {{7.0, {1.3, 1.1}}})};
    return r;
}

/// A hole's summary at M: the zones and values of each method.
engine::BoreholeAtM at(std::vector<engine::Interval> nceer, std::vector<engine::Interval> ib, double lpi_n = 0.0,
                       double lpi_i = 0.0, double s_n = 0.0, double s_i = 0.0)
{
    engine::BoreholeAtM a;
    a.nceer.zones = std::move(nceer);
    a.ib.zones = std::move(ib);
    a.nceer.lpi = lpi_n;
    a.ib.lpi = lpi_i;
    a.nceer.settle = s_n;
    a.ib.settle = s_i;
    a.verdict = engine::Verdict::Liquefiable;
    return a;
}

struct Site {
    engine::SiteSummary summary;
    std::vector<engine::AnalysisResult> results;
};

/// \p n holes named BH-1…, summarised at M 7 with no zones (values 0).
Site plain(std::size_t n)
{
    Site s;
    engine::SiteAtM m;
    m.M = 7.0;
    for (std::size_t i = 0; i < n; ++i) {
        s.summary.boreholes.push_back(label("BH-" + std::to_string(i + 1)));
        s.results.push_back(hole(2.0));
        m.boreholes.push_back(at({}, {}));
    }
    s.summary.mags = {m};
    return s;
}

template <class T>
QList<T*> named(QCustomPlot& plot, const char* name, std::optional<std::size_t> hole = {})
{
    QList<T*> out;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* item = qobject_cast<T*>(plot.item(i));
            item && item->objectName() == QLatin1String(name) &&
            (!hole || item->property("borehole").toULongLong() == *hole))
            out << item;
    return out;
}

/// The x of each hole's name, in the summary's order.
std::vector<double> name_x(QCustomPlot& plot, std::size_t n)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < n; ++i) {
        const auto names = named<QCPItemText>(plot, charts::SECTION_NAME, i);
        out.push_back(names.size() == 1 ? names[0]->position->coords().x() : qQNaN());
    }
    return out;
}

/// The pixel box of a text as drawn, turned or not.
QRectF box(QCPItemText* t)
{
    QPolygonF corners;
    for (const char* a : {"topLeft", "topRight", "bottomLeft", "bottomRight"})
        for (QCPItemAnchor* anchor : t->anchors())
            if (anchor->name() == QLatin1String(a))
                corners << anchor->pixelPosition();
    return corners.boundingRect();
}

QRectF box(QCPItemRect* r)
{
    return QRectF(r->topLeft->pixelPosition(), r->bottomRight->pixelPosition()).normalized();
}

/// The values above hole \p i, top down.
QStringList values(QCustomPlot& plot, std::size_t i)
{
    auto texts = named<QCPItemText>(plot, charts::SECTION_VALUE, i);
    std::sort(texts.begin(), texts.end(),
              [](QCPItemText* a, QCPItemText* b) { return a->position->coords().y() < b->position->coords().y(); });
    QStringList out;
    for (QCPItemText* t : texts)
        out << t->text();
    return out;
}

} // namespace

class TestFigSection : public QObject {
    Q_OBJECT
private slots:
    void soil_groups_data();
    void soil_groups();
    void placement_data();
    void placement();
    void vertical_axis_data();
    void vertical_axis();
    void zones_and_values();
    void sparse_sites_data();
    void sparse_sites();
    void many_boreholes_stay_apart();
    void image();
    void persian_name();
};

void TestFigSection::soil_groups_data()
{
    QTest::addColumn<QString>("uscs");
    QTest::addColumn<int>("group");
    using G = charts::SoilGroup;
    QTest::newRow("dual sand") << "SP-SM" << int(G::Sand);
    QTest::newRow("clayey sand is a sand") << "SC" << int(G::Sand);
    QTest::newRow("gravel, lower case") << "gw" << int(G::Gravel);
    QTest::newRow("silt") << "MH" << int(G::Silt);
    QTest::newRow("dual clay") << "CL-ML" << int(G::Clay);
    QTest::newRow("organic") << "OL" << int(G::Organic);
    QTest::newRow("peat") << "Pt" << int(G::Organic);
    QTest::newRow("fill, blanks around") << " Fill " << int(G::Fill);
    QTest::newRow("none") << "" << int(G::Unclassified);
    QTest::newRow("not a symbol") << "S" << int(G::Unclassified);
}

void TestFigSection::soil_groups()
{
    QFETCH(QString, uscs);
    QFETCH(int, group);
    QCOMPARE(int(charts::soil_group(uscs.toStdString())), group);
}

void TestFigSection::placement_data()
{
    QTest::addColumn<std::vector<std::optional<double>>>("chainage");
    QTest::addColumn<std::vector<double>>("x");
    QTest::addColumn<bool>("equal");
    QTest::newRow("every hole at its chainage, not in the project's order")
        << std::vector<std::optional<double>>{0.0, 120.0, 35.0} << std::vector<double>{0, 120, 35} << false;
    QTest::newRow("one without chainage: equally spaced")
        << std::vector<std::optional<double>>{0.0, std::nullopt, 35.0} << std::vector<double>{0, 1, 2} << true;
    QTest::newRow("two at one chainage: equally spaced")
        << std::vector<std::optional<double>>{10.0, 10.0, 35.0} << std::vector<double>{0, 1, 2} << true;
    QTest::newRow("one hole at its chainage")
        << std::vector<std::optional<double>>{42.0} << std::vector<double>{42} << false;
    QTest::newRow("two too close to draw apart: equally spaced, chainages written")
        << std::vector<std::optional<double>>{0.0, 0.5, 400.0} << std::vector<double>{0, 1, 2} << true;
}

void TestFigSection::placement()
{
    QFETCH(std::vector<std::optional<double>>, chainage);
    QFETCH(std::vector<double>, x);
    QFETCH(bool, equal);
    Site s = plain(chainage.size());
    for (std::size_t i = 0; i < chainage.size(); ++i)
        s.summary.boreholes[i].chainage = chainage[i];
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);
    QCOMPARE(name_x(plot, x.size()), x);
    QCPAxis* axis = plot.axisRect(1)->axis(QCPAxis::atBottom);
    QCOMPARE(axis->label().contains(QLatin1String("equally spaced")), equal);
    // Chainages known are written: at the ticks of the axis, or at each
    // hole when too close to draw apart.
    const bool known = std::all_of(chainage.begin(), chainage.end(), [](auto c) { return c.has_value(); });
    const bool written = known && !(equal && chainage[0] == chainage[1]);
    QCOMPARE(axis->tickLabels(), written);
    if (auto text = axis->ticker().dynamicCast<QCPAxisTickerText>(); written && equal) {
        QVERIFY(text);
        QCOMPARE(text->ticks().values(), (QStringList{"0", "0.5", "400"}));
    }
    // Each column stands at its hole: its outline straddles the name.
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto outline = named<QCPItemRect>(plot, charts::SECTION_HOLE, i);
        QCOMPARE(outline.size(), 1);
        QVERIFY(outline[0]->topLeft->coords().x() < x[i]);
        QVERIFY(axis->range().contains(outline[0]->topLeft->coords().x()));
    }
}

void TestFigSection::vertical_axis_data()
{
    QTest::addColumn<std::vector<std::optional<double>>>("elevation");
    QTest::addColumn<bool>("by_elevation");
    QTest::newRow("every hole has an elevation")
        << std::vector<std::optional<double>>{101.5, 99.0} << true;
    QTest::newRow("one lacks it: depth") << std::vector<std::optional<double>>{101.5, std::nullopt} << false;
}

void TestFigSection::vertical_axis()
{
    QFETCH(std::vector<std::optional<double>>, elevation);
    QFETCH(bool, by_elevation);
    Site s = plain(2);
    s.results[1] = hole(3.0, 14.0);
    for (std::size_t i = 0; i < 2; ++i)
        s.summary.boreholes[i].elevation = elevation[i];
    s.summary.mags[0].boreholes[1] = at({{3.0, 4.5}}, {});
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);
    QCPAxis* y = plot.axisRect(1)->axis(QCPAxis::atLeft);
    QCOMPARE(y->rangeReversed(), !by_elevation);
    QCOMPARE(y->label().contains(QLatin1String("Elevation")), by_elevation);
    // Hole 2 (ground 99.0 m when by elevation): its clay 6–14 m, its water
    // at 3 m, its zone 3–4.5 m.
    const double ground = by_elevation ? 99.0 : 0.0;
    const auto level = [&](double depth) { return by_elevation ? ground - depth : depth; };
    auto layers = named<QCPItemRect>(plot, charts::SECTION_LAYER, 1);
    QCOMPARE(layers.size(), 3);
    QCOMPARE(layers[2]->topLeft->coords().y(), level(6.0));
    QCOMPARE(layers[2]->bottomRight->coords().y(), level(14.0));
    const auto water = named<QCPItemLine>(plot, charts::SECTION_GWT, 1);
    QCOMPARE(water.size(), 1);
    QCOMPARE(water[0]->start->coords().y(), level(3.0));
    const auto zone = named<QCPItemRect>(plot, charts::SECTION_ZONE_NCEER, 1);
    QCOMPARE(zone.size(), 1);
    QCOMPARE(zone[0]->topLeft->coords().y(), level(3.0));
    QCOMPARE(zone[0]->bottomRight->coords().y(), level(4.5));
    // The axis shows the whole of both holes: ground to the deeper bottom.
    QVERIFY(y->range().contains(by_elevation ? 101.5 : 0.0));
    QVERIFY(y->range().contains(level(14.0)));
}

void TestFigSection::zones_and_values()
{
    // Three holes at M 7: the first with zones by both methods, the second
    // governing by NCEER only, the third not analysed at M.
    Site s = plain(3);
    s.summary.mags[0].boreholes[0] = at({{2.0, 3.5}, {4.0, 5.0}}, {{2.0, 5.5}}, 4.25, 12.345, 0.035, 0.1234);
    s.summary.mags[0].boreholes[1] = at({{2.0, 2.5}}, {}, 6.0, 1.0, 0.02, 0.0);
    s.summary.mags[0].boreholes[2] = std::nullopt;
    s.summary.mags[0].governing_nceer = 1;
    s.summary.mags[0].governing_ib = 0;
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);

    const auto spans = [&](const char* name, std::size_t i) {
        std::vector<std::pair<double, double>> out;
        for (QCPItemRect* r : named<QCPItemRect>(plot, name, i))
            out.emplace_back(r->topLeft->coords().y(), r->bottomRight->coords().y());
        return out;
    };
    using Spans = std::vector<std::pair<double, double>>;
    QCOMPARE(spans(charts::SECTION_ZONE_NCEER, 0), (Spans{{2.0, 3.5}, {4.0, 5.0}}));
    QCOMPARE(spans(charts::SECTION_ZONE_IB, 0), (Spans{{2.0, 5.5}}));
    QCOMPARE(spans(charts::SECTION_ZONE_NCEER, 1), (Spans{{2.0, 2.5}}));
    QVERIFY(spans(charts::SECTION_ZONE_IB, 1).empty());
    QVERIFY(spans(charts::SECTION_ZONE_NCEER, 2).empty() && spans(charts::SECTION_ZONE_IB, 2).empty());
    // NCEER's strip stands left of I&B's, both right of the layers, all
    // within the hole's share of the axis.
    const QRectF n = box(named<QCPItemRect>(plot, charts::SECTION_ZONE_NCEER, 0)[0]);
    const QRectF b = box(named<QCPItemRect>(plot, charts::SECTION_ZONE_IB, 0)[0]);
    const QRectF soil = box(named<QCPItemRect>(plot, charts::SECTION_HOLE, 0)[0]);
    QVERIFY(soil.right() <= n.left() + 0.5 && n.right() <= b.left() + 0.5);

    // LPI NCEER, LPI I&B, settlement NCEER, settlement I&B (cm), one decimal.
    QCOMPARE(values(plot, 0), (QStringList{"4.2", "12.3", "3.5", "12.3"}));
    QCOMPARE(values(plot, 1), (QStringList{"6.0", "1.0", "2.0", "0.0"}));
    const QString dash = QStringLiteral("\u2014");
    QCOMPARE(values(plot, 2), (QStringList{dash, dash, dash, dash}));

    // The governing holes: names bold and framed; only the values of the
    // method by which each governs bold.
    for (std::size_t i = 0; i < 3; ++i) {
        QCPItemText* name = named<QCPItemText>(plot, charts::SECTION_NAME, i)[0];
        QCOMPARE(name->font().bold(), i < 2);
        QCOMPARE(name->pen().style() != Qt::NoPen, i < 2);
    }
    auto bold = [&](std::size_t i) {
        auto texts = named<QCPItemText>(plot, charts::SECTION_VALUE, i);
        std::sort(texts.begin(), texts.end(), [](QCPItemText* a, QCPItemText* b) {
            return a->position->coords().y() < b->position->coords().y();
        });
        QList<bool> out;
        for (QCPItemText* t : texts)
            out << t->font().bold();
        return out;
    };
    QCOMPARE(bold(0), (QList<bool>{false, true, false, true}));
    QCOMPARE(bold(1), (QList<bool>{true, false, true, false}));
    QCOMPARE(bold(2), (QList<bool>{false, false, false, false}));

    // At a magnitude the summary lacks: no zones, no values, none governs.
    charts::build_section(plot, s.summary, s.results, 6.5);
    QVERIFY(named<QCPItemRect>(plot, charts::SECTION_ZONE_NCEER).isEmpty());
    QVERIFY(named<QCPItemRect>(plot, charts::SECTION_ZONE_IB).isEmpty());
    QCOMPARE(values(plot, 0), (QStringList{dash, dash, dash, dash}));
    QVERIFY(!named<QCPItemText>(plot, charts::SECTION_NAME, 1)[0]->font().bold());
}

void TestFigSection::sparse_sites_data()
{
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("which");   // the hole made sparse
    QTest::addColumn<QString>("how");
    QTest::newRow("no layers") << 3 << 1 << "no layers";
    QTest::newRow("no test evaluated") << 3 << 0 << "nothing evaluated";
    QTest::newRow("nothing at all") << 2 << 1 << "empty";
    QTest::newRow("no result at M") << 3 << 2 << "absent at M";
    QTest::newRow("one borehole") << 1 << 0 << "as is";
    QTest::newRow("depths differ") << 3 << 1 << "deep";
}

void TestFigSection::sparse_sites()
{
    QFETCH(int, holes);
    QFETCH(int, which);
    QFETCH(QString, how);
    Site s = plain(std::size_t(holes));
    const std::size_t k = std::size_t(which);
    engine::AnalysisResult& r = s.results[k];
    auto& summary_at = s.summary.mags[0].boreholes[k];
    bool dashes = false;
    if (how == "no layers") {
        r.layers.clear();
    } else if (how == "nothing evaluated") {
        r.trig = {spt(1, 4, 0, "DRY"), spt(8, 20, 2, "NS")};
        summary_at->verdict.reset();
        dashes = true;
    } else if (how == "empty") {
        r.layers.clear();
        r.trig.clear();
        summary_at->verdict.reset();
        dashes = true;
    } else if (how == "absent at M") {
        summary_at.reset();
        dashes = true;
    } else if (how == "deep") {
        r = hole(2.0, 31.0);
    }
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);
    QCOMPARE(named<QCPItemText>(plot, charts::SECTION_NAME).size(), holes);
    QCOMPARE(named<QCPItemText>(plot, charts::SECTION_VALUE).size(), 4 * holes);
    QCOMPARE(values(plot, k).contains(QStringLiteral("\u2014")), dashes);
    QCOMPARE(named<QCPItemRect>(plot, charts::SECTION_LAYER, k).size(), qsizetype(r.layers.size()));
    // Water is marked at every hole drawn; a hole of nothing has no column.
    QCOMPARE(named<QCPItemLine>(plot, charts::SECTION_GWT, k).size(), how == "empty" ? 0 : 1);
    QCOMPARE(named<QCPItemRect>(plot, charts::SECTION_HOLE, k).size(), how == "empty" ? 0 : 1);
    // A hole with tests but no layers is still drawn down to its deepest test.
    if (!r.trig.empty())
        QCOMPARE(named<QCPItemRect>(plot, charts::SECTION_HOLE, k)[0]->bottomRight->coords().y(),
                 how == "deep" ? 31.0 : how == "nothing evaluated" ? 10.0 : r.layers.empty() ? 5.0 : 10.0);
    QVERIFY(plot.axisRect(1)->axis(QCPAxis::atLeft)->range().contains(how == "deep" ? 31.0 : 10.0));
    QVERIFY(!charts::render_section(s.summary, s.results, 7.0).isNull());
}

void TestFigSection::many_boreholes_stay_apart()
{
    // Twenty holes with long names: no text of the figure covers another,
    // and every symbol inside a column stays within its layer.
    Site s = plain(20);
    for (std::size_t i = 0; i < 20; ++i)
        s.summary.boreholes[i].name = "BH-" + std::to_string(100 + i) + "A";
    s.summary.mags[0].boreholes[3] = at({{2.0, 5.0}}, {{2.0, 6.0}}, 123.45, 15.5, 1.2345, 0.5);
    s.summary.mags[0].governing_nceer = 3;
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);
    QList<QCPItemText*> texts;
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* t = qobject_cast<QCPItemText*>(plot.item(i)))
            texts << t;
    QVERIFY(texts.size() >= 100);
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!box(texts[i]).intersects(box(texts[j])),
                     qPrintable(texts[i]->text() + QStringLiteral(" / ") + texts[j]->text()));
    // The names had to turn to fit.
    QCOMPARE(named<QCPItemText>(plot, charts::SECTION_NAME, 0)[0]->rotation(), -90.0);
    for (std::size_t i = 0; i < 20; ++i) {
        const auto layers = named<QCPItemRect>(plot, charts::SECTION_LAYER, i);
        for (QCPItemText* sym : named<QCPItemText>(plot, charts::SECTION_USCS, i)) {
            const QRectF b = box(sym);
            QVERIFY(std::any_of(layers.begin(), layers.end(),
                                [&](QCPItemRect* l) { return box(l).adjusted(-0.5, -0.5, 0.5, 0.5).contains(b); }));
        }
    }
    // Every column and its texts stand inside the frame.
    // (The top of a column is the top of the frame, which the axis maps a
    // pixel above the rectangle's first row.)
    const QRectF frame = QRectF(plot.axisRect(1)->rect()).adjusted(-0.5, -1.5, 0.5, 0.5);
    for (QCPItemRect* r : named<QCPItemRect>(plot, charts::SECTION_HOLE))
        QVERIFY(frame.contains(box(r)));
}

void TestFigSection::image()
{
    Site s = plain(3);
    const QImage image = charts::render_section(s.summary, s.results, 7.0);
    QCOMPARE(image.size(), QSize(2500, 1600));
    QCOMPARE(image.dotsPerMeterX(), qRound(200 / 0.0254));
    s.results.pop_back();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, charts::render_section(s.summary, s.results, 7.0));
    // A site without boreholes still gives a figure (axes, legend, notes).
    QCOMPARE(charts::render_section({}, {}, 7.0).size(), QSize(2500, 1600));
}

void TestFigSection::persian_name()
{
    // A name is drawn as written, its zero-width non-joiner kept.
    Site s = plain(2);
    const std::string name = "گمانهٔ شمالی‌تر";
    s.summary.boreholes[1].name = name;
    QCustomPlot plot;
    charts::build_section(plot, s.summary, s.results, 7.0);
    QCOMPARE(named<QCPItemText>(plot, charts::SECTION_NAME, 1)[0]->text(), QString::fromStdString(name));
}

QTEST_MAIN(TestFigSection)
#include "test_fig_section.moc"

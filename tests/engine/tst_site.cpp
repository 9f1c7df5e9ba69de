/**
 * \file tst_site.cpp
 * \brief Tests of the site model: defaults, magnitudes, layer lookup, stresses.
 */
#include "engine/error.h"
#include "engine/site.h"
#include "engine/site_params.h"
#include "testutil.h"

using engine::ProjectDocument;
using engine::Site;

namespace {

// Checks how a project document becomes a Site and what is then computed from it. Construction
// fills in defaults, reads the magnitudes, drops layers without a readable top and sorts the
// others by top, and the lookups by depth, the total stress and the pore pressure work on that
// sorted list. This helper supplies a shared site with the water table at 2 m and the lower layer
// listed first, so that a test using it also relies on the sorting. Documents without a proper
// site object or layers array must be refused with an engine error.
Site two_layers()
{
    return Site(J(R"({"site": {"gwt": 2}, "layers": [
        {"top": 3, "bot": 8, "uscs": "SM", "gamma": 19, "desc": "sand"},
        {"top": 0, "bot": 3, "uscs": "CL", "gamma": 17, "desc": "clay", "extra": 1}]})"));
}

} // namespace

class TestSite : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void defaults_follow_the_table();
    void layers_sorted_and_copied();
    void layer_index_data();
    void layer_index();
    void sigma_v_data();
    void sigma_v();
    void pore_pressure();
    void gamma_default();
    void mags_data();
    void mags();
    void missing_members();
};

// A blank gwt and an unreadable amax take their defaults just like absent members. With no layers
// there is no index to return, and the overburden stress is zero.
void TestSite::defaults()
{
    const Site s(J(R"({"site": {"gwt": "", "df": 0, "amax": "x"}, "layers": []})"));
    QCOMPARE(s.gwt, 0.0);
    QCOMPARE(s.df, 0.0);
    QCOMPARE(s.amax, 0.3);
    QCOMPARE(s.mags, (std::vector<double>{6.0, 6.5, 7.0}));
    QCOMPARE(s.er, 60.0);
    QCOMPARE(s.cb, 1.0);
    QCOMPARE(s.cs, 1.0);
    QCOMPARE(s.stickup, 1.0);
    QCOMPARE(s.f, 0.7);
    QCOMPARE(s.pa, 101.3);
    QVERIFY(!s.layer_index(5.0));
    QCOMPARE(s.sigma_v(5.0), 0.0);
}

void TestSite::defaults_follow_the_table()
{
    const std::pair<std::string_view, double Site::*> members[] = {
        {"gwt", &Site::gwt}, {"df", &Site::df}, {"amax", &Site::amax}, {"er", &Site::er},
        {"cb", &Site::cb}, {"cs", &Site::cs}, {"stickup", &Site::stickup}, {"f", &Site::f},
        {"pa", &Site::pa}};
    // Ties the list above to the engine's table: a scalar added there but not here fails at this
    // line, before the loop could pass without covering it.
    QCOMPARE(std::size(members), engine::SITE_SCALAR_COUNT);
    const Site built(J(R"({"site": {}, "layers": []})"));
    const Site empty;
    for (const auto& [key, member] : members) {
        QCOMPARE(built.*member, engine::engine_default(key));
        QCOMPARE(empty.*member, engine::engine_default(key));
        // Given on its own, a member moves only its own value.
        ProjectDocument site = ProjectDocument::object();
        // The value 4321.5 differs from the defaults checked here, so a key wired to the wrong
        // member shows up in the inner loop, where the other members must still hold their
        // defaults.
        site[std::string(key)] = 4321.5;
        const Site one(ProjectDocument{{"site", site}, {"layers", ProjectDocument::array()}});
        for (const auto& [other, other_member] : members)
            QCOMPARE(one.*other_member, other == key ? 4321.5 : engine::engine_default(other));
    }
    // Copied into a vector so that both sides of the comparison have the same type. A
    // default-constructed Site must hold the same magnitudes as one built from an empty object.
    const std::vector<double> listed(engine::DEFAULT_MAGS.begin(), engine::DEFAULT_MAGS.end());
    QCOMPARE(built.mags, listed);
    QCOMPARE(empty.mags, listed);
}

void TestSite::layers_sorted_and_copied()
{
    const Site s = two_layers();
    QCOMPARE(s.layers.size(), std::size_t(2));
    QCOMPARE(s.layers[0].uscs, std::string("CL"));
    QCOMPARE(s.layers[1].top, 3.0);
    // The record keeps members the model does not know, such as "extra", so they are not lost.
    QCOMPARE(s.layers[0].record["extra"], ProjectDocument(1));
    QCOMPARE(s.layers[0].record["desc"], ProjectDocument("clay"));
    // The input has the integer 0, but the record holds a floating-point number, so top was
    // replaced by the value read and not just copied.
    QVERIFY(s.layers[0].record["top"].is_number_float());

    // A layer without a readable top is dropped; equal tops keep input order.
    const Site t(J(R"({"site": {}, "layers": [
        {"top": 5, "bot": 9, "uscs": "first"}, {"top": "", "bot": 4},
        {"top": 5, "bot": 9, "uscs": "second"}, {"top": 0, "bot": 5}]})"));
    // Four layers go in and the one with a blank top is dropped. The layer with top 0 moves to the
    // front, and the two with top 5 keep their input order, which requires a stable sort.
    QCOMPARE(t.layers.size(), std::size_t(3));
    QCOMPARE(t.layers[1].uscs, std::string("first"));
    QCOMPARE(t.layers[2].uscs, std::string("second"));
}

void TestSite::layer_index_data()
{
    using P = Site::Placement;
    QTest::addColumn<ProjectDocument>("layers");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("placement");
    const auto two = J(R"([{"top": 0, "bot": 3}, {"top": 3, "bot": 8}])");
    const auto gap = J(R"([{"top": 0, "bot": 3}, {"top": 4, "bot": 8}, {"top": 8, "bot": 15}])");
    const auto deep = J(R"([{"top": 1, "bot": 4}, {"top": 4, "bot": 6}])");
    const auto overlap = J(R"([{"top": 0, "bot": 12}, {"top": 2, "bot": 6}])");
    // The placement tells how the index was found, which the index alone cannot: a depth in a gap
    // or below the last layer also gets the index of a real layer.
    const auto in = int(P::InLayer), in_gap = int(P::InGap), below = int(P::BelowLast);
    QTest::newRow("above surface") << two << -1.0 << 0 << in;
    QTest::newRow("surface") << two << 0.0 << 0 << in;
    // A layer includes its bottom but not its top, so a depth of 3.0 lies in the upper layer and
    // 3.01 in the lower one.
    QTest::newRow("boundary belongs above") << two << 3.0 << 0 << in;
    QTest::newRow("just below boundary") << two << 3.01 << 1 << in;
    QTest::newRow("last bottom") << two << 8.0 << 1 << in;
    QTest::newRow("below last layer") << two << 12.0 << 1 << below;
    // A depth in a gap gets the last layer of the profile, index 2, and not the neighbour just
    // below it, index 1.
    QTest::newRow("gap goes to last layer") << gap << 3.5 << 2 << in_gap;
    QTest::newRow("gap edge below its upper layer") << gap << 3.0 << 0 << in;
    QTest::newRow("above a first layer below surface") << deep << 0.5 << 0 << in;
    // The last layer ends at 6, but the first reaches down to 12. All layers have to be searched
    // before a depth is called below the last one.
    QTest::newRow("below the last top, inside an earlier layer") << overlap << 10.0 << 0 << in;
}

void TestSite::layer_index()
{
    QFETCH(ProjectDocument, layers);
    QFETCH(double, z);
    QFETCH(int, expected);
    QFETCH(int, placement);
    const Site s(ProjectDocument{{"site", ProjectDocument::object()}, {"layers", layers}});
    QCOMPARE(s.layer_index(z), std::optional<int>(expected));
    QCOMPARE(int(s.placement(z)), placement);
}

void TestSite::sigma_v_data()
{
    QTest::addColumn<ProjectDocument>("layers");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("expected");
    const auto two = J(R"([{"top": 0, "bot": 3, "gamma": 17}, {"top": 3, "bot": 8, "gamma": 19}])");
    const auto gap = J(R"([{"top": 0, "bot": 3, "gamma": 17}, {"top": 4, "bot": 8, "gamma": 19},
                           {"top": 8, "bot": 15, "gamma": 20}])");
    const auto deep = J(R"([{"top": 1, "bot": 4, "gamma": 18}])");
    // The layers give 17 x 3 + 19 x 5 = 146, and the last unit weight is carried on below 8 m for
    // another 19 x 2 = 38, which makes 184.
    QTest::newRow("below last layer") << two << 10.0 << 184.0;
    QTest::newRow("surface") << two << 0.0 << 0.0;
    QTest::newRow("inside second layer") << two << 5.0 << 89.0;
    // Only the 3 m above the gap count, 17 x 3 = 51, although layer_index assigns this depth to a
    // layer.
    QTest::newRow("gap weighs nothing") << gap << 3.5 << 51.0;
    QTest::newRow("above a first layer below surface") << deep << 0.5 << 0.0;
    // The first metre has no layer and adds nothing, so only 18 x (2 - 1) = 18 remains.
    QTest::newRow("first layer below surface") << deep << 2.0 << 18.0;
}

void TestSite::sigma_v()
{
    QFETCH(ProjectDocument, layers);
    QFETCH(double, z);
    QFETCH(double, expected);
    const Site s(ProjectDocument{{"site", ProjectDocument::object()}, {"layers", layers}});
    QVERIFY(near(s.sigma_v(z), expected, 1e-12));
}

void TestSite::pore_pressure()
{
    const Site s = two_layers();
    QCOMPARE(s.u(1.0), 0.0);
    QCOMPARE(s.u(2.0), 0.0);
    QVERIFY(near(s.u(5.0), 29.43, 1e-12));
}

void TestSite::gamma_default()
{
    const Site s(J(R"({"site": {}, "layers": [{"top": 0, "bot": 1},
        {"top": 1, "bot": 2, "gamma": "heavy"}, {"top": 2, "bot": 3, "gamma": 0}]})"));
    QCOMPARE(s.layers[0].gamma, 18.5);
    QCOMPARE(s.layers[1].gamma, 18.5);
    QCOMPARE(s.layers[2].gamma, 0.0);
    QVERIFY(near(s.sigma_v(3.0), 37.0, 1e-12));
}

void TestSite::mags_data()
{
    QTest::addColumn<ProjectDocument>("site");
    QTest::addColumn<std::vector<double>>("expected");
    // Blank and zero entries are dropped, and the rest stay in the order typed, without sorting.
    QTest::newRow("mixed entries") << J(R"({"mags": ["", 7, "۶٫۵", 0]})")
                                   << std::vector<double>{7.0, 6.5};
    QTest::newRow("missing") << J("{}") << std::vector<double>{6.0, 6.5, 7.0};
    // Only a missing member brings in the default magnitudes. An empty list or a null is taken as
    // given and leaves none.
    QTest::newRow("empty list") << J(R"({"mags": []})") << std::vector<double>{};
    QTest::newRow("duplicates kept") << J(R"({"mags": [7, 7, 6.5]})")
                                     << std::vector<double>{7.0, 7.0, 6.5};
    QTest::newRow("single number") << J(R"({"mags": 7.5})") << std::vector<double>{7.5};
    QTest::newRow("null") << J(R"({"mags": null})") << std::vector<double>{};
}

void TestSite::mags()
{
    QFETCH(ProjectDocument, site);
    QFETCH(std::vector<double>, expected);
    const Site s(ProjectDocument{{"site", site}, {"layers", ProjectDocument::array()}});
    QCOMPARE(s.mags, expected);
}

void TestSite::missing_members()
{
    // The four documents lack the site, lack the layers, give a number as site and give an object
    // as layers.
    for (const char* doc : {R"({"layers": []})", R"({"site": {}})", R"({"site": 3, "layers": []})",
                            R"({"site": {}, "layers": {}})"}) {
        try {
            Site s(J(doc));
            // Reached only if construction did not throw. The document text is used as the
            // message, so the failing case can be identified.
            QFAIL(doc);
        } catch (const engine::Error& e) {
            // The kind is checked as well, so an engine error raised for some other reason does
            // not count as a pass.
            QCOMPARE(e.kind(), std::string("InvalidProject"));
        }
    }
}

QTEST_GUILESS_MAIN(TestSite)
#include "tst_site.moc"

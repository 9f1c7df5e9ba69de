// The changes of the list of boreholes, on documents.
#include "app/project/boreholeops.h"

#include <QTest>

#include <stdexcept>

using Doc = engine::ProjectDocument;

namespace {

// One layer from 0 to the given bottom and an empty test table. The bottom differs between the
// boreholes of three(), so a mix-up of contents shows even where the names are right.
Doc hole(const char* name, double bot)
{
    return {{"name", name}, {"layers", Doc::array({{{"top", 0.0}, {"bot", bot}, {"uscs", "SM"}}})}, {"spt", Doc::array()}};
}

/// Three boreholes, the second with a value of its own and a chainage.
Doc three()
{
    Doc site = {{"info", {{"project", "P"}}}, {"site", {{"gwt", 2.0}, {"er", 60.0}}}, {"boreholes", Doc::array()}};
    site["boreholes"].push_back(hole("BH-01", 5.0));
    Doc second = hole("BH-02", 6.0);
    second["chainage"] = 40.0;
    // Both shared keys are overridden with values unlike the shared ones (4.0 against 2.0, 72.0
    // against 60.0), so a result shows which of the two was taken.
    second["site"] = {{"gwt", 4.0}, {"er", 72.0}};
    site["boreholes"].push_back(second);
    // BH-03 is left out on purpose of the numbering: the third borehole has index 2 but the number
    // 4.
    site["boreholes"].push_back(hole("BH-04", 7.0));
    return site;
}

// The names in list order, so that one comparison checks the count, the order and the names
// together.
std::vector<std::string> names(const Doc& site)
{
    std::vector<std::string> out;
    for (const Doc& h : site["boreholes"])
        out.push_back(h["name"].get<std::string>());
    return out;
}

} // namespace

class TestBoreholeOps : public QObject {
    Q_OBJECT
private slots:
    void one_borehole_becomes_a_site();
    void added_and_duplicated_take_the_next_free_name();
    void names_are_refused_when_blank_or_taken_data();
    void names_are_refused_when_blank_or_taken();
    void delete_and_move_keep_the_others();
    void own_value_taken_away();
    void own_value_made_the_sites();
};

void TestBoreholeOps::one_borehole_becomes_a_site()
{
    // The name has spaces around it, and a key that is no table sits between the tables: the
    // conversion has to trim the one and leave the other at the top.
    const Doc flat = {{"info", {{"project", "P"}, {"borehole", "  BH-7 "}}},
                      {"site", {{"gwt", 2.0}}},
                      {"layers", Doc::array({{{"top", 0.0}, {"bot", 3.0}}})},
                      {"samples", Doc::array()},
                      {"survey", "A-A"},
                      {"spt", Doc::array({{{"depth", 2.0}, {"n", 10}}})}};
    const Doc site = project::as_site(flat);
    // The tables go into the one borehole, named after the particulars;
    // everything else stays at the top in its order.
    const Doc expected = Doc::parse(R"({"info": {"project": "P", "borehole": "  BH-7 "}, "site": {"gwt": 2.0},
        "survey": "A-A", "boreholes": [{"name": "BH-7", "layers": [{"top": 0.0, "bot": 3.0}], "samples": [],
        "spt": [{"depth": 2.0, "n": 10}]}]})");
    // The dumps are compared as text, which also tells 2.0 from 2, equal as numbers.
    QCOMPARE(site.dump(), expected.dump());
    QCOMPARE(project::as_site(site).dump(), site.dump()); // a site stays as it is

    // An empty name and a missing one both fall back to BH-01.
    Doc unnamed = flat;
    unnamed["info"]["borehole"] = "";
    QCOMPARE(project::as_site(unnamed)["boreholes"][0]["name"].get<std::string>(), std::string("BH-01"));
    unnamed["info"].erase("borehole");
    QCOMPARE(project::as_site(unnamed)["boreholes"][0]["name"].get<std::string>(), std::string("BH-01"));
}

void TestBoreholeOps::added_and_duplicated_take_the_next_free_name()
{
    const Doc site = three(); // BH-01, BH-02, BH-04: BH-03 is free
    // The lowest free number is taken, not the count plus one, which would give BH-04 a second
    // time.
    QCOMPARE(project::next_borehole_name(site), std::string("BH-03"));

    const Doc added = project::add_borehole(site);
    // The new borehole goes to the end whatever its number; the list is not sorted by name.
    QCOMPARE(names(added), (std::vector<std::string>{"BH-01", "BH-02", "BH-04", "BH-03"}));
    QCOMPARE(added["boreholes"][3].dump(), Doc::parse(R"({"name": "BH-03", "layers": [], "samples": [], "spt": []})").dump());
    // With 03 now filled and 04 taken, the search goes on to 05.
    QCOMPARE(project::next_borehole_name(added), std::string("BH-05"));

    // The copy sits after its original with all of it but the name.
    const Doc copied = project::duplicate_borehole(site, 1);
    QCOMPARE(names(copied), (std::vector<std::string>{"BH-01", "BH-02", "BH-03", "BH-04"}));
    Doc copy = copied["boreholes"][2];
    // With the original's name put back, the copy must match it fully: the layer down to 6.0, the
    // chainage 40.0 and both own values.
    copy["name"] = "BH-02";
    QCOMPARE(copy.dump(), site["boreholes"][1].dump());
    QCOMPARE(copied["site"].dump(), site["site"].dump());
    // Valid indices are 0 to 2, so the count itself is already out of range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, project::duplicate_borehole(site, 3));

    // Past two digits the names go on.
    Doc many = {{"boreholes", Doc::array()}};
    // These boreholes hold nothing but a name, with BH-01 to BH-99 all taken.
    for (int n = 1; n <= 99; ++n)
        many["boreholes"].push_back({{"name", (n < 10 ? "BH-0" : "BH-") + std::to_string(n)}});
    QCOMPARE(project::next_borehole_name(many), std::string("BH-100"));
}

void TestBoreholeOps::names_are_refused_when_blank_or_taken_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fault");
    const int none = int(project::NameFault::None);
    const int blank = int(project::NameFault::Blank);
    const int taken = int(project::NameFault::Taken);
    QTest::newRow("new name") << 0 << "BH-10" << none;
    // Index 1 is BH-02 itself, so its name is no clash; the same name given to index 0 further
    // down is one.
    QTest::newRow("its own name") << 1 << "BH-02" << none;
    QTest::newRow("its own, spaced") << 1 << " BH-02  " << none;
    QTest::newRow("empty") << 0 << "" << blank;
    QTest::newRow("spaces") << 0 << "   " << blank;
    QTest::newRow("another's") << 0 << "BH-02" << taken;
    QTest::newRow("another's, spaced") << 2 << " BH-01 " << taken;
    QTest::newRow("Persian") << 0 << "گمانهٔ ۱" << none;
}

void TestBoreholeOps::names_are_refused_when_blank_or_taken()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, fault);
    const Doc site = three();
    QCOMPARE(int(project::name_fault(site, std::size_t(index), name.toStdString())), fault);
    // A refused name does not throw: the document comes back unchanged.
    const Doc renamed = project::rename_borehole(site, std::size_t(index), name.toStdString());
    if (fault != int(project::NameFault::None)) {
        QCOMPARE(renamed.dump(), site.dump());
        return;
    }
    Doc back = renamed;
    // The name is stored trimmed, so " BH-02  " becomes "BH-02".
    QCOMPARE(QString::fromStdString(back["boreholes"][index]["name"].get<std::string>()), name.trimmed());
    // With the old name put back the whole document must match again, which shows that renaming
    // touched nothing else.
    back["boreholes"][index]["name"] = site["boreholes"][index]["name"];
    QCOMPARE(back.dump(), site.dump());
}

void TestBoreholeOps::delete_and_move_keep_the_others()
{
    const Doc site = three();
    // The operations return a new document and leave their argument alone, so each check can start
    // from the same site.
    const Doc without = project::remove_borehole(site, 1);
    QCOMPARE(names(without), (std::vector<std::string>{"BH-01", "BH-04"}));
    QCOMPARE(without["boreholes"][1].dump(), site["boreholes"][2].dump());
    // A site keeps its last borehole.
    Doc named = without;
    named["info"]["borehole"] = "BH-01";
    // Two boreholes remain of which BH-01 is one step from being alone; removing index 1 leaves
    // it, and the name in the particulars still fits.
    QCOMPARE(project::remove_borehole(named, 1)["info"]["borehole"].get<std::string>(), std::string("BH-01"));
    // The inner call leaves only BH-04; the outer one asks for that last borehole and gets the
    // list back as it was, without an exception.
    const Doc last = project::remove_borehole(project::remove_borehole(named, 0), 0);
    QCOMPARE(names(last), (std::vector<std::string>{"BH-04"}));
    QCOMPARE(last["info"]["borehole"].get<std::string>(), std::string("BH-04")); // the one left is named there
    // Particulars that name no borehole are not given one when a single borehole is left.
    QVERIFY(!project::remove_borehole(without, 0)["info"].contains("borehole"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, project::remove_borehole(site, 3));

    // The target is the index the borehole has afterwards: from 0 to 2 puts BH-01 last, and the
    // others close up.
    QCOMPARE(names(project::move_borehole(site, 0, 2)), (std::vector<std::string>{"BH-02", "BH-04", "BH-01"}));
    QCOMPARE(names(project::move_borehole(site, 2, 0)), (std::vector<std::string>{"BH-04", "BH-01", "BH-02"}));
    const Doc moved = project::move_borehole(site, 1, 2);
    QCOMPARE(moved["boreholes"][2].dump(), site["boreholes"][1].dump()); // moved whole
    QCOMPARE(project::move_borehole(moved, 2, 1).dump(), site.dump());
    // The target must be an existing index too; 3 does not mean "after the last".
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, project::move_borehole(site, 0, 3));

    // A position set and taken out; the rest of the borehole as it was.
    const Doc placed = project::set_position(site, 0, "elevation", 1210.5);
    QCOMPARE(placed["boreholes"][0]["elevation"].get<double>(), 1210.5);
    // Without a value the key itself is removed, not set to null, so the document equals the one
    // before.
    QCOMPARE(project::set_position(placed, 0, "elevation", std::nullopt).dump(), site.dump());
    QVERIFY(!project::set_position(site, 1, "chainage", std::nullopt)["boreholes"][1].contains("chainage"));

    // One layer is enough to count as data; a newly added borehole, at index 3, has only empty
    // tables.
    QVERIFY(project::holds_data(site, 0));
    QVERIFY(!project::holds_data(project::add_borehole(site), 3));
}

void TestBoreholeOps::own_value_taken_away()
{
    const Doc site = three();
    QCOMPARE(project::own_site_keys(site, 1), (std::vector<std::string>{"gwt", "er"}));
    QVERIFY(project::own_site_keys(site, 0).empty());
    const Doc one = project::clear_own_value(site, 1, "gwt");
    // The record stays as long as one own value is left in it.
    QCOMPARE(one["boreholes"][1]["site"].dump(), Doc({{"er", 72.0}}).dump());
    const Doc none = project::clear_own_value(one, 1, "er");
    QVERIFY(!none["boreholes"][1].contains("site")); // an empty record goes
    // BH-01 has no own values, so clearing one there changes nothing and is no error.
    QCOMPARE(project::clear_own_value(site, 0, "gwt").dump(), site.dump());
    QCOMPARE(none["site"].dump(), site["site"].dump()); // the shared values untouched
}

void TestBoreholeOps::own_value_made_the_sites()
{
    Doc site = three();
    site["boreholes"][2]["site"] = {{"gwt", 6.0}}; // BH-04 keeps its own
    // Gives the indices of the other boreholes that override the key; index 1, which was asked
    // about, is not listed.
    QCOMPARE(project::others_with_own(site, 1, "gwt"), (std::vector<std::size_t>{2}));
    QVERIFY(project::others_with_own(site, 1, "er").empty());

    // The value moves rather than being copied: the shared 2.0 becomes 4.0, BH-02 loses its own
    // entry, and BH-04 goes on overriding with 6.0.
    const Doc shared = project::share_own_value(site, 1, "gwt");
    QCOMPARE(shared["site"].dump(), Doc({{"gwt", 4.0}, {"er", 60.0}}).dump()); // in its place
    QCOMPARE(shared["boreholes"][1]["site"].dump(), Doc({{"er", 72.0}}).dump());
    QCOMPARE(shared["boreholes"][2]["site"].dump(), Doc({{"gwt", 6.0}}).dump());
    QCOMPARE(shared["boreholes"][0].dump(), site["boreholes"][0].dump()); // takes the new shared value
    QCOMPARE(shared["info"].dump(), site["info"].dump());

    // The last own value goes with its record; a site without shared values gets one.
    Doc bare = three();
    bare.erase("site");
    // The inner call creates the shared record with 4.0; the outer one adds 72.0 and empties the
    // borehole's own record, which then goes.
    const Doc er = project::share_own_value(project::share_own_value(bare, 1, "gwt"), 1, "er");
    QCOMPARE(er["site"].dump(), Doc({{"gwt", 4.0}, {"er", 72.0}}).dump());
    QVERIFY(!er["boreholes"][1].contains("site"));
    // A value the borehole does not give itself changes nothing.
    QCOMPARE(project::share_own_value(site, 0, "gwt").dump(), site.dump());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, project::share_own_value(site, 3, "gwt"));
}

// The operations work on documents alone, so no application object is created.
QTEST_APPLESS_MAIN(TestBoreholeOps)
#include "tst_boreholeops.moc"

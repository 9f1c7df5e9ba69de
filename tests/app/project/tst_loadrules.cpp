// How the window's fields are filled from a document.
#include "app/project/loadrules.h"
#include "engine/site_params.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using Doc = engine::ProjectDocument;
using project::SiteValues;

// Checks how project::load_site, info_text and shortest_text turn a JSON document into the values
// and texts a window shows. Most tests come in pairs: a _data slot builds rows, and Qt Test runs
// the slot of the same name once per row, with QFETCH picking each column by name and type. Other
// tests walk engine::SITE_PARAMS together with SHOWN_IN, so their expected defaults come from the
// table. Doc is registered here because it is used as a column type.
Q_DECLARE_METATYPE(Doc)

namespace {

/// Where load_site puts each one-field member.
const std::map<std::string_view, double SiteValues::*> SHOWN_IN = {
    {"gwt", &SiteValues::gwt}, {"df", &SiteValues::df}, {"amax", &SiteValues::amax},
    {"er", &SiteValues::er}, {"cb", &SiteValues::cb}, {"cs", &SiteValues::cs},
    {"stickup", &SiteValues::stickup}, {"f", &SiteValues::f}, {"pa", &SiteValues::pa}};

/// \p v lies in lo…hi and needs no more than \p dec decimals, so a field
/// shows it and reads it back unchanged.
bool fits_field(double v, const engine::SiteParam& p)
{
    // Scaling by ten to the number of decimals turns a value that fits into a whole number; the
    // 1e-9 slack absorbs binary rounding. With one decimal, 101.3 scales to about 1013 and passes,
    // while 101.35 scales to 1013.5 and fails.
    const double scaled = v * std::pow(10.0, p.decimals);
    return v >= p.lo && v <= p.hi && std::abs(scaled - std::round(scaled)) < 1e-9;
}

} // namespace

class TestLoadRules : public QObject {
    Q_OBJECT

private slots:
    void magnitudes_data();
    void magnitudes();
    void siteDefaults_data();
    void siteDefaults();
    void siteValuesReadWithNum();
    void fcRule_data();
    void fcRule();
    void siteDefaultsFollowTheTable();
    void eachMemberReadUnderItsOwnName();
    void siteTableFitsItsFields();
    void infoText_data();
    void infoText();
    void shortestText_data();
    void shortestText();
};

void TestLoadRules::magnitudes_data()
{
    QTest::addColumn<Doc>("site");
    QTest::addColumn<double>("m1");
    QTest::addColumn<double>("m2");
    QTest::addColumn<double>("m3");
    // Missing places are filled from the start of the default list 6.0, 6.5, 7.0, not by position:
    // after 7.5 come 6.0 and 6.5. Filling by position would give 6.5 and 7.0.
    QTest::newRow("one entry padded") << Doc{{"mags", {7.5}}} << 7.5 << 6.0 << 6.5;
    QTest::newRow("missing") << Doc::object() << 6.0 << 6.5 << 7.0;
    QTest::newRow("empty list") << Doc{{"mags", Doc::array()}} << 6.0 << 6.5 << 7.0;
    QTest::newRow("null list") << Doc{{"mags", nullptr}} << 6.0 << 6.5 << 7.0;
    // An unreadable entry keeps its place. Dropping it would move 6.5 into the second field.
    QTest::newRow("null entry takes 6.0") << Doc{{"mags", {7.0, nullptr, 6.5}}} << 7.0 << 6.0 << 6.5;
    QTest::newRow("four entries cut to three") << Doc{{"mags", {5.5, 6, 7, 8}}} << 5.5 << 6.0 << 7.0;
    // Persian digits with their own decimal sign and a decimal comma are both read; "x" is treated
    // like null and becomes 6.0.
    QTest::newRow("texts and persian digits") << Doc{{"mags", {"۶٫۵", "x", "7,25"}}} << 6.5 << 6.0 << 7.25;
    // A bare number acts as a list of one, so it is padded in the same way as the first row.
    QTest::newRow("single value") << Doc{{"mags", 7.25}} << 7.25 << 6.0 << 6.5;
}

void TestLoadRules::magnitudes()
{
    QFETCH(Doc, site);
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(double, m3);
    // The document goes straight to load_site without from_text, so shapes the file reader
    // refuses, such as a bare number for mags, can be tried here.
    const auto v = project::load_site(Doc{{"site", site}});
    QCOMPARE(v.mags[0], m1);
    QCOMPARE(v.mags[1], m2);
    QCOMPARE(v.mags[2], m3);
}

void TestLoadRules::siteDefaults_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::newRow("no site") << Doc::object();
    QTest::newRow("empty site") << Doc{{"site", Doc::object()}};
    QTest::newRow("site not an object") << Doc{{"site", "x"}};
    // Each unreadable member falls back on its own default; one bad value does not affect its
    // neighbours.
    QTest::newRow("unreadable values") << Doc{{"site", {{"gwt", "—"}, {"df", nullptr}, {"amax", "abc"},
                                                        {"er", ""}, {"pa", "NA"}}}};
}

void TestLoadRules::siteDefaults()
{
    QFETCH(Doc, doc);
    const auto v = project::load_site(doc);
    // These numbers are written out, while siteDefaultsFollowTheTable compares with the table. A
    // changed load default therefore has to be changed here too.
    QCOMPARE(v.gwt, 1.0);
    QCOMPARE(v.df, 1.0);
    QCOMPARE(v.amax, 0.3);
    QCOMPARE(v.er, 60.0);
    QCOMPARE(v.cb, 1.0);
    QCOMPARE(v.cs, 1.0);
    QCOMPARE(v.stickup, 1.0);
    QCOMPARE(v.f, 0.7);
    QCOMPARE(v.pa, 101.3);
    QCOMPARE(v.mags[0], 6.0);
}

void TestLoadRules::siteValuesReadWithNum()
{
    const Doc site = {{"gwt", "۲٫۵"}, {"df", 0}, {"amax", 0.45}, {"er", "72"}, {"cb", 1.05},
                      {"cs", 1.2}, {"stickup", "0,5"}, {"f", 0.8}, {"pa", 100}, {"mags", {7.0, 7.0, 6.0}}};
    const auto v = project::load_site(Doc{{"site", site}});
    QCOMPARE(v.gwt, 2.5);
    QCOMPARE(v.df, 0.0);  // zero is a value, not a missing one
    QCOMPARE(v.amax, 0.45);
    QCOMPARE(v.er, 72.0);
    QCOMPARE(v.cb, 1.05);
    QCOMPARE(v.cs, 1.2);
    QCOMPARE(v.stickup, 0.5);
    QCOMPARE(v.f, 0.8);
    QCOMPARE(v.pa, 100.0);
    QCOMPARE(v.mags[2], 6.0);
}

void TestLoadRules::fcRule_data()
{
    QTest::addColumn<Doc>("site");
    QTest::addColumn<bool>("clean");
    QTest::newRow("an old file without the member") << Doc::object() << false;
    QTest::newRow("nearest") << Doc{{"fc_missing", "nearest"}} << false;
    QTest::newRow("clean") << Doc{{"fc_missing", "clean"}} << true;
    // The validation refuses it; the field shows the usual choice.
    QTest::newRow("unknown shows nearest") << Doc{{"fc_missing", "CLEAN"}} << false;
}

void TestLoadRules::fcRule()
{
    QFETCH(Doc, site);
    QFETCH(bool, clean);
    const auto v = project::load_site(Doc{{"site", site}});
    // Only Clean is tested for, so a false row states that the rule is not Clean.
    QCOMPARE(v.fc_missing == engine::FcMissing::Clean, clean);
}

void TestLoadRules::siteDefaultsFollowTheTable()
{
    // Equal sizes catch a scalar added to the table but not to SHOWN_IN. A renamed key makes at()
    // throw in the loop below.
    QCOMPARE(SHOWN_IN.size(), engine::SITE_SCALAR_COUNT);
    const SiteValues v = project::load_site(Doc::object());
    for (const engine::SiteParam& p : engine::SITE_PARAMS)
        if (p.fields == 1)
            QCOMPARE(v.*SHOWN_IN.at(p.key), p.load_default);
    // With no list at all, each place takes its own entry of DEFAULT_MAGS: 6.0, 6.5, 7.0. Three
    // unreadable entries, tested next, all take the single load default instead.
    for (std::size_t i = 0; i < v.mags.size(); ++i)
        QCOMPARE(v.mags[i], engine::DEFAULT_MAGS[i]);

    // An unreadable magnitude takes the magnitude field's own load default.
    const SiteValues unreadable = project::load_site(Doc{{"site", {{"mags", {"x", nullptr, ""}}}}});
    for (const double m : unreadable.mags)
        QCOMPARE(m, engine::site_param("mags").load_default);
}

void TestLoadRules::eachMemberReadUnderItsOwnName()
{
    // One member given at a time: only its own field leaves the default.
    for (const auto& [key, field] : SHOWN_IN) {
        // 4321.5 differs from each default pinned in siteDefaults, so a member read into the wrong
        // field shows up twice: in the field that changed and in the one that did not.
        const SiteValues v = project::load_site(Doc{{"site", {{std::string(key), 4321.5}}}});
        for (const auto& [other, other_field] : SHOWN_IN)
            QCOMPARE(v.*other_field, other == key ? 4321.5 : engine::site_param(other).load_default);
    }
}

void TestLoadRules::siteTableFitsItsFields()
{
    // Every value the window itself may put in a field is one the field
    // shows and reads back unchanged, so a new or defaulted project is
    // written as it was shown.
    std::set<std::string_view> keys;
    for (const engine::SiteParam& p : engine::SITE_PARAMS) {
        // A string_view need not end in a null character, and QVERIFY2 takes its message as a C
        // string, hence the copy.
        const QByteArray name(p.key.data(), qsizetype(p.key.size()));
        QVERIFY2(keys.insert(p.key).second, name);
        QVERIFY2(!p.label.empty(), name);
        QVERIFY2(p.lo < p.hi, name);
        QVERIFY2(fits_field(p.load_default, p), name);
        if (p.fields == 1) {
            // QVERIFY2 returns from the test on failure, so the dereference below is not reached
            // with an empty template_value.
            QVERIFY2(p.engine_default && p.template_value, name);
            QVERIFY2(fits_field(*p.template_value, p), name);
        } else {
            // A member of several fields must have one field per default magnitude; those defaults
            // are checked in place of template_value.
            QCOMPARE(p.fields, int(engine::DEFAULT_MAGS.size()));
            for (const double m : engine::DEFAULT_MAGS)
                QVERIFY2(fits_field(m, p), name);
        }
    }
}

void TestLoadRules::infoText_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QString>("text");
    const auto info = [](Doc v) { return Doc{{"info", {{"client", std::move(v)}}}}; };
    QTest::newRow("text kept untrimmed") << info(" کارفرما‌ی اول ") << " کارفرما‌ی اول ";
    QTest::newRow("missing member") << Doc{{"info", Doc::object()}} << "";
    QTest::newRow("missing info") << Doc::object() << "";
    QTest::newRow("null") << info(nullptr) << "";
    QTest::newRow("empty text") << info("") << "";
    // Zero and false show as an empty field, just like null, whether the zero is an integer or a
    // real.
    QTest::newRow("integer zero") << info(0) << "";
    QTest::newRow("real zero") << info(0.0) << "";
    QTest::newRow("false") << info(false) << "";
    QTest::newRow("integer") << info(1403) << "1403";
    QTest::newRow("negative integer") << info(-12) << "-12";
    QTest::newRow("fraction") << info(12.5) << "12.5";
    // A real keeps its ".0" here, so 12.0 and the integer 12 give different texts.
    QTest::newRow("real whole") << info(12.0) << "12.0";
    QTest::newRow("tiny real") << info(5e-05) << "5e-05";
}

void TestLoadRules::infoText()
{
    QFETCH(Doc, doc);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(project::info_text(doc, "client")), text);
}

void TestLoadRules::shortestText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // Unlike info_text, this form drops the ".0" of a whole number.
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("fraction") << 0.1 << "0.1";
    // Just enough digits are written for the text to read back as the same double.
    QTest::newRow("long fraction") << 2.0 / 3.0 << "0.6666666666666666";
    QTest::newRow("small") << 5e-05 << "5e-05";
    QTest::newRow("large") << 1e16 << "1e+16";
    // Fixed notation still holds at 1e15; the row above shows the exponent form at 1e16.
    QTest::newRow("large whole fixed") << 1e15 << "1000000000000000";
    QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestLoadRules::shortestText()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(project::shortest_text(x)), text);
}

QTEST_GUILESS_MAIN(TestLoadRules)
#include "tst_loadrules.moc"

// How the window's fields are filled from a document.
#include "app/project/loadrules.h"

#include <QTest>

#include <limits>

using Doc = engine::ProjectDocument;

Q_DECLARE_METATYPE(Doc)

class TestLoadRules : public QObject {
    Q_OBJECT

private slots:
    void magnitudes_data();
    void magnitudes();
    void siteDefaults_data();
    void siteDefaults();
    void siteValuesReadWithNum();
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
    QTest::newRow("one entry padded") << Doc{{"mags", {7.5}}} << 7.5 << 6.0 << 6.5;
    QTest::newRow("missing") << Doc::object() << 6.0 << 6.5 << 7.0;
    QTest::newRow("empty list") << Doc{{"mags", Doc::array()}} << 6.0 << 6.5 << 7.0;
    QTest::newRow("null list") << Doc{{"mags", nullptr}} << 6.0 << 6.5 << 7.0;
    QTest::newRow("null entry takes 6.0") << Doc{{"mags", {7.0, nullptr, 6.5}}} << 7.0 << 6.0 << 6.5;
    QTest::newRow("four entries cut to three") << Doc{{"mags", {5.5, 6, 7, 8}}} << 5.5 << 6.0 << 7.0;
    QTest::newRow("texts and persian digits") << Doc{{"mags", {"۶٫۵", "x", "7,25"}}} << 6.5 << 6.0 << 7.25;
    QTest::newRow("single value") << Doc{{"mags", 7.25}} << 7.25 << 6.0 << 6.5;
}

void TestLoadRules::magnitudes()
{
    QFETCH(Doc, site);
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(double, m3);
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
    QTest::newRow("unreadable values") << Doc{{"site", {{"gwt", "—"}, {"df", nullptr}, {"amax", "abc"},
                                                        {"er", ""}, {"pa", "NA"}}}};
}

void TestLoadRules::siteDefaults()
{
    QFETCH(Doc, doc);
    const auto v = project::load_site(doc);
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
    QTest::newRow("integer zero") << info(0) << "";
    QTest::newRow("real zero") << info(0.0) << "";
    QTest::newRow("false") << info(false) << "";
    QTest::newRow("integer") << info(1403) << "1403";
    QTest::newRow("negative integer") << info(-12) << "-12";
    QTest::newRow("fraction") << info(12.5) << "12.5";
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
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("fraction") << 0.1 << "0.1";
    QTest::newRow("long fraction") << 2.0 / 3.0 << "0.6666666666666666";
    QTest::newRow("small") << 5e-05 << "5e-05";
    QTest::newRow("large") << 1e16 << "1e+16";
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

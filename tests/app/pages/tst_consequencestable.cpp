// The consequences table of the results page shows what `analyze --json`
// holds: the sample, a site where nothing liquefies, and a site with every
// test above the water table (all zeros, with the reason).
#include "app/pages/resultspage.h"
#include "app/widgets/consequencestable.h"

#include "engine/result_json.h"
#include "numtext/parse.h"

#include "fake_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <map>

using Json = nlohmann::ordered_json;
using Table = app::ConsequencesTable;

namespace {

engine::ProjectDocument read_project(const QString& path)
{
    // The narrow stream constructor takes bytes, so the path first goes through Qt's conversion to
    // the file system's encoding.
    std::ifstream in(QFile::encodeName(path).toStdString());
    return engine::ProjectDocument::parse(in);
}

/// \p text without the isolation marks U+2066..U+2069.
QString plain(QString text)
{
    // The marks are invisible but count as characters, so an expected string written without them
    // would not compare equal.
    for (char16_t c : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'})
        text.remove(QChar(c));
    return text;
}

// Text that does not parse throws, so it cannot slip through a tolerance check as some default
// value.
double number(const QString& text)
{
    const std::optional<double> x = numtext::parse(plain(text).toStdString());
    if (!x)
        throw std::runtime_error("not a number: " + text.toStdString());
    return *x;
}

// Keyed by the class strings of the JSON, as is CLASS_COLOUR. Lookups use at(), which throws on a
// class that is not listed here.
const std::map<std::string, QString> CLASS_LABEL{
    {"very low", "خیلی کم"}, {"low", "کم"}, {"high", "زیاد"}, {"very high", "خیلی زیاد"}};
const std::map<std::string, QColor> CLASS_COLOUR{{"very low", QColor(0xDF, 0xF0, 0xD8)},
                                                 {"low", QColor(0xFF, 0xF3, 0xCD)},
                                                 {"high", QColor(0xF8, 0xD7, 0xDA)},
                                                 {"very high", QColor(0xF1, 0xA1, 0xA8)}};

} // namespace

class TestConsequencesTable : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;
    FakeDialogs dialogs_;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp_.isValid());
        // On Unix, QDir::tempPath() reads TMPDIR, so temporary files made after this land in tmp_
        // and go with it.
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
    }

    void equals_json_data();
    void equals_json();
    void formats();
};

// The magnitudes must be listed in the order of the project file, since equals_json matches them
// by position and derives the row count from them: three magnitudes expect six rows.
void TestConsequencesTable::equals_json_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("liquefies");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("magnitudes"); // as the first column shows them
    const QString data = TERVALO_SOURCE_DIR "/tests/data/consequences/";
    QTest::newRow("sample") << TERVALO_SOURCE_DIR "/tervalo/sample_project.json" << true << ""
                            << QStringList{"M = 6", "M = 6.5", "M = 7"};
    // Nothing liquefies here, yet the reason stays empty, which equals_json takes to mean that the
    // note is hidden.
    QTest::newRow("nothing liquefies") << data + "no_liquefaction.json" << false << ""
                                       << QStringList{"M = 6", "M = 7.5"};
    QTest::newRow("every test above the water table")
        << data + "all_dry.json" << false
        << "همه مقادیر صفر است: همه آزمایش\u200cهای نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند."
        << QStringList{"M = 6", "M = 7.5"};
}

// Analyses the project once and gives the same result to both sides: to_json for the expected
// values and the page for the shown ones. Any difference therefore comes from the display.
void TestConsequencesTable::equals_json()
{
    QFETCH(QString, file);
    QFETCH(bool, liquefies);
    QFETCH(QString, reason);
    QFETCH(QStringList, magnitudes);
    const engine::AnalysisResult result = engine::analyze(read_project(file));
    const Json json = engine::to_json(result);

    app::ResultsPage page(dialogs_);
    page._show_results(result);
    const QTableWidget* t = page.consequences()->table();
    const std::vector<double>& mags = result.site.mags;
    QCOMPARE(t->rowCount(), 2 * int(magnitudes.size()));

    double lpi_sum = 0.0;
    for (int row = 0; row < t->rowCount(); ++row) {
        // Each magnitude takes two rows, NCEER and then Idriss–Boulanger: row 3 has 3 / 2 = 1, the
        // second magnitude, and 3 % 2 = 1, method "ib".
        const double M = mags[std::size_t(row / 2)];
        const char* method = row % 2 ? "ib" : "nceer";
        const Json& j = json["consequences"][engine::mag_key(M)][method];
        const auto text = [&](int col) { return t->item(row, col)->text(); };
        // Never NaN, never negative.
        for (int col = 0; col < Table::ColumnCount; ++col) {
            // Zone ranges, the method name and empty cells use en or em dashes, not the hyphen
            // looked for here, so they do not trip the check.
            QVERIFY2(!text(col).contains(u'-') && !text(col).contains(QLatin1String("nan"), Qt::CaseInsensitive),
                     qPrintable(text(col)));
        }
        QCOMPARE(plain(text(Table::Magnitude)), magnitudes[row / 2]);
        QCOMPARE(text(Table::Method), row % 2 ? QStringLiteral("Idriss–Boulanger") : QStringLiteral("NCEER"));

        // The split leaves the closing bracket on the class part, which is why ")" is added to the
        // expected label below.
        const QStringList lpi = plain(text(Table::Lpi)).split(" (");
        QCOMPARE(lpi.size(), 2);
        // Two decimals are shown, so rounding may move a value by half of 0.01; the 1e-9 absorbs
        // floating-point noise at an exact half.
        QVERIFY(std::abs(number(lpi[0]) - j["lpi"].get<double>()) <= 0.005 + 1e-9);
        QCOMPARE(lpi[1], CLASS_LABEL.at(j["lpi_class"].get<std::string>()) + ")");
        // Iwasaki's classes: 0 very low, to 5 low, to 15 high, above very high;
        // the cell coloured safe, warning, liquefiable or deep red.
        const double value = j["lpi"].get<double>();
        // Worked out again from the value, so the JSON's own class is checked too. A bound belongs
        // to the lower class: 5.0 is low, 15.0 is high.
        const std::string cls = value <= 0.0 ? "very low" : value <= 5.0 ? "low" : value <= 15.0 ? "high" : "very high";
        QCOMPARE(j["lpi_class"].get<std::string>(), cls);
        QCOMPARE(t->item(row, Table::Lpi)->background().color(), CLASS_COLOUR.at(cls));
        lpi_sum += j["lpi"].get<double>();

        // The JSON holds metres and the cell centimetres with one decimal, hence the factor 100
        // and a tolerance of 0.05.
        QVERIFY(std::abs(number(text(Table::Settlement)) - 100.0 * j["settle"].get<double>()) <= 0.05 + 1e-9);
        QVERIFY(std::abs(number(text(Table::Thickness)) - j["thickness"].get<double>()) <= 0.005 + 1e-9);
        if (j["crust"].is_null())
            QCOMPARE(text(Table::Crust), QStringLiteral("—"));
        else
            QVERIFY(std::abs(number(text(Table::Crust)) - j["crust"].get<double>()) <= 0.005 + 1e-9);

        const Json& zones = j["zones"];
        if (zones.empty()) {
            QCOMPARE(text(Table::Zones), QStringLiteral("—"));
            continue;
        }
        // The Arabic comma with a space parts the zones, and an en dash parts the two ends of
        // each.
        const QStringList shown = plain(text(Table::Zones)).split(QStringLiteral("، "));
        QCOMPARE(shown.size(), qsizetype(zones.size()));
        for (std::size_t k = 0; k < zones.size(); ++k) {
            const QStringList ends = shown[qsizetype(k)].split(u'–');
            QCOMPARE(ends.size(), 2);
            QVERIFY(std::abs(number(ends[0]) - zones[k][0].get<double>()) <= 0.005 + 1e-9);
            QVERIFY(std::abs(number(ends[1]) - zones[k][1].get<double>()) <= 0.005 + 1e-9);
        }
    }
    // The sum runs over both methods and all magnitudes, so a single positive index makes it true,
    // while false needs zero in every row.
    QCOMPARE(lpi_sum > 0.0, liquefies);

    const QLabel* note = page.consequences()->note();
    // The page is not shown in this test, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the note would appear with the page.
    QCOMPARE(note->isVisibleTo(&page), !reason.isEmpty());
    QCOMPARE(note->text(), reason);
    // The settlement chart stands beside the factor-of-safety chart, as high.
    QCOMPARE(page.settlement_label()->pixmap().height(), page.chart_label()->pixmap().height());
}

void TestConsequencesTable::formats()
{
    // settlement in cm, one decimal; never "-0.0"
    QCOMPARE(Table::settlement_text(0.0523), QStringLiteral("5.2"));
    // 0.12351 m is 12.351 cm, which rounds to 12.4; cutting would give 12.3.
    QCOMPARE(Table::settlement_text(0.12351), QStringLiteral("12.4"));
    QCOMPARE(Table::settlement_text(-0.0), QStringLiteral("0.0"));
    // 6.126 shows rounding to two decimals, and 2.0 shows that trailing zeros are kept.
    QCOMPARE(plain(Table::zones_text({{2.0, 4.5}, {6.126, 7.0}})), QStringLiteral("2.00–4.50، 6.13–7.00"));
    QCOMPARE(Table::zones_text({}), QStringLiteral("—"));
}

QTEST_MAIN(TestConsequencesTable)
#include "tst_consequencestable.moc"

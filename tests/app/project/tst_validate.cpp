// The checks run before the analysis and the report.
#include "app/project/validate.h"

#include "app/project/cellcheck.h"
#include "app/project/columns.h"
#include "app/project/fields.h"

#include <QTest>

using Doc = engine::ProjectDocument;

// Compares the complete message lists of validate, value_warnings and layer_warnings with expected
// Persian texts, so wording, order and number of messages all count. The data slots start mostly
// from the small passing document of doc_with and replace one table or value, which ties each
// message to that change. The same-named test slots then run the checks on each row. Errors and
// warnings are held in separate columns, so a row also shows that a fault is not reported as both.
// The metatype declaration is what lets a Doc be a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Doc)

namespace {

// These texts are written out here and not taken from the code under test, so a change of wording
// there fails until it is repeated here. They name no row, unlike the messages built by cell.
const QString NO_LAYERS = "هیچ لایه‌ای تعریف نشده است.";
const QString NO_SAMPLES = "هیچ نمونه‌ای وارد نشده است.";
const QString NO_SPT = "هیچ آزمایش SPT معتبری وارد نشده است.";
const QString BAD_LAYER = "عمق‌های یکی از لایه‌ها نامعتبر است.";
const QString NO_DEPTH = "عمق یکی از نمونه‌ها خالی است.";

// The table names that open a message about one value; the keys in the document are the English
// ones.
const QString LAYERS = "جدول لایه‌بندی";
const QString SAMPLES = "جدول آزمایش‌های طبقه‌بندی";
const QString SPT = "جدول آزمایش SPT";

/// A message about one value: the table, the row (Persian digits), the
/// column's heading and what is wrong.
QString cell(const QString& table, const QString& row, const QString& heading, const QString& problem)
{
    // The four-argument arg fills all places in one pass, so a percent sign inside a heading such
    // as "FC %" cannot be taken for a place marker. The invisible direction marks around %3 are
    // part of the compared text and must survive editing.
    return QString("%1، ردیف %2، ستون «⁨%3⁩»: %4").arg(table, row, heading, problem);
}

// The text is quoted as typed: "۳ m" keeps its Persian digit and its unit.
QString not_a_number(const QString& text) { return QString("«⁨%1⁩» عدد نیست.").arg(text); }

// The row is given in Persian digits and counts from ۱, so the second entry of the array is "۲".
QString unreadable_depth(const QString& row, const QString& text)
{
    return cell(SAMPLES, row, "عمق (m)", not_a_number(text));
}

/// \p x isolated left to right, as messages give values.
QString v(const QString& x) { return "⁦" + x + "⁩"; }

/// The refusal of an unknown fines-content rule, naming the value as written.
QString unknown_fc_rule(const QString& value)
{
    // The adjacent literals join before arg is applied, so %1 is filled in the whole sentence. The
    // direction marks are written as escapes here, but they are compared like any other character.
    return QString("مقدار «\u2068%1\u2069» برای درصد ریزدانه در لایهٔ بدون نمونه شناخته نیست؛ مقدار مجاز \u2066nearest\u2069 "
                   "(نزدیک‌ترین نمونه) یا \u2066clean\u2069 (ماسهٔ تمیز) است.").arg(value);
}

// Turns the checks' UTF-8 strings into a QStringList, for which QCOMPARE reports the first index
// that differs.
QStringList to_list(const std::vector<std::string>& messages)
{
    QStringList out;
    for (const std::string& m : messages)
        out.append(QString::fromStdString(m));
    return out;
}

/// A document that passes, with the given tables replaced.
Doc doc_with(const char* table, Doc rows)
{
    // One layer from 0 to 3 m, with a sample and an SPT of N = 12 at 2 m, both inside it. Many
    // expected results rest on these numbers: a replaced sample deeper than 3 m, for instance, is
    // an error of its own. In the nested braces the outer pair makes the array of rows and the
    // next one a row object.
    Doc d = {{"site", Doc::object()},
             {"layers", {{{"top", 0.0}, {"bot", 3.0}}}},
             {"samples", {{{"depth", 2.0}}}},
             {"spt", {{{"depth", 2.0}, {"n", 12.0}}}}};
    // A null table keeps the passing document as it is, and rows is then ignored.
    if (table)
        d[table] = std::move(rows);
    return d;
}

/// A passing document whose `site` holds \p fc_missing.
Doc with_fc_rule(Doc fc_missing)
{
    Doc d = doc_with(nullptr, {});
    // The value is stored whatever its type, so null and numbers reach the check as well as words.
    d["site"]["fc_missing"] = std::move(fc_missing);
    return d;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for every
// row added there. The two slots without such a partner run once.
class TestValidate : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void row_numbers_of_the_window();
    void limits_of_each_column_data();
    void limits_of_each_column();
    void rules_between_values_data();
    void rules_between_values();
    void column_table_is_consistent();
    void tests_outside_every_layer_data();
    void tests_outside_every_layer();
    void each_borehole_named_data();
    void each_borehole_named();
};

void TestValidate::messages_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("acceptable") << doc_with(nullptr, {}) << QStringList{};
    // Missing tables count as empty ones, and the messages come in the order layers, samples, SPT.
    QTest::newRow("empty document: first three in order")
        << Doc::object() << QStringList{NO_LAYERS, NO_SAMPLES, NO_SPT};
    QTest::newRow("no layers") << doc_with("layers", Doc::array()) << QStringList{NO_LAYERS};
    QTest::newRow("no samples") << doc_with("samples", Doc::array()) << QStringList{NO_SAMPLES};
    // n1 and n2 do not give a blow count: without a direct n, both n2 and n3 are needed, as the
    // next row shows.
    QTest::newRow("spt without N") << doc_with("spt", {{{"depth", 2.0}, {"n1", 5}, {"n2", 7}}})
                                   << QStringList{NO_SPT};
    // The first increment may be absent, and so may the depth: a missing SPT depth is not refused,
    // whereas a missing sample depth is.
    QTest::newRow("spt from increments, no depth") << doc_with("spt", {{{"n2", "7"}, {"n3", "۹"}}})
                                                   << QStringList{};
    // Zero is a value, not an empty cell, so this test counts as having an N.
    QTest::newRow("spt direct N of 0") << doc_with("spt", {{{"n", 0}}}) << QStringList{};
    // The bottom must lie strictly below the top; a layer of no thickness is refused.
    QTest::newRow("layer bottom equals top") << doc_with("layers", {{{"top", 3.0}, {"bot", 3.0}}})
                                             << QStringList{BAD_LAYER};
    // The generic message names no row, so it is given once however many layers are bad.
    QTest::newRow("two bad layers, one message")
        << doc_with("layers", {{{"top", 3.0}, {"bot", 3.0}}, {{"top", 5.0}, {"bot", 4.0}}})
        << QStringList{BAD_LAYER};
    QTest::newRow("layer without bottom") << doc_with("layers", {{{"top", 0.0}, {"bot", nullptr}}})
                                          << QStringList{BAD_LAYER};
    // Numbers may be texts in Persian digits, and a lone comma reads as the decimal sign: "2,5" is
    // 2.5.
    QTest::newRow("layer depths as texts") << doc_with("layers", {{{"top", "۰"}, {"bot", "2,5"}}})
                                           << QStringList{};
    QTest::newRow("sample without depth") << doc_with("samples", {{{"depth", 2.0}}, {{"depth", ""}}})
                                          << QStringList{NO_DEPTH};
    // Here the SPT message comes first, since the layer and sample tables do exist and their
    // faults lie in the rows. The "—" in n is an empty cell, so the only test has no N.
    QTest::newRow("spt, layer and sample faults together")
        << Doc{{"layers", {{{"top", 1.0}}}}, {"samples", {Doc::object()}}, {"spt", {{{"n", "—"}}}}}
        << QStringList{NO_SPT, BAD_LAYER, NO_DEPTH};
    QTest::newRow("sample depth that is not a number")
        << doc_with("samples", {{{"depth", 2.0}}, {{"depth", "abc"}}}) << QStringList{unreadable_depth("۲", "abc")};
    // A comma together with a point is refused instead of guessed at, although a comma alone is a
    // decimal sign.
    QTest::newRow("depth with a thousands separator")
        << doc_with("samples", {{{"depth", "1,234.5"}}}) << QStringList{unreadable_depth("۱", "1,234.5")};
    QTest::newRow("depth with its unit") << doc_with("samples", {{{"depth", "۳ m"}}})
                                         << QStringList{unreadable_depth("۱", "۳ m")};
    // A dash or blanks mean that nothing was entered, so the message is the one for an empty depth
    // and not the one for text that is no number.
    QTest::newRow("placeholder depth is empty") << doc_with("samples", {{{"depth", "—"}}}) << QStringList{NO_DEPTH};
    QTest::newRow("blank depth is empty") << doc_with("samples", {{{"depth", "  "}}}) << QStringList{NO_DEPTH};
    QTest::newRow("Persian depth reads") << doc_with("samples", {{{"depth", "۲٫۵"}}}) << QStringList{};
    // Row 2 is empty and gives the generic message, which comes first; rows 1 and 3 are then named
    // one by one.
    QTest::newRow("empty and unreadable: every unreadable row named")
        << doc_with("samples", {{{"depth", "x"}}, {{"depth", nullptr}}, {{"depth", "y"}}})
        << QStringList{NO_DEPTH, unreadable_depth("۱", "x"), unreadable_depth("۳", "y")};
    Doc eleven = Doc::array();
    // The ten good depths run from 0 to 2.25 m, inside the 3 m layer, so only the eleventh row can
    // be reported.
    for (int i = 0; i < 10; ++i)
        eleven.push_back({{"depth", 0.25 * i}});
    eleven.push_back({{"depth", "?"}});
    QTest::newRow("row eleven, two Persian digits") << doc_with("samples", eleven)
                                                    << QStringList{unreadable_depth("۱۱", "?")};
    QTest::newRow("fines rule nearest") << with_fc_rule("nearest") << QStringList{};
    QTest::newRow("fines rule clean") << with_fc_rule("clean") << QStringList{};
    QTest::newRow("fines rule null reads as absent") << with_fc_rule(nullptr) << QStringList{};
    // The two accepted words are matched exactly, capitals included.
    QTest::newRow("fines rule in capitals refused") << with_fc_rule("Clean") << QStringList{unknown_fc_rule("Clean")};
    QTest::newRow("fines rule unknown word refused") << with_fc_rule("15%") << QStringList{unknown_fc_rule("15%")};
    // Only null stands for an absent rule; the number 0 is refused and shown as "0".
    QTest::newRow("fines rule as a number refused") << with_fc_rule(0) << QStringList{unknown_fc_rule("0")};
    // An unreadable bottom also leaves the layer without a usable depth, yet only the message
    // naming the cell is expected, not BAD_LAYER beside it.
    QTest::newRow("text kept in a layer depth: named, not the generic message")
        << doc_with("layers", {{{"top", 0.0}, {"bot", "x7"}}})
        << QStringList{cell(LAYERS, "۱", "تا عمق (m)", not_a_number("x7"))};
    // The second row has a usable direct N of 9, but the unreadable n1 beside it is still
    // reported: a value is checked even when the blow count does not depend on it.
    QTest::newRow("text in a blow count and in a fines content, row by row")
        << doc_with("spt", {{{"depth", 2.0}, {"n", 12.0}, {"fc", "2o"}}, {{"depth", 3.0}, {"n1", "7..5"}, {"n", 9}}})
        << QStringList{cell(SPT, "۱", "⁦FC %⁩ (اختیاری)", not_a_number("2o")),
                       cell(SPT, "۲", "ضربات ⁦۱۵ cm⁩ اول", not_a_number("7..5"))};
}

// Each row sets one value and fills at most one of error and warning. A value past a hard limit is
// refused and must not be called unusual as well. Numbers in the messages are in Persian digits,
// with "٫" as the decimal sign.
void TestValidate::limits_of_each_column_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Doc>("value");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("error");   // what is wrong, or empty
    QTest::addColumn<QString>("warning"); // what is unusual, or empty
    // For a minimum that is itself allowed: a layer top of 0 passes and -1 does not.
    const auto below = [](const QString& x, const QString& min) {
        return QString("مقدار %1 ممکن نیست؛ کمترین مقدار %2 است.").arg(v(x), v(min));
    };
    // For a minimum that is itself refused: a unit weight or a D10 of exactly 0 is an error.
    const auto not_above = [](const QString& x, const QString& min) {
        return QString("مقدار %1 ممکن نیست؛ باید بیشتر از %2 باشد.").arg(v(x), v(min));
    };
    // For a hard maximum, which is itself allowed: 100 % sand passes and 120 % fines do not.
    const auto above = [](const QString& x, const QString& max) {
        return QString("مقدار %1 ممکن نیست؛ بیشترین مقدار %2 است.").arg(v(x), v(max));
    };
    const auto unusual_above = [](const QString& x, const QString& max) {
        return QString("مقدار %1 غیرعادی است؛ معمولاً بیشتر از %2 نیست.").arg(v(x), v(max));
    };
    // The usual range of 12 to 24 is fixed in this helper because only the unit weight rows use
    // it.
    const auto outside = [](const QString& x) {
        return QString("مقدار %1 غیرعادی است؛ معمولاً بین %2 و %3 است.").arg(v(x), v("۱۲"), v("۲۴"));
    };
    const QString gamma = "وزن مخصوص (⁦kN/m³⁩)";
    const QString n2 = "ضربات ⁦۱۵ cm⁩ دوم";
    // Depths.
    QTest::newRow("negative layer top") << "layers" << "top" << Doc(-1.0) << "از عمق (m)" << below("-۱", "۰") << "";
    // The depth is also far below the 3 m layer, but that is a matter for layer_warnings, which
    // this test does not call. Only the usual limit of 100 m shows here.
    QTest::newRow("SPT depth of 150 m is unusual") << "spt" << "depth" << Doc(150.0) << "عمق (m)" << ""
                                                   << unusual_above("۱۵۰", "۱۰۰");
    // Exponent notation is read as a number, and the message gives it in plain digits: "1e4"
    // becomes ۱۰۰۰۰.
    QTest::newRow("SPT depth beyond any borehole") << "spt" << "depth" << Doc("1e4") << "عمق (m)"
                                                   << above("۱۰۰۰۰", "۱۰۰۰") << "";
    // Unit weight.
    QTest::newRow("unit weight of 0") << "layers" << "gamma" << Doc(0.0) << gamma << not_above("۰", "۰") << "";
    // Unit weight has two upper bounds: 24 is still usual, 25 gives a warning and 35 is past the
    // hard limit of 30.
    QTest::newRow("unit weight above any soil") << "layers" << "gamma" << Doc(35) << gamma << above("۳۵", "۳۰") << "";
    QTest::newRow("unit weight of peat is unusual") << "layers" << "gamma" << Doc(10.5) << gamma << ""
                                                    << outside("۱۰٫۵");
    QTest::newRow("unit weight 25 is unusual") << "layers" << "gamma" << Doc("۲۵") << gamma << "" << outside("۲۵");
    QTest::newRow("unit weight 24 is usual") << "layers" << "gamma" << Doc(24.0) << gamma << "" << "";
    // Percentages and sizes.
    QTest::newRow("fines above 100 %") << "samples" << "fc" << Doc(120.0) << "⁦FC %⁩" << above("۱۲۰", "۱۰۰")
                                       << "";
    QTest::newRow("negative clay") << "samples" << "clay" << Doc(-2.0) << "رس %" << below("-۲", "۰") << "";
    QTest::newRow("100 % sand") << "samples" << "sand" << Doc(100.0) << "ماسه %" << "" << "";
    QTest::newRow("SPT fines above 100 %") << "spt" << "fc" << Doc(101) << "⁦FC %⁩ (اختیاری)"
                                           << above("۱۰۱", "۱۰۰") << "";
    QTest::newRow("D10 of zero") << "samples" << "d10" << Doc(0.0) << "⁦D10 mm⁩" << not_above("۰", "۰")
                                 << "";
    QTest::newRow("negative liquid limit") << "samples" << "ll" << Doc(-5.0) << "⁦LL %⁩"
                                           << below("-۵", "۰") << "";
    QTest::newRow("negative PI") << "samples" << "pi" << Doc(-3.0) << "⁦PI %⁩" << below("-۳", "۰") << "";
    // The plasticity index takes words: "NP" and even "?" pass here, while "?" in a sample depth
    // is an error.
    QTest::newRow("PI NP") << "samples" << "pi" << Doc("NP") << "⁦PI %⁩" << "" << "";
    QTest::newRow("PI not reported in words") << "samples" << "pi" << Doc("?") << "⁦PI %⁩" << "" << "";
    // Blow counts.
    QTest::newRow("99999999 blows") << "spt" << "n2" << Doc(99999999.0) << n2 << above("۹۹۹۹۹۹۹۹", "۱۰۰۰") << "";
    QTest::newRow("negative blows") << "spt" << "n3" << Doc(-1) << "ضربات ⁦۱۵ cm⁩ سوم" << below("-۱", "۰")
                                    << "";
    // An increment warns above 100 and is refused above 1000, so exactly 100 passes in silence.
    QTest::newRow("120 blows in one increment") << "spt" << "n2" << Doc(120.0) << n2 << ""
                                                << unusual_above("۱۲۰", "۱۰۰");
    QTest::newRow("100 blows in one increment") << "spt" << "n2" << Doc(100.0) << n2 << "" << "";
    // The limits of a direct N are twice those of one increment: 200 for the warning and 2000 for
    // the error.
    QTest::newRow("direct N of 250") << "spt" << "n" << Doc(250.0) << "⁨N⁩ مستقیم (اختیاری)" << ""
                                     << unusual_above("۲۵۰", "۲۰۰");
    QTest::newRow("direct N of 3000") << "spt" << "n" << Doc(3000.0) << "⁨N⁩ مستقیم (اختیاری)"
                                      << above("۳۰۰۰", "۲۰۰۰") << "";
    QTest::newRow("placeholder in a blow count") << "spt" << "n1" << Doc("—") << "ضربات ⁦۱۵ cm⁩ اول"
                                                 << "" << "";
    // Refusal notation is a blow count's own reading: accepted as typed in
    // blow-count columns, no number anywhere else.
    QTest::newRow("refusal in an increment") << "spt" << "n3" << Doc("50/10") << "ضربات ⁦۱۵ cm⁩ سوم" << "" << "";
    QTest::newRow("refusal in Persian digits") << "spt" << "n2" << Doc("۵۰/۸cm") << n2 << "" << "";
    // This replaces the 12 of the passing document, the only blow count there. No message about
    // missing tests is expected, so "R" counts as an N.
    QTest::newRow("refusal as direct N") << "spt" << "n" << Doc("R") << "⁨N⁩ مستقیم (اختیاری)" << "" << "";
    // The slash alone does not make a refusal: 50/10 is accepted, but 10 blows are too few and the
    // text is then no number.
    QTest::newRow("too few blows for a refusal") << "spt" << "n2" << Doc("10/10") << n2 << not_a_number("10/10")
                                                 << "";
    QTest::newRow("refusal notation in a depth") << "spt" << "depth" << Doc("50/10") << "عمق (m)"
                                                 << not_a_number("50/10") << "";
}

// Runs both checks on every row, so a refused value is also shown to give no warning and an
// unusual one no error.
void TestValidate::limits_of_each_column()
{
    // One value set into the first row of an acceptable document, judged by
    // the checks that the window and the command line share.
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(Doc, value);
    QFETCH(QString, heading);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    Doc doc = doc_with(nullptr, {});
    // A column that the passing row lacks is added, and the others stay. The SPT row keeps its N
    // of 12, so trying out n2 or n3 alone does not raise the message about missing tests.
    doc[table.toStdString()][0][key.toStdString()] = value;
    const QString name = table == "layers" ? LAYERS : table == "samples" ? SAMPLES : SPT;
    // A bare pair of braces cannot be a branch of the conditional operator, so the empty list
    // needs a name.
    const QStringList no = {};
    QCOMPARE(to_list(project::validate(doc)), error.isEmpty() ? no : QStringList{cell(name, "۱", heading, error)});
    QCOMPARE(to_list(project::value_warnings(doc)),
             warning.isEmpty() ? no : QStringList{cell(name, "۱", heading, warning)});
    if (!error.isEmpty()) {
        // The fault found for the window must be the one the message names. Its row counts from 0,
        // while the message says ۱ for the same row.
        const auto fault = project::first_fault_row(doc);
        QVERIFY(fault);
        QCOMPARE(QString::fromStdString(fault->table), table);
        QCOMPARE(fault->row, std::size_t(0));
        QCOMPARE(QString::fromStdString(fault->column), key);
    }
}

void TestValidate::rules_between_values_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings");
    const auto layers = [](std::initializer_list<std::pair<double, double>> spans) {
        Doc rows = Doc::array();
        for (const auto& [top, bot] : spans)
            rows.push_back({{"top", top}, {"bot", bot}});
        return doc_with("layers", rows);
    };
    // The layer that starts lower down is the one reported: its top lies above the bottom of the
    // layer in row other.
    const auto overlap = [](const QString& row, const QString& top, const QString& other, const QString& bot) {
        return cell(LAYERS, row, "از عمق (m)",
                    QString("لایه از عمق %1 متر شروع می‌شود، بالاتر از کف لایهٔ ردیف %2 (%3 متر)؛ "
                            "لایه‌ها روی هم افتاده‌اند.")
                        .arg(v(top), other, v(bot)));
    };
    // A shared boundary is no overlap: the second layer starts at 3 m, just where the first one
    // ends.
    QTest::newRow("layers that touch") << layers({{0, 3}, {3, 5}}) << QStringList{} << QStringList{};
    QTest::newRow("layers that overlap") << layers({{0, 3}, {2, 5}}) << QStringList{overlap("۲", "۲", "۱", "۳")}
                                         << QStringList{};
    // Layers are compared by depth, not by table order. Row 1 (2 to 5 m) starts above the bottom
    // of row 3 (0 to 3 m), so row 1 is reported against row 3.
    QTest::newRow("overlap in a table out of order")
        << layers({{2, 5}, {6, 8}, {0, 3}}) << QStringList{overlap("۱", "۲", "۳", "۳")} << QStringList{};
    // Row 3 starts at 5 m, below the bottom of row 2 at 4 m, but still above the 10 m bottom of
    // row 1. Comparing each layer only with the one just above it would miss this.
    QTest::newRow("a layer inside another, and one below both")
        << layers({{0, 10}, {2, 4}, {5, 12}})
        << QStringList{overlap("۲", "۲", "۱", "۱۰"), overlap("۳", "۵", "۱", "۱۰")} << QStringList{};
    // A gap between layers is neither an error nor a value warning; tests lying in one are left to
    // layer_warnings.
    QTest::newRow("gapped layers pass") << layers({{0, 1}, {2, 3}}) << QStringList{} << QStringList{};

    // The bottom of the last layer is 3 m. A sample at exactly 3 m passes and one at 4.5 m is an
    // error, whereas an SPT below the last layer only gets a warning from layer_warnings.
    Doc deep = doc_with("samples", {{{"depth", 3.0}}, {{"depth", 4.5}}});
    QTest::newRow("sample deeper than the borehole")
        << deep
        << QStringList{cell(SAMPLES, "۲", "عمق (m)",
                            QString("عمق %1 متر پایین‌تر از کف آخرین لایه (%2 متر) است؛ "
                                    "نمونه نمی‌تواند از گمانه عمیق‌تر باشد.")
                                .arg(v("۴٫۵"), v("۳")))}
        << QStringList{};

    // Two separate breaks in the order: D30 of 0.1 is below D10 of 0.2, and D60 of 0.25 is below
    // D50 of 0.3. D50 itself is larger than both sizes before it, so it is not reported.
    Doc sizes = doc_with("samples", {{{"depth", 2.0}, {"d10", 0.2}, {"d30", 0.1}, {"d50", 0.3}, {"d60", 0.25}}});
    const auto smaller = [](const QString& key, const QString& d, const QString& other, const QString& od) {
        return cell(SAMPLES, "۱", key,
                    QString("%1 کوچک‌تر از «⁨%2⁩» همان ردیف (%3) است؛ قطرهای مشخصه به این ترتیب بزرگ "
                            "می‌شوند.")
                        .arg(v(d), other, v(od)));
    };
    QTest::newRow("characteristic sizes out of order")
        << sizes
        << QStringList{smaller("⁦D30 mm⁩", "۰٫۱", "⁦D10 mm⁩", "۰٫۲"),
                       smaller("⁦D60 mm⁩", "۰٫۲۵", "⁦D50 mm⁩", "۰٫۳")}
        << QStringList{};
    QTest::newRow("PI above LL")
        << doc_with("samples", {{{"depth", 2.0}, {"ll", 20.0}, {"pi", "25"}}})
        << QStringList{cell(SAMPLES, "۱", "⁦PI %⁩",
                            QString("نشانهٔ خمیری %1 بیشتر از حد روانی همان ردیف (%2) است.").arg(v("۲۵"), v("۲۰")))}
        << QStringList{};
    // The sum belongs to several columns, so the message has a row but no single column and cannot
    // come from cell.
    const auto sum = [](const QString& headings, const QString& total) {
        return QString("%1، ردیف ۱: مجموع درصدهای %2 برابر %3 است و از ۱۰۰ بیشتر است.").arg(SAMPLES, headings, v(total));
    };
    // 10 + 60 + 25 + 15 = 110, which is a warning and not an error.
    QTest::newRow("fractions above 100 %")
        << doc_with("samples", {{{"depth", 2.0}, {"gravel", 10.0}, {"sand", 60.0}, {"silt", 25.0}, {"clay", 15.0}}})
        << QStringList{}
        << QStringList{sum("⁨شن %⁩، ⁨ماسه %⁩، ⁨لای %⁩، ⁨رس %⁩", "۱۱۰")};
    // FC stands in for the missing silt and clay: 10 + 60 + 40 = 110, and the message lists FC in
    // their place.
    QTest::newRow("fines as FC when silt and clay are not given")
        << doc_with("samples", {{{"depth", 2.0}, {"gravel", 10.0}, {"sand", 60.0}, {"fc", 40.0}}}) << QStringList{}
        << QStringList{sum("⁨شن %⁩، ⁨ماسه %⁩، ⁨⁦FC %⁩⁩", "۱۱۰")};
    // 33.4 + 33.3 + 33.4 = 100.1 is within the tolerance for rounding. FC of 66.7 is the silt and
    // clay again and must not be added, or the total would be 166.8.
    QTest::newRow("fractions rounded to a little over 100 pass")
        << doc_with("samples", {{{"depth", 2.0}, {"sand", 33.4}, {"silt", 33.3}, {"clay", 33.4}, {"fc", 66.7}}})
        << QStringList{} << QStringList{};
}

// Both lists are compared on every row, so a broken rule must show up on its own side and leave
// the other empty.
void TestValidate::rules_between_values()
{
    QFETCH(Doc, doc);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QCOMPARE(to_list(project::validate(doc)), errors);
    QCOMPARE(to_list(project::value_warnings(doc)), warnings);
}

void TestValidate::row_numbers_of_the_window()
{
    // The window names the table row, which counts blank rows the document
    // leaves out.
    const Doc doc = doc_with("samples", {{{"depth", 2.0}}, {{"depth", "2.5 m"}}});
    // The callback gets the table's key and an index counting from 0, and returns the row number
    // to print. Index 1 of the samples gives 2 * 1 + 1 = 3, hence ۳; with the default numbering it
    // would be ۲.
    const auto messages = project::validate(doc, [](std::string_view table, std::size_t i) {
        return table == "samples" ? 2 * i + 1 : i + 1;
    });
    // A failed comparison leaves the test here, so front is not reached on an empty list.
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(messages.front()), unreadable_depth("۳", "2.5 m"));
}

void TestValidate::messages()
{
    QFETCH(Doc, doc);
    QFETCH(QStringList, expected);
    QStringList got;
    // No numbering is passed in, so rows are numbered by their place in the array, counting from
    // 1.
    for (const auto& m : project::validate(doc))
        got << QString::fromStdString(m);
    QCOMPARE(got, expected);
}

void TestValidate::tests_outside_every_layer_data()
{
    // Two layers with a gap between 4 and 5 m; given out of order, with an
    // unreadable one that the analysis drops.
    const Doc layers = {{{"top", 5.0}, {"bot", 9.0}}, {{"top", "0"}, {"bot", 4.0}}, {{"top", "x"}, {"bot", 20.0}}};
    const auto project = [&](Doc spt, Doc samples) {
        return Doc{{"layers", layers}, {"spt", std::move(spt)}, {"samples", std::move(samples)}};
    };
    // The last layer is the deepest readable one, 5 to 9 m, although it stands first in the table.
    // If the unreadable layer with its bottom at 20 m were counted, a depth of 12 m would no
    // longer be below everything.
    const QString below_spt = "آزمایش SPT در عمق %1 متر پایین‌تر از کف آخرین لایه (۹ متر) است و با همان لایه ارزیابی می‌شود.";
    const QString gap_spt = "آزمایش SPT در عمق %1 متر در فاصلهٔ میان لایه‌ها است و با آخرین لایه (۵ تا ۹ متر) ارزیابی می‌شود.";
    const QString below_sample = "نمونهٔ طبقه‌بندی در عمق %1 متر پایین‌تر از کف آخرین لایه (۹ متر) است و با همان لایه ارزیابی می‌شود.";
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("expected");
    // A depth on a layer's bottom, here 9 m or 4 m, still belongs to that layer, and a test above
    // the first layer gives no warning.
    QTest::newRow("inside, on a bottom, above the first layer")
        << project({{{"depth", 3.0}, {"n", 9}}, {{"depth", 9.0}, {"n", 9}}, {{"depth", -1.0}, {"n", 9}}},
                   {{{"depth", 4.0}}})
        << QStringList{};
    // The SPT warning comes before the sample's, and a depth typed in Persian digits is understood
    // here too.
    QTest::newRow("below the last layer")
        << project({{{"depth", 9.5}, {"n", 9}}}, {{{"depth", "۱۲"}}})
        << QStringList{below_spt.arg("۹٫۵"), below_sample.arg("۱۲")};
    // 4.25 m lies between the bottom at 4 m and the top at 5 m and is reported; 5 m itself is
    // already in the last layer.
    QTest::newRow("in the gap; the top of the last layer is in it")
        << project({{{"depth", 4.25}, {"n", 9}}, {{"depth", 5.0}, {"n", 9}}}, Doc::array())
        << QStringList{gap_spt.arg("۴٫۲۵")};
    // With n1 alone there is no blow count, so the row is passed over even at 30 m.
    QTest::newRow("a test without N is no test")
        << project({{{"depth", 30.0}, {"n1", 9}}}, Doc::array()) << QStringList{};
    // Without layers there is nothing to compare a depth with; the missing table is reported by
    // validate instead.
    QTest::newRow("no layers, nothing to say")
        << Doc{{"spt", {{{"depth", 30.0}, {"n", 9}}}}} << QStringList{};
}

void TestValidate::tests_outside_every_layer()
{
    QFETCH(Doc, doc);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const std::string& w : project::layer_warnings(doc))
        got.append(QString::fromStdString(w));
    QCOMPARE(got, expected);
}

void TestValidate::column_table_is_consistent()
{
    // The columns are the record members in file order (the sample's `cu`
    // has none), and every limit table is ordered: min ≤ usual ≤ max.
    const auto keys = [](const project::TableColumns& t) {
        // Copies the keys in column order, so the comparisons below fail on a reordered column as
        // well as on a missing one.
        std::vector<std::string_view> out;
        for (const project::Column& c : t.columns)
            out.push_back(c.key);
        return out;
    };
    using project::table_columns;
    QCOMPARE(keys(table_columns("layers")), std::vector<std::string_view>(project::LAYER_KEYS.begin(), project::LAYER_KEYS.end()));
    QCOMPARE(keys(table_columns("samples")),
             std::vector<std::string_view>(project::SAMPLE_KEYS.begin(), project::SAMPLE_KEYS.end() - 1));
    QCOMPARE(keys(table_columns("spt")), std::vector<std::string_view>(project::SPT_KEYS.begin(), project::SPT_KEYS.end()));
    for (const project::TableColumns& t : project::TABLES)
        for (const project::Column& c : t.columns) {
            const project::Limits& l = c.limits;
            // An absent limit is replaced by a very large bound, and an absent usual limit by the
            // hard one on its side, so one chain of comparisons serves every column. Unit weight,
            // for example, gives 0 ≤ 12 ≤ 24 ≤ 30.
            const double lo = l.min.value_or(-1e300), hi = l.max.value_or(1e300);
            // The key is the failure text, since nothing else tells which column of the loop broke
            // the order. It is passed as a plain C string, so the keys must end in a null
            // character, as literals do.
            QVERIFY2(lo <= l.usual_min.value_or(lo) && l.usual_min.value_or(lo) <= l.usual_max.value_or(hi)
                         && l.usual_max.value_or(hi) <= hi,
                     c.key.data());
            QVERIFY2(!project::accepted_values(c).empty(), c.key.data()); // every tooltip says what it accepts
            // Refusal notation is read in the blow counts and said in their tooltips.
            const bool blows = t.key == "spt" && (c.key == "n1" || c.key == "n2" || c.key == "n3" || c.key == "n");
            // Compared in both directions: the four blow columns must have this kind, and no other
            // column may, or a depth such as 50/10 would be accepted.
            QCOMPARE(c.kind == project::CellKind::Blows, blows);
            if (blows)
                QVERIFY2(project::accepted_values(c).find("\u206650/10\u2069") != std::string::npos, c.key.data());
        }
}

void TestValidate::each_borehole_named_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("warnings"); // value_warnings, then layer_warnings

    // Makes one borehole from the passing tables of doc_with, with one table replaced or, for a
    // null table, none. The site object is removed because the site function below adds one shared
    // by all the boreholes.
    const auto hole = [](const char* name, const char* table, Doc rows) {
        Doc h = doc_with(table, std::move(rows));
        h.erase("site");
        h["name"] = name;
        return h;
    };
    const auto site = [](std::vector<Doc> holes) {
        Doc d = {{"site", {{"gwt", 1.0}}}, {"boreholes", Doc::array()}};
        for (Doc& h : holes)
            d["boreholes"].push_back(std::move(h));
        return d;
    };
    // The name sits between invisible direction marks, which are part of the text compared.
    const QString bh2 = "گمانهٔ ⁨BH-02⁩";
    QTest::newRow("acceptable site") << site({hole("BH-01", nullptr, {}), hole("BH-02", nullptr, {})})
                                     << QStringList{} << QStringList{};
    // A message that starts with a table's name follows the borehole after a comma, a full
    // sentence after a colon. The third row lies at 4 m, below the 3 m layer, yet no warning is
    // expected: "1O" ends in a letter, so the row has no N and is no test.
    QTest::newRow("a place in a table after a comma, rows as in the file")
        << site({hole("BH-01", nullptr, {}),
                 hole("BH-02", "spt", {{{"depth", 2.0}, {"n", 12.0}}, {{"depth", 3.0}, {"n", 1.0}},
                                       {{"depth", 4.0}, {"n2", 8.0}, {"n3", "1O"}}})})
        << QStringList{bh2 + "، " + cell(SPT, "۳", "ضربات ⁦۱۵ cm⁩ سوم", not_a_number("1O"))} << QStringList{};
    // Messages are grouped by borehole, in the order of the file, and not by kind of fault.
    QTest::newRow("a sentence after a colon, borehole by borehole in order")
        << site({hole("BH-01", "layers", Doc::array()), hole("BH-02", "samples", {{{"depth", ""}}})})
        << QStringList{"گمانهٔ ⁨BH-01⁩: " + NO_LAYERS, bh2 + ": " + NO_DEPTH} << QStringList{};
    // Tables are not borrowed from a neighbour: the complete first borehole does not make up for
    // what the second lacks.
    QTest::newRow("a borehole's own missing tables")
        << site({hole("BH-01", nullptr, {}), Doc{{"name", "BH-02"}}})
        << QStringList{bh2 + ": " + NO_LAYERS, bh2 + ": " + NO_SAMPLES, bh2 + ": " + NO_SPT} << QStringList{};
    // The third row appears twice, once for 120 blows against the usual 100 and once for its depth
    // of 6 m below the 3 m bottom. Its n2 and n3 make it a test without a direct N.
    QTest::newRow("warnings name the borehole too")
        << site({hole("BH-01", nullptr, {}),
                 hole("BH-02", "spt", {{{"depth", 2.0}, {"n", 12.0}}, {{"depth", 5.0}, {"n", 9.0}}, {{"depth", 6.0}, {"n3", 120.0}, {"n2", 3}}})})
        << QStringList{}
        << QStringList{bh2 + "، " + cell(SPT, "۳", "ضربات ⁦۱۵ cm⁩ سوم",
                                        "مقدار " + v("۱۲۰") + " غیرعادی است؛ معمولاً بیشتر از " + v("۱۰۰") + " نیست."),
                       bh2 + ": آزمایش SPT در عمق ۵ متر پایین‌تر از کف آخرین لایه (۳ متر) است و با همان لایه ارزیابی می‌شود.",
                       bh2 + ": آزمایش SPT در عمق ۶ متر پایین‌تر از کف آخرین لایه (۳ متر) است و با همان لایه ارزیابی می‌شود."};
}

void TestValidate::each_borehole_named()
{
    QFETCH(Doc, doc);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, warnings);
    QCOMPARE(to_list(project::validate(doc)), errors);
    // The two lists are joined in this fixed order, so the expected column must give the value
    // warnings of all boreholes before the first layer warning.
    QCOMPARE(to_list(project::value_warnings(doc)) + to_list(project::layer_warnings(doc)), warnings);
}

// The checks need no window, so the test runs without a GUI application. The include after it
// brings in the code that Q_OBJECT needs for a class defined in a .cpp.
QTEST_GUILESS_MAIN(TestValidate)
#include "tst_validate.moc"

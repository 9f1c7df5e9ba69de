// The checks run before the analysis and the report.
#include "app/project/validate.h"

#include <QTest>

using Doc = engine::ProjectDocument;

Q_DECLARE_METATYPE(Doc)

namespace {

const QString NO_LAYERS = "هیچ لایه‌ای تعریف نشده است.";
const QString NO_SAMPLES = "هیچ نمونه‌ای وارد نشده است.";
const QString NO_SPT = "هیچ آزمایش SPT معتبری وارد نشده است.";
const QString BAD_LAYER = "عمق‌های یکی از لایه‌ها نامعتبر است.";
const QString NO_DEPTH = "عمق یکی از نمونه‌ها خالی است.";

QString unreadable_depth(const QString& row, const QString& text)
{
    return QString("عمق نمونهٔ ردیف %1 خوانده نشد: «%2» عدد نیست.").arg(row, text);
}

/// A document that passes, with the given tables replaced.
Doc doc_with(const char* table, Doc rows)
{
    Doc d = {{"site", Doc::object()},
             {"layers", {{{"top", 0.0}, {"bot", 3.0}}}},
             {"samples", {{{"depth", 2.0}}}},
             {"spt", {{{"depth", 2.0}, {"n", 12.0}}}}};
    if (table)
        d[table] = std::move(rows);
    return d;
}

} // namespace

class TestValidate : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void row_numbers_of_the_window();
    void tests_outside_every_layer_data();
    void tests_outside_every_layer();
};

void TestValidate::messages_data()
{
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("acceptable") << doc_with(nullptr, {}) << QStringList{};
    QTest::newRow("empty document: first three in order")
        << Doc::object() << QStringList{NO_LAYERS, NO_SAMPLES, NO_SPT};
    QTest::newRow("no layers") << doc_with("layers", Doc::array()) << QStringList{NO_LAYERS};
    QTest::newRow("no samples") << doc_with("samples", Doc::array()) << QStringList{NO_SAMPLES};
    QTest::newRow("spt without N") << doc_with("spt", {{{"depth", 2.0}, {"n1", 5}, {"n2", 7}}})
                                   << QStringList{NO_SPT};
    QTest::newRow("spt from increments, no depth") << doc_with("spt", {{{"n2", "7"}, {"n3", "۹"}}})
                                                   << QStringList{};
    QTest::newRow("spt direct N of 0") << doc_with("spt", {{{"n", 0}}}) << QStringList{};
    QTest::newRow("layer bottom equals top") << doc_with("layers", {{{"top", 3.0}, {"bot", 3.0}}})
                                             << QStringList{BAD_LAYER};
    QTest::newRow("two bad layers, one message")
        << doc_with("layers", {{{"top", 3.0}, {"bot", 3.0}}, {{"top", 5.0}, {"bot", 4.0}}})
        << QStringList{BAD_LAYER};
    QTest::newRow("layer without bottom") << doc_with("layers", {{{"top", 0.0}, {"bot", nullptr}}})
                                          << QStringList{BAD_LAYER};
    QTest::newRow("layer depths as texts") << doc_with("layers", {{{"top", "۰"}, {"bot", "2,5"}}})
                                           << QStringList{};
    QTest::newRow("sample without depth") << doc_with("samples", {{{"depth", 2.0}}, {{"depth", ""}}})
                                          << QStringList{NO_DEPTH};
    QTest::newRow("spt, layer and sample faults together")
        << Doc{{"layers", {{{"top", 1.0}}}}, {"samples", {Doc::object()}}, {"spt", {{{"n", "—"}}}}}
        << QStringList{NO_SPT, BAD_LAYER, NO_DEPTH};
    QTest::newRow("sample depth that is not a number")
        << doc_with("samples", {{{"depth", 2.0}}, {{"depth", "abc"}}}) << QStringList{unreadable_depth("۲", "abc")};
    QTest::newRow("depth with a thousands separator")
        << doc_with("samples", {{{"depth", "1,234.5"}}}) << QStringList{unreadable_depth("۱", "1,234.5")};
    QTest::newRow("depth with its unit") << doc_with("samples", {{{"depth", "۳ m"}}})
                                         << QStringList{unreadable_depth("۱", "۳ m")};
    QTest::newRow("placeholder depth is empty") << doc_with("samples", {{{"depth", "—"}}}) << QStringList{NO_DEPTH};
    QTest::newRow("blank depth is empty") << doc_with("samples", {{{"depth", "  "}}}) << QStringList{NO_DEPTH};
    QTest::newRow("Persian depth reads") << doc_with("samples", {{{"depth", "۲٫۵"}}}) << QStringList{};
    QTest::newRow("empty and unreadable: both, the first unreadable row named")
        << doc_with("samples", {{{"depth", "x"}}, {{"depth", nullptr}}, {{"depth", "y"}}})
        << QStringList{NO_DEPTH, unreadable_depth("۱", "x")};
    Doc eleven = Doc::array();
    for (int i = 0; i < 10; ++i)
        eleven.push_back({{"depth", 1.0 + i}});
    eleven.push_back({{"depth", "?"}});
    QTest::newRow("row eleven, two Persian digits") << doc_with("samples", eleven)
                                                    << QStringList{unreadable_depth("۱۱", "?")};
}

void TestValidate::row_numbers_of_the_window()
{
    // The window names the table row, which counts blank rows the document
    // leaves out.
    const Doc doc = doc_with("samples", {{{"depth", 2.0}}, {{"depth", "2.5 m"}}});
    const auto messages = project::validate(doc, [](std::size_t i) { return 2 * i + 1; });
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(messages.front()), unreadable_depth("۳", "2.5 m"));
}

void TestValidate::messages()
{
    QFETCH(Doc, doc);
    QFETCH(QStringList, expected);
    QStringList got;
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
    const QString below_spt = "آزمایش SPT در عمق %1 متر پایین‌تر از کف آخرین لایه (۹ متر) است و با همان لایه ارزیابی می‌شود.";
    const QString gap_spt = "آزمایش SPT در عمق %1 متر در فاصلهٔ میان لایه‌ها است و با آخرین لایه (۵ تا ۹ متر) ارزیابی می‌شود.";
    const QString below_sample = "نمونهٔ طبقه‌بندی در عمق %1 متر پایین‌تر از کف آخرین لایه (۹ متر) است و با همان لایه ارزیابی می‌شود.";
    QTest::addColumn<Doc>("doc");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("inside, on a bottom, above the first layer")
        << project({{{"depth", 3.0}, {"n", 9}}, {{"depth", 9.0}, {"n", 9}}, {{"depth", -1.0}, {"n", 9}}},
                   {{{"depth", 4.0}}})
        << QStringList{};
    QTest::newRow("below the last layer")
        << project({{{"depth", 9.5}, {"n", 9}}}, {{{"depth", "۱۲"}}})
        << QStringList{below_spt.arg("۹٫۵"), below_sample.arg("۱۲")};
    QTest::newRow("in the gap; the top of the last layer is in it")
        << project({{{"depth", 4.25}, {"n", 9}}, {{"depth", 5.0}, {"n", 9}}}, Doc::array())
        << QStringList{gap_spt.arg("۴٫۲۵")};
    QTest::newRow("a test without N is no test")
        << project({{{"depth", 30.0}, {"n1", 9}}}, Doc::array()) << QStringList{};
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

QTEST_GUILESS_MAIN(TestValidate)
#include "tst_validate.moc"

// Start-up: the interface font, the application's look and direction.
#include "app/gui_main.h"
#include "app/project/datadir.h"
#include "app/style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs first: application fonts, once registered, stay for the process.
    void no_font_files_keeps_a_listed_or_default_font();
    void vazirmatn_from_the_assets_folder();
    void application_look();
    void style_sheet_is_readable();
};

void TestStartup::no_font_files_keeps_a_listed_or_default_font()
{
    auto& qapp = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QFont before = QApplication::font();
    QTemporaryDir empty;
    const auto family = app::_pick_font(qapp, empty.path().toStdString());
    if (QFontDatabase::families().contains("Vazirmatn"))
        QSKIP("Vazirmatn is installed on this system");
    QVERIFY(family != QString("Vazirmatn"));
    if (family)
        QCOMPARE(QApplication::font().family(), *family);
    else
        QCOMPARE(QApplication::font(), before);

    // Whatever the font, the style sheet sets every widget to 13 pixels.
    qapp.setStyleSheet(app::QSS());
    QLabel label("x");
    label.ensurePolished();
    QCOMPARE(label.font().pixelSize(), 13);
    qapp.setStyleSheet(QString());
}

void TestStartup::vazirmatn_from_the_assets_folder()
{
    auto& qapp = *qobject_cast<QApplication*>(QCoreApplication::instance());
    QTemporaryDir assets;
    QVERIFY(QFile::copy(QString::fromStdString((project::assets_dir() / "Vazirmatn-Regular.ttf").string()),
                        assets.filePath("Vazirmatn-Regular.ttf")));
    QCOMPARE(app::_pick_font(qapp, assets.path().toStdString()), std::optional<QString>("Vazirmatn"));
    QCOMPARE(QApplication::font().family(), QString("Vazirmatn"));
    QCOMPARE(QApplication::font().pointSize(), 10);
}

void TestStartup::application_look()
{
    auto& qapp = *qobject_cast<QApplication*>(QCoreApplication::instance());
    app::setup_application(qapp);
    QCOMPARE(QApplication::applicationName(), QString("Tervalo"));
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(qapp.styleSheet(), app::QSS());
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::font().family(), QString("Vazirmatn"));
}

namespace {

/// Relative luminance of a colour (WCAG 2).
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TestStartup::style_sheet_is_readable()
{
    // What can go wrong with the style sheet: a colour left as its
    // placeholder, text hardly distinguishable from the ground a rule puts
    // it on, text too small to read.
    const QString qss = app::QSS();
    QVERIFY2(!qss.contains("{ACCENT"), qPrintable(qss));
    const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    const QRegularExpression declaration(QStringLiteral("\\s*([a-z-]+)\\s*:\\s*([^;]+);"));
    int rules = 0, pairs = 0, sizes = 0;
    for (const auto& m : rule.globalMatch(qss)) {
        ++rules;
        const QString selector = m.captured(1).trimmed();
        QMap<QString, QString> values;
        for (const auto& d : declaration.globalMatch(m.captured(2)))
            values[d.captured(1)] = d.captured(2).trimmed();
        // Text on the ground of the same rule, and selected text on its ground;
        // disabled controls are meant to recede. 3:1 is the least WCAG allows
        // for any text (large text, 18 px and above or bold 14 px and above).
        const std::pair<const char*, const char*> grounds[] = {
            {"color", "background"}, {"color", "background-color"},
            {"selection-color", "selection-background-color"}};
        for (const auto& [fg, bg] : grounds) {
            const QColor text(values.value(fg)), ground(values.value(bg));
            if (!text.isValid() || !ground.isValid() || selector.contains(":disabled"))
                continue;
            ++pairs;
            QVERIFY2(contrast(text, ground) >= 3.0,
                     qPrintable(QStringLiteral("%1: %2 on %3, contrast %4")
                                    .arg(selector, text.name(), ground.name())
                                    .arg(contrast(text, ground), 0, 'f', 2)));
        }
        // At least 7 pt at 96 dots an inch.
        if (values.contains("font-size")) {
            ++sizes;
            const QString size = values["font-size"];
            QVERIFY2(size.endsWith("px") && size.chopped(2).toDouble() * 72.0 / 96.0 >= 7.0,
                     qPrintable(selector + ": " + size));
        }
    }
    QVERIFY(rules > 20);
    QVERIFY(pairs >= 5);
    QVERIFY(sizes >= 5);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// Start-up: the interface font, the application's look and direction.
#include "app/gui_main.h"
#include "app/project/datadir.h"
#include "app/style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs first: application fonts, once registered, stay for the process.
    void no_font_files_keeps_a_listed_or_default_font();
    void vazirmatn_from_the_assets_folder();
    void application_look();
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
    // The accents are filled into the rules that name them.
    QVERIFY(app::QSS().contains("#Sidebar::item:selected { background: #E8F0FB; color: #10233F; font-weight: 700; }"));
    QVERIFY(app::QSS().contains("QLineEdit:focus, QDoubleSpinBox:focus { border: 1px solid #2F6FED; }"));
    QVERIFY(app::QSS().startsWith("* { font-size: 13px; }\n"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

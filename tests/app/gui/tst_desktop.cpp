// The window as a desktop program: the project named on the command line,
// Qt's dialogs in Persian, icons, import and export, recent files and the
// title bar.
#include "fake_dialogs.h"
#include "../import/xlsx_fixture.h"

#include "app/gui_main.h"
#include "app/icons.h"
#include "app/recentfiles.h"
#include "app/windowmemory.h"
#include "app/pages/infopage.h"
#include "app/pages/sitepage.h"
#include "app/pages/resultspage.h"
#include "app/tableexport.h"
#include "app/pages/importdialog.h"
#include "app/widgets/datatable.h"
#include "app/widgets/chartview.h"
#include "app/helpwindow.h"
#include "app/widgets/numedit.h"
#include "engine/site_params.h"
#include "app/project/datadir.h"
#include "app/paths.h"
#include "app/mainwindow.h"
#include "app/project/projectfile.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRawFont>
#include <QCheckBox>
#include <QClipboard>
#include <QImageReader>
#include <QTabWidget>
#include <QWheelEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

using app::MainWindow;
using Doc = engine::ProjectDocument;

// Pastes its arguments more than once, so a call such as w->collect() runs again to build the
// failure text; pass expressions without side effects. QVERIFY2 returns from the calling function
// on failure, so use it directly in a test's body, not in a helper that returns a value.
#define QCOMPARE_DOC(a, b) QVERIFY2((a) == (b), ((a).dump() + " != " + (b).dump()).c_str())

namespace {

// The macro has to expand to a string literal, since it is joined to the next literal at compile
// time. It must be an absolute path too: opens_the_file_it_is_given builds a window while the
// working folder is a temporary one.
const std::filesystem::path FIXTURE = TERVALO_SOURCE_DIR "/tests/app/gui/fixture_project.json";

/// A window on the fixture project with answered dialogs.
struct Fixture {
    // Not owned: the object is moved into the window's constructor, and this pointer remains for
    // queuing answers and reading what was asked. Don't use it once the window is gone.
    FakeDialogs* dialogs;
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        // The raw pointer is taken before the move, because fake is null afterwards.
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        window = std::make_unique<MainWindow>(std::move(fake), FIXTURE);
    }
    // Lets a test write w->member for the window and w.dialogs for the fake behind it.
    MainWindow* operator->() const { return window.get(); }
};

/// Dialogs that also answer the import dialog: \p on_dialog acts on it and
/// says whether it was accepted.
struct ImportingDialogs : FakeDialogs {
    // Left unset, an import dialog counts as cancelled. It usually captures a test's locals by
    // reference, so those must outlive the last import_rows call that can reach it.
    std::function<bool(app::ImportDialog&)> on_dialog;
    int dialogs_run = 0;
    bool run_dialog(QDialog& dialog) override
    {
        // Counted before the cast, so a dialog of another kind shows up in the count as well.
        ++dialogs_run;
        auto* import = qobject_cast<app::ImportDialog*>(&dialog);
        // False, meaning cancelled, for a dialog that is not the import dialog or when no answer
        // is set; the short circuit keeps an empty on_dialog from being called, which would throw.
        return import && on_dialog && on_dialog(*import);
    }
};

/// A window on the fixture whose import dialogs the test answers.
struct ImportFixture {
    // Same arrangement as in Fixture, with the derived type kept so that tests can reach on_dialog
    // and dialogs_run.
    ImportingDialogs* dialogs;
    std::unique_ptr<MainWindow> window;
    ImportFixture()
    {
        auto fake = std::make_unique<ImportingDialogs>();
        dialogs = fake.get();
        window = std::make_unique<MainWindow>(std::move(fake), FIXTURE);
    }
    MainWindow* operator->() const { return window.get(); }
};

/// Presses OK: accepted when every cell read.
bool press_ok(app::ImportDialog& d)
{
    // accept() may decline and leave the dialog open with its messages, so the outcome is read
    // from result() rather than assumed. No event loop is needed, as the result is set during the
    // call.
    d.accept();
    return d.result() == QDialog::Accepted;
}

/// Whether \p text is written in the Persian (Arabic) script.
bool persian(const QString& text)
{
    // One character in U+0600 to U+06FF is enough, so mixed text passes and an empty string does
    // not. The Persian digits (U+06F0 to U+06F9) lie in the range too.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

} // namespace

// Qt Test runs the private slots in the order declared, after initTestCase, and feeds a test once
// per row of the slot that shares its name plus "_data". Tests build their own windows, but the
// stored settings last for the whole run, so a test that depends on them has to put them in a
// known state itself.
class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void project_argument_data();
    void project_argument();
    void opens_the_file_it_is_given();
    void qt_dialogs_in_persian();
    void own_icons_in_the_asked_colour();
    void icons_from_pngs_draw_what_the_svgs_draw();
    void window_texts_need_only_the_bundled_font();
    void recent_files();
    void window_remembers_size_and_page();
    void site_fields_explain_themselves();
    void table_columns_explain_themselves();
    void f1_opens_the_guide();
    void csv_and_tsv_text_data();
    void csv_and_tsv_text();
    void results_table_export();
    void chart_export_zoom_and_pan();
    void import_csv_and_xlsx();
    void import_remembers_the_mapping();
    void export_round_trip();
};

void TestDesktop::initTestCase()
{
    // Comes before the first QSettings object: where QSettings takes its folder from
    // QStandardPaths, the clear() below then empties the test settings and not those of the person
    // running the tests.
    QStandardPaths::setTestModeEnabled(true);
    // Done once per run, not between tests; recent_files therefore removes its own key again.
    QSettings("Tervalo", "Tervalo").clear();
}

void TestDesktop::project_argument_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file"); // empty: none
    QTest::newRow("nothing") << QStringList{"tervalo"} << "";
    QTest::newRow("a file") << QStringList{"tervalo", "a.tervalo.json"} << "a.tervalo.json";
    QTest::newRow("self-test folder is not a file")
        << QStringList{"tervalo", "--selftest", "out"} << "";
    // The argument after --selftest belongs to that option, so "out" is passed over and "b.json"
    // is the first one left that can name a project.
    QTest::newRow("file after the self-test")
        << QStringList{"tervalo", "--selftest", "out", "b.json"} << "b.json";
    // The first argument is skipped even when it looks like a path.
    QTest::newRow("program name alone is not a file") << QStringList{"/usr/bin/tervalo"} << "";
}

void TestDesktop::project_argument()
{
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    // No file and an empty string are folded together here, which is why the rows can write "" for
    // none.
    QCOMPARE(app::project_argument(args).value_or(QString()), file);
}

void TestDesktop::opens_the_file_it_is_given()
{
    QTemporaryDir dir;
    Doc doc = project::read_file(FIXTURE);
    // This text and the missing layer make the file differ from the fixture the window starts
    // with, so the comparisons below cannot pass on the project that was already shown.
    doc["info"]["project"] = "پروژه از خط فرمان";
    doc["layers"].erase(1);
    const QString file = dir.filePath("از خط.tervalo.json");
    project::write_file(file.toStdString(), doc);

    // Named relative to the working folder, as a shell passes it.
    const QString before = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back right after the call that
    // depends on it.
    QDir::setCurrent(dir.path());
    Fixture w;
    app::open_arguments(*w.window, {"tervalo", "از خط.tervalo.json"});
    QDir::setCurrent(before);
    // The working folder has been restored by now, so this holds only if the relative name was
    // made absolute while opening.
    QCOMPARE(w->file_path().value_or(QString()), QFileInfo(file).absoluteFilePath());
    QVERIFY(!w->is_modified());
    QCOMPARE_DOC(w->collect()["info"]["project"], doc["info"]["project"]);
    QCOMPARE(w->collect()["layers"].size(), doc["layers"].size());
    QVERIFY(w.dialogs->boxes.isEmpty());

    // A file that does not read: said, and the project shown stays.
    const QString broken = dir.filePath("broken.json");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Cut off inside an array, so the JSON cannot parse. The file is closed before the window
    // reads it, which puts the bytes on disk.
    f.write("{\"layers\": [");
    f.close();
    Fixture v;
    // Taken before the failed open, to show afterwards that no part of the project was replaced.
    const Doc shown = v->collect();
    app::open_arguments(*v.window, {"tervalo", broken});
    QCOMPARE(v.dialogs->boxes.size(), 1);
    QCOMPARE(v.dialogs->boxes[0].kind, QString("critical"));
    QVERIFY2(v.dialogs->boxes[0].text.contains("broken.json"), qPrintable(v.dialogs->boxes[0].text));
    // The broken file must not become the window's file either, or a later save would go to it.
    QVERIFY(!v->file_path());
    QVERIFY(v->collect() == shown);
}

void TestDesktop::qt_dialogs_in_persian()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + "/qtbase_fa.qm"))
        QSKIP(qPrintable("qtbase_fa.qm is not in " + folder
                         + " (Debian package qt6-translations-l10n): Qt's own buttons stay English"));
    // Runs before the button box and the line edit are made, so that both take their texts with
    // the translation installed.
    app::setup_application(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    for (QAbstractButton* b : box.buttons())
        QVERIFY2(persian(b->text()), qPrintable(b->text()));
    QLineEdit edit("متن");
    // The caller owns the menu Qt returns. It is declared after the line edit and so destroyed
    // first, before its parent could delete it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    // One Persian entry is enough: separators are actions as well, and they have no text.
    QVERIFY(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return persian(a->text()); }));
}

void TestDesktop::own_icons_in_the_asked_colour()
{
    // Relies on the enumerators running from 0 without gaps and on Redo being the last. An icon
    // added after Redo is not covered until this bound, and the one in the PNG test, are moved.
    for (int i = 0; i <= int(app::Icon::Redo); ++i) {
        const auto which = app::Icon(i);
        for (QStringView colour : {app::ICON_INK, QStringView(u"#FFFFFF"), QStringView(u"#C0392B")}) {
            const QImage image = app::icon(which, colour).pixmap(48, 48).toImage();
            QVERIFY2(!image.isNull(), qPrintable(app::icon_file(which)));
            // Drawn (some opaque pixels), and only in the asked colour.
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Partly transparent edge pixels are left out, since their colour loses
                    // precision when the alpha is divided back out.
                    if (c.alpha() < 250)
                        continue;
                    ++opaque;
                    // (edge pixels may be a unit off after blending)
                    const QColor want(colour.toString());
                    QVERIFY2(std::abs(c.red() - want.red()) <= 2 && std::abs(c.green() - want.green()) <= 2
                                 && std::abs(c.blue() - want.blue()) <= 2,
                             qPrintable(app::icon_file(which) + " " + c.name()));
                }
            // An empty image would pass the colour loop without a single comparison, so a minimum
            // of opaque pixels is asked for.
            QVERIFY2(opaque > 20, qPrintable(app::icon_file(which)));
        }
    }
}

void TestDesktop::icons_from_pngs_draw_what_the_svgs_draw()
{
#ifndef TERVALO_ICON_PNGS
    QSKIP("the icon tool is not built here (no Qt SVG on the build machine)");
#else
    // The Windows edition has no SVG reader: its icons come from PNGs drawn
    // beforehand, recoloured at run time. They must cover the same pixels
    // in the asked colour.
    const std::filesystem::path folder(TERVALO_ICON_PNGS);
    for (int i = 0; i <= int(app::Icon::Redo); ++i) {
        const auto which = app::Icon(i);
        const QColor want(QStringLiteral("#C0392B"));
        // Both images are brought to the same format with colour not premultiplied by alpha, so
        // their pixels can be compared directly.
        const QImage svg = app::icon(which, u"#C0392B").pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage png = app::icon_from_png(which, u"#C0392B", folder).pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!png.isNull(), qPrintable(app::icon_file(which)));
        QCOMPARE(png.size(), svg.size());
        int covered = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const QColor a = svg.pixelColor(x, y), b = png.pixelColor(x, y);
                // The two drawings may differ slightly in how they smooth edges: 8 steps of 255
                // are allowed, about 3 percent opacity. A shifted or missing shape differs by far
                // more.
                QVERIFY2(std::abs(a.alpha() - b.alpha()) <= 8,
                         qPrintable(app::icon_file(which) + QStringLiteral(" at %1,%2").arg(x).arg(y)));
                // Half opacity counts as covered. The total guards against two blank images, which
                // would agree at every pixel.
                if (b.alpha() >= 128)
                    ++covered;
                // Near-opaque pixels must match the colour exactly, unlike in the test above.
                // rgb() reports full alpha, so an alpha of 250 to 254 does not upset the
                // comparison.
                if (b.alpha() >= 250)
                    QVERIFY2(b.rgb() == want.rgb(), qPrintable(app::icon_file(which) + ' ' + b.name()));
            }
        QVERIFY2(covered > 20, qPrintable(app::icon_file(which)));
    }
#endif
}

void TestDesktop::window_texts_need_only_the_bundled_font()
{
    // Vazirmatn comes with the program; no text may need a symbol or emoji
    // font, which a fresh system may lack.
    const QRawFont font(app::qt_path(project::assets_dir() / "Vazirmatn-Regular.ttf"), 12);
    // Checked first, because a font that failed to load would make the character checks below fail
    // with a misleading message.
    QVERIFY(font.isValid());
    Fixture w;
    QStringList texts;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        texts << b->text();
    // Labels holding rich text are left out, as their text() is markup and not the characters that
    // get drawn.
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
            texts << l->text();
    for (QGroupBox* g : w->findChildren<QGroupBox*>())
        texts << g->title();
    for (int row = 0; row < w->nav->count(); ++row) {
        texts << w->nav->item(row)->text();
        QVERIFY(!w->nav->item(row)->icon().isNull());
    }
    // A column without a header item returns null, hence the check before its text is read.
    for (QTableWidget* t : w->findChildren<QTableWidget*>())
        for (int c = 0; c < t->columnCount(); ++c)
            if (t->horizontalHeaderItem(c))
                texts << t->horizontalHeaderItem(c)->text();
    // Guards the gathering itself: with few or no widgets found, the loop below would prove
    // nothing.
    QVERIFY(texts.size() > 30);
    // Spaces and format characters, such as the zero-width non-joiner and the direction isolates,
    // are skipped because they need no visible glyph. The message gives the code point, for
    // example U+06cc, since the character itself may not show.
    for (const QString& text : texts)
        for (QChar c : text)
            if (c.category() != QChar::Other_Format && !c.isSpace())
                QVERIFY2(font.supportsCharacter(c), qPrintable(QString("U+%1 in «%2»").arg(c.unicode(), 4, 16, QChar('0')).arg(text)));
    for (QPushButton* b : {w->open_btn_header, w->save_btn_header, w->run_btn_header})
        QVERIFY(!b->icon().isNull());
}

void TestDesktop::recent_files()
{
    // Tests that ran earlier may have left entries, and the menu is expected to be disabled at
    // first.
    QSettings("Tervalo", "Tervalo").remove(app::RecentFiles::KEY);
    QTemporaryDir dir;
    QStringList saved;
    {
        Fixture w;
        QVERIFY(!w->menu_recent->isEnabled());
        // Nine files against a list that keeps eight, so that one has to drop out.
        for (int i = 1; i <= 9; ++i) {
            // Prepending mirrors the order expected of the menu: after the loop saved[0] is p9 and
            // saved[8] is p1.
            saved.prepend(dir.filePath(QString("p%1.tervalo.json").arg(i)));
            w.dialogs->save_answers.enqueue(saved.front());
            QVERIFY(w->save_as());
        }
        QVERIFY(w->save_project()); // saving again does not list the file twice
    }
    // p9 down to p2; p1 is the one dropped. The first window is destroyed by now, so the next one
    // can know the list only from the settings.
    const QStringList newest8 = saved.mid(0, 8);

    // Kept for the next run: newest first, the ninth-newest gone.
    Fixture w;
    QCOMPARE(w->recent->files(), newest8);
    QList<QAction*> entries = w->menu_recent->actions();
    QCOMPARE(entries.size(), 8);
    // A Persian digit, two spaces, then the file name between U+2068 and U+2069, which keep the
    // Latin name from being reordered within right-to-left text.
    QCOMPARE(entries[0]->text(), QString("۱  \u2068p9.tervalo.json\u2069"));
    QCOMPARE(entries[7]->text(), QString("۸  \u2068p2.tervalo.json\u2069"));
    QCOMPARE(entries[7]->toolTip(), newest8[7]);

    // An entry opens its file, which moves to the front.
    entries[3]->trigger();
    QCOMPARE(w->file_path().value_or(QString()), newest8[3]);
    QCOMPARE(w->recent->files().front(), newest8[3]);
    QVERIFY(w.dialogs->boxes.isEmpty());

    // A file that is gone: said, taken out, and the project shown stays.
    QVERIFY(QFile::remove(newest8[5]));
    // Makes the project modified. The missing file has to be noticed before the question about
    // unsaved edits, so unsaved_asked stays 0.
    w->info_page->info.at("address")->setText("ویرایش");
    // The actions are fetched again, because the menu changed when p6 moved to the front and the
    // older list may be out of date.
    w->menu_recent->actions()[5]->trigger();
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].kind, QString("warning"));
    QVERIFY(w.dialogs->boxes[0].text.contains(newest8[5]));
    QCOMPARE(w->recent->files().size(), 7);
    QVERIFY(!w->recent->files().contains(newest8[5]));
    QCOMPARE(w->menu_recent->actions().size(), 7);
    QCOMPARE(w->file_path().value_or(QString()), newest8[3]);
    QVERIFY(w->is_modified());
    QCOMPARE(w.dialogs->unsaved_asked, 0);

    // Unsaved edits are asked about before another file is opened.
    w->menu_recent->actions()[1]->trigger();
    QCOMPARE(w.dialogs->unsaved_asked, 1); // cancelled
    QCOMPARE(w->file_path().value_or(QString()), newest8[3]);
}

void TestDesktop::window_remembers_size_and_page()
{
    // Only the size is compared at the end, not the position.
    const QRect where(40, 50, 1000, 700);
    {
        Fixture w;
        w->setGeometry(where);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w->show_page(app::Page::Spt);
        // Closing inside the block ends the first window before the second is built, so size and
        // page can pass between them only through what was stored.
        QVERIFY(w->close());
    }
    Fixture w;
    QCOMPARE(w->current_page(), app::Page::Info); // a window built in a test is not restored
    // The restoring happens in prepare_window, not in the constructor, so a test that skips this
    // call starts on the first page whatever earlier tests left behind. The arguments hold just
    // the program name, so no file is opened.
    app::prepare_window(*w.window, {"tervalo"});
    QCOMPARE(w->current_page(), app::Page::Spt);
    QCOMPARE(w->size(), where.size());
}

void TestDesktop::table_columns_explain_themselves()
{
    Fixture w;
    // The unit of every column that has one; the others hold text.
    const std::map<std::string, std::map<std::string, QString>> units = {
        {"layers", {{"top", "m"}, {"bot", "m"}, {"uscs", ""}, {"gamma", "kN/m³"}, {"desc", ""}}},
        {"samples", {{"depth", "m"}, {"uscs", ""}, {"gravel", "%"}, {"sand", "%"}, {"silt", "%"}, {"clay", "%"},
                     {"fc", "%"}, {"d10", "mm"}, {"d30", "mm"}, {"d50", "mm"}, {"d60", "mm"}, {"ll", "%"},
                     {"pi", "%"}, {"w", "%"}, {"f005", "%"}}},
        {"spt", {{"depth", "m"}, {"n1", "ضربه"}, {"n2", "ضربه"}, {"n3", "ضربه"}, {"n", "ضربه"}, {"fc", "%"}}}};
    for (const auto& [name, table] : {std::pair{"layers", w->t_layers}, std::pair{"samples", w->t_samples},
                                      std::pair{"spt", w->t_spt}}) {
        QCOMPARE(table->columnCount(), int(units.at(name).size()));
        for (int c = 0; c < table->columnCount(); ++c) {
            // The column descriptions are taken to be in the same order as the table's headings,
            // so one index serves both.
            const std::string& key = table->columns()[std::size_t(c)].key;
            // What the heading shows when the pointer rests on it.
            const QString tip = table->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            const QString unit = units.at(name).at(key);
            const QString says = QString::fromStdString(std::string(name) + "." + key) + ": " + tip;
            QVERIFY2(tip.contains(table->horizontalHeaderItem(c)->text()), qPrintable(says));
            // The allowed values must be followed by something; a tooltip that ends right after
            // the label fails.
            QVERIFY2(tip.contains("مقدار مجاز: ") && !tip.endsWith("مقدار مجاز: "), qPrintable(says));
            // A unit stands between direction isolates, so "kN/m³" is looked for as U+2068, the
            // unit, U+2069. A column without one has to say so in words.
            QVERIFY2(tip.contains(unit.isEmpty() ? QString("بدون یکا") : "یکا: \u2068" + unit + "\u2069"),
                     qPrintable(says));
            // More than the heading says: what the column means, in the tooltip.
            const QString about = table->columns()[std::size_t(c)].about;
            QVERIFY2(about.size() > 5 && tip.contains(about), qPrintable(says));
        }
    }
}

void TestDesktop::site_fields_explain_themselves()
{
    Fixture w;
    // Every field: its description from the parameter table, unit, range.
    for (const engine::SiteParam& p : engine::SITE_PARAMS) {
        // Built from pointer and length, as the text comes from a view that need not end in a null
        // character.
        const QString description = QString::fromUtf8(p.description.data(), qsizetype(p.description.size()));
        QVERIFY2(description.size() > 20, p.key.data());
        // One parameter can have several fields: "mags" has three, and they share one description.
        for (app::NumEdit* field : w->site_page->fields(p.key)) {
            // Read from the inner line edit, where the pointer rests; the checks further down read
            // the field itself, so both must carry the tooltip.
            const QString tip = field->line_edit()->toolTip();
            QVERIFY2(tip.contains(description) && tip.contains("گستره مجاز"), qPrintable(tip));
        }
    }
    // Range and unit as a reader sees them.
    const QString gwt = w->site_page->fields("gwt").front()->toolTip();
    QVERIFY2(gwt.contains("یکا: \u2068m\u2069") && gwt.contains("۰ تا ۵۰"), qPrintable(gwt));
    const QString amax = w->site_page->fields("amax").front()->toolTip();
    QVERIFY2(amax.contains("\u2068g\u2069") && amax.contains("۰٫۰۱ تا ۱٫۵"), qPrintable(amax));
    const QString cb = w->site_page->fields("cb").front()->toolTip();
    QVERIFY2(cb.contains("بدون یکا") && cb.contains("۰٫۹ تا ۱٫۲"), qPrintable(cb));
    QCOMPARE(w->site_page->fields("mags").size(), std::size_t(3));
}

void TestDesktop::f1_opens_the_guide()
{
    // A missing file reports size 0, so this also catches a guide that was not installed where the
    // program looks.
    QVERIFY(QFileInfo(app::qt_path(app::guide_path())).size() > 2000);
    Fixture w;
    w->show();
    w->activateWindow();
    // A shortcut fires only in the active window, so the key must not be sent before this.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QCOMPARE(w->act_guide->shortcut(), QKeySequence(Qt::Key_F1));
    // The guide is created on the first request, as a child of the main window; findChildren
    // relies on that parentage here and below.
    QVERIFY(w->findChildren<app::HelpWindow*>().isEmpty());
    QTest::keyClick(w.window.get(), Qt::Key_F1);
    const QList<app::HelpWindow*> shown = w->findChildren<app::HelpWindow*>();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0]->isVisible());
    const QString text = shown[0]->browser()->document()->toPlainText();
    // Section headings and method names the guide must contain, searched in its plain text so that
    // markup within a phrase does not matter.
    for (const char* part : {"وارد کردن یک گمانه", "معنای نتایج", "روش‌ها از کجا آمده‌اند", "ساختن گزارش",
                             "NCEER 2001", "Idriss–Boulanger 2014", "استاندارد ۲۸۰۰"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QTest::keyClick(w.window.get(), Qt::Key_F1); // shown again, not a second one
    QCOMPARE(w->findChildren<app::HelpWindow*>().size(), 1);
}

void TestDesktop::csv_and_tsv_text_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("tsv");
    // The empty last cell still gets its separator, so the number of columns survives. CSV lines
    // end in CRLF, TSV lines in LF.
    QTest::newRow("plain") << QStringList{"a", "ب", ""} << "a,ب,\r\n" << "a\tب\t\n";
    // CSV puts a cell with a comma or a quote in quotes and doubles the inner ones; TSV leaves
    // both as they are.
    QTest::newRow("comma and quote")
        << QStringList{"1,5", "say \"hi\""} << "\"1,5\",\"say \"\"hi\"\"\"\r\n" << "1,5\tsay \"hi\"\n";
    // CSV can keep a line break inside quotes, and a tab needs none. TSV has no quoting, so both
    // turn into spaces; otherwise a cell would split into two on pasting.
    QTest::newRow("line break and tab") << QStringList{"x\ny", "p\tq"} << "\"x\ny\",p\tq\r\n" << "x y\tp q\n";
}

void TestDesktop::csv_and_tsv_text()
{
    QFETCH(QStringList, row);
    QFETCH(QString, csv);
    QFETCH(QString, tsv);
    QCOMPARE(app::to_csv({row}), csv);
    QCOMPARE(app::to_tsv({row}), tsv);
    // The file form adds the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Persian text.
    QCOMPARE(app::csv_bytes({row}), QByteArray("\xEF\xBB\xBF") + csv.toUtf8());
}

void TestDesktop::results_table_export()
{
    QTemporaryDir dir;
    Fixture w;
    app::ResultsPage* page = w->results_page;
    page->copy_table(); // nothing yet: said, nothing copied
    // A known text, so that the next copy can be shown to leave the clipboard alone.
    QApplication::clipboard()->setText("before");
    page->copy_table();
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    page->run_analysis();
    QVERIFY(w.dialogs->boxes.isEmpty());
    const QTableWidget* table = page->table();
    QVERIFY(table->rowCount() > 1);

    page->copy_table();
    // Dropping empty parts removes the one after the final line break, leaving the heading line
    // and one line per table row.
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), qsizetype(table->rowCount() + 1));
    QStringList header = lines[0].split('\t');
    QCOMPARE(header.size(), qsizetype(table->columnCount()));
    QCOMPARE(header[0], table->horizontalHeaderItem(0)->text());
    // Every cell as shown, factors of safety included, less the marks that
    // isolate its Latin and numeric runs on screen.
    const QRegularExpression isolates(QStringLiteral("[\u2066-\u2069]"));
    QList<QStringList> rows{header};
    int marked = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList cells = lines[r + 1].split('\t');
        QCOMPARE(cells.size(), qsizetype(table->columnCount()));
        for (int c = 0; c < table->columnCount(); ++c) {
            // A cell without an item counts as empty text, which is also what the copy has to
            // contain.
            QString shown = table->item(r, c) ? table->item(r, c)->text() : QString();
            // Has to come before the comparison, because remove() strips the marks from shown in
            // place.
            marked += shown.contains(isolates);
            QCOMPARE(cells[c], shown.remove(isolates));
        }
        rows.append(cells);
    }
    // At least one cell must have carried the marks, or the comparison above would not show that
    // copying removes them.
    QVERIFY(marked > 0);

    const QString file = dir.filePath("نتایج.csv");
    w.dialogs->save_answers.enqueue(file);
    page->save_table_csv();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the byte order mark. The rows were built from the copied text, so
    // the file has to leave out the isolates as well.
    QCOMPARE(QString::fromUtf8(bytes.mid(3)), app::to_csv(rows)); // the same cells (to_csv: csv_and_tsv_text)
    QVERIFY(QString::fromUtf8(bytes).contains(QString("استاندارد ۲۸۰۰")));
    // One CRLF per table row and one for the heading.
    QCOMPARE(QString::fromUtf8(bytes.mid(3)).count("\r\n"), table->rowCount() + 1);
}

void TestDesktop::chart_export_zoom_and_pan()
{
    QTemporaryDir dir;
    Fixture w;
    w->resize(1300, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    app::ResultsPage* page = w->results_page;
    page->run_analysis();
    app::ChartView* chart = page->chart_view();
    QVERIFY(chart->has_figure());
    // A tab widget that does not hold the chart finds index -1 and keeps its page, so the loop can
    // go over all of them without knowing which one matters.
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>())
        tabs->setCurrentWidget(chart);
    QVERIFY(chart->isVisible());
    QVERIFY(chart->width() > 300 && chart->height() > 300);

    // PNG at twice the size shown, SVG, clipboard image.
    w.dialogs->save_answers.enqueue(dir.filePath("fs.png"));
    page->save_chart(false);
    const QImage png(dir.filePath("fs.png"));
    // A chart shown at 700 by 500 has to give an image of 1400 by 1000.
    QCOMPARE(png.size(), chart->size() * 2);
    w.dialogs->save_answers.enqueue(dir.filePath("fs.svg"));
    page->save_chart(true);
    QFile svg(dir.filePath("fs.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg.readAll();
    QVERIFY(svg_text.contains("<svg") && svg_text.contains("</svg>"));
    // More than a handful of shapes shows that the figure was written as vectors and not as one
    // embedded picture.
    QVERIFY(svg_text.count("<path") + svg_text.count("<polyline") > 10);
    QVERIFY(w.dialogs->boxes.isEmpty());
    // Emptied first, so the image found below can only come from copy_chart.
    QApplication::clipboard()->clear();
    page->copy_chart();
    QCOMPARE(QApplication::clipboard()->image().size(), chart->size() * 2);

    // The wheel alone is the page's (it scrolls); Ctrl and the wheel zoom
    // the panel under the mouse and every panel's depth with it; a drag
    // pans, a double click brings back the whole figure.
    QCPAxisRect* panel = chart->axisRect(1);
    QCPAxis* depth = panel->axis(QCPAxis::atLeft);
    // A copy of the range, which stays as it was while the axis is zoomed and panned.
    const QCPRange home = depth->range();
    const QPointF at = panel->rect().center();
    // 240 is two notches of an ordinary wheel, at 120 each. The event with Ctrl below differs in
    // the modifier alone, so any difference in the outcome comes from that key.
    QWheelEvent plain(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &plain);
    QVERIFY(!plain.isAccepted());
    QCOMPARE(depth->range().size(), home.size());
    QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    // The visible depth must shrink by more than a tenth: from a span of 20 to below 18, for
    // instance.
    QVERIFY(depth->range().size() < home.size() * 0.9);
    for (QCPAxisRect* other : chart->axisRects()) {
        QCOMPARE(other->axis(QCPAxis::atLeft)->range().lower, depth->range().lower);
        QCOMPARE(other->axis(QCPAxis::atLeft)->range().upper, depth->range().upper);
    }
    // The drag is measured from the zoomed range, not from home, so leftover zoom cannot pass for
    // a pan.
    const QCPRange zoomed = depth->range();
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QTest::mouseMove(chart, at.toPoint() + QPoint(0, 60));
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint() + QPoint(0, 60));
    QVERIFY(std::abs(depth->range().lower - zoomed.lower) > 1e-6);
    QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    // Both ends are compared, since the same span at another depth would mean the pan was not
    // undone.
    QCOMPARE(depth->range().lower, home.lower);
    QCOMPARE(depth->range().upper, home.upper);
}

void TestDesktop::import_csv_and_xlsx()
{
    QTemporaryDir dir;
    ImportFixture w;
    // The window's own headings, Persian digits, a column to leave out.
    const QString csv = dir.filePath("spt.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Column 1 holds notes that no table field takes, and it is empty in the second row. The first
    // row uses Persian digits with U+066B as decimal sign, the second Latin ones; both must be
    // read as numbers.
    f.write("\xEF\xBB\xBF" "عمق (m),یادداشت,ضربات ۱۵cm اول,ضربات ۱۵cm دوم,ضربات ۱۵cm سوم\n"
            "۱٫۵,نرم,۲,۳,۴\n"
            "3,,5,6,7\n");
    f.close();
    w.dialogs->open_answers.enqueue(csv);
    int previewed = 0;
    import::Mapping guessed;
    w.dialogs->on_dialog = [&](app::ImportDialog& d) {
        previewed = d.preview()->rowCount();
        guessed = d.mapping();
        return press_ok(d);
    };
    w->import_rows(import::Table::Spt);
    QCOMPARE(w.dialogs->dialogs_run, 1);
    // The preview includes the heading line: one heading and two rows of data.
    QCOMPARE(previewed, 3);
    // Indexed by table field, holding the file's column or -1 for none. Depth comes from column 0
    // and the three blow counts from 2, 3 and 4; n and fc are not in the file and end up as null
    // in the rows.
    QCOMPARE(guessed, (import::Mapping{0, 2, 3, 4, -1, -1}));
    QVERIFY(w.dialogs->boxes.isEmpty());
    QCOMPARE_DOC(w->t_spt->get_data(),
                 Doc::parse(R"([{"depth": 1.5, "n1": 2.0, "n2": 3.0, "n3": 4.0, "n": null, "fc": null},
                                {"depth": 3.0, "n1": 5.0, "n2": 6.0, "n3": 7.0, "n": null, "fc": null}])"));
    QVERIFY(w->is_modified());
    QCOMPARE(w->current_page(), app::Page::Spt);

    // A workbook with two unreadable cells: both named, nothing changed.
    const Doc layers = w->t_layers->get_data();
    const QString xlsx = dir.filePath("layers.xlsx");
    // Rows are numbered as in the sheet, with the heading as row 1, so the bad cells are B3, a
    // number followed by a word, and D4, a letter where a number belongs.
    QVERIFY(write_xlsx(xlsx, {{"top", "bot", "uscs", "gamma"}, {"0", "2", "SM", "18"}, {"2", "۴ متر", "CL", "19"},
                              {"4", "9", "ML", "x"}}));
    w.dialogs->open_answers.enqueue(xlsx);
    QString shown;
    w.dialogs->on_dialog = [&shown](app::ImportDialog& d) {
        // The cells are read on accepting, so the messages can be taken only after this call.
        // isVisibleTo is used because the dialog itself is not on screen, where isVisible() would
        // be false.
        const bool accepted = press_ok(d);
        shown = d.messages()->isVisibleTo(&d) ? d.messages()->text() : QString();
        return accepted;
    };
    w->import_rows(import::Table::Layers);
    QVERIFY2(shown.contains("ردیف ۳، ستون \u2068B\u2069") && shown.contains("ردیف ۴، ستون \u2068D\u2069"),
             qPrintable(shown));
    // The import is all or nothing: the first data row reads well, yet it is not taken over
    // either.
    QCOMPARE_DOC(w->t_layers->get_data(), layers);

    // A file that is not a workbook: said, nothing changed.
    const QString fake = dir.filePath("fake.xlsx");
    // CSV text under a workbook's name; an xlsx file is a ZIP archive, so this cannot be opened as
    // one.
    QVERIFY(QFile::copy(csv, fake));
    w.dialogs->open_answers.enqueue(fake);
    w->import_rows(import::Table::Layers);
    // A total for the whole test: the unreadable cells before this were reported inside the dialog
    // and opened no box.
    QCOMPARE(w.dialogs->boxes.size(), 1);
    QCOMPARE(w.dialogs->boxes[0].kind, QString("critical"));
    QCOMPARE_DOC(w->t_layers->get_data(), layers);
}

void TestDesktop::import_remembers_the_mapping()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("log.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Z (m),Blows A,Blows B,Blows C\n2,1,2,3\n");
    f.close();
    ImportFixture w;
    // Headings it does not know: chosen by hand the first time…
    w.dialogs->open_answers.enqueue(csv);
    // Starts true, so the check below fails if the dialog is not run at all.
    bool guessed_any = true;
    w.dialogs->on_dialog = [&guessed_any](app::ImportDialog& d) {
        guessed_any = import::any_mapped(d.mapping());
        // Field n takes column n for depth and the three blow counts; the remaining two fields
        // stay unmapped.
        for (std::size_t field = 0; field < 4; ++field)
            d.set_column(field, int(field));
        // Makes the first line a heading; read as data, "Z (m)" would be an unreadable depth.
        d.header_box()->setChecked(true);
        return press_ok(d);
    };
    w->import_rows(import::Table::Spt);
    QVERIFY(!guessed_any);
    QCOMPARE_DOC(w->t_spt->get_data(),
                 Doc::parse(R"([{"depth": 2.0, "n1": 1.0, "n2": 2.0, "n3": 3.0, "n": null, "fc": null}])"));
    // …and recognised the next time.
    w.dialogs->open_answers.enqueue(csv);
    import::Mapping seen;
    w.dialogs->on_dialog = [&seen](app::ImportDialog& d) {
        // Looks at the mapping the dialog opens with and cancels, so the rows from the first
        // import stay.
        seen = d.mapping();
        return false;
    };
    w->import_rows(import::Table::Spt);
    QCOMPARE(seen, (import::Mapping{0, 1, 2, 3, -1, -1}));
}

void TestDesktop::export_round_trip()
{
    // Each data table written as CSV comes back as the same rows.
    QTemporaryDir dir;
    ImportFixture w;
    for (auto [table, data] : {std::pair{import::Table::Layers, w->t_layers}, std::pair{import::Table::Samples, w->t_samples},
                               std::pair{import::Table::Spt, w->t_spt}}) {
        const Doc before = data->get_data();
        // An empty table would come back equal without showing anything, so the fixture needs rows
        // in all three.
        QVERIFY(!before.empty());
        const QString file = dir.filePath(QString::fromStdString(std::string(import::member(table))) + ".csv");
        // save_csv gives a value that tests false on success, hence the negation.
        QVERIFY(!app::save_csv(file, app::table_rows(*data)));
        // Emptied first, so rows that match afterwards must have come from the file.
        data->set_data(Doc::array());
        w.dialogs->open_answers.enqueue(file);
        // No columns are set by hand: the headings that the export writes have to be recognised by
        // the import as they stand.
        w.dialogs->on_dialog = press_ok;
        w->import_rows(table);
        QCOMPARE_DOC(data->get_data(), before);
    }
    QVERIFY(w.dialogs->boxes.isEmpty());
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"

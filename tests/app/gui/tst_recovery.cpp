// The recovery copy: written while the project has unsaved changes,
// removed by a save, a quit or a discard; one copy per window; a copy left
// by a process that ended abnormally is offered at the next start and
// restores the project with its file, marked modified.
//
// An abnormal end is real: the test program runs itself as a child that
// edits a project, lets its copy be written and ends without cleaning up
// (std::_Exit), so its lock file is left behind with a dead process's id.
#include "savedwindow.h"

#include "app/gui_main.h"
#include "app/pages/infopage.h"
#include "app/recovery.h"
#include "app/widgets/datatable.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <string_view>

using app::MainWindow;
using app::RecoveryCopy;
using app::RestoreChoice;
using app::UnsavedChoice;
using Doc = engine::ProjectDocument;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(app::RestoreChoice)

namespace {

constexpr const char* END_ABNORMALLY = "--end-abnormally";

/// Types \p text key by key (any script) into \p target, or else into the
/// focused widget (a table's first key opens its cell editor, which then
/// has the focus).
void type(const QString& text, QWidget* target = nullptr)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target ? target : QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

/// Types \p text into the particulars field \p key of \p w over its text
/// and ends the edit with Return.
void retype_info(MainWindow& w, const char* key, const QString& text)
{
    QLineEdit* field = w.info_page->info.at(key);
    field->selectAll();
    type(text, field);
    QTest::keyClick(field, Qt::Key_Return);
}

Doc read_doc(const QString& file) { return project::read_file(app::fs_path(file)); }

std::string info(const Doc& doc, const char* key) { return doc["info"][key].get<std::string>(); }

/// The child: opens \p file, edits it, lets the copy be written and ends
/// without any cleaning up.
[[noreturn]] void end_abnormally(const QString& file)
{
    auto fake = std::make_unique<FakeDialogs>();
    MainWindow w(std::move(fake), GUI_FIXTURE);
    if (!w.open_path(file))
        std::_Exit(2);
    w.info_page->info.at("project")->setText(QStringLiteral("کار نیمه\u200cتمام"));
    w.recovery->tick();
    std::_Exit(QFile::exists(w.recovery->copy_path()) ? 3 : 4);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copy_follows_unsaved_changes();
    void quit_and_discard_remove_the_copy_data();
    void quit_and_discard_remove_the_copy();
    void windows_keep_their_own_copies();
    void left_copy_is_offered_after_an_abnormal_end_data();
    void left_copy_is_offered_after_an_abnormal_end();
    void restored_project_is_not_replaced_without_a_question();
    void time_of_the_copy();

private:
    /// Runs the child on \p file; true when it wrote its copy and ended.
    static bool crash_child(const QString& file);
    QString folder_;
};

void TestRecovery::init()
{
    folder_ = RecoveryCopy::default_folder();
    QDir(folder_).removeRecursively();
}

bool TestRecovery::crash_child(const QString& file)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {END_ABNORMALLY, file});
    return child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 3;
}

void TestRecovery::copy_follows_unsaved_changes()
{
    SavedWindow<> w;
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    const QString copy = w->recovery->copy_path();
    QVERIFY(copy.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    w->recovery->set_interval(20ms);

    // Nothing to keep while nothing changed.
    w->recovery->tick();
    QVERIFY(!QFile::exists(copy));

    retype_info(*w.w, "project", QStringLiteral("نام تازه"));
    QTRY_VERIFY(QFile::exists(copy)); // the timer wrote it
    Doc kept = read_doc(copy);
    QCOMPARE(info(kept, "project"), std::string("نام تازه"));
    QCOMPARE(kept["recovery"]["file"].get<std::string>(), w.file.toStdString());
    QCOMPARE(info(w.saved(), "project"), std::string("ساختمان نمونه")); // the project file is untouched

    // Later changes reach the copy too.
    w->show_page(app::Page::Layers);
    w->t_layers->setCurrentCell(1, 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->t_layers));
    type(QStringLiteral("ماسه"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(read_doc(copy)["layers"][1]["desc"].get<std::string>(), std::string("ماسه"));

    // A save removes it; undoing back to the saved state leaves nothing to keep.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!QFile::exists(copy));
    retype_info(*w.w, "client", QStringLiteral("کارفرما"));
    QTRY_VERIFY(QFile::exists(copy));
    w->act_undo->trigger();
    QVERIFY(!w->is_modified());
    w->recovery->tick();
    QVERIFY(!QFile::exists(copy));
}

void TestRecovery::quit_and_discard_remove_the_copy_data()
{
    QTest::addColumn<UnsavedChoice>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("save on quit") << UnsavedChoice::Save << false;
    QTest::newRow("discard on quit") << UnsavedChoice::Discard << false;
    QTest::newRow("cancelled quit") << UnsavedChoice::Cancel << true;
}

void TestRecovery::quit_and_discard_remove_the_copy()
{
    QFETCH(UnsavedChoice, answer);
    QFETCH(bool, kept);
    SavedWindow<> w;
    retype_info(*w.w, "project", QStringLiteral("نام تازه"));
    w->recovery->tick();
    const QString copy = w->recovery->copy_path();
    QVERIFY(QFile::exists(copy));
    w.dialogs->unsaved_answers.enqueue(answer);
    w->close();
    QCOMPARE(w->isVisible(), kept);
    QCOMPARE(QFile::exists(copy), kept);

    // Discarding in favour of another project: the copy goes with the edits.
    if (kept) {
        w.dialogs->unsaved_answers.enqueue(UnsavedChoice::Discard);
        w->new_project();
        QVERIFY(!QFile::exists(copy));
    }
}

void TestRecovery::windows_keep_their_own_copies()
{
    SavedWindow<> a;
    SavedWindow<> b;
    QVERIFY(a->recovery->copy_path() != b->recovery->copy_path());
    retype_info(*a.w, "project", QStringLiteral("الف"));
    retype_info(*b.w, "project", QStringLiteral("ب"));
    a->recovery->tick();
    b->recovery->tick();
    QCOMPARE(info(read_doc(a->recovery->copy_path()), "project"), std::string("الف"));
    QCOMPARE(info(read_doc(b->recovery->copy_path()), "project"), std::string("ب"));
    // Living windows hold their copies: none is offered.
    QVERIFY(RecoveryCopy::left_copies(folder_).empty());

    // A window gone without a clean end leaves its copy for the next start.
    const QString b_copy = b->recovery->copy_path();
    b.w.reset();
    const std::vector<app::LeftCopy> left = RecoveryCopy::left_copies(folder_);
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].copy, QFileInfo(b_copy).absoluteFilePath());
    QCOMPARE(left[0].file, std::optional<QString>(b.file));
}

void TestRecovery::left_copy_is_offered_after_an_abnormal_end_data()
{
    QTest::addColumn<RestoreChoice>("answer");
    QTest::newRow("restore") << RestoreChoice::Restore;
    QTest::newRow("discard") << RestoreChoice::Discard;
    QTest::newRow("later") << RestoreChoice::Later;
}

void TestRecovery::left_copy_is_offered_after_an_abnormal_end()
{
    QFETCH(RestoreChoice, answer);
    QTemporaryDir dir;
    const QString file = dir.filePath("کار.tervalo.json");
    QVERIFY(QFile::copy(app::qt_path(GUI_FIXTURE), file));
    QVERIFY(crash_child(file));
    const std::vector<app::LeftCopy> left = RecoveryCopy::left_copies(folder_);
    QCOMPARE(left.size(), std::size_t(1));

    // The next start.
    auto fake = std::make_unique<FakeDialogs>();
    FakeDialogs* dialogs = fake.get();
    MainWindow w(std::move(fake), GUI_FIXTURE);
    dialogs->restore_answers.enqueue(answer);
    const bool restored = w.offer_recovery();
    QCOMPARE(restored, answer == RestoreChoice::Restore);
    QCOMPARE(dialogs->restore_questions.size(), 1);
    const QString& question = dialogs->restore_questions.front();
    QVERIFY2(question.contains(QStringLiteral("\u2068کار.tervalo.json\u2069"))
                 && question.contains(QChar(0x2066) + file + QChar(0x2069))
                 && question.contains(app::copy_time_text(left[0].saved)),
             qPrintable(question));
    QCOMPARE(QFile::exists(left[0].copy), answer == RestoreChoice::Later);
    if (answer != RestoreChoice::Restore) {
        QCOMPARE(w.info_page->info.at("project")->text(), QStringLiteral("ساختمان نمونه"));
        QVERIFY(!w.is_modified());
        // Put off: asked again at the following start; discarded: never again.
        auto again = std::make_unique<FakeDialogs>();
        FakeDialogs* asked = again.get();
        MainWindow next(std::move(again), GUI_FIXTURE);
        next.offer_recovery();
        QCOMPARE(asked->restore_questions.size(), answer == RestoreChoice::Later ? 1 : 0);
        return;
    }
    // Restored: the edit is back, under the project's own file, unsaved,
    // and protected by the new window's own copy.
    QCOMPARE(w.info_page->info.at("project")->text(), QStringLiteral("کار نیمه\u200cتمام"));
    QCOMPARE(w.file_path(), std::optional<QString>(file));
    QVERIFY(w.is_modified());
    QVERIFY(w.isWindowModified());
    QVERIFY(QFile::exists(w.recovery->copy_path()));
    QCOMPARE(w.statusBar()->currentMessage(),
             QStringLiteral("پروژه از نسخهٔ پشتیبان بازیابی شد؛ برای نگه داشتن تغییرات آن را ذخیره کنید."));
    // Undoing later edits does not make it the file's content.
    retype_info(w, "client", QStringLiteral("کارفرما"));
    w.act_undo->trigger();
    QVERIFY(w.is_modified());

    // Save writes to the project's file and leaves nothing to recover.
    QVERIFY(w.save_project());
    QVERIFY(dialogs->save_titles.isEmpty());
    QCOMPARE(info(read_doc(file), "project"), std::string("کار نیمه\u200cتمام"));
    QVERIFY(!QFile::exists(w.recovery->copy_path()));
    QVERIFY(RecoveryCopy::left_copies(folder_).empty());
}

void TestRecovery::restored_project_is_not_replaced_without_a_question()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.tervalo.json");
    QVERIFY(QFile::copy(app::qt_path(GUI_FIXTURE), file));
    QVERIFY(crash_child(file));
    const QString other = dir.filePath("other.tervalo.json");
    QVERIFY(QFile::copy(app::qt_path(GUI_FIXTURE), other));

    // Started with another project named on the command line: the restored
    // one is asked about before that file replaces it.
    auto fake = std::make_unique<FakeDialogs>();
    FakeDialogs* dialogs = fake.get();
    MainWindow w(std::move(fake), GUI_FIXTURE);
    dialogs->restore_answers.enqueue(RestoreChoice::Restore);
    dialogs->unsaved_answers.enqueue(UnsavedChoice::Cancel);
    app::prepare_window(w, {"tervalo", other});
    QCOMPARE(dialogs->unsaved_asked, 1);
    QCOMPARE(w.file_path(), std::optional<QString>(file));
    QCOMPARE(w.info_page->info.at("project")->text(), QStringLiteral("کار نیمه\u200cتمام"));
}

void TestRecovery::time_of_the_copy()
{
    // Nowruz 1404 fell on 21 March 2025.
    const QDateTime when(QDate(2025, 3, 21), QTime(14, 5));
    QCOMPARE(app::copy_time_text(when), QStringLiteral("\u2066۱۴۰۴/۰۱/۰۱\u2069، ساعت \u2066۱۴:۰۵\u2069"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 3 && std::string_view(argv[1]) == END_ABNORMALLY)
        end_abnormally(QString::fromLocal8Bit(argv[2]));
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"

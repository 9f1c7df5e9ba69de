/*
 * Drives the real main window through construction, analysis, a picture and a Word report with
 * nobody at the screen, and leaves the result as a text verdict. The window is given dialogs that
 * answer at once and remember the first message, since a message box does not throw. The run
 * therefore looks at that memory after building the window and after the analysis, and turns a
 * kept message into an exception. One catch block turns any exception into the verdict, naming the
 * step that was under way.
 */
#include "app/selftest.h"

#include "app/diagnostic.h"
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/pages/resultspage.h"
#include "app/reportjob/reportjob.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace app {
namespace {

constexpr int UI_WIDTH = 1220;
constexpr int UI_HEIGHT = 800;

// Nobody answers a message box in an unattended run: the first one shown is
// kept and turned into the run's failure.
class UnattendedDialogs : public Dialogs {
public:
    void warning(QWidget*, const QString& title, const QString& text) override
    {
        keep(title, text);
    }
    void critical(QWidget*, const QString& title, const QString& text) override
    {
        keep(title, text);
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        keep(title, text);
    }
    bool question(QWidget*, const QString&, const QString&) override { return false; }
    bool confirm_removal(QWidget*, const QString&, const QString&) override { return false; }
    QString existing_directory(QWidget*, const QString&, const QString&) override
    {
        return {};
    }
    void open_local(const QString&) override {}
    QString open_file(QWidget*, const QString&, const QString&) override { return {}; }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    UnsavedChoice ask_unsaved(QWidget*) override { return UnsavedChoice::Discard; }
    void about(QWidget*, const QString&, const QString&) override {}

    QString shown;

private:
    void keep(const QString& title, const QString& text)
    {
        // The line feed between title and text keeps `shown` from being empty once a box has
        // appeared, even one with no words, so later messages cannot replace the first.
        if (shown.isEmpty())
            shown = title + QLatin1Char('\n') + text;
    }
};

void remove_file(const QString& path)
{
    // isFile follows links and is false for a dangling one, hence the second test; a folder of
    // that name is left alone.
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
}

} // namespace

std::optional<QString> selftest_folder(const QStringList& args)
{
    const auto at = args.indexOf(QLatin1String(SELFTEST_SWITCH));
    if (at < 0)
        return std::nullopt;
    // With the arguments "tervalo --selftest", at is 1 and 2 < 2 fails, giving the empty text.
    return at + 1 < args.size() ? args.at(at + 1) : QString();
}

int _selftest(QApplication& app, const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "tervalo: cannot create the self-test folder \"%s\"\n",
                     qPrintable(folder));
        return 1;
    }
    const QDir dir(folder);
    // Opened before any step runs, so an earlier verdict is already erased if the process dies
    // midway.
    QFile verdict_file(dir.filePath(QStringLiteral("selftest.txt")));
    if (!verdict_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "tervalo: cannot write %s: %s\n",
                     qPrintable(verdict_file.fileName()),
                     qPrintable(verdict_file.errorString()));
        return 1;
    }
    const QString picture = dir.filePath(QStringLiteral("ui.png"));
    const QString docx = dir.filePath(QStringLiteral("selftest.docx"));
    remove_file(picture);
    remove_file(docx);

    QString verdict = QStringLiteral("OK\n");
    // Set before each step's work begins, because the catch block reads it to name the step that
    // threw.
    const char* step = "window";
    try {
        auto owned = std::make_unique<UnattendedDialogs>();
        // Taken before the move below, which leaves `owned` null.
        UnattendedDialogs& dialogs = *owned;
        MainWindow window(std::move(owned));
        if (!dialogs.shown.isEmpty())
            throw std::runtime_error(dialogs.shown.toStdString());
        window.resize(UI_WIDTH, UI_HEIGHT);
        window.show();
        app.processEvents();

        step = "analysis";
        window.results_page->run_analysis();
        app.processEvents();
        if (!dialogs.shown.isEmpty())
            throw std::runtime_error(dialogs.shown.toStdString());

        step = "picture";
        QImage image = window.grab().toImage();
        // A grab is in device pixels: at a ratio of 2 it is 2440 × 1600 and is scaled back to 1220
        // × 800.
        if (image.size() != QSize(UI_WIDTH, UI_HEIGHT))
            image = image.scaled(UI_WIDTH, UI_HEIGHT, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        if (!image.save(picture, "PNG"))
            throw std::runtime_error("cannot write " + picture.toStdString());

        step = "report";
        // Word only, so no converter runs; failures arrive as exceptions.
        reportjob::run(window.collect(), {folder, QStringLiteral("selftest"), true, false});
    } catch (...) {
        verdict = QStringLiteral("selftest failed at step \"%1\":\n").arg(QLatin1String(step))
            + diagnostic(std::current_exception()) + QLatin1Char('\n');
    }
    verdict_file.write(verdict.toUtf8());
    verdict_file.close();
    return 0;
}

} // namespace app

#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "app/reportjob/reportjob.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <deque>
#include <future>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

namespace cli {
namespace {

/// The paths of the files a report made, the PDF first, one a line.
void print_made(const reportjob::Outcome& out)
{
    if (!out.pdf.isEmpty())
        std::cout << out.pdf.toStdString() << '\n';
    if (!out.docx.isEmpty())
        std::cout << out.docx.toStdString() << '\n';
}

/// The exit status once the paths are out: failed also when they could not
/// be written.
int finish_output(bool failed)
{
    std::cout << std::flush;
    if (!std::cout)
        return RC_FAILED;
    return failed ? RC_FAILED : RC_OK;
}

constexpr const char* USAGE =
    "Usage: tervalo report PROJECT.json [--borehole NAME] [--out DIR] [--name NAME] [--docx] [--pdf]\n"
    "       tervalo report PROJECT.json|FOLDER... [--out DIR] [--docx] [--pdf]\n"
    "Writes the liquefaction report of the project as NAME.docx and NAME.pdf\n"
    "in DIR (default: the current folder, created when missing; NAME: a file\n"
    "name without a folder, default Liquefaction_Report).\n"
    "Given several projects, or a folder (its *.json files), each report is\n"
    "named after its project file (A.json: A.docx, A.pdf), several are made at\n"
    "once, and one LibreOffice run converts all PDFs. A project that fails is\n"
    "named on standard error and the others are still written; the exit\n"
    "status is then 1.\n"
    "A project of several boreholes (a site) gets one report for the site:\n"
    "the shared chapters, a chapter per borehole, the comparison of the\n"
    "boreholes with the site's verdict and the cross-section. --borehole NAME\n"
    "writes the report of that borehole alone (one project only), named\n"
    "PROJECT_NAME unless --name is given.\n"
    "Files of the same names are replaced, each only once its new content is\n"
    "complete: a report that fails leaves them as they were.\n"
    "  --docx  the Word document only\n"
    "  --pdf   the PDF only (the .docx stays when the conversion fails)\n"
    "Both are written when neither is given. Progress goes to standard error,\n"
    "the paths of the files written to standard output. No display is needed.\n";

QString qstr(const std::string& utf8) { return QString::fromStdString(utf8); }

struct Options {
    std::vector<std::string> projects;
    bool batch = false;  ///< several projects or a folder
    bool named = false;  ///< --name given
    std::string borehole; ///< --borehole given: the name
    reportjob::Request request{QStringLiteral("."), QString(), false, false};
};

QString from_arg(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

/// The project files of a batch argument: the file itself, or the *.json
/// files of a folder in name order.
std::vector<std::string> expand(const std::string& arg)
{
    const QString path = from_arg(arg);
    if (!QFileInfo(path).isDir())
        return {arg};
    std::vector<std::string> files;
    const QDir dir(path);
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files.push_back(dir.filePath(name).toStdString());
    return files;
}

/// Reads the arguments into \p o; returns an exit status when done already.
std::optional<int> parse(const std::vector<std::string>& args, Options& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--borehole") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return usage_error("report: --borehole needs a name");
            o.borehole = args[++i];
        } else if (a == "--out" || a == "--name") {
            if (i + 1 >= args.size())
                return usage_error("report: " + a + " needs a value");
            (a == "--out" ? o.request.folder : o.request.name) = qstr(args[++i]);
            o.named = o.named || a == "--name";
        } else if (a == "--docx") {
            o.request.want_docx = true;
        } else if (a == "--pdf") {
            o.request.want_pdf = true;
        } else if (a.starts_with("-") && a != "-") {
            return usage_error("report: unknown option '" + a + "'");
        } else {
            const std::vector<std::string> files = expand(a);
            o.batch = o.batch || files.size() != 1 || files.front() != a;
            o.projects.insert(o.projects.end(), files.begin(), files.end());
        }
    }
    o.batch = o.batch || o.projects.size() > 1;
    if (o.projects.empty())
        return usage_error("report: no project file given");
    if (!o.batch && o.projects.front() != "-")
        o.request.project_file = qstr(o.projects.front());
    if (o.batch && !o.borehole.empty())
        return usage_error("report: --borehole is for one project");
    if (o.batch && o.named)
        return usage_error("report: --name is for one project; several are named after their files");
    if (o.batch) {
        std::set<QString> names;
        for (const std::string& file : o.projects)
            if (!names.insert(QFileInfo(from_arg(file)).completeBaseName()).second)
                return usage_error("report: two projects named '" + file + "' would write the same report");
    }
    if (!o.request.want_docx && !o.request.want_pdf)
        o.request.want_docx = o.request.want_pdf = true;
    // The reports of a site's boreholes side by side in one folder.
    if (!o.borehole.empty() && !o.named)
        o.request.name = reportjob::safe_name(QFileInfo(from_arg(o.projects.front())).completeBaseName()
                                              + QLatin1Char('_') + from_arg(o.borehole));
    // The job's own rules for the name (and the formats).
    if (const QString why = reportjob::refusal(o.request); !why.isEmpty())
        return usage_error("report: " + why.toStdString());
    return std::nullopt;
}

/// One project of a batch; name is the project file as given.
struct Entry {
    std::string name;
    std::future<reportjob::Staged> written;  ///< valid while being written
};

void report_failure(const std::string& name, const std::exception& e)
{
    print_failure("report of " + name, e);
}

/// A batch: each project is analysed and drawn here (the GUI thread), and
/// written on a thread of its own, at most as many at once as the machine
/// has cores; the PDFs come last, all from one converter run. Every report
/// is written beside its files and replaces them only once complete.
int run_batch(const Options& o)
{
    auto app = ensure_gui_app();

    const std::size_t parallel = std::max(1u, std::thread::hardware_concurrency());
    std::deque<Entry*> running;
    std::vector<Entry> entries(o.projects.size());
    std::vector<reportjob::Staged> staged;
    std::vector<const Entry*> staged_from;
    bool failed = false;

    const auto finish_one = [&] {
        Entry& e = *running.front();
        running.pop_front();
        try {
            staged.push_back(e.written.get());
            staged_from.push_back(&e);
        } catch (const std::exception& ex) {
            report_failure(e.name, ex);
            failed = true;
        }
    };

    for (std::size_t i = 0; i < o.projects.size(); ++i) {
        Entry& e = entries[i];
        e.name = o.projects[i];
        std::cerr << "[" << (i + 1) << "/" << o.projects.size() << "] " << e.name << '\n';
        const auto doc = load_valid_report(e.name, {});
        if (!doc) {
            std::cerr << "tervalo: report of " << e.name << " failed: the project cannot be used\n";
            failed = true;
            continue;
        }
        reportjob::Prepared prepared;
        try {
            prepared = reportjob::prepare(*doc, {}, qstr(e.name));
        } catch (const std::exception& ex) {
            report_failure(e.name, ex);
            failed = true;
            continue;
        }
        while (running.size() >= parallel)
            finish_one();
        reportjob::Request request = o.request;
        request.name = QFileInfo(from_arg(e.name)).completeBaseName();
        e.written = std::async(std::launch::async, [prepared = std::move(prepared), request] {
            return reportjob::stage(prepared, request);
        });
        running.push_back(&e);
    }
    while (!running.empty())
        finish_one();

    if (o.request.want_pdf) {
        std::cerr << "converting " << staged.size() << " reports to PDF\n";
        reportjob::convert_batch(staged);
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const std::string& name = staged_from[i]->name;
        try {
            const reportjob::Outcome out = reportjob::deliver(staged[i]);
            if (out.pdf_failed) {
                std::cerr << "tervalo: report of " << name << ": " << out.message.toStdString() << '\n';
                failed = true;
            }
            print_made(out);
        } catch (const std::exception& ex) {
            report_failure(name, ex);
            failed = true;
        }
    }
    return finish_output(failed);
}

} // namespace

int run_report(const std::vector<std::string>& args)
{
    Options o;
    if (const auto rc = parse(args, o))
        return *rc;
    if (o.batch)
        return run_batch(o);

    const auto doc = load_valid_report(o.projects.front(), o.borehole);
    if (!doc)
        return RC_FAILED;

    // The figures are drawn with Qt widgets, on this (the GUI) thread; with
    // no display the off-screen platform serves.
    auto app = ensure_gui_app();
    reportjob::Outcome out;
    try {
        out = reportjob::run(*doc, o.request, [](int percent, const QString& message) {
            std::cerr << '[' << percent << "%] " << message.toStdString() << '\n';
        });
    } catch (const std::exception& e) {
        print_failure("report", e);
        return RC_FAILED;
    }

    if (out.pdf_failed)
        std::cerr << "tervalo: report: " << out.message.toStdString() << '\n';
    else if (!out.message.isEmpty())
        std::cerr << out.message.toStdString() << '\n';
    print_made(out);
    return finish_output(out.pdf_failed);
}

} // namespace cli

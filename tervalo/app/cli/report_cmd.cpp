#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "app/reportjob/reportjob.h"

#include <QString>

#include <iostream>
#include <optional>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo report PROJECT.json [--out DIR] [--name NAME] [--docx] [--pdf]\n"
    "Writes the liquefaction report of the project as NAME.docx and NAME.pdf\n"
    "in DIR (default: the current folder, created when missing; NAME: a file\n"
    "name without a folder, default Liquefaction_Report).\n"
    "  --docx  the Word document only\n"
    "  --pdf   the PDF only (the .docx stays when the conversion fails)\n"
    "Both are written when neither is given. Progress goes to standard error,\n"
    "the paths of the files written to standard output. No display is needed.\n";

QString qstr(const std::string& utf8) { return QString::fromStdString(utf8); }

struct Options {
    std::string project;
    reportjob::Request request{QStringLiteral("."), QString(), false, false};
};

/// Reads the arguments into \p o; returns an exit status when done already.
std::optional<int> parse(const std::vector<std::string>& args, Options& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            return RC_OK;
        }
        if (a == "--out" || a == "--name") {
            if (i + 1 >= args.size())
                return usage_error("report: " + a + " needs a value");
            (a == "--out" ? o.request.folder : o.request.name) = qstr(args[++i]);
        } else if (a == "--docx") {
            o.request.want_docx = true;
        } else if (a == "--pdf") {
            o.request.want_pdf = true;
        } else if (a.starts_with("-") && a != "-") {
            return usage_error("report: unknown option '" + a + "'");
        } else if (!o.project.empty()) {
            return usage_error("report: one project file only");
        } else {
            o.project = a;
        }
    }
    if (o.project.empty())
        return usage_error("report: no project file given");
    if (o.project != "-")
        o.request.project_file = qstr(o.project);
    if (!o.request.want_docx && !o.request.want_pdf)
        o.request.want_docx = o.request.want_pdf = true;
    // The job's own rules for the name (and the formats).
    if (const QString why = reportjob::refusal(o.request); !why.isEmpty())
        return usage_error("report: " + why.toStdString());
    return std::nullopt;
}

} // namespace

int run_report(const std::vector<std::string>& args)
{
    Options o;
    if (const auto rc = parse(args, o))
        return *rc;

    const auto doc = load_valid_project(o.project);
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
    if (!out.pdf.isEmpty())
        std::cout << out.pdf.toStdString() << '\n';
    if (!out.docx.isEmpty())
        std::cout << out.docx.toStdString() << '\n';
    std::cout << std::flush;
    if (!std::cout)
        return RC_FAILED;
    return out.pdf_failed ? RC_FAILED : RC_OK;
}

} // namespace cli

#include "app/cli/common.h"
#include "app/cli/modes.h"

#include "app/project/datadir.h"
#include "pdf_export/convert.h"
#include "report_docx/report/build_report.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <filesystem>
#include <iostream>
#include <optional>

namespace cli {
namespace {

constexpr const char* USAGE =
    "Usage: tervalo report PROJECT.json [--out DIR] [--name NAME] [--docx] [--pdf]\n"
    "Writes the liquefaction report of the project as NAME.docx and NAME.pdf\n"
    "in DIR (default: the current folder; NAME default: Liquefaction_Report).\n"
    "  --docx  the Word document only\n"
    "  --pdf   the PDF only (the .docx stays when the conversion fails)\n"
    "Both are written when neither is given. Progress goes to standard error,\n"
    "the paths of the files written to standard output.\n";

constexpr const char* DEFAULT_NAME = "Liquefaction_Report";

QString qstr(const std::string& utf8) { return QString::fromStdString(utf8); }

std::filesystem::path fs_path(const QString& file)
{
#ifdef _WIN32
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

struct Options {
    std::string project;
    QString folder = QStringLiteral(".");
    QString name = QString::fromLatin1(DEFAULT_NAME);
    bool docx = false;
    bool pdf = false;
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
            const QString value = qstr(args[++i]).trimmed();
            if (value.isEmpty())
                return usage_error("report: " + a + " needs a value");
            (a == "--out" ? o.folder : o.name) = value;
        } else if (a == "--docx") {
            o.docx = true;
        } else if (a == "--pdf") {
            o.pdf = true;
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
    if (o.name.contains(QLatin1Char('/')) || o.name.contains(QLatin1Char('\\')))
        return usage_error("report: --name is a file name without a folder");
    if (!o.docx && !o.pdf)
        o.docx = o.pdf = true;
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

    if (!QDir().mkpath(o.folder)) {
        std::cerr << "tervalo: report: cannot create the folder " << o.folder.toStdString() << '\n';
        return RC_FAILED;
    }
    const QDir dir(o.folder);
    const QString docx = QDir::cleanPath(dir.absoluteFilePath(o.name + QStringLiteral(".docx")));
    const QString pdf = QDir::cleanPath(dir.absoluteFilePath(o.name + QStringLiteral(".pdf")));

    auto app = ensure_gui_app();  // the figures are drawn with Qt widgets
    try {
        report_docx::build_report(*doc, fs_path(docx), [](int percent, const std::string& message) {
            std::cerr << '[' << percent << "%] " << message << '\n';
        });
    } catch (const std::exception& e) {
        print_failure("report", e);
        return RC_FAILED;
    }

    int rc = RC_OK;
    bool keep_docx = o.docx;
    if (o.pdf) {
        pdf_export::ConvertOptions options;
        std::error_code ec;
        if (const auto fonts = project::assets_dir(); std::filesystem::is_directory(fonts, ec))
            options.font_dir = QString::fromStdU16String(fonts.u16string());
        const pdf_export::ConvertResult made = pdf_export::convert(docx, pdf, options);
        if (made.ok) {
            std::cerr << "PDF: " << made.text.toStdString() << '\n';
            std::cout << pdf.toStdString() << '\n';
        } else {
            std::cerr << "tervalo: report: " << made.text.toStdString() << '\n';
            keep_docx = true;  // the Word document is all the user gets
            rc = RC_FAILED;
        }
    }
    if (keep_docx)
        std::cout << docx.toStdString() << '\n';
    else
        QFile::remove(docx);
    std::cout << std::flush;
    return std::cout ? rc : RC_FAILED;
}

} // namespace cli

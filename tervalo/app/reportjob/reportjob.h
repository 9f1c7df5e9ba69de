/**
 * \file reportjob.h
 * \brief The report job: a project in, its Word report and PDF out, with
 *   progress and cancellation. The window's report worker and `tervalo
 *   report` both run it, so every rule of a report lives here once: the file
 *   name, the folder, the formats, what stays when the PDF fails, the fonts
 *   given to the converter and the messages.
 *
 * The job has two parts:
 *  1. prepare, on the GUI thread: the analysis and the figures, drawn one
 *     after another (a figure is a widget, and widgets live on the GUI
 *     thread only), each encoded as PNG on a pool thread while the next is
 *     drawn;
 *  2. write, on any thread: the .docx, waiting for the figures' PNG only to
 *     save them, then the PDF when asked for. It never waits for the GUI
 *     thread.
 * run draws on the calling thread while the second part runs on a thread of
 * its own.
 *
 * Progress percentages are those of the whole job: the report's own steps p
 * (5 to 95) as ⌊0.8 p⌋, the conversion 85, the end 100.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/document.h"
#include "engine/site_summary.h"

#include <QDate>
#include "pdf_export/convert.h"
#include "report_docx/report/build_report.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <utility>
#include <vector>

namespace reportjob {

/// What to write and where.
struct Request {
    /// Output folder exactly as given; created with its parents.
    QString folder;
    /// File name without extension, as typed (see file_name).
    QString name;
    bool want_docx = true;
    bool want_pdf = true;
    /// The project file the report is made from, as saved on disk (its
    /// name goes into the report's document control); empty when unsaved.
    QString project_file = {};
};

/// The program and its version as `tervalo --version` prints them.
QString program_version();

/// The preparer's date in the document control of a report made on \p day:
/// the report's date as the user typed it (the `date` of `info`, read as
/// year/month/day in Solar Hijri below the year 1700, else Gregorian, with
/// Persian or Latin digits) when it is not before \p day; otherwise \p day
/// in the Solar Hijri calendar, as the analysis date begins.  A report never
/// reads as signed before it was computed.
std::string preparer_date(const engine::ProjectDocument& project, const QDate& day);

/// The name the files are written under: \p typed without surrounding white
/// space, or the default name "Liquefaction_Report" when that leaves nothing.
QString file_name(const QString& typed);

/// Why \p request cannot run, in Persian (neither format asked for; a name
/// holding "/" or "\"); empty when it can.
QString refusal(const Request& request);

/**
 * \p text made fit to be a file name on every system: surrounding white
 * space removed, inner runs of it made one space, the characters that
 * Windows forbids in a name (<>:"/\|?* and control characters) each made
 * "_", direction marks dropped (the zero-width non-joiner stays), dots and
 * spaces at the end removed, the whole cut to NAME_LIMIT characters, and a
 * device name of Windows (CON, NUL, COM1, …, also before a dot) given a "_"
 * before its first dot. Empty when nothing is left.
 */
QString safe_name(const QString& text);

/// The most characters of a name that safe_name keeps: with the temporary
/// names made beside it, a Persian name stays within 255 bytes.
inline constexpr int NAME_LIMIT = 100;

/// The name a project's report is proposed under: the project file's name
/// without its extension, else the borehole of its particulars, else the
/// default name; the first two made safe (safe_name).
/// \param project_file the project file as saved; empty when unsaved.
/// \param borehole the borehole particular as typed.
QString default_name(const QString& project_file, const QString& borehole);

/// The places of a request's files, absolute and clean: the folder joined
/// with the name (file_name) and ".docx" or ".pdf", whether asked for or not.
struct Targets {
    QString docx;
    QString pdf;
};
Targets targets(const Request& request);

/// A file already at a place the job may write.
struct Existing {
    QString path;  ///< absolute
    /// Replaced only when the PDF cannot be made: the Word document that a
    /// job asked for the PDF alone delivers instead.
    bool only_if_pdf_fails = false;
};

/// The files that \p request would replace, those replaced for sure first;
/// empty for a refused request or an empty folder.
std::vector<Existing> existing_files(const Request& request);

/// Job progress: percent of the whole job and a Persian step message.
using Progress = std::function<void(int percent, const QString& message)>;

/// The job's percent for the report's own step \p report_percent: ⌊0.8 p⌋.
constexpr int job_percent(int report_percent) { return 4 * report_percent / 5; }

/// Whether \p project is reported as a site (build_site_report): it has
/// `boreholes`, more than one. A site of one borehole is reported as that
/// borehole, in the one-borehole report.
bool reports_site(const engine::ProjectDocument& project);

/// What the first part hands to the second: plain data, no widget.
struct Prepared {
    engine::ProjectDocument project;  ///< the job's own copy
    engine::AnalysisResult analysis;
    /// The figures at 200 dpi. Each one's PNG is encoded on a pool thread
    /// from the moment it is drawn, while the next is drawn; the writer
    /// waits for the bytes only to save them. Dropping a Prepared never
    /// waits for an encoding.
    report_docx::PendingPng gradation;   ///< the gradation figure
    report_docx::PendingPng fs;          ///< the factor-of-safety profile
    /// The project file's name, the program and the analysis date.
    report_docx::Provenance provenance;
    report_docx::PendingPng settlement;  ///< the settlement with depth
    /// A site (reports_site): every borehole's analysis and its three
    /// figures, in the project's order, their summary and the cross-section
    /// at the design magnitude; `analysis` and the three figures above are
    /// then unused. Empty for a one-borehole report.
    std::vector<engine::AnalysisResult> results = {};
    std::vector<report_docx::Figures> figures = {};  ///< each a PendingPng
    engine::SiteSummary summary = {};
    report_docx::PendingPng section = {};  ///< the cross-section figure
};

/**
 * First part, on the GUI thread: analyses a copy of \p project and renders
 * its three figures, and notes the provenance: the name of \p project_file (the
 * file as saved, empty when unsaved), the program and today's date (Solar
 * Hijri in Persian digits, then Gregorian). Announces the analysis (4) and
 * the figures (12). For a site (reports_site) every borehole is analysed
 * once (engine::analyze_boreholes) and its three figures drawn, the results
 * summarised and the cross-section drawn.
 * \throws engine::Error from the analysis; std::runtime_error when the site
 *   has no magnitude; std::logic_error when no QApplication exists or this
 *   is not its thread.
 */
Prepared prepare(const engine::ProjectDocument& project, const Progress& progress = {},
                 const QString& project_file = {});

/// Writes the .docx at an absolute path from the prepared data, announcing
/// the report's own steps (5 to 95); throws on failure.
using Writer = std::function<void(const Prepared& prepared, const QString& docx,
                                  const report_docx::Progress& progress)>;
/// Makes a PDF from a .docx; never throws (pdf_export::convert).
using Converter = std::function<pdf_export::ConvertResult(
    const QString& docx, const QString& pdf, const pdf_export::ConvertOptions& options)>;

/// Makes the PDFs of several .docx files at once; never throws
/// (pdf_export::convert_all).
using BatchConverter = std::function<std::vector<pdf_export::ConvertResult>(
    const std::vector<pdf_export::Conversion>& items, const pdf_export::ConvertOptions& options)>;

/// Replaceable parts of the job (tests); an empty member keeps the default.
struct Parts {
    Writer writer = {};        ///< default: write_docx
    Converter converter = {};  ///< default: pdf_export::convert
    BatchConverter batch_converter = {};  ///< default: pdf_export::convert_all
};

/// The default writer: report_docx::build_report with the prepared figures,
/// whose encodings it waits for when it saves; build_site_report for a
/// site.
/// \throws what drawing or encoding a figure threw; std::invalid_argument for
///   a Prepared that never had figures (a default one).
void write_docx(const Prepared& prepared, const QString& docx, const report_docx::Progress& progress);

/// The converter's options for a job: the program's fonts folder with the
/// substitutes of the report's fonts (report_docx/fonts.h), and \p stop.
pdf_export::ConvertOptions convert_options(std::stop_token stop = {});

/// The end of a job that ran to its end.
struct Outcome {
    QString docx;     ///< the .docx delivered, absolute; empty when none
    QString pdf;      ///< the .pdf delivered, absolute; empty when none
    QString message;  ///< how the PDF was made, or the converter's reason
                      ///< why not; empty when no PDF was asked for
    bool pdf_failed = false;  ///< a PDF was asked for and not made
};

/// A job ended by a stop request; it has removed every file it wrote and
/// left the files at the report's places as they were.
class Cancelled : public std::runtime_error {
public:
    Cancelled();
};

/// A path whose file is removed when the path is dropped: a new file that
/// has not been moved to its place (or was, and is no longer there).
class NewFile {
public:
    NewFile() = default;
    explicit NewFile(QString path) : path_(std::move(path)) {}
    NewFile(NewFile&& other) noexcept : path_(std::exchange(other.path_, QString())) {}
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    const QString& path() const { return path_; }

private:
    QString path_;
};

/**
 * A report written beside its place: the new .docx, and once converted its
 * PDF, under temporary names in the output folder (so that the files of the
 * report's name are not touched before the new ones are complete); deliver
 * moves them over those. Dropping it undelivered removes the new files.
 */
struct Staged {
    bool want_docx = true;
    bool want_pdf = true;
    Targets target;    ///< where the files go
    NewFile new_docx;  ///< the new .docx, complete
    NewFile new_pdf;   ///< where the PDF is made; no path when none is wanted
    /// The conversion once tried; absent before (or when no PDF is wanted).
    std::optional<pdf_export::ConvertResult> made;
};

/**
 * Second part, on any thread: stage, convert when a PDF is wanted (85),
 * deliver, then the end (100).
 *
 * Creates the folder and writes the report as NAME.docx and, when a PDF is
 * wanted, NAME.pdf, replacing files of those names only once the new ones
 * are complete. When the conversion fails the job still succeeds: the .docx
 * is delivered (even when only the PDF was asked for) and the converter's
 * reason becomes the message. When only the PDF was asked for and it was
 * made, no .docx is delivered and a file at NAME.docx stays as it was.
 *
 * \p stop is looked at between the steps of the report and stops a running
 * conversion; a stopped job removes its new files, leaves the files at
 * NAME.docx and NAME.pdf as they were, and throws Cancelled. So does any
 * failure, which is rethrown.
 *
 * \throws std::invalid_argument for a refused request (refusal);
 *   std::runtime_error when the folder cannot be made or a file not
 *   replaced; whatever the writer throws; Cancelled.
 */
Outcome write(const Prepared& prepared, const Request& request, const Progress& progress = {},
              std::stop_token stop = {}, const Parts& parts = {});

/**
 * The first step of write: checks \p request, creates the folder, makes the
 * new files' temporary names beside the report's places and writes the .docx
 * there, announcing the report's steps.
 * \throws as write does; nothing new stays in the folder then.
 */
Staged stage(const Prepared& prepared, const Request& request, const Progress& progress = {},
             std::stop_token stop = {}, const Parts& parts = {});

/// Makes the PDF of \p job, when one is wanted, with the converter of \p parts.
void convert_staged(Staged& job, std::stop_token stop = {}, const Parts& parts = {});

/// The PDFs of several staged jobs at once: every job that wants one and
/// has not tried is converted by one call of the batch converter (one office
/// start).
void convert_batch(std::vector<Staged>& jobs, std::stop_token stop = {}, const Parts& parts = {});

/**
 * The last step of write: moves the new files of \p job over the report's
 * places, each in one step; the .docx first (when asked for, or when the
 * PDF was wanted and not made), then the PDF when made. When the PDF
 * cannot replace its file after the .docx was delivered, that counts as a
 * failed PDF (pdf_failed, the reason as the message). When a PDF was wanted
 * and not made, an earlier file at its place stays, and the message says so.
 * \throws std::runtime_error when the first file cannot replace its place:
 *   then no file of the report's has changed.
 */
Outcome deliver(Staged& job);

/// Both parts, called on the GUI thread: the figures are drawn there while
/// the second part runs on a thread of its own, started once the analysis
/// is done, so the document is composed while its figures are drawn.
/// \p progress and the parts are therefore called on that thread. When a
/// figure cannot be drawn, the writer fails with the same exception, which
/// run rethrows once the writer has ended; the folder may have been made.
Outcome run(const engine::ProjectDocument& project, const Request& request,
            const Progress& progress = {}, std::stop_token stop = {}, const Parts& parts = {});

} // namespace reportjob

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
#include "pdf_export/convert.h"
#include "report_docx/report/build_report.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <stop_token>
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

/// The name the files are written under: \p typed without surrounding white
/// space, or the default name "Liquefaction_Report" when that leaves nothing.
QString file_name(const QString& typed);

/// Why \p request cannot run, in Persian (neither format asked for; a name
/// holding "/" or "\"); empty when it can.
QString refusal(const Request& request);

/// Job progress: percent of the whole job and a Persian step message.
using Progress = std::function<void(int percent, const QString& message)>;

/// The job's percent for the report's own step \p report_percent: ⌊0.8 p⌋.
constexpr int job_percent(int report_percent) { return 4 * report_percent / 5; }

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
};

/**
 * First part, on the GUI thread: analyses a copy of \p project and renders
 * its three figures, and notes the provenance: the name of \p project_file (the
 * file as saved, empty when unsaved), the program and today's date (Solar
 * Hijri in Persian digits, then Gregorian). Announces the analysis (4) and
 * the figures (12).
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
/// whose encodings it waits for when it saves.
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

/// A job ended by a stop request; it has removed every file it wrote.
class Cancelled : public std::runtime_error {
public:
    Cancelled();
};

/**
 * Second part, on any thread.
 *
 * Creates the folder, writes NAME.docx there (replacing a file) and, when a
 * PDF is wanted, converts it to NAME.pdf. When the conversion fails the job
 * still succeeds: the .docx is delivered (even when only the PDF was asked
 * for) and the converter's reason becomes the message. When only the PDF was
 * asked for and it was made, the .docx is removed again.
 *
 * \p stop is looked at between the steps of the report and stops a running
 * conversion; a stopped job removes what it wrote (an earlier file at the
 * .docx path survives unless the new one had replaced it already) and throws
 * Cancelled.
 *
 * \throws std::invalid_argument for a refused request (refusal);
 *   std::runtime_error when the folder cannot be made; whatever the writer
 *   throws; Cancelled.
 */
Outcome write(const Prepared& prepared, const Request& request, const Progress& progress = {},
              std::stop_token stop = {}, const Parts& parts = {});

/**
 * The PDFs of a batch: \p outcomes are those of write for requests that
 * wanted the PDF but were written with want_pdf off; every .docx among them
 * is converted by one call of the batch converter (one office start), and
 * each outcome then ends as write would have ended it: its message, pdf or
 * pdf_failed set, and its .docx removed when \p want_docx is off and the PDF
 * was made.
 */
void convert_batch(std::vector<Outcome>& outcomes, bool want_docx, std::stop_token stop = {},
                   const Parts& parts = {});

/// Both parts, called on the GUI thread: the figures are drawn there while
/// the second part runs on a thread of its own, started once the analysis
/// is done, so the document is composed while its figures are drawn.
/// \p progress and the parts are therefore called on that thread. When a
/// figure cannot be drawn, the writer fails with the same exception, which
/// run rethrows once the writer has ended; the folder may have been made.
Outcome run(const engine::ProjectDocument& project, const Request& request,
            const Progress& progress = {}, std::stop_token stop = {}, const Parts& parts = {});

} // namespace reportjob

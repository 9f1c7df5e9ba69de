/**
 * \file reportworker.h
 * \brief The report job: writes the Word report of one project and, when
 *   asked, its PDF, on a thread of its own.
 */
#pragma once

#include "engine/document.h"
#include "pdf_export/convert.h"

#include <QString>
#include <QThread>

#include <functional>
#include <string>

namespace app {

/**
 * One report job. The worker owns its deep copy of the project and shares
 * nothing else with the window; it reports only through `progress` and
 * `done`, which reach a receiver on the GUI thread in order.
 *
 * Signals:
 *  - progress(percent, message): one step; the report's own steps p (5 to
 *    95) arrive as ⌊0.8 p⌋, the conversion as 85, the end as 100;
 *  - done(ok, docx, pdf, message): the end, emitted exactly once; an empty
 *    path means that file was not delivered; on failure (ok false) both
 *    paths are empty and message is the diagnostic.
 *
 * Destroying a running worker waits for it while serving the events posted
 * to the destroying thread, since the job may be waiting for the GUI thread
 * to draw a chart.
 */
class ReportWorker : public QThread {
    Q_OBJECT
public:
    /// Progress callback of the report writer: (percent 0–100, message).
    using Progress = std::function<void(int, const std::string&)>;
    /// Writes the report of a project into a .docx path; throws on failure.
    using Builder = std::function<void(const engine::ProjectDocument& project,
                                       const QString& docx, const Progress& progress)>;
    /// Makes a PDF from a .docx; never throws.
    using Converter = std::function<pdf_export::ConvertResult(const QString& docx,
                                                              const QString& pdf)>;

    /**
     * \param project the job's own copy of the project.
     * \param folder output folder exactly as typed; created with its parents.
     * \param name file name without extension.
     * \param want_docx, want_pdf the formats asked for.
     */
    ReportWorker(engine::ProjectDocument project, QString folder, QString name,
                 bool want_docx, bool want_pdf, QObject* parent = nullptr);
    ~ReportWorker() override;

    /// Replaces the report writer (report_docx::build_report by default).
    /// Only before start().
    void set_builder(Builder builder);
    /// Replaces the converter (pdf_export::convert with the program's fonts
    /// by default). Only before start().
    void set_converter(Converter converter);

    static Builder default_builder();
    static Converter default_converter();

signals:
    void progress(int percent, const QString& message);
    void done(bool ok, const QString& docx, const QString& pdf, const QString& message);

protected:
    void run() override;

private:
    engine::ProjectDocument project;
    QString folder;
    QString name;
    bool want_docx;
    bool want_pdf;
    Builder builder_;
    Converter converter_;
};

} // namespace app

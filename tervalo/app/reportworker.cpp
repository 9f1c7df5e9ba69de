#include "app/reportworker.h"

#include "app/diagnostic.h"
#include "app/pages/results_texts.h"
#include "app/project/datadir.h"
#include "report_docx/report/build_report.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace app {
namespace {

namespace txt = ui::report;

QString s(QStringView v) { return v.toString(); }

std::filesystem::path to_path(const QString& p)
{
    return std::filesystem::path(p.toStdU16String());
}

} // namespace

ReportWorker::ReportWorker(engine::ProjectDocument project, QString folder, QString name,
                           bool want_docx, bool want_pdf, QObject* parent)
    : QThread(parent),
      project(std::move(project)),
      folder(std::move(folder)),
      name(std::move(name)),
      want_docx(want_docx),
      want_pdf(want_pdf),
      builder_(default_builder()),
      converter_(default_converter())
{
}

ReportWorker::~ReportWorker()
{
    // The job may be waiting for this thread to draw one of its charts: keep
    // serving posted events until it has ended, instead of a bare wait().
    while (!wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ReportWorker::set_builder(Builder builder) { builder_ = std::move(builder); }

void ReportWorker::set_converter(Converter converter) { converter_ = std::move(converter); }

ReportWorker::Builder ReportWorker::default_builder()
{
    return [](const engine::ProjectDocument& project, const QString& docx,
              const Progress& progress) {
        report_docx::build_report(project, to_path(docx), progress);
    };
}

ReportWorker::Converter ReportWorker::default_converter()
{
    return [](const QString& docx, const QString& pdf) {
        pdf_export::ConvertOptions options;
        std::error_code ec;
        const auto fonts = project::assets_dir();
        if (std::filesystem::is_directory(fonts, ec))
            options.font_dir = QString::fromStdU16String(fonts.u16string());
        return pdf_export::convert(docx, pdf, options);
    };
}

void ReportWorker::run()
{
    try {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            throw std::runtime_error(s(txt::FOLDER_FAILED).arg(folder).toStdString());

        const QDir dir(folder);
        QString docx = dir.filePath(name + QStringLiteral(".docx"));
        QString pdf = dir.filePath(name + QStringLiteral(".pdf"));

        builder_(project, docx, [this](int p, const std::string& message) {
            // ⌊0.8 p⌋ in whole numbers, cut toward zero
            emit progress(4 * p / 5, QString::fromStdString(message));
        });

        QString message;
        if (want_pdf) {
            emit progress(85, s(txt::STEP_PDF));
            const pdf_export::ConvertResult made = converter_(docx, pdf);
            if (made.ok) {
                message = s(txt::PDF_MADE).arg(made.text);
            } else {
                message = made.text;
                pdf.clear();
            }
        } else {
            pdf.clear();
        }

        if (!want_docx && !pdf.isEmpty()) {
            QFile::remove(docx);
            docx.clear();
        }

        emit progress(100, s(txt::STEP_END));
        emit done(true, docx, pdf, message);
    } catch (...) {
        emit done(false, QString(), QString(), diagnostic(std::current_exception()));
    }
}

} // namespace app

#include "app/reportjob/reportjob.h"
#include "app/reportjob/report_day.h"

#include "app/project/datadir.h"
#include "app/reportjob/texts.h"
#include "charts/fig_fs.h"
#include "charts/fig_gradation.h"
#include "charts/fig_settlement.h"
#include "charts/render.h"
#include "report_docx/fonts.h"

#include "numtext/digits.h"

#include <QCalendar>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace reportjob {
namespace {

QString s(QStringView v) { return v.toString(); }

std::filesystem::path to_path(const QString& p)
{
    return std::filesystem::path(p.toStdU16String());
}

report_docx::PngBytes png_of(const QImage& image)
{
    const QByteArray bytes = charts::encode_png(image);
    return {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))};
}

using Promise = std::shared_ptr<std::promise<report_docx::PngBytes>>;

/// A picture of \p layout (logical pixels) that \p promise, made here, will
/// bring.
report_docx::PendingPng promised(QSize layout, Promise& promise)
{
    promise = std::make_shared<std::promise<report_docx::PngBytes>>();
    const QSize pixels = charts::image_size(layout);
    return {pixels.width(), pixels.height(), promise->get_future().share()};
}

/// The threads that encode figures: a pool of their own, so that nothing
/// else queued there can hold up an encoding that a writer waits for.
QThreadPool& encoders()
{
    static QThreadPool pool;
    return pool;
}

/// Keeps \p promise with \p image's PNG, encoded on an encoder thread; a
/// failure is kept for the writer to meet.
void encode_later(QImage image, Promise promise)
{
    encoders().start([promise = std::move(promise), image = std::move(image)] {
        try {
            promise->set_value(png_of(image));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

/// A prepared job whose figures are promised but not drawn yet.
struct Undrawn {
    Prepared prepared;
    Promise gradation, fs, settlement;
};

/// Draws the figures of \p job one after another on this (the GUI) thread,
/// each encoded while the next is drawn. When one cannot be drawn, the
/// promises still open are broken with that failure, which is rethrown.
void draw(Undrawn& job)
{
    const engine::AnalysisResult& analysis = job.prepared.analysis;
    try {
        QImage gradation = charts::render_gradation(analysis);
        encode_later(std::move(gradation), std::move(job.gradation));
        QImage fs = charts::render_fs(analysis);
        encode_later(std::move(fs), std::move(job.fs));
        QImage settlement = charts::render_settlement(analysis);
        encode_later(std::move(settlement), std::move(job.settlement));
    } catch (...) {
        for (Promise* open : {&job.gradation, &job.fs, &job.settlement})
            if (*open)
                (*open)->set_exception(std::current_exception());
        throw;
    }
}

void check(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Cancelled();
}

/// The report's own progress (5 to 95) as the job's.
report_docx::Progress report_progress(const Progress& progress, const std::stop_token& stop)
{
    return [&progress, &stop](int percent, const std::string& message) {
        // Between two steps of the report: the place to give up.
        check(stop);
        if (progress)
            progress(job_percent(percent), QString::fromStdString(message));
    };
}

/// The date of an analysis: Solar Hijri in Persian digits, then the
/// Gregorian date in ISO form (left to right).
std::string analysis_date(const QDate& day)
{
    const QString iso = day.toString(Qt::ISODate);
    const QCalendar jalali(QCalendar::System::Jalali);
    if (!jalali.isValid())
        return "\u2066" + iso.toStdString() + "\u2069";
    const QCalendar::YearMonthDay ymd = jalali.partsFromDate(day);
    const QString hijri = QStringLiteral("%1/%2/%3")
                              .arg(ymd.year, 4, 10, QLatin1Char('0'))
                              .arg(ymd.month, 2, 10, QLatin1Char('0'))
                              .arg(ymd.day, 2, 10, QLatin1Char('0'));
    return "\u2066" + numtext::fa(hijri.toStdString()) + "\u2069 (\u2066" + iso.toStdString() + "\u2069)";
}

/// The end of a conversion, as the job's rules want it: the message, and the
/// .docx removed when only the PDF was wanted and it is there. When the
/// conversion failed the .docx stays, as all the user gets.
void settle(Outcome& out, const pdf_export::ConvertResult& made, bool want_docx)
{
    if (made.ok) {
        out.message = s(texts::PDF_MADE).arg(made.text);
    } else {
        out.message = made.text;
        out.pdf_failed = true;
        out.pdf.clear();
    }
    if (!want_docx && !out.pdf.isEmpty()) {
        QFile::remove(out.docx);
        out.docx.clear();
    }
}

} // namespace

Cancelled::Cancelled() : std::runtime_error(s(texts::CANCELLED).toStdString()) {}

QString file_name(const QString& typed)
{
    const QString name = typed.trimmed();
    return name.isEmpty() ? s(texts::DEFAULT_NAME) : name;
}

QString refusal(const Request& request)
{
    if (!request.want_docx && !request.want_pdf)
        return s(texts::NO_FORMAT);
    const QString name = file_name(request.name);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return s(texts::NAME_WITH_FOLDER).arg(name);
    return {};
}

QString program_version() { return QStringLiteral("Tervalo " TERVALO_VERSION); }

namespace {

/// The first part up to the drawing: the analysis, the provenance and the
/// figures' sizes.
Undrawn undrawn(const engine::ProjectDocument& project, const Progress& progress, const QString& project_file)
{
    const std::stop_token never;
    Undrawn job;
    Prepared& prepared = job.prepared;
    prepared.project = project;
    prepared.provenance.project_file =
        project_file.isEmpty() ? std::string() : QFileInfo(project_file).fileName().toStdString();
    prepared.provenance.program = program_version().toStdString();
    prepared.provenance.date = analysis_date(report_day());
    prepared.analysis = report_docx::report_analysis(project, report_progress(progress, never));
    prepared.gradation = promised(charts::gradation_size(prepared.analysis), job.gradation);
    prepared.fs = promised(charts::FS_SIZE, job.fs);
    prepared.settlement = promised(charts::SETTLE_SIZE, job.settlement);
    return job;
}

} // namespace

Prepared prepare(const engine::ProjectDocument& project, const Progress& progress, const QString& project_file)
{
    Undrawn job = undrawn(project, progress, project_file);
    draw(job);
    return std::move(job.prepared);
}

void write_docx(const Prepared& prepared, const QString& docx, const report_docx::Progress& progress)
{
    const report_docx::Figures figures{prepared.gradation, prepared.fs, prepared.settlement};
    report_docx::build_report(prepared.project, prepared.analysis, figures, to_path(docx), progress,
                              prepared.provenance);
}

pdf_export::ConvertOptions convert_options(std::stop_token stop)
{
    pdf_export::ConvertOptions options;
    std::error_code ec;
    if (const auto fonts = project::assets_dir(); std::filesystem::is_directory(fonts, ec))
        options.font_dir = QString::fromStdU16String(fonts.u16string());
    for (const report_docx::FontSubstitute& sub : report_docx::PDF_FONT_SUBSTITUTES) {
        pdf_export::FontReplacement replacement{QString::fromUtf8(sub.font), QString::fromUtf8(sub.family), {}};
        for (const char* file : sub.files)
            replacement.files << QString::fromUtf8(file);
        options.replacements.push_back(std::move(replacement));
    }
    options.stop = std::move(stop);
    return options;
}

Outcome write(const Prepared& prepared, const Request& request, const Progress& progress,
              std::stop_token stop, const Parts& parts)
{
    if (const QString why = refusal(request); !why.isEmpty())
        throw std::invalid_argument(why.toStdString());
    check(stop);
    if (request.folder.isEmpty() || !QDir().mkpath(request.folder))
        throw std::runtime_error(s(texts::FOLDER_FAILED).arg(request.folder).toStdString());

    const QDir dir(request.folder);
    const QString name = file_name(request.name);
    Outcome out;
    out.docx = QDir::cleanPath(dir.absoluteFilePath(name + QStringLiteral(".docx")));
    out.pdf = QDir::cleanPath(dir.absoluteFilePath(name + QStringLiteral(".pdf")));

    const Writer& writer = parts.writer ? parts.writer : Writer(write_docx);
    writer(prepared, out.docx, report_progress(progress, stop));
    if (stop.stop_requested()) {
        QFile::remove(out.docx);
        throw Cancelled();
    }

    if (request.want_pdf) {
        if (progress)
            progress(85, s(texts::STEP_PDF));
        const pdf_export::ConvertOptions options = convert_options(stop);
        const pdf_export::ConvertResult made = parts.converter
                                                   ? parts.converter(out.docx, out.pdf, options)
                                                   : pdf_export::convert(out.docx, out.pdf, options);
        if (stop.stop_requested()) {
            QFile::remove(out.pdf);
            QFile::remove(out.docx);
            throw Cancelled();
        }
        settle(out, made, request.want_docx);
    } else {
        out.pdf.clear();
    }

    if (progress)
        progress(100, s(texts::STEP_END));
    return out;
}

void convert_batch(std::vector<Outcome>& outcomes, bool want_docx, std::stop_token stop, const Parts& parts)
{
    std::vector<pdf_export::Conversion> items;
    std::vector<Outcome*> converted;
    for (Outcome& out : outcomes) {
        if (out.docx.isEmpty())
            continue;
        if (out.pdf.isEmpty())
            out.pdf = QFileInfo(out.docx).dir().filePath(QFileInfo(out.docx).completeBaseName()
                                                         + QStringLiteral(".pdf"));
        items.push_back({out.docx, out.pdf});
        converted.push_back(&out);
    }
    if (items.empty())
        return;
    const pdf_export::ConvertOptions options = convert_options(std::move(stop));
    const std::vector<pdf_export::ConvertResult> made = parts.batch_converter
                                                            ? parts.batch_converter(items, options)
                                                            : pdf_export::convert_all(items, options);
    for (std::size_t i = 0; i < converted.size(); ++i)
        settle(*converted[i],
               i < made.size() ? made[i] : pdf_export::ConvertResult{false, s(texts::CANCELLED)}, want_docx);
}

Outcome run(const engine::ProjectDocument& project, const Request& request, const Progress& progress,
            std::stop_token stop, const Parts& parts)
{
    if (const QString why = refusal(request); !why.isEmpty())
        throw std::invalid_argument(why.toStdString());
    Undrawn job = undrawn(project, progress, request.project_file);
    auto written = std::async(std::launch::async, [&job, &request, &progress, &stop, &parts] {
        return write(job.prepared, request, progress, stop, parts);
    });
    try {
        draw(job);
    } catch (...) {
        written.wait();
        throw;
    }
    return written.get();
}

} // namespace reportjob

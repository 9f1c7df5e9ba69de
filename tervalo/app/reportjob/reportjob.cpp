#include "app/reportjob/reportjob.h"
#include "app/reportjob/report_day.h"

#include "app/project/atomicwrite.h"
#include "app/project/datadir.h"
#include "app/reportjob/texts.h"
#include "charts/fig_fs.h"
#include "charts/fig_gradation.h"
#include "charts/fig_settlement.h"
#include "charts/fig_section.h"
#include "engine/boreholes.h"
#include "engine/verdict.h"
#include "charts/render.h"
#include "engine/input.h"
#include "report_docx/fonts.h"

#include "numtext/digits.h"

#include <QCalendar>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThreadPool>

#include <array>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <semaphore>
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

/// The most drawn figures that wait for their encoding at once. A site's
/// figures are drawn faster than they are encoded; without a bound every
/// one of them (some 10 MB of pixels each) would be held at once.
constexpr std::ptrdiff_t MAX_UNENCODED = 3;

std::counting_semaphore<MAX_UNENCODED>& unencoded()
{
    static std::counting_semaphore<MAX_UNENCODED> free_places(MAX_UNENCODED);
    return free_places;
}

/// Keeps \p promise with \p image's PNG, encoded on an encoder thread; a
/// failure is kept for the writer to meet. Waits, before handing the image
/// on, while MAX_UNENCODED others wait for their encoding.
void encode_later(QImage image, Promise promise)
{
    unencoded().acquire();
    encoders().start([promise = std::move(promise), image = std::move(image)]() mutable {
        try {
            promise->set_value(png_of(image));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
        image = QImage();
        unencoded().release();
    });
}

/// A prepared job whose figures are promised but not drawn yet.
struct Undrawn {
    Prepared prepared;
    Promise gradation, fs, settlement;
    /// A site: each borehole's three figures, then the cross-section.
    std::vector<std::array<Promise, 3>> holes;
    Promise section;
};

/// Draws the three figures of \p analysis into \p promises, each encoded
/// while the next is drawn.
void draw_three(const engine::AnalysisResult& analysis, Promise& gradation, Promise& fs, Promise& settlement)
{
    // Each drawn before its promise is handed on: one that cannot be drawn
    // leaves its promise open, to be broken with the failure.
    QImage grad_image = charts::render_gradation(analysis);
    encode_later(std::move(grad_image), std::move(gradation));
    QImage fs_image = charts::render_fs(analysis);
    encode_later(std::move(fs_image), std::move(fs));
    QImage settle_image = charts::render_settlement(analysis);
    encode_later(std::move(settle_image), std::move(settlement));
}

/// Draws the figures of \p job one after another on this (the GUI) thread,
/// each encoded while the next is drawn. When one cannot be drawn, the
/// promises still open are broken with that failure, which is rethrown.
void draw(Undrawn& job)
{
    const Prepared& prepared = job.prepared;
    try {
        if (prepared.results.empty()) {
            draw_three(prepared.analysis, job.gradation, job.fs, job.settlement);
            return;
        }
        for (std::size_t i = 0; i < prepared.results.size(); ++i)
            draw_three(prepared.results[i], job.holes[i][0], job.holes[i][1], job.holes[i][2]);
        std::vector<double> mags;
        for (const engine::SiteAtM& m : prepared.summary.mags)
            mags.push_back(m.M);
        QImage section = charts::render_section(prepared.summary, prepared.results, *engine::design_magnitude(mags));
        encode_later(std::move(section), std::move(job.section));
    } catch (...) {
        std::vector<Promise*> open{&job.gradation, &job.fs, &job.settlement, &job.section};
        for (auto& three : job.holes)
            for (Promise& p : three)
                open.push_back(&p);
        for (Promise* p : open)
            if (*p)
                (*p)->set_exception(std::current_exception());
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

/// A day in the Solar Hijri calendar with Persian digits ("۱۴۰۳/۰۱/۰۱"),
/// isolated; the ISO date where the calendar is not available.
std::string solar_hijri(const QDate& day)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    if (!jalali.isValid())
        return "\u2066" + day.toString(Qt::ISODate).toStdString() + "\u2069";
    const QCalendar::YearMonthDay ymd = jalali.partsFromDate(day);
    const QString hijri = QStringLiteral("%1/%2/%3")
                              .arg(ymd.year, 4, 10, QLatin1Char('0'))
                              .arg(ymd.month, 2, 10, QLatin1Char('0'))
                              .arg(ymd.day, 2, 10, QLatin1Char('0'));
    return "\u2066" + numtext::fa(hijri.toStdString()) + "\u2069";
}

/// The date of an analysis: Solar Hijri in Persian digits, then the
/// Gregorian date in ISO form (left to right).
std::string analysis_date(const QDate& day)
{
    const QString iso = day.toString(Qt::ISODate);
    const QCalendar jalali(QCalendar::System::Jalali);
    if (!jalali.isValid())
        return "\u2066" + iso.toStdString() + "\u2069";
    return solar_hijri(day) + " (\u2066" + iso.toStdString() + "\u2069)";
}

/// The day a date typed as year/month/day reads as (Persian or Latin digits,
/// "/", "-" or "." between): a Solar Hijri date when the year is below
/// 1700, else a Gregorian one; an invalid QDate for any other text.
QDate typed_day(const std::string& typed)
{
    const QStringList parts = QString::fromStdString(numtext::latin(typed)).trimmed().split(QRegularExpression("[/.-]"));
    if (parts.size() != 3)
        return {};
    bool ok_y = false, ok_m = false, ok_d = false;
    const int y = parts[0].toInt(&ok_y), m = parts[1].toInt(&ok_m), d = parts[2].toInt(&ok_d);
    if (!ok_y || !ok_m || !ok_d)
        return {};
    if (y < 1700) {
        const QCalendar jalali(QCalendar::System::Jalali);
        return jalali.isValid() ? jalali.dateFromParts(y, m, d) : QDate();
    }
    return QDate(y, m, d);
}

/// \p text isolated in the direction of its first strong letter, for a
/// name inside Persian text.
QString isolated(const QString& text) { return QChar(0x2068) + text + QChar(0x2069); }

/// The Persian reason why \p made could not be put at \p target, or none.
std::optional<QString> put(const NewFile& made, const QString& target)
{
    if (const auto why = project::move_over(to_path(made.path()), to_path(target)))
        return s(texts::REPLACE_FAILED).arg(isolated(QFileInfo(target).fileName()), QString::fromStdString(*why));
    return std::nullopt;
}

/// Windows gives these names to devices, whatever the extension.
bool device_name(const QString& name)
{
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
        && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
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

std::string preparer_date(const engine::ProjectDocument& project, const QDate& day)
{
    const engine::ProjectDocument& typed = engine::member(engine::member(project, "info"), "date");
    if (!typed.is_null()) {
        const std::string text = engine::text_of(typed);
        const QDate when = typed_day(text);
        if (when.isValid() && when >= day)
            return text;
    }
    return solar_hijri(day);
}

QString safe_name(const QString& text)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString out;
    bool space = false;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        // direction marks and isolates: invisible, and no part of a name
        if (u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)
            || u == 0xFEFF)
            continue;
        if (c.isSpace()) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty())
            out += QLatin1Char(' ');
        space = false;
        out += (u < 0x20 || u == 0x7F || forbidden.contains(c)) ? QChar(u'_') : c;
    }
    if (out.size() > NAME_LIMIT) {
        out.truncate(NAME_LIMIT);
        if (out.back().isHighSurrogate())
            out.chop(1);
    }
    while (!out.isEmpty() && (out.back() == QLatin1Char('.') || out.back().isSpace()))
        out.chop(1);
    // "_" after the part before the first dot, which is what Windows reads
    if (!out.isEmpty() && device_name(out)) {
        const qsizetype dot = out.indexOf(QLatin1Char('.'));
        out.insert(dot < 0 ? out.size() : dot, QLatin1Char('_'));
    }
    return out;
}

QString default_name(const QString& project_file, const QString& borehole)
{
    if (!project_file.isEmpty())
        if (const QString stem = safe_name(QFileInfo(project_file).completeBaseName()); !stem.isEmpty())
            return stem;
    if (const QString hole = safe_name(borehole); !hole.isEmpty())
        return hole;
    return s(texts::DEFAULT_NAME);
}

Targets targets(const Request& request)
{
    const QDir dir(request.folder);
    const QString name = file_name(request.name);
    return {QDir::cleanPath(dir.absoluteFilePath(name + QStringLiteral(".docx"))),
            QDir::cleanPath(dir.absoluteFilePath(name + QStringLiteral(".pdf")))};
}

std::vector<Existing> existing_files(const Request& request)
{
    if (request.folder.isEmpty() || !refusal(request).isEmpty())
        return {};
    const Targets at = targets(request);
    std::vector<Existing> found;
    if (request.want_docx && QFileInfo(at.docx).isFile())
        found.push_back({at.docx, false});
    if (request.want_pdf && QFileInfo(at.pdf).isFile())
        found.push_back({at.pdf, false});
    if (!request.want_docx && request.want_pdf && QFileInfo(at.docx).isFile())
        found.push_back({at.docx, true});
    return found;
}

NewFile& NewFile::operator=(NewFile&& other) noexcept
{
    if (this != &other) {
        if (!path_.isEmpty())
            QFile::remove(path_);
        path_ = std::exchange(other.path_, QString());
    }
    return *this;
}

NewFile::~NewFile()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
}

namespace {

/// The first part up to the drawing: the analysis, the provenance and the
/// figures' sizes.
Undrawn undrawn(const engine::ProjectDocument& project, const Progress& progress, const QString& project_file)
{
    const std::stop_token never;
    Undrawn job;
    Prepared& prepared = job.prepared;
    // A site of one borehole is reported as that borehole.
    prepared.project = engine::has_boreholes(project) && !reports_site(project) ? engine::borehole_view(project, 0)
                                                                                 : project;
    prepared.provenance.project_file =
        project_file.isEmpty() ? std::string() : QFileInfo(project_file).fileName().toStdString();
    prepared.provenance.program = program_version().toStdString();
    const QDate day = report_day();
    prepared.provenance.date = analysis_date(day);
    prepared.provenance.prepared_date = preparer_date(project, day);
    const report_docx::Progress step = report_progress(progress, never);
    step(5, s(texts::STEP_ANALYSIS).toStdString());
    if (reports_site(project)) {
        prepared.results = engine::analyze_boreholes(project);
        for (const engine::AnalysisResult& res : prepared.results)
            report_docx::require_reportable(res);
        prepared.summary = engine::summarize(engine::borehole_labels(project), prepared.results);
        step(15, s(texts::STEP_FIGURES).toStdString());
        job.holes.resize(prepared.results.size());
        for (std::size_t i = 0; i < prepared.results.size(); ++i)
            prepared.figures.push_back({promised(charts::gradation_size(prepared.results[i]), job.holes[i][0]),
                                        promised(charts::FS_SIZE, job.holes[i][1]),
                                        promised(charts::SETTLE_SIZE, job.holes[i][2])});
        prepared.section = promised(charts::SECTION_SIZE, job.section);
        return job;
    }
    prepared.analysis = engine::analyze(prepared.project);
    report_docx::require_reportable(prepared.analysis);
    step(15, s(texts::STEP_FIGURES).toStdString());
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

bool reports_site(const engine::ProjectDocument& project)
{
    return engine::has_boreholes(project) && engine::borehole_count(project) > 1;
}

void write_docx(const Prepared& prepared, const QString& docx, const report_docx::Progress& progress)
{
    if (!prepared.results.empty()) {
        report_docx::build_site_report(prepared.project, prepared.results, prepared.summary, prepared.figures,
                                       prepared.section, to_path(docx), progress, prepared.provenance);
        return;
    }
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

Staged stage(const Prepared& prepared, const Request& request, const Progress& progress,
             std::stop_token stop, const Parts& parts)
{
    if (const QString why = refusal(request); !why.isEmpty())
        throw std::invalid_argument(why.toStdString());
    check(stop);
    if (request.folder.isEmpty() || !QDir().mkpath(request.folder))
        throw std::runtime_error(s(texts::FOLDER_FAILED).arg(request.folder).toStdString());

    Staged job;
    job.want_docx = request.want_docx;
    job.want_pdf = request.want_pdf;
    job.target = targets(request);
    const QFileInfo docx(job.target.docx);
    const project::Temporaries made =
        request.want_pdf
            ? project::create_beside(to_path(docx.absolutePath()), to_path(docx.completeBaseName()), {".docx", ".pdf"})
            : project::create_beside(to_path(docx.absolutePath()), to_path(docx.completeBaseName()), {".docx"});
    if (made.error)
        throw std::runtime_error(s(texts::STAGING_FAILED)
                                     .arg(request.folder, QString::fromStdString(*made.error))
                                     .toStdString());
    job.new_docx = NewFile(QString::fromStdU16String(made.paths[0].u16string()));
    if (request.want_pdf)
        job.new_pdf = NewFile(QString::fromStdU16String(made.paths[1].u16string()));

    const Writer& writer = parts.writer ? parts.writer : Writer(write_docx);
    writer(prepared, job.new_docx.path(), report_progress(progress, stop));
    check(stop);
    return job;
}

void convert_staged(Staged& job, std::stop_token stop, const Parts& parts)
{
    if (!job.want_pdf || job.made)
        return;
    // The converter makes the file; the empty one that kept its name free
    // would pass for a result.
    QFile::remove(job.new_pdf.path());
    const pdf_export::ConvertOptions options = convert_options(std::move(stop));
    job.made = parts.converter ? parts.converter(job.new_docx.path(), job.new_pdf.path(), options)
                               : pdf_export::convert(job.new_docx.path(), job.new_pdf.path(), options);
}

void convert_batch(std::vector<Staged>& jobs, std::stop_token stop, const Parts& parts)
{
    std::vector<pdf_export::Conversion> items;
    std::vector<Staged*> converted;
    for (Staged& job : jobs) {
        if (!job.want_pdf || job.made)
            continue;
        QFile::remove(job.new_pdf.path());
        items.push_back({job.new_docx.path(), job.new_pdf.path()});
        converted.push_back(&job);
    }
    if (items.empty())
        return;
    const pdf_export::ConvertOptions options = convert_options(std::move(stop));
    const std::vector<pdf_export::ConvertResult> made = parts.batch_converter
                                                            ? parts.batch_converter(items, options)
                                                            : pdf_export::convert_all(items, options);
    for (std::size_t i = 0; i < converted.size(); ++i)
        converted[i]->made = i < made.size() ? made[i] : pdf_export::ConvertResult{false, s(texts::CANCELLED)};
}

Outcome deliver(Staged& job)
{
    const bool pdf_made = job.want_pdf && job.made && job.made->ok && QFileInfo::exists(job.new_pdf.path());
    Outcome out;
    if (job.want_pdf) {
        if (pdf_made) {
            out.message = s(texts::PDF_MADE).arg(job.made->text);
        } else {
            out.message = job.made ? job.made->text : s(texts::CANCELLED);
            out.pdf_failed = true;
        }
    }

    // When the PDF was not made, the .docx is all the user gets.
    if (job.want_docx || !pdf_made) {
        if (const auto why = put(job.new_docx, job.target.docx))
            throw std::runtime_error(why->toStdString());
        out.docx = job.target.docx;
    }
    if (pdf_made) {
        if (const auto why = put(job.new_pdf, job.target.pdf)) {
            if (out.docx.isEmpty())
                throw std::runtime_error(why->toStdString());
            out.message = *why;
            out.pdf_failed = true;
        } else {
            out.pdf = job.target.pdf;
        }
    }
    if (out.pdf_failed && QFileInfo(job.target.pdf).isFile())
        out.message += QLatin1Char('\n') + s(texts::OLD_PDF_KEPT).arg(isolated(QFileInfo(job.target.pdf).fileName()));
    return out;
}

Outcome write(const Prepared& prepared, const Request& request, const Progress& progress,
              std::stop_token stop, const Parts& parts)
{
    Staged job = stage(prepared, request, progress, stop, parts);
    if (request.want_pdf) {
        if (progress)
            progress(85, s(texts::STEP_PDF));
        convert_staged(job, stop, parts);
        check(stop);
    }
    Outcome out = deliver(job);
    if (progress)
        progress(100, s(texts::STEP_END));
    return out;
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

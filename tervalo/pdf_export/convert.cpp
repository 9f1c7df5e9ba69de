/*
 * Turns Word documents into PDFs by trying office routes in turn until one leaves a file at the
 * target. convert wraps convert_unguarded and makes failed results of exceptions; convert_all
 * divides the items among threads, each working on its own share, and joins the results in item
 * order. Outside Windows a batch keeps a shrinking list of documents that have no PDF yet and
 * hands the whole list to each LibreOffice candidate. Since a file at the target counts as proof
 * of success, old output must be cleared before the first attempt.
 */
#include "pdf_export/convert.h"

#include "pdf_export/soffice_attempt.h"
#include "pdf_export/soffice_candidates.h"
#include "pdf_export/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <future>
#include <thread>

#ifdef _WIN32
#include "pdf_export/word_com.h"
#include "pdf_export/word_converter.h"

#include <QDir>
#endif

namespace pdf_export {

namespace {

ConvertResult failed(const QStringList& lines)
{
    return {false, QString::fromUtf8(texts::NEEDS_OFFICE) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))};
}

QString prefixed(const char* prefix, const QString& description)
{
    return QString::fromUtf8(prefix) + description;
}

#ifdef _WIN32
/// Runs one of the Word routes; a failure becomes a line of lines.
template <typename Route>
bool word_route(Route route, const char* prefix, QStringList& lines)
{
    try {
        route();
        return true;
    } catch (const std::exception& e) {
        lines << prefixed(prefix, QString::fromUtf8(e.what()));
    } catch (...) {
        lines << prefixed(prefix, QStringLiteral("unknown error"));
    }
    return false;
}
#endif

ConvertResult convert_unguarded(const QString& docx, const QString& pdf, const ConvertOptions& options)
{
    QStringList lines;
    const QString docx_abs = QFileInfo(docx).absoluteFilePath();
    const QString pdf_abs = QFileInfo(pdf).absoluteFilePath();

    // An old file at pdf would pass for the result of a failed attempt; the
    // document itself is never taken for one.
    if (QFileInfo::exists(pdf_abs) && (QFileInfo(pdf_abs) == QFileInfo(docx_abs) || !QFile::remove(pdf_abs)))
        return failed({prefixed(texts::PREFIX_PDF, QString::fromUtf8(texts::PDF_NOT_REPLACEABLE).arg(pdf_abs))});

    // A stopped conversion leaves no PDF behind, whole or partial.
    const auto stopped = [&] {
        // The lines of the attempts made so far stay in the result, with the cancellation as the
        // last one.
        QFile::remove(pdf_abs);
        lines << QString::fromUtf8(texts::CANCELLED);
        return failed(lines);
    };

#ifdef _WIN32
    const std::wstring wdocx = QDir::toNativeSeparators(docx_abs).toStdWString();
    const std::wstring wpdf = QDir::toNativeSeparators(pdf_abs).toStdWString();
    if (options.stop.stop_requested())
        return stopped();
    // Both conditions count: a route that returns without an error but leaves no file falls
    // through to the next one.
    if (word_route([&] { _word_com(wdocx, wpdf); }, texts::PREFIX_WORD, lines) && QFileInfo::exists(pdf_abs))
        return {true, QString::fromUtf8(texts::ENGINE_WORD)};
    if (options.stop.stop_requested())
        return stopped();
    if (word_route([&] { _word_converter(wdocx, wpdf, options.timeout); }, texts::PREFIX_CONVERTER, lines)
        && QFileInfo::exists(pdf_abs))
        return {true, QString::fromUtf8(texts::ENGINE_CONVERTER)};
#endif

    auto candidates = _soffice_candidates();
    while (const auto exe = candidates.next()) {
        if (options.stop.stop_requested())
            return stopped();
        // The returned optional holds a failure, so an empty one means the run went well. After a
        // stopped run the loop comes back to the check above, unless this was the last candidate;
        // the check behind the loop covers that case.
        if (const auto failure = _soffice_attempt(*exe, docx_abs, pdf_abs, options)) {
            lines << prefixed(texts::PREFIX_LIBREOFFICE, *failure);
            continue;
        }
        if (QFileInfo::exists(pdf_abs))
            return {true, QString::fromUtf8(texts::ENGINE_LIBREOFFICE)};
    }
    if (options.stop.stop_requested())
        return stopped();
    return failed(lines);
}

} // namespace

namespace {

std::vector<ConvertResult> convert_all_unguarded(const std::vector<Conversion>& items,
                                                 const ConvertOptions& options)
{
    // results and lines go by the item's place in items. pending shrinks as PDFs appear, so
    // pending_index carries each entry's original place; the two must be filled and moved in step.
    std::vector<ConvertResult> results(items.size());
    std::vector<QStringList> lines(items.size());
    std::vector<Conversion> pending;  // absolute paths
    std::vector<std::size_t> pending_index;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString docx_abs = QFileInfo(items[i].docx).absoluteFilePath();
        const QString pdf_abs = QFileInfo(items[i].pdf).absoluteFilePath();
        if (QFileInfo::exists(pdf_abs) && (QFileInfo(pdf_abs) == QFileInfo(docx_abs) || !QFile::remove(pdf_abs))) {
            results[i] = failed(
                {prefixed(texts::PREFIX_PDF, QString::fromUtf8(texts::PDF_NOT_REPLACEABLE).arg(pdf_abs))});
            continue;
        }
        pending.push_back({docx_abs, pdf_abs});
        pending_index.push_back(i);
    }

#ifdef _WIN32
    // Word converts one document per call; the batch only saves the
    // LibreOffice starts.
    for (std::size_t k = 0; k < pending.size(); ++k)
        results[pending_index[k]] = convert(pending[k].docx, pending[k].pdf, options);
    return results;
#else
    auto candidates = _soffice_candidates();
    while (!pending.empty()) {
        const auto exe = candidates.next();
        if (!exe || options.stop.stop_requested())
            break;
        // One run takes all pending documents, so a failure describes the run and not a single
        // document.
        const auto failure = _soffice_attempt_all(*exe, pending, options);
        std::vector<Conversion> still;
        std::vector<std::size_t> still_index;
        for (std::size_t k = 0; k < pending.size(); ++k) {
            // The file decides, not the run's outcome: with three documents and a crash after the
            // second PDF, two succeed and only the third goes on to the next candidate.
            if (QFileInfo::exists(pending[k].pdf)) {
                results[pending_index[k]] = {true, QString::fromUtf8(texts::ENGINE_LIBREOFFICE)};
                continue;
            }
            if (failure)
                lines[pending_index[k]] << prefixed(texts::PREFIX_LIBREOFFICE, *failure);
            still.push_back(pending[k]);
            still_index.push_back(pending_index[k]);
        }
        pending = std::move(still);
        pending_index = std::move(still_index);
    }
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const std::size_t i = pending_index[k];
        if (options.stop.stop_requested()) {
            QFile::remove(pending[k].pdf);
            lines[i] << QString::fromUtf8(texts::CANCELLED);
        }
        results[i] = failed(lines[i]);
    }
    if (options.stop.stop_requested()) {
        // A stopped batch leaves no PDF of it behind.
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Only items that succeeded lose their file. One refused at the start has ok false, so
            // the file that could not be replaced, perhaps the document itself, stays.
            if (results[i].ok) {
                QFile::remove(QFileInfo(items[i].pdf).absoluteFilePath());
                results[i] = failed({QString::fromUtf8(texts::CANCELLED)});
            }
        }
    }
    return results;
#endif
}

} // namespace

std::size_t office_count(std::size_t documents, unsigned cores)
{
#ifdef _WIN32
    (void)documents;
    (void)cores;
    return 1;  // Word takes the documents one by one
#else
    // std::thread::hardware_concurrency may return 0 when the number is unknown, and the list may
    // be empty; the outer max turns both into 1. Ten documents on 8 cores give 4, three on 2 cores
    // give 2.
    return std::max<std::size_t>(1, std::min<std::size_t>({documents, cores, MAX_OFFICES}));
#endif
}

std::vector<ConvertResult> convert_all(const std::vector<Conversion>& items, const ConvertOptions& options)
{
    // Failures stay within a share: each of its items gets the same failed result, so the vector
    // keeps the length of the share and the joined results still match items.
    const auto guarded = [&options](const std::vector<Conversion>& part) {
        try {
            return convert_all_unguarded(part, options);
        } catch (const std::exception& e) {
            return std::vector<ConvertResult>(part.size(), failed({QString::fromUtf8(e.what())}));
        } catch (...) {
            return std::vector<ConvertResult>(part.size(), failed({}));
        }
    };
    const std::size_t offices = office_count(items.size(), std::thread::hardware_concurrency());
    if (offices <= 1)
        return guarded(items);

    // Consecutive shares, as even as they can be; each office its own thread.
    std::vector<std::future<std::vector<ConvertResult>>> running;
    std::size_t begin = 0;
    for (std::size_t k = 0; k < offices; ++k) {
        // Dividing what is left by the offices left evens out the remainder: 10 documents among 4
        // offices become shares of 2, 2, 3 and 3.
        const std::size_t end = begin + (items.size() - begin) / (offices - k);
        // guarded holds options by reference, which works because the futures are waited for
        // before this function returns.
        running.push_back(std::async(std::launch::async, guarded,
                                     std::vector<Conversion>(items.begin() + std::ptrdiff_t(begin),
                                                             items.begin() + std::ptrdiff_t(end))));
        begin = end;
    }
    std::vector<ConvertResult> results;
    results.reserve(items.size());
    // Shares are read in the order they were started, whichever ends first, which keeps the order
    // of items.
    for (auto& share : running)
        for (ConvertResult& r : share.get())
            results.push_back(std::move(r));
    return results;
}

ConvertResult convert(const QString& docx, const QString& pdf, const ConvertOptions& options)
{
    try {
        return convert_unguarded(docx, pdf, options);
    } catch (const std::exception& e) {
        return failed({QString::fromUtf8(e.what())});
    } catch (...) {
        return failed({});
    }
}

} // namespace pdf_export

/*
 * Turns a caught exception into lines of text in two voices: describe gives kinds and type names,
 * tell gives interface sentences for the user. Both take the message first, then the context
 * frames of an engine::Error, then the nested cause by calling themselves, appending to one list
 * that the public functions join with line feeds. The overloads that take an exception_ptr rethrow
 * it, since only a catch clause gives access to the captured object.
 */
#include "app/diagnostic.h"

#include "app/ui_texts.h"
#include "engine/error.h"

#include <QStringList>

#include <cxxabi.h>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <memory>
#include <typeinfo>

namespace app {
namespace {

QString type_name(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so std::free has to release it. When demangling
    // fails, the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void describe(const std::exception& error, QStringList& lines)
{
    QString kind;
    const auto* engine_error = dynamic_cast<const engine::Error*>(&error);
    if (engine_error)
        kind = QString::fromStdString(engine_error->kind());
    else
        kind = type_name(typeid(error));
    lines << kind + QStringLiteral(": ") + QString::fromUtf8(error.what());
    if (engine_error) {
        for (const auto& frame : engine_error->chain())
            lines << QStringLiteral("  ↳ ") + QString::fromStdString(frame);
    }
    // Nothing is thrown here unless the error also carries a nested exception, so the recursion
    // ends at the innermost cause.
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& nested) {
        lines << QStringLiteral("caused by:");
        describe(nested, lines);
    } catch (...) {
        lines << QStringLiteral("caused by:") << QStringLiteral("unknown: ")
                 + QStringLiteral("an exception that is not a std::exception");
    }
}

// One character from U+0600 to U+06FF is enough, so a Persian sentence that quotes a Latin file
// name still counts.
bool has_persian(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    return false;
}

void tell(const std::exception& error, QStringList& lines)
{
    const QString what = QString::fromUtf8(error.what());
    // The type tests come before the language test, so a file-system error gets the sentence
    // naming its file even when its message holds Persian letters.
    if (const auto* engine_error = dynamic_cast<const engine::Error*>(&error)) {
        lines << what;
        for (const auto& frame : engine_error->chain())
            lines << QStringLiteral("  ↳ ") + QString::fromStdString(frame);
    } else if (const auto* fs_error = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        lines << ui::s(ui::FAIL_FILE).arg(ui::ltr(QString::fromStdU16String(fs_error->path1().u16string())))
              << ui::s(ui::FAIL_DETAIL).arg(ui::ltr(QString::fromStdString(fs_error->code().message())));
    } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
        lines << ui::s(ui::FAIL_MEMORY);
    } else if (has_persian(what)) {
        lines << what;
    } else {
        lines << ui::s(ui::FAIL_UNEXPECTED);
        if (!what.isEmpty())
            lines << ui::s(ui::FAIL_DETAIL).arg(ui::ltr(what));
    }
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& nested) {
        lines << ui::s(ui::FAIL_CAUSE);
        tell(nested, lines);
    } catch (...) {
        lines << ui::s(ui::FAIL_CAUSE) << ui::s(ui::FAIL_UNEXPECTED);
    }
}

} // namespace

QString explain(std::exception_ptr error)
{
    QStringList lines;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        tell(e, lines);
    } catch (...) {
    }
    // Still empty for a null pointer and for an exception that is not a std::exception; both get
    // the general sentence.
    if (lines.isEmpty())
        lines << ui::s(ui::FAIL_UNEXPECTED);
    return lines.join(QLatin1Char('\n'));
}

QString diagnostic(const std::exception& error)
{
    QStringList lines;
    describe(error, lines);
    return lines.join(QLatin1Char('\n'));
}

QString diagnostic(std::exception_ptr error)
{
    try {
        // A null pointer skips the rethrow and ends at the same "unknown" line as a foreign
        // exception.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return diagnostic(e);
    } catch (...) {
    }
    return QStringLiteral("unknown: an exception that is not a std::exception");
}

} // namespace app

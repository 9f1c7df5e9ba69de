#include "app/diagnostic.h"

#include "engine/error.h"

#include <QStringList>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace app {
namespace {

QString type_name(const std::type_info& type)
{
    int status = 0;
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

} // namespace

QString diagnostic(const std::exception& error)
{
    QStringList lines;
    describe(error, lines);
    return lines.join(QLatin1Char('\n'));
}

QString diagnostic(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return diagnostic(e);
    } catch (...) {
    }
    return QStringLiteral("unknown: an exception that is not a std::exception");
}

} // namespace app

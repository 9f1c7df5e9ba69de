/*
 * Gives the modes their shared way from a file name to a document they can work on, plus path
 * conversion, error printing and the stored program arguments. The loaders read with _read and
 * finish with _valid; when one borehole is wanted, chosen_borehole picks it in between. Each
 * refusal is printed where it is found and returned as an empty optional, so a caller has only to
 * return its failure status.
 */
#include "app/cli/common.h"

#include "app/project/cellcheck.h"
#include "app/project/messages.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"

#include "engine/boreholes.h"
#include "engine/error.h"
#include "numtext/digits.h"

#include <iostream>

namespace cli {
namespace {

int g_argc = 0;
// Stands in until set_process_args runs: an empty argument list that still ends in a null pointer,
// as argv does.
char* g_no_args[] = {nullptr};
char** g_argv = g_no_args;

} // namespace

std::filesystem::path arg_path(const std::string& utf8)
{
    // The char8_t string makes the path constructor read the bytes as UTF-8; from plain char it
    // would assume the system's narrow encoding, which on Windows may be another code page.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8_text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

void set_process_args(int argc, char** argv)
{
    // Only the pointer is kept, so the argv array has to outlive every later use.
    g_argc = argc;
    g_argv = argv;
}

// Returned by reference because QApplication holds on to the argc it is given and may lower it
// when it takes out its own options.
int& process_argc() { return g_argc; }

char** process_argv() { return g_argv; }

namespace {

std::optional<engine::ProjectDocument> _read(const std::string& path)
{
    try {
        return project::read_file(arg_path(path));
    } catch (const project::FileError& e) {
        std::cerr << e.what() << '\n';
        return std::nullopt;
    }
}

std::optional<engine::ProjectDocument> _valid(engine::ProjectDocument doc)
{
    // A single message is enough to refuse the document, and all of them are printed first so the
    // user can correct them in one go.
    const auto messages = project::validate(doc);
    if (!messages.empty()) {
        for (const auto& m : messages)
            std::cerr << m << '\n';
        return std::nullopt;
    }
    // Unusual values: no one is there to confirm them, so they are said
    // and the mode goes on.
    for (const auto& w : project::value_warnings(doc))
        std::cerr << project::msg::WARNING_PREFIX << w << '\n';
    return doc;
}

} // namespace

std::optional<engine::ProjectDocument> load_valid_project(const std::string& path)
{
    auto doc = _read(path);
    return doc ? _valid(std::move(*doc)) : std::nullopt;
}

std::string borehole_names(const engine::ProjectDocument& doc)
{
    std::string out;
    for (std::size_t i = 0; i < engine::borehole_count(doc); ++i)
        out += (i ? "، " : "") + project::isolated(engine::borehole_name(doc, i));
    return out;
}

std::optional<std::size_t> chosen_borehole(const std::string& path, const engine::ProjectDocument& doc,
                                           const std::string& borehole)
{
    // Prints one refusal and returns nullopt, so the tests below can return its result directly.
    // Every text is offered the same four values in the same order.
    const auto say = [&](std::string_view text) {
        std::cerr << project::msg::fill(text, {project::isolated(path),
                                               numtext::fa_int(static_cast<long long>(engine::borehole_count(doc))),
                                               borehole_names(doc), project::isolated(borehole)})
                  << '\n';
        return std::nullopt;
    };
    // The spelled-out optional gives the conditional a common type, since say returns nullopt_t,
    // which does not combine with a plain 0.
    if (!engine::has_boreholes(doc))
        return borehole.empty() ? std::optional<std::size_t>(0) : say(project::msg::NO_BOREHOLES);
    if (borehole.empty() && engine::borehole_count(doc) == 1)
        return 0;
    if (borehole.empty())
        return say(project::msg::CHOOSE_BOREHOLE);
    const auto i = engine::find_borehole(doc, borehole);
    return i ? i : say(project::msg::NO_SUCH_BOREHOLE);
}

std::optional<engine::ProjectDocument> load_valid_borehole(const std::string& path, const std::string& borehole)
{
    const auto doc = _read(path);
    if (!doc)
        return std::nullopt;
    const auto i = chosen_borehole(path, *doc, borehole);
    if (!i)
        return std::nullopt;
    // Validation comes after the choice and sees the borehole's view, not the whole site.
    return _valid(engine::borehole_view(*doc, *i));
}

std::optional<engine::ProjectDocument> load_valid_report(const std::string& path, const std::string& borehole)
{
    auto doc = _read(path);
    if (!doc)
        return std::nullopt;
    // A site of three boreholes without a name is kept whole; a site of one, or any name given,
    // goes on to the choice below.
    if (borehole.empty() && engine::has_boreholes(*doc) && engine::borehole_count(*doc) > 1)
        return _valid(std::move(*doc));
    const auto i = chosen_borehole(path, *doc, borehole);
    if (!i)
        return std::nullopt;
    return _valid(engine::borehole_view(*doc, *i));
}

void print_failure(const std::string& what, const std::exception& e)
{
    std::cerr << "tervalo: " << what << " failed";
    // The cast gives null for exceptions of other types, which then print only their message.
    if (const auto* err = dynamic_cast<const engine::Error*>(&e)) {
        std::cerr << " [" << err->kind() << "]: " << err->what() << '\n';
        if (!err->chain().empty()) {
            std::cerr << "  at:";
            // A chain of "a" and "b" prints as "at: a > b".
            for (std::size_t i = 0; i < err->chain().size(); ++i)
                std::cerr << (i ? " > " : " ") << err->chain()[i];
            std::cerr << '\n';
        }
    } else {
        std::cerr << ": " << e.what() << '\n';
    }
}

int usage_error(const std::string& message)
{
    std::cerr << "tervalo: " << message << "\nTry 'tervalo --help'.\n";
    return RC_USAGE;
}

} // namespace cli

#include "app/cli/common.h"

#include "app/project/messages.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"

#include "engine/error.h"

#include <iostream>

namespace cli {
namespace {

int g_argc = 0;
char* g_no_args[] = {nullptr};
char** g_argv = g_no_args;

} // namespace

std::filesystem::path arg_path(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8_text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

void set_process_args(int argc, char** argv)
{
    g_argc = argc;
    g_argv = argv;
}

int& process_argc() { return g_argc; }

char** process_argv() { return g_argv; }

std::optional<engine::ProjectDocument> load_valid_project(const std::string& path)
{
    engine::ProjectDocument doc;
    try {
        doc = project::read_file(arg_path(path));
    } catch (const project::FileError& e) {
        std::cerr << e.what() << '\n';
        return std::nullopt;
    }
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

void print_failure(const std::string& what, const std::exception& e)
{
    std::cerr << "tervalo: " << what << " failed";
    if (const auto* err = dynamic_cast<const engine::Error*>(&e)) {
        std::cerr << " [" << err->kind() << "]: " << err->what() << '\n';
        if (!err->chain().empty()) {
            std::cerr << "  at:";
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

/**
 * \file fuzz_markup.cpp
 * \brief Fuzz target: arbitrary texts through the report writer's text
 *   operations and its inline markup, then the package saved and read back.
 *
 * Rules: nothing but the expected refusals is thrown; every XML part of the
 * saved package is well-formed; headings and the page header keep their
 * texts; each table written is in the body.
 */
#include "markup_doc.h"

#include "fuzz_check.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tervalo_fuzz_markup_" + std::to_string(::getpid()) + ".docx"))
            .string();
    report_docx::R r;
    const fuzzdoc::Expected expected = fuzzdoc::write(r, data, size);
    r.save(path);
    fuzzdoc::check_saved(path, expected);
    std::filesystem::remove(path);
    return 0;
}

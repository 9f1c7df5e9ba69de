// Driver that pulls every Windows route into one executable, so that the
// cross link finds any missing definition or system library.
#include "pdf_export/program_files.h"
#include "pdf_export/word_com.h"
#include "pdf_export/word_converter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::wstring docx(argv[1], argv[1] + std::char_traits<char>::length(argv[1]));
    const std::wstring pdf(argv[2], argv[2] + std::char_traits<char>::length(argv[2]));
    int failures = 0;
    for (int which = 0; which < 2; ++which)
        std::printf("program folder %d: %s\n", which, pdf_export::_program_files_soffice(which) ? "yes" : "no");
    try {
        pdf_export::_word_com(docx, pdf);
    } catch (const std::exception& e) {
        std::printf("Word: %s\n", e.what());
        ++failures;
    }
    try {
        pdf_export::_word_converter(docx, pdf, std::chrono::seconds(240));
    } catch (const std::exception& e) {
        std::printf("docx2pdf: %s\n", e.what());
        ++failures;
    }
    return failures;
}

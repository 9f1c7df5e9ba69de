/// \file fonts.h
/// \brief The report's fonts, and the font shipped with the program that a
///   PDF converter sets in place of the Persian one. The one place these
///   names are written: the document writer and the report job (which hands
///   the substitutes to the PDF converter) both read them from here.
#pragma once

namespace report_docx {

/// Complex-script font (w:cs of w:rFonts): the Persian text.
inline constexpr const char* FA_FONT = "B Nazanin";
/// Latin and East Asian font (w:ascii, w:hAnsi, w:eastAsia).
inline constexpr const char* EN_FONT = "Times New Roman";

/// A font the report names that a converter seldom has, and the font in the
/// program's assets folder that takes its place in the PDF.
struct FontSubstitute {
    const char* font;      ///< the font as the report names it
    const char* family;    ///< the family name inside the files below
    const char* files[2];  ///< regular and bold, in the assets folder
};

/// The substitutes of the report's fonts. Times New Roman needs none: every
/// office has it or a metric-compatible stand-in.
inline constexpr FontSubstitute PDF_FONT_SUBSTITUTES[] = {
    {FA_FONT, "Vazirmatn", {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}},
};

}  // namespace report_docx

/**
 * \file soffice_profile.h
 * \brief A private, temporary LibreOffice user profile for one conversion.
 *
 * LibreOffice hands a conversion to an instance already running with the same
 * profile, and two conversions sharing a profile fail when started together;
 * a profile of its own keeps each run independent of the user's LibreOffice.
 * The profile can also carry the report's substitute font: the Vazirmatn
 * files go into its font folder, and a replacement table sets Vazirmatn in
 * place of "B Nazanin", which is seldom installed.
 */
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pdf_export {

/// Font named by the report for Persian text.
inline constexpr const char* REPORT_FONT = "B Nazanin";
/// Family of the bundled font that LibreOffice uses in its place.
inline constexpr const char* SUBSTITUTE_FONT = "Vazirmatn";
/// Files of the bundled font, looked for in the fonts folder.
inline constexpr const char* SUBSTITUTE_FONT_FILES[] = {"Vazirmatn-Regular.ttf",
                                                        "Vazirmatn-Bold.ttf"};

/// Temporary profile folder, removed with the object.
class SofficeProfile {
public:
    /// Creates the profile; with a non-empty font_dir it also installs the
    /// substitute font files found there and the replacement table.
    explicit SofficeProfile(const QString& font_dir);

    /// Empty when the profile is ready, otherwise what went wrong.
    QString error() const { return error_; }
    /// The argument that points LibreOffice at this profile.
    QString argument() const;

private:
    QString install_fonts(const QString& font_dir);

    QTemporaryDir dir_;
    QString error_;
};

} // namespace pdf_export

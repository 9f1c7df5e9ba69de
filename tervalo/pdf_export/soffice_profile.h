/**
 * \file soffice_profile.h
 * \brief A private, temporary LibreOffice user profile for one conversion.
 *
 * LibreOffice hands a conversion to an instance already running with the same
 * profile, and two conversions sharing a profile fail when started together;
 * a profile of its own keeps each run independent of the user's LibreOffice.
 * The profile can also carry substitute fonts for fonts that are seldom
 * installed: their files go into its font folder, and a replacement table
 * sets each in place of the font the document names (ConvertOptions).
 * Its registry also has digits shaped after the language of their text.
 */
#pragma once

#include "pdf_export/convert.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace pdf_export {

/// Temporary profile folder, removed with the object.
class SofficeProfile {
public:
    /// Creates the profile; with a non-empty font_dir it also installs the
    /// files of the replacements found there and their replacement table.
    SofficeProfile(const QString& font_dir, const std::vector<FontReplacement>& replacements);

    /// Empty when the profile is ready, otherwise what went wrong.
    QString error() const { return error_; }
    /// The argument that points LibreOffice at this profile.
    QString argument() const;

private:
    /// Copies the font files and sets \p entries to their replacement table.
    QString install_fonts(const QString& font_dir, const std::vector<FontReplacement>& replacements,
                          QString& entries);
    QString write_registry(const QString& entries);

    QTemporaryDir dir_;
    QString error_;
};

} // namespace pdf_export

#include "pdf_export/soffice_profile.h"

#include "pdf_export/texts.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace pdf_export {

namespace {

/// Registry entries of the profile; %1 the font replacement entries.
///
/// Digits follow the language of their text ("context" numerals, 3), as
/// Word shows them to a Persian user: digits in Persian text, such as the
/// page numbers, in Persian shapes; digits in Latin text stay Latin.
///
/// Pictures go into the PDF as they are in the document, losslessly: the
/// figures are line drawings at more than 300 dpi on the page, which the
/// office would otherwise scale down and store as JPEG, blurring lines and
/// text.
///
/// The profile counts as used by a version newer than any office: a new
/// profile otherwise makes the office run its graphics self-tests at start,
/// some three seconds of every conversion, for a screen it never opens.
constexpr const char* PROFILE_XCU = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/I18N/CTL"><prop oor:name="CTLTextNumerals" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Filter/PDF/Export"><prop oor:name="ReduceImageResolution" oor:op="fuse"><value>false</value></prop><prop oor:name="UseLosslessCompression" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>999.9</value></prop></item>
%1</oor:items>
)";

/// Font replacement switched on; precedes the pairs.
constexpr const char* REPLACEMENT_ON = R"(<item oor:path="/org.openoffice.Office.Common/Font/Substitution"><prop oor:name="Replacement" oor:op="fuse"><value>true</value></prop></item>
)";

/// One pair of the table: %1 its node name, %2 the font, %3 the substitute.
constexpr const char* REPLACEMENT_PAIR = R"(<item oor:path="/org.openoffice.Office.Common/Font/Substitution/FontPairs"><node oor:name="%1" oor:op="replace"><prop oor:name="Always" oor:op="fuse"><value>true</value></prop><prop oor:name="OnScreenOnly" oor:op="fuse"><value>false</value></prop><prop oor:name="ReplaceFont" oor:op="fuse"><value>%2</value></prop><prop oor:name="SubstituteFont" oor:op="fuse"><value>%3</value></prop></node></item>
)";

} // namespace

SofficeProfile::SofficeProfile(const QString& font_dir, const std::vector<FontReplacement>& replacements)
    : dir_(QDir::tempPath() + QStringLiteral("/tervalo-lo-XXXXXX"))
{
    if (!dir_.isValid()) {
        error_ = QString::fromUtf8(texts::PROFILE_FAILED).arg(dir_.errorString());
        return;
    }
    QString entries;
    if (!font_dir.isEmpty())
        error_ = install_fonts(font_dir, replacements, entries);
    if (error_.isEmpty())
        error_ = write_registry(entries);
}

QString SofficeProfile::argument() const
{
    return QStringLiteral("-env:UserInstallation=")
        + QUrl::fromLocalFile(dir_.path()).toString(QUrl::FullyEncoded);
}

QString SofficeProfile::install_fonts(const QString& font_dir,
                                     const std::vector<FontReplacement>& replacements, QString& entries)
{
    const QDir user(dir_.filePath(QStringLiteral("user")));
    const QString fonts = user.filePath(QStringLiteral("fonts"));
    QString pairs;
    int n = 0;
    for (const FontReplacement& replacement : replacements) {
        bool any = false;
        for (const QString& file : replacement.files) {
            const QString source = QDir(font_dir).filePath(file);
            if (!QFile::exists(source))
                continue;
            if (!QDir().mkpath(fonts))
                return QString::fromUtf8(texts::PROFILE_FAILED).arg(QDir::toNativeSeparators(fonts));
            QFile in(source);
            if (!in.copy(QDir(fonts).filePath(file)))
                return QString::fromUtf8(texts::PROFILE_FAILED).arg(in.errorString());
            any = true;
        }
        if (any)
            pairs += QString::fromUtf8(REPLACEMENT_PAIR)
                         .arg(QStringLiteral("_%1").arg(n++), replacement.font.toHtmlEscaped(),
                              replacement.substitute.toHtmlEscaped());
    }
    if (!pairs.isEmpty())
        entries = QString::fromUtf8(REPLACEMENT_ON) + pairs;
    return {};
}

QString SofficeProfile::write_registry(const QString& entries)
{
    const QString user = dir_.filePath(QStringLiteral("user"));
    if (!QDir().mkpath(user))
        return QString::fromUtf8(texts::PROFILE_FAILED).arg(QDir::toNativeSeparators(user));
    QFile xcu(QDir(user).filePath(QStringLiteral("registrymodifications.xcu")));
    const QByteArray content = QString::fromUtf8(PROFILE_XCU).arg(entries).toUtf8();
    if (!xcu.open(QIODevice::WriteOnly) || xcu.write(content) != content.size())
        return QString::fromUtf8(texts::PROFILE_FAILED).arg(xcu.errorString());
    return {};
}

} // namespace pdf_export

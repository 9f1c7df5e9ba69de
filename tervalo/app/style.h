/**
 * \file style.h
 * \brief The application's look: accent colours and the one style sheet.
 */
#pragma once

#include <QString>
#include <QStringView>

namespace app {

inline constexpr QStringView ACCENT = u"#10233F";  ///< dark accent
inline constexpr QStringView ACCENT2 = u"#2F6FED"; ///< bright accent

/// The application-wide style sheet. Rules are keyed on object names
/// (Header, Sidebar, PageTitle, PageHint, Card, Stat…, Primary).
const QString& QSS();

/// Style sheet of the three translucent buttons in the header bar.
inline constexpr QStringView HEADER_BUTTON_QSS =
    u"QPushButton{background:rgba(255,255,255,0.14); color:white; border:1px solid rgba(255,255,255,0.35);}"
    u"QPushButton:hover{background:rgba(255,255,255,0.25);}";

/// Style sheet of the unit label beside a number field.
inline constexpr QStringView UNIT_LABEL_QSS = u"color:#6B7C93; min-width:34px;";

/// Style sheet of every data table (alternate row colour).
inline constexpr QStringView DATA_TABLE_QSS = u"QTableWidget { alternate-background-color: #F7FAFD; }";

/// Fill of a table cell whose text does not read as a number, or whose
/// value cannot be right.
inline constexpr QStringView BAD_CELL_FILL = u"#F6C9CE";
/// Fill of a table cell whose value is possible but unusual.
inline constexpr QStringView UNUSUAL_CELL_FILL = u"#FBE8B4";

/// Style sheet of a number field whose typed value was clamped or replaced
/// by its default, until it is edited again.
inline constexpr QStringView MARKED_FIELD_QSS = u"QLineEdit { border: 2px solid #D98A00; background: #FFF4DC; }";

/// Style sheet of the banner that says the results are out of date.
inline constexpr QStringView STALE_BANNER_QSS =
    u"background: #FFF4DC; color: #7A4B00; border: 1px solid #E8C170; border-radius: 8px; padding: 8px 12px;";

} // namespace app

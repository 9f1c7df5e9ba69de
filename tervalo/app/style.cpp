#include "app/style.h"

#include <array>
#include <utility>

namespace app {

namespace {

// Selector and declarations, in the order the rules are applied.
// "{ACCENT}" and "{ACCENT2}" are filled in when the sheet is built.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 41> RULES{{
    {u"*", u"font-size: 13px;"},
    {u"QMainWindow, QScrollArea, QStackedWidget > QWidget", u"background: #F6F8FB;"},
    {u"#Header",
     u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #10233F, stop:0.65 #173563, stop:1 #2459C8);"},
    {u"#HeaderTitle", u"color: white; font-size: 20px; font-weight: 700;"},
    {u"#HeaderSub", u"color: #DCE6F1; font-size: 12px;"},
    {u"#Sidebar",
     u"background: #FFFFFF; border: none; border-left: 1px solid #E1E7EF; padding-top: 8px; outline: 0;"},
    {u"#Sidebar::item", u"padding: 12px 16px; margin: 2px 8px; border-radius: 8px; color: #33475B;"},
    {u"#Sidebar::item:selected", u"background: #E8F0FB; color: {ACCENT}; font-weight: 700;"},
    {u"#Sidebar::item:hover", u"background: #F2F6FC;"},
    {u"#Card", u"background: white; border: 1px solid #E1E7EF; border-radius: 12px;"},
    {u"#PageTitle", u"font-size: 18px; font-weight: 700; color: {ACCENT};"},
    {u"#PageHint", u"color: #6B7C93;"},
    {u"#Stat", u"background: white; border: 1px solid #E1E7EF; border-radius: 12px;"},
    {u"#StatValue", u"font-size: 22px; font-weight: 800; color: {ACCENT};"},
    {u"#StatZones", u"font-size: 13px; font-weight: 700; color: {ACCENT};"},
    {u"#StatLabel", u"color: #6B7C93;"},
    // Counters of results that are out of date, muted as the tables are.
    {u"#StatValue:disabled, #StatZones:disabled, #StatLabel:disabled", u"color: #A9B4C2;"},
    {u"QLineEdit, QDoubleSpinBox",
     u"background: white; border: 1px solid #CBD5E1; border-radius: 6px; padding: 6px 8px; min-height: 22px;"},
    {u"QLineEdit:focus, QDoubleSpinBox:focus", u"border: 1px solid {ACCENT2};"},
    // A field that holds the program's default, not the user's value.
    {u"QLineEdit[fromDefault=\"true\"]", u"border: 1px dashed #B7791F; background: #FFFBEA; color: #7A5B00; font-style: italic;"},
    // A borehole's site value taken from the shared ones: muted; the badge
    // beside each value says where it comes from.
    {u"QLineEdit[inherited=\"true\"], QComboBox[inherited=\"true\"]", u"color: #5B6B80; background: #F1F4F8; font-style: italic;"},
    {u"#SharedBadge", u"color: #6B7C93; font-size: 12px;"},
    {u"#SharedBadge[own=\"true\"]", u"color: #7A4B00; font-weight: 600;"},
    // The boreholes of a site, under the side list.
    {u"#BoreholeBar", u"background: #FFFFFF; border-left: 1px solid #E1E7EF; border-top: 1px solid #E1E7EF;"},
    {u"#BoreholeBarTitle", u"font-weight: 700; color: {ACCENT};"},
    {u"#BoreholeList::item:selected", u"background: #E8F0FB; color: {ACCENT}; font-weight: 700;"},
    {u"QPushButton",
     u"background: white; border: 1px solid #CBD5E1; border-radius: 8px; padding: 7px 14px; color: #1F2D3D;"},
    {u"QPushButton:hover", u"background: #F2F6FC; border-color: {ACCENT2};"},
    // The button with the keyboard focus is ringed (the sheet hides the
    // style's own focus frame); the padding keeps its size.
    {u"QPushButton:focus", u"border: 2px solid {ACCENT2}; padding: 6px 13px;"},
    {u"QPushButton#Primary",
     u"background: {ACCENT}; color: white; border: none; font-weight: 700; padding: 10px 22px;"},
    {u"QPushButton#Primary:hover", u"background: #2A4A80;"},
    {u"QPushButton#Primary:focus", u"border: 2px solid #8FB4FF; padding: 8px 20px;"},
    {u"QPushButton#Primary:disabled", u"background: #9AA9BF;"},
    {u"QTableWidget",
     u"background: white; border: 1px solid #E1E7EF; border-radius: 8px; gridline-color: #E6ECF3; "
     u"selection-background-color: #D6E6FA; selection-color: black;"},
    {u"QHeaderView::section",
     u"background: {ACCENT}; color: white; padding: 6px; border: none; border-left: 1px solid #2E4A7A; "
     u"font-weight: 600;"},
    {u"QGroupBox",
     u"background: white; border: 1px solid #E1E7EF; border-radius: 10px; margin-top: 18px; "
     u"padding: 14px 12px 10px 12px; font-weight: 700; color: {ACCENT};"},
    // Style sheets mirror the position and its offset in right-to-left
    // layouts: "left" puts the title at the right, where a Persian title
    // begins, 12 px in from the box's edge.
    {u"QGroupBox::title", u"subcontrol-origin: margin; subcontrol-position: top left; padding: 0 8px; left: 12px;"},
    {u"QProgressBar",
     u"border: 1px solid #CBD5E1; border-radius: 6px; text-align: center; background: white; height: 18px;"},
    {u"QProgressBar::chunk", u"background: {ACCENT2}; border-radius: 6px;"},
    {u"QTextEdit", u"background: #FBFCFE; border: 1px solid #E1E7EF; border-radius: 8px;"},
    {u"QStatusBar", u"background: white; color: #6B7C93;"},
}};

QString build_qss()
{
    QString sheet;
    for (const auto& [selector, declarations] : RULES) {
        QString body = QString::fromUtf16(declarations);
        body.replace(QStringLiteral("{ACCENT2}"), ACCENT2.toString());
        body.replace(QStringLiteral("{ACCENT}"), ACCENT.toString());
        sheet.append(QStringView(selector)).append(u" { ").append(body).append(u" }\n");
    }
    return sheet;
}

} // namespace

const QString& QSS()
{
    static const QString sheet = build_qss();
    return sheet;
}

} // namespace app

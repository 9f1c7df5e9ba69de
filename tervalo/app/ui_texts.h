/**
 * \file ui_texts.h
 * \brief Every text the window shows: names, titles, labels, hints and messages.
 *
 * The texts are Persian and are kept here, in one place, as UTF-16 literals;
 * the labels and units of the site parameters are the exception: they sit in
 * the parameter table (engine/site_params.h) beside each field's range.
 * Zero-width non-joiners (U+200C) are written as \u200c escapes so that they
 * stay visible in the source.
 */
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace app::ui {

inline QString s(QStringView v) { return v.toString(); }

// ---- application --------------------------------------------------------
inline constexpr QStringView APP_NAME = u"Tervalo";
inline constexpr QStringView APP_FA = u"کاسپیلا";
inline constexpr QStringView VERSION = u"1.0";

/// "{APP_FA} – {APP_NAME} {VERSION}", the window title and the about heading.
inline QString window_title()
{
    return s(APP_FA) + s(u" – ") + s(APP_NAME) + QChar(u' ') + s(VERSION);
}
/// \p text isolated left to right (U+2066 … U+2069): a number, a pair of
/// numbers or a path inside Persian text keeps its own order.
inline QString ltr(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }
/// \p text isolated in the direction of its first strong letter (U+2068 …
/// U+2069): a file name, text typed by the user, a column heading.
inline QString isolated(const QString& text) { return QChar(0x2068) + text + QChar(0x2069); }
/// A file or folder path written as the user's system writes it (with
/// backslashes on Windows), isolated left to right.
inline QString shown_path(const QString& path) { return ltr(QDir::toNativeSeparators(path)); }

/// The window title with the project's file name and Qt's modified mark
/// "[*]": "{name}[*] – {window_title}", or for an untitled project
/// "{UNTITLED}[*] – {window_title}".
inline constexpr QStringView UNTITLED = u"پروژه بی‌نام";
/// The window title's name for the sample project, which has no file of
/// its own: saving it asks for one.
inline constexpr QStringView SAMPLE_NAME = u"پروژهٔ نمونه (فقط برای آشنایی؛ ذخیره با نام تازه)";
inline QString titled(const QString& file_name, bool sample = false)
{
    return (file_name.isEmpty() ? s(sample ? SAMPLE_NAME : UNTITLED) : isolated(file_name)) + s(u"[*] – ")
        + window_title();
}

/// "{APP_FA}  |  {APP_NAME}", the header title.
inline QString header_title() { return s(APP_FA) + s(u"  |  ") + s(APP_NAME); }

inline constexpr QStringView HEADER_SUB =
    u"بررسی استعداد و ارزیابی وقوع روانگرایی بر اساس استاندارد ۲۸۰۰ و مبحث هفتم – تولید خودکار گزارش Word و PDF";
inline constexpr QStringView BTN_OPEN = u"باز کردن";
inline constexpr QStringView BTN_SAVE = u"ذخیره";
inline constexpr QStringView BTN_RUN = u"تحلیل";

inline constexpr QStringView STARTUP_STATUS =
    u"پروژهٔ نمونه بارگذاری شد، برای آشنایی. پروژهٔ خود را با «پروژه جدید» (\u2066Ctrl+N\u2069) آغاز کنید یا "
    u"نمونه را با نام تازه ذخیره کنید.";

// ---- navigation ---------------------------------------------------------
inline constexpr QStringView NAV_INFO = u"مشخصات پروژه";
inline constexpr QStringView NAV_SITE = u"ساختگاه و زلزله";
inline constexpr QStringView NAV_LAYERS = u"لایه\u200cبندی";
inline constexpr QStringView NAV_SAMPLES = u"آزمایش\u200cهای طبقه\u200cبندی";
inline constexpr QStringView NAV_SPT = u"آزمایش SPT";
inline constexpr QStringView NAV_RESULTS = u"تحلیل و نتایج";
inline constexpr QStringView NAV_REPORT = u"تولید گزارش";
inline constexpr QStringView NAV_SITE_RESULTS = u"نتایج ساختگاه";

// ---- menus --------------------------------------------------------------
inline constexpr QStringView MENU_FILE = u"پرونده";
inline constexpr QStringView ACT_NEW = u"پروژه جدید";
inline constexpr QStringView ACT_OPEN = u"باز کردن…";
inline constexpr QStringView ACT_SAVE = u"ذخیره";
inline constexpr QStringView ACT_SAVE_AS = u"ذخیره با نام…";
inline constexpr QStringView ACT_SAMPLE = u"بارگذاری پروژه نمونه";
inline constexpr QStringView ACT_QUIT = u"خروج";
inline constexpr QStringView MENU_RECENT = u"پرونده‌های اخیر";
/// A recent-files entry: its number (Persian digits) and the file's name.
inline QString recent_entry(const QString& number, const QString& file_name)
{
    return number + s(u"  ") + isolated(file_name);
}
inline constexpr QStringView RECENT_MISSING_TITLE = u"پرونده پیدا نشد";
inline QString recent_missing(const QString& path)
{
    return s(u"این پرونده دیگر وجود ندارد و از فهرست پرونده‌های اخیر برداشته شد:\n") + shown_path(path);
}
inline constexpr QStringView MENU_HELP = u"راهنما";
inline constexpr QStringView ACT_ABOUT = u"درباره برنامه";
inline constexpr QStringView ACT_GUIDE = u"راهنمای کاربر";
inline constexpr QStringView GUIDE_TITLE = u"راهنمای کاربر";
inline QString guide_missing(const QString& path)
{
    return s(u"راهنمای کاربر پیدا نشد: ") + shown_path(path);
}

// ---- the analysis menu --------------------------------------------------
inline constexpr QStringView MENU_ANALYSIS = u"تحلیل";
inline constexpr QStringView ACT_RUN = u"اجرای تحلیل";
inline constexpr QStringView ACT_REPORT = u"تولید گزارش با تنظیمات صفحهٔ گزارش";
inline constexpr QStringView ACT_NEXT_PAGE = u"صفحهٔ بعد";
inline constexpr QStringView ACT_PREV_PAGE = u"صفحهٔ قبل";
inline constexpr QStringView MENU_PAGES = u"رفتن به صفحه";

// ---- undo and redo ------------------------------------------------------
inline constexpr QStringView MENU_EDIT = u"ویرایش";
inline constexpr QStringView ACT_UNDO = u"واگرد";
inline constexpr QStringView ACT_REDO = u"ازنو";
/// The undo (redo) entry naming the change it undoes (redoes): "{action}: {change}".
inline QString undo_entry(QStringView action, const QString& change)
{
    return change.isEmpty() ? s(action) : s(action) + s(u": ") + change;
}
// The changes, as the undo and redo entries name them.
inline constexpr QStringView UNDO_CELL = u"ویرایش خانه";
inline constexpr QStringView UNDO_PASTE = u"چسباندن";
inline constexpr QStringView UNDO_CLEAR = u"پاک کردن خانه\u200cها";
inline constexpr QStringView UNDO_ADD_ROW = u"افزودن ردیف";
inline constexpr QStringView UNDO_INSERT_ROW = u"درج ردیف";
inline constexpr QStringView UNDO_DELETE_ROWS = u"حذف ردیف\u200cها";
inline constexpr QStringView UNDO_IMPORT = u"درون\u200cریزی ردیف\u200cها";
inline constexpr QStringView UNDO_SORT = u"مرتب کردن ردیف\u200cها بر حسب عمق";
/// A field's edit: \p field is its label.
inline QString undo_field(const QString& field) { return s(u"ویرایش «%1»").arg(field); }

// ---- import of table rows ----------------------------------------------
inline constexpr QStringView MENU_IMPORT = u"درون‌ریزی از CSV یا Excel";
inline constexpr QStringView ACT_IMPORT_LAYERS = u"لایه‌بندی…";
inline constexpr QStringView ACT_IMPORT_SAMPLES = u"آزمایش‌های طبقه‌بندی…";
inline constexpr QStringView ACT_IMPORT_SPT = u"آزمایش SPT…";
inline constexpr QStringView IMPORT_OPEN_TITLE = u"پرونده جدول برای درون‌ریزی";
inline constexpr QStringView IMPORT_FILTER = u"جدول CSV یا Excel (*.csv *.xlsx *.txt)";
inline constexpr QStringView IMPORT_TITLE = u"درون‌ریزی ردیف‌ها";
inline constexpr QStringView IMPORT_PREVIEW = u"ردیف‌های نخست پرونده:";
inline constexpr QStringView IMPORT_HEADER_ROW = u"سطر نخست سرستون است";
inline constexpr QStringView IMPORT_NO_COLUMN = u"— (هیچ)";
/// A column in the mapping list: its letter and its first-row text.
inline QString import_column(const QString& letter, const QString& heading)
{
    return s(u"ستون ") + isolated(letter) + (heading.isEmpty() ? QString() : s(u" – ") + heading);
}
inline constexpr QStringView IMPORT_REFUSED = u"هیچ ردیفی درون‌ریزی نشد:";
inline constexpr QStringView IMPORT_ENCODING = u"کدگذاری نویسه\u200cهای پرونده:";
/// An encoding in the list: its name, and whether it is the one found.
inline QString import_encoding(const QString& name, bool found)
{
    return isolated(name) + (found ? s(u" (یافته\u200cشده از پرونده)") : QString());
}
/// After the import's own sentence on lost characters, in a CSV file's dialog.
inline constexpr QStringView IMPORT_TRY_ENCODING = u"کدگذاری دیگری را از فهرست بالا برگزینید.";
/// Asked before rows whose text holds \p count lost characters are imported.
inline QString import_lost_question(const QString& count)
{
    return s(u"متن ردیف\u200cهای درون\u200cریزی %1 نویسهٔ ناخوانا (\u2068\uFFFD\u2069) دارد که جای نویسه\u200cهای "
             u"ازدست\u200cرفته نشسته\u200cاند. با این حال درون\u200cریزی شود؟")
        .arg(count);
}
inline QString imported_status(const QString& count)
{
    return count + s(u" ردیف درون‌ریزی شد.");
}

// ---- message boxes ------------------------------------------------------
inline constexpr QStringView ABOUT_TITLE = u"درباره برنامه";
inline QString about_text()
{
    return s(u"<b>") + window_title() + s(u"</b><br><br>"
           u"بررسی استعداد روانگرایی بر اساس استاندارد ۲۸۰۰ (ویرایش چهارم) و مبحث هفتم، "
           u"و ارزیابی وقوع روانگرایی به روش تنش ساده\u200cشده (NCEER 2001 و Idriss–Boulanger 2014) "
           u"برای سه سطح بزرگای زلزله، همراه با تولید خودکار گزارش Word و PDF.<br><br>"
           u"نتایج جنبه کنترل مهندسی دارند و مسئولیت نهایی با مشاور ژئوتکنیک است.");
}
inline constexpr QStringView ERROR_TITLE = u"خطا";
inline constexpr QStringView INCOMPLETE_TITLE = u"داده ناقص";

// ---- project files ------------------------------------------------------
inline constexpr QStringView OPEN_TITLE = u"باز کردن پروژه";
inline constexpr QStringView OPEN_FILTER = u"پروژهٔ Tervalo (*.tervalo.json *.json)";
inline constexpr QStringView SAVE_TITLE = u"ذخیره پروژه";
inline constexpr QStringView SAVE_PROPOSED = u"project.tervalo.json";
inline constexpr QStringView SAVE_FILTER = u"پروژهٔ Tervalo (*.tervalo.json)";

inline QString opened_status(const QString& path) { return s(u"پروژه باز شد: ") + shown_path(path); }
inline QString saved_status(const QString& path) { return s(u"ذخیره شد: ") + shown_path(path); }
inline QString sample_missing_status(const QString& reason)
{
    return s(u"پروژه نمونه خوانده نشد؛ پروژه جدیدی باز شد. ") + reason;
}

// ---- boreholes of a site (the borehole bar) -------------------------------
inline constexpr QStringView BOREHOLES_TITLE = u"گمانه\u200cها";
inline constexpr QStringView BOREHOLES_TIP =
    u"گمانه\u200cهای ساختگاه؛ صفحه\u200cهای داده گمانهٔ برگزیده را نشان می\u200cدهند. "
    u"\u2066F2\u2069 نام را تغییر می\u200cدهد، \u2066Delete\u2069 گمانه را حذف می\u200cکند و "
    u"\u2066Ctrl+\u2191/\u2193\u2069 آن را جابه\u200cجا می\u200cکند.";
inline constexpr QStringView MENU_BOREHOLES = u"گمانه";
inline constexpr QStringView ACT_RUN_SITE = u"تحلیل ساختگاه (همهٔ گمانه\u200cها)";
inline constexpr QStringView ACT_BH_ADD = u"افزودن گمانه";
inline constexpr QStringView TIP_BH_ADD =
    u"گمانهٔ خالی تازه با مقادیر مشترک ساختگاه؛ پروژهٔ تک\u200cگمانه با آن ساختگاه می\u200cشود";
inline constexpr QStringView ACT_BH_DUPLICATE = u"تکثیر گمانه";
inline constexpr QStringView TIP_BH_DUPLICATE = u"رونوشت گمانهٔ برگزیده با همهٔ داده\u200cها و مقادیر خاص آن";
inline constexpr QStringView ACT_BH_RENAME = u"تغییر نام گمانه";
inline constexpr QStringView ACT_BH_DELETE = u"حذف گمانه";
inline constexpr QStringView ACT_BH_UP = u"انتقال گمانه به بالا";
inline constexpr QStringView ACT_BH_DOWN = u"انتقال گمانه به پایین";
inline constexpr QStringView ACT_BH_NEXT = u"گمانهٔ بعدی";
inline constexpr QStringView ACT_BH_PREV = u"گمانهٔ قبلی";
inline constexpr QStringView ACT_BH_FOCUS = u"رفتن به فهرست گمانه\u200cها";
/// The one entry of a project of one borehole whose particulars name none.
inline constexpr QStringView BH_UNNAMED = u"(گمانهٔ بی\u200cنام)";
inline constexpr QStringView BH_NAME_TITLE = u"نام گمانه";
inline constexpr QStringView BH_NAME_BLANK = u"نام گمانه نمی\u200cتواند خالی باشد؛ نام پیشین ماند.";
inline QString bh_name_taken(const QString& name)
{
    return s(u"گمانهٔ دیگری با نام %1 هست؛ نام هر گمانه باید یکتا باشد. نام پیشین ماند.").arg(isolated(name));
}
inline constexpr QStringView BH_DELETE_TITLE = u"حذف گمانه";
inline QString bh_delete_question(const QString& name)
{
    return s(u"گمانهٔ %1 داده دارد (لایه\u200cها، نمونه\u200cها یا آزمایش\u200cها). حذف شود؟ "
             u"با «واگرد» بازمی\u200cگردد.")
        .arg(isolated(name));
}
// where the shown borehole stands, for the cross-section
inline constexpr QStringView BH_CHAINAGE = u"فاصله (\u2066m\u2069):";
inline constexpr QStringView BH_CHAINAGE_TIP =
    u"فاصلهٔ گمانه در امتداد خط مقطع، متر؛ خالی: گمانه\u200cها در مقطع با فاصلهٔ برابر نشان داده می\u200cشوند";
inline constexpr QStringView BH_ELEVATION = u"تراز (\u2066m\u2069):";
inline constexpr QStringView BH_ELEVATION_TIP =
    u"تراز سطح زمین در دهانهٔ گمانه، متر؛ وقتی همهٔ گمانه\u200cها تراز دارند، مقطع بر حسب تراز کشیده می\u200cشود";
inline constexpr QStringView BH_POSITION_NONE = u"ندارد";
inline constexpr QStringView BH_POSITION_TITLE = u"موقعیت گمانه";
inline QString bh_position_unread(const QString& typed)
{
    return s(u"«%1» عدد خوانده نشد؛ مقدار پیشین ماند.").arg(isolated(typed));
}
// entries of the undo history
inline constexpr QStringView UNDO_BH_POSITION = u"تغییر موقعیت گمانه";
inline constexpr QStringView UNDO_BH_ADD = u"افزودن گمانه";
inline constexpr QStringView UNDO_BH_DUPLICATE = u"تکثیر گمانه";
inline constexpr QStringView UNDO_BH_RENAME = u"تغییر نام گمانه";
inline constexpr QStringView UNDO_BH_DELETE = u"حذف گمانه";
inline constexpr QStringView UNDO_BH_MOVE = u"جابه\u200cجایی گمانه";
inline QString undo_clear_own(const QString& field) { return s(u"بازگشت «%1» به مقدار مشترک").arg(field); }
/// The status bar after a borehole is shown.
inline QString borehole_shown_status(const QString& name, const QString& number, const QString& count)
{
    return s(u"گمانهٔ %1 (%2 از %3)").arg(isolated(name), number, count);
}
// the site page: a borehole's own values beside the shared ones
inline constexpr QStringView INHERITED_TIP = u"از مقادیر مشترک ساختگاه";
inline constexpr QStringView INHERITED_BADGE = u"مشترک";
inline constexpr QStringView OWN_BADGE_TIP = u"مقدار خاص این گمانه؛ مقدار مشترک ساختگاه کنار آن آمده است";
/// Beside a borehole's own value: the shared one, \p value as shown.
inline QString shared_value(const QString& value) { return s(u"مشترک: %1").arg(value); }
inline constexpr QStringView CLEAR_OWN_TIP = u"بازگشت به مقدار مشترک ساختگاه";
/// Beside a borehole's own value: make it the whole site's.
inline constexpr QStringView SHARE_OWN = u"برای همهٔ گمانه\u200cها";
/// Who keeps a value of their own when one is made the site's: \p others the
/// names of the other boreholes that give themselves that value.
inline QString share_own_keepers(const QStringList& others)
{
    if (others.isEmpty())
        return s(u"گمانهٔ دیگری مقدار خاص این خانه را ندارد؛ همه مقدار تازه را می\u200cگیرند.");
    QStringList shown;
    for (const QString& name : others)
        shown.append(isolated(name));
    return s(u"این گمانه\u200cها مقدار خاص خود را نگه می\u200cدارند: %1").arg(shown.join(s(u"، ")));
}
/// The tooltip of SHARE_OWN for the field \p field.
inline QString share_own_tip(const QString& field, const QStringList& others)
{
    return s(u"«%1» این گمانه مقدار مشترک ساختگاه شود و این گمانه مقدار خاص آن را نداشته باشد. ").arg(field)
        + share_own_keepers(others);
}
/// The history entry and the status bar after a value was made the site's.
inline QString undo_share_own(const QString& field) { return s(u"«%1» برای همهٔ گمانه\u200cها").arg(field); }
inline QString share_own_status(const QString& field, const QStringList& others)
{
    return s(u"«%1» اکنون مقدار مشترک ساختگاه است. ").arg(field) + share_own_keepers(others);
}
inline constexpr QStringView SITE_OWN_NOTE =
    u"مقادیر این صفحه برای گمانهٔ برگزیده است: خانه\u200cهای کم\u200cرنگ از مقادیر مشترک ساختگاه "
    u"می\u200cآیند؛ ویرایش هر خانه آن را مقدار خاص همین گمانه می\u200cکند.";

/// A project of several boreholes opened: \p count of them (Persian
/// digits), \p shown the one the pages show.
inline QString opened_site_status(const QString& path, const QString& count, const QString& shown)
{
    return opened_status(path) + s(u" — ") + count
        + s(u" گمانه؛ صفحه‌ها گمانهٔ ") + isolated(shown)
        + s(u" را نشان می‌دهند و گمانه‌های دیگر در ذخیره دست‌نخورده می‌مانند.");
}
/// After the incomplete-data box: the row its message speaks of, which is
/// then selected (\p row in Persian digits, counted from 1).
inline QString fault_row_status(bool layers, const QString& row)
{
    return (layers ? s(u"ردیف %1 جدول لایه\u200cبندی را بررسی کنید.")
                   : s(u"ردیف %1 جدول آزمایش\u200cهای طبقه\u200cبندی را بررسی کنید."))
        .arg(row);
}

// A table value at fault (project::check_cell): \p problem says why.
inline QString cell_problem_tip(const QString& problem, bool unusual)
{
    return problem + QChar(u' ')
        + (unusual ? s(u"اگر درست است، هنگام تحلیل آن را تأیید کنید.") : s(u"پیش از تحلیل این خانه را اصلاح کنید."));
}
/// After the incomplete-data box or the unusual-values question: the cell
/// it speaks of, which is then selected (\p row in Persian digits, counted
/// from 1).
inline QString bad_cell_status(const QString& table, const QString& row, const QString& column)
{
    return s(u"ردیف %1، ستون «%2» در %3 را بررسی کنید.").arg(row, isolated(column), table);
}
// Values that are possible but unusual, asked before the analysis runs.
inline constexpr QStringView UNUSUAL_TITLE = u"مقادیر غیرعادی";
inline QString unusual_question(const QString& listed)
{
    return listed + s(u"\n\nاگر این مقادیر درست\u200cاند، تحلیل با همین مقادیر ادامه یابد؟");
}
/// At most \p shown of \p lines, one a line, and how many more there are.
inline QString listed(const QStringList& lines, int shown = 12)
{
    if (lines.size() <= shown)
        return lines.join(u'\n');
    return lines.mid(0, shown).join(u'\n') + QChar(u'\n')
        + s(u"… و %1 مورد دیگر.").arg(QString::number(lines.size() - shown));
}
// A paste wider than the table from its first cell: \p dropped values left
// out, \p columns the columns from the current cell on (Persian digits).
inline QString paste_dropped(const QString& dropped, const QString& columns)
{
    return s(u"%1 مقدار چسبانده نشد: از خانهٔ جاری تا پایان جدول فقط %2 ستون جا دارد.").arg(dropped, columns);
}
// A site field whose typed value was not kept as typed. \p field is the
// field's label, \p typed the text as typed, \p kept the value now shown.
inline QString field_tip(const QString& typed, const QString& kept, bool clamped)
{
    if (clamped)
        return s(u"مقدار %1 خارج از بازهٔ مجاز است؛ %2 نگه داشته شد.").arg(ltr(typed), ltr(kept));
    if (typed.trimmed().isEmpty())
        return s(u"خالی ماند؛ %1 نگه داشته شد.").arg(ltr(kept));
    return s(u"«%1» عدد نیست؛ %2 نگه داشته شد.").arg(isolated(typed), ltr(kept));
}
/// The status message of a field whose typed value was not kept.
inline QString field_adjusted(const QString& field, const QString& tip)
{
    return s(u"«%1»: %2").arg(field, tip);
}
// Results no longer match the project on the pages.
inline constexpr QStringView RESULTS_STALE =
    u"داده\u200cها پس از آخرین تحلیل تغییر کرده\u200cاند؛ این نتایج به\u200cروز نیستند. تحلیل را دوباره اجرا کنید (F5).";
inline constexpr QStringView REPORT_STALE =
    u"نتایج تحلیل با داده\u200cهای کنونی به\u200cروز نیستند؛ تولید گزارش ابتدا تحلیل را دوباره اجرا می\u200cکند.";
// A failure as the job log tells it: a Persian sentence, with the
// technical detail, when there is one, after it.
inline constexpr QStringView FAIL_FILE = u"کار با فایل «%1» ممکن نشد.";
inline constexpr QStringView FAIL_MEMORY = u"حافظهٔ کافی برای ادامهٔ کار نبود.";
inline constexpr QStringView FAIL_UNEXPECTED = u"کار با خطای پیش\u200cبینی\u200cنشده\u200cای متوقف شد.";
inline constexpr QStringView FAIL_DETAIL = u"جزئیات فنی: %1";
inline constexpr QStringView FAIL_CAUSE = u"علت:";

// Asked before unsaved edits would be replaced or the window closed.
inline constexpr QStringView UNSAVED_TITLE = u"تغییرات ذخیره\u200cنشده";
inline constexpr QStringView UNSAVED_TEXT =
    u"پروژه تغییراتی دارد که هنوز ذخیره نشده است. پیش از ادامه ذخیره شود؟";
inline constexpr QStringView UNSAVED_SAVE = u"ذخیره";
inline constexpr QStringView UNSAVED_DISCARD = u"ذخیره نکن";
inline constexpr QStringView UNSAVED_CANCEL = u"انصراف";

// Recovery copies: the copy of a project with unsaved changes, written every
// minute or so, offered at the next start when the program did not end
// cleanly.
inline constexpr QStringView RECOVERY_TITLE = u"بازیابی پروژه";
inline constexpr QStringView RECOVERY_RESTORE = u"بازیابی";
inline constexpr QStringView RECOVERY_DISCARD = u"دور انداختن";
inline constexpr QStringView RECOVERY_LATER = u"بعداً";
/// When a copy was written: \p date and \p time already isolated.
inline QString copy_time(const QString& date, const QString& time)
{
    return s(u"%1، ساعت %2").arg(date, time);
}
/// The question at start: \p name the project file's name (empty while
/// untitled), \p path its full path, \p when the copy's time (copy_time).
inline QString recovery_question(const QString& name, const QString& path, const QString& when)
{
    const QString project = name.isEmpty() ? s(u"پروژهٔ بی\u200cنام") : s(u"پروژهٔ «%1»").arg(isolated(name));
    return s(u"برنامه بار پیش درست بسته نشد. از %1 نسخهٔ پشتیبانی با تغییرات ذخیره\u200cنشده مانده است "
             u"که در %2 نوشته شده.")
               .arg(project, when)
        + (path.isEmpty() ? QString() : QChar(u'\n') + shown_path(path))
        + s(u"\n\nپروژه از این نسخه بازیابی شود؟ با «بعداً» نسخه برای اجرای بعدی نگه داشته می\u200cشود.");
}
inline QString recovery_unreadable(const QString& reason)
{
    return s(u"نسخهٔ پشتیبانی که از اجرای پیشین مانده بود خوانده نشد و کنار گذاشته شد: ") + reason;
}
inline QString recovery_folder_fault(const QString& folder)
{
    return s(u"پوشهٔ نسخه\u200cهای پشتیبان ساخته یا به کار گرفته نشد: ") + ltr(folder);
}
inline QString recovery_write_failed(const QString& fault)
{
    return s(u"نسخهٔ پشتیبان خودکار پروژه نوشته نشد. ") + fault;
}
inline constexpr QStringView RECOVERED_STATUS =
    u"پروژه از نسخهٔ پشتیبان بازیابی شد؛ برای نگه داشتن تغییرات آن را ذخیره کنید.";

// ---- particulars page ---------------------------------------------------
inline constexpr QStringView INFO_TITLE = u"مشخصات پروژه";
inline constexpr QStringView INFO_HINT = u"این اطلاعات در جلد و سرصفحه گزارش درج می\u200cشود.";
inline constexpr QStringView INFO_GROUP = u"اطلاعات عمومی";
inline constexpr QStringView INFO_LABEL_TITLE = u"عنوان گزارش";
inline constexpr QStringView INFO_LABEL_PROJECT = u"نام پروژه";
inline constexpr QStringView INFO_LABEL_ADDRESS = u"نشانی";
inline constexpr QStringView INFO_LABEL_CLIENT = u"کارفرما";
inline constexpr QStringView INFO_LABEL_SOURCE = u"داده\u200cهای مبنا (گزارش ژئوتکنیک)";
inline constexpr QStringView INFO_LABEL_BOREHOLE = u"شماره گمانه";
inline constexpr QStringView INFO_LABEL_COMPANY = u"شرکت / دفتر مهندسی";
inline constexpr QStringView INFO_LABEL_AUTHOR = u"تهیه\u200cکننده";
inline constexpr QStringView INFO_LABEL_DATE = u"تاریخ";

// ---- site page ----------------------------------------------------------
inline constexpr QStringView SITE_TITLE = u"شرایط ساختگاه و پارامترهای لرزه\u200cای";
inline constexpr QStringView SITE_HINT =
    u"سه سطح بزرگای زلزله به\u200cطور همزمان تحلیل و در گزارش مقایسه می\u200cشوند.";
inline constexpr QStringView SITE_GROUP = u"ساختگاه";
/// The tooltip of a field that still holds the program's default: \p tip
/// is the field's own tooltip.
inline QString default_field_tip(const QString& tip)
{
    return s(u"<b>پیش\u200cفرض</b>: این مقدار پیش\u200cفرض برنامه است، نه داده\u200cای از پروژه؛ "
             u"آن را اصلاح یا تأیید کنید.<br>") + tip;
}
inline constexpr QStringView DEFAULTS_NOTE =
    u"خانه\u200cهای نقطه\u200cچین «پیش\u200cفرض» برنامه\u200cاند، نه داده\u200cهای این پروژه. "
    u"هر یک را اصلاح کنید یا همه را با دکمهٔ کنار تأیید کنید.";
inline constexpr QStringView NEW_PROJECT_STATUS =
    u"پروژهٔ تازه: جدول\u200cها خالی\u200cاند و مقدارهای صفحهٔ «ساختگاه و زلزله» پیش\u200cفرض برنامه\u200cاند تا آن\u200cها را "
    u"اصلاح یا تأیید کنید.";
inline constexpr QStringView BTN_CONFIRM_DEFAULTS = u"تأیید مقدارهای پیش\u200cفرض";
inline constexpr QStringView DEFAULTS_TITLE = u"مقدارهای پیش\u200cفرض";
/// Asked before an analysis with site values the user has not confirmed;
/// \p fields is the list of their names.
inline QString defaults_question(const QString& fields)
{
    return s(u"این مقدارهای ساختگاه هنوز پیش\u200cفرض برنامه\u200cاند و تأیید نشده\u200cاند:\n%1\n"
             u"تحلیل با همین مقدارها انجام شود؟").arg(fields);
}
inline constexpr QStringView MAGS_GROUP = u"بزرگای زلزله (سه سطح)";
inline constexpr QStringView SPT_FACTORS_GROUP = u"ضرایب اصلاح آزمایش نفوذ استاندارد و روش";
/// The choice of fines content for a test whose layer has no sample with one
/// (the site member `fc_missing`), and its two entries, "nearest" then "clean".
inline constexpr QStringView FC_MISSING_LABEL = u"درصد ریزدانه در لایهٔ بدون نمونه:";
inline constexpr QStringView FC_MISSING_NEAREST = u"نزدیک‌ترین نمونه (روال معمول آیین‌نامه‌ها)";
inline constexpr QStringView FC_MISSING_CLEAN = u"ماسهٔ تمیز (⁦FC = 0⁩، محافظه‌کارانه)";
inline constexpr QStringView FC_MISSING_TIP =
    u"ریزدانهٔ آزمایشی که خود ریزدانه ندارد از نزدیک‌ترین نمونهٔ همان لایه گرفته می‌شود. اگر لایه "
    u"نمونه‌ای با ریزدانه نداشته باشد: نزدیک‌ترین نمونهٔ لایه‌های دیگر (و بدون آن ۱۵ درصد)، یا "
    u"ماسهٔ تمیز با ریزدانهٔ صفر که ضریب اطمینان کمتری می‌دهد.";
inline constexpr QStringView SITE_TIP =
    u"راهنما: راندمان ۶۰٪ معادل ضریب انرژی ۱ است. برای چکش\u200cهای طناب و قرقره معمولاً ۴۵ تا ۶۰ درصد. "
    u"توان f برای تراکم نسبی ۴۰ تا ۶۰ درصد حدود ۰٫۷ و برای ۶۰ تا ۸۰ درصد حدود ۰٫۶ است.";
/// A site field's tooltip: its description, unit and accepted range (the
/// numbers already in Persian digits).
inline QString param_tooltip(const QString& label, const QString& description, const QString& unit,
                             const QString& lo, const QString& hi)
{
    return s(u"<b>") + label + s(u"</b><br>") + description + s(u"<br>یکا: ")
        + (unit.isEmpty() ? s(u"بدون یکا") : isolated(unit)) + s(u"<br>گستره مجاز: ") + lo + s(u" تا ") + hi;
}
// The site fields' own labels and units live with their ranges and defaults
// in engine/site_params.h; only the magnitude rows are numbered here.
inline QString mag_label(int n) { return s(u"سطح ") + QChar(char16_t(0x06F0 + n)) + QChar(u':'); }

// ---- table pages --------------------------------------------------------
inline constexpr QStringView BTN_ADD_ROW = u"افزودن ردیف";
inline constexpr QStringView BTN_INSERT_ABOVE = u"درج ردیف در بالا";
inline constexpr QStringView BTN_DEL_ROWS = u"حذف ردیف\u200cهای انتخابی";
inline constexpr QStringView BTN_PASTE = u"چسباندن از اکسل";
inline constexpr QStringView ACT_COPY_CELLS = u"رونوشت خانه\u200cها";
inline constexpr QStringView ACT_SORT_ROWS = u"مرتب کردن بر حسب عمق";
// What a table command does, for its button's and menu entry's tooltip;
// \p keys are its keys (isolated by key_hint).
inline QString command_tip(QStringView what, const QString& keys) { return s(what) + s(u" (") + keys + QChar(u')'); }
/// A key sequence inside Persian text, left to right.
inline QString key_hint(const QString& keys) { return ltr(keys); }
inline constexpr QStringView TIP_ADD_ROW = u"ردیفی تازه پس از ردیف آخر؛ عمق آن از ردیف پیشین پیشنهاد می\u200cشود";
inline constexpr QStringView TIP_INSERT_ABOVE = u"ردیفی تازه بالای ردیف جاری";
inline constexpr QStringView TIP_DEL_ROWS = u"حذف ردیف\u200cهایی که خانه\u200cای از آن\u200cها انتخاب شده است";
inline constexpr QStringView TIP_PASTE = u"چسباندن جدولی که از اکسل یا برنامهٔ صفحه\u200cگسترده رونوشت شده، از خانهٔ جاری";
/// "or Down on the last row", after the add-row keys.
inline constexpr QStringView KEYS_DOWN_ON_LAST = u"، یا پیکان پایین در ردیف آخر";
inline constexpr QStringView DELETE_ROWS_TITLE = u"حذف ردیف\u200cها";
/// Asked before \p count rows holding values are deleted.
inline QString delete_rows_question(const QString& count)
{
    return s(u"%1 ردیف انتخاب\u200cشده با همهٔ مقدارهایشان حذف شوند؟ (با \u2066Ctrl+Z\u2069 برمی\u200cگردند.)").arg(count);
}
/// Said when a change leaves the rows of a table out of depth order.
inline constexpr QStringView ROWS_OUT_OF_ORDER =
    u"ردیف\u200cهای جدول به ترتیب عمق نیستند؛ تحلیل آن\u200cها را بر حسب عمق مرتب می\u200cکند. "
    u"«مرتب کردن بر حسب عمق» در منوی راست\u200cکلیک جدول، جدول را هم مرتب می\u200cکند.";

// What the current SPT row gives as N (Latin digits, isolated, as in the cells).
inline QString spt_n_sum(const QString& n2, const QString& n3, const QString& n)
{
    return s(u"\u2066N = %1 + %2 = %3\u2069 (ضربات ۱۵ سانتی\u200cمتر دوم و سوم)").arg(n2, n3, n);
}
inline QString spt_n_entered(const QString& n) { return s(u"\u2066N = %1\u2069 (وارد\u200cشده در ستون N)").arg(n); }
inline QString spt_n_refusal(const QString& n) { return s(u"\u2066N = %1\u2069 (امتناع)").arg(n); }
inline QString spt_no_n(const QString& why) { return s(u"بدون \u2066N\u2069؛ ") + why; }
/// The note under a table on its current row \p row.
inline QString row_note(const QString& row, const QString& text) { return s(u"ردیف %1: ").arg(row) + text; }
inline constexpr QStringView LAYERS_TITLE = u"لایه\u200cبندی خاک";
inline constexpr QStringView LAYERS_HINT =
    u"عمق\u200cها از سطح زمین (متر)، وزن مخصوص بر حسب کیلونیوتن بر مترمکعب. "
    u"برای خاک دستی در ستون طبقه\u200cبندی FILL وارد کنید.";
inline constexpr QStringView SAMPLES_TITLE = u"نتایج آزمایش\u200cهای طبقه\u200cبندی";
inline constexpr QStringView SAMPLES_HINT =
    u"درصدها بر اساس وزن؛ رس = ذرات ریزتر از ۰٫۰۰۲ میلی\u200cمتر طبق گزارش آزمایشگاه. "
    u"در ستون PI برای خاک غیرخمیری NP وارد کنید و اگر گزارش نشده خالی بگذارید.";
inline constexpr QStringView SAMPLES_NOTE =
    u"اگر درصد ذرات ریزتر از ۰٫۰۰۵ میلی\u200cمتر را ندارید، برنامه آن را از منحنی دانه\u200cبندی برآورد می\u200cکند.";
inline constexpr QStringView SPT_TITLE = u"آزمایش نفوذ استاندارد (SPT)";
inline constexpr QStringView SPT_HINT =
    u"تعداد ضربات هر ۱۵ سانتی\u200cمتر را وارد کنید؛ N برابر مجموع ضربات دوم و سوم است. "
    u"در صورت تمایل N یا درصد ریزدانه را مستقیماً وارد کنید.";
inline constexpr QStringView SPT_NOTE =
    u"اگر درصد ریزدانه وارد نشود، از نزدیک\u200cترین نمونه همان لایه برداشته می\u200cشود.";
// A column heading's tooltip: \p header in bold, then \p about, the unit
// (isolated; none for text and ratios) and the accepted values. The
// headings, descriptions, units and limits live in project/columns.h.
inline QString column_tooltip(const QString& header, const QString& about, const QString& unit,
                              const QString& range)
{
    return s(u"<b>") + header + s(u"</b><br>") + about + s(u"<br>یکا: ")
        + (unit.isEmpty() ? s(u"بدون یکا") : isolated(unit)) + s(u"<br>مقدار مجاز: ") + range;
}

// ---- results and report pages -------------------------------------------
inline constexpr QStringView RESULTS_TITLE = u"تحلیل و نتایج";
inline constexpr QStringView RESULTS_HINT = u"پس از هر تغییر در داده\u200cها، تحلیل را دوباره اجرا کنید.";
inline constexpr QStringView REPORT_TITLE = u"تولید گزارش";
inline constexpr QStringView REPORT_HINT =
    u"گزارش کامل با جدول\u200cها، روابط ریاضی و نمودارها به\u200cصورت Word و PDF ساخته می\u200cشود.";

} // namespace app::ui

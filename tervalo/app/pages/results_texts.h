/**
 * \file results_texts.h
 * \brief Every text of the analysis page, the report page and the report job
 *   beyond the page titles and hints (those are in ui_texts.h).
 *
 * Kept beside the window's own texts (ui_texts.h) in the same form: UTF-16
 * literals, zero-width non-joiners written as \u200c escapes. %1, %2, %3
 * are filled with QString::arg.
 */
#pragma once

#include <QStringView>

namespace app::ui {

namespace results {

// the page's run button
inline constexpr QStringView RUN = u"اجرای تحلیل";
// counter captions
inline constexpr QStringView STAT_SUS = u"لایه\u200cهای مستعد";
inline constexpr QStringView STAT_EV = u"آزمایش\u200cهای ارزیابی\u200cشده";
inline constexpr QStringView STAT_M1 = u"عمق\u200cهای روانگرا – سطح ۱";
inline constexpr QStringView STAT_M2 = u"عمق\u200cهای روانگرا – سطح ۲";
inline constexpr QStringView STAT_M3 = u"عمق\u200cهای روانگرا – سطح ۳";
// %1: the magnitude in Persian digits
inline constexpr QStringView STAT_MAG = u"عمق\u200cهای روانگرا – بزرگای %1";
// a magnitude card: one line per method, "{method}: {zones}"
inline constexpr QStringView CARD_LINE = u"%1: %2";
// the method names on a card
inline constexpr QStringView CARD_NCEER = u"NCEER";
inline constexpr QStringView CARD_IB = u"I&B";
// the zones of one method: %1 the zone or the list of zones (isolated
// intervals in m), %2 their thickness; one zone has a thickness, several a
// total thickness
inline constexpr QStringView CARD_ONE_ZONE = u"%1 متر، ضخامت %2 متر";
inline constexpr QStringView CARD_ZONES = u"%1 متر، ضخامت کل %2 متر";
inline constexpr QStringView CARD_NO_ZONE = u"بدون ناحیهٔ روانگرا";
// value of a counter before the first run (en dash)
inline constexpr QStringView STAT_EMPTY = u"–";
// group boxes
inline constexpr QStringView GROUP_TABLE = u"خلاصه لایه\u200cها – کمینه ضریب اطمینان (\u2066NCEER / Idriss–Boulanger\u2069)";
inline constexpr QStringView GROUP_CHART = u"پروفیل ضریب اطمینان و نشست با عمق (جمع از پایین)";
inline constexpr QStringView CHART_PLACEHOLDER = u"برای مشاهده نمودار، تحلیل را اجرا کنید.";
// table header
inline constexpr QStringView COL_LAYER = u"لایه";
inline constexpr QStringView COL_2800 = u"استاندارد ۲۸۰۰";
inline constexpr QStringView COL_M7 = u"مبحث هفتم";
// %1: the magnitude in Latin digits
inline constexpr QStringView COL_MAG = u"\u2066M = %1\u2069";
// %1, %2: top and bottom in Persian digits; %3: the soil kind
inline constexpr QStringView LAYER_NAME = u"%1 تا %2 متر – \u2068%3\u2069";
inline constexpr QStringView FILL = u"خاک دستی";
// cell of a layer that is not evaluated (em dash)
inline constexpr QStringView NOT_EVALUATED = u"—";
// NCEER / Idriss-Boulanger, isolated left to right so that the pair reads
// in the order of the heading
inline constexpr QStringView FS_PAIR = u"\u2066%1 / %2\u2069";
// placeholder of an absent factor of safety
inline constexpr QStringView NL = u"NL";
// Standard 2800 labels
inline constexpr QStringView S2800_S = u"مستعد";
inline constexpr QStringView S2800_B = u"مرزی";
inline constexpr QStringView S2800_NS = u"غیرمستعد";
// labels shared by both codes
inline constexpr QStringView ST_DRY = u"بالای تراز آب";
/// A layer without a sample: its susceptibility is not assessed.
inline constexpr QStringView ST_NONE = u"ارزیابی نشده (بدون نمونه)";
/// The factors of an evaluated layer without any evaluated test inside it.
inline constexpr QStringView NO_TEST = u"بدون آزمایش";
// Part 7 labels
inline constexpr QStringView M7_S = u"در معرض";
inline constexpr QStringView M7_C = u"مشروط";
inline constexpr QStringView M7_NS = u"غیرمستعد";
// legend under the layer table: the fills, then the placeholders
inline constexpr QStringView LEGEND_LIQUEFIABLE = u"روانگرا (ضریب اطمینان کمتر از ۱)";
inline constexpr QStringView LEGEND_WARNING = u"مرزی یا حاشیهٔ اطمینان کم";
inline constexpr QStringView LEGEND_SAFE = u"ایمن";
inline constexpr QStringView LEGEND_GREY = u"ارزیابی\u200cنشده (بالای تراز آب یا غیرمستعد)";
inline constexpr QStringView LEGEND_NL = u"\u2066NL\u2069: روانگرا نمی\u200cشود (ضریب اطمینان تعریف نمی\u200cشود)";
inline constexpr QStringView LEGEND_DASH = u"—: لایه ارزیابی نشده است";
// the consequences of liquefaction: group box, table header, cells
// The details of every SPT depth.
inline constexpr QStringView GROUP_DETAILS = u"جزئیات هر عمق آزمایش نفوذ استاندارد – چرا روانگرا می\u200cشود یا نمی\u200cشود";
inline constexpr QStringView DETAILS_MAG = u"بزرگای زلزله:";
inline constexpr QStringView DET_DEPTH = u"عمق (\u2066m\u2069)";
inline constexpr QStringView DET_N = u"\u2066N\u2069";
inline constexpr QStringView DET_NCS = u"\u2066(N1)60cs\u2069";
inline constexpr QStringView DET_CSR = u"\u2066CSR\u2069";
inline constexpr QStringView DET_CRR = u"\u2066CRR\u2069";
inline constexpr QStringView DET_FS = u"\u2066FS\u2069";
/// After N read from refusal notation.
inline constexpr QStringView DET_REFUSAL = u" (امتناع)";
inline constexpr QStringView DET_NOT_EVALUATED = u"در لایهٔ غیرمستعد – ارزیابی نمی\u200cشود";
inline constexpr QStringView GROUP_CONSEQUENCES = u"پیامدهای روانگرایی – شاخص پتانسیل روانگرایی (\u2066LPI\u2069)، نشست و ناحیه\u200cهای روانگرا";
inline constexpr QStringView CSQ_COL_MAG = u"بزرگا";
inline constexpr QStringView CSQ_COL_METHOD = u"روش";
inline constexpr QStringView CSQ_COL_LPI = u"\u2066LPI\u2069 (رده)";
inline constexpr QStringView CSQ_COL_SETTLE = u"نشست (سانتی\u200cمتر)";
inline constexpr QStringView CSQ_COL_ZONES = u"ناحیه\u200cهای روانگرا (متر)";
inline constexpr QStringView CSQ_COL_THICKNESS = u"ضخامت کل (متر)";
inline constexpr QStringView CSQ_COL_CRUST = u"عمق پوسته (متر)";
inline constexpr QStringView CSQ_NCEER = u"NCEER";
inline constexpr QStringView CSQ_IB = u"Idriss–Boulanger";
// %1: the index (isolated), %2: its class
inline constexpr QStringView CSQ_LPI = u"%1 (%2)";
inline constexpr QStringView LPI_VERY_LOW = u"خیلی کم";
inline constexpr QStringView LPI_LOW = u"کم";
inline constexpr QStringView LPI_HIGH = u"زیاد";
inline constexpr QStringView LPI_VERY_HIGH = u"خیلی زیاد";
// no zone, no crust (em dash)
inline constexpr QStringView CSQ_NONE = u"—";
// between two zones (Arabic comma and a blank)
inline constexpr QStringView CSQ_LIST_SEP = u"، ";
// note under the table; %1: the reason
inline constexpr QStringView CSQ_EMPTY = u"همه مقادیر صفر است: %1.";
inline constexpr QStringView CSQ_NO_TEST = u"هیچ آزمایش نفوذ استاندارد قابل استفاده\u200cای وارد نشده است";
inline constexpr QStringView CSQ_ALL_DRY = u"همه آزمایش\u200cهای نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند";
inline constexpr QStringView CSQ_NONE_EVALUATED = u"هیچ آزمایشی زیر تراز آب در لایه\u200cای که ارزیابی وقوع برای آن انجام می\u200cشود نیست";
// message boxes
inline constexpr QStringView BOX_FAILED = u"خطا در تحلیل";
// first line above the diagnostic
inline constexpr QStringView SHOW_FAILED = u"نمایش نتایج تحلیل کامل نشد:";
// status bar
inline constexpr QStringView STATUS_DONE = u"تحلیل با موفقیت انجام شد.";
// export of the table and the chart
inline constexpr QStringView TABLE_CSV = u"ذخیره جدول (CSV)";
inline constexpr QStringView TABLE_COPY = u"کپی جدول";
inline constexpr QStringView CHART_PNG = u"ذخیره نمودار (PNG)";
inline constexpr QStringView CHART_SVG = u"ذخیره نمودار (SVG)";
inline constexpr QStringView CHART_COPY = u"کپی نمودار";
inline constexpr QStringView TAB_PICTURE = u"تصویر گزارش";
inline constexpr QStringView TAB_LIVE = u"نمودار تعاملی (\u2066Ctrl\u2069 و چرخ موس: بزرگ‌نمایی، کشیدن: جابه‌جایی، دوبار کلیک: بازگشت)";
inline constexpr QStringView SAVE_TABLE_TITLE = u"ذخیره جدول نتایج";
inline constexpr QStringView SAVE_CHART_TITLE = u"ذخیره نمودار";
inline constexpr QStringView CSV_FILTER = u"جدول CSV (*.csv)";
inline constexpr QStringView PNG_FILTER = u"تصویر PNG (*.png)";
inline constexpr QStringView SVG_FILTER = u"تصویر برداری SVG (*.svg)";
inline constexpr QStringView TABLE_PROPOSED = u"results.csv";
inline constexpr QStringView CHART_PROPOSED_PNG = u"fs_profile.png";
inline constexpr QStringView CHART_PROPOSED_SVG = u"fs_profile.svg";
inline constexpr QStringView NOTHING_YET = u"ابتدا تحلیل را اجرا کنید.";
inline constexpr QStringView SAVED = u"ذخیره شد: %1";
inline constexpr QStringView COPIED = u"در حافظه کپی شد.";
inline constexpr QStringView NOT_SAVED = u"ذخیره نشد: %1";

} // namespace results

namespace report {

// what the report covers; %1: the number of boreholes in Persian digits
inline constexpr QStringView SCOPE_SITE =
    u"گزارش ساختگاه: هر %1 گمانه در یک سند، با مقایسهٔ گمانه‌ها، نتیجه برای ساختگاه و مقطع گمانه‌ها.";
inline constexpr QStringView SCOPE_BOREHOLE = u"گزارش یک گمانه.";
// the output group box
inline constexpr QStringView GROUP_OUTPUT = u"خروجی";
inline constexpr QStringView LABEL_DIR = u"پوشه ذخیره:";
inline constexpr QStringView CHOOSE_DIR = u"انتخاب پوشه…";
inline constexpr QStringView LABEL_NAME = u"نام فایل:";
inline constexpr QStringView CHECK_DOCX = u"فایل \u2066Word (.docx)\u2069";
inline constexpr QStringView CHECK_PDF = u"فایل PDF";
// buttons
inline constexpr QStringView GENERATE = u"تولید گزارش";
inline constexpr QStringView OPEN_DIR = u"باز کردن پوشه خروجی";
inline constexpr QStringView CANCEL = u"لغو";
// beside the progress bar while a job runs; %1: elapsed seconds in Persian digits
inline constexpr QStringView PROGRESS_ELAPSED = u"%1 ثانیه";
// note under the log; %1: the report's Persian font
inline constexpr QStringView NOTE = u"برای تولید PDF، Microsoft Word (ویندوز) یا LibreOffice باید نصب باشد. فونت گزارش «%1» است.";
// folder dialog title
inline constexpr QStringView DIALOG_DIR = u"انتخاب پوشه خروجی";
// folder under home when no out_dir is stored
inline constexpr QStringView DEFAULT_DIR = u"Documents";
// message boxes (the job's own texts are in app/reportjob/texts.h)
inline constexpr QStringView BOX_OUTPUT = u"خروجی";
inline constexpr QStringView FAILED = u"تولید گزارش با خطا مواجه شد. جزئیات در کادر گزارش آمده است.";
inline constexpr QStringView BOX_READY = u"گزارش آماده است";
inline constexpr QStringView ASK_OPEN = u"گزارش تولید شد. آیا باز شود؟";
// before files of the report's name are replaced; %1: the folder, %2: the
// files' names, one a line
inline constexpr QStringView BOX_REPLACE = u"جایگزینی گزارش قبلی";
inline constexpr QStringView ASK_REPLACE_ONE =
    u"این فایل در پوشهٔ %1 از پیش هست:\n%2\nگزارش تازه جای آن را بگیرد؟";
inline constexpr QStringView ASK_REPLACE_MANY =
    u"این فایل\u200cها در پوشهٔ %1 از پیش هستند:\n%2\nگزارش تازه جای آن\u200cها را بگیرد؟";
// %1: the Word file replaced only when the PDF cannot be made
inline constexpr QStringView IF_PDF_FAILS = u"%1 (فقط اگر ساختن PDF ممکن نشود)";
// log lines
inline constexpr QStringView LOG_STEP = u"• %1";
inline constexpr QStringView LOG_ERROR = u"خطا:";
inline constexpr QStringView LOG_DOCX = u"فایل Word ذخیره شد:";
inline constexpr QStringView LOG_PDF = u"فایل PDF ذخیره شد:";
inline constexpr QStringView LOG_KEPT = u"فایل\u200cهای قبلی گزارش دست نخورده ماندند.";
// status bar
inline constexpr QStringView STATUS_DONE = u"گزارش تولید شد.";
// closing the window while a job runs
inline constexpr QStringView FINISHING = u"گزارش در حال تکمیل است؛ پنجره پس از پایان کار بسته می\u200cشود.";

} // namespace report

namespace site_results {

// the site results page: every borehole of a site side by side
inline constexpr QStringView TITLE = u"نتایج ساختگاه – مقایسهٔ گمانه\u200cها";
inline constexpr QStringView HINT =
    u"همهٔ گمانه\u200cها یک بار با هم تحلیل می\u200cشوند؛ هر گمانه با مقادیر مشترک ساختگاه و مقادیر خاص خود. "
    u"گمانهٔ حاکم هر بزرگا و روش، گمانه با بیشترین \u2066LPI\u2069 (سپس بیشترین نشست) است و حکم ساختگاه "
    u"شدیدترین حکم گمانه\u200cهای آن.";
inline constexpr QStringView RUN = u"تحلیل ساختگاه";
inline constexpr QStringView STALE = u"داده\u200cها پس از آخرین تحلیل تغییر کرده\u200cاند؛ برای نتایج به\u200cروز دوباره تحلیل کنید.";
inline constexpr QStringView GROUP_VERDICTS = u"حکم ساختگاه در هر بزرگا";
inline constexpr QStringView GROUP_TABLE = u"مقایسهٔ گمانه\u200cها – بزرگا، روش، ناحیه\u200cهای روانگرا، \u2066LPI\u2069، نشست و کمینهٔ ضریب اطمینان";
inline constexpr QStringView GROUP_SECTION = u"مقطع گمانه\u200cها – لایه\u200cها، تراز آب و ناحیه\u200cهای روانگرا در بزرگای طراحی";
inline constexpr QStringView SECTION_PENDING = u"شکل مقطع پس از تحلیل ساختگاه اینجا کشیده می\u200cشود.";
// the comparison table's columns
inline constexpr QStringView COL_BOREHOLE = u"گمانه";
inline constexpr QStringView COL_FS_MIN = u"کمینهٔ ضریب اطمینان";
inline constexpr QStringView COL_VERDICT = u"حکم گمانه";
inline constexpr QStringView COL_GOVERNING = u"حاکم";
// the verdict table's columns
inline constexpr QStringView COL_SITE_VERDICT = u"حکم ساختگاه";
inline constexpr QStringView COL_VERDICT_FROM = u"از گمانهٔ";
inline constexpr QStringView COL_GOV_NCEER = u"گمانهٔ حاکم – \u2066NCEER\u2069";
inline constexpr QStringView COL_GOV_IB = u"گمانهٔ حاکم – \u2066Idriss–Boulanger\u2069";
/// In the governing column of the governing borehole's row.
inline constexpr QStringView GOVERNING = u"حاکم";
inline constexpr QStringView GOVERNING_TIP = u"بیشترین \u2066LPI\u2069 (سپس بیشترین نشست) در این بزرگا و روش";
/// After the design magnitude: %1 the magnitude.
inline constexpr QStringView DESIGN_MAG = u"%1 (بزرگای طراحی)";
/// A borehole analysed without this magnitude (it overrides the magnitudes).
inline constexpr QStringView NOT_AT_M = u"در این بزرگا تحلیل نشده";
// verdicts
inline constexpr QStringView V_LIQ = u"روانگرا";
inline constexpr QStringView V_BORDER = u"مرزی";
inline constexpr QStringView V_MARGIN = u"حاشیهٔ اطمینان کم";
inline constexpr QStringView V_OK = u"غیرروانگرا";
inline constexpr QStringView V_NL = u"غیرروانگرا (\u2066NL\u2069)";
inline constexpr QStringView V_NONE = u"بدون آزمایش ارزیابی\u200cشده";
inline constexpr QStringView STATUS_DONE = u"تحلیل ساختگاه انجام شد.";

} // namespace site_results

} // namespace app::ui

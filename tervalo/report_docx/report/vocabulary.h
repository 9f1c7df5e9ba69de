/// \file vocabulary.h
/// \brief The report's vocabulary: every Persian text the report writes, the
///   label tables of the result codes, the flag colours, the layer name and
///   the factor-of-safety colouring.
///
/// All report texts live here and nowhere else, so wording is reviewed in one
/// place.  A Latin or numeric run inside Persian text whose neighbours would
/// reorder it (a unit in brackets, "M = 6" in brackets, a number with its
/// unit) stands between U+2066 and U+2069 (a left-to-right isolate).  A name in single braces, such as {layer}, is a placeholder filled
/// by fill(); **bold** and {{key}} are the writer's inline markup (r.h).
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/site.h"
#include "engine/verdict.h"

namespace report_docx {

// ---------------------------------------------------------------- labels

/// Code → Persian label.
using LabelTable = std::map<std::string, std::string, std::less<>>;

/// Answers to single criteria.
inline const LabelTable YN{
    {"Y", "بله"}, {"N", "خیر"}, {"?", "نامشخص"}, {"NA", "کاربرد ندارد"}, {"B", "مرزی"}};
/// Status of a sample or layer by Standard 2800.
inline const LabelTable ST2800{{"S", "مستعد"},
                               {"B", "مرزی"},
                               {"NS", "غیرمستعد"},
                               {"DRY", "بالای تراز آب"},
                               {"-", "ارزیابی نشده (بدون نمونه)"}};
/// Status of a sample or layer by Part 7 of the National Building Regulations.
inline const LabelTable STM7{{"S", "در معرض روانگرایی"},
                             {"C", "مشروط"},
                             {"NS", "غیرمستعد"},
                             {"DRY", "بالای تراز آب"},
                             {"-", "ارزیابی نشده (بدون نمونه)"}};
/// Combined verdict of engine::verdict; OK and NL share one label.
inline const LabelTable VERD{{"LIQ", "روانگرا"},
                             {"BORDER", "مرزی"},
                             {"MARGIN", "حاشیه اطمینان کم"},
                             {"OK", "غیرروانگرا"},
                             {"NL", "غیرروانگرا"}};
/// Class of a liquefaction potential index (engine::code of LpiClass).
inline const LabelTable LPI_CLASS{
    {"very low", "خیلی کم"}, {"low", "کم"}, {"high", "زیاد"}, {"very high", "خیلی زیاد"}};
/// Result of gradation criterion A of Standard 2800.
inline const LabelTable A_TXT{
    {"Y", "داخل محدوده"}, {"B", "مرزی"}, {"N", "خارج از محدوده"}, {"?", "داده ناکافی"}};
/// Behaviour of a sample for Part 7.
inline const LabelTable COH{{"Y", "چسبنده"}, {"N", "غیرچسبنده"}, {"?", "نامشخص"}};

/// The label of \p code; throws std::out_of_range naming the code when the
/// table has none (a result code the report does not know).
const std::string& label(const LabelTable& table, std::string_view code);

// ---------------------------------------------------------------- colours

/// Liquefiable, susceptible, inside the band.
inline constexpr const char* C_RED = engine::fill_hex(engine::Fill::Liquefiable);
/// Borderline, conditional, small margin.
inline constexpr const char* C_YEL = engine::fill_hex(engine::Fill::Warning);
/// Safe, not susceptible, outside the band, non-liquefiable.
inline constexpr const char* C_GRN = engine::fill_hex(engine::Fill::Safe);
/// SPT tests that were not evaluated.
inline constexpr const char* C_GRY = engine::fill_hex(engine::Fill::NotEvaluated);
/// A single criterion answer worth the reader's attention.
inline constexpr const char* C_ORG = "FBE5D6";

// ---------------------------------------------------------------- helpers

/// \p tmpl with every "{name}" of \p values replaced by its value.  Only the
/// names given are touched, so inline markup such as {{rd}} stays.
std::string fill(std::string_view tmpl,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values);

/// Persian name of a layer: its kind by USCS class, then its depth range,
/// e.g. "رس ۲٫۵ تا ۶ متر".
std::string _layer_name(const engine::Layer& layer);

/// Fill of a factor-of-safety cell, decided on the value (engine::fs_fill):
/// below 1 red, below 1.25 yellow, otherwise green; absent ("NL") green.
std::string fs_fill(std::optional<double> fs);

// ---------------------------------------------------------------- texts

namespace txt {

inline constexpr std::string_view DASH = "—";
/// Before the blow count of a refusal in the per-depth tables.
inline constexpr std::string_view AT_LEAST = "≥";
/// After a fines content taken from a sample of another layer.
inline constexpr std::string_view FC_BORROWED_MARK = "*";
/// Separator of Persian lists (Arabic comma and a blank).
inline constexpr std::string_view LIST_SEP = "، ";

// Progress steps of build_report.
inline constexpr std::string_view PROG_WRITING = "تدوین گزارش";
inline constexpr std::string_view PROG_ST2800 = "بررسی استاندارد ۲۸۰۰";
inline constexpr std::string_view PROG_M7 = "بررسی مبحث هفتم";
inline constexpr std::string_view PROG_TRIGGERING = "ارزیابی وقوع روانگرایی";
inline constexpr std::string_view PROG_RESULTS = "جدول‌های نتایج";
inline constexpr std::string_view PROG_SUMMARY = "جمع‌بندی";
inline constexpr std::string_view PROG_SAVE = "ذخیره فایل Word";

/// Failure of a report for a site without any earthquake magnitude.
inline constexpr std::string_view ERR_NO_MAGNITUDE =
    "گزارش ساخته نشد: هیچ بزرگای زلزله‌ای برای ارزیابی وارد نشده است.";

// Layer kinds of _layer_name.
inline constexpr std::string_view KIND_FILL = "خاک دستی";
inline constexpr std::string_view KIND_CLAY = "رس";
inline constexpr std::string_view KIND_SILT = "لای";
inline constexpr std::string_view KIND_GRAVEL = "شن";
inline constexpr std::string_view KIND_SAND = "ماسه";
inline constexpr std::string_view LAYER_RANGE = "{kind} {top} تا {bot} متر";

// Page header.
inline constexpr std::string_view HEADER_TITLE = "گزارش روانگرایی";
inline constexpr std::string_view HEADER_SEP = " – ";

// In place of a table that would have no row.
inline constexpr std::string_view NO_LAYER = "هیچ لایه‌ای برای ساختگاه وارد نشده است.";
inline constexpr std::string_view NO_SAMPLE = "هیچ نمونه‌ای با عمق مشخص وارد نشده است.";
inline constexpr std::string_view NO_SPT = "هیچ آزمایش نفوذ استاندارد قابل استفاده‌ای وارد نشده است.";

// Why no SPT test was evaluated (engine::EmptyProfile), to follow "زیرا".
inline constexpr std::string_view REASON_NO_TEST = "هیچ آزمایش نفوذ استاندارد قابل استفاده‌ای وارد نشده است";
inline constexpr std::string_view REASON_ALL_DRY =
    "همه آزمایش‌های نفوذ استاندارد در تراز آب زیرزمینی یا بالای آن هستند";
inline constexpr std::string_view REASON_NONE_EVALUATED =
    "هیچ آزمایشی زیر تراز آب در لایه‌ای که ارزیابی وقوع برای آن انجام می‌شود قرار ندارد";

// Common table heads.
inline constexpr std::string_view COL_DEPTH = "عمق";
inline constexpr std::string_view COL_DEPTH_M = "عمق (متر)";
inline constexpr std::string_view UNIT_M = "متر";
inline constexpr std::string_view COL_CLASS = "طبقه‌بندی";
inline constexpr std::string_view COL_LAYER = "لایه";
inline constexpr std::string_view COL_RESULT = "نتیجه";
inline constexpr std::string_view COL_N_SAMPLES = "تعداد نمونه";
inline constexpr std::string_view COL_GRAVEL = "شن";
inline constexpr std::string_view COL_SAND = "ماسه";
inline constexpr std::string_view COL_SILT = "لای";
inline constexpr std::string_view COL_CLAY = "رس";

namespace cover {
inline constexpr std::string_view KICKER = "گزارش فنی";
inline constexpr std::string_view TITLE = "بررسی استعداد و ارزیابی وقوع روانگرایی خاک";
inline constexpr std::string_view SUBTITLE =
    "بر اساس استاندارد ۲۸۰۰ (ویرایش چهارم) و مبحث هفتم مقررات ملی ساختمان";
inline constexpr std::string_view COL_ITEM = "مشخصات";
inline constexpr std::string_view COL_VALUE = "شرح";
inline constexpr std::string_view PROJECT = "پروژه";
inline constexpr std::string_view ADDRESS = "نشانی";
inline constexpr std::string_view CLIENT = "کارفرما";
inline constexpr std::string_view SOURCE = "داده‌های مبنا";
inline constexpr std::string_view BOREHOLE = "گمانه";
inline constexpr std::string_view COMPANY = "شرکت / دفتر";
inline constexpr std::string_view AUTHOR = "تهیه‌کننده";
inline constexpr std::string_view DATE = "تاریخ";
}  // namespace cover

namespace ch1 {
inline constexpr std::string_view H1 = "۱. مقدمه";
inline constexpr std::string_view H_PURPOSE = "۱-۱. هدف";
inline constexpr std::string_view PURPOSE =
    "هدف این گزارش، بررسی استعداد روانگرایی لایه‌های خاک ساختگاه و ارزیابی وقوع روانگرایی برای "
    "زلزله‌هایی با بزرگای {magnitudes} به روش تنش ساده‌شده است.";
inline constexpr std::string_view H_REFERENCES = "۱-۲. مراجع";
inline constexpr std::string_view REFERENCES =
    "بررسی استعداد روانگرایی به‌طور جداگانه و صرفاً بر اساس دو مرجع لازم‌الاجرای زیر انجام شده است:";
inline constexpr std::string_view REF_2800 =
    "**استاندارد ۲۸۰۰، ویرایش چهارم:** بندهای ۶-۳-۱-۱-۱، ۶-۳-۱-۱-۲ و ۶-۳-۱-۲-۱ همراه با تبصره‌ها، "
    "و شکل پ۹-۱ پیوست ۹.";
inline constexpr std::string_view REF_M7 =
    "**مبحث هفتم مقررات ملی ساختمان:** بند ۷-۷-۳-۱-۱، مرحله اول ارزیابی.";
inline constexpr std::string_view H_OUTLINE = "۱-۳. ساختار گزارش";
inline constexpr std::string_view OUTLINE =
    "در فصل ۲ داده‌های ژئوتکنیکی ساختگاه خلاصه شده است. فصل‌های ۳ و ۴ به‌ترتیب به بررسی استعداد "
    "روانگرایی بر اساس استاندارد ۲۸۰۰ و مبحث هفتم اختصاص دارد. در فصل ۵ ضریب اطمینان در برابر "
    "روانگرایی محاسبه و ترسیم شده و فصل‌های ۶ و ۷ جمع‌بندی و توصیه‌ها را ارائه می‌کند.";
}  // namespace ch1

namespace ch2 {
inline constexpr std::string_view H1 = "۲. داده‌های ژئوتکنیکی ساختگاه";
inline constexpr std::string_view H_LAYERING = "۲-۱. لایه‌بندی و تراز آب زیرزمینی";
inline constexpr std::string_view SITE =
    "تراز آب زیرزمینی در عمق {gwt} متری از سطح زمین و تراز کف پی {df} متر زیر سطح زمین در نظر "
    "گرفته شده است. بیشینه شتاب سطح زمین برای ارزیابی برابر \u2066{amax}g\u2069 فرض شده است.";
inline constexpr std::string_view CAP_LAYERS = "لایه‌بندی خاک";
inline constexpr std::string_view COL_ROW = "ردیف";
inline constexpr std::string_view COL_TOP = "از عمق (متر)";
inline constexpr std::string_view COL_BOT = "تا عمق (متر)";
inline constexpr std::string_view COL_DESC = "توصیف خاک";
/// Unit weight, over its unit (COL_GAMMA_UNIT) on a line of its own.
inline constexpr std::string_view COL_GAMMA = "وزن مخصوص";
inline constexpr std::string_view COL_GAMMA_UNIT = "kN/m³";
inline constexpr std::string_view H_SAMPLES = "۲-۲. نتایج آزمایش‌های طبقه‌بندی";
inline constexpr std::string_view CAP_SAMPLES = "دانه‌بندی، حدود اتربرگ و رطوبت نمونه‌ها";
inline constexpr std::string_view NOTE_SAMPLES =
    "یادداشت: FC درصد عبوری از الک شماره ۲۰۰ است. درصد ریزتر از ۰٫۰۰۵ میلی‌متر، در صورت عدم ورود "
    "مستقیم، از منحنی دانه‌بندی با درون‌یابی لگاریتمی برآورد شده است. NP یعنی غیرخمیری و «—» یعنی "
    "مقدار گزارش نشده است.";
inline constexpr std::string_view H_SPT = "۲-۳. نتایج آزمایش نفوذ استاندارد";
inline constexpr std::string_view CAP_SPT = "نتایج آزمایش نفوذ استاندارد";
inline constexpr std::string_view COL_N1 = "ضربات ۱۵ سانتی‌متر اول";
inline constexpr std::string_view COL_N2 = "ضربات ۱۵ سانتی‌متر دوم";
inline constexpr std::string_view COL_N3 = "ضربات ۱۵ سانتی‌متر سوم";
inline constexpr std::string_view COL_N = "عدد نفوذ استاندارد";
inline constexpr std::string_view COL_FC = "ریزدانه مبنا (%)";
inline constexpr std::string_view NOTE_SPT =
    "ریزدانه مبنا برای هر آزمایش نفوذ استاندارد، در صورت عدم ورود مستقیم، از نزدیک‌ترین نمونه همان "
    "لایه برداشته شده است.";
/// Rows that the evaluation left out and refusals: the last column, shown
/// only when some row has a remark.
inline constexpr std::string_view COL_REMARK = "توضیح";
/// The N cell of a refusal, over the count taken.
inline constexpr std::string_view REFUSAL = "امتناع";
/// The N cell of a row left out.
inline constexpr std::string_view NOT_EVALUATED = "ارزیابی نشد";
/// The remark of a refusal: {n} the count taken, ASCII digits.
inline constexpr std::string_view REMARK_REFUSAL = "امتناع؛ \u2066N = {n}\u2069 منظور شده است.";
/// How a refusal is treated: {n} the count taken, Persian.
inline constexpr std::string_view NOTE_REFUSAL =
    "امتناع: آزمایشی که در یکی از مراحل ۱۵ سانتی‌متری با ۵۰ ضربه یا بیشتر به نفوذ کامل نرسیده و در "
    "گزارش صحرایی به صورت‌هایی مانند \u206650/10\u2069، \u206650/8cm\u2069 یا \u2066R\u2069 نوشته شده "
    "است. برای چنین آزمایشی عدد نفوذ استاندارد {n} منظور شده است که کران "
    "پایین مقدار واقعی است، پس ضریب اطمینانی که از آن به دست می‌آید در جهت اطمینان است. هر روش در جایی "
    "که عدد اصلاح‌شده به حد خود برسد ({{N160cs}} ۳۰ یا بیشتر در روش \u2066NCEER\u2069 و ۳۷ یا بیشتر در روش "
    "\u2066Idriss\u2069 و \u2066Boulanger\u2069) آزمایش را غیرروانگرا ({{NL}}) می‌داند؛ در غیر این صورت ضریب اطمینان با همین عدد محاسبه "
    "شده است.";
/// Rows without a depth or an N: {count} how many, Persian.
inline constexpr std::string_view NOTE_EXCLUDED =
    "{count} ردیف از آزمایش‌های واردشده عمق یا عدد نفوذ استاندارد معتبری ندارد و با «ارزیابی نشد» و علت آن، "
    "با همان مقادیری که وارد شده، آمده است. این ردیف‌ها در هیچ‌یک از محاسبه‌ها، جدول‌ها و نمودارهای بعدی "
    "به کار نرفته‌اند؛ داده آن‌ها باید اصلاح یا حذف شود.";
/// Fines contents that no sample of the test's own layer gave (after the
/// per-depth tables); the asterisk marks such a value in those tables.
inline constexpr std::string_view NOTE_FC_OTHER_LAYER_ONE =
    "* لایه آزمایش عمق {tests} متر نمونه‌ای با ریزدانه ندارد؛ ریزدانه آن از نزدیک‌ترین نمونه، در عمق "
    "{depth} متر از لایه {layer}، برداشته شده است.";
inline constexpr std::string_view NOTE_FC_OTHER_LAYER_MANY =
    "* لایه آزمایش‌های عمق {tests} متر نمونه‌ای با ریزدانه ندارد؛ ریزدانه آن‌ها از نزدیک‌ترین نمونه، در "
    "عمق {depth} متر از لایه {layer}، برداشته شده است.";
inline constexpr std::string_view NOTE_FC_DEFAULT_ONE =
    "برای آزمایش عمق {tests} متر هیچ نمونه‌ای با ریزدانه وجود ندارد و ریزدانه {fc} درصد فرض شده است.";
inline constexpr std::string_view NOTE_FC_DEFAULT_MANY =
    "برای آزمایش‌های عمق {tests} متر هیچ نمونه‌ای با ریزدانه وجود ندارد و ریزدانه {fc} درصد فرض شده است.";
/// Tests whose layer has no sample with a fines content, with the clean-sand
/// rule.
inline constexpr std::string_view NOTE_FC_CLEAN_ONE =
    "لایه آزمایش عمق {tests} متر نمونه‌ای با ریزدانه ندارد و برای آن ماسه تمیز (⁦FC = 0⁩) فرض شده "
    "است.";
inline constexpr std::string_view NOTE_FC_CLEAN_MANY =
    "لایه آزمایش‌های عمق {tests} متر نمونه‌ای با ریزدانه ندارد و برای آن‌ها ماسه تمیز (⁦FC = 0⁩) فرض "
    "شده است.";
/// The project's rule for a test whose layer has no sample with a fines
/// content ({rule} one of FC_RULE_NEAREST, FC_RULE_CLEAN).
inline constexpr std::string_view NOTE_FC_RULE =
    "ریزدانه آزمایشی که خود ریزدانه ندارد از نزدیک‌ترین نمونه همان لایه گرفته شده است؛ برای لایه‌ای که "
    "نمونه‌ای با ریزدانه ندارد، به انتخاب کاربر، {rule}.";
inline constexpr std::string_view FC_RULE_NEAREST =
    "از نزدیک‌ترین نمونه لایه‌های دیگر (روال معمول آیین‌نامه‌ها) و اگر هیچ نمونه‌ای ریزدانه نداشته باشد "
    "۱۵ درصد";
inline constexpr std::string_view FC_RULE_CLEAN = "ماسه تمیز (⁦FC = 0⁩، محافظه‌کارانه)";
/// Tests and samples outside every layer, which the analysis gives to the
/// last layer: {what} one of the WHAT_ texts, {depths} their depths, {top}
/// and {bot} the last layer's top and bottom.
inline constexpr std::string_view WHAT_SPT_ONE = "آزمایش نفوذ استاندارد";
inline constexpr std::string_view WHAT_SPT_MANY = "آزمایش‌های نفوذ استاندارد";
inline constexpr std::string_view WHAT_SAMPLE_ONE = "نمونهٔ";
inline constexpr std::string_view WHAT_SAMPLE_MANY = "نمونه‌های";
inline constexpr std::string_view NOTE_BELOW_LAST_ONE =
    "{what} عمق {depths} متر پایین‌تر از کف آخرین لایه ({bot} متر) است و با همان لایه ارزیابی شده است.";
inline constexpr std::string_view NOTE_BELOW_LAST_MANY =
    "{what} عمق {depths} متر پایین‌تر از کف آخرین لایه ({bot} متر) هستند و با همان لایه ارزیابی شده‌اند.";
inline constexpr std::string_view NOTE_IN_GAP_ONE =
    "{what} عمق {depths} متر در فاصلهٔ میان لایه‌ها است و با آخرین لایه ({top} تا {bot} متر) ارزیابی شده "
    "است.";
inline constexpr std::string_view NOTE_IN_GAP_MANY =
    "{what} عمق {depths} متر در فاصلهٔ میان لایه‌ها هستند و با آخرین لایه ({top} تا {bot} متر) ارزیابی "
    "شده‌اند.";
/// After the notes on tests outside every layer; {where} the chapter or
/// section of the layers' summary table (SUMMARY_PLACE in a one-borehole
/// report).
inline constexpr std::string_view NOTE_OUTSIDE_NO_LAYER_VERDICT =
    "آزمایشی که بیرون از لایه‌ها است فقط با ضریب اطمینان خود گزارش می‌شود و در نتیجهٔ هیچ لایه‌ای (کمینهٔ "
    "ضریب اطمینان لایه در جدول خلاصهٔ {where}) به حساب نیامده است.";
/// Where a one-borehole report puts the layers' summary table.
inline constexpr std::string_view SUMMARY_PLACE = "فصل ۶";
}  // namespace ch2

namespace ch3 {
inline constexpr std::string_view H1 = "۳. بررسی استعداد روانگرایی بر اساس استاندارد ۲۸۰۰";
inline constexpr std::string_view H_CRITERIA = "۳-۱. ضوابط";
inline constexpr std::string_view CRITERIA =
    "طبق بند ۶-۳-۱-۱-۱، زمینی مستعد روانگرایی است و ارزیابی وقوع روانگرایی در آن الزامی است که "
    "**همه** شرایط زیر را داشته باشد:";
inline constexpr std::string_view COND_A =
    "**شرط الف:** نمودار دانه‌بندی خاک بر اساس شکل پ۹-۱ پیوست ۹ در محدوده «مستعد روانگرایی» قرار "
    "گیرد (برای ضریب یکنواختی ۳٫۵ یا بیشتر شکل الف، و برای کمتر از ۳٫۵ شکل ب).";
inline constexpr std::string_view COND_B =
    "**شرط ب:** عمق سطح آب زیرزمینی از سطح زمین یا تراز کف پی، ۱۰ متر یا کمتر باشد. لایه‌های زیر "
    "سطح آب اشباع فرض می‌شوند.";
inline constexpr std::string_view COND_C = "**شرط پ:** هیچ‌یک از شرایط بند ۶-۳-۱-۲-۱ حاکم نباشد.";
inline constexpr std::string_view EXEMPTIONS =
    "طبق بند ۶-۳-۱-۲-۱، اگر **یکی** از شرایط زیر برقرار باشد، بررسی وقوع روانگرایی ضروری نیست:";
inline constexpr std::string_view CAP_EXEMPTIONS = "معافیت‌های بند ۶-۳-۱-۲-۱ استاندارد ۲۸۰۰";
inline constexpr std::string_view COL_CLAUSE = "بند";
inline constexpr std::string_view COL_EXEMPTION = "شرط معافیت";
inline constexpr std::string_view CLAUSE_A = "الف";
inline constexpr std::string_view CLAUSE_B = "ب";
inline constexpr std::string_view CLAUSE_C = "پ";
inline constexpr std::string_view CLAUSE_D = "ت";
inline constexpr std::string_view EXEMPT_A = "ماسه دارای بیش از ۲۰ درصد رس با دامنه خمیری بزرگ‌تر از ۲۰";
inline constexpr std::string_view EXEMPT_B =
    "ماسه دارای بیش از ۳۵ درصد لای و عدد نفوذ استاندارد اصلاح‌شده بزرگ‌تر از ۲۰";
inline constexpr std::string_view EXEMPT_C =
    "ماسه تمیز (ریزدانه کمتر از ۵ درصد) با عدد نفوذ استاندارد اصلاح‌شده بزرگ‌تر از ۳۰، یا مقاومت نوک "
    "مخروط نرمال‌شده بزرگ‌تر از ۱۵۰، یا سرعت موج برشی اصلاح‌شده بیشتر از ۲۰۰ متر بر ثانیه";
inline constexpr std::string_view EXEMPT_D =
    "عمق لایه مستعد بیش از ۲۰ متر از سطح زمین یا تراز کف پی سطحی (فقط برای ساختمان‌های با پی سطحی)";
inline constexpr std::string_view NOTE_PILES =
    "تبصره: در پی‌های عمیق اتکایی، بررسی باید تا عمق حداقل ۶ متر زیر پایین‌ترین تراز نوک شمع‌ها "
    "انجام شود.";
inline constexpr std::string_view H_GRADATION = "۳-۲. شرط الف: انطباق دانه‌بندی بر شکل پ۹-۱";
inline constexpr std::string_view GRADATION =
    "مرزهای شکل پ۹-۱ رقومی و منحنی‌های دانه‌بندی نمونه‌ها بر آن منطبق شده‌اند. برای هر نمونه، سهم "
    "بازه ۱۰ تا ۹۰ درصد عبوری که درون هر محدوده قرار می‌گیرد محاسبه شده است. سهم ۷۰ درصد یا بیشتر "
    "«داخل محدوده»، ۵۵ تا ۷۰ درصد «مرزی» و کمتر از ۵۵ درصد «خارج از محدوده» تلقی شده است.";
inline constexpr std::string_view FIG_GRADATION =
    "انطباق منحنی‌های دانه‌بندی بر محدوده‌های شکل پ۹-۱ استاندارد ۲۸۰۰";
inline constexpr std::string_view CAP_CRITERION_A = "نتیجه انطباق دانه‌بندی با شکل پ۹-۱";
inline constexpr std::string_view COL_FIG = "شکل مبنا";
inline constexpr std::string_view FIG_A = "الف";
inline constexpr std::string_view FIG_B = "ب";
inline constexpr std::string_view COL_IN_S = "سهم درون «مستعد» (%)";
inline constexpr std::string_view COL_IN_VS = "سهم درون «خیلی مستعد» (%)";
inline constexpr std::string_view COL_A = "وضعیت شرط الف";
inline constexpr std::string_view H_SAMPLES = "۳-۳. کنترل معافیت‌ها و نتیجه برای هر نمونه";
inline constexpr std::string_view CAP_SAMPLES = "کنترل شرط ب و معافیت‌های بند ۶-۳-۱-۲-۱";
inline constexpr std::string_view COL_BELOW_DF = "عمق از کف پی";
inline constexpr std::string_view COL_SAT = "اشباع";
inline constexpr std::string_view COL_EXEMPT = "معافیت";
inline constexpr std::string_view NOTE_N160 =
    "عدد نفوذ استاندارد اصلاح‌شده از نزدیک‌ترین آزمایش همان لایه برداشته شده است.";
inline constexpr std::string_view H_LAYERS = "۳-۴. نتیجه برای لایه‌ها";
inline constexpr std::string_view CAP_LAYERS = "نتیجه بررسی استعداد روانگرایی بر اساس استاندارد ۲۸۰۰";
inline constexpr std::string_view LAYER_S =
    "لایه {layer} مستعد روانگرایی است و ارزیابی وقوع روانگرایی برای آن الزامی است.";
inline constexpr std::string_view LAYER_B =
    "وضعیت لایه {layer} از نظر دانه‌بندی مرزی است و با معیار مبحث هفتم تعیین تکلیف می‌شود.";
inline constexpr std::string_view LAYER_NS = "لایه {layer} طبق استاندارد ۲۸۰۰ مستعد روانگرایی نیست.";
/// A layer without a sample: neither susceptible nor not susceptible.
inline constexpr std::string_view LAYER_NO_SAMPLE =
    "استعداد روانگرایی لایه {layer} طبق استاندارد ۲۸۰۰ ارزیابی نشده است، زیرا نمونه‌ای از آن در دست نیست.";
}  // namespace ch3

namespace ch4 {
inline constexpr std::string_view H1 = "۴. بررسی استعداد روانگرایی بر اساس مبحث هفتم";
inline constexpr std::string_view H_CRITERIA = "۴-۱. ضوابط بند ۷-۷-۳-۱-۱";
inline constexpr std::string_view CRITERIA =
    "طبق این بند، خاک‌های مستعد روانگرایی معمولاً غیرچسبنده‌اند: ماسه‌های تمیز، ماسه‌های سیلتی با خواص "
    "خمیری کم، سیلت‌های غیرپلاستیک و شن‌ها. اگر خاک چسبنده رسی باشد، برای مستعد بودن باید **همه** "
    "معیارهای «خاک چسبنده» برقرار باشد. علاوه بر آن، همه خاک‌های در معرض روانگرایی باید «شرایط عمومی» "
    "را داشته باشند.";
inline constexpr std::string_view CAP_CRITERIA = "معیارهای بند ۷-۷-۳-۱-۱ مبحث هفتم";
inline constexpr std::string_view COL_GROUP = "گروه";
inline constexpr std::string_view COL_CODE = "کد";
inline constexpr std::string_view COL_CRITERION = "معیار";
inline constexpr std::string_view GROUP_COHESIVE = "خاک چسبنده";
inline constexpr std::string_view GROUP_GENERAL = "شرایط عمومی";
inline constexpr std::string_view CRIT_C1 = "درصد وزنی ذرات کوچک‌تر از ۰٫۰۰۵ میلی‌متر کمتر از ۱۵ درصد";
inline constexpr std::string_view CRIT_C2 = "حد روانی کمتر از ۳۵ درصد";
inline constexpr std::string_view CRIT_C3 = "رطوبت طبیعی بیشتر از ۰٫۹ برابر حد روانی";
inline constexpr std::string_view CRIT_G1 = "سطح آب زیرزمینی کمتر از ۱۰ متر از سطح زمین یا تراز کف پی";
inline constexpr std::string_view CRIT_G2 = "عمق لایه کمتر از ۲۰ متر از سطح زمین یا تراز کف پی";
inline constexpr std::string_view CRIT_G3 =
    "ریزدانه کمتر یا مساوی ۳۵ درصد، یا اندیس خمیری ریزدانه کمتر از ۱۵ درصد";
inline constexpr std::string_view CRIT_G4 =
    "قطر مؤثر ۵۰ درصد حداکثر ۱۰ میلی‌متر و قطر مؤثر ۱۰ درصد حداکثر ۱ میلی‌متر";
inline constexpr std::string_view H_SAMPLES = "۴-۲. کنترل نمونه به نمونه";
inline constexpr std::string_view CAP_SAMPLES = "کنترل معیارهای مبحث هفتم";
inline constexpr std::string_view COL_BEHAVIOUR = "رفتار";
inline constexpr std::string_view NOTE_SAMPLES =
    "معیارهای C1 تا C3 فقط برای خاک چسبنده کاربرد دارد. «نامشخص» یعنی حدود اتربرگ نمونه گزارش نشده "
    "و «مشروط» یعنی نتیجه به خمیری بودن یا نبودن ریزدانه بستگی دارد.";
inline constexpr std::string_view CAP_COHESIVE = "مقادیر کنترلی معیارهای خاک چسبنده";
inline constexpr std::string_view COL_F005 = "ریزتر از ۰٫۰۰۵ میلی‌متر (%)";
inline constexpr std::string_view COL_LL = "حد روانی (%)";
inline constexpr std::string_view COL_W = "رطوبت (%)";
inline constexpr std::string_view COL_WLL = "نسبت رطوبت به حد روانی";
inline constexpr std::string_view H_LAYERS = "۴-۳. نتیجه برای لایه‌ها";
inline constexpr std::string_view CAP_LAYERS = "نتیجه بررسی استعداد روانگرایی بر اساس مبحث هفتم";
/// {missing}: what the samples of conditional layers lack (MISSING_*).
inline constexpr std::string_view CONDITIONAL =
    "برای لایه‌های «مشروط»، {missing} گزارش نشده است و نتیجه به آن بستگی دارد. این لایه‌ها در جهت "
    "اطمینان در معرض روانگرایی فرض شده و در ارزیابی وقوع لحاظ شده‌اند.";
inline constexpr std::string_view MISSING_PI = "شاخص خمیری (PI) ریزدانه";
inline constexpr std::string_view MISSING_LL = "حد روانی (LL)";
inline constexpr std::string_view MISSING_W = "رطوبت طبیعی (w)";
/// What a conditional layer lacks when no sample names it.
inline constexpr std::string_view MISSING_ANY = "حدود اتربرگ ریزدانه";
/// Joins the last two of the missing items.
inline constexpr std::string_view AND = " و ";
inline constexpr std::string_view BORDER_NOT_EVALUATED =
    "لایه‌هایی که در استاندارد ۲۸۰۰ وضعیت مرزی دارند و طبق مبحث هفتم غیرمستعدند، غیرمستعد تلقی و "
    "ارزیابی نشده‌اند.";
inline constexpr std::string_view NO_SAMPLE =
    "استعداد روانگرایی لایه‌های {layers} طبق مبحث هفتم ارزیابی نشده است، زیرا نمونه‌ای از آن‌ها در دست نیست.";
inline constexpr std::string_view NO_SAMPLE_ONE =
    "استعداد روانگرایی لایه {layers} طبق مبحث هفتم ارزیابی نشده است، زیرا نمونه‌ای از آن در دست نیست.";
}  // namespace ch4

namespace ch5 {
/// The consequences' section in a one-borehole report (NOTE_RECOMPUTE's {csq}).
inline constexpr std::string_view CSQ_SECTION = "۶-۱";
inline constexpr std::string_view H1 = "۵. ارزیابی وقوع روانگرایی";
inline constexpr std::string_view H_METHOD = "۵-۱. مبانی روش";
inline constexpr std::string_view METHOD =
    "ارزیابی به روش تنش ساده‌شده Seed و Idriss و بر اساس توصیه‌های کارگاه NCEER انجام شده است که Youd "
    "و همکاران در سال ۲۰۰۱ منتشر کرده‌اند. برای کنترل، روش Idriss و Boulanger، منتشرشده در سال ۲۰۱۴، "
    "نیز به‌طور موازی اجرا شده است. ضریب اطمینان از نسبت مقاومت چرخه‌ای خاک به نسبت تنش برشی چرخه‌ای "
    "ناشی از زلزله به دست می‌آید:";
inline constexpr std::string_view H_CSR = "۵-۲. نسبت تنش برشی چرخه‌ای";
inline constexpr std::string_view RD =
    "ضریب کاهش تنش {{rd}} طبق روابط Liao و Whitman (۱۹۸۶b)، به صورتی که Youd و همکاران (۲۰۰۱) ارائه "
    "کرده‌اند، محاسبه شده است:";
/// Below 23 m the analysis continues the Liao–Whitman relation as Robertson
/// and Wride (1998) published it; the reader is told so right after the two
/// relations that stop at 23 m.  The note's two relations are inline
/// equations placed between these texts (chapter 5).
inline constexpr std::string_view RD_DEEP =
    "یادداشت: رابطه Liao و Whitman تا عمق ۲۳ متر به کار رفته است؛ در عمق‌های بیشتر ادامه منتشرشده آن "
    "(Robertson و Wride، ۱۹۹۸) به کار رفته است: ";
inline constexpr std::string_view RD_DEEP_AND = " و ";
inline constexpr std::string_view RD_DEEP_END = ".";
inline constexpr std::string_view H_N160 = "۵-۳. عدد نفوذ استاندارد اصلاح‌شده";
inline constexpr std::string_view STRESSES =
    "تنش کل قائم از وزن مخصوص لایه‌های بالای عمق آزمایش و تنش مؤثر قائم با فشار آب حفره‌ای هیدرواستاتیک "
    "زیر تراز آب زیرزمینی به دست آمده است:";
inline constexpr std::string_view ROD =
    "ضریب طول میله از طول میله \u2066L\u2069، یعنی عمق آزمایش به‌اضافه طول میله بالای سطح زمین "
    "\u2066L0\u2069، به دست آمده است:";
inline constexpr std::string_view FINES = "اصلاح ریزدانه:";
inline constexpr std::string_view H_CRR = "۵-۴. نسبت مقاومت چرخه‌ای و ضرایب اصلاح";
inline constexpr std::string_view CRR =
    "برای {{N160cs}} کمتر از ۳۰ از رابطه زیر استفاده شده و در غیر این صورت خاک غیرروانگرا ({{NL}}) فرض "
    "شده است:";
/// Before the relation of the CRR of the magnitude and the overburden.
inline constexpr std::string_view CRR_M =
    "نسبت مقاومت چرخه‌ای برای بزرگا و تنش مؤثر عمق، که ضریب اطمینان از آن به دست می‌آید:";
inline constexpr std::string_view H_IB = "۵-۵. روش کنترلی Idriss و Boulanger";
inline constexpr std::string_view IB_RD =
    "در این روش ضریب کاهش تنش به عمق و بزرگا وابسته است (\u2066z\u2069 بر حسب متر، زاویه‌ها بر حسب "
    "رادیان):";
inline constexpr std::string_view IB_N160 =
    "توان ضریب اصلاح سربار به {{N160cs}} وابسته است؛ از این رو {{N160}} و \u2066m\u2069 با سی بار تکرار، با "
    "شروع از توان ۰٫۵، به دست آمده‌اند. اصلاح ریزدانه به صورت افزایشی است:";
inline constexpr std::string_view IB_CRR =
    "برای {{N160cs}} کمتر از ۳۷ از رابطه زیر استفاده شده و در غیر این صورت خاک غیرروانگرا ({{NL}}) فرض "
    "شده است؛ ضریب اصلاح بزرگا و ضریب اصلاح سربار این روش در پی آن آمده‌اند:";
inline constexpr std::string_view H_PARAMS = "۵-۶. پارامترهای ورودی";
inline constexpr std::string_view CAP_PARAMS = "پارامترهای ورودی ارزیابی وقوع روانگرایی";
inline constexpr std::string_view COL_PARAM = "پارامتر";
inline constexpr std::string_view COL_SYMBOL = "نماد";
inline constexpr std::string_view COL_VALUE = "مقدار";
inline constexpr std::string_view COL_REMARK = "توضیح";
inline constexpr std::string_view P_MAGS = "بزرگای زلزله";
inline constexpr std::string_view P_MAGS_SEP = " ، ";
inline constexpr std::string_view R_MAGS = "سه سطح مورد بررسی";
/// In place of the results tables and the factor-of-safety profile when no
/// depth was evaluated ({reason} to follow "زیرا").
inline constexpr std::string_view NO_RESULTS =
    "وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا {reason}؛ از این رو جدول نتایج و نمودار ضریب "
    "اطمینان با عمق ارائه نشده است.";
inline constexpr std::string_view P_AMAX = "بیشینه شتاب سطح زمین";
inline constexpr std::string_view R_USER = "ورودی کاربر";
inline constexpr std::string_view P_GWT = "تراز آب زیرزمینی";
inline constexpr std::string_view R_FROM_SURFACE = "از سطح زمین";
inline constexpr std::string_view P_DF = "تراز کف پی";
inline constexpr std::string_view P_ER = "راندمان چکش";
inline constexpr std::string_view R_ER = "ضریب انرژی برابر {ratio}";
inline constexpr std::string_view P_CB_CS = "ضریب قطر گمانه و نمونه‌گیر";
inline constexpr std::string_view P_CR = "ضریب طول میله";
inline constexpr std::string_view V_CR = "0.75 – 1.00";
inline constexpr std::string_view R_CR = "طول میله برابر عمق به‌اضافه {stickup} متر";
inline constexpr std::string_view P_F = "توان اصلاح سربار";
inline constexpr std::string_view P_PA = "فشار جو";
inline constexpr std::string_view H_RESULTS = "۵-۷. نتایج محاسبات";
inline constexpr std::string_view CAP_RESULTS = "محاسبه ضریب اطمینان در برابر روانگرایی – بزرگای {M}";
inline constexpr std::string_view NOTE_COLOURS =
    "رنگ قرمز: ضریب اطمینان کمتر از ۱ (روانگرا). رنگ زرد: بین ۱ و ۱٫۲۵ (حاشیه اطمینان ناچیز). رنگ "
    "سبز: ۱٫۲۵ یا بیشتر، یا خاک غیرروانگرا (NL).";
inline constexpr std::string_view FIG_FS =
    "پروفیل عدد نفوذ استاندارد و ضریب اطمینان روانگرایی برای سه سطح بزرگا";
inline constexpr std::string_view H_COMPARE = "۵-۸. مقایسه سطوح بزرگا";
inline constexpr std::string_view CAP_IB_RESULTS =
    "مقادیر روش \u2066Idriss\u2069 و \u2066Boulanger\u2069 و احتمال روانگرایی – بزرگای {M}";
/// After the per-depth tables: how each factor of safety is rebuilt.
inline constexpr std::string_view NOTE_PRINTING =
    "ضریب‌های اطمینان با دو رقم اعشار گرد شده‌اند، جز آنکه گرد کردن مقداری کمتر از ۱ یا ۱٫۲۵ را به آن حد "
    "برساند؛ چنین مقداری بریده چاپ می‌شود تا عدد چاپ‌شده با حکم آن یکی باشد (برای نمونه ۱٫۲۴۶۶ به صورت "
    "۱٫۲۴ و ۰٫۹۹۷ به صورت ۰٫۹۹). مقادیر با چهار رقم معنادار در پیوست الف آمده است.";
/// How each factor of safety is rebuilt; {csq} the number of the
/// consequences' section.
inline constexpr std::string_view NOTE_RECOMPUTE =
    "هر ضریب اطمینان از مقادیر همان ردیف به دست می‌آید: {{FS}} برابر {{CRR}} × MSF × {{Ks}} تقسیم بر CSR "
    "است. در جدول‌های روش \u2066Idriss\u2069 و \u2066Boulanger\u2069، ΔN افزایش عدد نفوذ برای ریزدانه است "
    "و {{PL}} احتمال روانگرایی همان عمق (بخش {csq}) است؛ برای خاک غیرروانگرا ({{NL}}) صفر است.";
inline constexpr std::string_view CAP_COMPARE = "ضریب اطمینان در عمق‌های ارزیابی‌شده برای سطوح مختلف بزرگا";
inline constexpr std::string_view NO_COMPARISON =
    "ضریب اطمینانی برای مقایسه محاسبه نشده است، زیرا {reason}.";
}  // namespace ch5

namespace ch6 {
inline constexpr std::string_view H1 = "۶. جمع‌بندی";
inline constexpr std::string_view CAP_SUMMARY = "خلاصه نتایج برای لایه‌ها (کمینه ضریب اطمینان در هر لایه)";
inline constexpr std::string_view COL_2800 = "۲۸۰۰";
inline constexpr std::string_view COL_M7 = "مبحث ۷";
inline constexpr std::string_view COL_VERDICT = "نتیجه (\u2066M = {last}\u2069)";
/// Under the summary table: what its columns hold and what each verdict
/// means ({last} the magnitude of the verdict column, {margin} MARGIN).
inline constexpr std::string_view NOTE_VERDICT_RULE =
    "ستون هر بزرگا کمینه ضریب اطمینان آزمایش‌های ارزیابی‌شده درون لایه را با روش \u2066NCEER\u2069 و روش "
    "\u2066Idriss\u2069 و \u2066Boulanger\u2069 نشان می‌دهد و ستون نتیجه داوری بزرگای {last} از همین دو کمینه است: "
    "«روانگرا» یعنی هر دو روش، یا تنها روشی که ضریب اطمینان می‌دهد، کمتر از ۱؛ «مرزی» یعنی دو روش در این "
    "بزرگا با هم اختلاف دارند: یکی کمتر از ۱ و دیگری ۱ یا بیشتر ({{NL}})؛ «حاشیه اطمینان کم» یعنی هیچ‌یک کمتر "
    "از ۱ نیست ولی کمترین آن‌ها کمتر از {margin} است؛ «غیرروانگرا» یعنی هر دو دست‌کم {margin} یا {{NL}}. "
    "«بدون آزمایش» یعنی در لایه آزمایش ارزیابی‌شده‌ای نیست و لایه داوری نشده است.";
inline constexpr std::string_view H_SUSCEPTIBILITY = "۶-۲. استعداد روانگرایی";
inline constexpr std::string_view EVALUATED =
    "لایه‌های {layers} بر اساس استاندارد ۲۸۰۰ و/یا مبحث هفتم مستعد روانگرایی هستند و ارزیابی وقوع برای "
    "آن‌ها انجام شده است.";
/// Layers without a sample that are evaluated all the same (not a fill).
inline constexpr std::string_view NO_SAMPLE_EVALUATED =
    "استعداد روانگرایی لایه‌های {layers} ارزیابی نشده است (بدون نمونه)؛ به احتیاط، وقوع روانگرایی برای "
    "آزمایش‌های نفوذ استاندارد درون آن‌ها ارزیابی شده است.";
inline constexpr std::string_view NO_SAMPLE_EVALUATED_ONE =
    "استعداد روانگرایی لایه {layers} ارزیابی نشده است (بدون نمونه)؛ به احتیاط، وقوع روانگرایی برای "
    "آزمایش‌های نفوذ استاندارد درون آن ارزیابی شده است.";
inline constexpr std::string_view NOT_SUSCEPTIBLE = "لایه‌های {layers} مستعد روانگرایی نیستند.";
inline constexpr std::string_view NOT_SUSCEPTIBLE_ONE = "لایه {layers} مستعد روانگرایی نیست.";
inline constexpr std::string_view NOT_ASSESSED =
    "استعداد روانگرایی لایه‌های {layers} ارزیابی نشده است: این لایه‌ها خاک دستی‌اند و نمونه‌ای از آن‌ها "
    "در دست نیست؛ وقوع روانگرایی نیز برای آن‌ها بررسی نشده است.";
inline constexpr std::string_view NOT_ASSESSED_ONE =
    "استعداد روانگرایی لایه {layers} ارزیابی نشده است: این لایه خاک دستی است و نمونه‌ای از آن در دست "
    "نیست؛ وقوع روانگرایی نیز برای آن بررسی نشده است.";
/// The verdict column of a fill layer without a sample.
inline constexpr std::string_view V_NOT_ASSESSED = "ارزیابی نشده";
/// The verdict column of an evaluated layer without any evaluated test inside it.
inline constexpr std::string_view V_NO_TEST = "بدون آزمایش";
inline constexpr std::string_view H_OCCURRENCE = "۶-۳. وقوع روانگرایی";
inline constexpr std::string_view NO_DEPTH =
    "بزرگای {M}: در هیچ عمقی ضریب اطمینان کمتر از ۱ به دست نیامده است.";
inline constexpr std::string_view OCCURRENCE_NOT_EVALUATED =
    "ضریب اطمینان برای هیچ عمقی محاسبه نشده است؛ از این رو ناحیه روانگرایی تعیین نشده است.";
inline constexpr std::string_view MAG_LEAD = "بزرگای {M}: ";
inline constexpr std::string_view BOTH_METHODS = "با هر دو روش، {zones} روانگراست";
inline constexpr std::string_view BY_METHOD = "با روش {method}، {zones} روانگراست";
inline constexpr std::string_view BY_METHOD_NONE = "با روش {method} ناحیه روانگرایی به دست نیامده است";
/// After the verdict of magnitude {M}: tests at {depths} whose fines
/// content came from outside their layer and which clean sand would make
/// liquefiable.
inline constexpr std::string_view FC_DECIDES_ONE =
    "ریزدانه آزمایش عمق {depths} متر از نمونه‌ای بیرون از لایه آن (یا مقدار پیش‌فرض) گرفته شده است و "
    "همین مقدار نتیجه را تعیین می‌کند: با ماسه تمیز (⁦FC = 0⁩) ضریب اطمینان آن در بزرگای {M} دست‌کم با "
    "یکی از دو روش کمتر از ۱ می‌شود. این نتیجه تا تعیین ریزدانه آن لایه با آزمایش قطعی نیست.";
inline constexpr std::string_view FC_DECIDES_MANY =
    "ریزدانه آزمایش‌های عمق {depths} متر از نمونه‌هایی بیرون از لایه آن‌ها (یا مقدار پیش‌فرض) گرفته شده "
    "است و همین مقدار نتیجه را تعیین می‌کند: با ماسه تمیز (⁦FC = 0⁩) ضریب اطمینان آن‌ها در بزرگای {M} "
    "دست‌کم با یکی از دو روش کمتر از ۱ می‌شود. این نتیجه تا تعیین ریزدانه آن لایه‌ها با آزمایش قطعی نیست.";
inline constexpr std::string_view CLAUSE_SEP = "؛ ";
inline constexpr std::string_view FULL_STOP = ".";
/// Liquefiable zones in a sentence: one, or several (the last joined by
/// "و"), with their thickness.
inline constexpr std::string_view ZONE_ONE = "ناحیه {a} تا {b} متر (ضخامت {t} متر)";
inline constexpr std::string_view ZONES_MANY = "ناحیه‌های {list} متر (ضخامت کل {t} متر)";
inline constexpr std::string_view ZONE_RANGE = "{a} تا {b}";
/// More zones than MAX_LISTED_ZONES: their number {n}, from the top {a} of
/// the first to the bottom {b} of the last, and the table {table} that
/// lists them.
inline constexpr std::string_view ZONES_COUNTED =
    "{n} ناحیه میان عمق {a} و {b} متر (ضخامت کل {t} متر؛ فهرست آن‌ها در جدول «{table}» آمده است)";
inline constexpr std::string_view LAST_SEP = " و ";
inline constexpr std::string_view NAME_NCEER = "NCEER";
inline constexpr std::string_view NAME_IB = "Idriss و Boulanger";
// The verdict at the head of the chapter, one paragraph per magnitude.
inline constexpr std::string_view VERDICT_LIQ =
    "**بزرگای {M}:** وقوع روانگرایی انتظار می‌رود؛ {where}. شدت آن با روش NCEER {sevN} و با روش "
    "Idriss و Boulanger {sevI} است.";
/// One method finds liquefiable zones at the magnitude, the other none.
inline constexpr std::string_view VERDICT_BORDER =
    "**بزرگای {M}:** نتیجه مرزی است، زیرا دو روش با هم اختلاف دارند؛ {where}. شدت آن با روش NCEER {sevN} "
    "و با روش Idriss و Boulanger {sevI} است.";
inline constexpr std::string_view SEVERITY =
    "شاخص پتانسیل روانگرایی {lpi} (رده {class}) و نشست برآوردی {s} سانتی‌متر";
inline constexpr std::string_view VERDICT_NONE =
    "**بزرگای {M}:** وقوع روانگرایی انتظار نمی‌رود؛ ضریب اطمینان همه عمق‌های ارزیابی‌شده با هر دو روش "
    "دست‌کم ۱ است.";
inline constexpr std::string_view VERDICT_NOT_EVALUATED =
    "وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا {reason}؛ از این رو هیچ ضریب اطمینانی محاسبه "
    "نشده و پیامدهای روانگرایی صفر گزارش شده است.";
inline constexpr std::string_view H_CONCLUSION = "۶-۴. نتیجه‌گیری";
/// Layers whose verdict is "liquefiable" at some magnitude (the summary
/// table's rule).
inline constexpr std::string_view LIQUEFIABLE =
    "بر اساس نتایج، لایه‌های {layers} در دست‌کم یکی از سطوح بزرگای مورد بررسی روانگرا هستند.";
inline constexpr std::string_view LIQUEFIABLE_ONE =
    "بر اساس نتایج، لایه {layers} در دست‌کم یکی از سطوح بزرگای مورد بررسی روانگراست.";
/// Layers that are borderline at some magnitude and liquefiable at none.
inline constexpr std::string_view BORDERLINE =
    "در لایه‌های {layers} دو روش با هم اختلاف دارند (مرزی): در دست‌کم یکی از سطوح بزرگا یکی از آن‌ها "
    "ضریب اطمینان کمتر از ۱ می‌دهد و دیگری نه.";
inline constexpr std::string_view BORDERLINE_ONE =
    "در لایه {layers} دو روش با هم اختلاف دارند (مرزی): در دست‌کم یکی از سطوح بزرگا یکی از آن‌ها ضریب "
    "اطمینان کمتر از ۱ می‌دهد و دیگری نه.";
/// Evaluated tests outside every layer with a factor of safety below 1.
inline constexpr std::string_view OUTSIDE_LIQUEFIABLE =
    "آزمایش‌های عمق {depths} متر، که بیرون از لایه‌ها هستند و در نتیجه هیچ لایه‌ای به حساب نیامده‌اند، "
    "ضریب اطمینان کمتر از ۱ دارند.";
inline constexpr std::string_view NONE_LIQUEFIABLE =
    "بر اساس نتایج، ضریب اطمینان همه عمق‌های ارزیابی‌شده با هر دو روش و در همه سطوح بزرگای مورد بررسی "
    "دست‌کم ۱ است؛ بنابراین وقوع روانگرایی در لایه‌های ارزیابی‌شده انتظار نمی‌رود.";
inline constexpr std::string_view NONE_EVALUATED =
    "ارزیابی وقوع روانگرایی برای هیچ عمقی انجام نشد، زیرا {reason}؛ بنابراین این داده‌ها درباره وقوع "
    "روانگرایی نتیجه‌ای به دست نمی‌دهند.";
inline constexpr std::string_view DISCLAIMER =
    "این گزارش بر مبنای داده‌های ورودی و ضوابط ذکرشده تهیه شده و جنبه کنترل مهندسی دارد. مسئولیت نتایج "
    "نهایی ژئوتکنیک بر عهده مشاور ژئوتکنیک پروژه است.";
}  // namespace ch6

/// The summary at the front of the report.
namespace summary {
inline constexpr std::string_view H1 = "خلاصه نتایج";
inline constexpr std::string_view LEAD =
    "نتیجه ارزیابی وقوع روانگرایی برای هر بزرگا در جدول زیر آمده است؛ مقادیر همان مقادیر فصل ۶ است.";
inline constexpr std::string_view CAP = "خلاصه نتایج برای هر بزرگا";
inline constexpr std::string_view COL_MAG = "بزرگا";
inline constexpr std::string_view COL_FS_MIN = "کمینه FS";
inline constexpr std::string_view COL_VERDICT = "نتیجه";
inline constexpr std::string_view COL_LPI = "LPI";
inline constexpr std::string_view COL_SETTLE = "نشست";
inline constexpr std::string_view COL_PL_MAX = "بیشینه PL";
/// The depth of a smallest factor of safety, under it.
inline constexpr std::string_view AT_DEPTH = "عمق {z} متر";
inline constexpr std::string_view NOTE =
    "یادداشت: «کمینه FS» کوچک‌ترین ضریب اطمینان کل پروفیل با هر روش و عمق آن است و «نتیجه» داوری "
    "از این دو کمینه با قاعده جدول لایه‌های فصل ۶.";
inline constexpr std::string_view H_ZONES = "ناحیه‌های روانگرا";
inline constexpr std::string_view NOT_EVALUATED =
    "وقوع روانگرایی برای هیچ عمقی ارزیابی نشده است، زیرا {reason}؛ از این رو ضریب اطمینان، ناحیه "
    "روانگرا و پیامدی برای گزارش وجود ندارد.";
inline constexpr std::string_view H_ASSUMPTIONS = "فرض‌های اصلی";
inline constexpr std::string_view WATER =
    "تراز آب زیرزمینی طراحی {gwt} متر و تراز کف پی {df} متر زیر سطح زمین است.";
/// The project records no hazard zone or soil type of Standard 2800.
inline constexpr std::string_view AMAX =
    "بیشینه شتاب \u2066amax = {amax} g\u2069 همان مقدار واردشده در پروژه است؛ پهنه خطر نسبی زلزله و نوع زمین "
    "استاندارد ۲۸۰۰ که مبنای آن است در داده‌های پروژه ثبت نشده است.";
inline constexpr std::string_view MAGNITUDES =
    "بزرگاهای {mags} همه در این خلاصه آمده‌اند؛ ستون نتیجه جدول لایه‌های فصل ۶ بزرگای {last} (آخرین "
    "بزرگای واردشده) را داوری می‌کند.";
/// The magnitudes when nothing was evaluated (no layer table to name).
inline constexpr std::string_view MAGNITUDES_ONLY = "بزرگاهای مورد بررسی {mags} است.";
/// Layer boundaries: the engine's rule, a test at top < z ≤ bottom.
inline constexpr std::string_view BOUNDARY =
    "آزمایشی که درست روی مرز دو لایه باشد به لایه بالایی تعلق دارد.";
}  // namespace summary

/// The consequences of liquefaction, a titled part of chapter 6 right after
/// its summary table.
namespace csq {
inline constexpr std::string_view H2 = "۶-۱. پیامدهای روانگرایی";
inline constexpr std::string_view INTRO =
    "پیامدهای روانگرایی برای هر بزرگا و با ضرایب اطمینان هر یک از دو روش جداگانه برآورد شده است. هر "
    "آزمایش نفوذ استاندارد نماینده بخشی از لایه خود است که به آن نزدیک‌تر از آزمایش‌های دیگر همان لایه "
    "است: از مرز لایه، یا از میانه فاصله با آزمایش مجاور در همان لایه. از این بخش فقط قسمت زیر تراز آب "
    "زیرزمینی به حساب می‌آید. ناحیه‌های روانگرا همین قسمت‌ها برای آزمایش‌های ارزیابی‌شده با ضریب اطمینان "
    "کمتر از ۱ هستند که هر جا به هم برسند یکی شده‌اند؛ عمق پوسته، عمق بالای نخستین ناحیه روانگراست.";
inline constexpr std::string_view LPI =
    "شاخص پتانسیل روانگرایی (LPI) طبق Iwasaki و همکاران (۱۹۷۸ و ۱۹۸۲) از جمع شدت روانگرایی F در وزنی "
    "به دست می‌آید که از ۱۰ در سطح زمین به‌طور خطی تا صفر در عمق ۲۰ متر کم می‌شود؛ انتگرال وزن در هر "
    "قسمت به‌طور دقیق گرفته شده است:";
inline constexpr std::string_view LPI_CLASSES =
    "رده شاخص: صفر خیلی کم، تا ۵ کم، تا ۱۵ زیاد و بیش از ۱۵ خیلی زیاد.";
inline constexpr std::string_view SETTLEMENT =
    "نشست پس از روانگرایی به روش Idriss و Boulanger (۲۰۰۸)، یعنی برازش آن‌ها بر نمودارهای Ishihara و "
    "Yoshimine (۱۹۹۲) در شکل مبتنی بر آزمایش نفوذ استاندارد، برآورد شده است. در این روابط N عدد "
    "{{N160cs}} همان روش است. بیشینه کرنش برشی برای ضریب اطمینان ۲ و بیشتر صفر، و برای ضریب اطمینان "
    "نه بیشتر از Fα برابر کرنش برشی حدی γlim است:";
inline constexpr std::string_view SETTLEMENT_SUM =
    "کرنش حجمی هر آزمایش در ضخامت قسمت شمرده‌شده آن ضرب و در تمام عمق پروفیل جمع می‌شود؛ برای آزمایشی "
    "که ضریب اطمینان ندارد ({{NL}}) صفر است:";
inline constexpr std::string_view PROBABILITY =
    "احتمال روانگرایی، فقط برای روش Idriss و Boulanger، طبق Boulanger و Idriss (۲۰۱۲) با منحنی ۲۰۱۴ "
    "آن‌ها به دست می‌آید؛ Φ تابع توزیع نرمال استاندارد است و ضریب اطمینان ۱ احتمال ۱۵٫۹ درصد می‌دهد:";
inline constexpr std::string_view CAP_TABLE = "پیامدهای روانگرایی برای هر بزرگا و روش";
inline constexpr std::string_view COL_MAG = "بزرگا";
inline constexpr std::string_view COL_METHOD = "روش";
inline constexpr std::string_view COL_ZONES = "ناحیه‌های روانگرا";
inline constexpr std::string_view COL_THICKNESS = "ضخامت کل";
inline constexpr std::string_view COL_CRUST = "عمق پوسته";
inline constexpr std::string_view COL_LPI = "LPI";
inline constexpr std::string_view COL_CLASS = "رده";
inline constexpr std::string_view COL_SETTLE = "نشست";
/// The largest probability of liquefaction of the profile.
inline constexpr std::string_view COL_PL_MAX = "بیشینه PL";
inline constexpr std::string_view UNIT_CM = "سانتی‌متر";
inline constexpr std::string_view METHOD_NCEER = "NCEER";
inline constexpr std::string_view METHOD_IB = "I&B";
inline constexpr std::string_view NOTE_TABLE =
    "یادداشت: «—» یعنی ناحیه روانگرایی به دست نیامده است. LPI تا عمق ۲۰ متر و نشست در تمام عمق پروفیل "
    "جمع شده است. بیشینه PL بزرگ‌ترین احتمال روانگرایی عمق‌های ارزیابی‌شده است و فقط روش "
    "\u2066Idriss\u2069 و \u2066Boulanger\u2069 آن را می‌دهد.";
inline constexpr std::string_view EMPTY = "همه مقادیر این جدول صفر است، زیرا {reason}.";
inline constexpr std::string_view FIG_SETTLEMENT =
    "نشست پس از روانگرایی با عمق، جمع‌شده از پایین پروفیل، با روش NCEER و روش Idriss و Boulanger";
/// In place of the settlement figure when no depth was evaluated.
inline constexpr std::string_view NO_FIGURE =
    "چون هیچ عمقی ارزیابی نشده است، نمودار نشست با عمق ترسیم نشده است.";
/// In a borehole's chapter of a site report, in place of the definitions.
inline constexpr std::string_view DEFINED_WITH_METHODS =
    "تعریف ناحیه روانگرا، شاخص پتانسیل روانگرایی، نشست و احتمال روانگرایی و روابط آن‌ها یک بار برای همه "
    "گمانه‌ها در فصل روش ارزیابی وقوع روانگرایی آمده است.";
inline constexpr std::string_view VERDICT_LEAD = "بر این اساس:";
inline constexpr std::string_view VERDICT_NONE =
    "بزرگای {M}: با هیچ‌یک از دو روش ناحیه روانگرایی به دست نیامده است؛ شاخص پتانسیل روانگرایی و نشست "
    "برآوردی صفر است.";
inline constexpr std::string_view VERDICT =
    "بزرگای {M}: شاخص پتانسیل روانگرایی با روش NCEER {lpiN} (رده {classN}) و با روش Idriss و "
    "Boulanger {lpiI} (رده {classI}) است و نشست برآوردی به‌ترتیب {sN} و {sI} سانتی‌متر است.";
}  // namespace csq

namespace ch7 {
inline constexpr std::string_view H1 = "۷. توصیه‌ها";
inline constexpr std::string_view REC_FOUNDATION =
    "طراحی پی باید بر مبنای روانگرا بودن لایه‌های مشخص‌شده انجام شود، مگر آنکه مطالعات تکمیلی خلاف آن "
    "را نشان دهد. راهکار مقابله، یعنی بهسازی زمین یا پی عمیق تا زیر لایه روانگرا، باید توسط مشاور "
    "ژئوتکنیک تعیین و تأیید شود.";
inline constexpr std::string_view REC_ATTERBERG =
    "حدود اتربرگ نمونه‌هایی که خمیری بودن آن‌ها مشخص نیست از مشاور ژئوتکنیک درخواست شود.";
inline constexpr std::string_view REC_THIN_LAYERS =
    "قضاوت درباره لایه‌های {layers} بر تعداد کمی آزمایش نفوذ استاندارد متکی است؛ انجام آزمایش‌های "
    "تکمیلی، ترجیحاً آزمایش نفوذ مخروط، توصیه می‌شود.";
inline constexpr std::string_view REC_DEEP_FOUNDATION =
    "در صورت انتخاب پی عمیق، طبق تبصره استاندارد ۲۸۰۰ و مبحث هفتم، بررسی روانگرایی باید تا ۶ متر زیر "
    "نوک شمع‌ها ادامه یابد.";
inline constexpr std::string_view REC_HAMMER =
    "راندمان چکش آزمایش نفوذ استاندارد بر نتایج اثر قابل توجهی دارد و در صورت امکان باید اندازه‌گیری یا "
    "از گزارش ژئوتکنیک استخراج شود.";
}  // namespace ch7


namespace appendix {
/// The chapter of the equations in a one-borehole report (INTRO's {methods}).
inline constexpr std::string_view METHODS_CHAPTER = "۵";
inline constexpr std::string_view H1 = "پیوست الف. جزئیات محاسبه ضریب اطمینان";
inline constexpr std::string_view INTRO =
    "در این پیوست، برای هر عمق ارزیابی‌شده و هر روش، همه مقادیر میانی محاسبه برای بزرگای {M} (نخستین "
    "بزرگای مورد بررسی) آمده است و ضریب اطمینان بزرگاهای دیگر در ستون آخر. روابط همان روابط فصل {methods} است.";
inline constexpr std::string_view CONSTANTS =
    "ضرایب ثابت در همه عمق‌ها: \u2066CE = ER/60 = {ce}\u2069، \u2066CB = {cb}\u2069، \u2066CS = {cs}\u2069، "
    "\u2066Pa = {pa} kPa\u2069، \u2066amax = {amax} g\u2069 و \u2066f = {f}\u2069. ضریب طول میله از طول میله، "
    "یعنی عمق به‌اضافه {stickup} متر، و تنش مؤثر با تراز آب در عمق {gwt} متر به دست آمده است.";
inline constexpr std::string_view NONE_EVALUATED =
    "هیچ آزمایش نفوذ استانداردی ارزیابی نشده است؛ محاسبه‌ای برای ارائه در این پیوست وجود ندارد.";
inline constexpr std::string_view CAP_NCEER = "مقادیر میانی روش NCEER – بزرگای {M}";
inline constexpr std::string_view CAP_IB = "مقادیر میانی روش Idriss و Boulanger – بزرگای {M}";
inline constexpr std::string_view OTHER_MAGS = "بزرگاهای دیگر";
inline constexpr std::string_view NOTE =
    "تنش‌ها بر حسب کیلوپاسکال است. CRR نسبت مقاومت چرخه‌ای برای بزرگا و تنش مؤثر عمق است، یعنی حاصل‌ضرب "
    "{{CRR}}، MSF و {{Ks}}؛ NL یعنی خاک غیرروانگرا. در روش NCEER، α و β ضرایب اصلاح ریزدانه‌اند و در روش "
    "Idriss و Boulanger، ΔN افزایش عدد نفوذ برای ریزدانه است.";
}  // namespace appendix

/// The report of a site of several boreholes: the texts of its own parts.
/// {name} is a borehole's name (isolated by the writer), {M} a magnitude
/// and {n} a chapter number, in Persian digits.
namespace site {
inline constexpr std::string_view PROG_BOREHOLE = "گمانهٔ {name}";
inline constexpr std::string_view PROG_SITE = "مقایسه گمانه‌ها";
/// A borehole's name inside Persian text.
inline constexpr std::string_view NAME = "\u2068{name}\u2069";
inline constexpr std::string_view BOREHOLE = "گمانهٔ {name}";
/// The heading of a borehole's chapter.
inline constexpr std::string_view H_BOREHOLE = "{n}. گمانهٔ {name}";
/// A part of a borehole's chapter named in its text ({n} its number, "۴-۵").
inline constexpr std::string_view PART = "بخش {n}";
/// Where the borehole stands, when the project gives it.
inline constexpr std::string_view CHAINAGE = "فاصله در امتداد مقطع: \u2066{chainage} m\u2069.";
inline constexpr std::string_view ELEVATION = "تراز سطح زمین: \u2066{elevation} m\u2069.";
inline constexpr std::string_view OUTLINE =
    "ساختگاه با {count} گمانه بررسی شده است. ضوابط دو مرجع در فصل ۲ و روش ارزیابی وقوع روانگرایی با "
    "روابط و پارامترهای مشترک همه گمانه‌ها در فصل ۳ آمده است. فصل‌های ۴ تا {last} هر یک به یک گمانه "
    "اختصاص دارد: داده‌ها، استعداد روانگرایی بر اساس هر دو مرجع، وقوع روانگرایی و پیامدهای آن. در فصل "
    "{site} گمانه‌ها مقایسه شده و نتیجه برای ساختگاه با مقطع گمانه‌ها ارائه شده و فصل {recs} توصیه‌ها "
    "را در بر دارد.";
inline constexpr std::string_view H_CRITERIA = "۲. ضوابط استعداد روانگرایی";
inline constexpr std::string_view H_CRITERIA_2800 = "۲-۱. استاندارد ۲۸۰۰";
inline constexpr std::string_view H_CRITERIA_M7 = "۲-۲. مبحث هفتم مقررات ملی ساختمان";
/// The methods chapter, whose sections the one-borehole chapter 5 names.
inline constexpr int METHODS_CHAPTER = 3;
inline constexpr std::string_view PARAMS_SHARED =
    "این پارامترها برای همه گمانه‌ها مشترک است؛ هر پارامتری که گمانه‌ای مقدار دیگری برای آن دارد در فصل "
    "همان گمانه آمده است.";
inline constexpr std::string_view OVERRIDES =
    "پارامترهای ورودی این گمانه جز موارد زیر همان پارامترهای مشترک بخش ۳-۶ است:";
inline constexpr std::string_view NO_OVERRIDES =
    "همه پارامترهای ورودی این گمانه همان پارامترهای مشترک بخش ۳-۶ است.";
/// One parameter of a borehole that differs from the shared one.
inline constexpr std::string_view OVERRIDE = "{param}: \u2066{value}\u2069 (مشترک: \u2066{shared}\u2069)";
inline constexpr std::string_view P_FC_MISSING = "ریزدانه لایه بدون نمونه";
inline constexpr std::string_view P_STICKUP = "طول میله بالای سطح زمین";

/// The summary at the front.
inline constexpr std::string_view H_SUMMARY = "خلاصه نتایج ساختگاه";
inline constexpr std::string_view SUMMARY_LEAD =
    "ساختگاه با {count} گمانه بررسی شده است. نتیجه هر گمانه در بزرگای طراحی {M} (آخرین بزرگای "
    "واردشده) در جدول زیر آمده است؛ مقایسه کامل همه بزرگاها و روش‌ها در فصل {n} است.";
inline constexpr std::string_view CAP_SUMMARY = "خلاصه نتایج گمانه‌ها – بزرگای {M}";
inline constexpr std::string_view COL_BOREHOLE = "گمانه";
inline constexpr std::string_view COL_VERDICT = "نتیجه";
inline constexpr std::string_view COL_LPI = "LPI";
inline constexpr std::string_view COL_SETTLE = "نشست";
inline constexpr std::string_view COL_FS_MIN = "کمینه FS";
inline constexpr std::string_view UNIT_CM = "سانتی‌متر";
inline constexpr std::string_view NO_VERDICT = "بدون نتیجه";
inline constexpr std::string_view NOT_AT_M = "تحلیل نشده";
inline constexpr std::string_view H_SITE_VERDICT = "نتیجه برای ساختگاه";

/// The site's verdict at one magnitude, with the borehole or boreholes
/// that give it.
inline constexpr std::string_view VERDICT =
    "بزرگای {M}: نتیجه ساختگاه «{verdict}» است، نتیجه گمانهٔ {name}.";
inline constexpr std::string_view VERDICT_MANY =
    "بزرگای {M}: نتیجه ساختگاه «{verdict}» است، نتیجه گمانه‌های {name}.";
inline constexpr std::string_view VERDICT_NONE =
    "بزرگای {M}: در هیچ گمانه‌ای عمقی ارزیابی نشده است؛ از این رو ساختگاه در این بزرگا نتیجه‌ای ندارد.";
inline constexpr std::string_view WITHOUT_VERDICT_ONE =
    "گمانهٔ {names} در بزرگای {M} هیچ عمق ارزیابی‌شده‌ای ندارد و نتیجه‌ای ندارد؛ این به معنای ایمن بودن "
    "آن نیست و در نتیجه ساختگاه به حساب نیامده است.";
inline constexpr std::string_view WITHOUT_VERDICT_MANY =
    "گمانه‌های {names} در بزرگای {M} هیچ عمق ارزیابی‌شده‌ای ندارند و نتیجه‌ای ندارند؛ این به معنای ایمن "
    "بودن آن‌ها نیست و در نتیجه ساختگاه به حساب نیامده‌اند.";
inline constexpr std::string_view GOVERNING =
    "بزرگای {M}: گمانهٔ حاکم با روش NCEER {nceer} و با روش \u2066Idriss\u2069 و \u2066Boulanger\u2069 {ib} است.";
inline constexpr std::string_view GOVERNING_ITEM = "گمانهٔ {name} (\u2066LPI = {lpi}\u2069)";

/// The site chapter.
inline constexpr std::string_view H_SITE = "{n}. مقایسه گمانه‌ها و نتیجه برای ساختگاه";
inline constexpr std::string_view H_COMPARISON = "{n}-۱. جدول مقایسه";
inline constexpr std::string_view COMPARISON_LEAD =
    "برای هر بزرگا و روش، ناحیه‌های روانگرا و ضخامت کل آن‌ها، شاخص پتانسیل روانگرایی و رده آن، نشست، "
    "کمینه ضریب اطمینان و بیشینه احتمال روانگرایی هر گمانه در جدول زیر آمده است؛ همه مقادیر همان مقادیر "
    "فصل هر گمانه است.";
inline constexpr std::string_view CAP_COMPARISON = "مقایسه گمانه‌ها برای هر بزرگا و روش";
inline constexpr std::string_view COL_MAG = "بزرگا";
inline constexpr std::string_view COL_METHOD = "روش";
inline constexpr std::string_view COL_ZONES = "ناحیه‌های روانگرا";
inline constexpr std::string_view COL_THICKNESS = "ضخامت کل";
inline constexpr std::string_view COL_CLASS = "رده";
inline constexpr std::string_view COL_PL_MAX = "بیشینه PL";
inline constexpr std::string_view NOTE_COMPARISON =
    "یادداشت: «—» در ستون ناحیه‌ها یعنی ناحیه روانگرایی به دست نیامده است و در ستون‌های دیگر یعنی "
    "مقداری وجود ندارد. کمینه FS کوچک‌ترین ضریب اطمینان عمق‌های ارزیابی‌شده گمانه است (NL: همه "
    "غیرروانگرا)؛ بیشینه PL را فقط روش \u2066Idriss\u2069 و \u2066Boulanger\u2069 می‌دهد. «نتیجه» نتیجه "
    "گمانه در آن بزرگا با هر دو روش است.";
inline constexpr std::string_view H_GOVERNING = "{n}-۲. گمانهٔ حاکم";
inline constexpr std::string_view GOVERNING_RULE =
    "گمانهٔ حاکم هر بزرگا و روش گمانه‌ای است که بیشترین شاخص پتانسیل روانگرایی را دارد؛ در برابری، "
    "گمانه‌ای که نشست بیشتری دارد و سپس گمانه‌ای که در فهرست پروژه زودتر آمده است.";
inline constexpr std::string_view H_VERDICT = "{n}-۳. نتیجه برای ساختگاه";
inline constexpr std::string_view VERDICT_RULE =
    "نتیجه هر گمانه در هر بزرگا از کمینه ضریب اطمینان‌های عمق‌های ارزیابی‌شده آن با دو روش و با قاعده "
    "جدول لایه‌ها به دست می‌آید. نتیجه ساختگاه شدیدترین نتیجه گمانه‌های آن است، به ترتیب روانگرا، مرزی، "
    "حاشیه اطمینان کم و غیرروانگرا، زیرا سازه‌ای که بر هر یک از گمانه‌ها قرار گیرد باید آنچه را در آنجا "
    "رخ می‌دهد تحمل کند. گمانه‌ای که هیچ عمق ارزیابی‌شده‌ای ندارد نتیجه‌ای ندارد.";
inline constexpr std::string_view H_SECTION = "{n}-۴. مقطع گمانه‌ها";
inline constexpr std::string_view SECTION_LEAD =
    "در مقطع زیر گمانه‌ها به ترتیب فاصله در امتداد مقطع (یا با فاصله برابر، اگر گمانه‌ای فاصله نداشته "
    "باشد) با لایه‌ها، تراز آب زیرزمینی و ناحیه‌های روانگرای بزرگای طراحی با هر دو روش نشان داده شده‌اند؛ "
    "لایه‌های گمانه‌های مجاور به هم وصل نشده‌اند.";
inline constexpr std::string_view FIG_SECTION =
    "مقطع گمانه‌ها: لایه‌ها، تراز آب زیرزمینی و ناحیه‌های روانگرا در بزرگای {M} با روش NCEER و روش "
    "\u2066Idriss\u2069 و \u2066Boulanger\u2069";
/// A recommendation that concerns one borehole.
inline constexpr std::string_view FOR_BOREHOLE = "گمانهٔ {name}: {text}";
inline constexpr std::string_view FOR_BOREHOLES = "گمانه‌های {name}: {text}";
}  // namespace site

namespace contents {
inline constexpr std::string_view TITLE = "فهرست مطالب";
inline constexpr std::string_view TABLES = "فهرست جدول‌ها";
inline constexpr std::string_view FIGURES = "فهرست شکل‌ها";
}  // namespace contents

namespace refs {
inline constexpr std::string_view H1 = "مراجع";
inline constexpr std::string_view INTRO = "ضوابط، روابط و داده‌های این گزارش از مراجع زیر گرفته شده است:";
/// One entry of the list: Persian entries are written right to left with
/// Persian numbers, the others left to right.
struct Reference {
    bool persian;
    std::string_view text;
};
inline constexpr Reference LIST[] = {
    {true, "استاندارد ۲۸۰۰: آیین‌نامه طراحی ساختمان‌ها در برابر زلزله، ویرایش چهارم (۱۳۹۳). مرکز تحقیقات "
           "راه، مسکن و شهرسازی."},
    {true, "مبحث هفتم مقررات ملی ساختمان: پی و پی‌سازی، ویرایش سوم (۱۳۹۲). دفتر مقررات ملی و کنترل "
           "ساختمان، وزارت راه و شهرسازی."},
    {false, "Seed, H. B., and Idriss, I. M. (1971). Simplified procedure for evaluating soil liquefaction "
            "potential. Journal of the Soil Mechanics and Foundations Division, ASCE, 97(SM9), 1249-1273."},
    {false, "Iwasaki, T., Tatsuoka, F., Tokida, K., and Yasuda, S. (1978). A practical method for assessing "
            "soil liquefaction potential based on case studies at various sites in Japan. Proceedings of the "
            "2nd International Conference on Microzonation, San Francisco, 885-896."},
    {false, "Iwasaki, T., Tokida, K., Tatsuoka, F., Watanabe, S., Yasuda, S., and Sato, H. (1982). "
            "Microzonation for soil liquefaction potential using simplified methods. Proceedings of the 3rd "
            "International Conference on Microzonation, Seattle, 1319-1330."},
    {false, "Liao, S. S. C., and Whitman, R. V. (1986a). Overburden correction factors for SPT in sand. "
            "Journal of Geotechnical Engineering, ASCE, 112(3), 373-377."},
    {false, "Liao, S. S. C., and Whitman, R. V. (1986b). Catalogue of liquefaction and non-liquefaction "
            "occurrences during earthquakes. Research Report, Department of Civil Engineering, Massachusetts "
            "Institute of Technology, Cambridge, MA."},
    {false, "Ishihara, K., and Yoshimine, M. (1992). Evaluation of settlements in sand deposits following "
            "liquefaction during earthquakes. Soils and Foundations, 32(1), 173-188."},
    {false, "Robertson, P. K., and Wride, C. E. (1998). Evaluating cyclic liquefaction potential using the "
            "cone penetration test. Canadian Geotechnical Journal, 35(3), 442-459."},
    {false, "Youd, T. L., Idriss, I. M., Andrus, R. D., et al. (2001). Liquefaction resistance of soils: "
            "summary report from the 1996 NCEER and 1998 NCEER/NSF workshops on evaluation of liquefaction "
            "resistance of soils. Journal of Geotechnical and Geoenvironmental Engineering, ASCE, 127(10), "
            "817-833."},
    {false, "Idriss, I. M., and Boulanger, R. W. (2008). Soil liquefaction during earthquakes. Monograph "
            "MNO-12, Earthquake Engineering Research Institute, Oakland, CA."},
    {false, "Boulanger, R. W., and Idriss, I. M. (2012). Probabilistic standard penetration test-based "
            "liquefaction-triggering procedure. Journal of Geotechnical and Geoenvironmental Engineering, "
            "ASCE, 138(10), 1185-1195."},
    {false, "Boulanger, R. W., and Idriss, I. M. (2014). CPT and SPT based liquefaction triggering "
            "procedures. Report UCD/CGM-14/01, Center for Geotechnical Modeling, University of California, "
            "Davis."},
};
}  // namespace refs

namespace control {
inline constexpr std::string_view H1 = "کنترل مدرک";
inline constexpr std::string_view INPUT = "این گزارش از داده‌ها و با برنامه زیر تهیه شده است:";
inline constexpr std::string_view COL_ITEM = "مشخصات";
inline constexpr std::string_view COL_VALUE = "شرح";
inline constexpr std::string_view PROJECT_FILE = "فایل پروژه";
inline constexpr std::string_view NOT_SAVED = "ذخیره نشده";
inline constexpr std::string_view PROGRAM = "برنامه و نسخه";
inline constexpr std::string_view ANALYSIS_DATE = "تاریخ تحلیل";
inline constexpr std::string_view REVISIONS = "سابقه ویرایش:";
inline constexpr std::string_view COL_REVISION = "ویرایش";
inline constexpr std::string_view COL_DATE = "تاریخ";
inline constexpr std::string_view COL_DESCRIPTION = "شرح";
inline constexpr std::string_view FIRST_ISSUE = "صدور اولیه";
inline constexpr std::string_view SIGN_OFF = "تهیه، کنترل و تأیید:";
inline constexpr std::string_view COL_ROLE = "مرحله";
inline constexpr std::string_view COL_NAME = "نام";
inline constexpr std::string_view COL_SIGNATURE = "امضا";
inline constexpr std::string_view PREPARED = "تهیه";
inline constexpr std::string_view CHECKED = "کنترل";
inline constexpr std::string_view APPROVED = "تأیید";
}  // namespace control

}  // namespace txt

}  // namespace report_docx

/**
 * \file columns.h
 * \brief The columns of the three project tables in one place: member name,
 *   Persian heading, kind, unit, what the column holds, and the limits of
 *   its values.
 *
 * Plain C++ without Qt, so that the table pages, the import, the validation
 * of the window and the command line read the same rows (as the site
 * parameters do in engine/site_params.h). Texts are UTF-8; Latin runs
 * inside Persian headings are isolated (U+2066 … U+2069).
 */
#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace project {

/// How a cell's text is read.
enum class CellKind {
    Num,  ///< a number (engine::num); text that is no number is kept as typed
    /// A blow count: a number as Num, or refusal notation (engine::blow_cell)
    /// kept as typed and read by the analysis as a refusal.
    Blows,
    Pi,   ///< "NP", a number, or the text itself (plasticity index)
    Text, ///< free text
};

/**
 * The values a number column accepts. A value outside [min, max] (or equal
 * to min when min_open) cannot be right and stops the analysis; a value
 * outside [usual_min, usual_max] is possible but rare, and is shown as a
 * warning the user may accept. Absent bounds do not apply.
 */
struct Limits {
    std::optional<double> min{};
    bool min_open = false;
    std::optional<double> max{};
    std::optional<double> usual_min{};
    std::optional<double> usual_max{};
};

/// One column of a project table.
struct Column {
    std::string_view key;    ///< record member
    std::string_view header; ///< heading shown above the column and named in messages
    int width;               ///< initial width in the window, pixels
    CellKind kind;
    std::string_view about; ///< what the column holds (the heading's tooltip)
    std::string_view unit;  ///< unit of its values; "" for none
    Limits limits{};        ///< number and PI columns only
    std::string_view note{}; ///< said after the accepted values in the tooltip; "" for none
};

/// Refusal notation a blow-count column accepts besides a count.
inline constexpr std::string_view REFUSAL_NOTE =
    "یا امتناع به صورت \u206650/10\u2069، \u206650/8cm\u2069، \u206650+\u2069، \u2066>50\u2069 یا \u2066R\u2069 "
    "(با \u2066N = 50\u2069 ارزیابی می\u200cشود)";

// Limits shared by columns of the same nature.
/// Depth below ground surface, m. Deeper than 100 m is no liquefaction study.
inline constexpr Limits DEPTH_LIMITS{.min = 0.0, .max = 1000.0, .usual_max = 100.0};
/// A fraction by weight, %.
inline constexpr Limits PERCENT_LIMITS{.min = 0.0, .max = 100.0};
/// A characteristic particle size, mm: a grain has a size; a sieve analysis
/// ends below boulders.
inline constexpr Limits SIZE_LIMITS{.min = 0.0, .min_open = true, .max = 1000.0};
/// Blows of one 15 cm increment. Driving stops at refusal (50 blows, 100 at
/// most), so more than 100 is rare and more than 1000 never counted.
inline constexpr Limits INCREMENT_LIMITS{.min = 0.0, .max = 1000.0, .usual_max = 100.0};
/// N, blows per 0.3 m: two increments.
inline constexpr Limits N_LIMITS{.min = 0.0, .max = 2000.0, .usual_max = 200.0};
/// Unit weight, kN/m³: soils lie between peat and dense gravel.
inline constexpr Limits GAMMA_LIMITS{.min = 0.0, .min_open = true, .max = 30.0, .usual_min = 12.0, .usual_max = 24.0};
/// Liquid limit, plasticity index and water content, %.
inline constexpr Limits NONNEGATIVE_LIMITS{.min = 0.0};

inline constexpr std::string_view USCS_NOTE =
    "نماد گروه خاک مانند \u2066SM\u2069، \u2066CL\u2069 یا \u2066SP-SM\u2069";

/// Columns of `layers`, in table order.
inline constexpr std::array<Column, 5> LAYER_COLUMNS = {{
    {"top", "از عمق (m)", 110, CellKind::Num, "عمق بالای لایه از سطح زمین", "m", DEPTH_LIMITS},
    {"bot", "تا عمق (m)", 110, CellKind::Num, "عمق پایین لایه از سطح زمین", "m", DEPTH_LIMITS,
     "بیشتر از «از عمق» همان ردیف، و لایه‌ها بی‌هم‌پوشانی"},
    {"uscs", "طبقه\u200cبندی USCS", 130, CellKind::Text,
     "طبقه\u200cبندی متحد خاک (USCS) لایه؛ استعداد روانگرایی لایه با آن سنجیده می\u200cشود", "", {},
     "نماد گروه خاک مانند \u2066SM\u2069، \u2066CL\u2069 یا \u2066SP-SM\u2069؛ \u2066FILL\u2069 برای خاک دستی"},
    {"gamma", "وزن مخصوص (\u2066kN/m³\u2069)", 150, CellKind::Num,
     "وزن مخصوص کل خاک لایه برای محاسبه تنش\u200cهای قائم", "kN/m³", GAMMA_LIMITS},
    {"desc", "توصیف خاک", 300, CellKind::Text, "توصیف خاک لایه آن\u200cگونه که در گزارش می\u200cآید", "", {},
     "متن آزاد"},
}};

/// Columns of `samples`, in table order (`cu`, read by the analysis when a
/// file has it, has no column).
inline constexpr std::array<Column, 15> SAMPLE_COLUMNS = {{
    {"depth", "عمق (m)", 75, CellKind::Num,
     "عمق نمونه از سطح زمین؛ نمونه به لایه\u200cای که این عمق در آن است تعلق دارد", "m", DEPTH_LIMITS,
     "نه پایین\u200cتر از کف آخرین لایه"},
    {"uscs", "USCS", 70, CellKind::Text, "طبقه\u200cبندی متحد خاک (USCS) نمونه طبق گزارش آزمایشگاه", "", {},
     USCS_NOTE},
    {"gravel", "شن %", 70, CellKind::Num, "درصد وزنی شن (درشت\u200cتر از ۴٫۷۵ میلی\u200cمتر)", "%", PERCENT_LIMITS},
    {"sand", "ماسه %", 70, CellKind::Num, "درصد وزنی ماسه (۰٫۰۷۵ تا ۴٫۷۵ میلی\u200cمتر)", "%", PERCENT_LIMITS},
    {"silt", "لای %", 70, CellKind::Num, "درصد وزنی لای", "%", PERCENT_LIMITS},
    {"clay", "رس %", 70, CellKind::Num, "درصد وزنی رس (ریزتر از ۰٫۰۰۲ میلی\u200cمتر)", "%", PERCENT_LIMITS},
    {"fc", "\u2066FC %\u2069", 70, CellKind::Num, "درصد ریزدانه (ریزتر از ۰٫۰۷۵ میلی\u200cمتر، الک ۲۰۰)", "%",
     PERCENT_LIMITS},
    {"d10", "\u2066D10 mm\u2069", 80, CellKind::Num, "قطری که ۱۰ درصد وزنی خاک از آن ریزتر است", "mm",
     SIZE_LIMITS},
    {"d30", "\u2066D30 mm\u2069", 80, CellKind::Num, "قطری که ۳۰ درصد وزنی خاک از آن ریزتر است", "mm",
     SIZE_LIMITS, "نه کوچک\u200cتر از \u2066D10\u2069"},
    {"d50", "\u2066D50 mm\u2069", 80, CellKind::Num, "قطری که ۵۰ درصد وزنی خاک از آن ریزتر است (قطر میانه)",
     "mm", SIZE_LIMITS, "نه کوچک\u200cتر از \u2066D30\u2069"},
    {"d60", "\u2066D60 mm\u2069", 80, CellKind::Num, "قطری که ۶۰ درصد وزنی خاک از آن ریزتر است", "mm",
     SIZE_LIMITS, "نه کوچک\u200cتر از \u2066D50\u2069"},
    {"ll", "\u2066LL %\u2069", 65, CellKind::Num, "حد روانی", "%", NONNEGATIVE_LIMITS},
    {"pi", "\u2066PI %\u2069", 65, CellKind::Pi, "نشانه خمیری (حد روانی منهای حد خمیری)", "%",
     NONNEGATIVE_LIMITS, "نه بیشتر از \u2066LL\u2069، یا \u2066NP\u2069 برای خاک غیرخمیری؛ خالی اگر گزارش نشده"},
    {"w", "\u2066w %\u2069", 65, CellKind::Num, "رطوبت طبیعی نمونه", "%", NONNEGATIVE_LIMITS},
    {"f005", "\u2066<0.005 mm %\u2069 (اختیاری)", 150, CellKind::Num,
     "درصد وزنی ذرات ریزتر از ۰٫۰۰۵ میلی\u200cمتر", "%", PERCENT_LIMITS,
     "خالی تا از منحنی دانه\u200cبندی برآورد شود"},
}};

/// Columns of `spt`, in table order.
inline constexpr std::array<Column, 6> SPT_COLUMNS = {{
    {"depth", "عمق (m)", 90, CellKind::Num, "عمق آزمایش نفوذ استاندارد از سطح زمین", "m", DEPTH_LIMITS},
    {"n1", "ضربات \u2066۱۵ cm\u2069 اول", 120, CellKind::Blows,
     "تعداد ضربات ۱۵ سانتی\u200cمتر اول (نشست اولیه؛ در N شمرده نمی\u200cشود)", "ضربه", INCREMENT_LIMITS, REFUSAL_NOTE},
    {"n2", "ضربات \u2066۱۵ cm\u2069 دوم", 120, CellKind::Blows, "تعداد ضربات ۱۵ سانتی\u200cمتر دوم", "ضربه",
     INCREMENT_LIMITS, REFUSAL_NOTE},
    {"n3", "ضربات \u2066۱۵ cm\u2069 سوم", 120, CellKind::Blows, "تعداد ضربات ۱۵ سانتی\u200cمتر سوم", "ضربه",
     INCREMENT_LIMITS, REFUSAL_NOTE},
    {"n", "\u2068N\u2069 مستقیم (اختیاری)", 140, CellKind::Blows,
     "عدد نفوذ استاندارد اندازه\u200cگیری\u200cشده؛ اگر وارد شود به جای مجموع ضربات دوم و سوم به کار می\u200cرود",
     "ضربه", N_LIMITS,
     "یا امتناع (مانند \u206650/10\u2069 یا \u2066R\u2069، با \u2066N = 50\u2069)؛ خالی تا از ضربات محاسبه شود"},
    {"fc", "\u2066FC %\u2069 (اختیاری)", 130, CellKind::Num, "درصد ریزدانه در عمق آزمایش", "%", PERCENT_LIMITS,
     "خالی تا از نمونهٔ همان لایه برداشته شود"},
}};

/// One project table: its member in the document, its Persian name in
/// messages, and its columns.
struct TableColumns {
    std::string_view key;  ///< "layers", "samples" or "spt"
    std::string_view name; ///< "جدول لایه‌بندی", …
    std::span<const Column> columns;
};

inline constexpr std::array<TableColumns, 3> TABLES = {{
    {"layers", "جدول لایه\u200cبندی", LAYER_COLUMNS},
    {"samples", "جدول آزمایش\u200cهای طبقه\u200cبندی", SAMPLE_COLUMNS},
    {"spt", "جدول آزمایش SPT", SPT_COLUMNS},
}};

/// The table whose member is \p key. \throws std::out_of_range otherwise.
constexpr const TableColumns& table_columns(std::string_view key)
{
    for (const TableColumns& t : TABLES)
        if (t.key == key)
            return t;
    throw std::out_of_range("not a project table");
}

/// Column \p key of table \p table. \throws std::out_of_range otherwise.
constexpr const Column& column(std::string_view table, std::string_view key)
{
    for (const Column& c : table_columns(table).columns)
        if (c.key == key)
            return c;
    throw std::out_of_range("not a column of the table");
}

} // namespace project

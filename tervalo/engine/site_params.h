/**
 * \file site_params.h
 * \brief The site and seismic parameters in one table: member name, Persian
 *   label, unit, the three kinds of default, the accepted range and the
 *   decimals of each member of a project's `site` record.
 *
 * Plain C++ without Qt, so that the site model and the window read the same
 * rows. Texts are UTF-8.
 *
 * A parameter has three defaults, each used only where stated:
 * - engine_default: the site model's value when a document lacks the member
 *   or it does not read as a number (groundwater at the surface, gwt 0);
 * - load_default: the value the window shows when a loaded file lacks it
 *   (gwt 1);
 * - template_value: the value of a new project (gwt 2).
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

/// One member of the `site` record.
struct SiteParam {
    std::string_view key;         ///< member name in `site`
    std::string_view label;       ///< Persian field label, without the closing colon
    std::string_view unit;        ///< unit shown beside the field; "" for none
    std::string_view description; ///< short Persian description for tooltips; "" while none is written
    int fields;                   ///< number fields the member fills: 1, or 3 for the magnitude list
    /// The site model's value when the member is missing or unreadable; none
    /// for the magnitude list, whose unreadable entries are dropped and whose
    /// missing list is DEFAULT_MAGS.
    std::optional<double> engine_default;
    /// The window's value for a field whose member is missing or unreadable
    /// in a loaded file (for the magnitude list: for each missing entry).
    double load_default;
    /// The value in a new project; none for the magnitude list (DEFAULT_MAGS).
    std::optional<double> template_value;
    double lo;    ///< smallest value a field accepts
    double hi;    ///< largest value a field accepts
    int decimals; ///< decimals a field shows and keeps
};

/// The magnitudes evaluated when a document gives none: the site model's
/// list when `mags` is missing, the window's list when it is missing or empty
/// (and the entries it is padded with), and the list of a new project.
inline constexpr std::array<double, 3> DEFAULT_MAGS = {6.0, 6.5, 7.0};

/// Every member of `site`, in file order.
inline constexpr std::array<SiteParam, 10> SITE_PARAMS = {{
    // key, label, unit, description, fields, engine, load, template, lo, hi, decimals
    {"gwt", "عمق آب زیرزمینی از سطح زمین", "m", "تراز آب زیرزمینی هنگام زلزله، از سطح زمین؛ خاک زیر آن اشباع فرض می\u200cشود", 1, 0.0, 1.0, 2.0, 0.0, 50.0, 2},
    {"df", "عمق کف پی از سطح زمین", "m", "عمق تراز زیر پی ساختمان از سطح زمین؛ در گزارش برای ارزیابی اثر روانگرایی بر پی به کار می\u200cرود", 1, 0.0, 1.0, 1.5, 0.0, 30.0, 2},
    {"amax", "بیشینه شتاب سطح زمین", "g", "بیشینه شتاب افقی زمین در سطح ساختگاه (PGA) به صورت کسری از شتاب ثقل", 1, 0.3, 0.3, 0.35, 0.01, 1.5, 3},
    {"mags", "بزرگای زلزله", "", "بزرگای گشتاوری (Mw) سه سطح زلزله\u200cای که هم\u200cزمان تحلیل و مقایسه می\u200cشوند", 3, std::nullopt, 6.0, std::nullopt, 4.5, 9.0, 2},
    {"er", "راندمان انرژی چکش (ER)", "%", "درصد انرژی نظری چکش که به میله می\u200cرسد؛ ضریب انرژی CE برابر ER/60 است", 1, 60.0, 60.0, 60.0, 30.0, 100.0, 1},
    {"cb", "ضریب قطر گمانه (CB)", "", "ضریب اصلاح قطر گمانه: ۱ برای ۶۵ تا ۱۱۵ میلی\u200cمتر، ۱٫۰۵ برای ۱۵۰ و ۱٫۱۵ برای ۲۰۰ میلی\u200cمتر", 1, 1.0, 1.0, 1.0, 0.9, 1.2, 2},
    {"cs", "ضریب نمونه\u200cگیر (CS)", "", "ضریب اصلاح نمونه\u200cگیر: ۱ برای نمونه\u200cگیر استاندارد و ۱٫۱ تا ۱٫۳ برای نمونه\u200cگیر بدون آستر", 1, 1.0, 1.0, 1.0, 0.9, 1.3, 2},
    {"stickup", "طول میله بالای سطح زمین", "m", "طول میله بالای سطح زمین که برای ضریب طول میله (CR) به عمق آزمایش افزوده می\u200cشود", 1, 1.0, 1.0, 1.0, 0.0, 5.0, 2},
    {"f", "توان اصلاح سربار (f)", "", "توان ضریب اصلاح سربار Kσ؛ حدود ۰٫۷ برای تراکم نسبی ۴۰ تا ۶۰ درصد و ۰٫۶ برای ۶۰ تا ۸۰ درصد", 1, 0.7, 0.7, 0.7, 0.5, 0.9, 2},
    {"pa", "فشار جو (Pa)", "kPa", "فشار جو برای بی\u200cبعد کردن تنش\u200cها (در سطح دریا ۱۰۱٫۳ کیلوپاسکال)", 1, 101.3, 101.3, 101.3, 90.0, 110.0, 1},
}};

/// The row of member \p key. \throws std::out_of_range for a name that is
/// not a site member (in a constant expression: a compile error).
constexpr const SiteParam& site_param(std::string_view key)
{
    for (const SiteParam& p : SITE_PARAMS)
        if (p.key == key)
            return p;
    throw std::out_of_range("not a site parameter");
}

/// The site model's default of the one-field member \p key.
constexpr double engine_default(std::string_view key) { return site_param(key).engine_default.value(); }

/// Number of one-field (scalar) members.
inline constexpr std::size_t SITE_SCALAR_COUNT =
    static_cast<std::size_t>(std::count_if(SITE_PARAMS.begin(), SITE_PARAMS.end(),
                                           [](const SiteParam& p) { return p.fields == 1; }));

/// Names of the one-field members, in file order (the list `mags` left out).
inline constexpr std::array<std::string_view, SITE_SCALAR_COUNT> SITE_SCALAR_KEYS = [] {
    std::array<std::string_view, SITE_SCALAR_COUNT> keys{};
    std::size_t n = 0;
    for (const SiteParam& p : SITE_PARAMS)
        if (p.fields == 1)
            keys[n++] = p.key;
    return keys;
}();

} // namespace engine

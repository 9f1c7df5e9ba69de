/*
 * Lays out analysis results as fixed-width plain text. For one profile the site line, the layer
 * table, the test table and the consequence lines are built in turn and trimmed at the end. For a
 * site that same text is produced per borehole and prefixed with its name, and a comparison table
 * per magnitude follows. Tables line up because headings and cells are padded to the same widths,
 * so a width changed in a heading has to change in its rows too.
 */
#include "app/cli/summary.h"

#include "numtext/format.h"

#include <algorithm>
#include <optional>
#include <string>

namespace cli {
namespace {

using numtext::fixed;
using numtext::pad;

/// \p text left-aligned in a column of \p width, after a blank.
std::string _col(std::string_view text, std::size_t width) { return " " + pad(text, width); }

// An empty optional is passed on as it is, so engine::fs_text decides its wording; a caller that
// wants a dash must test for it first.
std::string _fs(std::optional<double> fs)
{
    return engine::fs_text(fs);
}

/// "nceer/ib" padded to one magnitude column.
std::string _pair(const std::string& nceer, const std::string& ib)
{
    return " " + _col(nceer + "/" + ib, 11);
}

// Each heading takes one blank plus an 11-wide column, the same as _pair, which keeps the factors
// under their magnitude.
std::string _mag_header(const engine::Site& site)
{
    std::string out;
    for (double M : site.mags)
        out += " " + _col("M" + numtext::file_form(M), 11);
    return out;
}

std::string _layers(const engine::AnalysisResult& r)
{
    std::string out = "Layers (smallest FS, NCEER/I&B)\n";
    out += " " + _col("#", 3) + _col("depth (m)", 13) + _col("class", 7) + _col("2800", 5)
        + _col("Pt7", 5) + _col("eval", 4) + _mag_header(r.site) + "\n";
    for (const auto& l : r.layers) {
        // idx counts from 0 and is shown from 1. The depth cell is 5 wide for the top, 1 for the
        // dash and 7 for the bottom, which adds up to the 13 of its heading.
        out += " " + _col(std::to_string(l.idx + 1), 3) + " " + pad(fixed(l.top, 2), 5, true) + "-"
            + pad(fixed(l.bot, 2), 7) + _col(l.uscs, 7) + _col(l.st2800, 5) + _col(l.stm7, 5)
            + _col(l.evaluate ? "yes" : "no", 4);
        for (double M : r.site.mags) {
            // A layer without tests shows dashes even if fs has an entry for the magnitude, so it
            // doesn't read as non-liquefiable.
            const auto it = l.fs.find(M);
            if (l.n_spt == 0 || it == l.fs.end())
                out += _pair("-", "-");
            else
                out += _pair(_fs(it->second.nceer), _fs(it->second.ib));
        }
        out += "\n";
    }
    return out;
}

std::string _spt(const engine::AnalysisResult& r)
{
    std::string out = "SPT tests (FS, NCEER/I&B)\n";
    out += " " + _col("depth (m)", 9) + _col("N", 5) + _col("FC (%)", 7) + _col("status", 6)
        + _mag_header(r.site) + "\n";
    for (const auto& t : r.trig) {
        const std::string N = numtext::general(t.N) + (t.refusal ? "R" : "");
        out += " " + _col(fixed(t.depth, 2), 9) + _col(N, 5) + _col(fixed(t.FC, 1), 7)
            + _col(engine::code(t.status), 6);
        for (double M : r.site.mags) {
            const auto it = t.by_M.find(M);
            if (it != t.by_M.end())
                out += _pair(_fs(it->second.nceer.FS), _fs(it->second.ib.FS));
        }
        out += "\n";
    }
    if (std::any_of(r.trig.begin(), r.trig.end(), [](const auto& t) { return t.refusal; }))
        out += " R: refusal, evaluated with N = " + numtext::general(engine::REFUSAL_N) + "\n";
    // A row with column N and typed text abc ends in (N "abc"), and without typed text in (N).
    // Both brackets depend on the column alone, so the two conditions on it must stay alike.
    for (const auto& x : r.excluded)
        out += " row " + std::to_string(x.row) + " left out: " + std::string(engine::code(x.why.code))
            + (x.why.column.empty() ? "" : " (" + x.why.column)
            + (x.why.typed.empty() ? "" : " \"" + x.why.typed + "\"") + (x.why.column.empty() ? "" : ")") + "\n";
    return out;
}

std::string_view _empty_reason(engine::EmptyProfile why)
{
    switch (why) {
    case engine::EmptyProfile::NoTest: return "no SPT test";
    case engine::EmptyProfile::AllAboveWater: return "every SPT test is at or above the water table";
    case engine::EmptyProfile::NoneEvaluated:
        return "no SPT test below the water table lies in an evaluated layer";
    }
    return "";
}

/// One magnitude and method: LPI and class, settlement, liquefiable
/// thickness, crust, PL max (I&B), zones.
std::string _consequence_line(double M, std::string_view method,
                              const engine::ProfileConsequences& c)
{
    std::string out = " " + _col("M" + numtext::file_form(M), 5) + _col(method, 5) + " LPI "
        + fixed(c.lpi, 2) + " " + std::string(engine::code(c.lpi_class)) + ", settlement "
        + fixed(c.settle, 3) + " m, liquefiable " + fixed(c.thickness, 2) + " m, crust "
        + (c.crust ? fixed(*c.crust, 2) + " m" : std::string("none"));
    if (c.PL_max)
        out += ", PL max " + fixed(*c.PL_max, 4);
    out += ", zones";
    if (c.zones.empty())
        out += " none";
    for (const auto& z : c.zones)
        out += " " + fixed(z.top, 2) + "-" + fixed(z.bot, 2);
    return out + "\n";
}

std::string _consequences(const engine::AnalysisResult& r)
{
    std::string out = "Consequences (LPI Iwasaki et al. 1982, settlement Idriss & Boulanger 2008, "
                      "PL Boulanger & Idriss 2012)\n";
    // The reason is an extra line in front; the lines per magnitude still follow it.
    if (const auto why = engine::empty_profile(r))
        out += " all zero: " + std::string(_empty_reason(*why)) + "\n";
    for (double M : r.site.mags) {
        const auto it = r.consequences.find(M);
        if (it == r.consequences.end())
            continue;
        out += _consequence_line(M, "NCEER", it->second.nceer);
        out += _consequence_line(M, "I&B", it->second.ib);
    }
    return out;
}

/// Removes the padding that the last column leaves at each line's end.
std::string _trim_line_ends(const std::string& text)
{
    std::string out;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole line is erased. Otherwise the erase starts just after the last character
            // that isn't a blank.
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    return out + line;
}

} // namespace

std::string summary_text(const engine::AnalysisResult& result)
{
    const engine::Site& s = result.site;
    std::string mags;
    for (double M : s.mags)
        mags += (mags.empty() ? "" : ", ") + numtext::file_form(M);
    std::string out = "Site: groundwater " + fixed(s.gwt, 2) + " m, foundation " + fixed(s.df, 2)
        + " m, amax " + numtext::general(s.amax, 3) + " g, magnitudes " + mags + "\n\n";
    // Each section closes its own last line, so the added line end makes the blank line between
    // sections. Trimming comes last, once the padded columns are in place.
    out += _layers(result) + "\n" + _spt(result) + "\n" + _consequences(result);
    return _trim_line_ends(out);
}

namespace {

std::string _verdict(const std::optional<engine::Verdict>& v) { return v ? std::string(engine::code(*v)) : "-"; }

/// One borehole's row of one method at one magnitude.
std::string _site_row(const std::string& name, std::size_t width, std::string_view method,
                      const engine::BoreholeMethod& m, const std::optional<engine::Verdict>& verdict)
{
    std::string zones;
    for (const auto& z : m.zones)
        zones += " " + fixed(z.top, 2) + "-" + fixed(z.bot, 2);
    // An absent fs_min shows a dash and never reaches _fs. zones already carries a leading blank,
    // which is why " none" is written with one as well.
    return " " + _col(name, width) + _col(method, 5) + _col(fixed(m.lpi, 2), 6)
        + _col(engine::code(m.lpi_class), 9) + _col(fixed(m.settle, 3), 10) + _col(fixed(m.thickness, 2), 9)
        + _col(m.fs_min ? _fs(m.fs_min) : "-", 6) + _col(m.PL_max ? fixed(*m.PL_max, 4) : "-", 6)
        + _col(_verdict(verdict), 7) + (zones.empty() ? " none" : zones) + "\n";
}

} // namespace

// Names are looked up by index: results[i] must belong to summary.boreholes[i], and the
// per-magnitude lists must follow the same borehole order.
std::string site_summary_text(const engine::SiteSummary& summary, const std::vector<engine::AnalysisResult>& results)
{
    // Columns are counted in bytes, as pad() counts them.
    std::size_t name_cols = std::string_view("borehole").size();
    // The width starts from the 8 of the heading, so short names such as B1 don't make the column
    // narrower than its title.
    for (const auto& b : summary.boreholes)
        name_cols = std::max(name_cols, b.name.size());
    std::string out;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::string text = summary_text(results[i]);
        std::size_t start = 0;
        while (start < text.size()) {
            // After a closing line end, start equals text.size() and the loop stops. A last line
            // without one is taken up to the end of the text, and end + 1 stops the loop as well.
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string_view line(text.data() + start, end - start);
            // Blank lines stay empty instead of carrying the name.
            out += line.empty() ? std::string() : pad(summary.boreholes[i].name, name_cols) + " " + std::string(line);
            out += "\n";
            start = end + 1;
        }
        out += "\n";
    }
    out += "Site summary (governing: largest LPI, then settlement; site verdict: the most severe of the boreholes)\n";
    for (const engine::SiteAtM& at : summary.mags) {
        std::string giving;
        // giving_verdict yields indexes into summary.boreholes; several names are joined with
        // commas, as in B1, B3.
        for (std::size_t b : engine::giving_verdict(at))
            giving += (giving.empty() ? "" : ", ") + summary.boreholes[b].name;
        out += " M" + numtext::file_form(at.M) + "  site verdict " + _verdict(at.verdict)
            + (giving.empty() ? std::string() : " (" + giving + ")") + "\n";
        out += " " + _col("borehole", name_cols) + _col("", 5) + _col("LPI", 6) + _col("class", 9)
            + _col("settle m", 10) + _col("liq. m", 9) + _col("FS min", 6) + _col("PL max", 6) + _col("verdict", 7)
            + " zones\n";
        for (std::size_t i = 0; i < at.boreholes.size(); ++i) {
            const std::string& name = summary.boreholes[i].name;
            // One line replaces the two method rows here, and the dereferences below rely on this
            // check.
            if (!at.boreholes[i]) {
                out += " " + _col(name, name_cols) + " not analysed at this magnitude\n";
                continue;
            }
            // Both rows show the same verdict, because it belongs to the borehole and not to a
            // method.
            out += _site_row(name, name_cols, "NCEER", at.boreholes[i]->nceer, at.boreholes[i]->verdict);
            out += _site_row(name, name_cols, "I&B", at.boreholes[i]->ib, at.boreholes[i]->verdict);
        }
        const auto governing = [&](const std::optional<std::size_t>& i) {
            return i ? summary.boreholes[*i].name : std::string("-");
        };
        out += "  governing: NCEER " + governing(at.governing_nceer) + ", I&B " + governing(at.governing_ib) + "\n";
    }
    return _trim_line_ends(out);
}

} // namespace cli

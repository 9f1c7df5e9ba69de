#include "app/cli/summary.h"

#include "app/project/numbertext.h"

#include <cstdio>
#include <optional>
#include <string>

namespace cli {
namespace {

template <class... Args>
std::string _fmt(const char* format, Args... args)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

std::string _fs(std::optional<double> fs)
{
    return fs ? _fmt("%.2f", *fs) : std::string("NL");
}

/// "nceer/ib" padded to one magnitude column.
std::string _pair(const std::string& nceer, const std::string& ib)
{
    return _fmt("  %-11s", (nceer + "/" + ib).c_str());
}

std::string _mag_header(const engine::Site& site)
{
    std::string out;
    for (double M : site.mags)
        out += _fmt("  %-11s", ("M" + project::number_text(M)).c_str());
    return out;
}

std::string _layers(const engine::AnalysisResult& r)
{
    std::string out = "Layers (smallest FS, NCEER/I&B)\n";
    out += _fmt("  %-3s %-13s %-7s %-5s %-5s %-4s", "#", "depth (m)", "class", "2800", "Pt7", "eval")
        + _mag_header(r.site) + "\n";
    for (const auto& l : r.layers) {
        out += _fmt("  %-3d %5.2f-%-7.2f %-7s %-5s %-5s %-4s", l.idx + 1, l.top, l.bot,
                    l.uscs.c_str(), l.st2800.c_str(), l.stm7.c_str(), l.evaluate ? "yes" : "no");
        for (double M : r.site.mags) {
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
    out += _fmt("  %-9s %-5s %-7s %-6s", "depth (m)", "N", "FC (%)", "status") + _mag_header(r.site) + "\n";
    for (const auto& t : r.trig) {
        out += _fmt("  %-9.2f %-5g %-7.1f %-6s", t.depth, t.N, t.FC, t.status.c_str());
        for (double M : r.site.mags) {
            const auto it = t.by_M.find(M);
            if (it != t.by_M.end())
                out += _pair(_fs(it->second.nceer.FS), _fs(it->second.ib.FS));
        }
        out += "\n";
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
        mags += (mags.empty() ? "" : ", ") + project::number_text(M);
    std::string out = _fmt("Site: groundwater %.2f m, foundation %.2f m, amax %.3g g, magnitudes ",
                           s.gwt, s.df, s.amax) + mags + "\n\n";
    out += _layers(result) + "\n" + _spt(result);
    return _trim_line_ends(out);
}

} // namespace cli

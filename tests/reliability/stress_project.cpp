/*
 * Builds a synthetic project document whose size is set by the caller. One generator, started
 * afresh on each call, feeds the layers, then the samples, then the SPT rows, so adding, removing
 * or reordering a draw changes the values that follow. Depths are spaced evenly rather than drawn,
 * and some fields stay null. The save-fault tests use a smaller size of the same project as their
 * large file.
 */
#include "stress_project.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace stress {
namespace {

/// A small linear congruential sequence in [0, 1): the same on every platform.
struct Sequence {
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^64, which serves as the generator's modulus.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 53 bits, which a double holds exactly; the largest result is (2^53 - 1) /
        // 2^53, still below 1.
        return double(state >> 11) / double(1ull << 53);
    }
    double in(double lo, double hi) { return lo + (hi - lo) * next(); }
};

const char* const USCS[] = {"SM", "SP-SM", "ML", "CL", "SC", "SP", "CL-ML", "GM", "FILL", "CH"};

} // namespace

engine::ProjectDocument project(const Size& size)
{
    using Doc = engine::ProjectDocument;
    Sequence r;
    Doc doc = Doc::object();
    doc["info"] = {{"title", "پروژهٔ آزمون بار زیاد"}, {"project", "۵۰۰۰ ردیف SPT"}, {"address", "رشت"},
                   {"client", "—"}, {"source", "تولیدشده"}, {"borehole", "BH-S"}, {"company", "Tervalo"},
                   {"author", "آزمون"}, {"date", "۱۴۰۳/۰۱/۰۱"}};
    doc["site"] = {{"gwt", 1.5}, {"df", 1.5}, {"amax", 0.35}, {"mags", {6.0, 6.5, 7.0}}, {"er", 60.0},
                   {"cb", 1.0}, {"cs", 1.0}, {"stickup", 1.0}, {"f", 0.7}, {"pa", 101.3}};

    Doc layers = Doc::array();
    // With the default size this is 100 / 200 = 0.5 m. Each bottom is computed by the same product
    // as the next top, so layers meet without gaps.
    const double thick = size.depth / size.layers;
    for (int i = 0; i < size.layers; ++i) {
        const char* uscs = USCS[i % 10];
        layers.push_back({{"top", i * thick}, {"bot", (i + 1) * thick}, {"uscs", i == 0 ? "FILL" : uscs},
                          {"gamma", r.in(17.0, 20.5)}, {"desc", "لایهٔ " + std::to_string(i + 1)}});
    }
    doc["layers"] = std::move(layers);

    Doc samples = Doc::array();
    for (int i = 0; i < size.samples; ++i) {
        // The three maxima add up to 85, so the sand computed as the remainder never falls below
        // 15 percent.
        const double clay = r.in(0, 25), silt = r.in(0, 40), gravel = r.in(0, 20);
        const double d10 = r.in(0.002, 0.2);
        // Depths sit mid-interval: by default 0.05 m first and 99.95 m last. Stepping the class by
        // 7 modulo 10 still visits all ten.
        Doc s = {{"depth", (i + 0.5) * size.depth / size.samples}, {"uscs", USCS[(i * 7) % 10]},
                 {"gravel", gravel}, {"sand", 100 - gravel - silt - clay}, {"silt", silt}, {"clay", clay},
                 {"fc", silt + clay}, {"d10", d10}, {"d30", d10 * 2}, {"d50", d10 * 4}, {"d60", d10 * 5},
                 {"ll", r.in(20, 50)}, {"pi", nullptr}, {"w", r.in(15, 45)}, {"f005", nullptr}};
        // Splits the samples into about 30% "NP", 60% numeric and 10% null; just the numeric case
        // takes another draw.
        const double k = r.next();
        // A plasticity index is never above the liquid limit.
        s["pi"] = k < 0.3 ? Doc("NP") : k < 0.9 ? Doc(std::min(r.in(0, 30), s["ll"].get<double>())) : Doc(nullptr);
        if (i % 3 == 0)
            s["f005"] = r.in(0, 30);
        samples.push_back(std::move(s));
    }
    doc["samples"] = std::move(samples);

    Doc spt = Doc::array();
    for (int i = 0; i < size.spt; ++i) {
        Doc row = {{"depth", (i + 0.5) * size.depth / size.spt}, {"n1", r.in(1, 30)}, {"n2", r.in(1, 40)},
                   {"n3", r.in(1, 40)}, {"n", nullptr}, {"fc", nullptr}};
        // By default rows from index 2000 (40.01 m) on have this value replaced below, yet the
        // draw still advances the sequence.
        if (i % 10 == 0)
            row["n"] = r.in(2, 60);
        // Below about 44 m the NCEER stress reduction rd is 0, so a blow
        // count that is not non-liquefiable would end the analysis there
        // (and one above 200 would be asked about as unusual).
        if (row["depth"].get<double>() > 40.0)
            row["n"] = r.in(150, 200);
        if (i % 7 == 0)
            row["fc"] = r.in(0, 60);
        spt.push_back(std::move(row));
    }
    doc["spt"] = std::move(spt);
    return doc;
}

} // namespace stress

/*
 * Builds engine results in memory from a few plain values, leaving other members as the engine
 * types initialise them. Samples go further: set_samples runs the engine's own Standard 2800 check
 * on each against the site already in the result, so the site must be filled in first. Whole
 * project documents can be read from disk instead.
 */
#include "fixtures.h"

#include "engine/input.h"
#include "engine/susceptibility.h"

#include <QFile>

#include <stdexcept>

namespace fixtures {

engine::AnalysisResult result(double gwt, double amax, std::vector<double> mags)
{
    engine::AnalysisResult r;
    r.site.gwt = gwt;
    r.site.amax = amax;
    r.site.mags = std::move(mags);
    return r;
}

engine::LayerResult layer(double top, double bot, bool evaluate, const std::string& st2800,
                          const std::string& uscs)
{
    engine::LayerResult l;
    l.top = top;
    l.bot = bot;
    l.evaluate = evaluate;
    l.st2800 = st2800;
    l.uscs = uscs;
    return l;
}

engine::SptRecord spt(double depth, double N, std::optional<int> layer, const std::string& status)
{
    engine::SptRecord rec;
    rec.depth = depth;
    rec.N = N;
    rec.layer = layer;
    // Dereferenced without a check, so the status must be a name that engine::test_status maps to
    // a value.
    rec.status = *engine::test_status(status);
    return rec;
}

engine::SptRecord ev(double depth, double N, std::optional<int> layer, double n160,
                     const std::vector<std::pair<double, std::pair<Fs, Fs>>>& fs)
{
    engine::SptRecord rec = spt(depth, N, layer, "EV");
    rec.N160 = n160;
    // The base result has to exist before its N160 can be set through the arrow below.
    rec.base = engine::MethodResult{};
    rec.base->N160 = n160;
    // An empty FS is passed on as empty; if a magnitude is listed twice, the later pair wins.
    for (const auto& [M, pair] : fs) {
        engine::MethodPair methods;
        methods.nceer.FS = pair.first;
        methods.ib.FS = pair.second;
        rec.by_M[M] = methods;
    }
    return rec;
}

engine::ProjectDocument sample(double depth, const std::string& uscs, double clay, double fc,
                               double d10, double d60)
{
    engine::ProjectDocument s = engine::ProjectDocument::object();
    s["depth"] = depth;
    // An empty class leaves the key out altogether rather than storing an empty string.
    if (!uscs.empty())
        s["uscs"] = uscs;
    s["gravel"] = 0.0;
    s["clay"] = clay;
    s["fc"] = fc;
    s["d10"] = d10;
    s["d60"] = d60;
    return s;
}

void set_samples(engine::AnalysisResult& r, std::vector<engine::ProjectDocument> samples)
{
    // Clearing first lets a second call replace the checks, keeping s2800[i] paired with
    // samples[i].
    r.s2800.clear();
    for (const engine::ProjectDocument& s : samples) {
        engine::Check2800Result checked = engine::check_2800(r.site, s, std::nullopt);
        checked.uscs = engine::text_of(engine::member(s, "uscs"));
        r.s2800.push_back(std::move(checked));
    }
    // Moved only after the loop, which still reads the samples.
    r.samples = std::move(samples);
}

engine::ProjectDocument project_file(const QString& name)
{
    QFile file(QStringLiteral(TERVALO_SOURCE_DIR "/tests/charts/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test file " + name.toStdString());
    return engine::ProjectDocument::parse(file.readAll().toStdString());
}

} // namespace fixtures

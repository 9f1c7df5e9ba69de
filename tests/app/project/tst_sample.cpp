// The sample project: in the file form, valid, and a worked example that
// reaches every outcome the results page and the report show.
#include "app/project/datadir.h"
#include "app/project/projectfile.h"
#include "app/project/validate.h"

#include "engine/analysis.h"

#include <QTest>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// Reads the sample project and analyses it once, then checks where its folder is found, the file's
// exact text and validity, and the range of outcomes in the analysis. Qt Test calls initTestCase
// before the other slots, so doc_ and result_ are filled when they run; the outcome checks use
// result_ alone. A change to the sample's values can therefore fail a test here although no code
// has changed.
class TestSample : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void foundFromExecutable();
    void inFileFormAndValid();
    void reachesEveryOutcome();

private:
    engine::ProjectDocument doc_;
    engine::AnalysisResult result_;
};

void TestSample::initTestCase()
{
    doc_ = project::read_file(project::sample_path());
    result_ = engine::analyze(doc_);
}

void TestSample::foundFromExecutable()
{
    // Build-tree runs use the source tree, whatever the working directory.
    QVERIFY(fs::current_path() != fs::path(TERVALO_SOURCE_DIR) / "tervalo");
    // Resolving links and dot parts on both sides lets two spellings of one folder compare equal.
    QCOMPARE(fs::weakly_canonical(project::data_dir()), fs::weakly_canonical(fs::path(TERVALO_SOURCE_DIR) / "tervalo"));
    QCOMPARE(project::assets_dir(), project::data_dir() / "assets");
}

void TestSample::inFileFormAndValid()
{
    // Binary mode keeps the line ends as stored, so the comparison below is byte for byte.
    std::ifstream in(project::sample_path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    QCOMPARE(project::to_text(doc_), bytes.str());
    QVERIFY(project::validate(doc_).empty());
    QVERIFY(project::value_warnings(doc_).empty()); // nothing to confirm before its first analysis
    for (const char* key : {"title", "project", "address", "client", "source", "borehole", "company", "author", "date"})
        QVERIFY2(!doc_["info"][key].get<std::string>().empty(), key);
    QVERIFY(doc_["layers"].size() >= 6 && doc_["layers"].size() <= 9);
    QVERIFY(doc_["samples"].size() >= 8 && doc_["samples"].size() <= 12);
    QVERIFY(doc_["spt"].size() >= 12 && doc_["spt"].size() <= 20);
    QVERIFY(doc_["layers"][0]["uscs"] == engine::ProjectDocument("FILL"));
}

void TestSample::reachesEveryOutcome()
{
    std::set<std::string> st2800, stm7, test_status;
    bool single_test_layer = false;
    for (const auto& l : result_.layers) {
        st2800.insert(l.st2800);
        stm7.insert(l.stm7);
        single_test_layer |= l.n_spt == 1;
    }
    for (const char* code : {"S", "B", "NS", "DRY"})
        QVERIFY2(st2800.count(code), code);
    for (const char* code : {"S", "C", "NS", "DRY"})
        QVERIFY2(stm7.count(code), code);
    QVERIFY(single_test_layer);

    // Set once an evaluated test has no FS from either method at any of its magnitudes; a single
    // FS at one magnitude rules that test out.
    bool nl_test = false;
    for (const auto& t : result_.trig) {
        test_status.insert(std::string(engine::code(t.status)));
        if (t.status == engine::TestStatus::Evaluated)
            nl_test |= std::all_of(t.by_M.begin(), t.by_M.end(),
                                   [](const auto& m) { return !m.second.nceer.FS && !m.second.ib.FS; });
    }
    // Equality, unlike the membership checks above, also fails when a further status turns up.
    QCOMPARE(test_status, (std::set<std::string>{"DRY", "EV", "NS"}));
    QVERIFY(nl_test);

    // Some depth liquefies at one magnitude and not at another.
    const auto& mags = result_.site.mags;
    // With a single magnitude, front and back would be the same entry and the two sets could not
    // differ.
    QVERIFY(mags.size() >= 2);
    std::set<double> first(result_.zones.at(mags.front()).nceer.begin(), result_.zones.at(mags.front()).nceer.end());
    std::set<double> last(result_.zones.at(mags.back()).nceer.begin(), result_.zones.at(mags.back()).nceer.end());
    QVERIFY(!first.empty());
    QVERIFY(first != last);
}

QTEST_GUILESS_MAIN(TestSample)
#include "tst_sample.moc"

// Faults while saving: a folder that is gone, a disk that fills up (a file
// size limit, and a small tmpfs when it can be mounted), and a process killed
// in the middle of a save. The project file and the report document must
// keep the previous file intact, say what happened in Persian naming the
// file, leave no stray file behind on a refused save, and never leave a
// truncated file when the process dies.
#include "stress_project.h"

#include "app/project/projectfile.h"
#include "report_docx/r.h"

#include "docx_testkit.h"

#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Doc = engine::ProjectDocument;

namespace {

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool has_persian(const std::string& s)
{
    for (unsigned char c : s)
        if (c >= 0xD8 && c <= 0xDB)
            return true;
    return false;
}

std::vector<std::string> entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// A small project, and a large one that no small disk holds.
Doc small_project()
{
    Doc doc = project::new_template();
    doc["info"]["project"] = "قدیمی";
    return doc;
}

Doc large_project() { return stress::project({20, 200, 1500, 30.0}); }

/// A report document with \p marker in a heading, of about \p paragraphs
/// paragraphs of text that compresses poorly.
report_docx::R report(const std::string& marker, int paragraphs)
{
    report_docx::R r;
    r.h1(marker);
    std::mt19937 gen(7);
    for (int i = 0; i < paragraphs; ++i) {
        std::string text;
        for (int k = 0; k < 40; ++k)
            text += std::to_string(gen()) + (k % 5 ? " " : " **پی** ");
        r.p(text);
    }
    return r;
}

/// The heading text of a saved report, or why it cannot be read.
std::string report_marker(const fs::path& file)
{
    std::map<std::string, std::string> parts;
    try {
        parts = docx_test::read_package(QString::fromStdString(file.string()));
    } catch (const std::runtime_error& e) {
        return std::string("<unreadable package: ") + e.what() + ">";
    }
    const auto xml = parts.find("word/document.xml");
    pugi::xml_document doc;
    if (xml == parts.end() || !doc.load_buffer(xml->second.data(), xml->second.size()))
        return "<document.xml unreadable>";
    return doc.select_node("//w:p/w:r/w:t").node().child_value();
}

/// Lowers the file size limit of this process for its lifetime; writing
/// past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

/// A tmpfs of \p kib KiB mounted on \p dir for the object's lifetime;
/// mounted() is false when this process may not mount.
class SmallDisk {
public:
    SmallDisk(const fs::path& dir, int kib) : dir_(dir)
    {
        const std::string opts = "size=" + std::to_string(kib) + "k";
        mounted_ = ::mount("tervalo-test", dir.c_str(), "tmpfs", 0, opts.c_str()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    int error() const { return error_; }

private:
    fs::path dir_;
    bool mounted_ = false;
    int error_ = 0;
};

/// Fills the file system of \p dir until at most \p room bytes are free.
void fill(const fs::path& dir, std::size_t room)
{
    std::ofstream out(dir / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    for (;;) {
        const auto space = fs::space(dir);
        if (space.available <= room)
            break;
        out.write(block.data(), std::streamsize(std::min<std::size_t>(block.size(), space.available - room)));
        out.flush();
        if (!out)
            break;
    }
}

enum class Fault { FolderGone, FileSizeLimit, FullTmpfs };

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void projectKeepsOldFile_data() { faults(); }
    void projectKeepsOldFile();
    void reportKeepsOldFile_data() { faults(); }
    void reportKeepsOldFile();
    void killedProjectSave();
    void killedReportSave();
    void killedInsideWrite_data();
    void killedInsideWrite();

private:
    static void faults()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("folder removed before the save") << Fault::FolderGone;
        QTest::newRow("file size limit reached (disk full)") << Fault::FileSizeLimit;
        QTest::newRow("tmpfs full") << Fault::FullTmpfs;
    }

    /// Saves under \p fault through \p save, which writes the new content to
    /// its argument and must throw; checks the message and the folder.
    template <class E>
    void refusedSave(Fault fault, const std::string& old_bytes, const std::function<void(const fs::path&)>& save,
                     const char* cause_if_full);
};

template <class E>
void TestSaveFaults::refusedSave(Fault fault, const std::string& old_bytes,
                                 const std::function<void(const fs::path&)>& save, const char* cause_if_full)
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    fs::path dir = fs::path(tmp.path().toStdString()) / "پروژه‌ها";
    fs::create_directory(dir);
    std::unique_ptr<SmallDisk> disk;
    if (fault == Fault::FullTmpfs) {
        disk = std::make_unique<SmallDisk>(dir, 256);
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here (%1); the file size limit rows cover a full disk")
                                 .arg(QString::fromLocal8Bit(std::strerror(disk->error())))));
    }
    const fs::path target = dir / "نتیجه.file";
    std::ofstream(target, std::ios::binary) << old_bytes;
    if (fault == Fault::FullTmpfs)
        fill(dir, 4096);
    const auto before = entries(dir);

    std::string message;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == Fault::FileSizeLimit)
            limit = std::make_unique<FileSizeLimit>(old_bytes.size() + 1024);
        if (fault == Fault::FolderGone) {
            fs::remove_all(dir);
        }
        try {
            save(target);
        } catch (const E& e) {
            message = e.what();
        }
    }
    QVERIFY2(!message.empty(), "the save did not report a failure");
    qInfo("%s", message.c_str());
    QVERIFY2(has_persian(message), message.c_str());
    QVERIFY2(message.find("نتیجه.file") != std::string::npos, message.c_str());
    if (fault == Fault::FolderGone) {
        QVERIFY2(message.find("وجود ندارد") != std::string::npos, message.c_str());
        QVERIFY(!fs::exists(dir));
        return;
    }
    QVERIFY2(message.find(cause_if_full) != std::string::npos, message.c_str());
    QCOMPARE(slurp(target), old_bytes);
    QCOMPARE(entries(dir), before); // no temporary file left behind
}

void TestSaveFaults::projectKeepsOldFile()
{
    QFETCH(Fault, fault);
    const std::string old_bytes = project::to_text(small_project());
    const Doc large = large_project();
    refusedSave<project::FileError>(fault, old_bytes,
                                    [&](const fs::path& p) { project::write_file(p, large); }, "فضای خالی دیسک کافی نیست");
}

void TestSaveFaults::reportKeepsOldFile()
{
    QFETCH(Fault, fault);
    QTemporaryDir tmp;
    const fs::path old_path = fs::path(tmp.path().toStdString()) / "old.docx";
    report("قدیمی", 1).save(old_path);
    const std::string old_bytes = slurp(old_path);
    const report_docx::R large = report("جدید", 3000);
    refusedSave<std::runtime_error>(fault, old_bytes, [&](const fs::path& p) { large.save(p); },
                                    "فضای خالی دیسک برای نوشتن فایل کافی نیست");
}

namespace {

/// Runs \p save_forever in a child, kills it at \p rounds moments spread
/// over its saves, and calls \p check on what it left after each kill.
void kill_while_saving(const std::function<void()>& save_forever,
                       const std::function<void(int round)>& check, int rounds)
{
    std::mt19937 gen(11);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            save_forever();
            _exit(0);
        }
        // Let the child get into its saves, then stop it wherever it is.
        usleep(std::uniform_int_distribution<useconds_t>(5000, 60000)(gen));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        check(round);
        if (QTest::currentTestFailed())
            return;
    }
}

/// Runs \p save_once in a child whose file size limit is \p bytes, with
/// SIGXFSZ at its default action: the kernel kills the child inside the
/// write that crosses the limit. Returns whether it died that way.
bool killed_inside_write(const std::function<void()>& save_once, rlim_t bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        const rlimit lim{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::signal(SIGXFSZ, SIG_DFL);
        save_once();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

/// Files other than \p target in its folder: new files of killed saves.
int leftovers(const fs::path& target)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(target.parent_path()))
        n += e.path() != target;
    return n;
}

} // namespace

void TestSaveFaults::killedProjectSave()
{
    QTemporaryDir tmp;
    const fs::path target = fs::path(tmp.path().toStdString()) / "project.tervalo.json";
    Doc a = large_project();
    Doc b = a;
    b["info"]["project"] = "نسخهٔ دوم";
    project::write_file(target, a);
    kill_while_saving(
        [&] {
            for (int i = 0;; ++i)
                project::write_file(target, i % 2 ? a : b);
        },
        [&](int round) {
            Doc back;
            try {
                back = project::read_file(target);
            } catch (const project::FileError& e) {
                QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(e.what()))));
            }
            QVERIFY2(back == a || back == b, qPrintable(QStringLiteral("round %1: neither version").arg(round)));
        },
        12);
    qInfo("%d kills left a half-written new file beside the project", leftovers(target));
}

void TestSaveFaults::killedReportSave()
{
    QTemporaryDir tmp;
    const fs::path target = fs::path(tmp.path().toStdString()) / "report.docx";
    const report_docx::R a = report("نسخهٔ اول", 600);
    const report_docx::R b = report("نسخهٔ دوم", 600);
    a.save(target);
    kill_while_saving(
        [&] {
            for (int i = 0;; ++i)
                (i % 2 ? a : b).save(target);
        },
        [&](int round) {
            const std::string marker = report_marker(target);
            QVERIFY2(marker == "نسخهٔ اول" || marker == "نسخهٔ دوم",
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QString::fromStdString(marker))));
        },
        12);
    qInfo("%d kills left a half-written new file beside the report", leftovers(target));
}

void TestSaveFaults::killedInsideWrite_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<double>("at"); // fraction of the new file written when killed
    for (bool report : {false, true})
        for (double at : {0.0, 0.3, 0.999}) {
            const QString row = QStringLiteral("%1 killed at %2 of its bytes")
                                    .arg(report ? QStringLiteral("report") : QStringLiteral("project"))
                                    .arg(at);
            QTest::newRow(qPrintable(row)) << report << at;
        }
}

void TestSaveFaults::killedInsideWrite()
{
    QFETCH(bool, report);
    QFETCH(double, at);
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    const fs::path target = dir / (report ? "report.docx" : "project.tervalo.json");
    const fs::path probe = dir / "probe";

    const Doc old_doc = small_project();
    const Doc new_doc = large_project();
    const report_docx::R old_report = ::report("نسخهٔ اول", 1);
    const report_docx::R new_report = ::report("نسخهٔ دوم", 300);
    const auto save_new = [&](const fs::path& p) {
        if (report)
            new_report.save(p);
        else
            project::write_file(p, new_doc);
    };
    save_new(probe);
    const auto size = fs::file_size(probe);
    fs::remove(probe);
    if (report)
        old_report.save(target);
    else
        project::write_file(target, old_doc);
    const std::string old_bytes = slurp(target);

    const rlim_t limit = std::max<rlim_t>(1, rlim_t(double(size) * at));
    QVERIFY2(killed_inside_write([&] { save_new(target); }, limit), "the child was not killed inside its write");
    QCOMPARE(slurp(target), old_bytes);
    QCOMPARE(leftovers(target), 1); // the half-written new file, never the target
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_save_faults.moc"

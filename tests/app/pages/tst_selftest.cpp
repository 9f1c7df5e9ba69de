// The unattended run of the built program: "tervalo --selftest DIR".
#include "app/selftest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Generous bound for one run with its report; nothing depends on the time.
constexpr int RUN_LIMIT_MS = 300000;

// Gives the child's exit code, or -1 when it could not start, ran past the limit or crashed, so
// that a comparison with 0 fails in each of these cases.
int run_selftest(const QString& folder)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a display the child can still draw its window; the rest of the environment is passed
    // on as it is.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TERVALO_EXE), {"--selftest", folder});
    if (!p.waitForFinished(RUN_LIMIT_MS) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

QByteArray read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads like an empty one, so callers must look for content they
    // expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSelftest : public QObject {
    Q_OBJECT
private slots:
    void switch_and_folder_data();
    void switch_and_folder();
    void twice_into_one_folder();
    void failing_report_keeps_picture_and_trace();
};

void TestSelftest::switch_and_folder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("folder");
    QTest::newRow("absent") << QStringList{"tervalo"} << false << "";
    QTest::newRow("first") << QStringList{"tervalo", "--selftest", "out"} << true << "out";
    QTest::newRow("among others") << QStringList{"tervalo", "-x", "--selftest", "o u t", "-y"} << true << "o u t";
    // The switch without a folder still counts as asked: the optional holds an empty string,
    // unlike the first row, where it holds nothing.
    QTest::newRow("last, without folder") << QStringList{"tervalo", "--selftest"} << true << "";
}

void TestSelftest::switch_and_folder()
{
    QFETCH(QStringList, args);
    QFETCH(bool, asked);
    const auto folder = app::selftest_folder(args);
    QCOMPARE(folder.has_value(), asked);
    // The folder is compared only here because an empty optional must not be dereferenced.
    if (asked)
        QTEST(*folder, "folder");
}

void TestSelftest::twice_into_one_folder()
{
    QTemporaryDir tmp;
    // Neither level exists yet, so the first run has to make both.
    const QDir dir(tmp.filePath("new/out"));
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            // leftovers that the second run must replace
            for (const char* name : {"selftest.txt", "ui.png", "selftest.docx"}) {
                QFile f(dir.filePath(name));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("stale");
            }
        }
        QCOMPARE(run_selftest(dir.path()), 0);
        QCOMPARE(read(dir.filePath("selftest.txt")), QByteArray("OK\n"));
        // A missing or unreadable picture loads as a null image of size 0 × 0 and fails here.
        QCOMPARE(QImage(dir.filePath("ui.png")).size(), QSize(1220, 800));
        // A docx is a zip archive, and those begin with these two letters.
        QVERIFY(read(dir.filePath("selftest.docx")).startsWith("PK"));
    }
}

void TestSelftest::failing_report_keeps_picture_and_trace()
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    // A folder where the report should go: it cannot be written, even as root.
    QVERIFY(dir.mkpath("selftest.docx/inner"));

    // The exit code stays 0 although the report fails; only the verdict file tells.
    QCOMPARE(run_selftest(dir.path()), 0);
    const QByteArray verdict = read(dir.filePath("selftest.txt"));
    QVERIFY2(!verdict.startsWith("OK"), verdict.constData());
    // This also catches a missing verdict file, which reads as empty and would pass the check
    // before.
    QVERIFY2(verdict.contains("report"), verdict.constData());
    QVERIFY(verdict.count('\n') >= 2);
    QCOMPARE(QImage(dir.filePath("ui.png")).size(), QSize(1220, 800));
    QVERIFY(QFileInfo(dir.filePath("selftest.docx")).isDir());
}

// The window lives in the child process; reading a QImage here needs no GUI application.
QTEST_GUILESS_MAIN(TestSelftest)
#include "tst_selftest.moc"

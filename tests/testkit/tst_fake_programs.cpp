// Fake programs: found on the search path while they live, run with the
// system's tools, and the search path before them restored afterwards.

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "fake_programs.h"

// Checks fake programs by running them through QProcess and by comparing PATH before, during and
// after the life of a testkit::FakePrograms. The slots share the process environment, so each has
// to leave PATH as it found it.
class TestFakePrograms : public QObject {
    Q_OBJECT
private slots:
    void foundAndRunWhileAlive();
    void pathRestoredOrUnset();
    void ownFolderWithoutPath();
};

void TestFakePrograms::foundAndRunWhileAlive()
{
    const QByteArray before = qgetenv("PATH");
    {
        testkit::FakePrograms fakes;
        QVERIFY(fakes.isValid());
        // printf repeats its format for each argument, so "ab" and "c d" give "ab|c d|" before tr;
        // the bars show that the space did not split an argument.
        QVERIFY(fakes.add("soffice", "printf '%s|' \"$@\" | tr a-z A-Z\n"));
        QCOMPARE(qgetenv("PATH"), QFile::encodeName(fakes.folder()));
        QCOMPARE(QStandardPaths::findExecutable("soffice"), fakes.file("soffice"));
        QProcess p;
        p.start("soffice", {"ab", "c d"});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray("AB|C D|")); // tr found through /usr/bin
    }
    QCOMPARE(qgetenv("PATH"), before);
    QVERIFY(QStandardPaths::findExecutable("tr").startsWith('/'));
}

void TestFakePrograms::pathRestoredOrUnset()
{
    const QByteArray before = qgetenv("PATH");
    qunsetenv("PATH");
    {
        testkit::FakePrograms fakes;
        QVERIFY(qEnvironmentVariableIsSet("PATH"));
    }
    // Kept in a variable so that PATH is back before QVERIFY, which returns from the slot on
    // failure.
    const bool unset = !qEnvironmentVariableIsSet("PATH");
    qputenv("PATH", before);
    QVERIFY(unset);
}

void TestFakePrograms::ownFolderWithoutPath()
{
    const QByteArray before = qgetenv("PATH");
    testkit::FakePrograms fakes(false);
    QVERIFY(fakes.add("libreoffice", "#!/bin/sh\nexit 3\n"));
    QCOMPARE(qgetenv("PATH"), before);
    QProcess p;
    // Started by its full path, since PATH does not change here.
    p.start(fakes.file("libreoffice"), {});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 3);
}

QTEST_GUILESS_MAIN(TestFakePrograms)
#include "tst_fake_programs.moc"

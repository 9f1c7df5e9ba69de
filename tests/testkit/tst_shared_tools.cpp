// The folder of the tools beside the repository: the environment variable
// moves it (so that a run can hide it), an unset or empty one leaves the
// folder next to the source tree.

#include <QDir>
#include <QTest>

#include "shared_tools.h"

class TestSharedTools : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qunsetenv("TERVALO_SHARED_DIR"); }
    void variableMovesTheFolder();
    void unsetOrEmptyMeansBesideTheSources();
};

void TestSharedTools::variableMovesTheFolder()
{
    qputenv("TERVALO_SHARED_DIR", "/nonexistent/tervalo-shared");
    QCOMPARE(testkit::shared_dir(), QStringLiteral("/nonexistent/tervalo-shared"));
    QCOMPARE(testkit::docx_validator(),
             QStringLiteral("/nonexistent/tervalo-shared/tools/docx-validate/docx-validate"));
}

void TestSharedTools::unsetOrEmptyMeansBesideTheSources()
{
    const QString beside = QDir::cleanPath(QStringLiteral(TERVALO_SOURCE_DIR "/../shared"));
    qunsetenv("TERVALO_SHARED_DIR");
    QCOMPARE(QDir::cleanPath(testkit::shared_dir()), beside);
    qputenv("TERVALO_SHARED_DIR", "");
    QCOMPARE(QDir::cleanPath(testkit::shared_dir()), beside);
}

QTEST_APPLESS_MAIN(TestSharedTools)
#include "tst_shared_tools.moc"

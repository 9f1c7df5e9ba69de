// Every mode prints the same bytes whatever the system locale: the sample
// project analysed (text and JSON), its report's document text and its two
// figures, made under C.UTF-8, a comma-decimal locale and the Persian one.
#include "docx_testkit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

namespace {

const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
const QStringList LOCALES{QStringLiteral("C.UTF-8"), QStringLiteral("de_DE.UTF-8"),
                          QStringLiteral("fa_IR.UTF-8")};

/// Whether the C library can switch to \p name.
bool installed(const QString& name)
{
    const bool known = std::setlocale(LC_ALL, name.toLatin1().constData()) != nullptr;
    std::setlocale(LC_ALL, "C");
    return known;
}

/// Runs the program with LC_ALL and LANG set to \p locale; its standard
/// output, or a failure.
QByteArray run(const QString& locale, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("LANGUAGE"), locale.section(u'.', 0, 0));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TERVALO_EXE), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << locale << args << p.readAllStandardError();
        return QByteArray("failed");
    }
    return p.readAllStandardOutput();
}

QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyModeIsTheSame_data();
    void everyModeIsTheSame();

private:
    QTemporaryDir dir_;
};

void TestLocale::initTestCase()
{
    QVERIFY(dir_.isValid());
    for (const QString& name : LOCALES)
        if (!installed(name))
            QSKIP(qPrintable(QStringLiteral("locale %1 is not installed (Debian package locales-all)").arg(name)));
}

void TestLocale::everyModeIsTheSame_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("analyze") << "analyze";
    QTest::newRow("analyze --json") << "json";
    QTest::newRow("report") << "report";
    QTest::newRow("figures") << "figures";
}

void TestLocale::everyModeIsTheSame()
{
    QFETCH(QString, mode);
    QList<QByteArray> outputs;
    for (const QString& locale : LOCALES) {
        const QString out = QDir(dir_.path()).filePath(mode + u'_' + locale);
        if (mode == u"analyze") {
            outputs << run(locale, {QStringLiteral("analyze"), SAMPLE});
        } else if (mode == u"json") {
            outputs << run(locale, {QStringLiteral("analyze"), SAMPLE, QStringLiteral("--json")});
        } else if (mode == u"report") {
            QVERIFY(run(locale, {QStringLiteral("report"), SAMPLE, QStringLiteral("--docx"), QStringLiteral("--out"), out})
                    != "failed");
            const auto parts = docx_test::read_package(out + QStringLiteral("/Liquefaction_Report.docx"));
            const auto it = parts.find("word/document.xml");
            QVERIFY2(it != parts.end(), qPrintable(locale));
            outputs << QByteArray::fromStdString(it->second);
        } else {
            QVERIFY(run(locale, {QStringLiteral("figures"), SAMPLE, QStringLiteral("--out"), out}) != "failed");
            outputs << file_bytes(out + QStringLiteral("/fs.png")) + file_bytes(out + QStringLiteral("/grad.png"));
        }
        QVERIFY2(outputs.back().size() > 100, qPrintable(locale));
    }
    for (qsizetype i = 1; i < outputs.size(); ++i)
        QVERIFY2(outputs[i] == outputs[0], qPrintable(LOCALES[i] + QStringLiteral(" differs from ") + LOCALES[0]));
}

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"

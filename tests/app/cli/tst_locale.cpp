// Every mode prints the same bytes whatever the system locale: the sample
// project analysed (text and JSON), its report's document text and its two
// figures, made under a comma-decimal locale and under the Persian one, each
// compared with the same made under C.UTF-8. A locale that is not installed
// skips its rows alone.
#include "docx_testkit.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

namespace {

const QString SAMPLE = QStringLiteral(TERVALO_SOURCE_DIR "/tervalo/sample_project.json");
const QString BASE = QStringLiteral("C.UTF-8");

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
    // One fixed day for the reports' date, however long the runs take.
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1710892800"));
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
    QMap<QString, QByteArray> base_; // output under C.UTF-8, by mode

    /// What \p mode gives under \p locale, or "failed".
    QByteArray output(const QString& mode, const QString& locale);
};

void TestLocale::initTestCase()
{
    QVERIFY(dir_.isValid());
    if (!installed(BASE))
        QSKIP("locale C.UTF-8, which the others are compared with, is not installed");
}

QByteArray TestLocale::output(const QString& mode, const QString& locale)
{
    const QString out = QDir(dir_.path()).filePath(mode + u'_' + locale);
    if (mode == u"analyze")
        return run(locale, {QStringLiteral("analyze"), SAMPLE});
    if (mode == u"json")
        return run(locale, {QStringLiteral("analyze"), SAMPLE, QStringLiteral("--json")});
    if (mode == u"report") {
        if (run(locale, {QStringLiteral("report"), SAMPLE, QStringLiteral("--docx"), QStringLiteral("--out"), out})
            == "failed")
            return "failed";
        const auto parts = docx_test::read_package(out + QStringLiteral("/Liquefaction_Report.docx"));
        const auto it = parts.find("word/document.xml");
        return it != parts.end() ? QByteArray::fromStdString(it->second) : QByteArray("failed");
    }
    if (run(locale, {QStringLiteral("figures"), SAMPLE, QStringLiteral("--out"), out}) == "failed")
        return "failed";
    return file_bytes(out + QStringLiteral("/fs.png")) + file_bytes(out + QStringLiteral("/grad.png"));
}

void TestLocale::everyModeIsTheSame_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"de_DE.UTF-8", "fa_IR.UTF-8"}) {
        QTest::addRow("analyze, %s", locale) << "analyze" << locale;
        QTest::addRow("analyze --json, %s", locale) << "json" << locale;
        QTest::addRow("report, %s", locale) << "report" << locale;
        QTest::addRow("figures, %s", locale) << "figures" << locale;
    }
}

void TestLocale::everyModeIsTheSame()
{
    QFETCH(QString, mode);
    QFETCH(QString, locale);
    if (!installed(locale))
        QSKIP(qPrintable(QStringLiteral("locale %1 is not installed (Debian package locales-all)").arg(locale)));
    if (!base_.contains(mode))
        base_[mode] = output(mode, BASE);
    const QByteArray base = base_[mode];
    QVERIFY2(base != "failed" && base.size() > 100, qPrintable(BASE));
    const QByteArray other = output(mode, locale);
    QVERIFY2(other != "failed" && other.size() > 100, qPrintable(locale));
    QVERIFY2(other == base, qPrintable(locale + QStringLiteral(" differs from ") + BASE));
}

QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"

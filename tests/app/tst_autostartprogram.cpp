// The autostart entry that a later start finds: one whose program is gone
// (a checkout's build removed, the program moved) names the program that
// runs from then on, said once, switched on or off as it was; one that
// starts a program that is there, the user's own wrapper, is kept.

#include "app/ProgramEnvironment.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

class TestAutostartProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entryFollowsTheProgram_data();
    void entryFollowsTheProgram();

private:
    bool start();
    QString entryPath() const { return m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop")); }
    QByteArray entry() const;

    std::optional<QTemporaryDir> m_home;
    QProcess m_program;
    QString m_output;
};

void TestAutostartProgram::init()
{
    m_home.emplace();
    QVERIFY(m_home->isValid());
    m_output.clear();
}

void TestAutostartProgram::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        AppTest::terminate(m_program, m_output);
        m_program.kill();
        m_program.waitForFinished();
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << m_output;
}

bool TestAutostartProgram::start()
{
    return AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output)
           && AppTest::terminate(m_program, m_output);
}

QByteArray TestAutostartProgram::entry() const
{
    QFile file(entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestAutostartProgram::entryFollowsTheProgram_data()
{
    QTest::addColumn<QString>("program"); // under the home; "bin/" ones are there
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a checkout's build removed") << "checkout/build/app/Tavrin" << false << false;
    QTest::newRow("a program moved, switched off") << "opt/Tavrin/Tavrin" << true << false;
    QTest::newRow("the user's wrapper") << "bin/tavrin-at-login" << false << true;
}

void TestAutostartProgram::entryFollowsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(bool, hidden);
    QFETCH(bool, kept);
    const QString path = m_home->filePath(program);
    if (program.startsWith(QLatin1String("bin/"))) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile wrapper(path);
        QVERIFY(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\nexec tavrin \"$@\"\n");
        wrapper.close();
        QVERIFY(wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray hiddenLine = hidden ? "Hidden=true\n" : "Hidden=false\n";
    const QByteArray before = "[Desktop Entry]\nType=Application\nName=Tavrin\nComment=mine\nExec=\"" + path.toUtf8()
                              + "\" --minimize\n" + hiddenLine;
    QVERIFY(QDir().mkpath(QFileInfo(entryPath()).path()));
    QFile written(entryPath());
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(before);
    written.close();
    (void)AppTest::programEnvironment(m_home->path());
    QSettings(AppTest::programSettingsFile(m_home->path()), QSettings::IniFormat)
        .setValue(QStringLiteral("Autostart/entryMade"), true);

    const QString said = QStringLiteral("The autostart entry starts no program:");
    QVERIFY2(start(), qPrintable(m_output));
    const QByteArray running = QFileInfo(QStringLiteral(TAVRIN_PROGRAM)).canonicalFilePath().toUtf8();
    if (kept) {
        QCOMPARE(entry(), before);
        QCOMPARE(m_output.count(said), 0);
        return;
    }
    QCOMPARE(entry(), QByteArray(before).replace(path.toUtf8(), running));
    QCOMPARE(m_output.count(said), 1);
    // Found there at the next start: nothing more to say.
    QVERIFY2(start(), qPrintable(m_output));
    QCOMPARE(m_output.count(said), 1);
}

QTEST_GUILESS_MAIN(TestAutostartProgram)
#include "tst_autostartprogram.moc"

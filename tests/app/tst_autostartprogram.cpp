// The autostart entry that a later start finds: one whose program is gone
// (a checkout's build removed, the program moved) names the program that
// runs from then on, its TryExec too, said once, switched on or off as it
// was; one that starts a program that is there, the user's own wrapper, is
// kept. The test program (TAVRIN_TEST_PROGRAM) neither makes nor changes it.

#include "app/ProgramEnvironment.h"

#include <QFileInfo>
#include <QTemporaryDir>

class TestAutostartProgram : public QObject
{
    Q_OBJECT

private slots:
    void entryFollowsTheProgram_data();
    void entryFollowsTheProgram();
    void testProgramLeavesTheEntryAlone_data();
    void testProgramLeavesTheEntryAlone();
};

namespace {

// A start and its end as the session's; what it wrote is added to `output`.
bool startAndQuit(const QTemporaryDir &home, QString &output, const QString &path = QStringLiteral(TAVRIN_PROGRAM))
{
    // Killed with the object where it does not end. Its own output is
    // waited on: an earlier start's says nothing of this one.
    QProcess program;
    QString said;
    const bool ran = AppTest::startWithKeyboard(program, AppTest::programEnvironment(home.path()), said, path)
                     && AppTest::terminate(program, said);
    output += said;
    return ran && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

bool writeEntry(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestAutostartProgram::entryFollowsTheProgram_data()
{
    QTest::addColumn<QString>("program"); // under the home; "bin/" ones are there
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("exec");    // "it": the program above; "running": the one that runs
    QTest::addColumn<bool>("withTryExec"); // TryExec names the program above
    QTest::addColumn<QString>("said");    // what a start that brings it over says, once
    const QString startsNone = QStringLiteral("The autostart entry starts no program:");
    const QString tryExecNone = QStringLiteral("The autostart entry's TryExec names no program:");
    QTest::newRow("a checkout's build removed") << "checkout/build/app/Tavrin" << false << "it" << false << startsNone;
    // The desktop skips an entry whose TryExec it does not find.
    QTest::newRow("a checkout's build removed, with its TryExec")
        << "checkout/build/app/Tavrin" << false << "it" << true << startsNone;
    QTest::newRow("brought to the program by an earlier start, its TryExec left behind")
        << "checkout/build/app/Tavrin" << false << "running" << true << tryExecNone;
    QTest::newRow("a program moved, switched off") << "opt/Tavrin/Tavrin" << true << "it" << false << startsNone;
    QTest::newRow("the user's wrapper") << "bin/tavrin-at-login" << false << "it" << false << QString();
}

void TestAutostartProgram::entryFollowsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(bool, hidden);
    QFETCH(QString, exec);
    QFETCH(bool, withTryExec);
    QFETCH(QString, said);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString entryPath = home.filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    const QString path = home.filePath(program);
    if (program.startsWith(QLatin1String("bin/"))) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile wrapper(path);
        QVERIFY(wrapper.open(QIODevice::WriteOnly));
        wrapper.write("#!/bin/sh\nexec tavrin \"$@\"\n");
        wrapper.close();
        QVERIFY(wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray running = QFileInfo(QStringLiteral(TAVRIN_PROGRAM)).canonicalFilePath().toUtf8();
    const QByteArray hiddenLine = hidden ? "Hidden=true\n" : "Hidden=false\n";
    const QByteArray before = "[Desktop Entry]\nType=Application\nName=Tavrin\nComment=mine\nExec=\""
                              + (exec == QLatin1String("running") ? running : path.toUtf8()) + "\" --minimize\n"
                              + (withTryExec ? "TryExec=" + path.toUtf8() + "\n" : QByteArray()) + hiddenLine;
    QVERIFY(writeEntry(entryPath, before));
    // A start made the entry before.
    QSettings(AppTest::programSettingsFile(home.path()), QSettings::IniFormat)
        .setValue(QStringLiteral("Autostart/entryMade"), true);

    QString output;
    QVERIFY2(startAndQuit(home, output), qPrintable(output));
    if (said.isEmpty()) {
        QCOMPARE(contents(entryPath), before);
        QVERIFY2(!output.contains(QStringLiteral("The autostart entry")), qPrintable(output));
        return;
    }
    QCOMPARE(contents(entryPath), QByteArray(before).replace(path.toUtf8(), running));
    QCOMPARE(output.count(said), 1);
    // Found there at the next start: nothing more to say.
    QVERIFY2(startAndQuit(home, output), qPrintable(output));
    QCOMPARE(output.count(said), 1);
}

void TestAutostartProgram::testProgramLeavesTheEntryAlone_data()
{
    QTest::addColumn<bool>("entry"); // one of a program gone there before
    QTest::newRow("no entry") << false;
    QTest::newRow("an entry of a program gone") << true;
}

// The test program, the README's way to try an update server, is no
// program for the next login: its starts leave the entry as they found it,
// and a start of the shipped program then makes or follows it.
void TestAutostartProgram::testProgramLeavesTheEntryAlone()
{
    QFETCH(bool, entry);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString entryPath = home.filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    const QByteArray before = "[Desktop Entry]\nType=Application\nName=Tavrin\nExec=\""
                              + home.filePath(QStringLiteral("checkout/build/app/Tavrin")).toUtf8()
                              + "\" --minimize\nHidden=false\n";
    if (entry)
        QVERIFY(writeEntry(entryPath, before));
    QString output;
    for (int start = 0; start < 2; ++start)
        QVERIFY2(startAndQuit(home, output, QStringLiteral(TAVRIN_TEST_PROGRAM)), qPrintable(output));
    QCOMPARE(contents(entryPath), entry ? before : QByteArray());
    QVERIFY(entry || !QFileInfo::exists(entryPath));
    QVERIFY2(!output.contains(QStringLiteral("StartupAppKey not found")), qPrintable(output));

    QVERIFY2(startAndQuit(home, output), qPrintable(output));
    const QByteArray running = QFileInfo(QStringLiteral(TAVRIN_PROGRAM)).canonicalFilePath().toUtf8();
    QVERIFY2(contents(entryPath).contains("\nExec=\"" + running + "\" --minimize\n"), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestAutostartProgram)
#include "tst_autostartprogram.moc"

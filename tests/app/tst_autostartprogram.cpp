// The autostart entry that a later start finds: one whose program is gone
// (a checkout's build removed, the program moved) names the program that
// runs from then on, said once, switched on or off as it was; one that
// starts a program that is there, the user's own wrapper, is kept.

#include "app/ProgramEnvironment.h"

#include <QFileInfo>
#include <QTemporaryDir>

class TestAutostartProgram : public QObject
{
    Q_OBJECT

private slots:
    void entryFollowsTheProgram_data();
    void entryFollowsTheProgram();
};

namespace {

// A start and its end as the session's; what it wrote is added to `output`.
bool startAndQuit(const QTemporaryDir &home, QString &output)
{
    // Killed with the object where it does not end.
    QProcess program;
    return AppTest::startWithKeyboard(program, AppTest::programEnvironment(home.path()), output)
           && AppTest::terminate(program, output);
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
    const QByteArray hiddenLine = hidden ? "Hidden=true\n" : "Hidden=false\n";
    const QByteArray before = "[Desktop Entry]\nType=Application\nName=Tavrin\nComment=mine\nExec=\"" + path.toUtf8()
                              + "\" --minimize\n" + hiddenLine;
    QVERIFY(QDir().mkpath(QFileInfo(entryPath).path()));
    QFile written(entryPath);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(before);
    written.close();
    // A start made the entry before.
    QSettings(AppTest::programSettingsFile(home.path()), QSettings::IniFormat)
        .setValue(QStringLiteral("Autostart/entryMade"), true);

    const QString said = QStringLiteral("The autostart entry starts no program:");
    QString output;
    QVERIFY2(startAndQuit(home, output), qPrintable(output));
    const QByteArray running = QFileInfo(QStringLiteral(TAVRIN_PROGRAM)).canonicalFilePath().toUtf8();
    if (kept) {
        QCOMPARE(contents(entryPath), before);
        QVERIFY2(!output.contains(said), qPrintable(output));
        return;
    }
    QCOMPARE(contents(entryPath), QByteArray(before).replace(path.toUtf8(), running));
    QCOMPARE(output.count(said), 1);
    // Found there at the next start: nothing more to say.
    QVERIFY2(startAndQuit(home, output), qPrintable(output));
    QCOMPARE(output.count(said), 1);
}

QTEST_GUILESS_MAIN(TestAutostartProgram)
#include "tst_autostartprogram.moc"

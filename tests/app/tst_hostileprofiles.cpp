// The program started on a profiles folder that holds hostile files beside
// good ones (the documents of the committed fuzzing corpus): it starts and
// serves a device, logs a line naming each refused file, loads the good
// profiles, quits cleanly, and leaves every refused file as it was, byte for
// byte.

#include "app/ProgramEnvironment.h"
#include "profiles/common/HostileProfileFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ProfileTest;

class TestHostileProfiles : public QObject
{
    Q_OBJECT

private slots:
    void programStartsBesideHostileFiles();
};

void TestHostileProfiles::programStartsBesideHostileFiles()
{
    QTemporaryDir home;
    const QDir folder(home.filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QList<HostileFile> refused = placeHostileFiles(folder);
    QVERIFY(refused.size() >= hostileDocuments().size() + 2);
    const GoodFiles good = placeGoodFiles(folder);
    QHash<QString, QByteArray> before;
    for (const HostileFile &hostile : refused)
        before.insert(hostile.file, contentOf(folder.absoluteFilePath(hostile.file)));
    before.insert(good.oldFile, good.oldBytes);

    QProcess program;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(program, AppTest::programEnvironment(home.path()), output), qPrintable(output));
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(AppTest::terminate(program, output));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    for (const HostileFile &hostile : refused) {
        const QString line = QStringLiteral("Failed to load profile from %1: %2").arg(hostile.file, hostile.reason);
        QVERIFY2(output.contains(line), qPrintable(line));
    }
    QVERIFY(output.contains(QStringLiteral("\"Full\" %1 loaded from %2").arg(good.fullId, good.fullFile)));
    QVERIFY(output.contains(QStringLiteral("\"Profile 1\" {6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16} loaded from example.tvprofile")));
    QVERIFY(output.contains(QStringLiteral("Loaded 3 profiles")));
    QVERIFY(output.contains(duplicateLine(good)));
    QVERIFY(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(contentOf(folder.absoluteFilePath(it.key())) == it.value(), qPrintable(it.key()));
    // The quit save wrote the kept profile under its own name.
    QVERIFY(contentOf(folder.absoluteFilePath(good.fullFile)).contains("\"name\": \"Full\""));
}

QTEST_GUILESS_MAIN(TestHostileProfiles)
#include "tst_hostileprofiles.moc"

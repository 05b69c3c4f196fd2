// The program started on a profiles folder that holds hostile files beside
// good ones (the documents of the committed fuzzing corpus): it starts and
// serves a device, logs a line naming each refused file, loads the good
// profiles, quits cleanly, and leaves every refused file as it was, byte for
// byte. Files that are no documents at all (a device, a FIFO, a sparse
// file), in the profiles folder and the pictures' folders, hold neither the
// start nor its end.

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
    void filesThatAreNoDocumentsHoldNothing();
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

void TestHostileProfiles::filesThatAreNoDocumentsHoldNothing()
{
    QTemporaryDir home;
    const QDir data(home.filePath(QStringLiteral("data/Norvane/Tavrin")));
    const QDir folder(data.filePath(QStringLiteral("profiles")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QList<HostileFile> refused = placeNoDocuments(folder);
    QCOMPARE(refused.size(), 5);
    QVERIFY(placeFile(folder, QStringLiteral("example.tvprofile"), corpusFile(QStringLiteral("example.tvprofile"))));
    // The same in both pictures' folders, which are read on the pool the quit waits for.
    for (const QString &store : {QStringLiteral("assets/media_dock"), QStringLiteral("assets/numpad")}) {
        const QDir pictures(data.filePath(store));
        QVERIFY(pictures.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pictures.absoluteFilePath(QStringLiteral("zero.tvasset"))));
        QVERIFY(QFile::link(folder.absoluteFilePath(QStringLiteral("fifo.tvprofile")),
                            pictures.absoluteFilePath(QStringLiteral("fifo.tvasset"))));
        QFile sparse(pictures.absoluteFilePath(QStringLiteral("sparse.tvasset")));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(2ll * 1024 * 1024 * 1024));
    }

    QProcess program;
    QString output;
    QVERIFY2(AppTest::startWithKeyboard(program, AppTest::programEnvironment(home.path()), output), qPrintable(output));
    QVERIFY(AppTest::terminate(program, output));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    for (const HostileFile &hostile : refused) {
        const QString line = QStringLiteral("Failed to load profile from %1: ").arg(hostile.file);
        if (hostile.reason.isEmpty())
            QVERIFY2(!output.contains(line), qPrintable(line));
        else
            QVERIFY2(output.contains(line + hostile.reason), qPrintable(line + hostile.reason));
    }
    QVERIFY(output.contains(QStringLiteral("\"Profile 1\" {6b1e2f4a-90c3-4d57-8a21-3c9e0f7d5b16} loaded from example.tvprofile")));
    QVERIFY(output.contains(QStringLiteral("Loaded 1 profiles")));
    QVERIFY(output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")));
    QCOMPARE(QFileInfo(folder.absoluteFilePath(QStringLiteral("sparse.tvprofile"))).size(), 2ll * 1024 * 1024 * 1024);
    QVERIFY(QFileInfo(folder.absoluteFilePath(QStringLiteral("folder.tvprofile"))).isDir());
}

QTEST_GUILESS_MAIN(TestHostileProfiles)
#include "tst_hostileprofiles.moc"

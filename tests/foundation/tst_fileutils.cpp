#include "common/ExportTargets.h"
#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"

#include "foundation/FileUtils.h"

#include <QFutureWatcher>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

struct UnzipResult
{
    int exitCode = -1;
    QString output;
};

// The standard command-line zip reader.
UnzipResult unzip(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return { process.exitCode(), QString::fromUtf8(process.readAll()) };
}

QStringList entryNames(const QString &zip)
{
    const UnzipResult listed = unzip({ QStringLiteral("-Z1"), zip });
    QStringList names = listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

template<typename T>
bool waitFor(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

} // namespace

class TestFileUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(), "unzip is needed");
    }

    void packsFoldersForStandardReader()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("local/logs/Tavrin_1.log"), "log line\n");
        writeFile(dir.filePath("local/top.txt"), QByteArray(5000, 'x'));
        writeFile(dir.filePath("local/empty.txt"), QByteArray());
        writeFile(dir.filePath("roaming/top.txt"), "other");
        const QString zip = dir.filePath("out/export.zip");
        QDir().mkpath(dir.filePath("out"));

        QVERIFY(CommonUtils::createZip(zip, { QDir(dir.filePath("local")), QDir(dir.filePath("missing")),
                                              QDir(dir.filePath("roaming")) }));
        const UnzipResult tested = unzip({ QStringLiteral("-t"), zip });
        QVERIFY2(tested.exitCode == 0, qPrintable(tested.output));
        // Same relative name in two folders: two entries.
        QCOMPARE(entryNames(zip), (QStringList { "empty.txt", "logs/Tavrin_1.log", "top.txt", "top.txt" }));
        QCOMPARE(unzip({ QStringLiteral("-p"), zip, QStringLiteral("logs/Tavrin_1.log") }).output,
                 QStringLiteral("log line\n"));
        QVERIFY(unzip({ QStringLiteral("-v"), zip }).output.contains(QStringLiteral("Defl:N")));
    }

    void oneFolderListedTwiceIsPackedOnce()
    {
        // As on Linux, where app data and app-local data are one folder.
        QTemporaryDir dir;
        writeFile(dir.filePath("data/a.txt"), "a");
        writeFile(dir.filePath("data/sub/b.txt"), "b");
        const QString zip = dir.filePath("export.zip");
        QVERIFY(CommonUtils::createZip(zip, { QDir(dir.filePath("data")), QDir(dir.filePath("data/sub/..")) }));
        QCOMPARE(entryNames(zip), (QStringList { "a.txt", "sub/b.txt" }));
    }

    void emptyArchive_data()
    {
        QTest::addColumn<bool>("withMissingFolder");
        QTest::newRow("no folders") << false;
        QTest::newRow("missing folder") << true;
    }
    void emptyArchive()
    {
        QFETCH(bool, withMissingFolder);
        QTemporaryDir dir;
        const QString zip = dir.filePath("empty.zip");
        QList<QDir> folders;
        if (withMissingFolder)
            folders.append(QDir(dir.filePath("nowhere")));
        QVERIFY(CommonUtils::createZip(zip, folders));
        QVERIFY(unzip({ QStringLiteral("-l"), zip }).output.contains(QStringLiteral("zipfile is empty")));
    }

    void targetCannotBeCreated()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath("no/such/folder/export.zip");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Create ZIP failed. Cannot open target zip file \"%1\" - no such folder").arg(zip)));
        QVERIFY(!CommonUtils::createZip(zip, {}));
        QVERIFY(!QFile::exists(zip));
    }

    // A read-only file is told apart from a folder that takes no file, as a
    // user other than root meets them; what was there stays.
    void readOnlyFileToldApartFromItsFolder_data()
    {
        ExportTargets::addRows();
    }

    void readOnlyFileToldApartFromItsFolder()
    {
        using CommonUtils::ZipFailure;
        using ExportTargets::Told;
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(Told, told);
        const ExportTargets::Target target(fileMode, folderMode, told, "an earlier archive");
        const QString path = target.path();
        if (path.isEmpty())
            QSKIP("the row's folder and file cannot be made here");
        const QStringList before = target.entries();
        const int answer = AnotherUser::answerAs([&] { return int(CommonUtils::createZip(path, QList<QDir>{}).failure); });
        const ZipFailure expected = told == Told::Exported       ? ZipFailure::None
                                    : told == Told::FileReadOnly ? ZipFailure::FileReadOnly
                                                                 : ZipFailure::TargetNotWritable;
        QCOMPARE(answer, int(expected));
        QCOMPARE(target.entries(), before);
        if (told == Told::Exported)
            QVERIFY(target.bytes().startsWith("PK"));
        else if (fileMode >= 0)
            QCOMPARE(target.bytes(), QByteArray("an earlier archive"));
    }

    void unreadableSourceStopsAndRemovesArchive()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        writeFile(dir.filePath("data/locked.txt"), "secret");
        QFile::setPermissions(dir.filePath("data/locked.txt"), QFileDevice::WriteOwner);
        const QString zip = dir.filePath("export.zip");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Create ZIP failed. Cannot open source file")));
        QCOMPARE(CommonUtils::createZip(zip, { QDir(dir.filePath("data")) }).failure,
                 CommonUtils::ZipFailure::SourceUnreadable);
        QVERIFY(!QFile::exists(zip));
    }

    // A link may lead out of the folder: links to files and to folders are
    // left out, and a linked folder is not entered.
    void linksAreLeftOut()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("data/a.txt"), "a");
        writeFile(dir.filePath("data/sub/b.txt"), "b");
        writeFile(dir.filePath("outside/secret.txt"), "secret");
        QVERIFY(QFile::link(dir.filePath("outside/secret.txt"), dir.filePath("data/secret.txt")));
        QVERIFY(QFile::link(dir.filePath("outside"), dir.filePath("data/sub/outside")));
        QVERIFY(QFile::link(dir.filePath("data/a.txt"), dir.filePath("data/again.txt")));
        const QString zip = dir.filePath("export.zip");
        QVERIFY(CommonUtils::createZip(zip, { QDir(dir.filePath("data")) }));
        QCOMPARE(entryNames(zip), (QStringList { "a.txt", "sub/b.txt" }));
    }

    // Nothing but a regular file of the program's sizes is read: what else
    // lies in the folder is left out and the rest is packed.
    void onlyRegularFilesWithinTheBoundArePacked()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("data/a.txt"), "a");
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("data/fifo")).constData(), 0600), 0);
        QFile sparse(dir.filePath("data/sparse.bin"));
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
        sparse.close();
        const QString zip = dir.filePath("export.zip");
        LogCapture log;
        QVERIFY(CommonUtils::createZip(zip, { QDir(dir.filePath("data")) }));
        QCOMPARE(entryNames(zip), QStringList { "a.txt" });
        QCOMPARE(log.lines(), QStringList { "common.zip: Not packed, larger than 67108864 bytes: " + sparse.fileName() });
    }

    // What was at the target before stays, and nothing is left beside it;
    // a file that may not grow is a lack of room, told as a full disk. With
    // room again the export lands.
    void failedWriteKeepsWhatWasThere()
    {
        QTemporaryDir dir;
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        writeFile(dir.filePath("data/a.txt"), "first");
        writeFile(dir.filePath("data/noise.bin"), noise);
        QDir().mkpath(dir.filePath("out"));
        const QString zip = dir.filePath("out/export.zip");
        writeFile(zip, "an earlier archive");

        {
            LogCapture log;
            const FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.held());
            QCOMPARE(CommonUtils::createZip(zip, { QDir(dir.filePath("data")) }).failure,
                     CommonUtils::ZipFailure::DiskFull);
            QVERIFY(!log.lines().isEmpty());
            QVERIFY2(log.lines().first().startsWith(QStringLiteral("common.zip: Create ZIP failed.")),
                     qPrintable(log.lines().first()));
            const QString cause = QStringLiteral("common.zip: Create ZIP failed. Cannot write target zip file %1 cannot write it: ");
            QVERIFY2(log.lines().last().startsWith(cause.arg(zip)), qPrintable(log.lines().last()));
        }
        QFile earlier(zip);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier archive"));
        earlier.close();
        QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList { "export.zip" });

        QVERIFY(CommonUtils::createZip(zip, { QDir(dir.filePath("data")) }));
        QCOMPARE(entryNames(zip), (QStringList { "a.txt", "noise.bin" }));
    }

    void copyDeviceData()
    {
        QBuffer empty;
        QBuffer source;
        source.setData("data");
        QBuffer target;
        QVERIFY(empty.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
        QVERIFY(!CommonUtils::copyDeviceData(empty, target));
        QVERIFY(CommonUtils::copyDeviceData(source, target));
        QCOMPARE(target.data(), QByteArray("data"));
    }

    void hashes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("abc") << QByteArray("abc");
        QTest::newRow("several chunks") << QByteArray(100000, 'q');
    }
    void hashes()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(dir.filePath("file.bin"), content);
        QFuture<QByteArray> future = CommonUtils::calculateHash(dir.filePath("file.bin"), QCryptographicHash::Sha512);
        QVERIFY(waitFor(future));
        QCOMPARE(future.result(), QCryptographicHash::hash(content, QCryptographicHash::Sha512));
        QCOMPARE(future.progressValue(), content.isEmpty() ? 0 : 100);
        if (content == "abc") {
            QCOMPARE(future.result().toBase64(),
                     QByteArray("3a81oZNherrMQXNJriBBMRLm+k6JqX6iCp7u5ktV05ohkpkqJ0/BqDa6PCOj/uu9RU1EI2Q86A4qmslPpUyknw=="));
        }
    }

    void progressOfTenThousandBytes()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("file.bin"), QByteArray(10000, 'z'));
        // Hold the pool so that the watcher is in place before the task runs.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });
        QSemaphore gate;
        QFuture<void> blocker = QtConcurrent::run(pool, [&] { gate.acquire(); });

        QFutureWatcher<QByteArray> watcher;
        QSignalSpy progress(&watcher, &QFutureWatcher<QByteArray>::progressValueChanged);
        watcher.setFuture(CommonUtils::calculateHash(dir.filePath("file.bin"), QCryptographicHash::Sha512));
        gate.release();
        blocker.waitForFinished();
        QVERIFY(waitFor(watcher.future()));
        QCoreApplication::processEvents();
        QList<int> values;
        for (const QList<QVariant> &arguments : progress)
            values.append(arguments.at(0).toInt());
        // The watcher announces the starting value 0 with the range.
        values.removeAll(0);
        QCOMPARE(values, (QList<int> { 81, 100 }));
    }

    void missingFileFailsWithFileError()
    {
        QTemporaryDir dir;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Couldn't open file for reading: \"")));
        QFuture<QByteArray> future = CommonUtils::calculateHash(dir.filePath("missing"), QCryptographicHash::Sha512);
        QVERIFY(waitFor(future));
        QCOMPARE(future.resultCount(), 0);
        try {
            future.waitForFinished();
            QFAIL("no exception");
        } catch (const CommonUtils::FileError &error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("FileError"));
            QCOMPARE(error.error(), QFileDevice::OpenError);
        }
    }
};

QTEST_GUILESS_MAIN(TestFileUtils)

#include "tst_fileutils.moc"

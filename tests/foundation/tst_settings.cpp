#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"
#include "common/RenameFlagsRefused.h"
#include "common/SettingsFiles.h"
#include "foundation/IniText.h"
#include "foundation/RegularFile.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/SettingsValues.h"

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QRect>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// What the settings library reads from the file at `path`, key by key: from
// a copy, since the library keeps the values an object of the process set
// for the next object on the same file. An empty key has no value to ask for.
QVariantMap libraryValues(const QString &path)
{
    static int copies = 0;
    const QString copy = QStringLiteral("%1.read%2").arg(path).arg(++copies);
    QFile::copy(path, copy);
    QVariantMap values;
    {
        const QSettings settings(copy, QSettings::IniFormat);
        for (const QString &key : settings.allKeys()) {
            if (!key.isEmpty())
                values.insert(key, settings.value(key));
        }
    }
    QFile::remove(copy);
    return values;
}

QVariantMap storeValues(CommonUtils::SettingsStore &store)
{
    QVariantMap values;
    for (const QString &key : store.keys()) {
        if (!key.isEmpty())
            values.insert(key, store.value(key));
    }
    return values;
}

CommonUtils::FileIdentity identityOf(const QString &path)
{
    return CommonUtils::statRegularFile(path).identity;
}

// The entries of a folder, hidden ones too.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

constexpr char kWriterVariable[] = "TST_SETTINGS_WRITER";

// What the writer's quit took: its flush, then from the line read on to the
// process's end, told as "quit took <ms> ms" at that end.
using QuitClock = std::chrono::steady_clock;
QuitClock::duration quitTook{};
std::optional<QuitClock::time_point> endStarted;

void tellQuitTime()
{
    if (!endStarted)
        return;
    const auto took = quitTook + (QuitClock::now() - *endStarted);
    std::printf("quit took %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    std::fflush(stdout);
}

// The child process's part: writes `count` keys "<prefix>/k<n>" of a value
// of `size` bytes to the file one after the other, telling each, and
// flushes them unless told that the end does.
int writerMain()
{
    const QStringList args = qEnvironmentVariable(kWriterVariable).split(u'|');
    // Before the first change: called after the settings' own end, which
    // writes what still waits.
    std::atexit(tellQuitTime);
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::of(args.value(0));
    const int count = args.value(2).toInt();
    const QString value(args.value(3).toInt(), u'v');
    // Told once each write was tried, but where the end is to write them.
    const bool unwaited = args.value(4) == QLatin1String("unwaited");
    for (int n = 0; n < count; ++n) {
        store.change({{QStringLiteral("%1/k%2").arg(args.value(1)).arg(n), value}});
        if (!unwaited)
            store.waitForWrite();
        std::printf("wrote %d\n", n);
        std::fflush(stdout);
    }
    // What waits for the lock, or is still to be written, written before
    // the end: here, or else at the process's end.
    if (args.value(4) == QLatin1String("ended") || unwaited)
        return 0;
    // As the program quits: its flush ("quit=<ms>" its wait), then whatever
    // the line read says, then the end, which tells how long the flush and
    // the end took together, the wait for the line left out.
    if (args.value(4).startsWith(QLatin1String("quit"))) {
        const int wait = args.value(4).section(u'=', 1).toInt();
        const auto quitStarted = QuitClock::now();
        CommonUtils::SettingsStore::flushAll(std::chrono::milliseconds(wait > 0 ? wait : 100));
        quitTook = QuitClock::now() - quitStarted;
        std::printf("flushed\n");
        std::fflush(stdout);
        char line[16] = {};
        (void)std::fgets(line, sizeof line, stdin);
        if (QByteArrayView(line).startsWith("late"))
            store.change({{QStringLiteral("%1/late").arg(args.value(1)), value}});
        endStarted = QuitClock::now();
        return 0;
    }
    return store.flush(std::chrono::seconds(60)) && store.changesKept() ? 0 : 2;
}

constexpr char kLockerVariable[] = "TST_SETTINGS_LOCKER";

// The child process's part: holds the lock of the file at the path given
// until told to let it go (a line on its input, or its end), telling when
// it holds it and just before it lets it go.
int lockerMain()
{
    const QString path = qEnvironmentVariable(kLockerVariable);
    const int fd = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 2;
    std::printf("held\n");
    std::fflush(stdout);
    char line[16];
    (void)std::fgets(line, sizeof line, stdin);
    std::printf("released\n");
    std::fflush(stdout);
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return 0;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Not the product name: the file must not follow it.
        QCoreApplication::setApplicationName(QStringLiteral("SomethingElse"));
        QDir().mkpath(folder());
    }
    void init()
    {
        // What an earlier test left waiting is dropped first, quietly: no
        // retry writes it into the emptied folder.
        {
            const LogCapture quiet("common.settings");
            CommonUtils::SettingsStore::settingsFile().reload();
        }
        for (const QString &name : entries(folder())) {
            const QString path = folder() + u'/' + name;
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
        CommonUtils::SettingsStore::settingsFile().reload();
    }
    void cleanupTestCase() { init(); }

    void pathUsesProductName()
    {
        const QFileInfo file(CommonUtils::settingsFilePath());
        QCOMPARE(file.fileName(), QStringLiteral("Tavrin.ini"));
        QCOMPARE(file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    // Also the first write, into a folder that is not there yet: quietly.
    void writeSettingLandsInGroup()
    {
        QVERIFY(QDir(folder()).removeRecursively());
        LogCapture log("common.settings");
        CommonUtils::writeSetting("Profiles/order", QStringList { QStringLiteral("a"), QStringLiteral("b") });
        SettingsTest::waitForWrites();
        QCOMPARE(log.warnings(), QStringList());
        const QByteArray text = contentOf(CommonUtils::settingsFilePath());
        QVERIFY2(text.contains("[Profiles]") && text.contains("order=a, b"), text.constData());
        QCOMPARE(CommonUtils::readSetting("Profiles/order").toStringList(),
                 (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    }

    void writtenAsTheLibraryWritesIni();
    void readAndWrittenBackAsTheLibraryDoes_data();
    void readAndWrittenBackAsTheLibraryDoes();
    void valueSetToWhatItHoldsWritesNothing_data();
    void valueSetToWhatItHoldsWritesNothing();
    void unwritableFileLeftAsItWas_data();
    void unwritableFileLeftAsItWas();
    void neverHeldByWhatLiesThere_data();
    void neverHeldByWhatLiesThere();
    void refusalOnTheWayEnds();
    void othersFileAtThePlace_data();
    void othersFileAtThePlace();
    void noTemporaryFolderUsed_data();
    void noTemporaryFolderUsed();
    void writesKeepTheFileWithinItsBounds_data();
    void writesKeepTheFileWithinItsBounds();
    void quotedValuesReadBackWhole_data();
    void quotedValuesReadBackWhole();
    void fullDiskLeavesTheFileAndWritesOnceThereIsRoom();
    void folderMadeAgainIsPrivate();
    void lockHeldElsewhereHoldsNoThread();
    void mendWaitsForTheLock();
    void waitingWriteLandsAtTheProcessEnd();
    void quitGivesUpOnTheLockOnce_data();
    void quitGivesUpOnTheLockOnce();
    void processesOnOneFile_data();
    void processesOnOneFile();
    void killedWritesLeaveNothingBehind();
    void writesRunOffTheChangingThread();
    void changesLandInTheirOrder();
    void processEndWritesWhatWaits();
    void reloadKeepsWhatWaits();

    void readJsonInvalid_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("array") << QVariant(QStringLiteral("[1,2]"));
        QTest::newRow("number") << QVariant(QStringLiteral("5"));
        QTest::newRow("malformed") << QVariant(QStringLiteral("{\"a\":"));
        QTest::newRow("empty") << QVariant(QString());
    }
    void readJsonInvalid()
    {
        QFETCH(QVariant, stored);
        QVERIFY(!CommonUtils::readJsonSetting("Workarounds/missing").has_value());
        CommonUtils::writeSetting("Workarounds/value", stored);
        QVERIFY(!CommonUtils::readJsonSetting("Workarounds/value").has_value());
    }

    void refusedValues_data();
    void refusedValues();

    void jsonRoundTrip()
    {
        CommonUtils::writeJsonSetting("Workarounds/empty", QJsonObject());
        QCOMPARE(CommonUtils::readSetting("Workarounds/empty").toString(), QStringLiteral("{}"));
        const std::optional<QJsonObject> empty = CommonUtils::readJsonSetting("Workarounds/empty");
        QVERIFY(empty.has_value());
        QVERIFY(empty->isEmpty());

        const QJsonObject object { { QStringLiteral("name"), QStringLiteral("Grüße ✓") },
                                   { QStringLiteral("list"), QJsonArray { 1, 2 } } };
        CommonUtils::writeJsonSetting("Workarounds/falconPairingMapping", object);
        QCOMPARE(CommonUtils::readJsonSetting("Workarounds/falconPairingMapping"), std::optional(object));

        // Pure ASCII is stored as the compact JSON text itself.
        CommonUtils::writeJsonSetting("Workarounds/ascii", QJsonObject { { QStringLiteral("a"), 1 } });
        QCOMPARE(CommonUtils::readSetting("Workarounds/ascii").toString(), QStringLiteral("{\"a\":1}"));
    }

private:
    static QString folder() { return QFileInfo(CommonUtils::settingsFilePath()).path(); }
    // This test program holding the lock of the file at `path` in a process
    // of its own, until released.
    static bool startLocker(QProcess &locker, const QString &path)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kLockerVariable), path);
        locker.setProcessEnvironment(environment);
        locker.start(QCoreApplication::applicationFilePath(), QStringList());
        return locker.waitForReadyRead(20000) && locker.readLine() == QByteArray("held\n");
    }
    // Until the child has told `line`.
    static bool waitForTold(QProcess &child, const QByteArray &line)
    {
        QByteArray told;
        while (!told.contains(line) && child.waitForReadyRead(20000))
            told += child.readAllStandardOutput();
        return told.contains(line);
    }
    // The locker lets the lock go and ends.
    static bool release(QProcess &locker)
    {
        locker.write("release\n");
        locker.closeWriteChannel();
        return locker.waitForFinished(20000) && locker.exitCode() == 0 && locker.readAll().contains("released");
    }
    // The settings file's store, read from `text` as at a start.
    static CommonUtils::SettingsStore &startedOn(const QByteArray &text)
    {
        if (!SettingsTest::writeFile(CommonUtils::settingsFilePath(), text))
            qFatal("Cannot write the settings file");
        CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::settingsFile();
        store.reload();
        return store;
    }
    // This test program as a writer of the file at `path` in a process of its own.
    static void startWriter(QProcess &writer, const QString &path, const QString &group, int count, int valueSize,
                            const QString &temporaryFolder = {}, const QString &flushed = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWriterVariable),
                           QStringLiteral("%1|%2|%3|%4|%5").arg(path, group).arg(count).arg(valueSize).arg(flushed));
        if (!temporaryFolder.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::SeparateChannels);
        writer.start(QCoreApplication::applicationFilePath(), QStringList());
    }
};

// The file is written as the settings library writes its own INI format,
// byte for byte, however it was laid out by hand: both given the same file
// and the same changes, and the file changed from outside meanwhile.
void TestSettings::writtenAsTheLibraryWritesIni()
{
    const QString library = folder() + QStringLiteral("/library.ini");
    const QString ours = folder() + QStringLiteral("/ours.ini");
    QByteArray manyKeys = "[Banner]\nno equals sign here\n[Many]\n";
    for (int i = 0; i < 500; ++i)
        manyKeys += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    struct Step
    {
        const char *what;
        QVariantMap set;
        QStringList removed = {};
        QByteArray replacedBy = {}; // the file's text from outside before the change
    };
    const QList<Step> steps{
        {"a new key in a group", {{"Banner/serverUrl", "https://example.invalid/banner"}}},
        {"a key of the file", {{"language", "fr"}}},
        {"a new group", {{"Tutorial/completedTutorials", "{ \"value0\": [ \"Application\", \"a, b\" ] }"}}},
        {"a new group named before it", {{"Actions/volumeMixer", QStringList{"pavucontrol", "--tab=3"}}}},
        {"a key removed", {}, {"Profiles/order"}},
        {"the key set again", {{"Profiles/order", QStringList{"c"}}}},
        {"the window's four values at once",
         {{"MainWindow/height", 864}, {"MainWindow/width", 1360}, {"MainWindow/x", 200}, {"MainWindow/y", 200}}},
        {"a text that needs escaping",
         {{"Workarounds/falconPairingMapping", QString::fromUtf8("{\"n\":\"Grüße ✓\",\"t\":\"\\\t;=\\x41\"}")}}},
        {"a flag", {{"autocheckFlag", true}}},
        {"typed values", {{"Other/rect", QRect(1, 2, 3, 4)}, {"Other/bytes", QByteArray("\x01\xff)")},
                          {"Other/none", QVariant()}, {"Other/empty", QStringList()}, {"Other/at", "@x"}}},
        {"a key after the file changed", {{"MainWindow/y", 20}}, {}, "[MainWindow]\nx=10\n[General]\nlanguage=it\n"},
        {"a group removed", {}, {"MainWindow"}},
        {"a key of a file laid out by hand", {{"Profiles/lastActiveId", "{1}"}}, {},
         "; by hand\n[Profiles]\norder = b, a\nlastActiveId={0000}\n\n[General]\nlanguage=de\n[Banner]\n"
         "checkIntervalMinutes=30\nno equals sign here\n"},
        {"a key before the others", {{"Banner/a", 1}}},
        {"a larger file laid out by hand, read", {}, {}, manyKeys},
        {"a key of it", {{"Banner/b", 2}}},
        {"a key of it again", {{"Banner/c", 3}}},
    };
    const QByteArray first = "[Profiles]\norder=b, a\n[General]\nlanguage=de\n";
    QVERIFY(SettingsTest::writeFile(library, first));
    QVERIFY(SettingsTest::writeFile(ours, first));
    for (const Step &step : steps) {
        if (!step.replacedBy.isNull()) {
            QVERIFY(SettingsTest::writeFile(library, step.replacedBy));
            QVERIFY(SettingsTest::writeFile(ours, step.replacedBy));
        }
        {
            QSettings settings(library, QSettings::IniFormat);
            for (const QString &key : step.removed)
                settings.remove(key);
            for (auto value = step.set.cbegin(); value != step.set.cend(); ++value)
                settings.setValue(value.key(), value.value());
        }
        CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::of(ours);
        store.change(step.set, step.removed);
        store.waitForWrite();
        QVERIFY(store.changesKept());
        const QByteArray expected = contentOf(library);
        QVERIFY2(contentOf(ours) == expected, qPrintable(QStringLiteral("%1:\n%2\n-- instead of --\n%3")
                                                              .arg(QLatin1String(step.what),
                                                                   QString::fromUtf8(contentOf(ours)),
                                                                   QString::fromUtf8(expected))));
        QCOMPARE(storeValues(store), libraryValues(library));
    }
}

// Whatever a file holds, it reads as the library reads it, and it is
// written back as the library writes it back: files laid out in ways the
// library takes with a format error, keys that meet, typed values, escapes
// and random bytes. Each file is written twice, as every later write is.
void TestSettings::readAndWrittenBackAsTheLibraryDoes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a line without a key beside an empty key") << QByteArray("[General]\nlanguage=de\njunkline\n=x\n");
    QTest::newRow("a key ended by a carriage return") << QByteArray("a\r=");
    QTest::newRow("an empty key in a group") << QByteArray("[G]\n=1\n");
    QTest::newRow("a key of a slash") << QByteArray("\\a=\n");
    QTest::newRow("keys that meet across groups") << QByteArray("[a]\nb\\c=1\n[a\\b]\nc=2\n[General]\na\\b=3\n[a]\nb=4\n");
    QTest::newRow("a key twice") << QByteArray("[G]\nk=1\n[H]\nx=0\n[G]\nk=2\n");
    QTest::newRow("a byte order mark before a key") << QByteArray("\xef\xbb\xbf" "a=1\n[G]\nb=2\n");
    QTest::newRow("a byte order mark before blanks") << QByteArray("\xef\xbb\xbf  a=1\n");
    QTest::newRow("a byte order mark before a group") << QByteArray("\xef\xbb\xbf[G]\r\na=1\r\n");
    QTest::newRow("general groups") << QByteArray("[%General]\na=1\n[GENERAL]\nb=2\n[general/x]\nc=3\n");
    QTest::newRow("typed values") << QByteArray("r=@Rect(1 2 3 4)\ns=@Size(3 4)\np=@Point(5 6)\nbad=@Rect(1 2)\n"
                                                "b=@ByteArray(\\xff\\x1)\nn=@Invalid()\nq=@String(a\\0b)\nw=@whatever\n"
                                                "d=@@x\nm=@Size(1)2)\n");
    QTest::newRow("lists") << QByteArray("a=x, y ,\"z, w\"\nb=@@a, b\nc=@a, @@b\nd=@Invalid(), 1\ne=,\nf=a,\"\" , \n");
    QTest::newRow("escapes") << QByteArray("a=\\x41\\101\\n\\t\\q\\\n\\\"\nb=\"  spaced  \"\nc=trailing   \\\nd=\\x\ne=\\x1g\n"
                                           "f=\\0001\ng=a\\\r\nb\n");
    QTest::newRow("UTF-8 split over items") << QByteArray("a=x\xc3, \xa9y\nb=\xff\xfe, \xe2\x82\nc=\xf0\x9f\x98\x80\n");
    QTest::newRow("lone surrogates") << QByteArray("a=\\xd83dx, y\nb=\\xd83d\\\\x\nc=\\xdc00x\nd=\\xd83d\\xd83d\xc3\xa9\n");
    QTest::newRow("escaped keys") << QByteArray("%41%U00e9%2=1\n%zz=2\n%=3\n[%U263A]\nk=4\n");
    QTest::newRow("quotes over lines") << QByteArray("[G]\na=\"x\nb=2\"\nc=1 ;comment\n; whole\n\nd = 4\t\n");
    QTest::newRow("no group closed") << QByteArray("[G\na=1\n[H]x=2\nb=3\n");
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator generator(95);
    for (int row = 0; row < 6; ++row) {
        for (char &byte : random) {
            // Mostly the bytes that mean something to the format.
            static constexpr char meaningful[] = "[]=\\\"\n\r;,@ %xUa0GVariant()";
            byte = generator.bounded(3) == 0 ? char(generator.bounded(256))
                                             : meaningful[generator.bounded(int(sizeof(meaningful) - 1))];
        }
        const QByteArray text = CommonUtils::withoutLines(random, CommonUtils::refusedSettingsLines(random));
        QTest::addRow("random bytes %d", row) << text;
    }
}

void TestSettings::readAndWrittenBackAsTheLibraryDoes()
{
    QFETCH(QByteArray, text);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QString library = folder() + QStringLiteral("/library-%1.ini").arg(tag);
    const QString ours = folder() + QStringLiteral("/ours-%1.ini").arg(tag);
    QVERIFY(SettingsTest::writeFile(library, text));
    QVERIFY(SettingsTest::writeFile(ours, text));
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::of(ours);
    QCOMPARE(storeValues(store), libraryValues(library));
    LogCapture log("common.settings");
    for (int write = 0; write < 2; ++write) {
        const QVariantMap change{{QStringLiteral("Written/n"), write}};
        {
            QSettings settings(library, QSettings::IniFormat);
            settings.setValue(change.firstKey(), change.first());
        }
        store.change(change);
        store.waitForWrite();
        QVERIFY2(contentOf(ours) == contentOf(library),
                 qPrintable(QStringLiteral("write %1:\n%2\n-- instead of --\n%3")
                                .arg(write)
                                .arg(QString::fromUtf8(contentOf(ours).toPercentEncoding(" \n=[]")),
                                     QString::fromUtf8(contentOf(library).toPercentEncoding(" \n=[]")))));
        QCOMPARE(store.value(change.firstKey()).toInt(), write);
    }
    QVERIFY(store.changesKept());
    QCOMPARE(log.warnings(), QStringList());
}

// Set to what the file holds, however the file spells it, a value writes
// nothing: the file stays as it is, the same file.
void TestSettings::valueSetToWhatItHoldsWritesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantMap>("set");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<bool>("written");
    const QByteArray text = "[General]\nlanguage=de\nautocheckFlag=true\n[MainWindow]\nx = 200\n"
                            "[Profiles]\norder=\"a\", b\n";
    QTest::newRow("the same texts") << text << QVariantMap{{"language", "de"}} << QStringList() << false;
    QTest::newRow("a number as its text") << text << QVariantMap{{"MainWindow/x", 200}} << QStringList() << false;
    QTest::newRow("a flag") << text << QVariantMap{{"autocheckFlag", true}} << QStringList() << false;
    QTest::newRow("a list spelled otherwise") << text << QVariantMap{{"Profiles/order", QStringList{"a", "b"}}}
                                              << QStringList() << false;
    QTest::newRow("a key that is not there removed") << text << QVariantMap() << QStringList{"Banner"} << false;
    QTest::newRow("another value") << text << QVariantMap{{"MainWindow/x", 201}} << QStringList() << true;
    QTest::newRow("a key removed") << text << QVariantMap() << QStringList{"MainWindow"} << true;
    QTest::newRow("no file, nothing removed") << QByteArray() << QVariantMap() << QStringList{"language"} << false;
}

void TestSettings::valueSetToWhatItHoldsWritesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantMap, set);
    QFETCH(QStringList, removed);
    QFETCH(bool, written);
    const QString path = CommonUtils::settingsFilePath();
    if (!text.isEmpty())
        QVERIFY(SettingsTest::writeFile(path, text));
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::settingsFile();
    store.reload();
    const CommonUtils::FileIdentity before = identityOf(path);
    store.change(set, removed);
    store.waitForWrite();
    QCOMPARE(identityOf(path) != before, written);
    if (!written)
        QCOMPARE(contentOf(path), text.isEmpty() ? QByteArray("(unreadable)") : text);
}

// Where the file cannot be written, nothing is written over it: the
// process goes on with what it read, its changes in memory, and says so
// once. What cannot be read is never written again in the run; a link
// whose file cannot be written is tried again.
void TestSettings::unwritableFileLeftAsItWas_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<QString>("said"); // after the path, at the warning's end
    const QString inMemory = QStringLiteral(": this run goes on with a copy of it, and no setting changed from now "
                                            "on is kept");
    QTest::newRow("a folder in its place") << QStringLiteral("folder") << inMemory;
    QTest::newRow("a link into a missing folder")
        << QStringLiteral("link")
        << QStringLiteral(": the run keeps its changes, and writes them once the file can be written");
}

void TestSettings::unwritableFileLeftAsItWas()
{
    QFETCH(QString, put);
    QFETCH(QString, said);
    const QString path = CommonUtils::settingsFilePath();
    QVERIFY(SettingsTest::writeFile(path, "[G]\nlanguage=en\norder=a, b\nkept=1\n"));
    QCOMPARE(CommonUtils::readSetting("G/language").toString(), QStringLiteral("en"));
    QVERIFY(QFile::remove(path));
    const QString gone = folder() + QStringLiteral("/gone/Tavrin.ini");
    if (put == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else
        QVERIFY(QFile::link(gone, path));

    QSignalSpy told(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
    LogCapture log("common.settings");
    CommonUtils::writeSetting("G/language", QStringLiteral("de"));
    CommonUtils::removeSetting("G/order");
    CommonUtils::writeSetting("G/x", 5);
    SettingsTest::waitForWrites();
    QCOMPARE(told.size(), 1);
    QCOMPARE(log.warnings().size(), 1);
    const QString warning = log.warnings().constFirst();
    QVERIFY2(warning.startsWith(QStringLiteral("common.settings: Cannot write the settings file ") + path), qPrintable(warning));
    QVERIFY2(warning.endsWith(said), qPrintable(warning));
    // The run sees what it read and what it changed.
    QVERIFY(!CommonUtils::SettingsStore::settingsFile().changesKept());
    QCOMPARE(CommonUtils::readSetting("G/language").toString(), QStringLiteral("de"));
    QVERIFY(!CommonUtils::hasSetting("G/order"));
    QCOMPARE(CommonUtils::readSetting("G/x").toInt(), 5);
    // A link to nothing reads as no file: what was read before went with it.
    QCOMPARE(CommonUtils::readSetting("G/kept").toInt(), put == QLatin1String("link") ? 0 : 1);
    // What lies in the file's place is as it was, and nothing beside it.
    QCOMPARE(entries(folder()), QStringList{QStringLiteral("Tavrin.ini")});
    if (put == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(entries(path).isEmpty());
    } else if (put == QLatin1String("link")) {
        QCOMPARE(QFileInfo(path).symLinkTarget(), gone);
        QVERIFY(!QFileInfo::exists(QFileInfo(gone).path()));
    } else {
        struct stat status {};
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    }
}

// Nothing that lies at the file's place or its lock's holds a read or a
// write, nor keeps the run's changes from being kept: a FIFO is never
// opened, and what is no file of the user's own there is put aside, the
// user's own made in its place. A folder at the lock is left, and the
// changes wait in memory, said once.
void TestSettings::neverHeldByWhatLiesThere_data()
{
    QTest::addColumn<QString>("at");   // the name in the data folder
    QTest::addColumn<QString>("what"); // fifo, folder, link, stranger's
    QTest::newRow("a FIFO at the file") << QStringLiteral("Tavrin.ini") << QStringLiteral("fifo");
    // What the run read is written there with its changes.
    QTest::newRow("a FIFO at the file, put there in the run") << QStringLiteral("Tavrin.ini")
                                                              << QStringLiteral("fifo later");
    QTest::newRow("a folder at the lock") << QStringLiteral("Tavrin.ini.lock") << QStringLiteral("folder");
    QTest::newRow("a FIFO at the lock") << QStringLiteral("Tavrin.ini.lock") << QStringLiteral("fifo");
    QTest::newRow("a link at the lock") << QStringLiteral("Tavrin.ini.lock") << QStringLiteral("link");
    // Left there while the folder stood open.
    QTest::newRow("another user's lock") << QStringLiteral("Tavrin.ini.lock") << QStringLiteral("stranger's");
    QTest::newRow("another user's folder at the lock, a file of theirs in it")
        << QStringLiteral("Tavrin.ini.lock") << QStringLiteral("stranger's folder");
}

void TestSettings::neverHeldByWhatLiesThere()
{
    QFETCH(QString, at);
    QFETCH(QString, what);
    const bool stranger = what.startsWith(QLatin1String("stranger's"));
    if (stranger && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const bool read = at != QLatin1String("Tavrin.ini") || what == QLatin1String("fifo later");
    const bool left = what == QLatin1String("folder");
    const QString path = CommonUtils::settingsFilePath();
    const QString planted = folder() + u'/' + at;
    if (read)
        QVERIFY(SettingsTest::writeFile(path, "[General]\nlanguage=de\nkept=1\n"));
    if (what == QLatin1String("fifo later")) {
        QVERIFY(CommonUtils::screenSettingsFile());
        QVERIFY(QFile::remove(path));
    }
    if (what.startsWith(QLatin1String("fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
    else if (left)
        QVERIFY(QDir().mkdir(planted));
    else if (what == QLatin1String("stranger's folder"))
        QVERIFY(QDir().mkdir(planted) && SettingsTest::writeFile(planted + QStringLiteral("/theirs"), "theirs")
                && ::lchown(QFile::encodeName(planted + QStringLiteral("/theirs")).constData(), 65533, 65533) == 0
                && ::lchown(QFile::encodeName(planted).constData(), 65533, 65533) == 0);
    else if (stranger)
        QVERIFY(SettingsTest::writeFile(planted, "") && ::lchown(QFile::encodeName(planted).constData(), 65533, 65533) == 0);
    else
        QVERIFY(QFile::link(folder() + QStringLiteral("/elsewhere"), planted));
    struct stat before {};
    QVERIFY(::lstat(QFile::encodeName(planted).constData(), &before) == 0);
    LogCapture log("common.settings");
    // At a start and while running.
    if (what != QLatin1String("fifo later"))
        QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(CommonUtils::readSetting("language").toString(), read ? QStringLiteral("de") : QString());
    CommonUtils::writeSetting("language", QStringLiteral("fr"));
    CommonUtils::writeSetting("G/a", 1);
    QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("fr"));
    SettingsTest::waitForWrites();
    QCOMPARE(CommonUtils::SettingsStore::settingsFile().changesKept(), !left);
    struct stat status {};
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/elsewhere")));
    if (left) {
        QCOMPARE(log.warnings().size(), 1);
        QCOMPARE(contentOf(path), QByteArray("[General]\nlanguage=de\nkept=1\n"));
        QVERIFY2(log.warnings().constFirst().contains(
                     QStringLiteral(" - cannot lock it: it is not a regular file: the run keeps its changes")),
                 qPrintable(log.warnings().constFirst()));
        QCOMPARE(CommonUtils::SettingsStore::settingsFile().blockedBy(), planted);
        QVERIFY(::lstat(QFile::encodeName(planted).constData(), &status) == 0 && S_ISDIR(status.st_mode));
        return;
    }
    QVERIFY(log.warnings().isEmpty());
    QVERIFY(contentOf(path).contains("language=fr\n") && contentOf(path).contains("a=1\n"));
    QCOMPARE(contentOf(path).contains("kept=1\n"), read);
    // Kept beside, as it was.
    QVERIFY(::lstat(QFile::encodeName(planted + QStringLiteral(".refused")).constData(), &status) == 0);
    QCOMPARE(status.st_ino, before.st_ino);
    if (what == QLatin1String("stranger's folder"))
        QCOMPARE(contentOf(planted + QStringLiteral(".refused/theirs")), QByteArray("theirs"));
}

// Another user's folder swapped in at the file's folder for a moment (the
// folder above standing open to them): the write then is refused and told,
// nothing goes into their folder, and the first write once the way is the
// user's again writes all the run changed, its loss told over.
void TestSettings::refusalOnTheWayEnds()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QString path = CommonUtils::settingsFilePath();
    const QByteArray own = QFile::encodeName(folder());
    const QByteArray away = own + "-away";
    QVERIFY(SettingsTest::writeFile(path, "[G]\nx=1\n"));
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(CommonUtils::readSetting("G/x").toInt(), 1);
    QSignalSpy notKept(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
    QSignalSpy kept(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesKept);
    LogCapture log("common.settings");

    QCOMPARE(::rename(own.constData(), away.constData()), 0);
    QCOMPARE(::mkdir(own.constData(), 0777), 0);
    QCOMPARE(::chown(own.constData(), 65533, 65533), 0);
    CommonUtils::writeSetting("G/y", 2);
    SettingsTest::waitForWrites();
    QCOMPARE(CommonUtils::readSetting("G/y").toInt(), 2);
    QVERIFY(!CommonUtils::SettingsStore::settingsFile().changesKept());
    QCOMPARE(notKept.size(), 1);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    QCOMPARE(::rmdir(own.constData()), 0);
    QCOMPARE(::rename(away.constData(), own.constData()), 0);
    CommonUtils::writeSetting("G/z", 3);
    SettingsTest::waitForWrites();
    QVERIFY(CommonUtils::SettingsStore::settingsFile().changesKept());
    QCOMPARE(kept.size(), 1);
    const QByteArray written = contentOf(path);
    QVERIFY2(written.contains("x=1\n") && written.contains("y=2\n") && written.contains("z=3\n"), written.constData());
    // Said once, while it lasted.
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY2(log.warnings().constFirst().contains(QStringLiteral("Cannot write the settings file %1 - ").arg(path)),
             qPrintable(log.warnings().join(u'\n')));
}

void TestSettings::othersFileAtThePlace_data()
{
    QTest::addColumn<QString>("put"); // theirs at the file's place: file, link (to a file of the user's), fifo, folder
    QTest::addColumn<bool>("nameFree"); // to keep it aside by, else all taken
    QTest::addColumn<bool>("refused");  // renameat2's flags refused (NFS, eCryptfs, FUSE without rename2)
    QTest::newRow("another user's file") << "file" << true << false;
    QTest::newRow("another user's link to the user's own file") << "link" << true << false;
    QTest::newRow("another user's FIFO") << "fifo" << true << false;
    QTest::newRow("another user's folder, a file of theirs in it") << "folder" << true << false;
    QTest::newRow("another user's file, every name to keep it by taken") << "file" << false << false;
    QTest::newRow("another user's file, no rename flags") << "file" << true << true;
    QTest::newRow("another user's folder, no rename flags") << "folder" << true << true;
    QTest::newRow("another user's file, every name taken, no rename flags") << "file" << false << true;
}

// What another user left at the file's place while its folder stood open
// is neither read nor followed, said once, and the first write keeps it
// aside, untouched, and puts the user's own file there, theirs alone; what
// their link named stays as it was. The loss is told at once and its end
// with that write. Where it cannot be kept aside it is never replaced: the
// write is refused and said, the loss stands and tells what is in the way,
// and each later write tries again, the first that can keep it aside
// writing all the run changed and ending the loss.
void TestSettings::othersFileAtThePlace()
{
    QFETCH(QString, put);
    QFETCH(bool, nameFree);
    QFETCH(bool, refused);
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QString path = CommonUtils::settingsFilePath();
    const QString notes = folder() + QStringLiteral("/notes.txt");
    QVERIFY(SettingsTest::writeFile(notes, "[G]\nlanguage=en\n"));
    if (put == u"link") {
        QVERIFY(QFile::link(notes, path));
    } else if (put == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    } else if (put == u"folder") {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(SettingsTest::writeFile(path + QStringLiteral("/theirs"), "[G]\nlanguage=de\n"));
    } else {
        QVERIFY(SettingsTest::writeFile(path, "[G]\nlanguage=de\n"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    }
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65533, 65533), 0);
    const CommonUtils::FileIdentity notesBefore = identityOf(notes);
    struct stat theirs {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &theirs), 0);
    for (int number = 1; !nameFree && number <= 100; ++number) {
        QVERIFY(SettingsTest::writeFile(path + (number == 1 ? QStringLiteral(".refused")
                                                            : QStringLiteral(".refused.%1").arg(number)),
                                        "kept\n"));
    }

    QSignalSpy notKept(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
    QSignalSpy kept(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesKept);
    LogCapture log("common.settings");
    const RenameFlags::Refused fileSystem(refused ? RenameFlags::kFlags : RenameFlags::kNone);
    QVERIFY(!CommonUtils::screenSettingsFile());
    QVERIFY(!CommonUtils::readSetting("G/language").isValid());
    QCOMPARE(notKept.size(), 1);
    CommonUtils::writeSetting("G/x", 1);
    SettingsTest::waitForWrites();
    QVERIFY(!CommonUtils::readSetting("G/language").isValid());
    QStringList warned{QStringLiteral("common.settings: Settings file %1 not read: %2. This run uses the default "
                                      "settings, and its first write puts a file of this user's own in its place")
                           .arg(path, put == u"link" ? QStringLiteral("it is a link of another user's")
                                                     : QStringLiteral("it is owned by another user"))};
    if (!nameFree) {
        warned.append(QStringLiteral("common.settings: Cannot write the settings file %1 - another user's file there "
                                     "cannot be kept aside: no free name to keep it by: the run keeps its changes, "
                                     "and writes them once the file can be written")
                          .arg(path));
        // Said by the write that meets it, which a loaded machine may end
        // after the wait for the writes queued.
        QVERIFY2(log.waitFor(warned.constLast(), 10000), qPrintable(log.lines().join(u'\n')));
        QCOMPARE(log.warnings(), warned);
        QCOMPARE(kept.size(), 0);
        QVERIFY(!CommonUtils::SettingsStore::settingsFile().changesKept());
        // What the toast names for the user to move.
        QCOMPARE(CommonUtils::SettingsStore::settingsFile().blockedBy(), path);
        // Theirs where it was, as it was; and kept so by later writes too.
        CommonUtils::writeSetting("G/y", 2);
        SettingsTest::waitForWrites();
        struct stat there {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &there), 0);
        QCOMPARE(there.st_ino, theirs.st_ino);
        QCOMPARE(there.st_uid, uid_t(65533));
        QCOMPARE(contentOf(path), QByteArray("[G]\nlanguage=de\n"));
        QCOMPARE(contentOf(path + QStringLiteral(".refused")), QByteArray("kept\n"));
        QCOMPARE(log.warnings(), warned);
        QCOMPARE(kept.size(), 0);
        // A name free again: the next write keeps theirs by it and lands
        // all the run changed.
        QVERIFY(QFile::remove(path + QStringLiteral(".refused")));
        CommonUtils::writeSetting("G/z", 3);
        SettingsTest::waitForWrites();
        QVERIFY(CommonUtils::SettingsStore::settingsFile().changesKept());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(CommonUtils::SettingsStore::settingsFile().blockedBy(), QString());
        QCOMPARE(contentOf(path), QByteArray("[G]\nx=1\ny=2\nz=3\n"));
        QCOMPARE(contentOf(path + QStringLiteral(".refused")), QByteArray("[G]\nlanguage=de\n"));
        QCOMPARE(log.warnings(), warned);
        return;
    }
    QCOMPARE(log.warnings(), warned);
    QCOMPARE(kept.size(), 1);
    if (refused)
        QVERIFY(RenameFlags::refusedCalls > 0);
    QVERIFY(CommonUtils::SettingsStore::settingsFile().changesKept());
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(status.st_uid, ::geteuid());
    QCOMPARE(mode_t(status.st_mode & 07777), mode_t(0600));
    QCOMPARE(contentOf(path), QByteArray("[G]\nx=1\n"));
    QCOMPARE(contentOf(notes), QByteArray("[G]\nlanguage=en\n"));
    QVERIFY(identityOf(notes) == notesBefore);
    // Theirs kept beside it, as it was.
    struct stat aside {};
    QCOMPARE(::lstat(QFile::encodeName(path + QStringLiteral(".refused")).constData(), &aside), 0);
    QCOMPARE(aside.st_ino, theirs.st_ino);
    QCOMPARE(aside.st_uid, uid_t(65533));
    if (put == u"file")
        QCOMPARE(contentOf(path + QStringLiteral(".refused")), QByteArray("[G]\nlanguage=de\n"));
    if (put == u"folder")
        QCOMPARE(contentOf(path + QStringLiteral(".refused/theirs")), QByteArray("[G]\nlanguage=de\n"));
}

// The store needs no temporary folder: the file is read and written in
// memory, and written through a file in its own folder. One that cannot be
// used, or is full, changes nothing; one that can holds nothing after.
void TestSettings::noTemporaryFolderUsed_data()
{
    QTest::addColumn<QString>("temporary");
    QTest::newRow("under a file") << QStringLiteral("file");
    QTest::newRow("read-only") << QStringLiteral("read-only");
    QTest::newRow("empty, watched") << QStringLiteral("empty");
}

void TestSettings::noTemporaryFolderUsed()
{
    QFETCH(QString, temporary);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QString tmp = base.filePath(QStringLiteral("tmp"));
    if (temporary == QLatin1String("file")) {
        QVERIFY(SettingsTest::writeFile(tmp, "not a folder"));
        tmp += QStringLiteral("/below");
    } else {
        QVERIFY(QDir().mkdir(tmp));
        if (temporary == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                   | QFile::ReadOther | QFile::ExeOther));
    }
    const QByteArray was = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", was); });

    const QString path = CommonUtils::settingsFilePath();
    QVERIFY(SettingsTest::writeFile(path, "[General]\nlanguage=de\n"));
    LogCapture log("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("de"));
    CommonUtils::writeSetting("language", QStringLiteral("fr"));
    CommonUtils::writeSetting("MainWindow/x", 10);
    SettingsTest::waitForWrites();
    QCOMPARE(contentOf(path), QByteArray("[General]\nlanguage=fr\n\n[MainWindow]\nx=10\n"));
    QVERIFY(CommonUtils::SettingsStore::settingsFile().changesKept());
    QCOMPARE(log.warnings(), QStringList());
    if (temporary != QLatin1String("file"))
        QCOMPARE(entries(tmp), QStringList());
    QCOMPARE(entries(folder()), QStringList{QStringLiteral("Tavrin.ini")});
}

// A file the program writes, its next start reads whole: a write that would
// take the file past the bounds that reading takes is not made, and is
// said once; the change holds in the run.
void TestSettings::writesKeepTheFileWithinItsBounds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("written");
    const auto keys = [](qsizetype count) {
        QByteArray text = "[Many]\n";
        for (qsizetype i = 0; i < count; ++i)
            text += "k" + QByteArray::number(i) + "=1\n";
        return text;
    };
    const qsizetype limit = CommonUtils::kMaxSettingsFileKeys;
    QTest::newRow("one key short of the bound") << keys(limit - 1) << true;
    QTest::newRow("at the bound of keys") << keys(limit) << false;
    // One value as long as the bytes allow, with the key written below.
    const auto sized = [](qsizetype size) {
        const QByteArray head = "[Large]\nv=";
        const QByteArray written = "\n[Written]\nx=1\n";
        return head + QByteArray(size - head.size() - written.size() - 1, 'a') + '\n';
    };
    QTest::newRow("written up to the bound of bytes") << sized(CommonUtils::kMaxSettingsFileSize) << true;
    QTest::newRow("one byte past the bound of bytes") << sized(CommonUtils::kMaxSettingsFileSize + 1) << false;
    // Within the bound as it is spelled, past it as the library writes it back.
    QTest::newRow("a list that grows written back")
        << "[Large]\nlist=" + QByteArray("a,").repeated(CommonUtils::kMaxSettingsFileSize / 2 - 16) + "a\n" << false;
}

void TestSettings::writesKeepTheFileWithinItsBounds()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, written);
    const QString path = CommonUtils::settingsFilePath();
    QVERIFY(SettingsTest::writeFile(path, text));
    LogCapture log("common.settings");
    QSignalSpy told(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
    QVERIFY(CommonUtils::screenSettingsFile());
    CommonUtils::writeSetting("Written/x", 1);
    // The change holds in the run.
    QCOMPARE(CommonUtils::readSetting("Written/x").toInt(), 1);
    SettingsTest::waitForWrites();
    QCOMPARE(CommonUtils::SettingsStore::settingsFile().changesKept(), written);
    QCOMPARE(told.size(), written ? 0 : 1);
    QCOMPARE(log.warnings().size(), written ? 0 : 1);
    if (!written) {
        QVERIFY2(log.warnings().constFirst().contains(QStringLiteral("more than its next start reads")),
                 qPrintable(log.warnings().constFirst()));
        QVERIFY(contentOf(path) == text);
        return;
    }
    // Up to the bound: the next start reads it whole.
    const CommonUtils::RegularFileRead file = CommonUtils::readRegularFile(path, CommonUtils::kMaxSettingsFileSize);
    QVERIFY(file);
    QVERIFY(!CommonUtils::Ini::parse(file.data, CommonUtils::kMaxSettingsFileKeys).tooManyKeys);
    LogCapture next("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(next.warnings(), QStringList());
    QCOMPARE(CommonUtils::readSetting("Written/x").toInt(), 1);
    // Past it now, the next write is refused.
    CommonUtils::writeSetting("Written/y", 2);
    SettingsTest::waitForWrites();
    QCOMPARE(next.warnings().size(), 1);
}

// A value holding a character that makes the writer quote it (or blanks
// at its ends) is written as the library writes it and read back whole, by
// a store that reads the file afresh and by the library.
void TestSettings::quotedValuesReadBackWhole_data()
{
    QTest::addColumn<QVariant>("value");
    for (const char *character : {";", ",", "="}) {
        const QString c = QString::fromLatin1(character);
        QTest::addRow("%s alone", character) << QVariant(c);
        QTest::addRow("%s first", character) << QVariant(c + QStringLiteral("ab"));
        QTest::addRow("%s inside", character) << QVariant(QStringLiteral("a") + c + QStringLiteral("b"));
        QTest::addRow("%s last", character) << QVariant(QStringLiteral("ab") + c);
        QTest::addRow("%s after a blank", character) << QVariant(QStringLiteral("a ") + c + QStringLiteral(" b"));
        QTest::addRow("%s in a list's item", character)
            << QVariant(QStringList{QStringLiteral("x") + c, QStringLiteral("y")});
    }
    QTest::newRow("a blank first") << QVariant(QStringLiteral(" a"));
    QTest::newRow("a blank last") << QVariant(QStringLiteral("a "));
    QTest::newRow("blanks alone") << QVariant(QStringLiteral("  "));
    QTest::newRow("all of them") << QVariant(QStringLiteral(" ;a,b=c; "));
    QTest::newRow("with characters escaped") << QVariant(QString::fromUtf8("\"é\";\t\\;x"));
}

void TestSettings::quotedValuesReadBackWhole()
{
    QFETCH(QVariant, value);
    static int row = 0;
    ++row;
    const QString ours = folder() + QStringLiteral("/quoted-%1.ini").arg(row);
    const QString library = folder() + QStringLiteral("/quoted-library-%1.ini").arg(row);
    const QString key = QStringLiteral("G/value");
    CommonUtils::SettingsStore::of(ours).change({{key, value}});
    CommonUtils::SettingsStore::of(ours).waitForWrite();
    {
        QSettings settings(library, QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QCOMPARE(contentOf(ours), contentOf(library));
    const QString fresh = folder() + QStringLiteral("/quoted-fresh-%1.ini").arg(row);
    QVERIFY(QFile::copy(ours, fresh));
    QCOMPARE(CommonUtils::SettingsStore::of(fresh).value(key), value);
    QCOMPARE(libraryValues(ours).value(key), value);
}

// On a full disk a write leaves the file as it was, is logged with its
// cause and said; the run reads its changes, and they are written once a
// write can land, which is said too. A failure after that is logged and said
// again, as its end is.
void TestSettings::fullDiskLeavesTheFileAndWritesOnceThereIsRoom()
{
    const QString path = CommonUtils::settingsFilePath();
    const QByteArray original = "[General]\nlanguage=de\n";
    CommonUtils::SettingsStore &store = startedOn(original);
    QSignalSpy told(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
    QSignalSpy kept(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesKept);
    LogCapture log("common.settings");
    {
        const FileSizeLimit full(8);
        QVERIFY(full.held());
        CommonUtils::writeSetting("language", QStringLiteral("fr"));
        CommonUtils::writeSetting("MainWindow/x", 10);
        SettingsTest::waitForWrites();
        QCOMPARE(contentOf(path), original);
        QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("fr"));
        QCOMPARE(CommonUtils::readSetting("MainWindow/x").toInt(), 10);
        QVERIFY(!store.changesKept());
        QVERIFY(store.hasPendingChanges());
        QCOMPARE(told.size(), 1);
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().constFirst().startsWith(QStringLiteral("common.settings: Cannot write the settings "
                                                                       "file %1 - ").arg(path))
                     && log.warnings().constFirst().contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(log.warnings().constFirst()));
        // Nothing beside the file but the lock of a retry that runs now.
        QStringList beside = entries(folder());
        beside.removeOne(QStringLiteral("Tavrin.ini.lock"));
        QCOMPARE(beside, QStringList{QStringLiteral("Tavrin.ini")});
    }
    const QByteArray changed = "[General]\nlanguage=fr\n\n[MainWindow]\nx=10\n";
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(path), changed, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(store.changesKept(), 20000);
    QVERIFY(!store.hasPendingChanges());
    QCOMPARE(entries(folder()), QStringList{QStringLiteral("Tavrin.ini")});
    QCOMPARE(told.size(), 1);
    QCOMPARE(kept.size(), 1);
    // A later run of failures is logged and said again, and so is its end.
    {
        const FileSizeLimit full(8);
        CommonUtils::writeSetting("MainWindow/x", 20);
        SettingsTest::waitForWrites();
        QCOMPARE(contentOf(path), changed);
    }
    QCOMPARE(told.size(), 2);
    QCOMPARE(log.warnings().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(path), QByteArray("[General]\nlanguage=fr\n\n[MainWindow]\nx=20\n"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(kept.size(), 2, 20000);
    QCOMPARE(told.size(), 2);
}

// The data folder removed while the program runs is made again as at a
// start: the user's alone, and so is the file.
void TestSettings::folderMadeAgainIsPrivate()
{
    CommonUtils::writeSetting("language", QStringLiteral("de"));
    SettingsTest::waitForWrites();
    QVERIFY(QDir(folder()).removeRecursively());
    CommonUtils::writeSetting("language", QStringLiteral("fr"));
    SettingsTest::waitForWrites();
    QCOMPARE(contentOf(CommonUtils::settingsFilePath()), QByteArray("[General]\nlanguage=fr\n"));
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(folder()).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
    QVERIFY(::stat(QFile::encodeName(CommonUtils::settingsFilePath()).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
}

// While another process holds the lock, a write returns at once and waits
// in memory, read as set, over what that process writes meanwhile; it lands
// once the lock is let go, without a further call, also after retries
// found the lock still held: a removed group with its other keys gone, a
// key set in it again, the other process's keys kept.
void TestSettings::lockHeldElsewhereHoldsNoThread()
{
    const QString path = CommonUtils::settingsFilePath();
    const QByteArray original = "[General]\nlanguage=de\n[G]\na=1\n";
    CommonUtils::SettingsStore &store = startedOn(original);
    LogCapture log({QStringLiteral("common.settings")}, true);
    QProcess locker;
    QVERIFY(startLocker(locker, path));

    QElapsedTimer call;
    call.start();
    CommonUtils::writeSetting("language", QStringLiteral("fr"));
    CommonUtils::removeSetting("G");
    CommonUtils::writeSetting("G/b", 2);
    CommonUtils::writeSetting("MainWindow/x", 10);
    // The half second the lock was once waited for, with room to spare on a loaded machine.
    QVERIFY2(call.elapsed() < 250, qPrintable(QString::number(call.elapsed())));
    QCOMPARE(contentOf(path), original);
    // Waiting for the lock is no failure.
    QVERIFY(store.changesKept());
    QVERIFY(store.hasPendingChanges());
    // What the process holding the lock writes.
    const QByteArray other = "[General]\nlanguage=it\n[G]\na=1\nc=3\n[K]\nz=4\n";
    QVERIFY(SettingsTest::writeFile(path, other));
    const QVariantMap expected{{QStringLiteral("language"), QStringLiteral("fr")},
                               {QStringLiteral("G/b"), QStringLiteral("2")},
                               {QStringLiteral("K/z"), QStringLiteral("4")},
                               {QStringLiteral("MainWindow/x"), QStringLiteral("10")}};
    QCOMPARE(storeValues(store), expected);
    QCOMPARE(contentOf(path), other);
    // A retry finds the lock held: the write still waits for the next one.
    const QString busy =
        QStringLiteral("common.settings: Settings file %1 not written yet - another process holds its lock").arg(path);
    QVERIFY(TestSupport::waitUntil([&] { return log.lines().count(busy) >= 2; }, 20000));
    QCOMPARE(contentOf(path), other);

    // Written once the lock is let go, without a further call.
    QVERIFY(release(locker));
    QTRY_VERIFY_WITH_TIMEOUT(contentOf(path) != other, 20000);
    QCOMPARE(libraryValues(path), expected);
    // Once the write that put them there has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!store.hasPendingChanges(), 20000);
    QCOMPARE(log.warnings(), QStringList());
}

// A value read that the library would decode is taken out of the file
// with the lock too: while another process holds it the value reads as
// absent and the file stays; once it is let go the file is mended, its
// original kept, without a further call.
void TestSettings::mendWaitsForTheLock()
{
    const QString path = CommonUtils::settingsFilePath();
    const QByteArray planted = "[G]\na=" + SettingsTest::nestedVariant(2) + "\nb=1\n";
    QVERIFY(SettingsTest::writeFile(path, planted));
    QProcess locker;
    QVERIFY(startLocker(locker, path));
    LogCapture log("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QVERIFY(!CommonUtils::hasSetting("G/a"));
    QCOMPARE(CommonUtils::readSetting("G/b").toInt(), 1);
    QCOMPARE(contentOf(path), planted);
    const QByteArray mended = CommonUtils::withoutLines(planted, CommonUtils::refusedSettingsLines(planted));
    QVERIFY(!mended.contains("@Variant("));
    QCOMPARE(contentOf(path), planted);
    QVERIFY(release(locker));
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(path), mended, 20000);
    QCOMPARE(contentOf(path + QStringLiteral(".refused")), planted);
    // Said once mended, by the retry.
    QTRY_COMPARE_WITH_TIMEOUT(log.warnings().size(), 1, 20000);
    QVERIFY2(log.warnings().constFirst().contains(QStringLiteral("\"G/a\" refused")), qPrintable(log.warnings().constFirst()));
}

// A process that ends while its write waits for the lock writes it at its
// end, once the lock is let go.
void TestSettings::waitingWriteLandsAtTheProcessEnd()
{
    const QString path = CommonUtils::settingsFilePath();
    QProcess locker;
    QVERIFY(startLocker(locker, path));
    QProcess writer;
    startWriter(writer, path, QStringLiteral("Ended"), 1, 1, {}, QStringLiteral("ended"));
    // Its write made and left waiting: the lock goes while it ends.
    QVERIFY(waitForTold(writer, "wrote 0\n"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(release(locker));
    QVERIFY(writer.waitForFinished(20000));
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(contentOf(path), QByteArray("[Ended]\nk0=v\n"));
}

// The quit's flush gives up on a lock another process holds: the process's
// end tries what it gave up on once more, without waiting for it again or
// saying it again, and gives a change made after it what is left of the
// wait, the whole quit within that one wait. Either lands where the lock
// was let go meanwhile, also with nothing left of the wait.
void TestSettings::quitGivesUpOnTheLockOnce_data()
{
    QTest::addColumn<bool>("letGo"); // the lock, after the quit's flush
    QTest::addColumn<bool>("late");  // a change after the quit's flush
    QTest::addColumn<int>("quitWait"); // the quit's flush's, in ms
    QTest::newRow("held") << false << false << 100;
    QTest::newRow("held, a change after the quit's flush") << false << true << 100;
    QTest::newRow("let go") << true << false << 100;
    QTest::newRow("let go, a change after the quit's flush") << true << true << 100;
    // The program's own quit: its flush takes the whole wait.
    QTest::newRow("held, a change after the program's quit") << false << true << 2000;
    QTest::newRow("let go, a change after the program's quit") << true << true << 2000;
}

void TestSettings::quitGivesUpOnTheLockOnce()
{
    QFETCH(bool, letGo);
    QFETCH(bool, late);
    QFETCH(int, quitWait);
    // The one wait of the quit and the end together.
    constexpr qint64 wholeWait = 2000;
    const QString path = CommonUtils::settingsFilePath();
    QProcess locker;
    QVERIFY(startLocker(locker, path));
    QProcess writer;
    startWriter(writer, path, QStringLiteral("Quit"), 1, 1, {}, QStringLiteral("quit=%1").arg(quitWait));
    QVERIFY(waitForTold(writer, "flushed\n"));
    if (letGo)
        QVERIFY(release(locker));
    QElapsedTimer end;
    end.start();
    writer.write(late ? "late\n" : "end\n");
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(20000));
    QCOMPARE(writer.exitCode(), 0);
    const QString lost = QStringLiteral("Settings file %1 not written before the end - another process holds its lock")
                             .arg(path);
    const QStringList lines = QString::fromLocal8Bit(writer.readAllStandardError()).split(u'\n').filter(lost);
    // The changes the quit gave up on, and those after it, each said once.
    QCOMPARE(lines.size(), !letGo && late ? 2 : 1);
    const QString told = QString::fromLatin1(writer.readAllStandardOutput());
    const QRegularExpressionMatch took = QRegularExpression(QStringLiteral("quit took (\\d+) ms")).match(told);
    QVERIFY2(took.hasMatch(), qPrintable(told));
    const qint64 tookMs = took.captured(1).toLongLong();
    // Its flush waited its own time for the lock; a change after it, what is
    // left of the whole wait; the whole quit never more than that wait,
    // with some slack for a busy machine, far less than a second wait.
    const qint64 waited = !letGo && late ? wholeWait : quitWait;
    QVERIFY2(tookMs >= waited - 10, qPrintable(told));
    QVERIFY2(tookMs < std::max<qint64>(quitWait, wholeWait) + 900, qPrintable(told));
    if (!letGo && !late) {
        // No second wait at the end (2 s).
        QVERIFY2(end.elapsed() < 2000, qPrintable(QString::number(end.elapsed())));
        QVERIFY(!QFile::exists(path));
    }
    if (letGo)
        QCOMPARE(contentOf(path), late ? QByteArray("[Quit]\nk0=v\nlate=v\n") : QByteArray("[Quit]\nk0=v\n"));
    if (!letGo)
        QVERIFY(release(locker));
}

// Processes writing the file at once each keep every other's keys: no
// write is made without the lock, and each reads what the others wrote and
// sets its own over it.
void TestSettings::processesOnOneFile_data()
{
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("count"); // keys of each
    QTest::addColumn<int>("valueSize");
    QTest::newRow("two, large values") << 2 << 40 << 2000;
    QTest::newRow("eight, 200 keys each") << 8 << 200 << 16;
}

void TestSettings::processesOnOneFile()
{
    QFETCH(int, processes);
    QFETCH(int, count);
    QFETCH(int, valueSize);
    const QString path = CommonUtils::settingsFilePath();
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int process = 0; process < processes; ++process) {
        writers.push_back(std::make_unique<QProcess>());
        startWriter(*writers.back(), path, QStringLiteral("P%1").arg(process), count, valueSize);
    }
    for (const std::unique_ptr<QProcess> &writer : writers) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitCode(), 0);
    }
    CommonUtils::SettingsStore &store = CommonUtils::SettingsStore::settingsFile();
    QCOMPARE(store.keys().size(), processes * count);
    for (int process = 0; process < processes; ++process) {
        for (int n = 0; n < count; ++n)
            QVERIFY2(store.contains(QStringLiteral("P%1/k%2").arg(process).arg(n)),
                     qPrintable(QStringLiteral("P%1/k%2").arg(process).arg(n)));
    }
    QCOMPARE(entries(folder()), QStringList{QStringLiteral("Tavrin.ini")});
}

// A process killed while it writes leaves the file whole, as one of its
// writes left it, nothing in the temporary folder, and nothing beside it
// after the next start.
void TestSettings::killedWritesLeaveNothingBehind()
{
    const QString path = CommonUtils::settingsFilePath();
    const QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    constexpr int kills = 20;
    constexpr int valueSize = 256 * 1024;
    QRandomGenerator generator(95);
    for (int kill = 0; kill < kills; ++kill) {
        QProcess writer;
        startWriter(writer, path, QStringLiteral("Run%1").arg(kill), 1000, valueSize, temporary.path());
        QVERIFY(writer.waitForStarted(20000));
        // Killed after a few writes, while it writes the next.
        const int after = int(generator.bounded(1, 4));
        for (int told = 0; told < after;) {
            QVERIFY(writer.state() == QProcess::Running || writer.canReadLine());
            if (!writer.canReadLine() && !writer.waitForReadyRead(20000))
                QFAIL("the writer tells no write");
            while (writer.canReadLine()) {
                writer.readLine();
                ++told;
            }
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(20000));
        QCOMPARE(entries(temporary.path()), QStringList());
        // What a kill during the replace left goes at the next start.
        CommonUtils::screenSettingsFile();
        const QStringList left = entries(folder());
        QVERIFY2(left == QStringList{QStringLiteral("Tavrin.ini")}
                     || left == (QStringList{QStringLiteral("Tavrin.ini"), QStringLiteral("Tavrin.ini.lock")}),
                 qPrintable(left.join(u' ')));
        const CommonUtils::RegularFileRead file = CommonUtils::readRegularFile(path, CommonUtils::kMaxSettingsFileSize);
        QVERIFY(file);
        const CommonUtils::Ini::Parsed parsed = CommonUtils::Ini::parse(file.data);
        QVERIFY(parsed.keyLines >= after);
        for (const QByteArray &value : parsed.values)
            QCOMPARE(value.size(), valueSize);
        // The next run starts afresh.
        QVERIFY(QFile::remove(path));
    }
}

// What a hand-edited or planted file may hold where the program stores a
// text or a document: refused with one warning, read as absent.
void TestSettings::refusedValues_data()
{
    QTest::addColumn<QByteArray>("stored"); // the value as the file spells it
    QTest::addColumn<QString>("text");      // what the text reader gives, null for nothing
    QTest::addColumn<QString>("document");  // what the document reader gives
    QTest::addColumn<QString>("textReason"); // of the warning, where the text reader refuses
    QTest::addColumn<QString>("documentReason");
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const QString type = QStringLiteral("a value of the type %1, not a text");
    QTest::newRow("absent") << QByteArray() << QString() << QString() << QString() << QString();
    QTest::newRow("a text") << QByteArray("\\\"{}\\\"") << "\"{}\"" << "\"{}\"" << QString() << QString();
    QTest::newRow("a list") << QByteArray("[1, 2]") << QString() << "[1, 2]" << type.arg("QStringList") << QString();
    QTest::newRow("a typed value") << QByteArray("@Rect(1 2 3 4)") << QString() << QString() << type.arg("QRect")
                                   << type.arg("QRect");
    QTest::newRow("a NUL") << QByteArray("\"[]\\0[\"") << QString() << QString() << "it holds a NUL character"
                           << "it holds a NUL character";
    QTest::newRow("too long") << "\"" + QByteArray(CommonUtils::kMaxSettingTextLength + 1, 'a') + "\"" << QString()
                              << QString() << "longer than 1048576 characters" << "longer than 1048576 characters";
    // Twice in the file, within its bound.
    QTest::newRow("a 3 MB list") << QByteArray("a,").repeated(1536 * 1024) << QString() << QString()
                                 << type.arg("QStringList") << "longer than 1048576 characters";
    QTest::newRow("nested deep") << deep << QString::fromLatin1(deep) << QString() << QString()
                                 << "Nested deeper than 64 levels at byte 64";
}

void TestSettings::refusedValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    QFETCH(QString, document);
    QFETCH(QString, textReason);
    QFETCH(QString, documentReason);
    // Keys of each row's own: a refusal is logged once in a run.
    static int row = 0;
    ++row;
    const QString textKey = QStringLiteral("G/text%1").arg(row);
    const QString documentKey = QStringLiteral("G/document%1").arg(row);
    QByteArray file = "[G]\n";
    if (!stored.isNull())
        file += QStringLiteral("text%1=").arg(row).toLatin1() + stored + QStringLiteral("\ndocument%1=").arg(row).toLatin1()
                + stored + "\n";
    QVERIFY(SettingsTest::writeFile(CommonUtils::settingsFilePath(), file));
    // Each refusal once, however often the value is read.
    const auto expectWarning = [](const LogCapture &log, const QString &key, const QString &reason) {
        const QStringList warnings = log.warnings();
        QCOMPARE(warnings.size(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty())
            QCOMPARE(warnings.first(), QStringLiteral("common.settings: Settings value \"%1\" refused, read as "
                                                      "absent: %2")
                                           .arg(key, reason));
    };
    {
        LogCapture log("common.settings");
        const std::optional<QString> read = CommonUtils::readTextSetting(textKey);
        QCOMPARE(read.has_value(), !text.isNull());
        QCOMPARE(read.value_or(QString()), text);
        (void)CommonUtils::readTextSetting(textKey);
        expectWarning(log, textKey, textReason);
    }
    LogCapture log("common.settings");
    QString refusedText;
    const std::optional<QString> read = CommonUtils::readDocumentSetting(documentKey, &refusedText);
    QCOMPARE(read.has_value(), !document.isNull());
    QCOMPARE(read.value_or(QString()), document);
    (void)CommonUtils::readDocumentSetting(documentKey);
    expectWarning(log, documentKey, documentReason);
    // A refused text is handed back, to be kept; a value of another type has none.
    QCOMPARE(refusedText.isEmpty(), documentReason.isEmpty() || documentReason.contains("type"));
    // The JSON setting is read the same way.
    QCOMPARE(CommonUtils::readJsonSetting(documentKey).has_value(), false);
}

// A change never waits for the disk on the thread that made it: the file is
// written on another thread, and a write that fails there is said as one
// made here was. The change reads back at once.
void TestSettings::writesRunOffTheChangingThread()
{
    CommonUtils::SettingsStore &store = startedOn("[General]\nlanguage=de\n");
    static std::atomic<int> saidElsewhere;
    static std::atomic<int> saidHere;
    static QtMessageHandler previous;
    saidElsewhere = 0;
    saidHere = 0;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message.startsWith(QStringLiteral("Cannot write the settings file")))
            ++(QThread::currentThread() == qApp->thread() ? saidHere : saidElsewhere);
        else
            previous(type, context, message);
    });
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
    {
        const FileSizeLimit full(8);
        QVERIFY(full.held());
        CommonUtils::writeSetting("language", QStringLiteral("fr"));
        QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("fr"));
        SettingsTest::waitForWrites();
        QVERIFY(!store.changesKept());
    }
    QCOMPARE(saidHere.load(), 0);
    QCOMPARE(saidElsewhere.load(), 1);
    // Written by a retry once there is room.
    QTRY_VERIFY_WITH_TIMEOUT(store.changesKept(), 20000);
    QCOMPARE(contentOf(CommonUtils::settingsFilePath()), QByteArray("[General]\nlanguage=fr\n"));
}

// Changes made one after the other, many while a write of the ones before
// runs, land in their order: what the file holds never goes back to an
// older change, and it ends with the last of each key.
void TestSettings::changesLandInTheirOrder()
{
    const QString path = CommonUtils::settingsFilePath();
    CommonUtils::SettingsStore &store = startedOn("[General]\nlanguage=de\n");
    constexpr int changes = 1000;
    int seen = 0;
    for (int n = 1; n <= changes; ++n) {
        CommonUtils::writeSetting("Order/n", n);
        CommonUtils::writeSetting(QStringLiteral("Order/k%1").arg(n % 5), n);
        QCOMPARE(CommonUtils::readSetting("Order/n").toInt(), n);
        const int onDisk = CommonUtils::Ini::parse(contentOf(path)).values.value(QStringLiteral("Order/n")).toInt();
        QVERIFY2(onDisk >= seen, qPrintable(QStringLiteral("%1 after %2").arg(onDisk).arg(seen)));
        seen = onDisk;
    }
    SettingsTest::waitForWrites();
    QVERIFY(!store.hasPendingChanges());
    QVariantMap expected{{QStringLiteral("language"), QStringLiteral("de")},
                         {QStringLiteral("Order/n"), QString::number(changes)}};
    for (int k = 0; k < 5; ++k)
        expected.insert(QStringLiteral("Order/k%1").arg(k), QString::number(changes - (changes - k) % 5));
    QCOMPARE(libraryValues(path), expected);
}

// A process that ends right after its changes, their writes still queued,
// has them all in the file.
void TestSettings::processEndWritesWhatWaits()
{
    const QString path = CommonUtils::settingsFilePath();
    QProcess writer;
    startWriter(writer, path, QStringLiteral("Unwaited"), 50, 16, {}, QStringLiteral("unwaited"));
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), 0);
    const QVariantMap values = libraryValues(path);
    QCOMPARE(values.size(), 50);
    QVERIFY(values.contains(QStringLiteral("Unwaited/k49")));
}

// A reload (the start's screening of the file) right after changes whose
// writes still wait reads them back: they are written first, not forgotten.
void TestSettings::reloadKeepsWhatWaits()
{
    const QString path = CommonUtils::settingsFilePath();
    CommonUtils::SettingsStore &store = startedOn("[General]\nlanguage=de\n");
    for (int n = 1; n <= 20; ++n) {
        CommonUtils::writeSetting("Reload/n", n);
        QVERIFY(store.reload());
        QCOMPARE(CommonUtils::readSetting("Reload/n").toInt(), n);
    }
    SettingsTest::waitForWrites();
    QCOMPARE(libraryValues(path).value(QStringLiteral("Reload/n")), QVariant(QStringLiteral("20")));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kLockerVariable))
        return lockerMain();
    if (qEnvironmentVariableIsSet(kWriterVariable)) {
        QCoreApplication app(argc, argv);
        return writerMain();
    }
    QCoreApplication app(argc, argv);
    TestSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"

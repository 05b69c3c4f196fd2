// The installer process against the HTTPS test server, with a recording
// script as the installer command: download, verification, storage and
// start, reuse of a stored installer, what makes a run fail and what it
// leaves (a full disk among them), the installer lock while the script runs, the desktop's hand-over,
// the umask it is started with, and the start-up check of the stored version.

#include "SoftwareTestSupport.h"
#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"
#include "common/SilentServer.h"
#include "common/TransferTimeout.h"
#include "common/SettingsFiles.h"
#include "common/StartUmask.h"
#include "platform/FlockInstallerLock.h"
#include "platform/fake/FakeInstallerLock.h"
#include "services/software/SwPackagesManager.h"
#include "services/software/SwUpdateConfig.h"
#include "services/software/SwUpdateProcess.h"

#include <QDesktopServices>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace SoftwareTest;
using SwUpdateUtils::SwPackagesManager;
using SwUpdateUtils::SwUpdateProcess;
using SwUpdateUtils::SwUpdateProcessError;
using State = SwUpdateProcess::State;

namespace {

const QByteArray Package = QByteArray("the 1.2.0 package ").repeated(6000);
const QString Source = QStringLiteral("linux/Tavrin-1.2.0.deb");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString installerPath(const QString &suffix = QStringLiteral(".deb"))
{
    return QStringLiteral("%1/%2 updater%3").arg(dataFolder(), QCoreApplication::applicationName(), suffix);
}

QString versionPath()
{
    return QStringLiteral("%1/%2_ver.txt").arg(dataFolder(), QCoreApplication::applicationName());
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The error code a run failed with; -1 for anything else.
int codeOf(QFuture<void> run)
{
    if (std::exception_ptr failure = FutureUtils::failureOf(run)) {
        try {
            std::rethrow_exception(failure);
        } catch (const SwUpdateProcessError &error) {
            return error.code();
        } catch (...) {
        }
    }
    return -1;
}

// Whether this process has a descriptor open on `path`.
bool holdsDescriptorOn(const QString &path)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == path)
            return true;
    }
    return false;
}

// The installer command's program: it copies the file it is given, notes its
// umask and arguments, then waits for the exit code the test writes into its fifo.
class RecordingScript
{
public:
    RecordingScript()
    {
        const QString script = m_dir.filePath("record.sh");
        writeFile(script, "#!/bin/sh\n"
                          "here=\"$(dirname \"$0\")\"\n"
                          "echo $$ > \"$here/pid\"\n"
                          "cp \"$1\" \"$here/seen\"\n"
                          "umask > \"$here/umask\"\n"
                          "printf '%s\\n' \"$@\" > \"$here/args.part\"\n"
                          "mv \"$here/args.part\" \"$here/args\"\n"
                          "read code < \"$here/go\"\n"
                          "exit \"$code\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ::mkfifo(QFile::encodeName(m_dir.filePath("go")).constData(), 0600);
    }
    ~RecordingScript()
    {
        // A script still waiting goes now.
        if (started() && ::kill(pid(), 0) == 0)
            release(1, 2000);
    }

    QStringList command() const { return {m_dir.filePath("record.sh"), QStringLiteral("%1")}; }
    bool started() const { return QFile::exists(m_dir.filePath("args")); }
    bool waitStarted() const { return TestSupport::waitUntil([this] { return started(); }, 15000); }
    QStringList arguments() const { return QString::fromUtf8(readFile(m_dir.filePath("args"))).split('\n', Qt::SkipEmptyParts); }
    QByteArray seen() const { return readFile(m_dir.filePath("seen")); }
    QByteArray umask() const { return TestSupport::writtenUmask(m_dir.filePath("umask")); }
    pid_t pid() const { return pid_t(readFile(m_dir.filePath("pid")).trimmed().toInt()); }
    // Lets the script end with `code`, once it is reading its fifo.
    bool release(int code, int timeoutMs = 15000)
    {
        const QByteArray fifo = QFile::encodeName(m_dir.filePath("go"));
        int fd = -1;
        TestSupport::waitUntil([&] { return (fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK)) >= 0; }, timeoutMs);
        if (fd < 0)
            return false;
        const QByteArray line = QByteArray::number(code) + '\n';
        const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size();
        ::close(fd);
        QFile::remove(m_dir.filePath("args"));
        return written;
    }

private:
    QTemporaryDir m_dir;
};

class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

class TestSwUpdateProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installs_data();
    void installs();
    void reusesStoredInstaller();
    void oneStoredFileOnly_data();
    void oneStoredFileOnly();
    void plantedOrChangedInstallerNeverStarts_data();
    void plantedOrChangedInstallerNeverStarts();
    void failedRuns_data();
    void failedRuns();
    void fullDiskStoresNoInstaller();
    void desktopHandOver();
    void desktopRefusal();
    void lockIsTheInstallers();
    void checkUpdateResult_data();
    void checkUpdateResult();
    void stateAfterFailedDownload();

private:
    void offer(const QByteArray &integrity, const QString &source = Source)
    {
        m_server->offer(index("1.2.0", source, integrity), notes("1.2.0"));
        m_server->serve(source, HttpsTestServer::ok(Package));
    }
    QFuture<void> runToScript()
    {
        QFuture<void> run = m_process->run();
        if (!m_script->waitStarted())
            qWarning("the installer did not start");
        return run;
    }
    QList<State> states() const
    {
        QList<State> result;
        for (const QList<QVariant> &signal : *m_states)
            result.append(signal.at(0).value<State>());
        return result;
    }

    std::optional<Server> m_server;
    std::optional<RecordingScript> m_script;
    std::optional<QTemporaryDir> m_lockDir;
    std::shared_ptr<Platform::FlockInstallerLock> m_lock;
    std::shared_ptr<SwPackagesManager> m_manager;
    std::unique_ptr<SwUpdateProcess> m_process;
    std::optional<QSignalSpy> m_states;
    std::optional<QSignalSpy> m_progress;
    mode_t m_startUmask = 0;
};

void TestSwUpdateProcess::initTestCase()
{
    m_startUmask = TestSupport::startedUnderOwnersBit();
}

void TestSwUpdateProcess::init()
{
    // Not written back by what the last test changed.
    SettingsTest::waitForWrites();
    QDir(dataFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(dataFolder()));
    m_server.emplace();
    QVERIFY(m_server->https.isListening());
    offer(integrityOf(Package));
    m_script.emplace();
    CommonUtils::writeSetting("SwUpdate/installerCommand", m_script->command());
    CommonUtils::writeSetting("autocheckFlag", false);
    // The data folder as the tests find it.
    SettingsTest::waitForWrites();
    m_lockDir.emplace();
    m_lock = std::make_shared<Platform::FlockInstallerLock>(m_lockDir->path());
    m_manager = std::make_shared<SwPackagesManager>();
    m_process = std::make_unique<SwUpdateProcess>(m_manager, m_lock);
    m_states.emplace(m_process.get(), &SwUpdateProcess::stateChanged);
    m_progress.emplace(m_process.get(), &SwUpdateProcess::loadInstallerProcessChanged);
}

void TestSwUpdateProcess::cleanup()
{
    m_progress.reset();
    m_states.reset();
    m_process.reset();
    m_manager.reset();
    m_script.reset();
    m_lock.reset();
    m_lockDir.reset();
    m_server.reset();
    CommonUtils::writeSetting("SwUpdate/installerCommand", QVariant());
    CommonUtils::writeSetting("autocheckFlag", QVariant());
}

void TestSwUpdateProcess::installs_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("kept");
    QTest::newRow("exit 0 keeps the files") << 0 << true;
    QTest::newRow("exit 3 removes them") << 3 << false;
}

void TestSwUpdateProcess::installs()
{
    QFETCH(int, exitCode);
    QFETCH(bool, kept);
    const QFuture<void> run = runToScript();
    QVERIFY(m_script->started());
    QCOMPARE(states(), (QList<State> {State::Downloading, State::Verification, State::Instalation}));
    QCOMPARE(m_progress->last().at(0).toInt(), 100);
    QCOMPARE(m_script->arguments(), QStringList {installerPath()});
    QCOMPARE(m_script->seen(), Package);
    // The user's own umask, not the one the program keeps for its files.
    QCOMPARE(m_script->umask(), TestSupport::umaskText(m_startUmask));
    QCOMPARE(readFile(versionPath()), QByteArray("1.2.0"));
    QCOMPARE(readFile(installerPath()), Package);
    QVERIFY(!run.isFinished());
    // The script holds the lock; this process has let go of its descriptor.
    QVERIFY(m_lock->isHeld());
    QVERIFY(!holdsDescriptorOn(m_lock->filePaths().constFirst()));

    LogCapture log("sw_upd.process");
    QVERIFY(m_script->release(exitCode));
    QVERIFY(finishes(run));
    if (!kept)
        QVERIFY(log.messages(QtWarningMsg).contains(QStringLiteral("Installer failed with exit code %1").arg(exitCode)));
    // Exit 0 is an installed update; any other code a failed one.
    QCOMPARE(codeOf(run), kept ? -1 : int(SwUpdateProcessError::InstallerError));
    QCOMPARE(FutureUtils::failureOf(run) == nullptr, kept);
    QVERIFY(!m_lock->isHeld());
    QCOMPARE(QFile::exists(versionPath()), kept);
    QCOMPARE(QFile::exists(installerPath()), kept);
    if (kept) {
        // The next start sees the update arrive.
        QVERIFY(m_process->checkUpdateResult(QVersionNumber(1, 2, 0)));
        QVERIFY(!QFile::exists(versionPath()));
        QVERIFY(!QFile::exists(installerPath()));
    }
}

void TestSwUpdateProcess::reusesStoredInstaller()
{
    QFuture<void> first = runToScript();
    QVERIFY(m_script->release(0));
    QVERIFY(finishes(first));
    m_states->clear();
    m_progress->clear();

    const QFuture<void> second = runToScript();
    QVERIFY(m_script->started());
    QCOMPARE(states(), (QList<State> {State::Downloading, State::Instalation}));
    QCOMPARE(m_progress->size(), 1);
    QCOMPARE(m_progress->at(0).at(0).toInt(), 100);
    QCOMPARE(m_server->count(Source), 1);
    QCOMPARE(m_script->seen(), Package);
    QVERIFY(m_script->release(0));
    QVERIFY(finishes(second));
}

void TestSwUpdateProcess::oneStoredFileOnly_data()
{
    QTest::addColumn<bool>("versionFile");
    QTest::addColumn<bool>("fifo"); // a FIFO in the other one's place
    QTest::newRow("the version file only") << true << false;
    QTest::newRow("the installer only") << false << false;
    QTest::newRow("the version file beside a FIFO") << true << true;
    QTest::newRow("the installer beside a FIFO") << false << true;
}

void TestSwUpdateProcess::oneStoredFileOnly()
{
    QFETCH(bool, versionFile);
    QFETCH(bool, fifo);
    writeFile(versionFile ? versionPath() : installerPath(), versionFile ? QByteArray("1.2.0") : Package);
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(versionFile ? installerPath() : versionPath()).constData(), 0600), 0);
    const QFuture<void> run = runToScript();
    QVERIFY(m_script->started());
    QCOMPARE(m_server->count(Source), 1);
    QVERIFY(states().contains(State::Verification));
    QVERIFY(m_script->release(1));
    QVERIFY(finishes(run));
}

void TestSwUpdateProcess::plantedOrChangedInstallerNeverStarts_data()
{
    QTest::addColumn<bool>("storedFirst"); // a run stored the files, then the installer changed
    QTest::newRow("planted beside a version file") << false;
    QTest::newRow("changed after it was stored") << true;
}

void TestSwUpdateProcess::plantedOrChangedInstallerNeverStarts()
{
    QFETCH(bool, storedFirst);
    if (storedFirst) {
        QFuture<void> first = runToScript();
        QVERIFY(m_script->release(0));
        QVERIFY(finishes(first));
    } else {
        writeFile(versionPath(), "1.2.0");
    }
    const QByteArray planted = "#!/bin/sh\necho planted\n";
    writeFile(installerPath(), planted);
    LogCapture log("sw_upd.process");
    const QFuture<void> run = runToScript();
    QVERIFY(m_script->started());
    QCOMPARE(m_script->seen(), Package);
    QCOMPARE(m_server->count(Source), storedFirst ? 2 : 1);
    QVERIFY(log.messages(QtWarningMsg).contains("The stored installer does not match the index; it is downloaded again"));
    QVERIFY(m_script->release(1));
    QVERIFY(finishes(run));
}

void TestSwUpdateProcess::failedRuns_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("downloaded"); // the installer was asked for

    const QByteArray good = integrityOf(Package);
    QTest::newRow("integrity with the algorithm's name") << "integrity:sha512-" + QString::fromLatin1(good) << 1 << true;
    QTest::newRow("integrity with a line end") << "integrity:" + QString::fromLatin1(good) + "\n" << 1 << true;
    QTest::newRow("integrity without padding") << "integrity:" + QString::fromLatin1(good).remove('=') << 1 << true;
    QTest::newRow("connection refused") << "refused" << 0 << false;
    QTest::newRow("connection refused, nothing stored before") << "refused, fresh" << 0 << false;
    QTest::newRow("server never answers") << "silent server" << 0 << false;
    QTest::newRow("installer never answered") << "silent installer" << 0 << true;
    QTest::newRow("index missing") << "no index" << 1 << false;
    QTest::newRow("index unreadable") << "bad index" << 1 << false;
    QTest::newRow("installer missing") << "no installer" << 1 << true;
    QTest::newRow("an .exe") << "source:linux/Tavrin-1.2.0.exe" << 1 << false;
    QTest::newRow("no suffix") << "source:linux/Tavrin-1.2.0" << 1 << false;
    QTest::newRow("version file unwritable") << "version dir" << 1 << true;
    QTest::newRow("installer program missing") << "no program" << 2 << true;
    QTest::newRow("another installer holds the lock") << "locked" << 2 << true;
}

void TestSwUpdateProcess::failedRuns()
{
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(bool, downloaded);
    // Stale files of an earlier update, which a failure removes.
    if (!setup.endsWith(", fresh")) {
        writeFile(versionPath(), "1.0.0");
        writeFile(installerPath(), "old");
        writeFile(installerPath(".rpm"), "older");
    }
    std::unique_ptr<Platform::IInstallerLock::Hold> otherInstaller;
    SilentServer silent;
    std::optional<TransferTimeout> shorter;
    if (setup.startsWith("silent"))
        shorter.emplace(std::chrono::seconds(2));
    QString source = Source;
    if (setup.startsWith("integrity:")) {
        offer(setup.mid(10).toUtf8());
    } else if (setup.startsWith("source:")) {
        source = setup.mid(7);
        offer(integrityOf(Package), source);
    } else if (setup.startsWith("refused")) {
        CommonUtils::writeSetting("SwUpdate/serverUrl", "https://127.0.0.1:1/sw");
    } else if (setup == "silent server") {
        CommonUtils::writeSetting("SwUpdate/serverUrl", silent.url(QStringLiteral("/sw")).toString());
    } else if (setup == "silent installer") {
        m_server->serve(Source, HttpsTestServer::held(HttpsTestServer::ok(Package)));
    } else if (setup == "no index") {
        m_server->serve("index.json", HttpsTestServer::status(404));
    } else if (setup == "bad index") {
        m_server->serve("index.json", HttpsTestServer::ok("{\"version\":\"1.2.0\"}"));
    } else if (setup == "no installer") {
        m_server->serve(Source, HttpsTestServer::status(404));
    } else if (setup == "version dir") {
        QFile::remove(versionPath());
        QVERIFY(QDir().mkpath(versionPath()));
    } else if (setup == "no program") {
        CommonUtils::writeSetting("SwUpdate/installerCommand", QStringList {"/nonexistent/installer", "%1"});
    } else if (setup == "locked") {
        otherInstaller = Platform::FlockInstallerLock(m_lockDir->path()).take();
        QVERIFY(otherInstaller);
    }
    LogCapture log({"sw_upd.process", "sw_upd.package_manager", "common.network", "sw_upd.config"});
    const QFuture<void> run = m_process->run();
    QVERIFY(finishes(run));
    QCOMPARE(codeOf(run), code);
    QCOMPARE(m_server->count(source) > 0, downloaded);
    QVERIFY(!m_script->started());
    QVERIFY(!QFile::exists(installerPath()));
    QVERIFY(!QFile::exists(installerPath(".rpm")));
    if (setup == "version dir")
        QVERIFY(log.count("Temporary version file was not removed: exists true") == 1);
    else
        QVERIFY(!QFile::exists(versionPath()));
    // Only a file that stays is warned about, not one that was never there.
    QCOMPARE(log.count("Temporary version file was not removed"), setup == "version dir" ? 1 : 0);
    QCOMPARE(log.count("Temporary installer file was not removed"), 0);
    if (setup == "no program")
        QVERIFY(log.messages(QtWarningMsg).contains("Installer didn't started, error - FailedToStart"));
    otherInstaller.reset();
    QVERIFY(!holdsDescriptorOn(m_lock->filePaths().constFirst()));
}

// An installer that cannot be stored whole is none: the run fails as a bad
// package and leaves nothing cut; with room the next run stores it whole,
// readable by the desktop's installer.
void TestSwUpdateProcess::fullDiskStoresNoInstaller()
{
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QStringList before = QDir(dataFolder()).entryList(everything);
    std::optional<FileSizeLimit> full;
    {
        // From the download on: its own file is not what is tried here.
        QObject context;
        connect(m_process.get(), &SwUpdateProcess::stateChanged, &context, [&full](State state) {
            if (state == State::Verification)
                full.emplace(1024);
        });
        LogCapture log("sw_upd.process");
        const QFuture<void> run = m_process->run();
        QVERIFY(finishes(run));
        QVERIFY(full && full->held());
        full.reset();
        QCOMPARE(codeOf(run), int(SwUpdateProcessError::PackageError));
        QVERIFY(!m_script->started());
        const QString failure = QStringLiteral("Cannot store the installer as %1 - cannot write it: File too large");
        QVERIFY2(log.messages(QtWarningMsg).contains(failure.arg(installerPath())),
                 qPrintable(log.messages().join(QLatin1Char('\n'))));
        QCOMPARE(QDir(dataFolder()).entryList(everything), before);
    }

    const QFuture<void> second = runToScript();
    QVERIFY(m_script->started());
    QCOMPARE(m_script->seen(), Package);
    QCOMPARE(readFile(installerPath()), Package);
    QVERIFY(QFileInfo(installerPath()).permissions().testFlag(QFileDevice::ReadOther));
    QVERIFY(m_script->release(0));
    QVERIFY(finishes(second));
}

void TestSwUpdateProcess::desktopHandOver()
{
    CommonUtils::writeSetting("SwUpdate/installerCommand", QVariant());
    const auto lock = std::make_shared<Platform::FakeInstallerLock>();
    SwUpdateProcess process(m_manager, lock);
    QSignalSpy states(&process, &SwUpdateProcess::stateChanged);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    const QFuture<void> run = process.run();
    const bool opened = TestSupport::waitUntil([&] { return !recorder.opened.isEmpty(); }, 15000);
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(opened);
    QCOMPARE(recorder.opened, QList<QUrl> {QUrl::fromLocalFile(installerPath())});
    QCOMPARE(states.last().at(0).value<State>(), State::Instalation);
    // Handed over: pending, with the files kept, and the lock never taken.
    QVERIFY(!run.isFinished());
    QCOMPARE(readFile(installerPath()), Package);
    QCOMPARE(readFile(versionPath()), QByteArray("1.2.0"));
    QCOMPARE(lock->taken, 0);
}

void TestSwUpdateProcess::desktopRefusal()
{
    // Without a handler, and without a desktop for a program without a GUI,
    // the desktop opens nothing.
    CommonUtils::writeSetting("SwUpdate/installerCommand", QVariant());
    LogCapture log;
    const QFuture<void> run = m_process->run();
    QVERIFY(finishes(run));
    QCOMPARE(codeOf(run), int(SwUpdateProcessError::InstallerError));
    QVERIFY(log.messages(QtWarningMsg).contains("Installer didn't started, error - FailedToStart"));
    QVERIFY(!QFile::exists(installerPath()));
    QVERIFY(!QFile::exists(versionPath()));
}

void TestSwUpdateProcess::lockIsTheInstallers()
{
    QVERIFY(!m_lock->isHeld());
    {
        const auto hold = m_lock->take();
        QVERIFY(hold);
        QVERIFY(Platform::FlockInstallerLock(m_lockDir->path()).isHeld());
        QVERIFY(!Platform::FlockInstallerLock(m_lockDir->path()).take());
        // Another child of the program never gets it.
        QProcess other;
        other.start("ls", {"-l", "/proc/self/fd"});
        QVERIFY(other.waitForFinished(15000));
        const QString fds = QString::fromUtf8(other.readAllStandardOutput());
        QVERIFY2(fds.contains("/proc/") && !fds.contains(m_lock->filePaths().constFirst()), qPrintable(fds));
    }
    QVERIFY(!m_lock->isHeld());

    // The installer keeps it after the program let go, until it ends; killed, it leaves it free.
    QFuture<void> run = runToScript();
    QVERIFY(m_lock->isHeld());
    QVERIFY(!holdsDescriptorOn(m_lock->filePaths().constFirst()));
    QVERIFY(m_script->pid() > 0);
    QCOMPARE(::kill(m_script->pid(), SIGKILL), 0);
    QVERIFY(finishes(run));
    QCOMPARE(codeOf(run), int(SwUpdateProcessError::InstallerError));
    QVERIFY(!m_lock->isHeld());
}

void TestSwUpdateProcess::checkUpdateResult_data()
{
    QTest::addColumn<QByteArray>("stored"); // null: no version file
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<bool>("installerStays");
    QTest::addColumn<bool>("fifo"); // in the version file's place
    QTest::newRow("the same version") << QByteArray("1.2.0") << "1.2.0" << true << false << false;
    QTest::newRow("one more zero segment stored") << QByteArray("1.1.2.0") << "1.1.2" << false << false << false;
    QTest::newRow("another version") << QByteArray("1.2.0") << "1.1.2" << false << false << false;
    QTest::newRow("no version in it") << QByteArray("garbage") << "1.2.0" << false << false << false;
    QTest::newRow("no version file") << QByteArray() << "1.2.0" << false << true << false;
    QTest::newRow("a FIFO in its place") << QByteArray() << "1.2.0" << false << false << true;
}

void TestSwUpdateProcess::checkUpdateResult()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, running);
    QFETCH(bool, arrived);
    QFETCH(bool, installerStays);
    QFETCH(bool, fifo);
    if (!stored.isNull())
        writeFile(versionPath(), stored);
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(versionPath()).constData(), 0600), 0);
    LogCapture quiet;
    writeFile(installerPath(), Package);
    QCOMPARE(m_process->checkUpdateResult(QVersionNumber::fromString(running)), arrived);
    QVERIFY(!QFile::exists(versionPath()));
    QCOMPARE(QFile::exists(installerPath()), installerStays);
}

void TestSwUpdateProcess::stateAfterFailedDownload()
{
    m_server->serve("index.json", HttpsTestServer::status(404));
    LogCapture quiet;
    QFuture<void> first = m_process->run();
    QVERIFY(finishes(first));
    QCOMPARE(states(), QList<State> {State::Downloading});
    QFuture<void> second = m_process->run();
    QVERIFY(finishes(second));
    QCOMPARE(codeOf(second), int(SwUpdateProcessError::PackageError));
    QCOMPARE(states(), QList<State> {State::Downloading});
}

QTEST_GUILESS_MAIN(TestSwUpdateProcess)
#include "tst_swupdateprocess.moc"

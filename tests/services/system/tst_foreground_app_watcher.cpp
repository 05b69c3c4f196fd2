#include "common/AnotherUser.h"
#include "common/LogCapture.h"
#include "common/OpenMode.h"
#include "platform/ProcfsProcessInfo.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdarg>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

// The test is linked with --wrap=open: once the name armed has been looked
// at (an O_PATH open), an open that is no look right after it runs `plant`
// first, as another user who swaps what lies at the name between the look
// and the read; a look at anything else disarms it.
namespace {
struct Planted
{
    QByteArray name;
    std::function<void()> plant;
    bool looked = false;
};
Planted *g_planted = nullptr;
} // namespace

extern "C" int __real_open(const char *name, int flags, ...);
extern "C" int __wrap_open(const char *name, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = TestSupport::openMode(flags, arguments);
    va_end(arguments);
    if (g_planted && g_planted->looked) {
        Planted *armed = std::exchange(g_planted, nullptr);
        if ((flags & O_PATH) == 0)
            armed->plant();
    } else if (g_planted && (flags & O_PATH) != 0 && g_planted->name == name) {
        g_planted->looked = true;
    }
    return __real_open(name, flags, mode);
}

namespace {
// Windows 1 and 2 belong to process 10 (/opt/a), 3 to 20 (/opt/b), 4 to 30
// (a second copy of /opt/a), 5 and 6 to processes that cannot be opened,
// 7 to no known process (no window at all is 0).
struct Bed
{
    Bed()
    {
        windows->addWindow(1, 10);
        windows->addWindow(2, 10);
        windows->addWindow(3, 20);
        windows->addWindow(4, 30);
        windows->addWindow(5, 40);
        windows->addWindow(6, 50);
        processes->addProcess(10, QStringLiteral("/opt/a"));
        processes->addProcess(20, QStringLiteral("/opt/b"));
        processes->addProcess(30, QStringLiteral("/opt/a"));
        processes->addFailure(40, ProcessPath::Error::OpenFailed, 13);
        processes->addFailure(50, ProcessPath::Error::QueryFailed, 36);
    }
    std::shared_ptr<FakeForegroundWindowSource> windows = std::make_shared<FakeForegroundWindowSource>();
    std::shared_ptr<FakeProcessInfo> processes = std::make_shared<FakeProcessInfo>();
    SystemForegroundAppWatcher watcher {windows, processes};
};

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The process waits in an open (a FIFO's, for the other end).
bool waitsInOpen(pid_t process)
{
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(process));
    return syscall.open(QIODevice::ReadOnly)
           && syscall.readAll().split(' ').value(0) == QByteArray::number(SYS_openat);
}

// Whether an open or a read reached the watched file since the last look.
bool reached(int events)
{
    alignas(inotify_event) char buffer[4096];
    return ::read(events, buffer, sizeof buffer) > 0;
}

// The process runs still, as `user`, with these arguments.
bool runsAs(qint64 process, uid_t user, const QStringList &arguments)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    QByteArray ids;
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("Uid:"))
            ids = line.mid(4).simplified();
    }
    return ids.split(' ').value(1) == QByteArray::number(user)
           && ProcfsProcessInfo().startOf(quint32(process)).arguments == arguments;
}

void endChild(pid_t child)
{
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

// The process table without the processes' parents: the launchers a test
// finds are those of the processes it made, whoever started the test.
class WithoutParents : public ProcfsProcessInfo
{
public:
    ProcessStart startOf(quint32 processId) override
    {
        ProcessStart start = ProcfsProcessInfo::startOf(processId);
        start.parentId = 0;
        return start;
    }
};

// A child that waits until it is ended.
class Waiting
{
public:
    Waiting()
        : m_pid(::fork())
    {
        if (m_pid == 0) {
            for (;;)
                ::pause();
        }
    }
    ~Waiting() { endChild(m_pid); }
    Waiting(const Waiting &) = delete;
    Waiting &operator=(const Waiting &) = delete;

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
};

// A process that waits in the open of a FIFO to write its line into it.
class FifoWriter
{
public:
    static constexpr QByteArrayView line = "the writer's line\n";

    explicit FifoWriter(const QByteArray &fifo)
        : m_pid(::fork())
    {
        if (m_pid == 0) {
            // A reader that lets it go unread fails its write, quietly.
            ::signal(SIGPIPE, SIG_IGN);
            const int fd = ::open(fifo.constData(), O_WRONLY);
            ::_exit(fd >= 0 && ::write(fd, line.data(), size_t(line.size())) == line.size() ? 0 : 1);
        }
    }
    ~FifoWriter() { endChild(m_pid); }
    FifoWriter(const FifoWriter &) = delete;
    FifoWriter &operator=(const FifoWriter &) = delete;

    bool waits() const { return m_pid > 0 && waitsInOpen(m_pid); }

    // The first reader of the FIFO, now at `name`, gets the whole line, and
    // the writer ends well.
    bool gaveWholeLineTo(const QByteArray &name)
    {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        QByteArray read;
        char buffer[64];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            read.append(buffer, got);
        ::close(fd);
        int status = 0;
        const bool ended = ::waitpid(std::exchange(m_pid, -1), &status, 0) > 0;
        return read == line && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_pid;
};
} // namespace

class TestForegroundAppWatcher : public QObject
{
    Q_OBJECT

private slots:
    void reports_data()
    {
        QTest::addColumn<QList<quint64>>("activated");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<int>("queries");
        QTest::newRow("two windows of one process") << QList<quint64> {1, 2} << QStringList {"/opt/a"} << 1;
        QTest::newRow("two copies of one executable") << QList<quint64> {1, 4} << QStringList {"/opt/a"} << 2;
        QTest::newRow("A, B, A") << QList<quint64> {1, 3, 1} << QStringList {"/opt/a", "/opt/b", "/opt/a"} << 3;
        QTest::newRow("unreadable processes report empty once")
            << QList<quint64> {1, 5, 6} << QStringList {"/opt/a", ""} << 3;
        QTest::newRow("no window or unknown process") << QList<quint64> {0, 7} << QStringList {} << 0;
        // No application in front is reported as one without a path, once.
        QTest::newRow("no window and unknown after A")
            << QList<quint64> {1, 0, 7, 0} << QStringList {"/opt/a", ""} << 1;
        QTest::newRow("unreadable after no window") << QList<quint64> {1, 0, 5} << QStringList {"/opt/a", ""} << 2;
        QTest::newRow("A, no window, A's other window")
            << QList<quint64> {1, 0, 2} << QStringList {"/opt/a", "", "/opt/a"} << 2;
    }
    void reports()
    {
        QFETCH(QList<quint64>, activated);
        QFETCH(QStringList, reported);
        QFETCH(int, queries);
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        for (quint64 window : activated)
            bed.windows->activate(window);
        QStringList paths;
        for (const QList<QVariant> &args : std::as_const(spy))
            paths.append(args[0].toString());
        QCOMPARE(paths, reported);
        QCOMPARE(bed.processes->queries, queries);
        QCOMPARE(bed.watcher.currentAppPath(), reported.isEmpty() ? QString() : reported.last());
    }

    // The scripts a window's process and its ancestors were started to run
    // (an interpreter's first argument past its options), nearest first,
    // each once, resolved and made canonical; what names no script is left
    // out, and a loop among the parents ends.
    void launchers_data()
    {
        QTest::addColumn<QList<Platform::ProcessStart>>("chain");
        QTest::addColumn<QStringList>("launchers");
        using Start = Platform::ProcessStart;
        // Process 10 is the window's; each start's parent is the next one's.
        QTest::newRow("script of the window's parent")
            << QList<Start>{{11, {"/opt/game/bin"}, "/"}, {1, {"/bin/sh", "-e", "@/run.sh", "--full"}, "/"}}
            << QStringList{"@/run.sh"};
        QTest::newRow("relative to the interpreter's folder")
            << QList<Start>{{11, {"game"}, "@"}, {1, {"sh", "./run.sh"}, "@/sub"}} << QStringList{"@/sub/run.sh"};
        QTest::newRow("relative, folder unknown") << QList<Start>{{11, {"game"}, "@"}, {1, {"sh", "run.sh"}, ""}}
                                                  << QStringList{};
        QTest::newRow("the window's process interprets")
            << QList<Start>{{1, {"python3", "-u", "@/tool.py"}, "/"}} << QStringList{"@/tool.py"};
        QTest::newRow("through a symbolic link") << QList<Start>{{1, {"sh", "@/link.sh"}, "/"}}
                                                 << QStringList{"@/run.sh"};
        QTest::newRow("nearest first, each once")
            << QList<Start>{{11, {"game"}, "@"}, {12, {"sh", "@/run.sh"}, "/"}, {13, {"sh", "@/tool.py"}, "/"},
                            {1, {"sh", "run.sh"}, "@"}}
            << QStringList{"@/run.sh", "@/tool.py"};
        QTest::newRow("a folder, a missing file, a text, a command")
            << QList<Start>{{11, {"game", "@"}, "/"}, {12, {"sh", "@/gone.sh"}, "/"}, {13, {"less", "@/notes.txt"}, "/"},
                            {1, {"sh", "-c", "game"}, "@"}}
            << QStringList{};
        // A program given to a launcher ("env game") and a shell file of
        // comments are run, but neither is a script that started it.
        QTest::newRow("a program, a comment") << QList<Start>{{11, {"env", "@/program"}, "/"}, {1, {"sh", "@/notes.sh"}, "/"}}
                                              << QStringList{};
        QTest::newRow("parents in a loop") << QList<Start>{{11, {"game"}, "/"}, {10, {"sh", "@/run.sh"}, "/"}}
                                           << QStringList{"@/run.sh"};
        QTest::newRow("nothing readable") << QList<Start>{{}} << QStringList{};
    }
    void launchers()
    {
        QFETCH(QList<Platform::ProcessStart>, chain);
        QFETCH(QStringList, launchers);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"sub"_qs));
        const QList<std::pair<const char *, QByteArray>> files {
            {"run.sh", "#!/bin/sh\n"},       {"sub/run.sh", "#!/bin/sh\n"},
            {"tool.py", "#!/bin/sh\n"},      {"notes.txt", "run.sh\n"},
            {"program", "\x7f" "ELF\2\1\1"}, {"notes.sh", "# !/bin/sh\n#!/bin/sh\n"},
        };
        for (const auto &[name, content] : files)
            QVERIFY(writeFile(dir.filePath(QLatin1String(name)), content));
        QVERIFY(QFile::link(dir.filePath(u"run.sh"_qs), dir.filePath(u"link.sh"_qs)));
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        const auto placed = [&](QString text) { return text.replace(u'@', root); };
        Bed bed;
        bed.windows->addWindow(8, 10);
        bed.processes->addProcess(10, u"/opt/game/bin"_qs);
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QStringList arguments;
            for (const QString &argument : std::as_const(chain[i].arguments))
                arguments.append(placed(argument));
            bed.processes->addStart(quint32(10 + i), chain[i].parentId, arguments, placed(chain[i].workingFolder));
        }
        for (QString &launcher : launchers)
            launcher = placed(launcher);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        bed.windows->activate(8);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][1].toStringList(), launchers);
    }

    // What a process on the display names as its first argument is opened
    // only where it is a regular file of the user's or root's: a FIFO whose
    // writer waits, a device and another user's script are only looked at,
    // never opened, and none is a launcher; the writer's line goes whole to
    // the reader that comes after.
    void onlyOwnRegularFilesAreOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO with a writer waiting") << u"fifo"_qs;
        QTest::newRow("a device") << u"device"_qs;
        QTest::newRow("another user's script") << u"theirs"_qs;
    }
    void onlyOwnRegularFilesAreOpened()
    {
        QFETCH(QString, kind);
        if (kind != u"fifo" && ::geteuid() != 0)
            QSKIP("only root makes a device or gives a file to another user");
        QTemporaryDir dir;
        const QString named = dir.filePath(u"named.sh"_qs);
        const QByteArray name = QFile::encodeName(named);
        std::optional<FifoWriter> writer;
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            writer.emplace(name);
            QTRY_VERIFY_WITH_TIMEOUT(writer->waits(), 30000);
        } else if (kind == u"device") {
            // As /dev/null, where the file system lets one be opened.
            QCOMPARE(::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
            const int probe = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (probe < 0)
                QSKIP("devices cannot be opened on the temporary folder's file system");
            ::close(probe);
        } else {
            QVERIFY(writeFile(named, "#!/bin/sh\n"));
            QCOMPARE(::chown(name.constData(), AnotherUser::kUid, AnotherUser::kGid), 0);
        }
        const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(events >= 0);
        const auto closeEvents = qScopeGuard([events] { ::close(events); });
        QVERIFY(::inotify_add_watch(events, name.constData(), IN_OPEN | IN_ACCESS) >= 0);

        // A real process that names it and never opens it: a shell reading
        // its commands from its input, the file its first argument; another
        // user's where the file is theirs, there still when the watcher looks
        // at it. Read from the process table.
        QProcess shell;
        if (kind == u"theirs")
            shell.setChildProcessModifier([] {
                if (!AnotherUser::become())
                    ::_exit(126);
            });
        shell.start(u"/bin/sh"_qs, {u"-s"_qs, named});
        QVERIFY(shell.waitForStarted());
        const auto endShell = qScopeGuard([&shell] {
            shell.closeWriteChannel();
            if (!shell.waitForFinished(30000))
                shell.kill();
        });
        // Started is not yet there: the shell answers once it runs as itself.
        shell.write("echo there\n");
        while (!shell.canReadLine() && shell.waitForReadyRead(30000)) {
        }
        QCOMPARE(shell.readLine(), QByteArray("there\n"));
        const uid_t user = kind == u"theirs" ? AnotherUser::kUid : ::geteuid();
        const QStringList arguments{u"/bin/sh"_qs, u"-s"_qs, named};
        QVERIFY2(runsAs(shell.processId(), user, arguments), "the shell is not there to be looked at");
        const auto windows = std::make_shared<FakeForegroundWindowSource>();
        windows->addWindow(8, quint32(shell.processId()));
        SystemForegroundAppWatcher watcher(windows, std::make_shared<ProcfsProcessInfo>());
        QSignalSpy spy(&watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(watcher.start());
        // The look at it is watched: an open right after it is a read.
        bool read = false;
        Planted look{QFile::encodeName(QFileInfo(named).canonicalFilePath()), [&read] { read = true; }};
        g_planted = &look;
        const auto disarm = qScopeGuard([] { g_planted = nullptr; });
        windows->activate(8);
        g_planted = nullptr;
        QVERIFY2(runsAs(shell.processId(), user, arguments), "the shell ended before the look");
        QVERIFY2(look.looked, "the watcher never looked at what the process named");
        QVERIFY2(!read, "the watcher read what the process named");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toString(), QFileInfo(u"/bin/sh"_qs).canonicalFilePath());
        // Its parents (this test's) may have been started by scripts of their own.
        QVERIFY(!spy[0][1].toStringList().contains(QFileInfo(named).canonicalFilePath()));
        QVERIFY2(!reached(events), "the watcher opened what the process named");
        // The writer waits still: the first reader gets its line.
        if (writer)
            QVERIFY(writer->gaveWholeLineTo(name));
    }

    // A FIFO swapped in at the name of the user's script between the look
    // and the read: the read goes to the file looked at, through its
    // descriptor, so the FIFO is never opened (its writer keeps its line) and
    // the script looked at is still the launcher.
    void fileSwappedAfterTheLookIsNotRead()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"run.sh"_qs), "#!/bin/sh\n"));
        const QString script = QFileInfo(dir.filePath(u"run.sh"_qs)).canonicalFilePath();
        const QByteArray fifo = QFile::encodeName(dir.filePath(u"swapped.fifo"_qs));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        FifoWriter writer(fifo);
        QTRY_VERIFY_WITH_TIMEOUT(writer.waits(), 30000);
        const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(events >= 0);
        const auto closeEvents = qScopeGuard([events] { ::close(events); });
        QVERIFY(::inotify_add_watch(events, fifo.constData(), IN_OPEN | IN_ACCESS) >= 0);

        Bed bed;
        bed.windows->addWindow(8, 10);
        bed.processes->addProcess(10, u"/bin/sh"_qs);
        bed.processes->addStart(10, 1, {u"/bin/sh"_qs, script}, u"/"_qs);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        bool planted = false;
        Planted swap{QFile::encodeName(script), [&] {
                         planted = ::rename(fifo.constData(), QFile::encodeName(script).constData()) == 0;
                     }};
        g_planted = &swap;
        const auto disarm = qScopeGuard([] { g_planted = nullptr; });
        bed.windows->activate(8);
        QVERIFY(planted);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][1].toStringList(), QStringList{script});
        QVERIFY2(!reached(events), "the watcher opened what lay at the name after its look");
        QVERIFY(writer.gaveWholeLineTo(QFile::encodeName(script)));
    }

    // One executable (an interpreter's) started by two scripts is two
    // applications; by the same script, one.
    void sameExecutableOtherScript()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(u"first.sh"_qs);
        const QString second = dir.filePath(u"second.sh"_qs);
        for (const QString &name : {first, second})
            QVERIFY(writeFile(name, "#!/bin/sh\n"));
        Bed bed;
        const QString wine = u"/usr/lib/wine/wine64"_qs;
        for (quint32 process : {60u, 61u, 62u}) {
            bed.windows->addWindow(process, process);
            bed.processes->addProcess(process, wine);
        }
        bed.processes->addStart(60, 70, {wine});
        bed.processes->addStart(61, 71, {wine});
        bed.processes->addStart(62, 72, {wine});
        bed.processes->addStart(70, 1, {u"/bin/sh"_qs, first});
        bed.processes->addStart(71, 1, {u"/bin/sh"_qs, second});
        bed.processes->addStart(72, 1, {u"/bin/sh"_qs, first});
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        for (quint64 window : {60u, 61u, 62u, 60u})
            bed.windows->activate(window);
        QList<QStringList> reported;
        for (const QList<QVariant> &args : std::as_const(spy)) {
            QCOMPARE(args[0].toString(), wine);
            reported.append(args[1].toStringList());
        }
        const QString canonicalFirst = QFileInfo(first).canonicalFilePath();
        const QString canonicalSecond = QFileInfo(second).canonicalFilePath();
        QCOMPARE(reported, (QList<QStringList>{{canonicalFirst}, {canonicalSecond}, {canonicalFirst}}));
    }

    void failureWarnings()
    {
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        bed.watcher.start();
        bed.windows->activate(5);
        bed.windows->activate(6);
        QCOMPARE(logs.warnings(), (QStringList {"foreground_app_watcher: Failed to open process. Error code:  13",
                                                "foreground_app_watcher: Failed to query process path. Error code:  36"}));
    }

    // A window of another user's process in front (root's program on the
    // user's display, say), again and again: its program cannot be read,
    // which the log tells once, and it is no application.
    void anotherUsersProcessIsToldOnce()
    {
        // Root's program on the display where this runs as root: a child of
        // this test's, looked at by another child that takes the other
        // user's ids. Else the system's first process, where that is not ours.
        std::optional<Waiting> root;
        if (::geteuid() == 0)
            root.emplace();
        const quint32 rootProgram = root ? quint32(root->pid()) : 0;
        const int answer = AnotherUser::answerAs([rootProgram] {
            quint32 theirs = rootProgram;
            struct stat first {};
            if (theirs == 0 && ::stat("/proc/1", &first) == 0 && first.st_uid != ::geteuid())
                theirs = 1;
            if (theirs == 0)
                return 200;
            LogCapture logs("foreground_app_watcher");
            const auto windows = std::make_shared<FakeForegroundWindowSource>();
            windows->addWindow(1, theirs);
            windows->addWindow(2, quint32(::getpid()));
            // Only the two processes: what started this test is no part of it.
            SystemForegroundAppWatcher watcher(windows, std::make_shared<WithoutParents>());
            QStringList paths;
            QObject::connect(&watcher, &ForegroundAppWatcher::appChanged,
                             [&paths](const QString &path) { paths.append(path); });
            watcher.start();
            for (const quint64 window : {1, 2, 1, 2, 1})
                windows->activate(window);
            const QString own = QFile::symLinkTarget(u"/proc/self/exe"_qs);
            if (paths != QStringList{own, QString(), own, QString()})
                return 100;
            return int(logs.lines().size());
        });
        if (answer == 200)
            QSKIP("no process of another user to look at");
        QVERIFY2(answer != 100, "the windows were not told as their programs");
        QCOMPARE(answer, 1);
    }

    void startReportsTheApplicationInFront()
    {
        Bed bed;
        bed.windows->setForegroundSilently(3);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(bed.watcher.start());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("/opt/b"));
    }

    void stopAndRestartKeepTheLastReport()
    {
        Bed bed;
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        bed.watcher.start();
        bed.windows->activate(1);
        bed.watcher.stop();
        QVERIFY(!bed.watcher.isStarted());
        bed.windows->activate(3);  // not watching
        bed.windows->setForegroundSilently(1);
        bed.watcher.start();       // /opt/a still in front: not reported again
        QCOMPARE(spy.count(), 1);
    }

    void failedStartStillReportsTheFront()
    {
        LogCapture logs("foreground_app_watcher");
        Bed bed;
        bed.windows->startErrorCode = 4;
        bed.windows->setForegroundSilently(1);
        QSignalSpy spy(&bed.watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(!bed.watcher.start());
        QVERIFY(!bed.watcher.isStarted());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(logs.messages(), QStringList {"Failed to set event hook. Error code:  4"});
    }

    // A session that tells no window in front (Wayland) is said once as
    // such, not as a failure, and the watcher says it cannot tell.
    void sessionWithoutAFrontSaysSo()
    {
        LogCapture logs("foreground_app_watcher");
        SystemForegroundAppWatcher watcher {std::make_shared<NullForegroundWindowSource>(),
                                            std::make_shared<FakeProcessInfo>()};
        QSignalSpy spy(&watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(!watcher.canTellFront());
        QVERIFY(!watcher.start());
        QVERIFY(!watcher.isStarted());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(logs.messages(),
                 QStringList {"This desktop session does not tell which program is in front (no X11 display): "
                              "profiles linked to a program do not switch"});
        QVERIFY(Bed().watcher.canTellFront());
    }
};

QTEST_GUILESS_MAIN(TestForegroundAppWatcher)
#include "tst_foreground_app_watcher.moc"

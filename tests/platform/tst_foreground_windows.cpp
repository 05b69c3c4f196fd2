#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/ProcfsProcessInfo.h"
#include "platform/X11ForegroundWindowSource.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace Platform;

namespace {

// The window manager's part: windows with a process id, and the active one.
class WindowManager
{
public:
    explicit WindowManager(const QByteArray &display)
    {
        m_connection = xcb_connect(display.constData(), nullptr);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_active = atom("_NET_ACTIVE_WINDOW");
        m_pid = atom("_NET_WM_PID");
    }
    ~WindowManager() { xcb_disconnect(m_connection); }

    // A window of that process; of none with 0 (no _NET_WM_PID).
    quint32 createWindow(quint32 processId)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (processId != 0)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_pid, XCB_ATOM_CARDINAL, 32, 1,
                                &processId);
        xcb_flush(m_connection);
        return window;
    }
    void activate(quint32 window)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_active, XCB_ATOM_WINDOW, 32, 1, &window);
        xcb_aux_sync();
    }
    // The window ends; the active window's property is left as it is.
    void destroy(quint32 window)
    {
        xcb_destroy_window(m_connection, window);
        xcb_aux_sync();
    }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }
    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name),
                                            nullptr);
        const xcb_atom_t result = reply->atom;
        std::free(reply);
        return result;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_active;
    xcb_atom_t m_pid;
};

// A virtual X server of the test's own, stopped with it.
class VirtualServer
{
public:
    VirtualServer()
    {
        QString xvfb = qEnvironmentVariable("TAVRIN_XVFB");
        if (xvfb.isEmpty())
            xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            m_missing = "Xvfb is not installed";
            return;
        }
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("64x64x24")});
        if (!m_server.waitForStarted(5000)) {
            m_missing = "Xvfb could not be started";
            return;
        }
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            m_missing = "Xvfb gave no display";
        else
            m_display = ':' + number;
    }
    ~VirtualServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    // Empty, with the reason in `missing`, where there is none.
    QByteArray display() const { return m_display; }
    const char *missing() const { return m_missing; }

private:
    QProcess m_server;
    QByteArray m_display;
    const char *m_missing = nullptr;
};

// The test's own program and another one, each to show windows of, on a
// virtual server of their own.
struct TwoPrograms
{
    TwoPrograms()
    {
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        started = other.waitForStarted();
    }
    ~TwoPrograms()
    {
        other.kill();
        other.waitForFinished();
    }

    const VirtualServer server;
    QProcess other;
    bool started = false;
    const QString ownPath = QCoreApplication::applicationFilePath();
    const QString otherPath = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sleep"))).canonicalFilePath();
};

// The paths the watcher reported, in turn.
QStringList reported(const QSignalSpy &spy)
{
    QStringList paths;
    for (const QList<QVariant> &arguments : spy)
        paths.append(arguments[0].toString());
    return paths;
}

} // namespace

class TestForegroundWindows : public QObject
{
    Q_OBJECT

private slots:
    void procfsNamesTheTestsOwnExecutable()
    {
        ProcfsProcessInfo info;
        const ProcessPath own = info.executablePath(quint32(::getpid()));
        QCOMPARE(own.error, ProcessPath::Error::None);
        QCOMPARE(own.path, QCoreApplication::applicationFilePath());
    }

    void procfsFailures()
    {
        QTemporaryDir proc;
        QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("7")));
        const QString longTarget = QStringLiteral("/") + QString(1500, QLatin1Char('x'));
        QVERIFY(QFile::link(longTarget, proc.filePath(QStringLiteral("7/exe"))));
        ProcfsProcessInfo info(proc.path());
        QCOMPARE(info.executablePath(7).path, longTarget);  // longer than the first buffer
        const ProcessPath missing = info.executablePath(8);
        QCOMPARE(missing.error, ProcessPath::Error::OpenFailed);
        QCOMPARE(missing.errorCode, ENOENT);
    }

    // Its parent, its arguments and its working folder: a name of blanks
    // and brackets in its stat, a command line past the bound without the
    // argument it cuts, a process gone with nothing.
    void procfsStarts()
    {
        ProcfsProcessInfo own;
        const ProcessStart self = own.startOf(quint32(::getpid()));
        QCOMPARE(self.parentId, quint32(::getppid()));
        QCOMPARE(self.arguments, QCoreApplication::arguments());
        QCOMPARE(self.workingFolder, QDir::currentPath());

        QTemporaryDir proc;
        const auto write = [&](const QString &name, const QByteArray &content) {
            QFile file(proc.filePath(name));
            return QDir(proc.path()).mkpath(QFileInfo(name).path()) && file.open(QIODevice::WriteOnly)
                   && file.write(content) == content.size();
        };
        QVERIFY(write(u"7/stat"_qs, "7 (a) b (c) S 42 7 7 0 -1 4194560\n"));
        QVERIFY(write(u"7/cmdline"_qs, QByteArray("sh\0./run.sh\0--full\0", 19)));
        QVERIFY(QFile::link(u"/games/a"_qs, proc.filePath(u"7/cwd"_qs)));
        QVERIFY(write(u"8/cmdline"_qs, QByteArray("sh\0", 3) + QByteArray(64 * 1024, 'a') + QByteArray(1, '\0')));
        ProcfsProcessInfo info(proc.path());
        const ProcessStart start = info.startOf(7);
        QCOMPARE(start.parentId, 42u);
        QCOMPARE(start.arguments, (QStringList{u"sh"_qs, u"./run.sh"_qs, u"--full"_qs}));
        QCOMPARE(start.workingFolder, u"/games/a"_qs);
        QCOMPARE(info.startOf(8).arguments, QStringList{u"sh"_qs});
        const ProcessStart gone = info.startOf(9);
        QCOMPARE(gone.parentId, 0u);
        QVERIFY(gone.arguments.isEmpty());
        QVERIFY(gone.workingFolder.isEmpty());
    }

    void x11ActiveWindow()
    {
        const VirtualServer server;
        if (server.display().isEmpty())
            QSKIP(server.missing());
        const QByteArray display = server.display();

        QProcess other;  // another program in front
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        {
            WindowManager wm(display);
            const quint32 own = wm.createWindow(quint32(::getpid()));
            const quint32 theirs = wm.createWindow(quint32(other.processId()));
            wm.activate(own);

            auto source = std::make_shared<X11ForegroundWindowSource>(display);
            QVERIFY(source->isConnected());
            QCOMPARE(source->foregroundWindow(), quint64(own));
            SystemForegroundAppWatcher watcher(source, std::make_shared<ProcfsProcessInfo>());
            QSignalSpy spy(&watcher, &ForegroundAppWatcher::appChanged);
            QVERIFY(watcher.start());
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy[0][0].toString(), QCoreApplication::applicationFilePath());

            wm.activate(theirs);
            QVERIFY(spy.wait(3000));
            QCOMPARE(spy[1][0].toString(), QFileInfo(QStandardPaths::findExecutable(QStringLiteral("sleep"))).canonicalFilePath());
            wm.activate(own);
            QVERIFY(spy.wait(3000));
            QCOMPARE(spy[2][0].toString(), QCoreApplication::applicationFilePath());
        }
        other.kill();
        other.waitForFinished();
    }

    // A window manager that names no window for a moment between two
    // (openbox does) makes one change, from the first program straight to
    // the second; no window that lasts is still no program in front.
    void x11NoWindowBetweenTwo()
    {
        const TwoPrograms programs;
        if (programs.server.display().isEmpty())
            QSKIP(programs.server.missing());
        QVERIFY(programs.started);
        WindowManager wm(programs.server.display());
        const quint32 own = wm.createWindow(quint32(::getpid()));
        const quint32 theirs = wm.createWindow(quint32(programs.other.processId()));
        wm.activate(own);
        SystemForegroundAppWatcher watcher(std::make_shared<X11ForegroundWindowSource>(programs.server.display()),
                                           std::make_shared<ProcfsProcessInfo>());
        QSignalSpy spy(&watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(watcher.start());
        QStringList expected{programs.ownPath};
        const auto told = [&](const QString &path) {
            expected.append(path);
            return QTest::qWaitFor([&] { return spy.count() >= expected.size(); }, 20000);
        };
        for (int round = 0; round < 4; ++round) {
            wm.activate(0);
            // The source reads the cleared property before the next is named.
            QCoreApplication::processEvents();
            const bool toTheirs = round % 2 == 0;
            wm.activate(toTheirs ? theirs : own);
            QVERIFY(told(toTheirs ? programs.otherPath : programs.ownPath));
        }
        wm.activate(0);
        QVERIFY(told(QString()));
        QCOMPARE(reported(spy), expected);
    }

    // No window in front, a window of no known process and the active
    // window's end that leaves the property naming it are each no program
    // in front, told once; the end of a window that the window manager
    // follows with another of the same program is no change.
    void x11FrontOfNoProgram()
    {
        const TwoPrograms programs;
        if (programs.server.display().isEmpty())
            QSKIP(programs.server.missing());
        QVERIFY(programs.started);
        const QString &ownPath = programs.ownPath;
        const QString &otherPath = programs.otherPath;
        WindowManager wm(programs.server.display());
        const quint32 own = wm.createWindow(quint32(::getpid()));
        const quint32 ownSecond = wm.createWindow(quint32(::getpid()));
        const quint32 theirs = wm.createWindow(quint32(programs.other.processId()));
        const quint32 ofNoProcess = wm.createWindow(0);
        wm.activate(own);
        SystemForegroundAppWatcher watcher(std::make_shared<X11ForegroundWindowSource>(programs.server.display()),
                                           std::make_shared<ProcfsProcessInfo>());
        QSignalSpy spy(&watcher, &ForegroundAppWatcher::appChanged);
        QVERIFY(watcher.start());
        const auto next = [&](const QString &path) {
            return spy.wait(20000) && spy.constLast().constFirst().toString() == path;
        };
        QCOMPARE(reported(spy), QStringList{ownPath});

        wm.activate(0);
        QVERIFY(next(QString()));
        wm.activate(ofNoProcess);
        wm.activate(own);
        QVERIFY(next(ownPath));
        QCOMPARE(reported(spy), (QStringList{ownPath, QString(), ownPath}));
        wm.activate(ofNoProcess);
        QVERIFY(next(QString()));
        wm.activate(own);
        QVERIFY(next(ownPath));

        qsizetype before = spy.count();
        wm.destroy(own);
        wm.activate(ownSecond);
        wm.activate(theirs);
        QVERIFY(next(otherPath));
        QCOMPARE(reported(spy).mid(before), QStringList{otherPath});
        wm.activate(ownSecond);
        QVERIFY(next(ownPath));
        before = spy.count();
        wm.destroy(ownSecond);
        QVERIFY(next(QString()));
        // Its end is told once, and a later change again.
        wm.activate(theirs);
        QVERIFY(next(otherPath));
        QCOMPARE(reported(spy).mid(before), (QStringList{QString(), otherPath}));
    }
};

QTEST_GUILESS_MAIN(TestForegroundWindows)
#include "tst_foreground_windows.moc"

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

    quint32 createWindow(quint32 processId)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_pid, XCB_ATOM_CARDINAL, 32, 1, &processId);
        xcb_flush(m_connection);
        return window;
    }
    void activate(quint32 window)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_active, XCB_ATOM_WINDOW, 32, 1, &window);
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

    void x11ActiveWindow()
    {
        QString xvfb = qEnvironmentVariable("TAVRIN_XVFB");
        if (xvfb.isEmpty())
            xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess server;
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("64x64x24")});
        if (!server.waitForStarted(5000))
            QSKIP("Xvfb could not be started");
        while (!server.canReadLine() && server.waitForReadyRead(10000)) {
        }
        const QByteArray number = server.readLine().trimmed();
        if (number.isEmpty()) {
            server.kill();
            server.waitForFinished();
            QSKIP("Xvfb gave no display");
        }
        const QByteArray display = ':' + number;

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
        server.kill();
        server.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestForegroundWindows)
#include "tst_foreground_windows.moc"

// The window test's driver: the window manager for the whole run, a home
// of its own for each case, the program started, grabbed and clicked.

#include "app/mainwindowgui/MainWindowGui.h"
#include "app/mainwindowgui/DBusTray.h"
#include "common/HttpsTestServer.h"
#include "platform/FakeNotificationServer.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

bool rootHasProperty(const QByteArray &name)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool found = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_ANY, 0, 1), nullptr);
            found = property && property->type != XCB_ATOM_NONE;
            free(property);
        }
        free(atom);
    }
    xcb_disconnect(connection);
    return found;
}

namespace {

// The threads of processes as the kernel tells them: how long each has
// waited for a processor so far, in ns, by its id (the second number of its
// schedstat), and whether one of them waits for the disk now (its state D,
// as a start that pages its program in from a busy disk).
struct Threads
{
    QHash<qint64, qint64> runQueueWaits;
    bool onTheDisk = false;
};

Threads threadsOf(const QList<qint64> &pids)
{
    Threads threads;
    for (const qint64 pid : pids) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
            const QList<QByteArray> fields =
                schedstat.open(QIODevice::ReadOnly) ? schedstat.readAll().split(' ') : QList<QByteArray>();
            if (fields.size() >= 2)
                threads.runQueueWaits.insert(task.toLongLong(), fields.at(1).toLongLong());
            // The state follows the name, which may hold anything but ends
            // with the line's last ')'.
            QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
            const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            const qsizetype nameEnd = line.lastIndexOf(')');
            if (nameEnd >= 0 && line.mid(nameEnd + 2, 1) == "D")
                threads.onTheDisk = true;
        }
    }
    return threads;
}

// What the tools run so far were kept from running, in all, in ns.
qint64 toolsHeldBack = 0;

// The X server that the wrapper started beside the test, 0 where there is
// none: what each step shows goes through it.
qint64 xServer()
{
    static const qint64 found = [] {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(::getppid()));
        if (!children.open(QIODevice::ReadOnly))
            return qint64(0);
        for (const QByteArray &child : children.readAll().split(' ')) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child)));
            if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Xvfb")
                return child.toLongLong();
        }
        return qint64(0);
    }();
    return found;
}

// The time processes have been given since it was made: the wall time less,
// for each stretch between two reads, the longest that one of their threads
// or the tools run meanwhile waited for a processor, or all of it where one
// waits for the disk at its end. A thread's wait for a processor is told
// once it runs again, so a stretch may give back what one before counted.
class GivenTime
{
public:
    explicit GivenTime(QList<qint64> pids)
        : m_pids(std::move(pids))
        , m_waits(threadsOf(m_pids).runQueueWaits)
        , m_tools(toolsHeldBack)
    {
        m_wall.start();
    }

    qint64 elapsedMs()
    {
        const qint64 wall = m_wall.nsecsElapsed();
        // Read at most ten times a second: a program has many threads.
        if (wall - m_read >= 100000000) {
            const Threads threads = threadsOf(m_pids);
            const QHash<qint64, qint64> &waits = threads.runQueueWaits;
            qint64 longest = threads.onTheDisk ? wall - m_read : toolsHeldBack - m_tools;
            for (auto it = waits.cbegin(); it != waits.cend(); ++it)
                longest = std::max(longest, it.value() - m_waits.value(it.key(), 0));
            m_given = std::max<qint64>(0, m_given + (wall - m_read) - longest);
            m_heldBack += longest;
            m_read = wall;
            m_waits = waits;
            m_tools = toolsHeldBack;
        }
        return m_given / 1000000;
    }
    [[nodiscard]] qint64 heldBackNs() const { return m_heldBack; }

private:
    QList<qint64> m_pids;
    QHash<qint64, qint64> m_waits;
    qint64 m_tools = 0;
    QElapsedTimer m_wall;
    qint64 m_read = 0;
    qint64 m_given = 0;
    qint64 m_heldBack = 0;
};

} // namespace

bool waitGiven(const std::function<bool()> &done, const QList<qint64> &pids, int timeoutMs)
{
    GivenTime given(QList<qint64>{QCoreApplication::applicationPid()} + pids);
    while (given.elapsedMs() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        QTest::qSleep(10);
    }
    return done();
}

QPoint subScreenIcon(int row)
{
    return QPoint(120, 132 + 56 * row);
}

bool alike(const QImage &first, const QImage &second)
{
    if (first.size() != second.size())
        return false;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (!colourNear(first.pixelColor(x, y), second.pixelColor(x, y), 8))
                return false;
        }
    }
    return true;
}

bool subScreenBand(const QImage &image, int row)
{
    return image.pixelColor(subScreenIcon(row) - QPoint(40, 0)) != neutral800;
}

bool subScreenToolTip(const QImage &image, int row)
{
    for (int x = subScreenIcon(row).x(); x < 168; ++x) {
        if (image.pixelColor(x, subScreenIcon(row).y() - 36) == QColor(Qt::white))
            return true;
    }
    return false;
}

QPoint pollingRateBox(int firmwareView)
{
    return QPoint(470, 146 + firmwareView);
}

bool accentAt(const QImage &image, const QPoint &centre)
{
    for (int y = centre.y() - 12; y < centre.y() + 12; ++y) {
        for (int x = centre.x() - 12; x < centre.x() + 12; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() > 70 && colour.green() < 170 && colour.blue() < 90)
                return true;
        }
    }
    return false;
}

bool selectedTint(const QImage &image, const QPoint &centre)
{
    const QColor colour = image.pixelColor(centre);
    return colour.red() - colour.blue() > 60 && colour.red() - colour.green() > 20;
}

bool bannerShown(const QImage &image)
{
    static const QImage picture(QStringLiteral(TAVRIN_BUILTIN_BANNER));
    for (const QPoint point : {QPoint(636, 110), QPoint(1090, 104), QPoint(120, 100), QPoint(36, 180), QPoint(76, 180)}) {
        if (picture.isNull() || !colourNear(image.pixelColor(bannerOrigin + point), picture.pixelColor(point), 8))
            return false;
    }
    return true;
}

QString runTool(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool started = tool.waitForStarted();
    // The tool's own time: what a loaded machine keeps it waiting is
    // neither its time-out nor that of the step that runs it.
    GivenTime given({tool.processId(), xServer()});
    while (started && tool.state() != QProcess::NotRunning && given.elapsedMs() < 30000)
        tool.waitForFinished(100);
    toolsHeldBack += given.heldBackNs();
    const bool finished = started && tool.state() == QProcess::NotRunning;
    if (!finished) {
        tool.kill();
        tool.waitForFinished();
    }
    if (ok)
        *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

bool xdotool(const QStringList &arguments)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), arguments, &ok);
    return ok;
}

namespace {

// A connection of its own to the test's X server, for the steps that read
// or change what the window manager and the windows hold.
class XConnection
{
public:
    XConnection()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (!xcb_connection_has_error(m_connection))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XConnection() { xcb_disconnect(m_connection); }

    bool connected() const { return m_root != XCB_WINDOW_NONE; }
    // The first 32-bit item of the property `name` of the window (the
    // root's for 0), none where the window or the property is missing;
    // `take` removes the property too.
    std::optional<quint32> cardinal(quint32 window, const char *name, bool take = false)
    {
        if (!connected())
            return std::nullopt;
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, uint16_t(strlen(name)), name), nullptr);
        std::optional<quint32> value;
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, take, window ? window : m_root, atom->atom, XCB_ATOM_ANY, 0, 1),
                nullptr);
            if (property && property->format == 32 && xcb_get_property_value_length(property) >= 4)
                value = *static_cast<const quint32 *>(xcb_get_property_value(property));
            free(property);
        }
        free(atom);
        return value;
    }
    bool exists(quint32 window)
    {
        if (!connected())
            return false;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        free(attributes);
        return attributes != nullptr;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace

int wmState(quint32 window)
{
    return int(XConnection().cardinal(window, "WM_STATE").value_or(withdrawnState));
}

quint32 activeWindow()
{
    return XConnection().cardinal(0, "_NET_ACTIVE_WINDOW").value_or(0);
}

std::optional<quint32> desktopOf(quint32 window)
{
    return XConnection().cardinal(window, window ? "_NET_WM_DESKTOP" : "_NET_CURRENT_DESKTOP");
}

bool takeProcessId(quint32 window)
{
    XConnection connection;
    return connection.cardinal(window, "_NET_WM_PID", true) && !connection.cardinal(window, "_NET_WM_PID");
}

bool windowExists(quint32 window)
{
    return XConnection().exists(window);
}

QString clipboardText()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QString text;
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return text;
    }
    const auto atom = [connection](const QByteArray &name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t into = atom("TAVRIN_TEST_CLIPBOARD");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The owner hands the text over into a property of a window of ours.
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    xcb_convert_selection(connection, window, clipboard, utf8, into, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::optional<xcb_atom_t> answer;
    (void)waitGiven([&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
                answer = reinterpret_cast<xcb_selection_notify_event_t *>(event)->property;
            free(event);
        }
        return answer.has_value() || xcb_connection_has_error(connection);
    }, {}, 10000);
    // No owner, or none that gives text, answers with no property.
    if (answer && *answer != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 1, window, *answer, XCB_ATOM_ANY, 0, 1 << 16), nullptr);
        if (property && property->type == utf8)
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(property)),
                                     xcb_get_property_value_length(property));
        free(property);
    }
    xcb_destroy_window(connection, window);
    xcb_disconnect(connection);
    return text;
}

namespace {

bool groundAt(const QImage &image, int x, int y)
{
    return colourNear(image.pixelColor(x, y), neutral800, 3);
}

} // namespace

bool plainRow(const QImage &image, int y, int left, int right)
{
    for (int x = left; x <= right; ++x) {
        if (!groundAt(image, x, y))
            return false;
    }
    return true;
}

std::optional<QRect> pictureBox(const QImage &image, const QRect &area, int band)
{
    int y = area.top();
    while (y <= area.bottom() && plainRow(image, y, area.left(), area.right()))
        ++y;
    for (int plain = 0; y <= area.bottom() && plain < band; ++y)
        plain = plainRow(image, y, area.left(), area.right()) ? plain + 1 : 0;
    QRect box;
    for (; y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!groundAt(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box.isEmpty() ? std::nullopt : std::optional<QRect>(box);
}

bool colourNear(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

std::optional<QPoint> colourIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (colourNear(image.pixelColor(x, y), colour, tolerance))
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional<QPoint>(found.center());
}

std::optional<QRect> accentBox(const QImage &image, const QRect &area)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() > 90 && colour.green() < 150 && colour.blue() < 60)
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional<QRect>(found);
}

std::optional<QPoint> buttonIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            if (x <= area.right() && colourNear(image.pixelColor(x, y), colour, tolerance)) {
                ++run;
                continue;
            }
            if (run >= 60)
                found = found.united(QRect(x - run, y, run, 1));
            run = 0;
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional<QPoint>(found.center());
}

QRect dialogArea(const QRect &window)
{
    return QRect(window.width() / 2 - 260, window.height() / 2 - 160, 520, 320);
}

bool fileDialogShown(const QImage &image)
{
    return image.pixelColor(fileDialogList) == QColor(0x2C, 0x2E, 0x31)
           && image.pixelColor(fileDialogGround) == QColor(0x12, 0x12, 0x12)
           && image.pixelColor(fileDialogFieldInside) == QColor(Qt::black);
}

bool pointerTo(const QPoint &point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

bool button(const char *action)
{
    return xdotool({QString::fromLatin1(action), QStringLiteral("1")});
}

bool keys(const QStringList &names)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + names);
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &entry : value.toArray())
        texts.append(entry.toString());
    return texts;
}

void TestMainWindowGui::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs on a virtual X server");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing (scripts/packages.txt)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(),
             "openbox is missing (scripts/packages.txt)");
    // Groups run side by side, and any of them may save a picture first.
    QVERIFY(QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS)));
    QVERIFY(!rootHasProperty("_NET_SUPPORTING_WM_CHECK"));
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    QVERIFY(waitGiven([] { return rootHasProperty("_NET_SUPPORTING_WM_CHECK"); }, {m_windowManager.processId()}));
}

void TestMainWindowGui::cleanupTestCase()
{
    m_windowManager.terminate();
    m_windowManager.waitForFinished(30000);
}

void TestMainWindowGui::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // No firmware server to reach.
    QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).path()));
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[FwUpdate]\nserverUrl=https://127.0.0.1:9/\n");
    m_output.clear();
    m_window = 0;
    m_programPath = QStringLiteral(TAVRIN_PROGRAM);
    m_programWrapper.clear();
    m_extraEnvironment.clear();
    m_alongside.clear();
    m_extraLoggingRules.clear();
    m_outputLogs.clear();
    m_logsRead.clear();
    m_program.setStandardOutputFile(QString());
    m_shotPrefix.clear();
    m_steadyPart = QRect();
    m_restRead = 0;
    m_restTail.clear();
    m_rest = {};
}

void TestMainWindowGui::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        stopProgram();
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(30000);
        }
    }
    // The pointer leaves no button held for the next case.
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (QTest::currentTestFailed())
        qWarning().noquote() << m_output;
}

QProcessEnvironment TestMainWindowGui::programEnvironment() const
{
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The window's start and presses, the active device.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("app_main.debug=true\nui.core_model.debug=true\nqt.qpa.input.events.debug=true\n"
                              "tandem.emulation_transport.debug=true\napp_main.rest.debug=true")
                   + m_extraLoggingRules);
    // No session bus but the case's own: no portal, no tray host.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (const QString &key : m_extraEnvironment.keys())
        env.insert(key, m_extraEnvironment.value(key));
    return env;
}

bool TestMainWindowGui::startProgram(const QStringList &emulated, int devices)
{
    m_program.setProcessEnvironment(programEnvironment());
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    if (!emulated.isEmpty())
        arguments << QStringLiteral("--emulate") << emulated.join(QLatin1Char(','));
    // A restart keeps the last run's output: its lines and window count for nothing.
    const QString firstFrame = QStringLiteral("Main window first frame");
    const QString initialized = QStringLiteral("Device initialized");
    const int frames = int(m_output.count(firstFrame));
    const int initializedBefore = int(m_output.count(initialized));
    m_window = 0;
    if (m_programWrapper.isEmpty())
        m_program.start(m_programPath, arguments);
    else
        m_program.start(m_programWrapper.first(), m_programWrapper.mid(1) + QStringList {m_programPath} + arguments);
    if (!m_program.waitForStarted() || !waitForOutput(firstFrame, frames + 1))
        return false;
    if (devices > 0 && !waitForOutput(initialized, initializedBefore + devices))
        return false;
    const bool found = waitUntil([&] {
        bool ok = false;
        const QString ids = runTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                     QStringLiteral("^Tavrin$")},
                                    &ok);
        if (ok && !ids.isEmpty())
            m_window = ids.split(QLatin1Char('\n')).constFirst().toUInt();
        return m_window != 0;
    });
    if (!found)
        return false;
    return waitForGeometry([](const QRect &rect) { return !rect.isEmpty(); });
}

std::optional<QRect> TestMainWindowGui::geometry() const
{
    bool ok = false;
    const QString shell = runTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                   QString::number(m_window)},
                                  &ok);
    if (!ok)
        return std::nullopt;
    QHash<QString, int> values;
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QImage TestMainWindowGui::grab(const QString &name) const
{
    // Read back from the test's own folder: the named copy is only written.
    const QString file = m_home->filePath(QStringLiteral("grab.png"));
    bool ok = false;
    runTool(QStringLiteral(TAVRIN_SCREENSHOT_PROGRAM),
            {file, QString::number(m_geometry.x()), QString::number(m_geometry.y()),
             QString::number(m_geometry.width()), QString::number(m_geometry.height())},
            &ok);
    const QImage image = ok ? QImage(file) : QImage();
    if (image.isNull() || name.isEmpty())
        return image;
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    return shots.mkpath(QStringLiteral(".")) && image.save(shots.filePath(name)) ? image : QImage();
}

bool TestMainWindowGui::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    bool met = false;
    waitGiven([&] { return (met = done()) || m_program.state() == QProcess::NotRunning; },
              QList<qint64>{m_program.processId(), m_windowManager.processId(), xServer()} + m_alongside, timeoutMs);
    // Its last output is read once it has ended.
    return met || (m_program.state() == QProcess::NotRunning && done());
}

bool TestMainWindowGui::waitForOutput(const QString &text, int count, int timeoutMs)
{
    return waitUntil(
        [&] {
            takeOutput();
            return m_output.count(text) >= count;
        },
        timeoutMs);
}

void TestMainWindowGui::useBusOf(const DBusTray &tray)
{
    m_extraEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), tray.busAddress());
    m_alongside.append(tray.busProcessId());
}

bool TestMainWindowGui::waitForGeometry(const std::function<bool(const QRect &)> &condition)
{
    return waitUntil([&] {
        const std::optional<QRect> rect = geometry();
        if (rect)
            m_geometry = *rect;
        return rect && condition(*rect);
    });
}

bool TestMainWindowGui::waitForImage(const std::function<bool(const QImage &)> &shown)
{
    return waitUntil([&] {
        const QImage image = grab();
        return !image.isNull() && shown(image);
    });
}

void TestMainWindowGui::takeOutput()
{
    if (m_outputLogs.isEmpty()) {
        m_output += QString::fromUtf8(m_program.readAll());
        return;
    }
    // Oldest first; a file is only appended to, and pruned long after it
    // was last written.
    const QDir logs(m_outputLogs);
    for (const QString &name : logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
        QFile file(logs.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_logsRead.value(name)))
            continue;
        // Whole lines only: the last one may still be being written.
        const QByteArray more = file.readAll();
        const qsizetype end = more.lastIndexOf('\n') + 1;
        m_output += QString::fromUtf8(more.left(end));
        m_logsRead[name] += end;
    }
}

void TestMainWindowGui::readRest()
{
    takeOutput();
    static const QString told = QStringLiteral("Main window shown ");
    // A case that cleared the output has it read anew.
    if (m_restRead > m_output.size() || QStringView(m_output).left(m_restRead).right(m_restTail.size()) != m_restTail)
        m_restRead = 0;
    // Whole lines only: the last one may still be being written.
    const qsizetype end = m_output.lastIndexOf(QLatin1Char('\n'));
    for (qsizetype at = m_output.indexOf(told, m_restRead); at >= 0 && at < end; at = m_output.indexOf(told, at + 1)) {
        const qsizetype lineEnd = m_output.indexOf(QLatin1Char('\n'), at);
        ++m_rest.shown;
        m_rest.atRest = QStringView(m_output).mid(at, lineEnd - at).trimmed().endsWith(QLatin1String("at rest"));
        if (!m_rest.atRest)
            ++m_rest.moving;
        m_restRead = lineEnd;
    }
    m_restTail = m_output.mid(m_restRead - qMin<qsizetype>(m_restRead, 80), qMin<qsizetype>(m_restRead, 80));
}

QImage TestMainWindowGui::settled(const std::function<bool(const QImage &)> &shown)
{
    QImage last;
    QImage current;
    const bool steady = waitUntil(
        [&] {
            readRest();
            const RestState before = m_rest;
            if (!before.atRest)
                return false;
            last = current;
            current = grab();
            readRest();
            if (current.isNull() || !shown(current))
                return false;
            // Nothing moved from before the grab to after it. The whole
            // window: nothing was drawn meanwhile either. A part: what else
            // is drawn goes on, and the part is the same in a grab before.
            if (m_rest.moving != before.moving || !m_rest.atRest)
                return false;
            return m_steadyPart.isNull() ? m_rest.shown == before.shown
                                         : !last.isNull() && current.copy(m_steadyPart) == last.copy(m_steadyPart);
        });
    return steady ? current : QImage();
}

QImage TestMainWindowGui::frozen(const std::function<bool(const QImage &)> &shown)
{
    const auto pid = pid_t(m_program.processId());
    QImage image;
    const bool seen = waitUntil(
        [&] {
            readRest();
            if (!m_rest.atRest || ::kill(pid, SIGSTOP) != 0)
                return false;
            // Every frame it told before it stopped is read now: the last
            // one is what the screen shows.
            readRest();
            image = m_rest.atRest ? grab() : QImage();
            ::kill(pid, SIGCONT);
            return !image.isNull() && shown(image);
        });
    return seen ? image : QImage();
}

bool TestMainWindowGui::chooseDevice(const QPoint &tile, const QString &device)
{
    // This click's choice, not one a run before a restart told.
    const QString chosen = QStringLiteral("Update active device ") + device;
    takeOutput();
    const int before = int(m_output.count(chosen));
    return pointerTo(offWindow)
           && waitForImage([&](const QImage &image) { return image.pixelColor(tile) != homeBackground; })
           && clickAt(tile) && waitForOutput(chosen, before + 1);
}

bool TestMainWindowGui::openSubScreen(const QPoint &tile, const QString &device, int row)
{
    if (!chooseDevice(tile, device))
        return false;
    if (row > 0 && !clickAt(subScreenIcon(row)))
        return false;
    return pointerTo(offWindow)
           && !settled([&](const QImage &image) { return accentAt(image, subScreenIcon(row)); }).isNull();
}

bool TestMainWindowGui::stopProgram()
{
    if (m_program.state() == QProcess::NotRunning || ::kill(pid_t(m_program.processId()), SIGTERM) != 0)
        return false;
    waitUntil([] { return false; });
    takeOutput();
    return m_program.state() == QProcess::NotRunning;
}

bool TestMainWindowGui::typeAtAHandsPace(const QPoint &box, const QString &typed, int minimum, int maximum,
                                         const std::function<int()> &held)
{
    if (typed.isEmpty() || !clickAt(box) || !keys({QStringLiteral("ctrl+a")}))
        return false;
    for (qsizetype digits = 1; digits < typed.size(); ++digits) {
        const int number = typed.left(digits).toInt();
        if (!keys({QString(typed.at(digits - 1))})
            || (number >= minimum && number <= maximum
                && !waitUntil([&] { return held() == number; })))
            return false;
    }
    return keyRead(typed.right(1), box + QPoint(0, 40));
}

bool TestMainWindowGui::useTestProgram(const HttpsTestServer &server)
{
    if (!server.isListening())
        return false;
    const QString authority = m_home->filePath(QStringLiteral("authority.pem"));
    QFile pem(authority);
    if (!pem.open(QIODevice::WriteOnly) || pem.write(server.certificate().toPem()) <= 0)
        return false;
    pem.close();
    m_programPath = QStringLiteral(TAVRIN_TEST_PROGRAM);
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_CA"), authority);
    return true;
}

QHash<int, QJsonObject> TestMainWindowGui::boundKeys(int modelId, int layer) const
{
    QHash<int, QJsonObject> keys;
    for (const QJsonValue &entry : emulatedBindings(modelId).value(QStringLiteral("layers")).toArray()) {
        if (entry.toObject().value(QStringLiteral("layer")).toInt() != layer)
            continue;
        for (const QJsonValue &key : entry.toObject().value(QStringLiteral("keys")).toArray())
            keys.insert(key.toObject().value(QStringLiteral("id")).toInt(), key.toObject());
    }
    return keys;
}

int main(int argc, char *argv[])
{
    // The notification server a case's bus starts.
    if (StartedNotificationServer::asked(argc, argv))
        return StartedNotificationServer::serve(argc, argv);
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMainWindowGui test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

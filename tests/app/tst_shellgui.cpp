// The program as a new user starts it, on a virtual X server: the main
// window shows, bearing the program's icon; started in the tray it maps nothing; a second start hands
// over, ends with 0 and logs nothing, and the first shows its window, or
// leaves it as it is for a start with --minimize; beside a stopped first it
// says in a window that the first did not answer; a lock left empty is taken
// over; without a private folder for its lock it says why in a window; while
// the installer holds its lock the program warns and ends with 1; closed to
// the tray and opened again it paints, with the environment's scene graph or
// the one the machine's render nodes choose; it starts on the X display it
// is given, however it is given. Screenshots go to the build tree.

#include "common/DriverLibraries.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <utility>
#include <sys/file.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// The top-level window of the X server named `title` that is mapped, and
// where it is.
std::optional<std::pair<xcb_window_t, QRect>> findMapped(xcb_connection_t *connection, const QByteArray &title)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    std::optional<std::pair<xcb_window_t, QRect>> found;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // The largest so named: the tray icon's small window may bear the
        // program's name too.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t *attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!viewable)
                continue;
            xcb_get_property_reply_t *name = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
            const QByteArray text = name ? QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                                                      xcb_get_property_value_length(name))
                                         : QByteArray();
            free(name);
            if (text != title)
                continue;
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
            if (geometry && (!found || geometry->width * geometry->height > found->second.width() * found->second.height()))
                found = std::pair(children[i], QRect(geometry->x, geometry->y, geometry->width, geometry->height));
            free(geometry);
        }
        free(tree);
    }
    return found;
}

std::optional<QRect> mappedWindow(const QByteArray &title)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    std::optional<QRect> found;
    if (!xcb_connection_has_error(connection)) {
        if (const auto window = findMapped(connection, title))
            found = window->second;
    }
    xcb_disconnect(connection);
    return found;
}

// Every top-level window the X server maps from its creation on, told by
// the server's own map events on the root (no window manager runs here).
class MapWatcher
{
public:
    MapWatcher()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
        m_listening = !error;
        free(error);
    }
    ~MapWatcher() { xcb_disconnect(m_connection); }
    MapWatcher(const MapWatcher &) = delete;
    MapWatcher &operator=(const MapWatcher &) = delete;

    bool isListening() const { return m_listening; }
    // The titles of the windows mapped so far. A round trip first: every
    // map the server made before it is among the events then.
    QList<QByteArray> mapped()
    {
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == m_root)
                    m_mapped.append(title(map->window));
            }
            free(event);
        }
        return m_mapped;
    }

private:
    QByteArray title(xcb_window_t window) const
    {
        xcb_get_property_reply_t *name = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
        const QByteArray text = name ? QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                                                  xcb_get_property_value_length(name))
                                     : QByteArray();
        free(name);
        return text;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    bool m_listening = false;
    QList<QByteArray> m_mapped;
};

// How many pixels of each block of `size` pixels along the title bar (the
// strip 24 high at the top) and down the side bar (the column 72 wide below
// it) stand out from their black: where icons and buttons are drawn.
QList<int> inkByBlock(const QImage &window, int size = 8)
{
    QList<int> ink;
    const auto count = [&window](const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = window.pixelColor(x, y);
                n += std::max({c.red(), c.green(), c.blue()}) > 48 ? 1 : 0;
            }
        }
        return n;
    };
    for (int x = 0; x + size <= window.width(); x += size)
        ink.append(count(QRect(x, 0, size, 24)));
    for (int y = 24; y + size <= window.height(); y += size)
        ink.append(count(QRect(0, y, 72, size)));
    return ink;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The pictures the mapped window named `title` gives a task bar or switcher
// as its icon (_NET_WM_ICON), each with some of it drawn.
QList<QImage> windowIcon(const QByteArray &title)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QList<QImage> pictures;
    if (!xcb_connection_has_error(connection)) {
        if (const auto window = findMapped(connection, title)) {
            xcb_get_property_reply_t *icon = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, window->first, internAtom(connection, "_NET_WM_ICON"),
                                 XCB_ATOM_CARDINAL, 0, 1 << 20),
                nullptr);
            if (icon && icon->format == 32) {
                // Each picture: its width, its height, then its ARGB pixels.
                const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(icon));
                const qint64 length = xcb_get_property_value_length(icon) / 4;
                for (qint64 at = 0; at + 2 <= length;) {
                    const qint64 width = data[at];
                    const qint64 height = data[at + 1];
                    if (width <= 0 || height <= 0 || at + 2 + width * height > length)
                        break;
                    const uint32_t *pixels = data + at + 2;
                    if (std::any_of(pixels, pixels + width * height, [](uint32_t argb) { return argb >> 24 > 0x80; }))
                        pictures.append(QImage(reinterpret_cast<const uchar *>(pixels), int(width), int(height),
                                               QImage::Format_ARGB32)
                                                .copy());
                    at += 2 + width * height;
                }
            }
            free(icon);
        }
    }
    xcb_disconnect(connection);
    return pictures;
}

// Stands in for a panel's tray: while the selection is owned the program
// counts a tray as there, and closing its window leaves it running.
class TrayOwner
{
public:
    TrayOwner()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t owner = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, owner, internAtom(m_connection, "_NET_SYSTEM_TRAY_S0"),
                                XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~TrayOwner() { xcb_disconnect(m_connection); }
    TrayOwner(const TrayOwner &) = delete;
    TrayOwner &operator=(const TrayOwner &) = delete;

private:
    xcb_connection_t *m_connection;
};

// Asks the mapped top-level window named `title` to close, as a window
// manager's close button does; false when there is none.
bool closeWindow(const QByteArray &title)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool closed = false;
    if (!xcb_connection_has_error(connection)) {
        if (const auto window = findMapped(connection, title)) {
            xcb_client_message_event_t event = {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window->first;
            event.type = internAtom(connection, "WM_PROTOCOLS");
            event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
            event.data.data32[1] = XCB_CURRENT_TIME;
            // Awaited: a request still unread when the connection closes may
            // never reach the window.
            xcb_generic_error_t *error = xcb_request_check(
                connection, xcb_send_event_checked(connection, 0, window->first, XCB_EVENT_MASK_NO_EVENT,
                                                   reinterpret_cast<const char *>(&event)));
            closed = !error;
            free(error);
        }
    }
    xcb_disconnect(connection);
    return closed;
}

qsizetype countLogFiles(const QString &home)
{
    qsizetype count = 0;
    QDirIterator files(home, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

} // namespace

class TestShellGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mainWindowShows();
    void secondStartHandsOver();
    void stoppedCopySaidInAWindow();
    void softwareSceneGraphKeepsTheFace();
    void installerLockHeld();
    void emptyLockIsTakenOver();
    void noPrivateFolderSaysSoInAWindow();
    void reopenedWindowPaints_data();
    void reopenedWindowPaints();
    void startsOnTheDisplayItFinds_data();
    void startsOnTheDisplayItFinds();

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true"));
        // No session bus: no portal, no tray host.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return env;
    }
    void start(QProcess &program, const QStringList &arguments,
               const QProcessEnvironment &env = QProcessEnvironment()) const
    {
        program.setProcessEnvironment(env.isEmpty() ? environment() : env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
    }
    static bool waitForOutput(QProcess &program, QString &output, const QString &text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                output += QString::fromUtf8(program.readAll());
                return output.contains(text) || program.state() == QProcess::NotRunning;
            },
            timeoutMs)
               && output.contains(text);
    }
    static bool quit(QProcess &program)
    {
        ::kill(program.processId(), SIGTERM);
        return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit
               && program.exitCode() == 0;
    }
    static QImage grabArea(const QRect &area)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage();
    }
    // The window with its face: the black title bar over the dark content.
    // Its first frame can be the background alone, the content coming a
    // frame later on a loaded machine.
    static bool showsItsFace(const QImage &shot)
    {
        return !shot.isNull() && shot.pixelColor(shot.width() / 2, 12) == QColor(0x00, 0x00, 0x00)
               && shot.pixelColor(shot.width() - 4, shot.height() - 4) == QColor(0x12, 0x12, 0x12);
    }
    static void saveScreenshot(const QRect &area, const QString &name)
    {
        const QImage shot = grabArea(area);
        QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS));
        QVERIFY(shot.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(name)));
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_first;
};

void TestShellGui::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on a virtual X server");
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // No firmware server to reach.
    const QString settings = m_home.filePath(QStringLiteral("data/Norvane/Tavrin/Tavrin.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[FwUpdate]\nserverUrl=https://127.0.0.1:9/\n");
    file.close();
    // Every tutorial completed: no popup over the window.
    QSettings(settings, QSettings::IniFormat)
        .setValue(QStringLiteral("Tutorial/completedTutorials"),
                  QStringLiteral("{ \"value0\": [ \"Application\", \"Kestrel\", \"Merlin\", \"FalconArc\" ] }"));
}

void TestShellGui::cleanup()
{
    if (m_first.state() != QProcess::NotRunning) {
        m_first.kill();
        m_first.waitForFinished(30000);
    }
}

void TestShellGui::mainWindowShows()
{
    start(m_first, {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
    std::optional<QRect> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = mappedWindow("Tavrin")).has_value(), 30000);
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Device initialized")), qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("App started v1.1.2")));

    // A first start: at 200, 200 in its smallest size, the black title bar
    // and side bar column over the dark content.
    QCOMPARE(*window, QRect(200, 200, 1360, 864));
    // The program's icon, for a task bar that finds no desktop entry for it.
    const QList<QImage> icon = windowIcon("Tavrin");
    const auto largest = std::max_element(icon.cbegin(), icon.cend(),
                                          [](const QImage &a, const QImage &b) { return a.width() < b.width(); });
    QVERIFY2(largest != icon.cend() && largest->width() >= 48, qPrintable(QStringLiteral("%1 pictures").arg(icon.size())));
    QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(largest->save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("window-icon.png"))));
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(showsItsFace(shot = grabArea(*window)), 30000);
    QCOMPARE(shot.pixelColor(36, 200), QColor(0x00, 0x00, 0x00));
    saveScreenshot(*window, QStringLiteral("main-window.png"));
    saveScreenshot(QRect(window->right() - 160, window->top(), 160, 24), QStringLiteral("main-window-title-bar.png"));
    QVERIFY(quit(m_first));
}

void TestShellGui::secondStartHandsOver()
{
    // Started in the tray, the window is never mapped, not even for a moment
    // (without a tray it would start minimised).
    const TrayOwner tray;
    MapWatcher maps;
    QVERIFY(maps.isListening());
    start(m_first, {QStringLiteral("--minimize")});
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("App started")), qPrintable(output));
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("platform.color_scheme")), qPrintable(output));
    QVERIFY2(maps.mapped().isEmpty(), maps.mapped().join(", ").constData());
    QVERIFY(!mappedWindow("Tavrin"));
    QVERIFY(!output.contains(QStringLiteral("Main window exposed")));
    const qsizetype logs = countLogFiles(m_home.path());
    QVERIFY(logs > 0);

    // Later starts with --minimize, as the desktop session's: nothing maps.
    // The second is heard once the program is back in its loop after the
    // first, whose windows would then have reached the server.
    for (int heard = 1; heard <= 2; ++heard) {
        QProcess minimized;
        start(minimized, {QStringLiteral("--minimize")});
        QVERIFY(minimized.waitForFinished(30000));
        QCOMPARE(minimized.exitCode(), 0);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         output += QString::fromUtf8(m_first.readAll());
                         return output.count(QStringLiteral("A later start with --minimize left the window as it was"))
                                == heard;
                     },
                     30000),
                 qPrintable(output));
    }
    QVERIFY2(maps.mapped().isEmpty(), maps.mapped().join(", ").constData());

    // A later start hands over, as the tray's Open does: the window maps and
    // paints its title bar and content.
    QProcess second;
    start(second, {});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QString secondOutput = QString::fromUtf8(second.readAll());
    QVERIFY2(!secondOutput.contains(QStringLiteral("App started")), qPrintable(secondOutput));
    QCOMPARE(countLogFiles(m_home.path()), logs);

    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
    QTRY_COMPARE_WITH_TIMEOUT(maps.mapped(), QList<QByteArray>{"Tavrin"}, 30000);
    std::optional<QRect> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = mappedWindow("Tavrin")).has_value(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(showsItsFace(grabArea(*window)), 30000);
    saveScreenshot(*window, QStringLiteral("main-window-after-second-start.png"));
    QVERIFY(quit(m_first));
}

// A first copy stopped (SIGSTOP) takes the second start's connection in its
// queue and never answers: the second start, from a launcher, says so in a
// window, closed by the user, and ends with 0 without a copy of its own.
void TestShellGui::stoppedCopySaidInAWindow()
{
    // In the tray: its own window maps nothing, so that the one that maps is
    // the second start's.
    const TrayOwner tray;
    start(m_first, {QStringLiteral("--minimize")});
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("platform.color_scheme")), qPrintable(output));
    QVERIFY(!mappedWindow("Tavrin"));
    QCOMPARE(::kill(pid_t(m_first.processId()), SIGSTOP), 0);
    auto resumed = qScopeGuard([this] { ::kill(pid_t(m_first.processId()), SIGCONT); });

    QProcess second;
    start(second, {});
    std::optional<QRect> box;
    QTRY_VERIFY_WITH_TIMEOUT((box = mappedWindow("Tavrin")).has_value() || second.state() == QProcess::NotRunning,
                             30000);
    QString secondOutput = QString::fromUtf8(second.readAll());
    QVERIFY2(box, qPrintable(secondOutput));
    saveScreenshot(*box, QStringLiteral("copy-did-not-answer.png"));
    QVERIFY(closeWindow("Tavrin"));
    QVERIFY(second.waitForFinished(30000));
    secondOutput += QString::fromUtf8(second.readAll());
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(secondOutput.contains(QStringLiteral("Tavrin runs already but did not answer within 1000 ms")),
             qPrintable(secondOutput));
    QVERIFY2(!secondOutput.contains(QStringLiteral("App started")), qPrintable(secondOutput));
    resumed.dismiss();
    ::kill(pid_t(m_first.processId()), SIGCONT);
    QVERIFY(quit(m_first));
}

// Without shaders (the software scene graph, what a machine without working
// OpenGL gets) the title bar's logo and buttons and the side bar's icons are
// drawn where OpenGL draws them.
void TestShellGui::softwareSceneGraphKeepsTheFace()
{
    const auto settledShot = [this](const QProcessEnvironment &env, QImage &shot) {
        start(m_first, {QStringLiteral("--emulate"), QStringLiteral("kestrel")}, env);
        QString output;
        QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
        QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Device initialized")), qPrintable(output));
        std::optional<QRect> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = mappedWindow("Tavrin")).has_value(), 30000);
        // Two grabs alike in the bars: the side bar has taken in the keyboard.
        const auto grab = [&window] { return grabArea(*window); };
        QList<int> previous = inkByBlock(grab());
        const auto settled = [&] {
            shot = grab();
            const QList<int> ink = inkByBlock(shot);
            return std::exchange(previous, ink) == ink;
        };
        // The macro looks once more after the loop; a look that compares
        // grabs must not run again once it has found two alike.
        bool alike = false;
        QTRY_VERIFY_WITH_TIMEOUT(alike || (alike = settled()), 30000);
        QVERIFY(quit(m_first));
    };
    QImage gl;
    settledShot(environment(), gl);
    if (QTest::currentTestFailed())
        return;
    QProcessEnvironment software = environment();
    software.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    QImage drawn;
    settledShot(software, drawn);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(drawn.size(), gl.size());
    QDir().mkpath(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(drawn.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("main-window-software.png"))));

    const QList<int> expected = inkByBlock(gl);
    const QList<int> actual = inkByBlock(drawn);
    int inked = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected.at(i) < 10)
            continue;
        ++inked;
        QVERIFY2(actual.at(i) * 4 >= expected.at(i),
                 qPrintable(QStringLiteral("block %1: %2 pixels drawn, %3 with OpenGL")
                                .arg(i).arg(actual.at(i)).arg(expected.at(i))));
    }
    // The logo, three window buttons and the side bar's icons at the least.
    QVERIFY2(inked >= 8, qPrintable(QString::number(inked)));
}

void TestShellGui::installerLockHeld()
{
    const QString lockPath = QDir(m_runtime.path()).filePath(QStringLiteral("Tavrin-installer.lock"));
    const int installer = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(installer >= 0);
    auto release = qScopeGuard([installer] { ::close(installer); });
    QVERIFY(::flock(installer, LOCK_EX | LOCK_NB) == 0);

    // Started from a launcher, the refusal is a window, closed by the user.
    QProcess blocked;
    start(blocked, {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    std::optional<QRect> box;
    QTRY_VERIFY_WITH_TIMEOUT((box = mappedWindow("Tavrin")).has_value(), 30000);
    saveScreenshot(*box, QStringLiteral("installer-running.png"));
    QVERIFY(closeWindow("Tavrin"));
    QVERIFY(blocked.waitForFinished(30000));
    const QString output = QString::fromUtf8(blocked.readAll());
    QCOMPARE(blocked.exitStatus(), QProcess::NormalExit);
    QCOMPARE(blocked.exitCode(), 1);
    QVERIFY2(output.contains(QStringLiteral("W [")) &&
                 output.contains(QStringLiteral("app_main: Cannot start application while the installer is active")),
             qPrintable(output));
    QVERIFY(!output.contains(QStringLiteral("Device manifest")));

    // Once the installer is gone, the program starts.
    release.dismiss();
    ::close(installer);
    start(m_first, {});
    QString started;
    QVERIFY2(waitForOutput(m_first, started, QStringLiteral("Main window first frame")), qPrintable(started));
    QVERIFY(quit(m_first));
}

// Left empty by a kill or a power loss between its making and its writing,
// the lock holds no start.
void TestShellGui::emptyLockIsTakenOver()
{
    const QString lockPath = QDir(m_runtime.path()).filePath(QStringLiteral("Tavrin.lock"));
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    start(m_first, {});
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
    QTRY_VERIFY_WITH_TIMEOUT(mappedWindow("Tavrin").has_value(), 30000);
    QVERIFY2(output.contains(QStringLiteral("Took over %1").arg(lockPath)), qPrintable(output));
    QVERIFY(quit(m_first));
}

// Started from a launcher, with no terminal to read: the refusal is a window.
void TestShellGui::noPrivateFolderSaysSoInAWindow()
{
    const QString plain = m_home.filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const char *name : {"TMPDIR", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), plain + QStringLiteral("/below"));
    start(m_first, {}, env);
    std::optional<QRect> box;
    QTRY_VERIFY_WITH_TIMEOUT((box = mappedWindow("Tavrin")).has_value(), 30000);
    saveScreenshot(*box, QStringLiteral("no-private-folder.png"));
    QCOMPARE(m_first.state(), QProcess::Running);
    QVERIFY(closeWindow("Tavrin"));
    QVERIFY(m_first.waitForFinished(30000));
    const QString output = QString::fromUtf8(m_first.readAll());
    QCOMPARE(m_first.exitCode(), 1);
    QVERIFY2(output.contains(QStringLiteral("Tavrin cannot start: it found no folder of yours alone to keep its lock in")),
             qPrintable(output));
}

// Closed to the tray, the window goes with its graphics; opened again it is
// made anew, mapped and painted. The scene graph is the environment's where
// it names one; left to itself, the program draws with the software scene
// graph where the machine has no render node (this one's is read here),
// and then maps no graphics driver at any time. It says which once.
void TestShellGui::reopenedWindowPaints_data()
{
    QTest::addColumn<bool>("machineChooses");
    QTest::newRow("OpenGL set by the environment") << false;
    QTest::newRow("chosen by the machine") << true;
}

void TestShellGui::reopenedWindowPaints()
{
    QFETCH(bool, machineChooses);
    const bool gpu = !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
    QString choice = QStringLiteral("app_main: Scene graph: as QSG_RHI_BACKEND=opengl sets it");
    QProcessEnvironment env = environment();
    if (machineChooses) {
        env.remove(QStringLiteral("QSG_RHI_BACKEND"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        choice = gpu ? QStringLiteral("app_main: Scene graph: Qt Quick's default, on the GPU render node")
                     : QStringLiteral("app_main: Scene graph: software, no GPU render node found");
    }
    const bool software = machineChooses && !gpu;
    const auto noDriver = [this, software] {
        return !software || TestSupport::driverLibraries(QString::number(m_first.processId())).isEmpty();
    };

    const TrayOwner tray;
    start(m_first, {}, env);
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
    QTRY_VERIFY_WITH_TIMEOUT(mappedWindow("Tavrin").has_value(), 30000);
    QVERIFY2(output.contains(choice), qPrintable(output));
    QVERIFY2(noDriver(), qPrintable(TestSupport::driverLibraries(QString::number(m_first.processId())).join(", ")));
    // Asked again while it is still mapped: a request the program's first
    // moments let pass changes nothing.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     closeWindow("Tavrin");
                     output += QString::fromUtf8(m_first.readAll());
                     return output.contains(QStringLiteral("Main window hidden"));
                 },
                 30000),
             qPrintable(output.right(1500)));
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window released")), qPrintable(output.right(1500)));
    QVERIFY(!mappedWindow("Tavrin"));
    QCOMPARE(m_first.state(), QProcess::Running);
    QVERIFY2(noDriver(), qPrintable(TestSupport::driverLibraries(QString::number(m_first.processId())).join(", ")));

    MapWatcher maps;
    QVERIFY(maps.isListening());
    const qsizetype before = output.size();
    QProcess second;
    start(second, {}, env);
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     output += QString::fromUtf8(m_first.readAll());
                     return output.indexOf(QStringLiteral("Main window first frame"), before) > 0;
                 },
                 30000),
             qPrintable(output.right(1500)));
    QTRY_COMPARE_WITH_TIMEOUT(maps.mapped(), QList<QByteArray>{"Tavrin"}, 30000);
    std::optional<QRect> window;
    QTRY_VERIFY_WITH_TIMEOUT((window = mappedWindow("Tavrin")).has_value(), 30000);
    // Title bar and side bar drawn: the logo, buttons and icons have ink.
    const auto painted = [&] {
        const QImage shot = grabArea(*window);
        const QList<int> ink = inkByBlock(shot);
        return showsItsFace(shot) && std::count_if(ink.cbegin(), ink.cend(), [](int n) { return n >= 10; }) >= 8;
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(), 30000);
    saveScreenshot(*window, machineChooses ? QStringLiteral("main-window-reopened-machine-choice.png")
                                           : QStringLiteral("main-window-reopened.png"));
    QCOMPARE(output.count(QStringLiteral("Scene graph: ")), 1);
    QVERIFY2(noDriver(), qPrintable(TestSupport::driverLibraries(QString::number(m_first.processId())).join(", ")));
    QVERIFY(quit(m_first));
}

// Left to Qt's own choice of platform, given the display by -display alone,
// or in a Wayland session whose compositor is gone, the program finds this
// X server and shows its window there.
void TestShellGui::startsOnTheDisplayItFinds_data()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("variables");
    QTest::newRow("Qt's default platform on DISPLAY") << QStringList() << QStringList{"QT_QPA_PLATFORM"} << QStringList();
    QTest::newRow("-display, DISPLAY not set") << QStringList{"-display", display}
                                               << QStringList{"QT_QPA_PLATFORM", "DISPLAY"} << QStringList();
    QTest::newRow("a Wayland session, its compositor gone")
        << QStringList() << QStringList{"QT_QPA_PLATFORM"}
        << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=tavrin-no-compositor"};
}

void TestShellGui::startsOnTheDisplayItFinds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, variables);
    QProcessEnvironment env = environment();
    for (const QString &name : std::as_const(removed))
        env.remove(name);
    for (const QString &variable : std::as_const(variables))
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    start(m_first, arguments, env);
    QString output;
    QVERIFY2(waitForOutput(m_first, output, QStringLiteral("Main window first frame")), qPrintable(output));
    QTRY_VERIFY_WITH_TIMEOUT(mappedWindow("Tavrin").has_value(), 30000);
    QVERIFY(quit(m_first));
}

QTEST_MAIN(TestShellGui)
#include "tst_shellgui.moc"

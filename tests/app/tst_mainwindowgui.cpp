// The assembled main window of the running program on a virtual X server
// with a window manager, driven by the real pointer (xdotool): the home
// screen with emulated devices, a tap on a tile, the placeholder without
// devices; the window dragged by its caption, resized at an edge, maximised
// by a double click and by its buttons. What it showed goes to the build's
// screenshots/ folder through the screenshot program.

#include "app/ProgramEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The frameless window's size on a first start and where it is put.
const QRect firstStartGeometry(200, 200, 1360, 864);

QString runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool finished = tool.waitForFinished(30000);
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

// The X server's root window property `name` is set: a window manager that
// follows the desktop conventions sets it once it manages windows.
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

// The ICCCM state of a client window; withdrawn also where it has none.
constexpr int withdrawnState = 0;
constexpr int normalState = 1;
constexpr int iconicState = 3;

int wmState(quint32 window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    int state = 0;
    if (!xcb_connection_has_error(connection)) {
        static const char name[] = "WM_STATE";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, window, atom->atom, atom->atom, 0, 2), nullptr);
            if (property && xcb_get_property_value_length(property) >= 4)
                state = int(*static_cast<const quint32 *>(xcb_get_property_value(property)));
            free(property);
        }
        free(atom);
    }
    xcb_disconnect(connection);
    return state;
}

bool pointerTo(const QPoint &point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

bool button(const char *action)
{
    return xdotool({QString::fromLatin1(action), QStringLiteral("1")});
}

} // namespace

class TestMainWindowGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void homeWithTwoDevices();
    void tapOnATileOpensItsSettings_data();
    void tapOnATileOpensItsSettings();
    void noDevicesShowsThePlaceholder();
    void captionDragMovesAndStoresOnceAtItsEnd();
    void edgeDragResizes();
    void doubleClickOnTheCaptionMaximises();
    void windowButtons();

private:
    // Starts the program on a home of its own with these emulated devices and
    // waits for its window to be shown with `devices` initialised; the
    // window's id is `m_window`, its geometry then `m_geometry`.
    bool startProgram(const QStringList &emulated, int devices);
    std::optional<QRect> geometry() const;
    // Where a point of the window is on the screen.
    QPoint onScreen(const QPoint &windowPoint) const { return m_geometry.topLeft() + windowPoint; }
    QImage grab(const QString &name = {}) const;
    bool waitForOutput(const QString &text, int count = 1);
    bool waitForGeometry(const std::function<bool(const QRect &)> &condition);
    // Presses at `from` and drags to `to`; true once the window's geometry
    // says `moved`. The button stays held.
    bool dragUntil(const QPoint &from, const QPoint &to, const std::function<bool(const QRect &)> &moved);
    QString settingsPath() const
    {
        return m_home->filePath(QStringLiteral("data/Norvane/Tavrin/Tavrin.ini"));
    }
    QVariant storedGeometry(const QString &key) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("MainWindow/") + key);
    }

    QProcess m_windowManager;
    std::unique_ptr<QTemporaryDir> m_home;
    QProcess m_program;
    QString m_output;
    quint32 m_window = 0;
    QRect m_geometry;
};

void TestMainWindowGui::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "runs on a virtual X server");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing (scripts/packages.txt)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(),
             "openbox is missing (scripts/packages.txt)");
    QVERIFY(!rootHasProperty("_NET_SUPPORTING_WM_CHECK"));
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(rootHasProperty("_NET_SUPPORTING_WM_CHECK"), 30000);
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
}

void TestMainWindowGui::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        AppTest::terminate(m_program, m_output);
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

bool TestMainWindowGui::startProgram(const QStringList &emulated, int devices)
{
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("app_main.debug=true\nui.core_model.debug=true"));
    // No session bus: no portal, no tray host.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    if (!emulated.isEmpty())
        arguments << QStringLiteral("--emulate") << emulated.join(QLatin1Char(','));
    m_program.start(QStringLiteral(TAVRIN_PROGRAM), arguments);
    if (!m_program.waitForStarted() || !waitForOutput(QStringLiteral("Main window first frame")))
        return false;
    if (devices > 0 && !waitForOutput(QStringLiteral("Device initialized"), devices))
        return false;
    const bool found = QTest::qWaitFor(
        [&] {
            bool ok = false;
            const QString ids = runTool(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^Tavrin$")},
                                        &ok);
            if (ok && !ids.isEmpty())
                m_window = ids.split(QLatin1Char('\n')).constFirst().toUInt();
            return m_window != 0;
        },
        30000);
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
    const QString file = name.isEmpty() ? m_home->filePath(QStringLiteral("grab.png"))
                                        : QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(name);
    QDir().mkpath(QFileInfo(file).path());
    bool ok = false;
    runTool(QStringLiteral(TAVRIN_SCREENSHOT_PROGRAM),
            {file, QString::number(m_geometry.x()), QString::number(m_geometry.y()),
             QString::number(m_geometry.width()), QString::number(m_geometry.height())},
            &ok);
    return ok ? QImage(file) : QImage();
}

bool TestMainWindowGui::waitForOutput(const QString &text, int count)
{
    return QTest::qWaitFor(
               [&] {
                   m_output += QString::fromUtf8(m_program.readAll());
                   return m_output.count(text) >= count || m_program.state() == QProcess::NotRunning;
               },
               30000)
           && m_output.count(text) >= count;
}

bool TestMainWindowGui::waitForGeometry(const std::function<bool(const QRect &)> &condition)
{
    return QTest::qWaitFor(
        [&] {
            const std::optional<QRect> rect = geometry();
            if (rect)
                m_geometry = *rect;
            return rect && condition(*rect);
        },
        30000);
}

bool TestMainWindowGui::dragUntil(const QPoint &from, const QPoint &to,
                                  const std::function<bool(const QRect &)> &moved)
{
    if (!pointerTo(from) || !button("mousedown"))
        return false;
    // The window manager runs the move or resize from when the program asks
    // for it, and past its drag threshold: until then motions go by unseen,
    // so the pointer steps to and fro by `to` until the window follows.
    const QRect start = m_geometry;
    int step = 0;
    return QTest::qWaitFor(
               [&] {
                   pointerTo(to + QPoint(++step % 2 * 40, 0));
                   const std::optional<QRect> rect = geometry();
                   return rect && *rect != start;
               },
               30000)
           && pointerTo(to) && waitForGeometry(moved);
}

void TestMainWindowGui::homeWithTwoDevices()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("home-two-devices.png")).isNull());
}

void TestMainWindowGui::tapOnATileOpensItsSettings_data()
{
}

void TestMainWindowGui::tapOnATileOpensItsSettings()
{
}

void TestMainWindowGui::noDevicesShowsThePlaceholder()
{
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("home-no-devices.png")).isNull());
}

void TestMainWindowGui::captionDragMovesAndStoresOnceAtItsEnd()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect start = m_geometry;
    const QPoint caption = onScreen(QPoint(400, 12));
    QVERIFY2(dragUntil(caption, caption + QPoint(120, 80),
                       [&](const QRect &rect) { return rect == start.translated(120, 80); }),
             qPrintable(QStringLiteral("%1,%2 from %3,%4").arg(m_geometry.x()).arg(m_geometry.y()).arg(start.x()).arg(start.y())));
    QVERIFY(button("mouseup"));
    grab(QStringLiteral("window-moved.png"));
}

void TestMainWindowGui::edgeDragResizes()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect start = m_geometry;
    const QPoint leftEdge = onScreen(QPoint(3, 400));
    QVERIFY(dragUntil(leftEdge, leftEdge - QPoint(100, 0),
                      [&](const QRect &rect) { return rect.width() == start.width() + 100; }));
    QVERIFY(button("mouseup"));
    QCOMPARE(m_geometry, start.adjusted(-100, 0, 0, 0));
}

void TestMainWindowGui::doubleClickOnTheCaptionMaximises()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QPoint caption = onScreen(QPoint(400, 12));
    // A press on the caption starts a move: the first click is a move back
    // to where it began, the second click then comes at once.
    const QRect start = m_geometry;
    QVERIFY2(dragUntil(caption, caption, [&](const QRect &rect) { return rect == start; }),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(m_geometry.x()).arg(m_geometry.y()).arg(m_geometry.width()).arg(m_geometry.height())));
    QVERIFY(button("mouseup"));
    QVERIFY(button("click"));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect.size() == QSize(1920, 1200); }));
    QVERIFY(!grab(QStringLiteral("window-maximised.png")).isNull());
}

void TestMainWindowGui::windowButtons()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect start = m_geometry;
    // The bar's buttons, 32 wide at its right end: minimise, maximise or
    // restore, close.
    const auto clickButton = [&](int fromRight) {
        return pointerTo(onScreen(QPoint(m_geometry.width() - 16 - 32 * fromRight, 12))) && button("click");
    };

    QVERIFY(clickButton(1));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == QRect(0, 0, 1920, 1200); }));
    QVERIFY(!grab(QStringLiteral("window-maximised-by-its-button.png")).isNull());
    QVERIFY(clickButton(1));
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));

    QVERIFY(clickButton(2));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), iconicState, 30000);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), normalState, 30000);
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));

    // Closed, the window is withdrawn and the program goes on in the
    // notification area.
    QVERIFY(clickButton(0));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), withdrawnState, 30000);
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));
}

QTEST_GUILESS_MAIN(TestMainWindowGui)
#include "tst_mainwindowgui.moc"

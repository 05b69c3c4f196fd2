// The program's icon in a notification area of the test's own: its menu,
// opened by a right click, closes as every menu does and lies whole on the
// screen at each of its edges, its Check for Updates always answers with a
// balloon, and it brings the window back from another desktop, shown or
// minimised there; a start with "--minimize" with the tray and without one,
// and closing the window as the tray is then: one that came after the start
// keeps the program, one that went quits it, a D-Bus one that answers
// nothing at the close keeps the window in it, and one that answers nothing
// from before the start holds neither the window nor the quit; a found
// update's notice, clicked on a notification server, opens the window on
// its notifications, and a found update's notice starts the desktop's
// notification server where the bus starts it, though the tray is X's.

#include "app/mainwindowgui/DBusTray.h"
#include "app/mainwindowgui/MainWindowGui.h"
#include "common/HttpsTestServer.h"
#include "common/SilentServer.h"
#include "platform/FakeNotificationServer.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonArray>

#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <xcb/xcb.h>

namespace {

// The menu is the only top-level window of its size.
const QSize menuSize(204, 100);
// Its rows' middles from its top-left corner.
const QPoint openRow(100, 16);
const QPoint checkForUpdatesRow(100, 48);
// The screen's bottom-right corner, where the icon, its menu and its
// balloons are.
const QRect trayCorner(1120, 900, 800, 300);

// Where the top-level windows the X server shows are.
QList<QRect> shownWindows()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QList<QRect> found;
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return found;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
    for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t window = xcb_query_tree_children(tree)[i];
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            found.append(QRect(geometry->x, geometry->y, geometry->width, geometry->height));
        free(attributes);
        free(geometry);
    }
    free(tree);
    xcb_disconnect(connection);
    return found;
}

std::optional<QRect> shownMenu()
{
    for (const QRect &window : shownWindows()) {
        if (window.size() == menuSize)
            return window;
    }
    return std::nullopt;
}

// A balloon: a window in the corner other than the menu and the icon's.
bool balloonShown()
{
    const QList<QRect> windows = shownWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QRect &window) {
        return trayCorner.contains(window) && window.size() != menuSize && window.width() > 100;
    });
}

// The software server's index, offering `version`.
QByteArray softwareIndex(const QString &version)
{
    const QJsonObject index{{"version", version},
                            {"releaseDate", "2026-04-01T12:30:00.000Z"},
                            {"integrity", "AAAA"},
                            {"source", "Tavrin.deb"},
                            {"releaseNotes", "Faster start."}};
    return QJsonDocument(index).toJson(QJsonDocument::Compact);
}

// The notification area: started before the program, so that its icon
// docks there; the icon's middle once it has.
class TrayHost
{
public:
    ~TrayHost()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

    // On the screen's edge named, as tavrin_test_tray takes it.
    bool start(const QString &edge = QStringLiteral("bottom"))
    {
        m_process.start(QStringLiteral(TAVRIN_TEST_TRAY), {edge});
        if (!waitFor("tray ready "))
            return false;
        const QStringList place = m_output.section(QStringLiteral("tray ready "), 1).section(u'\n', 0, 0).split(u' ');
        if (place.size() != 4)
            return false;
        m_square = QRect(place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt());
        return true;
    }
    bool docked() { return waitFor("docked "); }
    // Ends, as a panel that goes: its selection and strip go with it.
    bool stop()
    {
        m_process.terminate();
        return m_process.waitForFinished(30000);
    }
    QPoint icon() const { return m_square.center(); }
    QRect square() const { return m_square; }

private:
    bool waitFor(const QString &text)
    {
        return QTest::qWaitFor(
                   [&] {
                       m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                       return m_output.contains(text) || m_process.state() == QProcess::NotRunning;
                   },
                   30000)
               && m_output.contains(text);
    }

    QProcess m_process;
    QString m_output;
    QRect m_square;
};

// A right click on the icon, until its menu shows: where it is. Each click
// lands on the other side of the icon from the last, as a hand's would: two
// presses at one spot in quick succession are a double click, which opens
// no menu.
std::optional<QRect> openMenu(const TrayHost &tray)
{
    static bool left = false;
    left = !left;
    const QPoint at = tray.icon() + QPoint(left ? -8 : 8, 0);
    std::optional<QRect> menu;
    if (pointerTo(at) && xdotool({QStringLiteral("click"), QStringLiteral("3")}))
        (void)QTest::qWaitFor([&] { return (menu = shownMenu()).has_value(); }, 30000);
    return menu;
}

bool menuCloses()
{
    return QTest::qWaitFor([] { return !shownMenu(); }, 30000);
}

// The shown menu drawn: its light ground beside the Quit row's text (no
// portal tells a dark desktop here).
bool menuDrawn(const QRect &menu, const QString &folder)
{
    const QString file = folder + QStringLiteral("/menu.png");
    bool ok = false;
    runTool(QStringLiteral(TAVRIN_SCREENSHOT_PROGRAM),
            {file, QString::number(menu.x()), QString::number(menu.y()), QString::number(menu.width()),
             QString::number(menu.height())},
            &ok);
    return ok && QImage(file).pixelColor(190, 84) == QColor(Qt::white);
}

bool saveTrayCorner(const QString &name)
{
    bool ok = false;
    runTool(QStringLiteral(TAVRIN_SCREENSHOT_PROGRAM),
            {QStringLiteral(TAVRIN_SCREENSHOTS "/") + name, QString::number(trayCorner.x()),
             QString::number(trayCorner.y()), QString::number(trayCorner.width()), QString::number(trayCorner.height())},
            &ok);
    return ok;
}

// Check for Updates from the icon's menu, then the balloon once `answered`
// has: how long the answer took from the click, or -1.
qint64 checkFromTheMenu(const TrayHost &tray, const std::function<bool()> &answered, const QString &shot)
{
    const std::optional<QRect> menu = openMenu(tray);
    if (!menu || !pointerTo(menu->topLeft() + checkForUpdatesRow) || !button("click"))
        return -1;
    QElapsedTimer took;
    took.start();
    if (!pointerTo(offWindow) || !answered())
        return -1;
    const qint64 elapsed = took.elapsed();
    return QTest::qWaitFor(balloonShown, 30000) && saveTrayCorner(shot) ? elapsed : -1;
}

} // namespace

// Escape, a click on the desktop or on the window, a second right click on
// the icon and a chosen entry each close the menu; the window stays as it
// was.
void TestMainWindowGui::trayMenuClosesAsEveryMenu()
{
    TrayHost tray;
    QVERIFY(tray.start());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(tray.docked());
    const QRect start = m_geometry;

    std::optional<QRect> menu = openMenu(tray);
    QVERIFY(menu.has_value());
    QVERIFY(QTest::qWaitFor([&] { return menuDrawn(*menu, m_home->path()); }, 30000));
    QVERIFY(saveTrayCorner(QStringLiteral("tray-menu.png")));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY2(menuCloses(), "Escape");

    const QList<std::pair<const char *, QPoint>> clicks{{"a click on the desktop", QPoint(1700, 100)},
                                                        {"a click on the window", onScreen(QPoint(700, 12))},
                                                        {"a second right click", tray.icon()}};
    for (const auto &[what, where] : clicks) {
        QVERIFY2(openMenu(tray).has_value(), what);
        QVERIFY(pointerTo(where));
        QVERIFY(xdotool({QStringLiteral("click"), where == tray.icon() ? QStringLiteral("3") : QStringLiteral("1")}));
        QVERIFY2(menuCloses(), what);
    }

    menu = openMenu(tray);
    QVERIFY(menu.has_value());
    QVERIFY(pointerTo(menu->topLeft() + checkForUpdatesRow) && button("click"));
    QVERIFY2(menuCloses(), "Check for Updates");
    QVERIFY2(waitForOutput(QStringLiteral("Show system message")), qPrintable(m_output));

    QCOMPARE(wmState(m_window), normalState);
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));
    QCOMPARE(m_program.state(), QProcess::Running);
}

// The tray's check answers whatever its servers do, within a minute: an
// update one half found, also where the other's server cannot be reached or
// accepts and never answers; that the check failed where neither finds one
// and a half could not be asked, naming the server where only one could not
// be, never the connection that served the other; that there is none where
// nothing is newer.
void TestMainWindowGui::trayCheckForUpdatesAnswers_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("emulated");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("shot");

    // The software: the version offered, none (nothing listens) or "silent"
    // (a server that accepts and never answers); the firmware: Kestrel's
    // version offered, or none for a server that is nowhere (the case's
    // settings).
    QTest::newRow("newer software, no firmware server")
        << "99.0.0" << QString() << QStringList{"kestrel"} << "\"Update available\"" << "tray-check-update-available.png";
    QTest::newRow("neither server") << QString() << QString() << QStringList{"kestrel"}
                                    << "\"Update check failed\" \"The update servers could not be reached."
                                    << "tray-check-failed.png";
    QTest::newRow("nothing newer, no firmware server")
        << "0.0.1" << QString() << QStringList{"kestrel"}
        << "\"Update check failed\" \"The firmware update server could not be reached, so the devices' firmware "
           "was not checked. Tavrin itself is up to date.\""
        << "tray-check-firmware-failed.png";
    QTest::newRow("nothing newer, no firmware asked") << "0.0.1" << QString() << QStringList()
                                                      << "\"You have the latest version\"" << "tray-check-no-updates.png";
    QTest::newRow("software never answers, newer firmware")
        << "silent" << "99.0.0" << QStringList{"kestrel"} << "\"Update available\""
        << "tray-check-silent-software-newer-firmware.png";
    QTest::newRow("software never answers, firmware as old")
        << "silent" << "0.0.1" << QStringList{"kestrel"}
        << "\"Update check failed\" \"The software update server could not be reached, so Tavrin's own version "
           "was not checked. Please try again later.\""
        << "tray-check-silent-software.png";
}

void TestMainWindowGui::trayCheckForUpdatesAnswers()
{
    QFETCH(QString, software);
    QFETCH(QString, firmware);
    QFETCH(QStringList, emulated);
    QFETCH(QString, said);
    QFETCH(QString, shot);
    HttpsTestServer server;
    SilentServer silent;
    QVERIFY(useTestProgram(server) && silent.isListening());
    const QString firmwareIndex = QStringLiteral("/fw/Kestrel/index.json");
    if (!firmware.isEmpty()) {
        const QJsonObject file{{"mcu", "Main"},
                               {"version", firmware},
                               {"releaseDate", "2026-03-01T10:00:00.000Z"},
                               {"integrity", "AAAA"},
                               {"source", "kestrel-main.bin"},
                               {"releaseNotes", "Faster."}};
        const QJsonObject index{{"devices", QJsonArray{QJsonObject{{"firmwares", QJsonArray{file}}}}}};
        server.route(firmwareIndex.toLatin1(), HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
        storeSetting(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    }
    if (software.isEmpty()) {
        // Nothing listens on port 1 of this machine.
        storeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:1/sw"));
    } else if (software == QLatin1String("silent")) {
        storeSetting(QStringLiteral("SwUpdate/serverUrl"), silent.url(QStringLiteral("/sw")).toString());
        // A document's whole time ends it: 5 s here, where the program's
        // 30 s would make this case wait that long for nothing new.
        m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_DOCUMENT_TIMEOUT_MS"), QStringLiteral("5000"));
    } else {
        server.route("/sw/index.json", HttpsTestServer::ok(softwareIndex(software)));
        storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    }
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\ntray.icon.info=true\nfw_upd.checker.info=true");
    TrayHost tray;
    QVERIFY(tray.start());
    QVERIFY2(startProgram(emulated, int(emulated.size())), qPrintable(m_output));
    QVERIFY(tray.docked());
    // The keyboard's own firmware load has ended: a newer one is told then.
    if (firmware == QLatin1String("99.0.0"))
        QVERIFY2(waitForOutput(QStringLiteral("Show UpdatesAvailable")), qPrintable(m_output));
    const int firmwareAsked = server.count(firmwareIndex);
    const QString message = QStringLiteral("Show system message ") + said;
    const int saidBefore = int(m_output.count(message));

    const qint64 took = checkFromTheMenu(tray, [&] { return waitForOutput(message, saidBefore + 1, 90000); }, shot);
    QVERIFY2(took >= 0 && took < 60000, qPrintable(QString::number(took) + m_output));
    // The other half was asked, and the silent server was reached.
    if (!firmware.isEmpty())
        QVERIFY(server.count(firmwareIndex) > firmwareAsked);
    QCOMPARE(silent.connections() > 0, software == QLatin1String("silent"));
}

// With the panel at any edge of the screen, the icon's menu opens beside
// the icon, whole on the screen: a menu beyond its edge would hold the
// pointer and the keys while nobody sees it.
void TestMainWindowGui::trayMenuLiesWholeOnTheScreen_data()
{
    QTest::addColumn<QString>("edge");
    for (const char *edge : {"top", "bottom", "left", "right"})
        QTest::newRow(edge) << QString::fromLatin1(edge);
}

void TestMainWindowGui::trayMenuLiesWholeOnTheScreen()
{
    QFETCH(QString, edge);
    TrayHost tray;
    QVERIFY(tray.start(edge));
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(tray.docked());

    const std::optional<QRect> menu = openMenu(tray);
    QVERIFY(menu.has_value());
    const QRect screen = screenRect();
    QVERIFY2(screen.contains(*menu), qPrintable(QStringLiteral("menu at %1, %2").arg(menu->x()).arg(menu->y())));
    QVERIFY(!menu->intersects(tray.square()));
    QVERIFY(QTest::qWaitFor([&] { return menuDrawn(*menu, m_home->path()); }, 10000));
    bool ok = false;
    runTool(QStringLiteral(TAVRIN_SCREENSHOT_PROGRAM),
            {QStringLiteral(TAVRIN_SCREENSHOTS "/tray-menu-") + edge + QStringLiteral(".png"),
             QString::number(screen.x()), QString::number(screen.y()), QString::number(screen.width()),
             QString::number(screen.height())},
            &ok);
    QVERIFY(ok);
    // It is a menu as ever: Escape closes it.
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(menuCloses());
}

// The window left on another desktop of the window manager's four, the user
// on the first one working in another program's window: a second start, a
// click on the icon and the menu's Open each bring the window where the
// user is, in front and active, at the place it had.
void TestMainWindowGui::windowComesToTheCurrentDesktop_data()
{
    QTest::addColumn<QString>("route");
    // Minimised there by its own button, as a user on that desktop does.
    QTest::addColumn<bool>("minimised");
    for (const bool minimised : {false, true}) {
        const char *state = minimised ? "minimised" : "shown";
        QTest::addRow("second start, %s", state) << "second start" << minimised;
        QTest::addRow("click on the icon, %s", state) << "icon" << minimised;
        QTest::addRow("the menu's Open, %s", state) << "open" << minimised;
    }
}

void TestMainWindowGui::windowComesToTheCurrentDesktop()
{
    QFETCH(QString, route);
    QFETCH(bool, minimised);
    TrayHost tray;
    QVERIFY(tray.start());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(tray.docked());
    const QRect start = m_geometry;
    QCOMPARE(desktopOf(0), std::optional<quint32>(0));
    QVERIFY(xdotool({QStringLiteral("set_desktop_for_window"), QString::number(m_window), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(desktopOf(m_window), std::optional<quint32>(1), 30000);
    if (minimised) {
        QVERIFY(xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
        QTRY_COMPARE_WITH_TIMEOUT(desktopOf(0), std::optional<quint32>(1), 30000);
        QVERIFY2(clickTitleBarButton(titleBarMinimise, iconicState), qPrintable(m_output));
        QVERIFY(xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")}));
        QTRY_COMPARE_WITH_TIMEOUT(desktopOf(0), std::optional<quint32>(0), 30000);
    }
    QProcess other;
    const auto endOther = qScopeGuard([&other] {
        other.terminate();
        other.waitForFinished(10000);
    });
    const quint32 otherWindow = startTestWindow(other, QStringLiteral("Another program"));
    QVERIFY(otherWindow != 0);
    // Clicked near its corner, the user works there: the window manager's
    // word on a desktop just switched to stands a moment in the screen's
    // middle, over the window's.
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(otherWindow),
                     QStringLiteral("20"), QStringLiteral("20")}));
    QVERIFY(button("click"));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), otherWindow, 30000);

    if (route == u"second start") {
        QProcess second;
        second.setProcessEnvironment(programEnvironment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(m_programPath, QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
    } else if (route == u"icon") {
        QVERIFY(pointerTo(tray.icon()) && button("click"));
    } else {
        const std::optional<QRect> menu = openMenu(tray);
        QVERIFY(menu.has_value());
        QVERIFY(pointerTo(menu->topLeft() + openRow) && button("click"));
        QVERIFY(menuCloses());
    }
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), m_window, 30000);
    QCOMPARE(desktopOf(0), std::optional<quint32>(0));
    QCOMPARE(desktopOf(m_window), std::optional<quint32>(0));
    QCOMPARE(wmState(m_window), normalState);
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));
    const QString shot = QStringLiteral("window-on-the-current-desktop-%1%2.png")
                             .arg(QString(route).replace(u' ', u'-'), minimised ? QStringLiteral("-minimised") : QString());
    QVERIFY(!grab(shot).isNull());
    QVERIFY2(waitForOutput(QStringLiteral("Main window moved to the current desktop")), qPrintable(m_output));
}

// Started with "--minimize", as the autostart entry starts it: with a tray
// to open it from, nothing but the icon shows, and a click on the icon opens
// the window; without one, the window is on the task bar, minimised, and
// comes up from there.
void TestMainWindowGui::minimizeStartsInTheTrayOrOnTheTaskBar_data()
{
    QTest::addColumn<bool>("withTray");
    QTest::newRow("with a tray") << true;
    QTest::newRow("without a tray") << false;
}

void TestMainWindowGui::minimizeStartsInTheTrayOrOnTheTaskBar()
{
    QFETCH(bool, withTray);
    std::optional<TrayHost> tray;
    if (withTray) {
        tray.emplace();
        QVERIFY(tray->start());
    }
    QVERIFY2(startMinimisedWithAKestrel(), qPrintable(m_output));
    const auto inState = [this](int state) { return findWindowInState(state); };
    if (withTray) {
        QVERIFY(tray->docked());
        QVERIFY2(waitForOutput(QStringLiteral("Main window waits in the tray")), qPrintable(m_output));
        const QList<QRect> windows = shownWindows();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](const QRect &window) { return window.width() >= firstStartGeometry.width(); }));
        QVERIFY(!inState(normalState) && !inState(iconicState));
        QVERIFY(pointerTo(tray->icon()) && button("click"));
    } else {
        QVERIFY2(waitForOutput(QStringLiteral("No tray to wait in: the main window starts minimised")),
                 qPrintable(m_output));
        QVERIFY(QTest::qWaitFor([&] { return inState(iconicState); }, 30000));
        QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    }
    QVERIFY(pointerTo(offWindow));
    QVERIFY(QTest::qWaitFor([&] { return inState(normalState); }, 30000));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));
    QVERIFY2(waitForOutput(QStringLiteral("Main window first frame")), qPrintable(m_output));
    QVERIFY(!grab(withTray ? QStringLiteral("minimize-with-a-tray-opened.png")
                           : QStringLiteral("minimize-without-a-tray-restored.png"))
                 .isNull());
}

// Both servers drip a byte a second, never silent for the 30 s after which a
// request ends: each index is given up once it has taken the whole time a
// document may (5 s here, 30 s in the program), so the tray's check says it
// failed, its two halves asked one after the other.
void TestMainWindowGui::trayCheckForUpdatesAnswersDrippingServers()
{
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    const QString firmwareIndex = QStringLiteral("/fw/Kestrel/index.json");
    const HttpsTestServer::Route dripping = HttpsTestServer::dripping(QByteArray(1000, ' '), std::chrono::seconds(1));
    server.route("/sw/index.json", dripping);
    server.route(firmwareIndex.toLatin1(), dripping);
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    storeSetting(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_TEST_DOCUMENT_TIMEOUT_MS"), QStringLiteral("5000"));
    m_extraLoggingRules = QStringLiteral("\ntray.icon.info=true\nfw_upd.checker.info=true");
    TrayHost tray;
    QVERIFY(tray.start());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(tray.docked());
    // The keyboard's own load of its firmware index has been given up.
    const QString givenUp = QStringLiteral("- not received whole within 5000 ms");
    QVERIFY2(waitForOutput(givenUp), qPrintable(m_output));
    const int firmwareAsked = server.count(firmwareIndex);
    const int givenUpBefore = int(m_output.count(givenUp));
    const QString message = QStringLiteral("Show system message \"Update check failed\"");
    const int saidBefore = int(m_output.count(message));

    const qint64 took = checkFromTheMenu(tray, [&] { return waitForOutput(message, saidBefore + 1, 90000); },
                                         QStringLiteral("tray-check-dripping-servers.png"));
    QVERIFY2(took >= 0 && took < 70000, qPrintable(QString::number(took) + m_output));
    QCOMPARE(server.count(QStringLiteral("/sw/index.json")), 1);
    QCOMPARE(server.count(firmwareIndex), firmwareAsked + 1);
    QCOMPARE(int(m_output.count(givenUp)), givenUpBefore + 2);
}

// Closing the window follows the tray as it is then. Started with
// "--minimize" before any tray, as a login may start it before its panel:
// minimised to the task bar; the tray that comes docks the icon, and the
// window closed from then on waits there. Started in a tray that then goes
// (a panel restarted): the window comes back minimised, and closed then,
// with nothing to open it from, the program quits.
void TestMainWindowGui::closingFollowsTheTrayOfTheMoment_data()
{
    QTest::addColumn<bool>("trayComes");
    QTest::newRow("a tray after the start") << true;
    QTest::newRow("a tray that goes") << false;
}

void TestMainWindowGui::closingFollowsTheTrayOfTheMoment()
{
    QFETCH(bool, trayComes);
    TrayHost tray;
    if (!trayComes)
        QVERIFY(tray.start());
    QVERIFY2(startMinimisedWithAKestrel(), qPrintable(m_output));
    if (trayComes) {
        QVERIFY2(waitForOutput(QStringLiteral("No tray to wait in: the main window starts minimised")),
                 qPrintable(m_output));
        QVERIFY(QTest::qWaitFor([&] { return findWindowInState(iconicState); }, 30000));
        QVERIFY(tray.start());
        QVERIFY(tray.docked());
    } else {
        QVERIFY(tray.docked());
        QVERIFY2(waitForOutput(QStringLiteral("Main window waits in the tray")), qPrintable(m_output));
        QVERIFY(tray.stop());
        QVERIFY2(QTest::qWaitFor([&] { return findWindowInState(iconicState); }, 30000), qPrintable(m_output));
    }
    QVERIFY2(upFromTheTaskBarAndClosed(), qPrintable(m_output));
    if (!trayComes) {
        // The quit may have come while the close's click was being waited on.
        QVERIFY2(m_program.state() == QProcess::NotRunning || m_program.waitForFinished(30000), qPrintable(m_output));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
        return;
    }
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));
    // And the icon opens it again.
    QVERIFY(pointerTo(tray.icon()) && button("click"));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));
    QVERIFY(!grab(QStringLiteral("window-opened-from-a-tray-after-the-start.png")).isNull());
}

// On a D-Bus notification area the host draws the icon's menu from the one
// the icon exports: Open, Check for Updates, a separator and Quit, each
// doing its job when the host clicks it, in the interface's language as it
// changes.
void TestMainWindowGui::dbusTrayMenuDoesItsJobs()
{
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start());
    useBusOf(tray);
    // Nothing listens on port 1 of this machine: the check fails at once.
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:1/sw"));
    storeSetting(QStringLiteral("autocheckFlag"), false);
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    const std::optional<QString> menu = tray.item();
    QVERIFY2(menu && *menu != QLatin1String("/NO_DBUSMENU"), qPrintable(menu.value_or(QString()) + m_output));
    QCOMPARE(tray.rows(), exportedRows(DBusTray::english, true));

    const int said = int(m_output.count(QStringLiteral("Show system message")));
    QCOMPARE(tray.click(QStringLiteral("Check for Updates")), exportedRows(DBusTray::english, true));
    QVERIFY2(waitForOutput(QStringLiteral("Show system message"), said + 1), qPrintable(m_output));
    // No notification server is on the bus: the log does not take it for shown.
    QVERIFY2(waitForOutput(QStringLiteral("System message could not be shown, no notification server took it: ")),
             qPrintable(m_output));

    // Closed to the tray, and opened again from its menu.
    QVERIFY2(clickTitleBarButton(titleBarClose, withdrawnState), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));
    QVERIFY(tray.click(QStringLiteral("Open")).has_value());
    QVERIFY(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));

    // The words follow the language chosen.
    QVERIFY(chooseGermanInTheSettings());
    QVERIFY2(tray.changed(QStringLiteral("enabled=true label=Beenden")), qPrintable(m_output));
    const QStringList germanRows{QStringLiteral("Öffnen"), QStringLiteral("Nach Updates suchen"),
                                 QStringLiteral("Beenden")};
    QCOMPARE(tray.rows(), exportedRows(germanRows, true));

    // Quit ends the program through its quit.
    (void)tray.click(QStringLiteral("Beenden"));
    QVERIFY2(m_program.state() == QProcess::NotRunning || m_program.waitForFinished(30000), qPrintable(m_output));
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(m_output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(m_output));
}

// The window follows a D-Bus notification area as it does an X one: one
// that comes after a start with "--minimize" docks the icon; one that goes
// while the window is in it brings the window back minimised, and one that
// comes again docks the icon, so that the window closed then waits there
// and the menu's Open brings it back.
void TestMainWindowGui::dbusTrayFollowsItsWatcher_data()
{
    QTest::addColumn<bool>("trayFirst");
    QTest::newRow("a watcher after the start") << false;
    QTest::newRow("a watcher that goes and comes") << true;
}

void TestMainWindowGui::dbusTrayFollowsItsWatcher()
{
    QFETCH(bool, trayFirst);
    DBusTray tray;
    QVERIFY(tray.hasBus());
    useBusOf(tray);
    if (trayFirst)
        QVERIFY(tray.start());
    QVERIFY2(startMinimisedWithAKestrel(), qPrintable(m_output));
    if (trayFirst) {
        QVERIFY2(tray.item().has_value(), qPrintable(m_output));
        QVERIFY2(waitForOutput(QStringLiteral("Main window waits in the tray")), qPrintable(m_output));
        QVERIFY(!findWindowInState(normalState) && !findWindowInState(iconicState));
        QVERIFY(tray.stop());
        QVERIFY2(waitForOutput(QStringLiteral("No tray to wait in: the main window comes back minimised")),
                 qPrintable(m_output));
    } else {
        QVERIFY2(waitForOutput(QStringLiteral("No tray to wait in: the main window starts minimised")),
                 qPrintable(m_output));
    }
    QVERIFY2(QTest::qWaitFor([&] { return findWindowInState(iconicState); }, 30000), qPrintable(m_output));
    // The program tells each watcher's host as it comes: the first one's
    // line is no sign of this one.
    const QString hostCame = QStringLiteral("A StatusNotifierHost is registered");
    m_output += QString::fromUtf8(m_program.readAll());
    const int hostsBefore = int(m_output.count(hostCame));
    QVERIFY(tray.start());
    QVERIFY2(tray.item().has_value(), qPrintable(m_output));
    QVERIFY2(waitForOutput(hostCame, hostsBefore + 1), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("The tray icon is shown through D-Bus")), qPrintable(m_output));

    // Closed, it waits in the tray.
    QVERIFY2(upFromTheTaskBarAndClosed(), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));
    QCOMPARE(tray.rows(), exportedRows(DBusTray::english, true));
    QVERIFY(tray.click(QStringLiteral("Open")).has_value());
    QVERIFY(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));
}

// A panel that answers nothing while the window closes, stopped or too
// busy: the window goes to the tray at once, as its watcher last told, and
// stays there once the question asked at the close has gone unanswered;
// the panel going on, its menu opens the window again.
void TestMainWindowGui::dbusTrayStoppedWhileTheWindowCloses()
{
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start());
    useBusOf(tray);
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY2(tray.item().has_value(), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("The tray icon is shown through D-Bus")), qPrintable(m_output));

    QVERIFY(tray.pause());
    QVERIFY2(clickTitleBarButton(titleBarClose, withdrawnState), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("The StatusNotifierWatcher did not answer")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY2(!m_output.contains(QStringLiteral("Application is about to quit")), qPrintable(m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("No tray to wait in")), qPrintable(m_output));
    QVERIFY(!findWindowInState(normalState) && !findWindowInState(iconicState));

    QVERIFY(tray.resume());
    QCOMPARE(tray.rows(), exportedRows(DBusTray::english, true));
    QVERIFY(tray.click(QStringLiteral("Open")).has_value());
    QVERIFY(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));
}

// A found update's notice on a D-Bus desktop: the notification server shows
// it with the program's name and picture and a default action, and its
// click brings the window, closed to the tray, back on its notifications.
void TestMainWindowGui::dbusTrayNoticeClickOpensTheNotifications()
{
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start());
    FakeNotificationServer notifications(tray.connect(QStringLiteral("notifications")));
    QVERIFY(notifications.start());
    useBusOf(tray);
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    server.route("/sw/index.json", HttpsTestServer::ok(softwareIndex(QStringLiteral("99.0.0"))));
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\ntray.icon.info=true\nui.app_state_model.debug=true");
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY2(tray.item().has_value(), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("The tray icon is shown through D-Bus")), qPrintable(m_output));
    QVERIFY2(clickTitleBarButton(titleBarClose, withdrawnState), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Main window released")), qPrintable(m_output));

    QCOMPARE(tray.rows(), exportedRows(DBusTray::english, true));
    QVERIFY(tray.click(QStringLiteral("Check for Updates")).has_value());
    QVERIFY2(QTest::qWaitFor([&] { return !notifications.notices.isEmpty(); }, 60000), qPrintable(m_output));
    const FakeNotificationServer::Notice notice = notifications.notices.constFirst();
    // Its click runs the default action.
    QCOMPARE(notice.actions, (QStringList{QStringLiteral("default"), QStringLiteral("View details")}));
    QCOMPARE(notice.appName, QStringLiteral("Tavrin"));
    QCOMPARE(notice.appIcon, QStringLiteral("tavrin"));
    QCOMPARE(notice.summary, QStringLiteral("Update available"));
    QCOMPARE(notice.body, QStringLiteral("Click here to open the application and view details."));
    QVERIFY(!FakeNotificationServer::imageSize(notice.hints).isEmpty());
    QVERIFY2(!m_output.contains(QStringLiteral("could not be shown")), qPrintable(m_output));

    const QString firstFrame = QStringLiteral("Main window first frame");
    m_output += QString::fromUtf8(m_program.readAll());
    const int frames = int(m_output.count(firstFrame));
    notifications.click(notice.id);
    QVERIFY2(QTest::qWaitFor([&] { return findWindowInState(normalState); }, 30000), qPrintable(m_output));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; }));
    QVERIFY2(waitForOutput(QStringLiteral("Open screen overlay Ui::AppScreenOverlay::Notifications")),
             qPrintable(m_output));
    QVERIFY2(waitForOutput(firstFrame, frames + 1), qPrintable(m_output));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("notice-click-opens-the-notifications.png")).isNull());
    // Only Qt's own notice would have gone to the server beside it.
    QCOMPARE(notifications.notices.size(), 1);
}

// A panel stopped before the start (busy at a login), its X tray there
// too: the window answers from the start, a press and a quit within
// seconds, though the watcher answers nothing; once the panel goes on, the
// icon comes.
void TestMainWindowGui::dbusTrayStoppedBeforeTheStart_data()
{
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("ended while the panel is stopped") << false;
    QTest::newRow("the panel going on") << true;
}

void TestMainWindowGui::dbusTrayStoppedBeforeTheStart()
{
    QFETCH(bool, goesOn);
    TrayHost xTray;
    QVERIFY(xTray.start());
    DBusTray tray;
    QVERIFY(tray.hasBus() && tray.start() && tray.pause());
    useBusOf(tray);
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("The StatusNotifierWatcher did not answer")), qPrintable(m_output));

    // Well within Qt's 25 s for a question to the watcher.
    constexpr int answerMs = 10000;
    const QString press = QStringLiteral("XI2 mouse press");
    const int pressed = int(m_output.count(press));
    QVERIFY(clickAt(QPoint(m_geometry.width() / 2, 12)) && pointerTo(offWindow));
    QVERIFY2(waitForOutput(press, pressed + 1, answerMs), qPrintable(m_output));
    if (goesOn) {
        QVERIFY(tray.resume());
        QVERIFY2(tray.item().has_value(), qPrintable(m_output));
        QVERIFY2(waitForOutput(QStringLiteral("The tray icon is shown through D-Bus")), qPrintable(m_output));
    }
    QCOMPARE(::kill(pid_t(m_program.processId()), SIGTERM), 0);
    QVERIFY2(waitUntil([this] { return m_program.state() == QProcess::NotRunning; }, answerMs), qPrintable(m_output));
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    QVERIFY2(m_output.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(m_output));
}

// The desktop's notification server one that the bus starts for a call, as
// the desktops ship theirs, and nothing has started it yet; the icon in an
// X tray: the update the program finds is told by that server, which the
// notice starts, and no balloon of the X tray shows it.
void TestMainWindowGui::foundUpdateNoticeStartsTheDesktopsServer()
{
    const StartedNotificationServer notifications;
    QVERIFY(notifications.isValid());
    // The bus alone: no D-Bus tray on it.
    DBusTray bus(notifications.folder());
    QVERIFY(bus.hasBus());
    useBusOf(bus);
    TrayHost tray;
    QVERIFY(tray.start());
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    offerKestrel113(server);
    // Found once the icon has docked, where the X tray could show it.
    const QByteArray index("/fw/Kestrel/index.json");
    server.hold(index);
    storeSetting(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\ntray.icon.info=true\nfw_upd.checker.info=true\nplatform.notifications.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(tray.docked());
    QVERIFY2(waitUntil([&] { return server.isHeld(index); }), qPrintable(m_output));
    const QDBusConnection watching = bus.connect(QStringLiteral("watching"));
    QVERIFY(!watching.interface()->isServiceRegistered(FakeNotificationServer::service).value());

    server.release(index);
    QVERIFY2(waitForOutput(QStringLiteral("Show system message \"Update available\"")), qPrintable(m_output));
    QVERIFY2(waitUntil([&] { return !notifications.notices().isEmpty() || balloonShown(); }), qPrintable(m_output));
    QVERIFY2(!balloonShown(), "the X tray's balloon shows the notice");
    const QList<FakeNotificationServer::Notice> told = notifications.notices();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.constFirst().appName, QStringLiteral("Tavrin"));
    QCOMPARE(told.constFirst().summary, QStringLiteral("Update available"));
    QCOMPARE(told.constFirst().body, QStringLiteral("Click here to open the application and view details."));
    QCOMPARE(told.constFirst().actions, (QStringList{QStringLiteral("default"), QStringLiteral("View details")}));
    QVERIFY2(waitForOutput(QStringLiteral("shown as %1").arg(told.constFirst().id)), qPrintable(m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("the X tray shows it")), qPrintable(m_output));
    QVERIFY(saveTrayCorner(QStringLiteral("tray-notice-on-a-started-server.png")));
}

bool TestMainWindowGui::startMinimisedWithAKestrel()
{
    m_program.setProcessEnvironment(programEnvironment());
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(m_programPath,
                    {QStringLiteral("--minimize"), QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    return waitForOutput(QStringLiteral("Device initialized"));
}

bool TestMainWindowGui::upFromTheTaskBarAndClosed()
{
    return xdotool({QStringLiteral("windowactivate"), QString::number(m_window)})
           && QTest::qWaitFor([&] { return wmState(m_window) == normalState; }, 30000)
           && waitForGeometry([](const QRect &rect) { return rect == firstStartGeometry; })
           && clickTitleBarButton(titleBarClose, withdrawnState);
}

bool TestMainWindowGui::findWindowInState(int state)
{
    bool ok = false;
    const QString ids = runTool(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Tavrin$")}, &ok);
    m_window = 0;
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (ok && wmState(id.toUInt()) == state)
            m_window = id.toUInt();
    }
    return m_window != 0;
}

bool TestMainWindowGui::clickTitleBarButton(int fromRight, int state)
{
    const QString press = QStringLiteral("XI2 mouse press");
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (settled([](const QImage &) { return true; }).isNull())
            return false;
        m_output += QString::fromUtf8(m_program.readAll());
        const int pressed = int(m_output.count(press));
        if (!clickAt(QPoint(m_geometry.width() - 16 - 32 * fromRight, 12)) || !pointerTo(offWindow))
            return false;
        if (waitForOutput(press, pressed + 1))
            return QTest::qWaitFor([&] { return wmState(m_window) == state; }, 30000);
    }
    return false;
}

// The program's icon in a notification area of the test's own: its menu,
// opened by a right click, closes as every menu does, and its Check for
// Updates always answers with a balloon.

#include "app/mainwindowgui/MainWindowGui.h"
#include "common/HttpsTestServer.h"

#include <algorithm>
#include <xcb/xcb.h>

namespace {

// The menu is the only top-level window of its size.
const QSize menuSize(204, 100);
// Its rows' middles from its top-left corner.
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

    bool start()
    {
        m_process.start(QStringLiteral(TAVRIN_TEST_TRAY), QStringList());
        if (!waitFor("tray ready "))
            return false;
        const QStringList place = m_output.section(QStringLiteral("tray ready "), 1).section(u'\n', 0, 0).split(u' ');
        if (place.size() != 4)
            return false;
        m_icon = QRect(place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt()).center();
        return true;
    }
    bool docked() { return waitFor("docked "); }
    QPoint icon() const { return m_icon; }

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
    QPoint m_icon;
};

// A right click on the icon, until its menu shows: where it is.
std::optional<QRect> openMenu(const TrayHost &tray)
{
    std::optional<QRect> menu;
    if (pointerTo(tray.icon()) && xdotool({QStringLiteral("click"), QStringLiteral("3")}))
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

// The tray's check answers whatever its servers do: an update one half
// found, also where the other's server cannot be reached; that the check
// failed where neither can; that there is none where nothing is newer.
void TestMainWindowGui::trayCheckForUpdatesAnswers_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QStringList>("emulated");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("shot");

    // The firmware server is nowhere (the case's settings).
    QTest::newRow("newer software, no firmware server")
        << "99.0.0" << QStringList{"kestrel"} << "\"Update available\"" << "tray-check-update-available.png";
    QTest::newRow("neither server") << QString() << QStringList{"kestrel"} << "\"Update check failed\""
                                    << "tray-check-failed.png";
    QTest::newRow("nothing newer, no firmware asked") << "0.0.1" << QStringList() << "\"You have the latest version\""
                                                      << "tray-check-no-updates.png";
}

void TestMainWindowGui::trayCheckForUpdatesAnswers()
{
    QFETCH(QString, software);
    QFETCH(QStringList, emulated);
    QFETCH(QString, said);
    QFETCH(QString, shot);
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    if (software.isEmpty()) {
        // Nothing listens on port 1 of this machine.
        storeSetting(QStringLiteral("SwUpdate/serverUrl"), QStringLiteral("https://127.0.0.1:1/sw"));
    } else {
        const QJsonObject index{{"version", software},
                                {"releaseDate", "2026-04-01T12:30:00.000Z"},
                                {"integrity", "AAAA"},
                                {"source", "Tavrin.deb"},
                                {"releaseNotes", "Faster start."}};
        server.route("/sw/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
        storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    }
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\ntray.icon.info=true\nfw_upd.checker.info=true");
    TrayHost tray;
    QVERIFY(tray.start());
    QVERIFY2(startProgram(emulated, int(emulated.size())), qPrintable(m_output));
    QVERIFY(tray.docked());

    const std::optional<QRect> menu = openMenu(tray);
    QVERIFY(menu.has_value());
    QVERIFY(pointerTo(menu->topLeft() + checkForUpdatesRow) && button("click"));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Show system message ") + said), qPrintable(m_output));
    QVERIFY(QTest::qWaitFor(balloonShown, 30000));
    QVERIFY(saveTrayCorner(shot));
}

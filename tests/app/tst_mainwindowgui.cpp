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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <optional>
#include <xcb/xcb.h>

namespace {

// The frameless window's size on a first start and where it is put.
const QRect firstStartGeometry(200, 200, 1360, 864);
// Places of the window at that size: the home with two tiles side by side
// (the side bar 72 wide, the home's margins 8, the banner strip 216 high at
// its foot, from (80, 640), as wide as the built-in banner), the device
// settings' left panel.
const QPoint kestrelTile(396, 450);
const QPoint falconTile(1036, 450);
const QPoint bannerOrigin(80, 640);
// In the gap between the tiles and the banner on home; inside the left panel of the settings.
const QPoint settingsPanel(300, 636);
const QColor homeBackground(0x12, 0x12, 0x12);
// The side bar's buttons and the minimised devices menu's sub-screen
// icons, each 56 apart.
const QPoint homeButton(36, 52);
const QPoint keyboardTypeButton(36, 108);
const QPoint notificationsButton(36, 724);
const QPoint profilesButton(36, 780);
const QPoint settingsButton(36, 836);
QPoint subScreenIcon(int row)
{
    return QPoint(120, 132 + 56 * row);
}

// The accent marks the chosen button or row: some pixel of its 24-pixel box
// is orange.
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

// The strip shows the built-in banner as it is drawn, without arrows: at
// its ground, its bubble, its mark and where the arrows would be.
bool bannerShown(const QImage &image)
{
    static const QImage picture(QStringLiteral(TAVRIN_BUILTIN_BANNER));
    for (const QPoint point : {QPoint(636, 110), QPoint(1090, 104), QPoint(120, 100), QPoint(36, 180), QPoint(76, 180)}) {
        const QColor shown = image.pixelColor(bannerOrigin + point);
        const QColor drawn = picture.pixelColor(point);
        if (picture.isNull() || std::abs(shown.red() - drawn.red()) > 8 || std::abs(shown.green() - drawn.green()) > 8
            || std::abs(shown.blue() - drawn.blue()) > 8)
            return false;
    }
    return true;
}

// Where the pointer rests out of the window's way.
const QPoint offWindow(1900, 1150);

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
    void homeWithEveryModel();
    void productSettingsShowsThePicture();
    void homeShowsTheBuiltInBanner();
    void tapOnATileOpensItsSettings_data();
    void tapOnATileOpensItsSettings();
    void noDevicesShowsThePlaceholder();
    void subScreensOfBothDevices();
    void devicesMenuAndOverlays();
    void captionDragMovesAndStoresOnceAtItsEnd();
    void edgeDragResizes();
    void doubleClickOnTheCaptionMaximises();
    void windowButtons();
    void profileCreatedByClickBecomesActive();
    void profileRowsRenamedDuplicatedMadeDefaultAndDragged();
    void profileExportedByNameImportsBackInactive();
    void profilesKeptOverARestart();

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
    bool waitForImage(const std::function<bool(const QImage &)> &shown);
    // Waits for the window to show `shown` and to stay so for two grabs in
    // a row (an animation has ended); that image.
    QImage settled(const std::function<bool(const QImage &)> &shown);
    bool clickAt(const QPoint &windowPoint) { return pointerTo(onScreen(windowPoint)) && button("click"); }
    // Presses at `from` and moves the pointer until the window manager runs
    // the move or resize the program asked for; the pointer's position then,
    // the window's geometry in `m_geometry`. The button stays held.
    std::optional<QPoint> takeOver(const QPoint &from);
    // Opens the menu of the profiles overlay's first row by its button and
    // clicks one of its items; what the open menu showed goes to `shot`.
    bool chooseFromFirstRowsMenu(const QPoint &item, const QString &shot = {});
    // Opens the profiles overlay and creates a profile by its button: the
    // ids of the first profile and of the new one, active on top.
    bool createProfileInOverlay(QString *first, QString *created);
    QString settingsPath() const
    {
        return m_home->filePath(QStringLiteral("data/Norvane/Tavrin/Tavrin.ini"));
    }
    QVariant storedGeometry(const QString &key) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("MainWindow/") + key);
    }

    // The profiles as the program stored them: their order, and each one's
    // file by its id.
    QStringList storedOrder() const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Profiles/order")).toStringList();
    }
    QString storedDefault() const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Profiles/defaultId")).toString();
    }
    QJsonObject storedProfile(const QString &id) const
    {
        QString name = id;
        name.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        QFile file(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles/") + name
                                    + QStringLiteral(".tvprofile")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("data")).toObject();
    }
    QStringList storedNames() const
    {
        QStringList names;
        for (const QString &id : storedOrder())
            names.append(storedProfile(id).value(QStringLiteral("name")).toString());
        return names;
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
    // The window's start and presses, the active device.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("app_main.debug=true\nui.core_model.debug=true\nqt.qpa.input.events.debug=true"));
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

std::optional<QPoint> TestMainWindowGui::takeOver(const QPoint &from)
{
    const QString press = QStringLiteral("XI2 mouse press");
    const int presses = int(m_output.count(press));
    if (!pointerTo(from) || !button("mousedown") || !waitForOutput(press, presses + 1))
        return std::nullopt;
    // The program has asked the window manager, which moves or resizes the
    // window from the press on, but only with the pointer's motions after it
    // got there, however long that takes on a loaded machine. So the
    // pointer steps on to the left (where a window at its smallest size can
    // grow) in small steps, so that room is left beside the screen's edge,
    // and there goes to and fro by a pixel until the window follows.
    const QRect start = m_geometry;
    QPoint pointer = from;
    const bool followed = QTest::qWaitFor(
        [&] {
            pointer.rx() = pointer.x() - 8 > 40 ? pointer.x() - 8 : (pointer.x() == 40 ? 41 : 40);
            pointerTo(pointer);
            const std::optional<QRect> rect = geometry();
            if (rect)
                m_geometry = *rect;
            return rect && *rect != start;
        },
        30000);
    // The window manager may be a motion behind, and a geometry is read in
    // several requests: the one it keeps with the pointer at rest is read
    // twice alike.
    QRect previous;
    const bool settled = followed && waitForGeometry([&](const QRect &rect) {
        const bool same = rect == previous;
        previous = rect;
        return same;
    });
    return settled ? std::optional<QPoint>(pointer) : std::nullopt;
}

bool TestMainWindowGui::chooseFromFirstRowsMenu(const QPoint &item, const QString &shot)
{
    const QImage before = grab();
    // The row shows its buttons once it is drawn hovered, in another fill.
    const QPoint rowFill(300, 140);
    if (before.isNull() || !pointerTo(onScreen(QPoint(200, 150)))
        || !waitForImage([&](const QImage &image) { return image.pixelColor(rowFill) != before.pixelColor(rowFill); })
        || !clickAt(QPoint(418, 150)))
        return false;
    // The menu's second item lies on the settings' plain ground.
    const QPoint probe(490, 180);
    const QImage opened = settled([&](const QImage &image) { return image.pixelColor(probe) != before.pixelColor(probe); });
    if (opened.isNull() || (!shot.isEmpty() && !opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shot))))
        return false;
    return clickAt(item);
}

bool TestMainWindowGui::createProfileInOverlay(QString *first, QString *created)
{
    const QPoint firstRowName(124, 150);
    const auto activeOnTop = [&](const QImage &image) { return accentAt(image, firstRowName); };
    if (!pointerTo(offWindow) || !clickAt(profilesButton) || !pointerTo(offWindow) || settled(activeOnTop).isNull()
        || !QTest::qWaitFor([&] { return storedOrder().size() == 1; }, 15000))
        return false;
    *first = storedOrder().constFirst();
    if (!clickAt(QPoint(424, 118)) || !QTest::qWaitFor([&] { return storedOrder().size() == 2; }, 15000))
        return false;
    *created = storedOrder().constFirst();
    return *created != *first && pointerTo(offWindow) && !settled(activeOnTop).isNull();
}

bool TestMainWindowGui::waitForImage(const std::function<bool(const QImage &)> &shown)
{
    return QTest::qWaitFor(
        [&] {
            const QImage image = grab();
            return !image.isNull() && shown(image);
        },
        30000);
}

void TestMainWindowGui::homeWithTwoDevices()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QCOMPARE(m_geometry, firstStartGeometry);
    QVERIFY(pointerTo(offWindow));
    // Two tiles side by side over the home's background, the built-in
    // banner below them.
    QVERIFY(waitForImage([](const QImage &image) {
        return image.pixelColor(kestrelTile) != homeBackground && image.pixelColor(falconTile) != homeBackground
               && bannerShown(image);
    }));
    QVERIFY(!grab(QStringLiteral("home-two-devices.png")).isNull());
}

// Every shipped model at once, hub nodes and the dongle's mouse included:
// each tile shows the model's own product picture.
void TestMainWindowGui::homeWithEveryModel()
{
    const QStringList setups{QStringLiteral("kestrel"), QStringLiteral("merlin"), QStringLiteral("falcon-arc-dongle"),
                             QStringLiteral("falcon-even"), QStringLiteral("eyrie-hub")};
    QVERIFY2(startProgram(setups, 5), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    // Four keyboard tiles above three mouse tiles (the hub's keyboards and
    // mouse among them; the dongle and the hub have none), each picture drawn.
    QVERIFY(waitForImage([](const QImage &image) {
        for (const QPoint &picture : {QPoint(236, 220), QPoint(556, 220), QPoint(876, 220), QPoint(1196, 220),
                                      QPoint(172, 500), QPoint(492, 500), QPoint(812, 500)}) {
            if (image.pixelColor(picture) == image.pixelColor(picture.x(), picture.y() - 110))
                return false;
        }
        return true;
    }));
    const QImage home = grab();
    QVERIFY(!home.isNull());
    QVERIFY(home.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("home-every-model.png"))));
}

// The product settings of the keyboard draw its picture beside the panel.
void TestMainWindowGui::productSettingsShowsThePicture()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return image.pixelColor(kestrelTile) != homeBackground; }));
    QVERIFY(clickAt(kestrelTile));
    QVERIFY2(waitForOutput(QStringLiteral("Update active device Device(Kestrel")), qPrintable(m_output));
    // Illumination, key bindings, media dock, product settings.
    QVERIFY(clickAt(subScreenIcon(3)));
    QVERIFY(pointerTo(offWindow));
    // The layout picture's keys, right of the 380-wide panel.
    const auto keysDrawn = [](const QImage &image) {
        int keys = 0;
        for (int y = 200; y < image.height() - 40; y += 3) {
            for (int x = 96 + 380 + 20; x < image.width() - 20; x += 3) {
                const QColor colour = image.pixelColor(x, y);
                if (qAbs(colour.red() - 0x3a) < 6 && qAbs(colour.green() - 0x3f) < 6 && qAbs(colour.blue() - 0x47) < 6)
                    ++keys;
            }
        }
        return keys > 500;
    };
    const QImage shown = settled(keysDrawn);
    QVERIFY2(!shown.isNull(), qPrintable(m_output));
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("product-settings-kestrel.png"))));
}

// Not clicked: it would open the desktop's browser.
void TestMainWindowGui::homeShowsTheBuiltInBanner()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return bannerShown(image); }));
    QVERIFY(!grab(QStringLiteral("home-banner.png")).isNull());
}

void TestMainWindowGui::tapOnATileOpensItsSettings_data()
{
    QTest::addColumn<QPoint>("tile");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("keyboard") << kestrelTile << "Device(Kestrel" << "settings-after-tap-kestrel.png";
    QTest::newRow("mouse") << falconTile << "Device(Falcon Arc" << "settings-after-tap-falcon-arc.png";
}

void TestMainWindowGui::tapOnATileOpensItsSettings()
{
    QFETCH(QPoint, tile);
    QFETCH(QString, device);
    QFETCH(QString, screenshot);
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return bannerShown(image); }));
    const QImage home = grab();
    QVERIFY(pointerTo(onScreen(tile)) && button("click"));
    QVERIFY2(waitForOutput(QStringLiteral("Update active device ") + device), qPrintable(m_output));
    // The settings screen's left panel where the tiles were.
    QVERIFY(waitForImage([&](const QImage &image) {
        return image.pixelColor(settingsPanel) != home.pixelColor(settingsPanel);
    }));
    QVERIFY(!grab(screenshot).isNull());
}

void TestMainWindowGui::noDevicesShowsThePlaceholder()
{
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    // The illustration and its text amid the empty home.
    QVERIFY(waitForImage([](const QImage &image) {
        for (int y = 232; y < 432; y += 4) {
            for (int x = 566; x < 866; x += 4) {
                if (image.pixelColor(x, y) != homeBackground)
                    return true;
            }
        }
        return false;
    }));
    QVERIFY(!grab(QStringLiteral("home-no-devices.png")).isNull());
}

QImage TestMainWindowGui::settled(const std::function<bool(const QImage &)> &shown)
{
    QImage last;
    QImage current;
    const bool steady = QTest::qWaitFor(
        [&] {
            last = current;
            current = grab();
            return !current.isNull() && shown(current) && current == last;
        },
        30000);
    return steady ? current : QImage();
}

void TestMainWindowGui::subScreensOfBothDevices()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const auto homeShown = [](const QImage &image) {
        return image.pixelColor(kestrelTile) != homeBackground && bannerShown(image);
    };
    QVERIFY(waitForImage(homeShown));
    const struct
    {
        QPoint tile;
        QString device;
        QString name;
        int subScreens;
    } devices[] = {{kestrelTile, QStringLiteral("Device(Kestrel"), QStringLiteral("kestrel"), 4},
                   {falconTile, QStringLiteral("Device(Falcon Arc"), QStringLiteral("falcon-arc"), 4}};
    for (const auto &device : devices) {
        // The tile opens the first sub-screen; the minimised devices menu
        // beside the screen the others.
        QVERIFY(clickAt(device.tile));
        QVERIFY2(waitForOutput(QStringLiteral("Update active device ") + device.device), qPrintable(m_output));
        for (int row = 0; row < device.subScreens; ++row) {
            if (row > 0)
                QVERIFY(clickAt(subScreenIcon(row)));
            QVERIFY(pointerTo(offWindow));
            const QImage shown = settled([&](const QImage &image) {
                for (int other = 0; other < device.subScreens; ++other) {
                    if (accentAt(image, subScreenIcon(other)) != (other == row))
                        return false;
                }
                return true;
            });
            QVERIFY2(!shown.isNull(), qPrintable(device.name + QString::number(row)));
            QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                   .filePath(QStringLiteral("subscreen-%1-%2.png").arg(device.name).arg(row + 1))));
        }
        QVERIFY(clickAt(homeButton));
        QVERIFY(pointerTo(offWindow));
        QVERIFY(waitForImage(homeShown));
    }
}

void TestMainWindowGui::devicesMenuAndOverlays()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return bannerShown(image); }));
    const QImage home = settled([](const QImage &) { return true; });
    QVERIFY(!home.isNull());

    // A device type held under the pointer opens the devices menu over the
    // blurred home.
    QVERIFY(pointerTo(onScreen(keyboardTypeButton)));
    const QImage expanded = settled([&](const QImage &image) {
        return image.pixelColor(200, 300) != home.pixelColor(200, 300)
               && !bannerShown(image);
    });
    QVERIFY(!expanded.isNull());
    QVERIFY(expanded.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("devices-menu-expanded.png"))));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return image == home; }).isNull());

    const struct
    {
        QPoint button;
        const char *name;
    } overlays[] = {{notificationsButton, "overlay-notifications.png"},
                    {profilesButton, "overlay-profiles.png"},
                    {settingsButton, "overlay-app-settings.png"}};
    for (const auto &overlay : overlays) {
        QVERIFY(clickAt(overlay.button));
        QVERIFY(pointerTo(offWindow));
        const QImage shown = settled([&](const QImage &image) {
            return accentAt(image, overlay.button) && !bannerShown(image);
        });
        QVERIFY2(!shown.isNull(), overlay.name);
        QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QString::fromLatin1(overlay.name))));
    }
}

void TestMainWindowGui::captionDragMovesAndStoresOnceAtItsEnd()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // Shown in the windowed state: the geometry is stored.
    QTRY_COMPARE_WITH_TIMEOUT(storedGeometry(QStringLiteral("x")).toInt(), firstStartGeometry.x(), 30000);
    const std::optional<QPoint> pointer = takeOver(onScreen(QPoint(400, 12)));
    QVERIFY(pointer);
    // The window follows the pointer; nothing is stored while it does.
    for (const QPoint step : {QPoint(120, 80), QPoint(60, 150)}) {
        const QRect before = m_geometry;
        QVERIFY(pointerTo(*pointer + step));
        QVERIFY(waitForGeometry([&](const QRect &rect) { return rect.topLeft() != before.topLeft(); }));
        QCOMPARE(m_geometry.size(), firstStartGeometry.size());
        QCOMPARE(storedGeometry(QStringLiteral("x")).toInt(), firstStartGeometry.x());
        QCOMPARE(storedGeometry(QStringLiteral("y")).toInt(), firstStartGeometry.y());
    }
    const QRect moved = m_geometry;
    QVERIFY(moved.topLeft() != firstStartGeometry.topLeft());
    QVERIFY(button("mouseup"));
    // The program sees the end of the move with the pointer's next event.
    QVERIFY(pointerTo(onScreen(QPoint(600, 400))));
    QTRY_VERIFY_WITH_TIMEOUT(storedGeometry(QStringLiteral("x")).toInt() == moved.x()
                                 && storedGeometry(QStringLiteral("y")).toInt() == moved.y(),
                             30000);
    QCOMPARE(storedGeometry(QStringLiteral("width")).toInt(), moved.width());
    QCOMPARE(storedGeometry(QStringLiteral("height")).toInt(), moved.height());
    QVERIFY(!grab(QStringLiteral("window-moved.png")).isNull());
}

void TestMainWindowGui::edgeDragResizes()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // The left edge: the window grows to the left, its right edge stays.
    const std::optional<QPoint> pointer = takeOver(onScreen(QPoint(3, 400)));
    QVERIFY(pointer);
    const QRect before = m_geometry;
    QVERIFY(before.right() == firstStartGeometry.right() && before.top() == firstStartGeometry.top());
    // As far as the screen's edge, where the window manager holds it.
    const int grow = qMin(100, before.left());
    QVERIFY(grow > 0);
    QVERIFY(pointerTo(*pointer - QPoint(grow, 0)));
    // At least `grow` wider (the pointer rests a little inside the edge),
    // its right edge, top and height kept.
    QVERIFY(waitForGeometry([&](const QRect &rect) {
        return rect.left() <= before.left() - grow && rect.right() == before.right() && rect.top() == before.top()
               && rect.height() == before.height();
    }));
    QVERIFY(button("mouseup"));
    QCOMPARE(m_geometry.height(), firstStartGeometry.height());
}

void TestMainWindowGui::doubleClickOnTheCaptionMaximises()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(onScreen(QPoint(400, 12))));
    // Each press on the caption asks the window manager for a move; one that
    // comes after its button went up runs until the next click, which it
    // takes. So each button goes up only once the program has seen it go
    // down, and a double click whose second press the window manager took
    // is tried again.
    const auto doubleClick = [&] {
        const QString press = QStringLiteral("XI2 mouse press");
        const int presses = int(m_output.count(press));
        return button("mousedown") && waitForOutput(press, presses + 1) && button("mouseup")
               && button("mousedown") && waitForOutput(press, presses + 2) && button("mouseup");
    };
    bool maximised = false;
    for (int attempt = 0; attempt < 3 && !maximised; ++attempt)
        maximised = doubleClick()
                    && waitForGeometry([](const QRect &rect) { return rect == QRect(0, 0, 1920, 1200); });
    QVERIFY(maximised);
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

// The profiles overlay's create button makes a profile on top, active (its
// name in the accent colour), and the program stores it beside the first.
void TestMainWindowGui::profileCreatedByClickBecomesActive()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    const QPoint secondRowName(124, 178);
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, profilesButton) && accentAt(image, firstRowName);
             }).isNull());

    const QPoint createButton(424, 118);
    QVERIFY(clickAt(createButton));
    QVERIFY(pointerTo(offWindow));
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    QTRY_COMPARE_WITH_TIMEOUT(profiles.entryList({QStringLiteral("*.tvprofile")}, QDir::Files).size(), 2, 15000);
    const QImage created = settled([&](const QImage &image) {
        return accentAt(image, firstRowName) && !accentAt(image, secondRowName);
    });
    QVERIFY(!created.isNull());
    QVERIFY(created.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-created.png"))));

    // The new profile is no default one: its second device row's box leaves
    // that device out, the box and the row's fill then gone.
    const QPoint secondDeviceBox(952, 306);
    const QPoint secondDeviceFill(490, 280);
    QVERIFY(accentAt(created, secondDeviceBox));
    const QColor fill = created.pixelColor(secondDeviceFill);
    QVERIFY(clickAt(secondDeviceBox));
    QVERIFY(pointerTo(offWindow));
    const QImage excluded = settled([&](const QImage &image) {
        return !accentAt(image, secondDeviceBox) && image.pixelColor(secondDeviceFill) != fill;
    });
    QVERIFY(!excluded.isNull());
    QVERIFY(excluded.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-device-excluded.png"))));
}

// A row's menu renames it in place by typing, duplicates it (the copy on
// top) and makes it the default; a row dragged below the others goes last.
// Each wish reaches the stored profiles and their order.
void TestMainWindowGui::profileRowsRenamedDuplicatedMadeDefaultAndDragged()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    // Rows 28 high from y 136; a hovered row's menu button at its right end,
    // its menu beside the row with items 27 high.
    const auto rowCentre = [](int row) { return QPoint(124, 150 + 28 * row); };
    const QPoint menuItemMakeDefault(490, 153);
    const QPoint menuItemRename(490, 180);
    const QPoint menuItemDuplicate(490, 207);

    QVERIFY(chooseFromFirstRowsMenu(menuItemRename, QStringLiteral("68b-profile-menu.png")));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Racing")}));
    QVERIFY(!grab(QStringLiteral("68b-profile-renaming.png")).isNull());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("name")).toString(), QStringLiteral("Racing"),
                              15000);

    QVERIFY(chooseFromFirstRowsMenu(menuItemDuplicate));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 3, 15000);
    const QString copy = storedOrder().constFirst();
    QCOMPARE(storedOrder().mid(1), (QStringList{created, first}));
    const QString copyName = storedProfile(copy).value(QStringLiteral("name")).toString();
    QVERIFY2(copyName.startsWith(QStringLiteral("Racing")) && copyName != QStringLiteral("Racing"), qPrintable(copyName));

    QCOMPARE(storedDefault(), first);
    QVERIFY(chooseFromFirstRowsMenu(menuItemMakeDefault));
    QTRY_COMPARE_WITH_TIMEOUT(storedDefault(), copy, 15000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-made-default.png")).isNull());

    // Held and moved down past the middle of both other rows in small steps,
    // so that each row it passes makes room.
    QVERIFY(pointerTo(onScreen(rowCentre(0))));
    QVERIFY(button("mousedown"));
    for (int y = rowCentre(0).y(); y <= rowCentre(2).y() + 30; y += 4)
        QVERIFY(pointerTo(onScreen(QPoint(rowCentre(0).x(), y))));
    const QImage dragging = settled([](const QImage &) { return true; });
    QVERIFY(!dragging.isNull());
    QVERIFY(dragging.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profile-dragged.png"))));
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), (QStringList{created, first, copy}), 15000);
    QCOMPARE(storedNames().constFirst(), QStringLiteral("Racing"));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-rows.png")).isNull());
}

// The export dialog opens in the documents folder; a name typed there
// without the extension gets it, and the import dialog takes that file
// back: a new row below the active one, announced by a toast.
void TestMainWindowGui::profileExportedByNameImportsBackInactive()
{
    const QDir documents(m_home->filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRowName); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);

    const QString first = storedOrder().constFirst();

    // The dialogs sit in the middle of the window: the file name field and
    // the accept button at their foot, the folder's first file at the top of
    // the list.
    const QPoint fileNameField(625, 578);
    const QPoint acceptButton(841, 607);
    const QPoint firstFile(520, 304);
    const QPoint dialogProbe(680, 430);
    const auto dialogOpened = [&](const QImage &before) {
        return settled([&](const QImage &image) {
            return image.pixelColor(dialogProbe) != before.pixelColor(dialogProbe);
        });
    };
    const QPoint menuItemExport(490, 234);
    QImage before = grab();
    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(pointerTo(offWindow));
    const QImage exportDialog = dialogOpened(before);
    QVERIFY(!exportDialog.isNull());
    QVERIFY(clickAt(fileNameField));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("racing-export")}));
    // The dialog takes the name once its editing ends, and only then can it
    // be accepted.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(pointerTo(offWindow));
    const QColor disabledAccept = exportDialog.pixelColor(acceptButton);
    const QImage named = settled([&](const QImage &image) {
        return image.pixelColor(acceptButton) != disabledAccept;
    });
    QVERIFY(!named.isNull());
    QVERIFY(named.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-export-dialog.png"))));
    QVERIFY(clickAt(acceptButton));
    QTRY_VERIFY_WITH_TIMEOUT(documents.exists(QStringLiteral("racing-export.tvprofile")), 15000);
    QCOMPARE(documents.entryList(QDir::Files), QStringList{QStringLiteral("racing-export.tvprofile")});

    const QPoint importButton(392, 118);
    QVERIFY(pointerTo(offWindow));
    before = settled([](const QImage &) { return true; });
    QVERIFY(!before.isNull());
    QVERIFY(clickAt(importButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!dialogOpened(before).isNull());
    QVERIFY(clickAt(firstFile));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-import-dialog.png")).isNull());
    QVERIFY(clickAt(acceptButton));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 2, 15000);
    const QStringList order = storedOrder();
    const QString imported = order.at(order.indexOf(first) == 0 ? 1 : 0);
    QVERIFY(storedProfile(imported).value(QStringLiteral("name")).toString().startsWith(QStringLiteral("Profile 1")));

    // The emulated keyboard's default profile opens a page and runs
    // programs: a dialog names those actions first, its button in the middle.
    const QPoint actionsDialogButton(841, 538);
    const QImage actions = settled([&](const QImage &image) { return accentAt(image, actionsDialogButton); });
    QVERIFY(!actions.isNull());
    QVERIFY(actions.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-import-actions.png"))));
    QVERIFY(clickAt(actionsDialogButton));

    // The toasts at the top right in green; the imported row is not the
    // active one.
    const QPoint toast(1040, 61);
    const auto rowName = [](qsizetype row) { return QPoint(124, 150 + 28 * int(row)); };
    QVERIFY(pointerTo(offWindow));
    const QImage shown = settled([&](const QImage &image) {
        const QColor colour = image.pixelColor(toast);
        return colour.green() > colour.red() + 60 && accentAt(image, rowName(order.indexOf(first)))
               && !accentAt(image, rowName(order.indexOf(imported)));
    });
    QVERIFY(!shown.isNull());
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profile-imported.png"))));
    QSettings settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Profiles/lastActiveId")).toString(), first);
}

// What the profiles overlay changed is there after a restart: the order,
// the typed name, the active profile and the device left out of it.
void TestMainWindowGui::profilesKeptOverARestart()
{
    const QStringList emulated{QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")};
    QVERIFY2(startProgram(emulated, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    const auto rowName = [](int row) { return QPoint(124, 150 + 28 * row); };

    QVERIFY(chooseFromFirstRowsMenu(QPoint(490, 180)));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Racing")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("name")).toString(), QStringLiteral("Racing"),
                              15000);

    // The lower device row's box leaves that device out of the active one.
    const QPoint upperDeviceBox(952, 238);
    const QPoint lowerDeviceBox(952, 306);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, lowerDeviceBox); }).isNull());
    QVERIFY(clickAt(lowerDeviceBox));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("disabledDevices")).toArray().size(), 1, 15000);

    QVERIFY(pointerTo(onScreen(rowName(0))));
    QVERIFY(button("mousedown"));
    for (int y = rowName(0).y(); y <= rowName(1).y() + 30; y += 4)
        QVERIFY(pointerTo(onScreen(QPoint(rowName(0).x(), y))));
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), (QStringList{first, created}), 15000);
    const QJsonValue disabled = storedProfile(created).value(QStringLiteral("disabledDevices"));

    AppTest::terminate(m_program, m_output);
    QCOMPARE(m_program.state(), QProcess::NotRunning);
    m_output.clear();
    QVERIFY2(startProgram(emulated, 2), qPrintable(m_output));
    QVERIFY2(m_output.contains(QStringLiteral("Init active profile \"Racing\"")), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    // The active second row in the accent, the first not; of the active
    // profile's two devices one is left out.
    const QImage restarted = settled([&](const QImage &image) {
        return accentAt(image, rowName(1)) && !accentAt(image, rowName(0))
               && accentAt(image, upperDeviceBox) != accentAt(image, lowerDeviceBox);
    });
    QVERIFY(!restarted.isNull());
    QVERIFY(restarted.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profiles-restarted.png"))));
    QCOMPARE(storedOrder(), (QStringList{first, created}));
    QCOMPARE(storedNames(), (QStringList{QStringLiteral("Profile 1"), QStringLiteral("Racing")}));
    QCOMPARE(storedProfile(created).value(QStringLiteral("disabledDevices")), disabled);
}

QTEST_GUILESS_MAIN(TestMainWindowGui)
#include "tst_mainwindowgui.moc"

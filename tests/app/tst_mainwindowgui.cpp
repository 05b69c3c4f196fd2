// The assembled main window of the running program on a virtual X server
// with a window manager, driven by the real pointer (xdotool): the home
// screen with emulated devices, a tap on a tile, the placeholder without
// devices; the window dragged by its caption, resized at an edge, maximised
// by a double click and by its buttons; a firmware update of an emulated
// keyboard from a firmware server of the test's own, through the test
// program that trusts that server, to the keyboard back with its new
// version, one whose keyboard goes mid-transfer and one started from the
// update's notification; every screen and overlay drawn with the software
// scene graph, mapping no graphics driver. What it showed goes to the
// build's screenshots/ folder through the screenshot program.

#include "app/ProgramEnvironment.h"
#include "common/DriverLibraries.h"
#include "common/HttpsTestServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <quazip.h>

#include <algorithm>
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
// The product settings and DPI panels beside the devices menu: 380 wide from
// x 168, their content 16 in, below the 24-high title bar and the panel's
// 80-high header (the settings 24 further down).
// Between the header and the settings the firmware version view: its title
// (28) and its button's row (24); with several MCUs then 16 down each MCU's
// name and versions (24, 5, 24), 16 apart: the Kestrel's three, the Falcon
// Arc's one.
constexpr int kestrelFirmwareView = 28 + 24 + 16 + 3 * (24 + 5 + 24) + 2 * 16;
constexpr int falconArcFirmwareView = 28 + 24;
QPoint pollingRateBox(int firmwareView)
{
    return QPoint(470, 146 + firmwareView);
}
const QPoint factoryResetButton(470, 805);
QPoint settingSwitch(int y)
{
    return QPoint(518, y);
}
// The keyboard's lock switches, from SHIFT + TAB down, 24 apart.
QPoint lockSwitch(int row)
{
    return settingSwitch(219 + kestrelFirmwareView + 24 * row);
}
const QPoint powerSavingSwitch = settingSwitch(194 + falconArcFirmwareView);
// The confirmation dialogs (480 by 165, centred): the reset's Reset button
// (the left one), the power-saving warning's Confirm (the right one).
const QPoint dialogLeftButton(710, 485);
const QPoint dialogRightButton(842, 485);
// The number box of the DPI level `row` (0 first), 104 apart.
QPoint dpiLevelBox(int row)
{
    return QPoint(500, 206 + 104 * row);
}
constexpr int kestrelModelId = 0x0210;
constexpr int falconArcModelId = 0x0005;

// The lighting panel, 380 wide from x 168 under the title bar: its switch,
// the mode tabs, the effect tiles (four of 85 x 56 a row, Static first) and
// the layers' add button on the custom tab.
const QPoint lightingSwitch(509, 74);
const QPoint generalTab(271, 122);
const QPoint customTab(445, 122);
const QPoint colorWaveTile(315, 216);
const QPoint addLayerButton(520, 172);
const QPoint firstLayerRow(300, 212);
const QColor panelBackground(0x1d, 0x1d, 0x1d);
const QPoint staticTile(230, 216);
const QPoint breathingTile(485, 216);
// On the custom tab the effect tiles sit below the layers' list.
const QPoint customStaticTile(230, 357);

// Keys of the Kestrel's LED preview, from the same picture area as the key
// layouts: Esc, Q and W.
const QPoint qKey(648, 513);
const QPoint wKey(681, 513);

// The media dock's screen: the idle image's selector (232 x 174, right in
// the panel), its popup beside it (the preview, the grid's plus cell and
// built-in screens 0 to 3, 40 apart, and "Apply") and the dock's play/pause
// button in the picture, at the same place in the key bindings' key layout.
const QRect dockSelectorArea(300, 420, 232, 174);
const QPoint dockSelector = dockSelectorArea.center();
const QRect dockPreviewArea(676, 461, 93, 70);
QPoint dockScreenCell(int screen)
{
    return QPoint(618 + 40 * screen, 565);
}
const QPoint dockApplyButton(822, 717);
const QPoint dockPlayPause(622, 377);
const QPoint bindingsPlayPause = dockPlayPause;

// A colour of the state file ("#rrggbb").
QColor stateColor(const QJsonValue &value)
{
    return QColor(value.toString());
}

// The preview shows `colour` there: a saturated pixel of about its hue.
bool litWith(const QImage &image, const QPoint &point, const QColor &colour)
{
    const QColor shown = image.pixelColor(point).toHsv();
    if (shown.hsvSaturation() < 120 || shown.value() < 60)
        return false;
    const int difference = std::abs(shown.hsvHue() - colour.toHsv().hsvHue());
    return std::min(difference, 360 - difference) <= 20;
}

// An unlit spot: grey, nothing of an LED's colour on it.
bool unlit(const QImage &image, const QPoint &point)
{
    const QColor shown = image.pixelColor(point);
    return std::max({shown.red(), shown.green(), shown.blue()}) - std::min({shown.red(), shown.green(), shown.blue()}) < 16;
}

// The key layouts fill the settings' picture area, 812 x 760 from (548, 104),
// less 24 on every side:
// the Kestrel's Esc and Fn keys, the Falcon Arc's left and right buttons in its list and picture, and the
// second tab of its view switcher.
const QPoint escKey(593, 431);
const QPoint fnKey(965, 611);
const QPoint leftButtonRow(792, 275);
const QPoint leftButtonTile(692, 275);
const QPoint rightButtonRow(792, 323);
const QPoint rightButtonTile(692, 323);
const QPoint rightButtonPicture(1053, 340);
const QPoint bottomViewTab(1164, 720);
const QColor activeTileBackground(0x12, 0x12, 0x12);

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

// A selected key of the picture is tinted orange over its whole face.
bool selectedTint(const QImage &image, const QPoint &centre)
{
    const QColor colour = image.pixelColor(centre);
    return colour.red() - colour.blue() > 60 && colour.red() - colour.green() > 20;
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

// The centre of the pixels of `area` near `colour`, if any.
std::optional<QPoint> colourIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 6)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            if (std::abs(shown.red() - colour.red()) <= tolerance && std::abs(shown.green() - colour.green()) <= tolerance
                && std::abs(shown.blue() - colour.blue()) <= tolerance)
                found = found.united(QRect(x, y, 1, 1));
        }
    }
    return found.isEmpty() ? std::nullopt : std::optional<QPoint>(found.center());
}

// Where the pixels of `area` in about the accent colour lie, as text
// drawn in it has them.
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

// How high the light text in `area` reaches, from its first row to its last.
int textHeight(const QImage &image, const QRect &area)
{
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 150 && colour.green() > 150 && colour.blue() > 150) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// The centre of the button of `colour` in `area`: rows holding a run of at
// least 60 pixels near it (lit keys and switches have shorter ones).
std::optional<QPoint> buttonIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 6)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            const QColor shown = x <= area.right() ? image.pixelColor(x, y) : QColor();
            const bool near = x <= area.right() && std::abs(shown.red() - colour.red()) <= tolerance
                && std::abs(shown.green() - colour.green()) <= tolerance
                && std::abs(shown.blue() - colour.blue()) <= tolerance;
            if (near) {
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

// The right end of the light text in `area` (a name drawn there), or -1.
int textEnd(const QImage &image, const QRect &area)
{
    for (int x = area.right(); x >= area.left(); --x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixelColor(x, y).lightness() > 140)
                return x;
        }
    }
    return -1;
}

// The firmware server of the update tests: Kestrel's index offering 1.13.0
// for its Main MCU, its notes, and the image in our emulator's form ("TVFW",
// the version packed as the device reports it, then the code).
void offerKestrel113(HttpsTestServer &server)
{
    QByteArray image(3000, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 31 + 7);
    image.replace(0, 8, QByteArray("TVFW\x00\x00\x13\x01", 8));
    const QJsonObject file {{"mcu", "Main"},
                            {"version", "1.13.0"},
                            {"releaseDate", "2026-03-01T10:00:00.000Z"},
                            {"integrity", QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha512).toBase64())},
                            {"source", "kestrel-main-1.13.0.bin"},
                            {"releaseNotes", "Faster."}};
    const QJsonObject index {{"devices", QJsonArray {QJsonObject {{"firmwares", QJsonArray {file}}}}}};
    const QJsonObject notes {{"deviceName", "Kestrel"},
                             {"version", "1.13.0"},
                             {"notes", QJsonArray {QJsonObject {{"noteType", "New"},
                                                                {"content", QJsonObject {{"en", QJsonArray {"Faster."}}}}}}}};
    server.route("/fw/Kestrel/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    server.route("/fw/Kestrel/patch-notes.json", HttpsTestServer::ok(QJsonDocument(notes).toJson(QJsonDocument::Compact)));
    server.route("/fw/Kestrel/kestrel-main-1.13.0.bin", HttpsTestServer::ok(image));
}

// Where a dialog centred on the window lies, with room.
QRect dialogArea(const QRect &window)
{
    return QRect(window.width() / 2 - 260, window.height() / 2 - 160, 520, 320);
}

const QColor accent500(0xEE, 0x7F, 0x00);
const QColor neutral500(0x4A, 0x4C, 0x51);
const QColor errorColour(0xFA, 0x53, 0x43);

// The file dialog, 600 wide and centred on the window: a spot of its list
// right of the names, one of its own ground beside the list, the inside of
// its path field right of a typed path.
const QPoint fileDialogList(930, 300);
const QPoint fileDialogGround(388, 432);
const QPoint fileDialogFieldInside(900, 604);

// The file dialog in the program's style, its path field taking the keys:
// the list on the style's list ground, the dialog's own dark ground around
// it, the focused field black inside.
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
    void keyboardProductSettingsByClicks();
    void mouseProductSettingsAndDpiByClicks();
    void homeShowsTheBuiltInBanner();
    void tapOnATileOpensItsSettings_data();
    void tapOnATileOpensItsSettings();
    void twoOfAModelToldApartOnTheirScreensAndInTheProfile();
    void everyModelTwiceNamedApartInTheProfile();
    void noDevicesShowsThePlaceholder();
    void subScreensOfBothDevices();
    void devicesMenuAndOverlays();
    void softwareSceneGraphLoadsNoDriver();
    void captionDragMovesAndStoresOnceAtItsEnd();
    void edgeDragResizes();
    void doubleClickOnTheCaptionMaximises();
    void windowButtons();
    void illuminationEditsReachTheDevice();
    void newUserWalksThroughTheTutorial();
    void deviceTutorialAfterTheApplications();
    void settingsByClick();
    void firmwareUpdateByClicks();
    void firmwareUpdateUnplugged();
    void firmwareUpdateFromTheNotification();
    void keyLayoutsPickKeys();
    void ledPreviewShowsTheLighting();
    void profileCreatedByClickBecomesActive();
    void doubleClickOnAddMakesOneProfile();
    void profileRowsRenamedDuplicatedMadeDefaultAndDragged();
    void profileExportedByNameImportsBackInactive();
    void profilesKeptOverARestart();
    void exportLogsByClick();
    void softwareUpdateByClicks();
    void mediaDockIdleImageByClicks();
    void conflictAtStartSynchronizedByClicks();
    void linkedProgramInFrontActivatesItsProfile();
    void mouseLeftOutOfTheProfileWarnsOnItsScreen();
    void keyBindingKeyboardKindsFirstPart();
    void keyBindingKeyboardKindsSecondPart();
    void keyBindingKeyboardKindsThirdPart();
    void keyBindingClearsAndSwitchReachTheKeyboard();
    void keyBindingMouseKindsFirstPart();
    void keyBindingMouseKindsSecondPart();
    void keyBindingKeptOverARestart();
    void numpadKeyPictureByClicks();
    void fileDialogOfKeyBinding();
    void fileDialogOfNumpadPicture();
    void fileDialogOfProfileExport();
    void fileDialogOfLogExport();
    void macroRecordedFromTheKeyboard();
    void keysNamedAsTheirCapsRead();
    void macroKeptOverProfileSwitchesAndARestart();

private:
    // Stops the program the way a user quits it.
    bool stopProgram();
    // Started again: the window placed where the last run stored it, which
    // the window manager may do a moment after it is shown. Its geometry is
    // taken once three reads, a grab apart, agree.
    bool restartProgram(const QStringList &emulated, int devices)
    {
        if (!startProgram(emulated, devices))
            return false;
        QRect previous;
        int agreeing = 0;
        return waitForGeometry([&](const QRect &rect) {
            agreeing = rect == previous ? agreeing + 1 : 0;
            previous = rect;
            if (agreeing < 2)
                grab();
            return agreeing >= 2;
        });
    }
    // Clicks at the point, the pointer then off the window, until the window
    // shows `shown`: a click that comes while the window is still being
    // mapped or focused is sometimes lost.
    bool clickUntil(const QPoint &windowPoint, const std::function<bool(const QImage &)> &shown)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!clickAt(windowPoint) || !pointerTo(offWindow))
                return false;
            if (QTest::qWaitFor([&] {
                    const QImage image = grab();
                    return !image.isNull() && shown(image);
                }, 10000))
                return true;
        }
        return false;
    }
    void storeSetting(const QString &key, const QVariant &value)
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QString storedText(const QString &key) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(key).toString();
    }

    // Starts the test program with the server as firmware server and as
    // trusted authority and a keyboard of `setup`, until the update-available
    // notice.
    bool startWithFirmwareServer(HttpsTestServer &server, const QString &setup);
    // That, then the keyboard's product settings opened by clicks, where the
    // firmware confirmation shows.
    bool startForFirmware(HttpsTestServer &server, const QString &setup);
    // The next start runs the test program, which trusts the server.
    bool useTestProgram(const HttpsTestServer &server);
    // The firmware popup's lines at info level since `from` in the output.
    QStringList popupLines(qsizetype from) const;
    // A button of that colour in `area`, at the same place in two grabs in a
    // row: a page sliding in under a dialog shows its own buttons on the way.
    std::optional<QPoint> steadyButton(const QRect &area, const QColor &colour)
    {
        std::optional<QPoint> previous;
        std::optional<QPoint> steady;
        waitForImage([&](const QImage &image) {
            const std::optional<QPoint> now = buttonIn(image, area, colour);
            if (now && previous && *now == *previous)
                steady = now;
            previous = now;
            return steady.has_value();
        });
        return steady;
    }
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
    // a row (an animation has ended), within `m_steadyPart` when it is set;
    // that image.
    QImage settled(const std::function<bool(const QImage &)> &shown);
    bool clickAt(const QPoint &windowPoint) { return pointerTo(onScreen(windowPoint)) && button("click"); }
    // Presses at `from` and moves the pointer until the window manager runs
    // the move or resize the program asked for; the pointer's position then,
    // the window's geometry in `m_geometry`. The button stays held.
    std::optional<QPoint> takeOver(const QPoint &from);
    // What the emulated device of that model holds now.
    QJsonObject emulated(int modelId) const
    {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), modelId);
    }
    bool openSubScreen(const QPoint &tile, const QString &device, int row);
    // Opens the menu of the profiles overlay's first row by its button and
    // clicks one of its items; what the open menu showed goes to `shot`.
    bool chooseFromFirstRowsMenu(const QPoint &item, const QString &shot = {});
    // Moves the pointer from `from` down to `toY` in 4-px steps, each taken
    // by the program before the next: on a loaded machine motions that pile
    // up would reach a dragged row in fewer, longer jumps.
    bool stepDown(const QPoint &from, int toY)
    {
        const QString motion = QStringLiteral("XI2 mouse motion");
        for (int y = from.y(); y <= toY; y += 4) {
            const int seen = int(m_output.count(motion));
            if (!pointerTo(onScreen(QPoint(from.x(), y))) || !waitForOutput(motion, seen + 1))
                return false;
        }
        return true;
    }
    // Waits for the file dialog in the program's style, its path field
    // taking the keys, types `path` there (what the window then shows kept
    // as `shot`) and enters it.
    bool enterInFileDialog(const QString &path, const QString &shot = {})
    {
        if (!pointerTo(offWindow) || !waitForImage(fileDialogShown)
            || (!path.isEmpty()
                && !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), path})))
            return false;
        // For the shot the whole path is shown: keys are taken in their
        // order, so once Ctrl+A has marked the text it has all come, and End
        // takes the mark away again.
        const QRect field(400, 590, 540, 28);
        const auto marked = [&](const QImage &image) {
            const std::optional<QRect> box = accentBox(image, field);
            return box && box->width() > 8;
        };
        if (!shot.isEmpty()
            && (!keys({QStringLiteral("ctrl+a")}) || !waitForImage(marked) || !keys({QStringLiteral("End")})
                || !waitForImage([&](const QImage &image) { return fileDialogShown(image) && !marked(image); })
                || grab(shot).isNull()))
            return false;
        return keys({QStringLiteral("Return")});
    }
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

    // What the emulated Kestrel's lighting holds now, from the emulation's
    // state file.
    QJsonObject kestrelLighting() const
    {
        return emulated(kestrelModelId).value(QStringLiteral("lighting")).toObject();
    }
    int globalWrites() const
    {
        return kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("configWrites")).toInt();
    }
    // Opens the Kestrel's lighting from its tile.
    bool openKestrelLighting();
    // The speed slider's handle: the brightest column of the slider's row.
    std::optional<QPoint> speedHandle(const QImage &image) const;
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

    // The media dock's screen: the SHA-256 of the Kestrel's screensaver
    // picture in the state file, empty while it holds none.
    QString dockScreensaverHash() const
    {
        const QJsonArray images =
                emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("images")).toArray();
        for (const QJsonValue &image : images) {
            if (image.toObject().value(QStringLiteral("type")).toString() == QLatin1String("Screensaver"))
                return image.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("sha256")).toString();
        }
        return {};
    }

    // The profiles screens' steps.
    QString profilesFolder() const { return m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")); }
    // Sets the value of DPI level `level` in every stored profile that holds
    // levels (the mouse's); the number of profiles changed.
    int storeDpiLevel(int level, int value) const;
    // The id of the visible window titled `title`, once there is one.
    quint32 windowTitled(const QString &title) const;
    // The serial number of the emulated device of that model, from the state file.
    QString emulatedSerial(int modelId) const
    {
        const QJsonObject state = AppTest::emulatorState(m_home->path());
        for (auto entry = state.begin(); entry != state.end(); ++entry) {
            if (entry.value().toObject().value(QStringLiteral("modelId")).toInt() == modelId)
                return entry.key();
        }
        return {};
    }

    // The key-binding steps' own helpers.
    // The two committed profiles in the profiles folder, the first (a macro
    // per model) active; the program starts in a folder of a file and a
    // folder below the home folder.
    bool seedKeyBindingProfiles();
    // The keys the emulated device of that model holds a binding for in the
    // layer (0 common, 1 Fn), by their device key code.
    QHash<int, QJsonObject> boundKeys(int modelId, int layer) const;
    QJsonObject emulatedBindings(int modelId) const
    {
        return emulated(modelId).value(QStringLiteral("bindings")).toObject();
    }
    // Clicks there and waits until the panel (or the whole window with
    // `whole`) has changed and come to rest: a list opened, a view loaded, a
    // choice drawn.
    bool clickAndSettle(const QPoint &point, bool whole = false);
    // A key of the picture (or a row of the mouse's list), "Function" and the
    // function's row of the list; then `act`. The binding the device then
    // holds on a key that it did not hold before, once `expected` holds for
    // it (empty after 20 s); its key code in `key`.
    QJsonObject bindByClicks(int modelId, int layer, const QPoint &keyPoint, int functionRow,
                             const std::function<bool()> &act,
                             const std::function<bool(const QJsonObject &)> &expected, int *key = nullptr);
    // The Falcon Arc's kinds [from, to) of its list's rows, each by clicks.
    bool bindMouseKinds(int from, int to);
    // Starts both devices on the seeded profiles and opens the key-binding
    // sub-screen of the Kestrel (or of the Falcon Arc).
    bool openKeyBindingOf(bool mouse);

    QProcess m_windowManager;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_programPath;
    QProcessEnvironment m_extraEnvironment;
    QString m_extraLoggingRules;
    // Put before the names of the screenshots a case shares with another.
    QString m_shotPrefix;
    QProcess m_program;
    QString m_output;
    quint32 m_window = 0;
    QRect m_geometry;
    // Where the window must stay still for `settled`: all of it when null.
    QRect m_steadyPart;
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
    m_programPath = QStringLiteral(TAVRIN_PROGRAM);
    m_extraEnvironment.clear();
    m_extraLoggingRules.clear();
    m_shotPrefix.clear();
    m_steadyPart = QRect();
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
               QStringLiteral("app_main.debug=true\nui.core_model.debug=true\nqt.qpa.input.events.debug=true\n"
                              "tandem.emulation_transport.debug=true")
                   + m_extraLoggingRules);
    for (const QString &key : m_extraEnvironment.keys())
        env.insert(key, m_extraEnvironment.value(key));
    // No session bus: no portal, no tray host.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_program.setProcessEnvironment(env);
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
    m_program.start(m_programPath, arguments);
    if (!m_program.waitForStarted() || !waitForOutput(firstFrame, frames + 1))
        return false;
    if (devices > 0 && !waitForOutput(initialized, initializedBefore + devices))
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
    // Taken at rest, the pointer away: a menu still fading out from the
    // last choice would hide the opening of the next one.
    if (!pointerTo(offWindow))
        return false;
    const QImage before = settled([](const QImage &) { return true; });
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

// Two Falcon Evens: the second tile's screen is named as the tile, "(2)"
// behind the model name, and acts on that very mouse (its serial number
// from the program's start lines); the profile's device rows name them
// apart as well.
void TestMainWindowGui::twoOfAModelToldApartOnTheirScreensAndInTheProfile()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-even"), QStringLiteral("falcon-even")}, 2), qPrintable(m_output));
    // The tiles follow the devices' arrival: the second one's name has "(2)".
    QHash<QString, QString> serials;
    const QRegularExpression started(QStringLiteral("Falcon Even \\{([0-9a-f]{8})\\} protocol initialized.*SN \"([^\"]+)\""));
    for (auto match = started.globalMatch(m_output); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        serials.insert(line.captured(1), line.captured(2));
    }
    QStringList added;
    const QRegularExpression addedLine(QStringLiteral("Device added Device\\(Falcon Even \\{([0-9a-f]{8})"));
    for (auto match = addedLine.globalMatch(m_output); match.hasNext();)
        added.append(match.next().captured(1));
    QCOMPARE(added.size(), 2);
    QVERIFY2(serials.contains(added.at(0)) && serials.contains(added.at(1)), qPrintable(m_output));
    QVERIFY(serials.value(added.at(0)) != serials.value(added.at(1)));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));

    // The header's name, right of the 380-wide panel beside the menu.
    const QRect headerName(560, 60, 420, 26);
    const auto nameEndOn = [&](const QPoint &tile, const QString &id, const QString &shot) {
        if (!openSubScreen(tile, QStringLiteral("Device(Falcon Even {") + id, 0))
            return -1;
        const QImage shown = settled([&](const QImage &image) { return textEnd(image, headerName) > 0; });
        return !shown.isNull() && shown.save(shots.filePath(shot)) ? textEnd(shown, headerName) : -1;
    };
    const int second = nameEndOn(falconTile, added.at(1), QStringLiteral("80-two-falcon-evens-second-screen.png"));
    QVERIFY2(second > 0, qPrintable(m_output));

    // Set on the second one's product settings, it reaches that mouse alone.
    const auto rateOf = [&](const QString &serial) {
        return AppTest::emulatorState(m_home->path())[serial][QStringLiteral("usbDevice")][QStringLiteral("pollingRate")].toInt();
    };
    QTRY_VERIFY_WITH_TIMEOUT(rateOf(serials.value(added.at(0))) == 1000 && rateOf(serials.value(added.at(1))) == 1000,
                             20000);
    QVERIFY(clickAt(subScreenIcon(3)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, subScreenIcon(3)); }).isNull());
    QVERIFY(clickAt(pollingRateBox(falconArcFirmwareView)));
    QVERIFY(keys({QStringLiteral("Up"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(rateOf(serials.value(added.at(1))), 500, 20000);
    QCOMPARE(rateOf(serials.value(added.at(0))), 1000);

    QVERIFY(clickAt(homeButton));
    const int first = nameEndOn(kestrelTile, added.at(0), QStringLiteral("80-two-falcon-evens-first-screen.png"));
    QVERIFY2(first > 0, qPrintable(m_output));
    // " (2)" is some 30 pixels of the name font.
    QVERIFY2(second > first + 15, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));

    // The profile's rows, 68 apart from y 206: the names under the types.
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const auto rowName = [](int row) { return QRect(540, 236 + 68 * row, 360, 18); };
    const QImage rows = settled([&](const QImage &image) {
        return accentAt(image, profilesButton) && textEnd(image, rowName(0)) > 0 && textEnd(image, rowName(1)) > 0;
    });
    QVERIFY(!rows.isNull());
    QVERIFY(rows.save(shots.filePath(QStringLiteral("80-two-falcon-evens-profile.png"))));
    QVERIFY2(std::abs(textEnd(rows, rowName(0)) - textEnd(rows, rowName(1))) > 15,
             qPrintable(QStringLiteral("%1 %2").arg(textEnd(rows, rowName(0))).arg(textEnd(rows, rowName(1)))));
}

// Every model twice, as a user may have them: no two rows of the profile's
// device list show the same name.
void TestMainWindowGui::everyModelTwiceNamedApartInTheProfile()
{
    QStringList setups;
    for (int twice = 0; twice < 2; ++twice)
        setups << QStringLiteral("merlin") << QStringLiteral("falcon-even") << QStringLiteral("falcon-arc-dongle")
               << QStringLiteral("eyrie-hub") << QStringLiteral("kestrel-bare");
    // Two Merlins, two Falcon Evens, two Falcon Arcs, two bare Kestrels, and
    // each hub with its Kestrel, Merlin and Falcon Even, the hubs themselves.
    QVERIFY2(startProgram(setups, 16), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    // The first of four tiles a row.
    QVERIFY(waitForImage([](const QImage &image) { return image.pixelColor(200, 150) != homeBackground; }));
    QVERIFY(!grab(QStringLiteral("80-every-model-twice-home.png")).isNull());

    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    // The two panels; the home behind them may change.
    m_steadyPart = QRect(0, 0, 1000, firstStartGeometry.height());
    // The rows the panel shows, 68 apart from y 206, down to its reset row.
    const auto rowName = [](int row) { return QRect(540, 236 + 68 * row, 360, 18); };
    const int shownRows = 8;
    const QImage rows = settled([&](const QImage &image) {
        return accentAt(image, profilesButton) && textEnd(image, rowName(shownRows - 1)) > 0;
    });
    QVERIFY(!rows.isNull());
    QVERIFY(rows.save(shots.filePath(QStringLiteral("80-every-model-twice-profile.png"))));
    for (int row = 0; row < shownRows; ++row) {
        for (int other = row + 1; other < shownRows; ++other)
            QVERIFY2(rows.copy(rowName(row)) != rows.copy(rowName(other)), qPrintable(QStringLiteral("rows %1 and %2").arg(row).arg(other)));
    }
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
            if (current.isNull() || !shown(current))
                return false;
            return m_steadyPart.isNull() ? current == last
                                         : !last.isNull() && current.copy(m_steadyPart) == last.copy(m_steadyPart);
        },
        30000);
    return steady ? current : QImage();
}

bool TestMainWindowGui::openSubScreen(const QPoint &tile, const QString &device, int row)
{
    if (!pointerTo(offWindow)
        || !waitForImage([&](const QImage &image) { return image.pixelColor(tile) != homeBackground; })
        || !clickAt(tile) || !waitForOutput(QStringLiteral("Update active device ") + device))
        return false;
    if (row > 0 && !clickAt(subScreenIcon(row)))
        return false;
    return pointerTo(offWindow)
           && !settled([&](const QImage &image) { return accentAt(image, subScreenIcon(row)); }).isNull();
}

// The keyboard's settings by clicks: a lock and 500 Hz, each shown once the
// keyboard holds it; the factory reset behind its dialog brings the
// defaults back.
void TestMainWindowGui::keyboardProductSettingsByClicks()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 3), qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QTRY_VERIFY_WITH_TIMEOUT(emulated(kestrelModelId).contains(QStringLiteral("keyboard")), 20000);
    QVERIFY(!accentAt(grab(), lockSwitch(1)));

    // ALT + F4.
    QVERIFY(clickAt(lockSwitch(1)));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(textsOf(emulated(kestrelModelId)[QStringLiteral("keyboard")][QStringLiteral("gameModeFlags")]),
                              QStringList{QStringLiteral("AltF4")}, 20000);
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, lockSwitch(1)); }).isNull());

    // 500 Hz, one up from 1000 in the list.
    QVERIFY(clickAt(pollingRateBox(kestrelFirmwareView)));
    QVERIFY(keys({QStringLiteral("Up"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(kestrelModelId)[QStringLiteral("usbDevice")][QStringLiteral("pollingRate")].toInt(),
                              500, 20000);
    const QImage changed = settled([](const QImage &image) { return accentAt(image, lockSwitch(1)); });
    QVERIFY(!changed.isNull());
    QVERIFY(changed.save(shots.filePath(QStringLiteral("product-settings-kestrel-changed.png"))));

    // Reset, confirmed in the dialog.
    QVERIFY(clickAt(factoryResetButton));
    QVERIFY(pointerTo(offWindow));
    const QImage dialog = settled([](const QImage &image) { return image.pixelColor(dialogLeftButton) != image.pixelColor(dialogLeftButton.x(), 600); });
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog.save(shots.filePath(QStringLiteral("product-settings-kestrel-reset-dialog.png"))));
    QVERIFY(clickAt(dialogLeftButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Factory reset")), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(kestrelModelId)[QStringLiteral("usbDevice")][QStringLiteral("pollingRate")].toInt(),
                              1000, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        textsOf(emulated(kestrelModelId)[QStringLiteral("keyboard")][QStringLiteral("gameModeFlags")]).isEmpty(), 20000);
    const QImage reset = settled([](const QImage &image) { return !accentAt(image, lockSwitch(1)); });
    QVERIFY(!reset.isNull());
    QVERIFY(reset.save(shots.filePath(QStringLiteral("product-settings-kestrel-reset.png"))));
}

// The mouse's settings by clicks: 2000 Hz refused by the emulated mouse goes
// back to 1000, power saving greys the high rates; a DPI level typed in is
// stored on the grid, in the profile file, and sent again after a restart.
void TestMainWindowGui::mouseProductSettingsAndDpiByClicks()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    // Key bindings, DPI, illumination, product settings.
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 3), qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QTRY_VERIFY_WITH_TIMEOUT(emulated(falconArcModelId).contains(QStringLiteral("mouse")), 20000);
    QCOMPARE(emulated(falconArcModelId)[QStringLiteral("usbDevice")][QStringLiteral("pollingRate")].toInt(), 1000);

    // 2000 Hz, one down from 1000: the mouse refuses it.
    QVERIFY(clickAt(pollingRateBox(falconArcFirmwareView)));
    QVERIFY(keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Set polling rate failed")), qPrintable(m_output));
    QCOMPARE(emulated(falconArcModelId)[QStringLiteral("usbDevice")][QStringLiteral("pollingRate")].toInt(), 1000);
    const QImage refused = settled([](const QImage &) { return true; });
    QVERIFY(!refused.isNull());
    QVERIFY(refused.save(shots.filePath(QStringLiteral("product-settings-falcon-arc-refused.png"))));

    // Power saving at 1000 Hz asks nothing; the high rates then are greyed.
    QVERIFY(clickAt(powerSavingSwitch));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(textsOf(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("config")]
                                                                [QStringLiteral("options")])
                                     .contains(QStringLiteral("PowerSavingMode")),
                             20000);
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, powerSavingSwitch); }).isNull());
    QVERIFY(clickAt(pollingRateBox(falconArcFirmwareView)));
    QVERIFY(pointerTo(offWindow));
    // The list opens below the box, a row of 32 per rate from 125 Hz: the
    // texts of 2000 to 8000 Hz are drawn darker than the others'.
    const auto brightestText = [](const QImage &image, int row) {
        int brightest = 0;
        for (int y = 184 + falconArcFirmwareView + 32 * row - 6; y <= 184 + falconArcFirmwareView + 32 * row + 6; ++y) {
            for (int x = 416; x < 476; ++x)
                brightest = qMax(brightest, image.pixelColor(x, y).lightness());
        }
        return brightest;
    };
    const QImage locked = settled([&](const QImage &image) {
        return brightestText(image, 2) > brightestText(image, 4) + 40;
    });
    QVERIFY(!locked.isNull());
    for (int row : {4, 5, 6})
        QVERIFY2(brightestText(locked, row) + 40 < brightestText(locked, 2), qPrintable(QString::number(row)));
    QVERIFY(locked.save(shots.filePath(QStringLiteral("product-settings-falcon-arc-power-saving.png"))));
    QVERIFY(keys({QStringLiteral("Escape")}));

    // DPI level 2: 1234 typed gives 1250.
    QVERIFY(clickAt(subScreenIcon(1)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, subScreenIcon(1)); }).isNull());
    QCOMPARE(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")].toArray().size(), 5);
    QVERIFY(clickAt(dpiLevelBox(1)));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("4"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(
        emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")][1][QStringLiteral("value")].toInt(),
        1250, 20000);
    const QImage dpi = settled([](const QImage &) { return true; });
    QVERIFY(!dpi.isNull());
    QVERIFY(dpi.save(shots.filePath(QStringLiteral("dpi-falcon-arc.png"))));

    // In the profile file once the program has saved at quit.
    QVERIFY(AppTest::terminate(m_program, m_output));
    bool inFile = false;
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    for (const QString &name : profiles.entryList({QStringLiteral("*.tvprofile")})) {
        QFile file(profiles.filePath(name));
        inFile = inFile || (file.open(QIODevice::ReadOnly) && file.readAll().contains("1250"));
    }
    QVERIFY2(inFile, qPrintable(profiles.path()));

    // A new mouse starts at 800 there: the profile sends 1250 again.
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(
        emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")][1][QStringLiteral("value")].toInt(),
        1250, 20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 1), qPrintable(m_output));
    const QImage again = settled([](const QImage &) { return true; });
    QVERIFY(!again.isNull());
    QVERIFY(again.save(shots.filePath(QStringLiteral("dpi-falcon-arc-after-restart.png"))));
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
                                   .filePath(m_shotPrefix + QStringLiteral("subscreen-%1-%2.png").arg(device.name).arg(row + 1))));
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
    QVERIFY(expanded.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(m_shotPrefix + QStringLiteral("devices-menu-expanded.png"))));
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
        QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(m_shotPrefix + QString::fromLatin1(overlay.name))));
    }
}

namespace {

// The lines Qt and QML logged as warnings or worse (the program's own
// categories warn here of what the bench lacks: a session bus, a network).
QStringList drawingWarnings(const QString &output)
{
    static const QRegularExpression level(
        QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3} [WCF] \[\d+\] (default|qml|js|qt\.[\w.]+): )"));
    QStringList found;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (level.match(line).hasMatch())
            found.append(line);
    }
    return found;
}

} // namespace

// With the software scene graph, every sub-screen of both devices, the
// devices menu and every overlay, each opened by clicks, load no graphics
// driver, and neither Qt nor QML warns.
void TestMainWindowGui::softwareSceneGraphLoadsNoDriver()
{
    m_extraEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    m_shotPrefix = QStringLiteral("software-");
    const auto check = [&](const char *after) {
        m_output += QString::fromUtf8(m_program.readAll());
        const QStringList driver = TestSupport::driverLibraries(QString::number(m_program.processId()));
        QVERIFY2(driver.isEmpty(), qPrintable(QLatin1String(after) + QStringLiteral(": ") + driver.join(QLatin1Char(' '))));
        const QStringList warned = drawingWarnings(m_output);
        QVERIFY2(warned.isEmpty(), qPrintable(QLatin1String(after) + QStringLiteral(": ") + warned.join(QLatin1Char('\n'))));
    };
    subScreensOfBothDevices();
    if (QTest::currentTestFailed())
        return;
    check("the sub-screens");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(stopProgram());
    devicesMenuAndOverlays();
    if (QTest::currentTestFailed())
        return;
    check("the devices menu and the overlays");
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
    // is tried again, its button let go first: held, the next press would
    // be none.
    const auto doubleClick = [&] {
        const QString press = QStringLiteral("XI2 mouse press");
        const int presses = int(m_output.count(press));
        const auto pressSeen = [&](int count) {
            const bool seen = button("mousedown") && waitForOutput(press, count);
            return button("mouseup") && seen;
        };
        return pressSeen(presses + 1) && pressSeen(presses + 2);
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

bool TestMainWindowGui::openKestrelLighting()
{
    if (!pointerTo(offWindow)
        || !waitForImage([](const QImage &image) { return image.pixelColor(kestrelTile) != homeBackground; }))
        return false;
    if (!clickAt(kestrelTile) || !waitForOutput(QStringLiteral("Update active device Device(Kestrel")))
        return false;
    return pointerTo(offWindow);
}

std::optional<QPoint> TestMainWindowGui::speedHandle(const QImage &image) const
{
    // The speed row is the lowest slider: a handle is an 8 x 16 bar in
    // the panel's lightest grey, alone on its row.
    for (int y = image.height() - 40; y > 300; --y) {
        for (int x = 184; x < 532; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 0xd8 && colour.green() > 0xd8 && colour.blue() > 0xd8
                && image.pixelColor(x, y - 6).red() > 0xd8 && image.pixelColor(x + 6, y).red() > 0xd8)
                return QPoint(x + 4, y - 8);
        }
    }
    return std::nullopt;
}

// The lighting panel edits what the Kestrel holds: each edit is one write
// the device stores, read back from the device itself; a restart on the
// same home shows and writes what was chosen.
void TestMainWindowGui::illuminationEditsReachTheDevice()
{
    // The LED preview beside the panel plays the effects: only the menus
    // and the panel come to rest.
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(openKestrelLighting());
    // Connection writes the profile's lighting first.
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Global"), 20000);
    const QImage general = settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; });
    QVERIFY2(!general.isNull(), qPrintable(m_output));
    const int before = globalWrites();

    QVERIFY(clickAt(colorWaveTile));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("effect"))
                                 == QStringLiteral("ColorWave"), 20000);
    QCOMPARE(globalWrites(), before + 1);

    QVERIFY(pointerTo(offWindow));
    const QImage wave = settled([](const QImage &image) {
        return image.pixelColor(colorWaveTile - QPoint(36, 22)) == activeTileBackground;
    });
    QVERIFY(!wave.isNull());
    const std::optional<QPoint> handle = speedHandle(wave);
    QVERIFY(handle);
    // From the default 50 to 70: two steps of 340 / 9 pixels.
    const QPoint to = *handle + QPoint(2 * 340 / 9 + 2, 0);
    QVERIFY(pointerTo(onScreen(*handle)) && button("mousedown"));
    for (int x = handle->x(); x <= to.x(); x += 6)
        QVERIFY(pointerTo(onScreen(QPoint(x, handle->y()))));
    QVERIFY(pointerTo(onScreen(to)));
    QCOMPARE(globalWrites(), before + 1);
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("speed")).toInt(),
                              70, 20000);
    QCOMPARE(globalWrites(), before + 2);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(settled([](const QImage &) { return true; }).save(
        QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("illumination-general.png"))));

    const int modeWrites = kestrelLighting().value(QStringLiteral("modeWrites")).toInt();
    QVERIFY(clickAt(customTab));
    // The custom layers play on the device as a live picture.
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QCOMPARE(kestrelLighting().value(QStringLiteral("modeWrites")).toInt(), modeWrites + 1);
    QVERIFY(clickAt(addLayerButton));
    QVERIFY(pointerTo(offWindow));
    // The list's frame with the new row where the placeholder's text was.
    const QImage custom = settled([](const QImage &image) { return image.pixelColor(firstLayerRow) != panelBackground; });
    QVERIFY2(!custom.isNull(), "a row for the new layer");
    QVERIFY(custom.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("illumination-custom.png"))));

    QVERIFY(clickAt(lightingSwitch));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Disabled"), 20000);
    QCOMPARE(kestrelLighting().value(QStringLiteral("modeWrites")).toInt(), modeWrites + 2);
    QVERIFY(pointerTo(offWindow));
    // The placeholder in place of the tabs.
    const QImage off = settled([](const QImage &image) { return image.pixelColor(customTab) == panelBackground; });
    QVERIFY(!off.isNull());
    QVERIFY(off.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("illumination-off.png"))));

    // Back on and general, then a new start on the same home.
    QVERIFY(clickAt(lightingSwitch));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull());
    QVERIFY(clickAt(generalTab));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Global"), 20000);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();

    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(globalWrites() >= 1, 20000);
    const QJsonObject written = kestrelLighting().value(QStringLiteral("global")).toObject();
    QCOMPARE(written.value(QStringLiteral("effect")).toString(), QStringLiteral("ColorWave"));
    QCOMPARE(written.value(QStringLiteral("speed")).toInt(), 70);
    QVERIFY(openKestrelLighting());
    const QImage again = settled([](const QImage &image) {
        return image.pixelColor(colorWaveTile - QPoint(36, 22)) == activeTileBackground;
    });
    QVERIFY2(!again.isNull(), "Color wave is current");
    const std::optional<QPoint> kept = speedHandle(again);
    QVERIFY(kept);
    QVERIFY2(std::abs(kept->x() - to.x()) <= 6, qPrintable(QStringLiteral("handle at %1, left at %2").arg(kept->x()).arg(to.x())));
    QVERIFY(again.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("illumination-after-restart.png"))));
}

bool TestMainWindowGui::stopProgram()
{
    return AppTest::terminate(m_program, m_output);
}

// The tutorial popup's buttons: centred on the window, 1082 x 792, its
// content 16 inside.
const QPoint tutorialNext(1143, 800);
const QPoint tutorialBack(955, 800);
const QPoint tutorialSkip(165, 800);

void TestMainWindowGui::newUserWalksThroughTheTutorial()
{
    storeSetting(QStringLiteral("Tutorial/completedTutorials"), QString());
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("tutorial-first-step.png")).isNull());
    // Back shows from the second step on, in the button's grey; the title
    // changes with every step.
    const auto backShown = [](const QImage &image) {
        const QColor back = image.pixelColor(tutorialBack);
        return back.red() > 60 && back.red() < 90 && !accentAt(image, tutorialBack);
    };
    QVERIFY(clickUntil(tutorialNext, backShown));
    for (int step = 2; step < 4; ++step) {
        const QImage before = settled([](const QImage &) { return true; });
        QVERIFY(clickUntil(tutorialNext, [&](const QImage &image) { return backShown(image) && image != before; }));
    }
    QVERIFY(!grab(QStringLiteral("tutorial-last-step.png")).isNull());
    // Finish: gone, and stored.
    QVERIFY(clickUntil(tutorialNext, [](const QImage &image) { return !accentAt(image, tutorialNext); }));
    QTRY_VERIFY_WITH_TIMEOUT(storedText(QStringLiteral("Tutorial/completedTutorials")).contains(QStringLiteral("Application")),
                             10000);
    QVERIFY(stopProgram());

    // After a restart the home shows at once, without the popup.
    QVERIFY2(restartProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QImage home = settled([](const QImage &) { return true; });
    QVERIFY(!home.isNull());
    QVERIFY(!accentAt(home, tutorialNext));
}

void TestMainWindowGui::deviceTutorialAfterTheApplications()
{
    storeSetting(QStringLiteral("Tutorial/completedTutorials"), QStringLiteral("{ \"value0\": [ \"Application\" ] }"));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, tutorialNext); }).isNull());
    QVERIFY(!grab(QStringLiteral("tutorial-kestrel.png")).isNull());
    QVERIFY(clickUntil(tutorialSkip, [](const QImage &image) { return !accentAt(image, tutorialNext); }));
    QTRY_VERIFY_WITH_TIMEOUT(storedText(QStringLiteral("Tutorial/completedTutorials")).contains(QStringLiteral("Kestrel")),
                             10000);
}

// The settings page at the content's left, below the title bar.
const QPoint languageBox(448, 188);
const QPoint germanEntry(448, 228);
const QPoint autostartSwitch(534, 232);

void TestMainWindowGui::settingsByClick()
{
    const QString entry = m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    const auto entryHidden = [&] {
        QFile file(entry);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Hidden=(\\w+)$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(file.readAll()));
        return match.captured(1);
    };
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    // The first start writes the entry, enabled.
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("false"), 10000);
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));

    // Deutsch from the list.
    QVERIFY(clickAt(languageBox));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(clickAt(germanEntry));
    QTRY_COMPARE_WITH_TIMEOUT(storedText(QStringLiteral("language")), QStringLiteral("de"), 10000);

    // The switch turns starting with the session off in the entry.
    QVERIFY(clickAt(autostartSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("true"), 10000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("settings-german.png")).isNull());
    QVERIFY(stopProgram());

    // Both kept after a restart; the switch on again.
    QVERIFY2(restartProgram({}, 0), qPrintable(m_output));
    QCOMPARE(storedText(QStringLiteral("language")), QStringLiteral("de"));
    QCOMPARE(entryHidden(), QStringLiteral("true"));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(!grab(QStringLiteral("settings-after-restart.png")).isNull());
    QVERIFY(clickAt(autostartSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(entryHidden(), QStringLiteral("false"), 10000);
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

bool TestMainWindowGui::startWithFirmwareServer(HttpsTestServer &server, const QString &setup)
{
    if (!useTestProgram(server))
        return false;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("FwUpdate/serverUrl"), server.url(QStringLiteral("/fw")).toString());
    settings.sync();
    m_extraLoggingRules = QStringLiteral("\nui.fw_upd.versions_model.debug=true");
    if (!startProgram({setup}, 1) || !pointerTo(offWindow))
        return false;
    if (!waitForImage([](const QImage &image) { return image.pixelColor(kestrelTile) != homeBackground; }))
        return false;
    // The index has come: the update-available notice.
    return waitForOutput(QStringLiteral("Show UpdatesAvailable"));
}

bool TestMainWindowGui::startForFirmware(HttpsTestServer &server, const QString &setup)
{
    if (!startWithFirmwareServer(server, setup))
        return false;
    if (!clickAt(kestrelTile) || !waitForOutput(QStringLiteral("Update active device Device(Kestrel")))
        return false;
    return clickAt(subScreenIcon(3)) && pointerTo(offWindow);
}

QStringList TestMainWindowGui::popupLines(qsizetype from) const
{
    QStringList lines;
    static const QRegularExpression line(QStringLiteral("ui\\.fw_upd\\.popup: (.*)$"));
    for (const QString &text : m_output.mid(from).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        if (match.hasMatch())
            lines.append(match.captured(1));
    }
    return lines;
}

// From the product settings' confirmation to the keyboard back with 1.13.0.
void TestMainWindowGui::firmwareUpdateByClicks()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    // The confirmation with its highlighted Update.
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY2(update, qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-confirmation.png")).isNull());
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-installing.png")).isNull());
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    // The full bar's line follows the end's, unless the update's last report came with it.
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: 100%")), qPrintable(m_output));
    QVERIFY2(m_output.mid(runStart).contains(QStringLiteral("Commit upgrade")), qPrintable(m_output));

    // Stages and rising percentages, then the end.
    const QStringList lines = popupLines(runStart);
    QVERIFY2(lines.contains(QStringLiteral("Firmware Installation")), qPrintable(lines.join(QLatin1Char('|'))));
    QList<double> percentages;
    for (const QString &text : lines) {
        if (text.endsWith(QLatin1Char('%')))
            percentages.append(text.chopped(1).toDouble());
    }
    QVERIFY2(percentages.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(std::is_sorted(percentages.cbegin(), percentages.cend()), qPrintable(lines.join(QLatin1Char('|'))));
    // Qt hands on progress at most 25 times a second: on a loaded machine the
    // run can end before its last percentage reaches the popup.
    QVERIFY2(percentages.last() > percentages.first(), qPrintable(lines.join(QLatin1Char('|'))));

    // The popup's Finish, highlighted.
    const std::optional<QPoint> finish = steadyButton(area, accent500);
    QVERIFY(finish);
    QVERIFY(!grab(QStringLiteral("firmware-complete.png")).isNull());
    QVERIFY2(waitForOutput(QStringLiteral("Device initialized Device(Kestrel"), 2), qPrintable(m_output));
    QVERIFY(clickAt(*finish));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, accent500); }));

    // Back on home after the restart: the keyboard's product settings show its new version.
    const qsizetype back = m_output.size();
    QVERIFY(waitForImage([](const QImage &image) { return image.pixelColor(kestrelTile) != homeBackground; }));
    QVERIFY(clickAt(kestrelTile));
    QVERIFY(waitForOutput(QStringLiteral("Update active device Device(Kestrel"), 2));
    QVERIFY(clickAt(subScreenIcon(3)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     m_output += QString::fromUtf8(m_program.readAll());
                     return m_output.mid(back).contains(QStringLiteral("current: \"1.13.0\""));
                 },
                 30000),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-after-update.png")).isNull());
    // What the emulated keyboard holds says so too.
    constexpr int KestrelModelId = 0x0210;
    QTRY_COMPARE_WITH_TIMEOUT(AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), KestrelModelId)
                                  .value(QStringLiteral("firmware"))
                                  .toObject()
                                  .value(QStringLiteral("main"))
                                  .toString(),
                              QStringLiteral("1.13.0"), 20000);
}

// The keyboard goes half way through the transfer and stays away.
void TestMainWindowGui::firmwareUpdateUnplugged()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startForFirmware(server, QStringLiteral("kestrel-dfu-unplug")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY2(update, qPrintable(m_output));
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Update failed. Device was disconnected in process. Please "
                                          "replug your device and try again.")),
             qPrintable(m_output));
    // The bar in the error colour, Cancel below it on the right.
    std::optional<QPoint> bar;
    QImage failed;
    QVERIFY(waitForImage([&](const QImage &image) {
        failed = image;
        return (bar = colourIn(image, area, errorColour, 12)).has_value();
    }));
    QVERIFY(!grab(QStringLiteral("firmware-unplugged.png")).isNull());
    const std::optional<QPoint> cancel =
        colourIn(failed, QRect(area.left(), bar->y() + 4, area.width(), area.bottom() - bar->y() - 4), neutral500);
    QVERIFY(cancel);
    QVERIFY(clickAt(*cancel));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, errorColour, 12); }));
    QVERIFY(!m_output.contains(QStringLiteral("Device initialized Device(Kestrel"), Qt::CaseSensitive)
            || m_output.count(QStringLiteral("Device initialized Device(Kestrel")) == 1);
}

// "Install now" in the patch notes of the update's notification: the
// keyboard's dock and numpad, which the index does not list, are left as they
// are, and its Main MCU reaches 1.13.0 as from the product settings; the
// popup then says that the update is complete, in one line where the
// installation's text takes three.
void TestMainWindowGui::firmwareUpdateFromTheNotification()
{
    HttpsTestServer server;
    offerKestrel113(server);
    QVERIFY2(startWithFirmwareServer(server, QStringLiteral("kestrel")), qPrintable(m_output));
    const auto firmwareState = [&] {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), kestrelModelId)
            .value(QStringLiteral("firmware"))
            .toObject();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!firmwareState().value(QStringLiteral("modules")).toArray().isEmpty(), 20000);
    const QJsonArray modules = firmwareState().value(QStringLiteral("modules")).toArray();
    QVERIFY(firmwareState().value(QStringLiteral("main")).toString() != QLatin1String("1.13.0"));

    QVERIFY(clickUntil(notificationsButton, [](const QImage &image) { return accentAt(image, notificationsButton); }));
    // The notice's links in the accent colour, "View patch notes" the first.
    std::optional<QRect> links;
    QVERIFY(waitForImage([&](const QImage &image) {
        return (links = accentBox(image, QRect(72, 100, 504, 200))).has_value();
    }));
    QVERIFY(!grab(QStringLiteral("firmware-notification.png")).isNull());
    QVERIFY(clickAt(QPoint(links->left() + 16, links->center().y())));
    QVERIFY(pointerTo(offWindow));
    // The patch notes' highlighted Install now, in their buttons' row.
    const QPoint centre(m_geometry.width() / 2, m_geometry.height() / 2);
    const std::optional<QPoint> install = steadyButton(QRect(centre.x() - 240, centre.y() + 120, 480, 120), accent500);
    QVERIFY2(install, qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("firmware-patch-notes.png")).isNull());
    const qsizetype runStart = m_output.size();
    QVERIFY(clickAt(*install));
    QVERIFY(pointerTo(offWindow));

    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Firmware Installation")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("ui.fw_upd.popup: Complete successfully")), qPrintable(m_output));
    const QString run = m_output.mid(runStart);
    QVERIFY2(!run.contains(QStringLiteral("Cannot find")) && !run.contains(QStringLiteral("Firmware update failed")),
             qPrintable(run));
    QCOMPARE(server.count(QStringLiteral("/fw/Kestrel/kestrel-main-1.13.0.bin")), 1);

    // Done: Finish, and the explanation in one line of about 15 pixels, below
    // the title, where the installation's three lines reach 40 down.
    QVERIFY(steadyButton(dialogArea(m_geometry), accent500));
    const QRect explanation(centre.x() - 224, centre.y() - 66, 448, 64);
    QVERIFY(waitForImage([&](const QImage &image) {
        const int height = textHeight(image, explanation);
        return height > 0 && height <= 20;
    }));
    QVERIFY(!grab(QStringLiteral("firmware-notification-complete.png")).isNull());

    // What the emulated keyboard holds: the new main firmware, the modules' as they were.
    QTRY_COMPARE_WITH_TIMEOUT(firmwareState().value(QStringLiteral("main")).toString(), QStringLiteral("1.13.0"),
                              20000);
    QCOMPARE(firmwareState().value(QStringLiteral("modules")).toArray(), modules);
}

// The key screens by clicks on both devices: on the Kestrel a click moves
// the accent border to the key and Fn selects nothing but shows its hint; on
// the Falcon Arc the left button is locked in list and picture, the right
// button's row selects it in both, and the second tab shows the bottom view.
void TestMainWindowGui::keyLayoutsPickKeys()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const QImage before = settled([](const QImage &image) { return image.pixelColor(escKey) != homeBackground; });
    QVERIFY2(!before.isNull(), qPrintable(m_output));
    QVERIFY(!selectedTint(before, escKey));

    QVERIFY(clickAt(escKey));
    QVERIFY(pointerTo(offWindow));
    const QImage esc = settled([](const QImage &image) { return selectedTint(image, escKey); });
    QVERIFY2(!esc.isNull(), qPrintable(m_output));
    QVERIFY(esc.save(shots.filePath(QStringLiteral("keylayout-kestrel-selected.png"))));

    // Fn: the accent stays on Esc, the hint's white box opens above Fn.
    QVERIFY(clickAt(fnKey));
    const auto hintShown = [](const QImage &image) {
        for (int x = fnKey.x() - 60; x < fnKey.x() + 60; ++x) {
            for (int y = fnKey.y() - 60; y < fnKey.y() - 16; ++y) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.red() > 250 && colour.green() > 250 && colour.blue() > 250)
                    return true;
            }
        }
        return false;
    };
    const QImage fn = settled(hintShown);
    QVERIFY2(!fn.isNull(), qPrintable(m_output));
    QVERIFY(selectedTint(fn, escKey));
    QVERIFY(!selectedTint(fn, fnKey));
    QVERIFY(fn.save(shots.filePath(QStringLiteral("keylayout-kestrel-fn-hint.png"))));

    // The Falcon Arc's buttons.
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    const QImage mouse = settled([](const QImage &image) { return image.pixelColor(leftButtonRow) != homeBackground; });
    QVERIFY2(!mouse.isNull(), qPrintable(m_output));
    QVERIFY(clickAt(leftButtonRow));
    QVERIFY(pointerTo(offWindow));
    const QImage locked = settled([](const QImage &image) { return !image.isNull(); });
    QVERIFY(!accentAt(locked, leftButtonTile));
    QVERIFY(!accentAt(locked, rightButtonTile));

    QVERIFY(clickAt(rightButtonRow));
    QVERIFY(pointerTo(offWindow));
    const QImage right = settled([](const QImage &image) { return accentAt(image, rightButtonTile); });
    QVERIFY2(!right.isNull(), qPrintable(m_output));
    QVERIFY(selectedTint(right, rightButtonPicture));
    QVERIFY(right.save(shots.filePath(QStringLiteral("keylayout-falcon-right.png"))));

    QVERIFY(clickAt(bottomViewTab));
    QVERIFY(pointerTo(offWindow));
    const QImage bottom = settled([](const QImage &image) { return !selectedTint(image, rightButtonPicture); });
    QVERIFY2(!bottom.isNull(), qPrintable(m_output));
    // The list still shows the right button selected.
    QVERIFY(accentAt(bottom, rightButtonTile));
    QVERIFY(bottom.save(shots.filePath(QStringLiteral("keylayout-falcon-bottom.png"))));
}

// The LED preview beside the lighting panel on the emulated Kestrel shows
// what the device plays: a preset colour's hue on the keys, a breathing
// that changes, the overlay with lighting off, a custom layer lighting only
// its two clicked keys; a restart shows that layer again.
void TestMainWindowGui::ledPreviewShowsTheLighting()
{
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    const QStringList devices{QStringLiteral("kestrel"), QStringLiteral("falcon-arc")};
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QVERIFY(openKestrelLighting());
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Global"), 20000);
    QVERIFY2(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull(),
             qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));

    QVERIFY(clickAt(staticTile));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("effect"))
                                 == QStringLiteral("Static"), 20000);
    QVERIFY(pointerTo(offWindow));
    // The green swatch among the presets.
    std::optional<QPoint> green;
    const QImage presets = settled([&](const QImage &image) {
        green.reset();
        for (int y = 300; y < 820 && !green; ++y) {
            for (int x = 184; x < 532 && !green; ++x) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.green() > 200 && colour.red() < 60 && colour.blue() < 60)
                    green = QPoint(x + 6, y + 6);
            }
        }
        return green.has_value();
    });
    QVERIFY2(!presets.isNull(), "a green preset");
    const int writes = globalWrites();
    QVERIFY(clickAt(*green));
    const auto globalColour = [&] {
        return stateColor(kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("colors"))
                              .toArray().first());
    };
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(globalColour().toHsv().hsvHue() - 120) <= 20, 20000);
    QCOMPARE(globalWrites(), writes + 1);
    const QColor written = globalColour();
    QVERIFY(pointerTo(offWindow));
    const QImage staticGreen = settled([&](const QImage &image) {
        return litWith(image, escKey, written) && litWith(image, qKey, written) && litWith(image, fnKey, written);
    });
    QVERIFY2(!staticGreen.isNull(), qPrintable(written.name()));
    QVERIFY(staticGreen.save(shots.filePath(QStringLiteral("64b-preview-static-green.png"))));

    QVERIFY(clickAt(breathingTile));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("effect"))
                                 == QStringLiteral("Breathing"), 20000);
    QVERIFY(pointerTo(offWindow));
    const QImage first = grab();
    QVERIFY(!first.isNull());
    QImage breathing;
    QVERIFY2(waitForImage([&](const QImage &image) {
                 breathing = image;
                 return image.pixelColor(escKey) != first.pixelColor(escKey);
             }),
             "the breathing keys change");
    QVERIFY(breathing.save(shots.filePath(QStringLiteral("64b-preview-breathing.png"))));

    QVERIFY(clickAt(lightingSwitch));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Disabled"), 20000);
    QVERIFY(pointerTo(offWindow));
    // The overlay's dark grey over the picture, no LED on it.
    const QImage off = settled([](const QImage &image) {
        const QColor esc = image.pixelColor(escKey);
        return unlit(image, escKey) && unlit(image, qKey) && esc.red() < 0x30 && image.pixelColor(customTab) == panelBackground;
    });
    QVERIFY(!off.isNull());
    QVERIFY(off.save(shots.filePath(QStringLiteral("64b-preview-off.png"))));

    // Custom: a new layer, Esc clicked and Q added with Ctrl, then Static.
    QVERIFY(clickAt(lightingSwitch));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull());
    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QVERIFY(clickAt(addLayerButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(firstLayerRow) != panelBackground; }).isNull());
    QVERIFY(clickAt(escKey));
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    const bool added = clickAt(qKey);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QVERIFY(added);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));
    const auto layer = [&] {
        return kestrelLighting().value(QStringLiteral("layers")).toArray().first().toObject();
    };
    QTRY_VERIFY_WITH_TIMEOUT(layer().value(QStringLiteral("effect")) == QStringLiteral("Static")
                                 && layer().value(QStringLiteral("leds")).toArray().size() == 2, 20000);
    const QColor layerColour = stateColor(layer().value(QStringLiteral("colors")).toArray().first());
    const auto onlyTwo = [&](const QImage &image) {
        return litWith(image, escKey, layerColour) && litWith(image, qKey, layerColour) && unlit(image, wKey)
               && unlit(image, fnKey);
    };
    const QImage custom = settled(onlyTwo);
    QVERIFY2(!custom.isNull(), qPrintable(layerColour.name()));
    QVERIFY(custom.save(shots.filePath(QStringLiteral("64b-preview-custom-two-keys.png"))));
    const QJsonArray leds = layer().value(QStringLiteral("leds")).toArray();

    // A new start on the same home plays and shows that layer again.
    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime")
                                 && layer().value(QStringLiteral("leds")).toArray() == leds, 20000);
    QVERIFY(openKestrelLighting());
    // As before the restart, not only the selection's tint.
    const auto asBefore = [&](const QImage &image) {
        for (const QPoint &key : {escKey, qKey, wKey, fnKey}) {
            const QColor shown = image.pixelColor(key);
            const QColor before = custom.pixelColor(key);
            if (std::abs(shown.red() - before.red()) > 12 || std::abs(shown.green() - before.green()) > 12
                || std::abs(shown.blue() - before.blue()) > 12)
                return false;
        }
        return true;
    };
    const QImage again = settled([&](const QImage &image) {
        return onlyTwo(image) && asBefore(image) && image.pixelColor(firstLayerRow) != panelBackground;
    });
    QVERIFY2(!again.isNull(), "the custom layer after a restart");
    QVERIFY(again.save(shots.filePath(QStringLiteral("64b-preview-after-restart.png"))));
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
    // The new profile is no default one: its second device row's box leaves
    // that device out, the box and the row's fill then gone. The rows come
    // with the active profile's devices, after the row of the list.
    const QPoint secondDeviceBox(952, 306);
    const QPoint secondDeviceFill(490, 280);
    const QImage created = settled([&](const QImage &image) {
        return accentAt(image, firstRowName) && !accentAt(image, secondRowName) && accentAt(image, secondDeviceBox);
    });
    QVERIFY(!created.isNull());
    QVERIFY(created.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-created.png"))));

    const QColor fill = created.pixelColor(secondDeviceFill);
    QVERIFY(clickAt(secondDeviceBox));
    QVERIFY(pointerTo(offWindow));
    const QImage excluded = settled([&](const QImage &image) {
        return !accentAt(image, secondDeviceBox) && image.pixelColor(secondDeviceFill) != fill;
    });
    QVERIFY(!excluded.isNull());
    QVERIFY(excluded.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("profiles-device-excluded.png"))));
}

// A double click on the create button is one profile, a click after it one
// more; the Escape that closes the overlay comes after both, and the
// profiles stored at quit are what the program holds.
void TestMainWindowGui::doubleClickOnAddMakesOneProfile()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRowName); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);

    const QPoint createButton(424, 118);
    QVERIFY(pointerTo(onScreen(createButton)));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("60"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(storedOrder().size() >= 2, 15000);
    QVERIFY(clickAt(createButton));
    QTRY_VERIFY_WITH_TIMEOUT(storedOrder().size() >= 3, 15000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("80-addbuttons-double-click-then-click.png")).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([&](const QImage &image) { return !accentAt(image, profilesButton); }).isNull());

    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(storedNames(), (QStringList{"Profile 3", "Profile 2", "Profile 1"}));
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
    // The order file can be written before the copy's own file.
    const auto copyName = [&] { return storedProfile(copy).value(QStringLiteral("name")).toString(); };
    QTRY_VERIFY2_WITH_TIMEOUT(copyName().startsWith(QStringLiteral("Racing")) && copyName() != QStringLiteral("Racing"),
                              qPrintable(copyName()), 15000);

    QCOMPARE(storedDefault(), first);
    QVERIFY(chooseFromFirstRowsMenu(menuItemMakeDefault));
    QTRY_COMPARE_WITH_TIMEOUT(storedDefault(), copy, 15000);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-made-default.png")).isNull());

    // Held and moved down past the middle of both other rows in small steps,
    // so that each row it passes makes room.
    QVERIFY(pointerTo(onScreen(rowCentre(0))));
    QVERIFY(button("mousedown"));
    QVERIFY(stepDown(rowCentre(0), rowCentre(2).y() + 30));
    const QImage dragging = settled([](const QImage &) { return true; });
    QVERIFY(!dragging.isNull());
    QVERIFY(dragging.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-profile-dragged.png"))));
    QVERIFY(button("mouseup"));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder(), (QStringList{created, first, copy}), 15000);
    QCOMPARE(storedNames().constFirst(), QStringLiteral("Racing"));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!grab(QStringLiteral("68b-profile-rows.png")).isNull());
}

// The export dialog opens in the home folder; a name typed there, in a
// folder and without the extension, gets it, and the import dialog, open
// in that folder, takes that file back: a new row below the active one,
// announced by a toast.
void TestMainWindowGui::profileExportedByNameImportsBackInactive()
{
    const QDir documents(m_home->filePath(QStringLiteral("Documents")));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    // The import's toast can be gone before the actions dialog is closed on
    // a loaded machine: the program says when it came.
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRowName(124, 150);
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRowName); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 1, 15000);

    const QString first = storedOrder().constFirst();

    // The export dialog opens in the home folder: the name typed below its
    // documents folder, without the extension, gets it.
    const QPoint menuItemExport(490, 234);
    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("Documents/racing-export"), QStringLiteral("68b-export-dialog.png")));
    QTRY_VERIFY_WITH_TIMEOUT(documents.exists(QStringLiteral("racing-export.tvprofile")), 15000);
    QCOMPARE(documents.entryList(QDir::Files), QStringList{QStringLiteral("racing-export.tvprofile")});

    // The import dialog opens where the export went, and takes the file's
    // name there.
    const QPoint importButton(392, 118);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return !fileDialogShown(image); }));
    QVERIFY(clickAt(importButton));
    QVERIFY(enterInFileDialog(QStringLiteral("racing-export.tvprofile"), QStringLiteral("68b-import-dialog.png")));
    QTRY_COMPARE_WITH_TIMEOUT(storedOrder().size(), 2, 15000);
    const QStringList order = storedOrder();
    const QString imported = order.at(order.indexOf(first) == 0 ? 1 : 0);
    // The order is written as the row comes; the profile's own file follows
    // from the writer's thread.
    QTRY_VERIFY_WITH_TIMEOUT(
        storedProfile(imported).value(QStringLiteral("name")).toString().startsWith(QStringLiteral("Profile 1")), 15000);

    // The emulated keyboard's default profile opens a page and runs
    // programs: a dialog names those actions first, its button in the middle.
    const QPoint actionsDialogButton(841, 538);
    const QImage actions = settled([&](const QImage &image) { return accentAt(image, actionsDialogButton); });
    QVERIFY(!actions.isNull());
    QVERIFY(actions.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-import-actions.png"))));
    QVERIFY(clickAt(actionsDialogButton));

    // The import's toast; the imported row is not the active one.
    const auto rowName = [](qsizetype row) { return QPoint(124, 150 + 28 * int(row)); };
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were imported successfully")), qPrintable(m_output));
    const QImage shown = settled([&](const QImage &image) {
        return accentAt(image, rowName(order.indexOf(first))) && !accentAt(image, rowName(order.indexOf(imported)));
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
    QVERIFY(stepDown(rowName(0), rowName(1).y() + 30));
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

// The settings page's Export, the question's box and its Export button, the
// save dialog's Save.
const QPoint exportButton(486, 472);
const QPoint includeProfilesBox(464, 462);
const QPoint exportConfirmButton(842, 522);

QStringList zipEntries(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

// Export from the settings page into Documents under a typed path: with the
// box the profiles and the settings file beside the logs, without it the
// logs alone.
void TestMainWindowGui::exportLogsByClick()
{
    const QString documents = m_home->filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents));
    const QString archive = QDir(documents).filePath(QStringLiteral("logs.zip"));
    const QString profiles = m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles"));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(profiles).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty(), 20000);
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));

    const auto exportAs = [&](bool withProfiles, const QString &shot) {
        QFile::remove(archive);
        if (!clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); }))
            return false;
        // The box keeps its tick from the last question on the page.
        const QImage question = settled([](const QImage &) { return true; });
        if (question.isNull())
            return false;
        if (accentAt(question, includeProfilesBox) != withProfiles
            && !clickUntil(includeProfilesBox,
                           [&](const QImage &image) { return accentAt(image, includeProfilesBox) == withProfiles; }))
            return false;
        if (!shot.isEmpty() && grab(QStringLiteral("73b-export-question.png")).isNull())
            return false;
        if (!clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); }))
            return false;
        // The save dialog, its path field taking the keys: the archive's
        // whole path, wherever the dialog opens.
        return enterInFileDialog(archive, shot);
    };

    QVERIFY(exportAs(true, QStringLiteral("73b-save-dialog.png")));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);
    QStringList entries = zipEntries(archive);
    QVERIFY2(entries.contains(QStringLiteral("Tavrin.ini")), qPrintable(entries.join(u' ')));
    for (const char *folder : {"logs/", "profiles/"}) {
        QVERIFY2(std::any_of(entries.cbegin(), entries.cend(),
                             [&](const QString &entry) { return entry.startsWith(QLatin1String(folder)); }),
                 qPrintable(entries.join(u' ')));
    }

    QVERIFY(exportAs(false, {}));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);
    entries = zipEntries(archive);
    QVERIFY2(std::all_of(entries.cbegin(), entries.cend(),
                         [](const QString &entry) { return entry.startsWith(QLatin1String("logs/")); }),
             qPrintable(entries.join(u' ')));
    QVERIFY(!grab(QStringLiteral("73b-exported.png")).isNull());

    // The save dialog closed by Escape writes nothing and leaves the keys
    // with the settings: the next Escape closes them.
    QFile::remove(archive);
    QVERIFY(clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); }));
    QVERIFY(clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage(fileDialogShown));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) {
                 return !fileDialogShown(image) && accentAt(image, settingsButton);
             }).isNull());
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, settingsButton); }).isNull());
    QVERIFY(!grab(QStringLiteral("80-settings-closed-by-escape-after-save-dialog.png")).isNull());
    QVERIFY(!QFile::exists(archive));
}

// The version panel's button on the settings page.
const QPoint checkForUpdatesButton(486, 348);

// Autocheck off, the check by click finds a newer version on a server the
// test program trusts; its installer, held until the popup shows the
// download, does not match the index: the installation fails, Restart
// downloads again and fails alike, Cancel closes the popup.
void TestMainWindowGui::softwareUpdateByClicks()
{
    HttpsTestServer server;
    QVERIFY(useTestProgram(server));
    const QByteArray package = QByteArray("the package ").repeated(4000);
    const QJsonObject index {{"version", "99.0.0"},
                             {"releaseDate", "2026-04-01T12:30:00.000Z"},
                             {"integrity", QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha512).toBase64())},
                             {"source", "Tavrin-99.0.0.deb"},
                             {"releaseNotes", "Faster start."}};
    server.route("/sw/index.json", HttpsTestServer::ok(QJsonDocument(index).toJson(QJsonDocument::Compact)));
    const QByteArray installer = "/sw/Tavrin-99.0.0.deb";
    server.route(installer, HttpsTestServer::held(HttpsTestServer::ok("another package")));
    storeSetting(QStringLiteral("SwUpdate/serverUrl"), server.url(QStringLiteral("/sw")).toString());
    // Nothing of the machine's is run, whatever comes of the download.
    storeSetting(QStringLiteral("SwUpdate/installerCommand"),
                 QStringList {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 0"),
                              QStringLiteral("sh"), QStringLiteral("%1")});
    storeSetting(QStringLiteral("autocheckFlag"), false);
    m_extraLoggingRules = QStringLiteral("\nui.sw_upd.model.debug=true");
    QVERIFY2(startProgram({}, 0), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY2(!server.requests().contains(QStringLiteral("/sw/index.json")), qPrintable(server.requests().join(u' ')));

    // Check for Updates: "New v 99.0.0" and the question with its Update.
    QVERIFY(clickAt(checkForUpdatesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Server version 99.0.0")), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Checking state ReadyToUpdate")), qPrintable(m_output));
    const QRect area = dialogArea(m_geometry);
    // Found where it rests: while the dialog comes in, it moves.
    const std::optional<QPoint> update = steadyButton(area, accent500);
    QVERIFY(update.has_value());
    QVERIFY(!grab(QStringLiteral("73b-update-question.png")).isNull());
    QVERIFY(clickAt(*update));
    QVERIFY(pointerTo(offWindow));

    // The popup while the installer is on its way.
    QVERIFY2(waitForOutput(QStringLiteral("Popup state Installation")), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(server.isHeld(installer), 20000);
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("73b-update-downloading.png")).isNull());
    server.release(installer);

    // The mismatch: failed, the bar in the error colour, Cancel and Restart below it.
    QPoint cancel;
    QPoint restart;
    const auto failedButtons = [&](int count) {
        if (!waitForOutput(QStringLiteral("Popup state InstallationFailed"), count))
            return false;
        return waitForImage([&](const QImage &image) {
            const std::optional<QPoint> bar = colourIn(image, area, errorColour, 12);
            if (!bar)
                return false;
            const QRect below(area.left(), bar->y() + 4, area.width(), area.bottom() - bar->y() - 4);
            const std::optional<QPoint> accent = colourIn(image, below, accent500);
            if (!accent)
                return false;
            // Cancel left of Restart: both 124 wide, 8 apart.
            restart = *accent;
            cancel = restart - QPoint(132, 0);
            return true;
        });
    };
    QVERIFY2(failedButtons(1), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("73b-update-failed.png")).isNull());

    // Restart: a second download, failing alike.
    const qsizetype downloads = server.requests().count(QString::fromLatin1(installer));
    QVERIFY(clickAt(restart));
    QVERIFY(pointerTo(offWindow));
    // (Each failure's line also starts like the installation's.)
    QVERIFY2(waitForOutput(QStringLiteral("Popup state Installation"), 3), qPrintable(m_output));
    QVERIFY2(failedButtons(2), qPrintable(m_output));
    QCOMPARE(server.requests().count(QString::fromLatin1(installer)), downloads + 1);

    // Cancel closes the popup.
    QVERIFY(clickAt(cancel));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return !colourIn(image, area, errorColour, 12); }));
    QVERIFY(!grab(QStringLiteral("73b-update-cancelled.png")).isNull());
}

// The media dock's idle image by clicks on the emulated Kestrel: its
// sub-screen, the idle image's popup, built-in screen 2 and "Apply" change
// the picture the dock holds; a double-click on a dock button opens the key
// bindings with that button selected; after a restart the profile names the
// picture, the selector shows it and the fresh device gets it.
void TestMainWindowGui::mediaDockIdleImageByClicks()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
    const QImage dock = settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; });
    QVERIFY2(!dock.isNull(), qPrintable(m_output));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(dock.save(shots.filePath(QStringLiteral("70-mediadock.png"))));
    // Connection writes the profile's picture, built-in screen 0, first.
    QTRY_VERIFY_WITH_TIMEOUT(!dockScreensaverHash().isEmpty(), 20000);
    const QString first = dockScreensaverHash();
    const QImage stored = dock.copy(dockSelectorArea);

    QVERIFY(clickAt(dockSelector));
    QVERIFY(pointerTo(offWindow));
    const QImage popup = settled([](const QImage &image) { return image.pixelColor(dockApplyButton) == accent500; });
    QVERIFY2(!popup.isNull(), qPrintable(m_output));
    QVERIFY(clickAt(dockScreenCell(2)));
    QVERIFY(pointerTo(offWindow));
    // The preview follows, the selector keeps the stored picture.
    const QImage chosen = settled([&](const QImage &image) { return image.copy(dockPreviewArea) != popup.copy(dockPreviewArea); });
    QVERIFY2(!chosen.isNull(), qPrintable(m_output));
    QCOMPARE(chosen.copy(dockSelectorArea), stored);
    QCOMPARE(dockScreensaverHash(), first);
    QVERIFY(chosen.save(shots.filePath(QStringLiteral("70-mediadock-popup.png"))));

    QVERIFY(clickAt(dockApplyButton));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(!dockScreensaverHash().isEmpty() && dockScreensaverHash() != first, 20000);
    const QString applied = dockScreensaverHash();
    // The popup stays open; Escape closes it, the applied picture stays.
    QVERIFY(keys({QStringLiteral("Escape")}));
    const QImage shown = settled([&](const QImage &image) {
        return image.pixelColor(dockApplyButton) != accent500 && image.copy(dockSelectorArea) != stored;
    });
    QVERIFY2(!shown.isNull(), qPrintable(m_output));
    const QImage appliedSelector = shown.copy(dockSelectorArea);
    QVERIFY(shown.save(shots.filePath(QStringLiteral("70-mediadock-applied.png"))));
    QCOMPARE(dockScreensaverHash(), applied);

    // A dock button opens the key bindings with it selected.
    QVERIFY(pointerTo(onScreen(dockPlayPause)));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")}));
    QVERIFY(pointerTo(offWindow));
    const QImage bindings = settled([](const QImage &image) { return accentAt(image, subScreenIcon(1)); });
    QVERIFY2(!bindings.isNull(), qPrintable(m_output));
    QVERIFY(bindings.save(shots.filePath(QStringLiteral("70-mediadock-keybinding.png"))));
    // Framed in the accent, the only key so.
    QVERIFY(accentAt(bindings, bindingsPlayPause));
    QVERIFY(!accentAt(bindings, bindingsPlayPause - QPoint(26, 0)));

    // After a restart.
    QVERIFY(stopProgram());
    bool named = false;
    for (const QString &id : storedOrder()) {
        const QByteArray profile = QJsonDocument(storedProfile(id)).toJson(QJsonDocument::Compact);
        named = named || profile.contains("media_dock/2.tvasset");
    }
    QVERIFY(named);
    QVERIFY2(restartProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(dockScreensaverHash() == applied, 20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
    const QImage again = settled([&](const QImage &image) { return image.copy(dockSelectorArea) == appliedSelector; });
    QVERIFY2(!again.isNull(), qPrintable(m_output));
}

// The profiles screens' steps.

namespace {

// Sets level `level` to `dpi` in the levels lists of a profile document
// (a "config" of objects with a value and a selected flag); true where one
// was found.
bool setDpiLevel(QJsonValue &value, int level, int dpi)
{
    bool changed = false;
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue entry = array.at(i);
            if (setDpiLevel(entry, level, dpi)) {
                array.replace(i, entry);
                changed = true;
            }
        }
        if (changed)
            value = array;
        return changed;
    }
    if (!value.isObject())
        return false;
    QJsonObject object = value.toObject();
    const QJsonArray config = object.value(QStringLiteral("config")).toArray();
    const bool levels = config.size() > level && config.at(level).toObject().contains(QStringLiteral("selected"))
                        && config.at(level).toObject().contains(QStringLiteral("value"));
    if (levels) {
        QJsonArray edited = config;
        QJsonObject entry = edited.at(level).toObject();
        entry.insert(QStringLiteral("value"), dpi);
        edited.replace(level, entry);
        object.insert(QStringLiteral("config"), edited);
        value = object;
        return true;
    }
    for (auto member = object.begin(); member != object.end(); ++member) {
        QJsonValue inner = member.value();
        if (setDpiLevel(inner, level, dpi)) {
            member.value() = inner;
            changed = true;
        }
    }
    if (changed)
        value = object;
    return changed;
}

// The popup of a conflict, centred on the window (480 by 361): the third
// option's radio button.
const QPoint synchronizeOption(463, 459);
// The warning colour of the device screens' marks.
const QColor warningColour(0xF5, 0xC5, 0x18);
// Where the device screens' profile selector stands: the top right.
const QRect profileSelectorStrip(760, 24, 600, 60);

} // namespace

int TestMainWindowGui::storeDpiLevel(int level, int value) const
{
    int changed = 0;
    const QDir profiles(profilesFolder());
    for (const QString &name : profiles.entryList({QStringLiteral("*.tvprofile")}, QDir::Files)) {
        QFile file(profiles.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QJsonValue document = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        if (!setDpiLevel(document, level, value))
            continue;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        file.write(QJsonDocument(document.toObject()).toJson());
        ++changed;
    }
    return changed;
}

quint32 TestMainWindowGui::windowTitled(const QString &title) const
{
    quint32 window = 0;
    const bool found = QTest::qWaitFor(
        [&] {
            bool ok = false;
            const QString ids = runTool(QStringLiteral("xdotool"),
                                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')},
                                        &ok);
            if (ok && !ids.isEmpty())
                window = ids.split(QLatin1Char('\n')).constFirst().toUInt();
            return window != 0;
        },
        30000);
    return found ? window : 0;
}

// A profile whose Falcon Arc levels differ from the mouse's: at start the
// popup asks about the Falcon Arc (and about the Kestrel, whose fresh
// emulation differs too), and Synchronize sends the profile's levels to the
// mouse.
void TestMainWindowGui::conflictAtStartSynchronizedByClicks()
{
    const QStringList devices{QStringLiteral("kestrel"), QStringLiteral("falcon-arc")};
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    const auto secondLevel = [this] {
        return emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")][1][QStringLiteral("value")].toInt();
    };
    QTRY_VERIFY_WITH_TIMEOUT(secondLevel() > 0, 20000);
    const int started = secondLevel();
    QVERIFY(AppTest::terminate(m_program, m_output));
    // The profile saved at quit, its second level moved; the mouse new.
    const int seeded = started == 1650 ? 1700 : 1650;
    QCOMPARE(storeDpiLevel(1, seeded), 1);
    QVERIFY(QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json"))));
    m_output.clear();
    m_extraEnvironment.insert(QStringLiteral("TAVRIN_RESOLVE_EMULATED"), QStringLiteral("1"));
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("has conflict in MouseDpiProperty")), qPrintable(m_output));
    // The conflicts are asked about in the order they were found.
    const qsizetype falconLine = m_output.indexOf(QRegularExpression(QStringLiteral("Device\\(Falcon Arc [^)]*\\) has conflict")));
    const qsizetype kestrelLine = m_output.indexOf(QRegularExpression(QStringLiteral("Device\\(Kestrel [^)]*\\) has conflict")));
    QVERIFY(falconLine >= 0);
    const int conflicts = kestrelLine >= 0 ? 2 : 1;
    const int falconTurn = kestrelLine >= 0 && kestrelLine < falconLine ? 1 : 0;
    QTRY_VERIFY_WITH_TIMEOUT(secondLevel() > 0, 20000);
    QCOMPARE(secondLevel(), started);

    // The popup's title, white on its ground; the option's row, the hint
    // picture beside the options (the device type's), the Apply button.
    const QRect title(456, 266, 240, 20);
    const auto popupShown = [&](const QImage &image) {
        return colourIn(image, title, QColor(0xFF, 0xFF, 0xFF), 40).has_value();
    };
    const QRect hint(824, 348, 80, 124);
    const QRect applyArea(770, 565, 150, 40);
    QImage previousHint;
    QVERIFY(pointerTo(offWindow));
    for (int turn = 0; turn < conflicts; ++turn) {
        const QImage asked = settled([&](const QImage &image) {
            return popupShown(image) && (previousHint.isNull() || image.copy(hint) != previousHint);
        });
        QVERIFY2(!asked.isNull(), qPrintable(QString::number(turn)));
        previousHint = asked.copy(hint);
        if (turn == falconTurn) {
            QVERIFY(asked.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-conflict-popup.png"))));
            QCOMPARE(secondLevel(), started);
        }
        QVERIFY(clickAt(synchronizeOption));
        QVERIFY(pointerTo(offWindow));
        const std::optional<QPoint> apply = steadyButton(applyArea, accent500);
        QVERIFY(apply);
        if (turn == falconTurn)
            QVERIFY(!grab(QStringLiteral("68b-conflict-synchronize.png")).isNull());
        QVERIFY(clickAt(*apply));
        QVERIFY(pointerTo(offWindow));
        if (turn == falconTurn)
            QTRY_COMPARE_WITH_TIMEOUT(secondLevel(), seeded, 20000);
    }
    const QImage settledDown = settled([&](const QImage &image) { return !popupShown(image); });
    QVERIFY(!settledDown.isNull());
    QVERIFY(settledDown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-conflict-resolved.png"))));
    QCOMPARE(secondLevel(), seeded);
    QVERIFY(!QSettings(settingsPath(), QSettings::IniFormat).contains(QStringLiteral("Profiles/resolveAction")));
}

// A profile linked, through the file selector, to a window program of the
// test's own by a symbolic link to it: that window in front makes it the
// active profile, Tavrin in front again the one before.
void TestMainWindowGui::linkedProgramInFrontActivatesItsProfile()
{
    const QString link = m_home->filePath(QStringLiteral("programs/test-window"));
    QVERIFY(QDir().mkpath(QFileInfo(link).path()));
    QVERIFY(QFile::link(QStringLiteral(TAVRIN_TEST_WINDOW), link));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    QCOMPARE(active(), created);

    // The selector's field opens the file dialog; the path typed there and
    // entered picks the file.
    const QPoint fileSelector(640, 154);
    const QPoint dialogProbe(680, 430);
    const QImage before = settled([](const QImage &) { return true; });
    QVERIFY(!before.isNull());
    QVERIFY(clickAt(fileSelector));
    QVERIFY(enterInFileDialog(link, QStringLiteral("68b-linked-typed.png")));
    QTRY_COMPARE_WITH_TIMEOUT(storedProfile(created).value(QStringLiteral("linkedAppPath")).toString(),
                              QUrl::fromLocalFile(link).toString(), 15000);
    // The field names the file in the accent.
    const QImage linked = settled([&](const QImage &image) {
        return image.pixelColor(dialogProbe) == before.pixelColor(dialogProbe)
               && colourIn(image, QRect(480, 140, 200, 28), accent500, 40).has_value();
    });
    QVERIFY(!linked.isNull());
    QVERIFY(linked.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-linked-profile.png"))));

    // The first profile made active by a click on its row, below.
    const QPoint firstRow(124, 178);
    QVERIFY(clickAt(firstRow));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);

    // The window program, started by its own path, brought to the front.
    QProcess windowProgram;
    QProcessEnvironment windowEnvironment = QProcessEnvironment::systemEnvironment();
    windowEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    windowProgram.setProcessEnvironment(windowEnvironment);
    const QString title = QStringLiteral("Linked test window");
    windowProgram.start(QStringLiteral(TAVRIN_TEST_WINDOW), {title});
    QVERIFY(windowProgram.waitForStarted());
    const quint32 window = windowTitled(title);
    QVERIFY(window != 0);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), created, 15000);
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    QVERIFY(!grab(QStringLiteral("68b-linked-window-in-front.png")).isNull());

    // Tavrin in front again: the profile from before.
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(active(), first, 15000);
    QVERIFY(pointerTo(offWindow));
    const QImage back = settled([&](const QImage &image) {
        return accentAt(image, firstRow) && !accentAt(image, QPoint(124, 150));
    });
    QVERIFY(!back.isNull());
    QVERIFY(back.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-linked-back.png"))));
    windowProgram.terminate();
    QVERIFY(windowProgram.waitForFinished(30000));
}

// A profile that leaves the mouse out: the mouse's screen shows the warning
// beside the profile selector, the keyboard's none.
void TestMainWindowGui::mouseLeftOutOfTheProfileWarnsOnItsScreen()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QString first;
    QString created;
    QVERIFY(createProfileInOverlay(&first, &created));
    QTRY_VERIFY_WITH_TIMEOUT(!emulatedSerial(falconArcModelId).isEmpty(), 20000);
    const QString mouse = emulatedSerial(falconArcModelId);
    const auto disabled = [&] { return textsOf(storedProfile(created).value(QStringLiteral("disabledDevices"))); };

    // The devices in the order they came up: the box that leaves the mouse
    // out is the upper one's or, ticked again, the lower one's.
    const QPoint upperDeviceBox(952, 238);
    const QPoint lowerDeviceBox(952, 306);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, upperDeviceBox) && accentAt(image, lowerDeviceBox);
             }).isNull());
    QVERIFY(clickAt(upperDeviceBox));
    QTRY_COMPARE_WITH_TIMEOUT(disabled().size(), 1, 15000);
    if (disabled() != QStringList{mouse}) {
        QVERIFY(clickAt(upperDeviceBox));
        QTRY_VERIFY_WITH_TIMEOUT(disabled().isEmpty(), 15000);
        QVERIFY(clickAt(lowerDeviceBox));
        QTRY_COMPARE_WITH_TIMEOUT(disabled().size(), 1, 15000);
    }
    QCOMPARE(disabled(), QStringList{mouse});
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                 return accentAt(image, upperDeviceBox) != accentAt(image, lowerDeviceBox);
             }).isNull());
    QVERIFY(!grab(QStringLiteral("68b-mouse-left-out.png")).isNull());

    // The overlay closed by its button, each device's screen from its tile.
    const QPoint overlayCloseButton(974, 50);
    QVERIFY(clickUntil(overlayCloseButton, [](const QImage &image) { return !accentAt(image, profilesButton); }));
    const auto warningShown = [](const QImage &image) {
        return colourIn(image, profileSelectorStrip, warningColour, 24).has_value();
    };
    const struct
    {
        QPoint tile;
        const char *device;
        bool warned;
        const char *shot;
    } screens[] = {{falconTile, "Device(Falcon Arc", true, "68b-mouse-screen-warns.png"},
                   {kestrelTile, "Device(Kestrel", false, "68b-keyboard-screen-no-warning.png"}};
    for (const auto &screen : screens) {
        const QString update = QStringLiteral("Update active device ") + QLatin1String(screen.device);
        const int updates = int(m_output.count(update));
        QVERIFY(clickUntil(homeButton, [](const QImage &image) { return bannerShown(image); }));
        QVERIFY(!settled([&](const QImage &image) { return image.pixelColor(screen.tile) != homeBackground; }).isNull());
        QVERIFY(clickAt(screen.tile));
        QVERIFY2(waitForOutput(update, updates + 1), qPrintable(m_output));
        QVERIFY(pointerTo(offWindow));
        // The selector drawn, the screen at rest.
        const QImage shown = settled([&](const QImage &image) {
            return colourIn(image, profileSelectorStrip, neutral500, 12).has_value() && warningShown(image) == screen.warned;
        });
        QVERIFY2(!shown.isNull(), screen.device);
        QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QString::fromLatin1(screen.shot))));
        if (!screen.warned)
            continue;
        // Under the pointer the mark explains itself in a tool tip below it.
        const QPoint mark = *colourIn(shown, profileSelectorStrip, warningColour, 24);
        QVERIFY(pointerTo(onScreen(mark)));
        const QRect below(mark.x() - 120, mark.y() + 12, 240, 60);
        const QImage explained = settled([&](const QImage &image) { return image.copy(below) != shown.copy(below); });
        QVERIFY(!explained.isNull());
        QVERIFY(explained.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("68b-mouse-screen-warning-tip.png"))));
        QVERIFY(pointerTo(offWindow));
    }
}

namespace {

// The key-binding panel, 380 wide from x 168: its switch, the Fn Layer tab,
// the key row's cross, the function chooser and its list (a row of 32 from
// y 264 per offered function: the Kestrel's Default, Standard Key, Media,
// Mouse, Open File, Open Folder, Open URL, Windows Shortcut, Profile,
// Backlight, Macro, Disable; the Falcon Arc's without the three links).
const QPoint bindingSwitch(518, 74);
const QPoint fnLayerTab(358, 121);
const QPoint keyRowCross(517, 174);
const QPoint functionChooser(416, 226);
QPoint functionRow(int row)
{
    return QPoint(416, 264 + 32 * row);
}
namespace KestrelFunction {
enum { Default, StandardKey, Media, Mouse, OpenFile, OpenFolder, OpenUrl, Shortcut, Profile, Backlight, Macro, Disable };
}
namespace FalconFunction {
enum { Default, StandardKey, Media, Mouse, Shortcut, Profile, Backlight, Macro, Disable };
}
// The views under the chooser: action tiles of 85 x 56, four a row.
QPoint actionTile(int index)
{
    return QPoint(230 + 85 * (index % 4), 320 + 56 * (index / 4));
}
// Standard keys: the Special and F-Keys tabs, the keys box and the fourth
// row of its open list, F13, L Ctrl among the modifiers.
const QPoint specialTab(358, 277);
const QPoint fKeysTab(474, 277);
const QPoint keysBox(416, 329);
const QPoint fourthKeyRow(416, 502);
const QPoint f13Key(226, 455);
const QPoint leftCtrlModifier(230, 447);
// Mouse: Right Button and the click option Double Click under the tiles.
const QPoint rightButtonAction = actionTile(1);
const QPoint doubleClickOption(250, 568);
// The link field, which opens the file or the folder dialog.
const QPoint linkField(358, 300);
// The profile box under Select Profile and its second row; the effects
// under Select Effect (Tornado third); the macro box and its first row.
const QPoint profileBox(358, 405);
const QPoint secondProfileRow(358, 487);
const QPoint tornadoEffect(400, 475);
const QPoint macroBox(358, 297);
const QPoint firstMacroRow(358, 335);
// Keys of the Kestrel's German picture: its letter rows.
QPoint letterKey(int row, int column)
{
    static const int x[] = {642, 650, 667};
    return QPoint(x[row] + 33 * column, 513 + 32 * row);
}
// The Falcon Arc's list rows: Right, Middle, Scroll Up, Scroll Down,
// Forward, Backward, Scroll Left, Scroll Right, DPI.
QPoint mouseRow(int row)
{
    static const int y[] = {323, 371, 411, 451, 499, 547, 595, 643, 691};
    return QPoint(792, y[row]);
}
// The panel's part of the window, where the clicks' effects show.
const QRect bindingPanelArea(168, 24, 380, 840);

QString kindOf(const QJsonObject &binding)
{
    return binding.value(QStringLiteral("kind")).toString();
}

} // namespace

bool TestMainWindowGui::seedKeyBindingProfiles()
{
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    if (!profiles.mkpath(QStringLiteral(".")))
        return false;
    const QString first = QStringLiteral("4d1c7a52-8e3b-4f60-9a2d-1b7e5c3f9a01");
    const QString second = QStringLiteral("8a4b0d35-7c6e-4f9a-8dbc-2e3f4a5b6c73");
    const QDir fixtures(QStringLiteral(TAVRIN_KEYBINDING_PROFILES));
    if (!QFile::copy(fixtures.filePath(QStringLiteral("keybinding-first.tvprofile")),
                     profiles.filePath(first + QStringLiteral(".tvprofile")))
        || !QFile::copy(fixtures.filePath(QStringLiteral("keybinding-second.tvprofile")),
                        profiles.filePath(second + QStringLiteral(".tvprofile"))))
        return false;
    QFile::setPermissions(profiles.filePath(first + QStringLiteral(".tvprofile")), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(profiles.filePath(second + QStringLiteral(".tvprofile")), QFile::ReadOwner | QFile::WriteOwner);
    storeSetting(QStringLiteral("Profiles/order"),
                 QStringList{u'{' + first + u'}', u'{' + second + u'}'});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), QString(u'{' + first + u'}'));
    const QDir files(m_home->filePath(QStringLiteral("files")));
    QFile notes(files.filePath(QStringLiteral("notes.txt")));
    if (!files.mkpath(QStringLiteral("sub")) || !notes.open(QIODevice::WriteOnly) || notes.write("notes\n") != 6)
        return false;
    m_program.setWorkingDirectory(files.path());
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

bool TestMainWindowGui::clickAndSettle(const QPoint &point, bool whole)
{
    m_steadyPart = whole ? QRect() : bindingPanelArea;
    const QImage before = settled([](const QImage &) { return true; });
    const QRect area = whole ? QRect(QPoint(0, 0), before.size()) : bindingPanelArea;
    if (before.isNull() || !clickAt(point) || !pointerTo(offWindow))
        return false;
    return !settled([&](const QImage &image) { return image.copy(area) != before.copy(area); }).isNull();
}

QJsonObject TestMainWindowGui::bindByClicks(int modelId, int layer, const QPoint &keyPoint, int functionRow,
                                            const std::function<bool()> &act,
                                            const std::function<bool(const QJsonObject &)> &expected, int *key)
{
    const QHash<int, QJsonObject> before = boundKeys(modelId, layer);
    // The key's pick shows on the picture, beside the panel.
    if (!clickAndSettle(keyPoint, true) || !clickAndSettle(functionChooser) || !clickAndSettle(::functionRow(functionRow))
        || !act())
        return {};
    QJsonObject found;
    // An empty result tells.
    (void)QTest::qWaitFor(
        [&] {
            const QHash<int, QJsonObject> now = boundKeys(modelId, layer);
            for (auto entry = now.begin(); entry != now.end(); ++entry) {
                if (before.value(entry.key()) != entry.value() && expected(entry.value())) {
                    found = entry.value();
                    if (key)
                        *key = entry.key();
                    return true;
                }
            }
            return false;
        },
        20000);
    return found;
}

bool TestMainWindowGui::openKeyBindingOf(bool mouse)
{
    if (!seedKeyBindingProfiles()
        || !startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2))
        return false;
    // The keyboard's second sub-screen, the mouse's first.
    return mouse ? openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0)
                 : openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1);
}

// On the Kestrel's first letter row: a key with L Ctrl, a symbol, F13 and
// Mute, each reaching the keyboard.
void TestMainWindowGui::keyBindingKeyboardKindsFirstPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    // The list opens on its first rows: Down and Enter take the first.
    const auto firstOfTheList = [&] { return clickAndSettle(keysBox) && keys({QStringLiteral("Down"), QStringLiteral("Return")}); };
    // Or the pointer comes to rest on its fourth row, "3", and clicks it
    // there: the hover before the click is the real pointer's.
    const auto fourthOfTheList = [&] {
        const QString motion = QStringLiteral("XI2 mouse motion");
        const int seen = int(m_output.count(motion));
        return clickAndSettle(keysBox) && pointerTo(onScreen(fourthKeyRow)) && waitForOutput(motion, seen + 1)
               && clickAndSettle(fourthKeyRow);
    };

    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(0, 0), KestrelFunction::StandardKey,
                                     [&] { return fourthOfTheList() && clickAndSettle(leftCtrlModifier); },
                                     [](const QJsonObject &b) {
                                         // The HID modifier byte: bit 0 is L Ctrl; 3's HID usage.
                                         return kindOf(b) == QLatin1String("StandardKey")
                                                && b.value(QStringLiteral("modifiers")).toInt() == 1
                                                && b.value(QStringLiteral("key")).toInt() == 0x20;
                                     });
    QVERIFY2(!bound.isEmpty(), "a key with L Ctrl");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 1), KestrelFunction::StandardKey,
                         [&] { return clickAndSettle(specialTab) && firstOfTheList(); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("AltCode"); });
    QVERIFY2(!bound.isEmpty(), "a symbol");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 2), KestrelFunction::StandardKey,
                         [&] { return clickAndSettle(fKeysTab) && clickAndSettle(f13Key); },
                         [](const QJsonObject &b) {
                             // F13's HID usage.
                             return kindOf(b) == QLatin1String("StandardKey") && b.value(QStringLiteral("modifiers")).toInt() == 0
                                    && b.value(QStringLiteral("key")).toInt() == 0x68;
                         });
    QVERIFY2(!bound.isEmpty(), "F13");

    bound = bindByClicks(kestrelModelId, 0, letterKey(0, 3), KestrelFunction::Media,
                         [&] { return clickAndSettle(actionTile(2)); },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); });
    QVERIFY2(!bound.isEmpty(), "Mute");
}

// On the second letter row: Right Button double click, an https address, a
// shortcut, a file and a folder picked in the dialogs.
void TestMainWindowGui::keyBindingKeyboardKindsSecondPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(1, 0), KestrelFunction::Mouse,
                                     [&] { return clickAndSettle(rightButtonAction) && clickAndSettle(doubleClickOption); },
                                     [](const QJsonObject &b) {
                                         // The right button with the double-click bit.
                                         return kindOf(b) == QLatin1String("Mouse")
                                                && b.value(QStringLiteral("button")).toInt() == (0x80 | 1);
                                     });
    QVERIFY2(!bound.isEmpty(), "Right Button double click");

    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 1), KestrelFunction::OpenUrl,
                         [&] {
                             return clickAt(linkField)
                                    && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                                                QStringLiteral("https://a.example")})
                                    && keys({QStringLiteral("Return")});
                         },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("url")) == QLatin1String("https://a.example"); });
    QVERIFY2(!bound.isEmpty(), "an https address");

    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 2), KestrelFunction::Shortcut,
                         [&] { return clickAndSettle(actionTile(1)); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("WindowsShortcut"); });
    QVERIFY2(!bound.isEmpty(), "Calculator");

    // The dialogs open in the home folder: the file by its path below it;
    // the folder dialog then in the file's folder, which it selects.
    const QString files = m_home->filePath(QStringLiteral("files"));
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 3), KestrelFunction::OpenFile,
                         [&] { return clickAt(linkField) && enterInFileDialog(QStringLiteral("files/notes.txt")); },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFile")
                                    && b.value(QStringLiteral("path")).toString().endsWith(files + QStringLiteral("/notes.txt"));
                         });
    QVERIFY2(!bound.isEmpty(), "a file");
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 4), KestrelFunction::OpenFolder,
                         [&] { return clickAt(linkField) && enterInFileDialog(QString()); },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFolder")
                                    && b.value(QStringLiteral("path")).toString().endsWith(files);
                         });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
}

// On the bottom letter row: Select Profile, Select Effect, the profile's
// macro, Disable; then one key in the Fn layer.
void TestMainWindowGui::keyBindingKeyboardKindsThirdPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(2, 0), KestrelFunction::Profile,
                                     [&] {
                                         return clickAndSettle(actionTile(2)) && clickAndSettle(profileBox)
                                                && clickAndSettle(secondProfileRow);
                                     },
                                     [](const QJsonObject &b) {
                                         // The second profile's identifier.
                                         return b.value(QStringLiteral("profile"))
                                                == QLatin1String("8a4b0d357c6e4f9a8dbc2e3f4a5b6c73");
                                     });
    QVERIFY2(!bound.isEmpty(), "Select Profile");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 1), KestrelFunction::Backlight,
                         [&] { return clickAndSettle(actionTile(4)) && clickAndSettle(tornadoEffect); },
                         [](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("Lighting") && b.contains(QStringLiteral("effect"));
                         });
    QVERIFY2(!bound.isEmpty(), "Select Effect");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 2), KestrelFunction::Macro,
                         [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); });
    QVERIFY2(!bound.isEmpty(), "the macro");

    bound = bindByClicks(kestrelModelId, 0, letterKey(2, 3), KestrelFunction::Disable, [] { return true; },
                         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); });
    QVERIFY2(!bound.isEmpty(), "Disable");

    QVERIFY(clickAndSettle(fnLayerTab));
    int key = -1;
    bound = bindByClicks(kestrelModelId, 1, letterKey(0, 1), KestrelFunction::Media,
                         [&] { return clickAndSettle(actionTile(2)); },
                         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); }, &key);
    QVERIFY2(!bound.isEmpty(), "Mute in the Fn layer");
    QVERIFY(!boundKeys(kestrelModelId, 0).contains(key));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(grab().save(shots.filePath(QStringLiteral("keybinding-kestrel-fn-layer.png"))));
}

// Default and the key row's cross each clear a key's binding on the
// keyboard; the switch turns its key binding off there and on again.
void TestMainWindowGui::keyBindingClearsAndSwitchReachTheKeyboard()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const auto disabled = [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); };
    int byDefault = -1;
    int byCross = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(2, 5), KestrelFunction::Disable, [] { return true; }, disabled,
                          &byDefault).isEmpty());
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(2, 6), KestrelFunction::Disable, [] { return true; }, disabled,
                          &byCross).isEmpty());

    QVERIFY(clickAndSettle(letterKey(2, 5), true) && clickAndSettle(functionChooser)
            && clickAndSettle(functionRow(KestrelFunction::Default)));
    QTRY_VERIFY_WITH_TIMEOUT(!boundKeys(kestrelModelId, 0).contains(byDefault), 20000);
    QVERIFY(boundKeys(kestrelModelId, 0).contains(byCross));

    QVERIFY(clickAndSettle(letterKey(2, 6), true) && clickAndSettle(keyRowCross));
    QTRY_VERIFY_WITH_TIMEOUT(!boundKeys(kestrelModelId, 0).contains(byCross), 20000);

    const int on = emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt();
    QVERIFY(clickAndSettle(bindingSwitch));
    QTRY_VERIFY_WITH_TIMEOUT(emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt() != on, 20000);
    const QImage off = grab();
    QVERIFY(clickAndSettle(bindingSwitch));
    QTRY_COMPARE_WITH_TIMEOUT(emulatedBindings(kestrelModelId).value(QStringLiteral("state")).toInt(), on, 20000);
    QVERIFY(off.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("keybinding-kestrel-off.png"))));
}

bool TestMainWindowGui::bindMouseKinds(int from, int to)
{
    const auto firstOfTheList = [&] { return clickAndSettle(keysBox) && keys({QStringLiteral("Down"), QStringLiteral("Return")}); };
    const struct
    {
        const char *kind;
        int function;
        std::function<bool()> act;
        std::function<bool(const QJsonObject &)> expected;
    } kinds[] = {
        {"key", FalconFunction::StandardKey, firstOfTheList,
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("StandardKey"); }},
        {"Mute", FalconFunction::Media, [&] { return clickAndSettle(actionTile(2)); },
         [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); }},
        {"Right Button double click", FalconFunction::Mouse,
         [&] { return clickAndSettle(rightButtonAction) && clickAndSettle(doubleClickOption); },
         [](const QJsonObject &b) { return b.value(QStringLiteral("button")).toInt() == (0x80 | 1); }},
        {"shortcut", FalconFunction::Shortcut, [&] { return clickAndSettle(actionTile(1)); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("WindowsShortcut"); }},
        {"Select Profile", FalconFunction::Profile,
         [&] { return clickAndSettle(actionTile(2)) && clickAndSettle(profileBox) && clickAndSettle(secondProfileRow); },
         [](const QJsonObject &b) {
             return b.value(QStringLiteral("profile")) == QLatin1String("8a4b0d357c6e4f9a8dbc2e3f4a5b6c73");
         }},
        {"Select Effect", FalconFunction::Backlight,
         [&] { return clickAndSettle(actionTile(4)) && clickAndSettle(tornadoEffect); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Lighting") && b.contains(QStringLiteral("effect")); }},
        {"macro", FalconFunction::Macro, [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); }},
        {"Disable", FalconFunction::Disable, [] { return true; },
         [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }},
    };
    for (int row = from; row < to; ++row) {
        if (bindByClicks(falconArcModelId, 0, mouseRow(row), kinds[row].function, kinds[row].act, kinds[row].expected)
                .isEmpty()) {
            qWarning() << "Not bound:" << kinds[row].kind;
            return false;
        }
    }
    return true;
}

// The Falcon Arc's kinds, each on a button or scroll of its own in its list:
// a key, Mute, Right Button double click, a shortcut, Select Profile.
void TestMainWindowGui::keyBindingMouseKindsFirstPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(true), qPrintable(m_output));
    QVERIFY(bindMouseKinds(0, 5));
}

// Then Select Effect, the profile's macro and Disable; Default gives the
// DPI button back what it held before.
void TestMainWindowGui::keyBindingMouseKindsSecondPart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(true), qPrintable(m_output));
    QVERIFY(bindMouseKinds(5, 8));

    const QHash<int, QJsonObject> before = boundKeys(falconArcModelId, 0);
    int dpi = -1;
    QVERIFY(!bindByClicks(falconArcModelId, 0, mouseRow(8), FalconFunction::Disable, [] { return true; },
                          [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }, &dpi)
                 .isEmpty());
    QVERIFY(clickAndSettle(functionChooser) && clickAndSettle(functionRow(FalconFunction::Default)));
    QTRY_COMPARE_WITH_TIMEOUT(boundKeys(falconArcModelId, 0).value(dpi), before.value(dpi), 20000);
    QVERIFY(grab().save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("keybinding-falcon-arc.png"))));
}

// Bound keys are in the profile file at quit; after a restart the devices
// take them again and the keyboard's picture shows the bound key's function.
void TestMainWindowGui::keyBindingKeptOverARestart()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    int muted = -1;
    QVERIFY(!bindByClicks(kestrelModelId, 0, letterKey(0, 0), KestrelFunction::Media,
                          [&] { return clickAndSettle(actionTile(2)); },
                          [](const QJsonObject &b) { return b.value(QStringLiteral("media")) == QLatin1String("Mute"); },
                          &muted)
                 .isEmpty());
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    int disabled = -1;
    QVERIFY(!bindByClicks(falconArcModelId, 0, mouseRow(1), FalconFunction::Disable, [] { return true; },
                          [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Disable"); }, &disabled)
                 .isEmpty());

    QVERIFY(AppTest::terminate(m_program, m_output));
    // A quit with the focus on the binding screen's chooser ends cleanly.
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    const QString stored = QString::fromUtf8(
        QJsonDocument(storedProfile(QStringLiteral("{4d1c7a52-8e3b-4f60-9a2d-1b7e5c3f9a01}"))).toJson());
    for (const char *text : {"KeyBindingsProperty", "\"Key_Q\"", "\"Mute\"", "\"Key_MouseMiddleButton\"",
                             "\"Greeting\""})
        QVERIFY2(stored.contains(QLatin1String(text)), text);

    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(boundKeys(kestrelModelId, 0).value(muted).value(QStringLiteral("media")) == QLatin1String("Mute")
                                 && kindOf(boundKeys(falconArcModelId, 0).value(disabled)) == QLatin1String("Disable"),
                             20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    // The bound key shows its function's icon amid the key.
    const auto iconAmid = [](const QImage &image, const QPoint &key) {
        for (int y = key.y() - 4; y <= key.y() + 4; ++y) {
            for (int x = key.x() - 4; x <= key.x() + 4; ++x) {
                if (image.pixelColor(x, y).lightness() > 180)
                    return true;
            }
        }
        return false;
    };
    // A bound key's tile covers its cap in the screens' darkest grey; an
    // unbound one shows the picture's cap with its legend.
    const auto covered = [](const QImage &image, const QPoint &key) {
        return image.pixelColor(key + QPoint(-10, 9)) == QColor(0x12, 0x12, 0x12);
    };
    const QImage shown = settled([&](const QImage &image) {
        return covered(image, letterKey(0, 0)) && iconAmid(image, letterKey(0, 0))
               && !covered(image, letterKey(0, 1));
    });
    QVERIFY2(!shown.isNull(), "Q shows Mute");
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    QVERIFY(shown.save(shots.filePath(QStringLiteral("keybinding-kestrel-after-restart.png"))));
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    QVERIFY(grab(QString()).save(shots.filePath(QStringLiteral("keybinding-falcon-arc-after-restart.png"))));
}

// ---- Numpad key pictures ----

// The fourth numpad image key on the Kestrel's picture, its picture in the
// key-binding tab and, in the popup that opens beside it, the Black tab, the
// grid's sixth cell and Apply.
const QPoint numpadImage3Key(1314, 431);
const QPoint numpadImageSelector(318, 226);
const QPoint numpadImageCorner(303, 211);
const QPoint numpadBlackTab(632, 351);
const QPoint numpadFifthCell(580, 396);
const QPoint numpadApply(624, 548);
// The key-binding tab's reset of its layer and its dialog's Reset.
const QPoint keyBindingResetButton(470, 835);
const QPoint keyBindingResetConfirm(710, 470);
// The module's id of that key.
constexpr int numpadImage3Id = 112;

// The hash of what the emulated Kestrel's numpad holds for a key; empty
// while it holds nothing there.
QString numpadPictureHash(const QJsonObject &kestrel, int keyId)
{
    for (const QJsonValue &entry : kestrel.value(QStringLiteral("numpad")).toObject().value(QStringLiteral("images")).toArray()) {
        const QJsonObject image = entry.toObject();
        if (image.value(QStringLiteral("key")).toInt() == keyId)
            return image.value(QStringLiteral("data")).toObject().value(QStringLiteral("sha256")).toString();
    }
    return {};
}

// The stored picture of a key in the profile's numpad record, as JSON text
// (maps are stored as arrays of "key" and "value").
QString storedNumpadPicture(const QJsonValue &value, const QString &key, bool inNumpad = false)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (inNumpad && object.value(QStringLiteral("key")).toString() == key)
            return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
        inNumpad = inNumpad || object.value(QStringLiteral("polymorphic_name")).toString() == QLatin1String("NumpadProperty");
        for (const QJsonValue &child : object) {
            const QString found = storedNumpadPicture(child, key, inNumpad);
            if (!found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &child : value.toArray()) {
            const QString found = storedNumpadPicture(child, key, inNumpad);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

bool darkAt(const QImage &image, const QPoint &point)
{
    const QColor colour = image.pixelColor(point);
    return colour.red() < 24 && colour.green() < 24 && colour.blue() < 24;
}

// Most of the square around `centre` black: a picture of the black set
// (light glyph lines on black), not of the solid one (orange).
bool blackPictureAt(const QImage &image, const QPoint &centre, int half)
{
    int dark = 0;
    for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
        for (int y = centre.y() - half; y <= centre.y() + half; ++y)
            dark += darkAt(image, QPoint(x, y)) ? 1 : 0;
    }
    return dark * 2 > (2 * half + 1) * (2 * half + 1);
}

// On the Kestrel's key-binding screen by clicks: the fourth numpad image
// key, its picture, Black, the sixth cell, Apply: the module gets the
// picture and the popup stays open. After a restart the profile names it,
// the key's picture shows it and the fresh device gets it again; the
// layer's reset takes it back.
void TestMainWindowGui::numpadKeyPictureByClicks()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadImage3Key); }).isNull());
    // The profile's default pictures reached the module at start.
    QTRY_VERIFY_WITH_TIMEOUT(!numpadPictureHash(emulated(kestrelModelId), numpadImage3Id).isEmpty(), 20000);
    const QString solid = numpadPictureHash(emulated(kestrelModelId), numpadImage3Id);

    QVERIFY(clickAt(numpadImage3Key));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadImageCorner); }).isNull());
    QVERIFY(clickAt(numpadImageSelector));
    QVERIFY(pointerTo(offWindow));
    // The Solid tab marked, its grid beside it.
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadFifthCell); }).isNull());
    QVERIFY(clickAt(numpadBlackTab));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return darkAt(image, numpadFifthCell + QPoint(-15, -15)); }).isNull());
    QVERIFY(clickAt(numpadFifthCell));
    QVERIFY(clickAt(numpadApply));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id) != solid, 20000);
    const QString black = numpadPictureHash(emulated(kestrelModelId), numpadImage3Id);
    // Applied, the popup open still; the key's picture black.
    const QImage applied = settled([](const QImage &image) {
        return blackPictureAt(image, numpadImageSelector, 14) && darkAt(image, numpadFifthCell + QPoint(-15, -15));
    });
    QVERIFY(!applied.isNull());
    QVERIFY(applied.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("70n-numpad-applied.png"))));

    AppTest::terminate(m_program, m_output);
    QCOMPARE(m_program.state(), QProcess::NotRunning);
    const QDir profiles(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")));
    const QStringList files = profiles.entryList({QStringLiteral("*.tvprofile")});
    QCOMPARE(files.size(), 1);
    QFile file(profiles.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString profile = storedNumpadPicture(QJsonDocument::fromJson(file.readAll()).object(), QStringLiteral("Key_NumpadImage3"));
    QVERIFY2(profile.contains(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/5.webp")),
             qPrintable(profile));
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id), black, 20000);
    QVERIFY(!settled([](const QImage &image) { return blackPictureAt(image, numpadImage3Key, 10); }).isNull());
    QVERIFY(clickAt(numpadImage3Key));
    QVERIFY(pointerTo(offWindow));
    const QImage restarted = settled([](const QImage &image) { return blackPictureAt(image, numpadImageSelector, 14); });
    QVERIFY(!restarted.isNull());
    QVERIFY(restarted.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("70n-numpad-restarted.png"))));

    // The layer's reset, confirmed, takes the pictures back to their defaults.
    QVERIFY(clickAt(keyBindingResetButton));
    QVERIFY(pointerTo(offWindow));
    const QImage asked = settled([&](const QImage &image) {
        return image.pixelColor(keyBindingResetConfirm) != restarted.pixelColor(keyBindingResetConfirm);
    });
    QVERIFY(!asked.isNull());
    QVERIFY(clickAt(keyBindingResetConfirm));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id), solid, 20000);
    // The reset lets go of the key; its picture is the solid one again.
    const QImage reset = settled([](const QImage &image) {
        return accentAt(image, numpadImage3Key) && !blackPictureAt(image, numpadImage3Key, 10);
    });
    QVERIFY(!reset.isNull());
    QVERIFY(reset.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("70n-numpad-reset.png"))));
}

// ---- File dialogs ----

// The key binding's Open File: the dialog in the program's style opens in
// the home folder and takes a path below it through a folder; the folder
// dialog then takes an absolute path.
void TestMainWindowGui::fileDialogOfKeyBinding()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    const QString files = m_home->filePath(QStringLiteral("files"));
    QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(1, 3), KestrelFunction::OpenFile,
                                     [&] {
                                         return clickAt(linkField)
                                                && enterInFileDialog(QStringLiteral("files/notes.txt"),
                                                                     QStringLiteral("81-file-dialog-key-binding-file.png"));
                                     },
                                     [&](const QJsonObject &b) {
                                         return kindOf(b) == QLatin1String("OpenFile")
                                                && b.value(QStringLiteral("path")).toString()
                                                       == QUrl::fromLocalFile(files + QStringLiteral("/notes.txt")).toString();
                                     });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
    bound = bindByClicks(kestrelModelId, 0, letterKey(1, 4), KestrelFunction::OpenFolder,
                         [&] {
                             return clickAt(linkField)
                                    && enterInFileDialog(files + QStringLiteral("/sub"),
                                                         QStringLiteral("81-file-dialog-key-binding-folder.png"));
                         },
                         [&](const QJsonObject &b) {
                             return kindOf(b) == QLatin1String("OpenFolder")
                                    && b.value(QStringLiteral("path")).toString()
                                           == QUrl::fromLocalFile(files + QStringLiteral("/sub")).toString();
                         });
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
}

// The numpad key picture's Custom tab and its plus cell.
const QPoint numpadCustomTab(416, 351);
const QPoint numpadPlusCell(380, 396);

// A picture of the user's own, picked by its absolute path in the file
// dialog of the numpad key's Custom pictures, goes to the module on Apply.
void TestMainWindowGui::fileDialogOfNumpadPicture()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/green key.png"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(QColor(0x16, 0xA1, 0x63));
    QVERIFY(green.save(picture));
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(!numpadPictureHash(emulated(kestrelModelId), numpadImage3Id).isEmpty(), 20000);
    const QString solid = numpadPictureHash(emulated(kestrelModelId), numpadImage3Id);

    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadImage3Key); }).isNull());
    QVERIFY(clickAt(numpadImage3Key));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadImageCorner); }).isNull());
    QVERIFY(clickAt(numpadImageSelector));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadFifthCell); }).isNull());
    QVERIFY(clickAt(numpadCustomTab));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, numpadCustomTab); }).isNull());
    QVERIFY(clickAt(numpadPlusCell));
    QVERIFY(enterInFileDialog(picture, QStringLiteral("81-file-dialog-numpad-picture.png")));
    // Taken into the store and chosen: the popup's preview shows it green.
    const QPoint preview(524, 282);
    const QImage chosen = settled([&](const QImage &image) {
        const QColor shown = image.pixelColor(preview);
        return !fileDialogShown(image) && shown.green() > 120 && shown.red() < 80;
    });
    QVERIFY(!chosen.isNull());
    QVERIFY(clickAt(numpadApply));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id) != solid, 20000);
    QVERIFY(!grab(QStringLiteral("81-file-dialog-numpad-applied.png")).isNull());
}

// The profile export's dialog opens in the home folder: a typed absolute
// path reaches the file; then, open in that folder, a path through a
// folder below it; a folder nobody may write to gets the toast saying so,
// and nothing is written.
void TestMainWindowGui::fileDialogOfProfileExport()
{
    const QDir exports(m_home->filePath(QStringLiteral("exports")));
    QVERIFY(exports.mkpath(QStringLiteral("deeper")));
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, QPoint(124, 150)); }).isNull());
    const QPoint menuItemExport(490, 234);

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(exports.filePath(QStringLiteral("racing")),
                              QStringLiteral("81-file-dialog-profile-export.png")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were exported successfully")), qPrintable(m_output));
    QVERIFY(exports.exists(QStringLiteral("racing.tvprofile")));

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("deeper/second")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Profile settings were exported successfully"), 2), qPrintable(m_output));
    QVERIFY(exports.exists(QStringLiteral("deeper/second.tvprofile")));

    QVERIFY(chooseFromFirstRowsMenu(menuItemExport));
    QVERIFY(enterInFileDialog(QStringLiteral("/proc/racing")));
    QVERIFY2(waitForOutput(QStringLiteral("added: Unable to export profile settings: the file cannot be written there. "
                                          "Please choose a folder you can write to.")),
             qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    // The toast, red, at the top right of the content.
    const QImage refused = settled([](const QImage &image) {
        return colourIn(image, QRect(900, 24, 460, 120), errorColour, 30).has_value();
    });
    QVERIFY(!refused.isNull());
    QVERIFY(refused.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("80-profile-export-refused.png"))));
    QCOMPARE(exports.entryList(QDir::Files), QStringList{QStringLiteral("racing.tvprofile")});
}

// The log export's save dialog opens in the home folder and takes a path
// below "~"; closed by Escape, it gives the keys back to the settings page,
// so that the next Escape closes the page.
void TestMainWindowGui::fileDialogOfLogExport()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(clickUntil(settingsButton, [](const QImage &image) { return accentAt(image, settingsButton); }));
    const auto askToExport = [&] {
        return clickUntil(exportButton, [](const QImage &image) { return accentAt(image, exportConfirmButton); })
               && clickUntil(exportConfirmButton, [](const QImage &image) { return !accentAt(image, exportConfirmButton); });
    };
    QVERIFY(askToExport());
    QVERIFY(enterInFileDialog(QStringLiteral("~/all-logs"), QStringLiteral("81-file-dialog-log-export.png")));
    const QString archive = m_home->filePath(QStringLiteral("all-logs.zip"));
    QTRY_VERIFY_WITH_TIMEOUT(!zipEntries(archive).isEmpty(), 20000);

    QVERIFY(askToExport());
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage(fileDialogShown));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(waitForImage([](const QImage &image) { return !fileDialogShown(image) && accentAt(image, settingsButton); }));
    QVERIFY(keys({QStringLiteral("Escape")}));
    QVERIFY(waitForImage([](const QImage &image) { return !accentAt(image, settingsButton); }));
}

// ---- Macros ----

// The macro screens of the Kestrel's key binding: the Macros tab, its add
// button and first row, the record button, the events list's first delay
// box and the recording strip above the list, the Remap tab.
const QPoint macrosTab(473, 121);
const QPoint remapTab(241, 121);
const QPoint addMacroButton(520, 170);
const QPoint firstMacrosListRow(300, 202);
const QPoint recordButton(754, 354);
const QPoint firstDelayBox(1052, 156);
// A point of the events list's row `index` (0 first), rows 76 apart, right
// of the row's contents.
QPoint eventRow(int index)
{
    return QPoint(1300, 141 + 76 * index);
}
const QPoint recordingStrip(980, 95);
const QPoint closeButton(1343, 12);
const QPoint functionBox(415, 226);
const QPoint macroFunctionItem(357, 584);
const QPoint macroSelectBox(357, 297);
const QColor neutral800(0x12, 0x12, 0x12);

// The first "events" array in `value`, depth first.
QJsonArray firstEvents(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("events")).isArray())
            return object.value(QStringLiteral("events")).toArray();
        for (const QJsonValue &member : object) {
            const QJsonArray found = firstEvents(member);
            if (!found.isEmpty())
                return found;
        }
    } else if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonArray found = firstEvents(entry);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// The emulated Kestrel's caps are German: the key whose cap reads Y (the US
// Z) bound to the profile's macro by clicks is named Y in its key field and
// in the macro's assigned-to text, with the keyboard holding the binding on
// that key. The Falcon Arc's scroll buttons have their names in the list and
// the key field; no screen asks for a key without texts.
void TestMainWindowGui::keysNamedAsTheirCapsRead()
{
    const auto restore = qScopeGuard([&] { m_program.setWorkingDirectory(QString()); });
    m_extraLoggingRules = QStringLiteral("\nui.key_binding.sub_model.debug=true\nui.macro.recording_model.debug=true");
    QVERIFY2(openKeyBindingOf(false), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(
        emulated(kestrelModelId)[QStringLiteral("keyboard")][QStringLiteral("visualLayout")].toString(),
        QStringLiteral("DE"), 20000);
    int key = -1;
    const QJsonObject bound = bindByClicks(kestrelModelId, 0, letterKey(2, 0), KestrelFunction::Macro,
                                           [&] { return clickAndSettle(macroBox) && clickAndSettle(firstMacroRow); },
                                           [](const QJsonObject &b) { return kindOf(b) == QLatin1String("Macros"); },
                                           &key);
    QVERIFY2(!bound.isEmpty(), qPrintable(QJsonDocument(emulatedBindings(kestrelModelId)).toJson()));
    // Key_Z's place among the Kestrel's bindings.
    QCOMPARE(key, 64);
    QVERIFY2(waitForOutput(QStringLiteral("ui.key_binding.sub_model: Selected key Key_Z named Y")), qPrintable(m_output));
    QVERIFY(!m_output.contains(QStringLiteral("Selected key Key_Z named Z")));
    QVERIFY(!grab(QStringLiteral("80-german-y-key-field.png")).isNull());

    // The macro's screen: the first macro, the profile's, is chosen.
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Assigned to Y\n")), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &) { return true; }).isNull());
    QVERIFY(!grab(QStringLiteral("80-german-y-assigned-to.png")).isNull());

    // The mouse: its list's Scroll Left row picked.
    QVERIFY(clickAt(homeButton));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 0), qPrintable(m_output));
    QVERIFY(clickAndSettle(mouseRow(6), true));
    QVERIFY2(waitForOutput(QStringLiteral("ui.key_binding.sub_model: Selected key Key_MouseScrollLeft named Scroll Left")),
             qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("80-falcon-arc-scroll-left.png")).isNull());
    QVERIFY2(!m_output.contains(QStringLiteral("Cannot find")), qPrintable(m_output));
}

// A profile with a macro of ten events bound to Z, the other without: 20
// switches by the profiles overlay's rows over the Kestrel's macros tab,
// each switch's profile reaching the Kestrel; at the end and after a
// restart the device and the profile file hold the macro and the binding,
// and neither the events' limit nor the binding's write warned on the way.
void TestMainWindowGui::macroKeptOverProfileSwitchesAndARestart()
{
    const QString withMacro = QStringLiteral("{5b2e9c47-1d3a-4e8f-b6c0-7a9d8e1f2c34}");
    const QString without = QStringLiteral("{8a4b0d35-7c6e-4f9a-8dbc-2e3f4a5b6c73}");
    const QString macroId = QStringLiteral("{3c5e7a91-2b4d-4f6e-8a1c-9d0e1f2a3b45}");
    const QDir profiles(profilesFolder());
    const QDir fixtures(QStringLiteral(TAVRIN_KEYBINDING_PROFILES));
    QVERIFY(profiles.mkpath(QStringLiteral(".")));
    for (const auto &[fixture, id] : {std::pair{QStringLiteral("macro-switches.tvprofile"), withMacro},
                                      std::pair{QStringLiteral("keybinding-second.tvprofile"), without}}) {
        const QString file = profiles.filePath(QString(id).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile"));
        QVERIFY(QFile::copy(fixtures.filePath(fixture), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    }
    storeSetting(QStringLiteral("Profiles/order"), QStringList{withMacro, without});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), withMacro);

    // The macro's device id and Z's device code as the Kestrel holds them;
    // -1 while it holds no such macro or binding.
    const auto deviceMacro = [&](int *boundKey = nullptr) {
        const QJsonObject kestrel = emulated(kestrelModelId);
        const QJsonArray list = kestrel[QStringLiteral("macros")][QStringLiteral("list")].toArray();
        if (list.size() != 1 || list[0][QStringLiteral("events")].toArray().size() != 10)
            return -1;
        const int id = list[0][QStringLiteral("id")].toInt();
        for (const QJsonValue &key : kestrel[QStringLiteral("bindings")][QStringLiteral("layers")][0][QStringLiteral("keys")].toArray()) {
            if (key[QStringLiteral("macro")].toInt(-1) == id && boundKey)
                *boundKey = key[QStringLiteral("id")].toInt();
            if (key[QStringLiteral("macro")].toInt(-1) == id)
                return id;
        }
        return -1;
    };
    const auto noMacro = [&] {
        const QJsonObject kestrel = emulated(kestrelModelId);
        return kestrel.contains(QStringLiteral("macros"))
               && kestrel[QStringLiteral("macros")][QStringLiteral("list")].toArray().isEmpty();
    };
    const QRegularExpression warned(QStringLiteral("Exceeded maximum allowed macro events|Cannot serialize"));

    // The bindings' and the macros' writes told in the output.
    m_extraLoggingRules = QStringLiteral("\ntandem_protocol.binding.debug=true\ntandem_protocol.macros.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    int zKey = -1;
    QTRY_VERIFY_WITH_TIMEOUT(deviceMacro(&zKey) > 0, 20000);
    // The macro's events shown in its list while the profiles switch.
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(profilesButton));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstRow(124, 150);
    const QPoint secondRow(124, 178);
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, firstRow); }).isNull());
    const auto active = [this] { return storedText(QStringLiteral("Profiles/lastActiveId")); };
    for (int step = 0; step < 20; ++step) {
        const bool toMacro = step % 2 == 1;
        QVERIFY(clickAt(toMacro ? firstRow : secondRow));
        QTRY_COMPARE_WITH_TIMEOUT(active(), toMacro ? withMacro : without, 15000);
        if (toMacro)
            QTRY_VERIFY_WITH_TIMEOUT(deviceMacro() > 0, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(noMacro(), 20000);
    }
    QVERIFY(pointerTo(offWindow));
    // The overlay shows the active profile as the first.
    const QImage switched = settled([&](const QImage &image) { return accentAt(image, firstRow) && !accentAt(image, secondRow); });
    QVERIFY(!switched.isNull());
    QVERIFY(switched.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("macros-after-switches.png"))));

    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    const QJsonObject stored = storedProfile(withMacro);
    QCOMPARE(firstEvents(stored).size(), 10);
    // Z's entry in the stored bindings: a macro binding (13) to the macro.
    std::function<QJsonObject(const QJsonValue &)> storedZ = [&](const QJsonValue &value) {
        if (value.isObject() && value[QStringLiteral("key")] == QLatin1String("Key_Z") && value[QStringLiteral("value")].isObject())
            return value[QStringLiteral("value")][QStringLiteral("impl")].toObject();
        if (value.isObject()) {
            for (const QJsonValue &child : value.toObject()) {
                const QJsonObject found = storedZ(child);
                if (!found.isEmpty())
                    return found;
            }
        }
        for (const QJsonValue &child : value.toArray()) {
            const QJsonObject found = storedZ(child);
            if (!found.isEmpty())
                return found;
        }
        return QJsonObject();
    };
    const QJsonObject z = storedZ(stored);
    QVERIFY2(z[QStringLiteral("index")].toInt() == 13 && z[QStringLiteral("data")][QStringLiteral("macroId")] == macroId,
             QJsonDocument(stored).toJson().constData());

    // The device as the last run left it: the start writes the macros
    // again and the binding once they are.
    const auto kestrelLines = [&](const QString &text) {
        return int(m_output.count(QRegularExpression(QStringLiteral("Kestrel \\{\\w+\\} ") + text)));
    };
    const int macrosBefore = kestrelLines(QStringLiteral("Macros actualized. Update mapping"));
    const int bindingsBefore = kestrelLines(QStringLiteral("Bindings actualized"));
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    QVERIFY2(QTest::qWaitFor([&] {
                 m_output += QString::fromUtf8(m_program.readAll());
                 return kestrelLines(QStringLiteral("Macros actualized. Update mapping")) > macrosBefore
                        && kestrelLines(QStringLiteral("Bindings actualized")) > bindingsBefore;
             }, 30000),
             qPrintable(m_output));
    int zAgain = -1;
    QTRY_VERIFY_WITH_TIMEOUT(deviceMacro(&zAgain) > 0, 20000);
    QCOMPARE(zAgain, zKey);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800;
    }));
    QVERIFY(!grab(QStringLiteral("macros-after-switches-restarted.png")).isNull());
    QVERIFY(stopProgram());
    QCOMPARE(firstEvents(storedProfile(withMacro)).size(), 10);
    const QRegularExpressionMatch found = warned.match(m_output);
    QVERIFY2(!found.hasMatch(), qPrintable(m_output));
}

// A macro of the Kestrel by clicks, recorded from the PC's keys while the
// window is shown and minimised, its close refused meanwhile; its first
// delay typed, a key bound to it; the device, the profile file and the list
// hold it after a restart, and no key it recorded shows in the log.
void TestMainWindowGui::macroRecordedFromTheKeyboard()
{
    m_extraLoggingRules = QStringLiteral("\nui.macro.*.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [](const QImage &image) { return accentAt(image, macrosTab); }));
    // The new macro selected in the list, the record button's red frame beside it.
    QVERIFY(clickUntil(addMacroButton, [](const QImage &image) {
        return image.pixelColor(firstMacrosListRow) == neutral800
               && colourIn(image, QRect(recordButton - QPoint(180, 20), QSize(360, 40)), errorColour);
    }));
    QVERIFY(!grab(QStringLiteral("macros-created.png")).isNull());

    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    const auto recording = [](const QImage &image) {
        return colourIn(image, QRect(recordingStrip - QPoint(4, 4), QSize(8, 8)), errorColour).has_value();
    };
    QVERIFY2(waitForImage(recording), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("a")}));
    QVERIFY(xdotool({QStringLiteral("windowminimize"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), iconicState, 15000);
    QVERIFY(keys({QStringLiteral("b")}));
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), normalState, 15000);
    // Both keys' presses and releases, four rows, while the recording runs.
    const auto rows = [](const QImage &image, int count) {
        const auto row = [&](int index) { return image.pixelColor(eventRow(index)) == panelBackground; };
        return row(count - 1) && !row(count);
    };
    QVERIFY2(!settled([&](const QImage &image) { return recording(image) && rows(image, 4); }).isNull(),
             qPrintable(m_output));

    // Closing is refused while recording.
    QVERIFY(clickAt(closeButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([&](const QImage &image) { return recording(image) && rows(image, 4); }));
    QCOMPARE(m_program.state(), QProcess::Running);
    QCOMPARE(wmState(m_window), normalState);
    QVERIFY(!grab(QStringLiteral("macros-recorded.png")).isNull());

    // Stopped: what comes after is not recorded.
    QVERIFY(clickAt(recordButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return !recording(image) && rows(image, 4); }).isNull());
    QVERIFY(keys({QStringLiteral("c")}));
    const auto deviceMacro = [&] {
        return emulated(kestrelModelId)[QStringLiteral("macros")][QStringLiteral("list")][0].toObject();
    };
    QTRY_COMPARE_WITH_TIMEOUT(deviceMacro()[QStringLiteral("events")].toArray().size(), 4, 15000);

    // 250 ms after the first event.
    QVERIFY(clickAt(firstDelayBox));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"),
                  QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(deviceMacro()[QStringLiteral("events")][0][QStringLiteral("delay")].toInt(), 250,
                              15000);
    QCOMPARE(deviceMacro()[QStringLiteral("events")].toArray().size(), 4);
    QVERIFY(!grab(QStringLiteral("macros-delay.png")).isNull());

    // Esc plays it.
    QVERIFY(clickUntil(remapTab, [](const QImage &image) { return accentAt(image, remapTab); }));
    QVERIFY(clickUntil(escKey, [](const QImage &image) { return selectedTint(image, escKey); }));
    const QPoint belowFunctionBox(415, 280);
    QVERIFY(clickUntil(functionBox,
                       [&](const QImage &image) { return image.pixelColor(belowFunctionBox) != panelBackground; }));
    QVERIFY(clickAt(macroFunctionItem));
    QVERIFY(pointerTo(offWindow));
    const QPoint firstMacroItem(357, 335);
    QVERIFY(clickUntil(macroSelectBox,
                       [&](const QImage &image) { return image.pixelColor(firstMacroItem) != panelBackground; }));
    QVERIFY(clickAt(firstMacroItem));
    QVERIFY(pointerTo(offWindow));
    const auto boundKeys = [&] {
        int bound = 0;
        const QJsonValue macroId = deviceMacro()[QStringLiteral("id")];
        const QJsonObject bindings = emulated(kestrelModelId)[QStringLiteral("bindings")].toObject();
        for (const QJsonValue &key : bindings[QStringLiteral("layers")][0][QStringLiteral("keys")].toArray())
            bound += key[QStringLiteral("macro")] == macroId ? 1 : 0;
        return bound;
    };
    QTRY_COMPARE_WITH_TIMEOUT(boundKeys(), 1, 15000);
    QVERIFY(!grab(QStringLiteral("macros-bound.png")).isNull());
    // The device holds a's and b's presses and releases, 250 ms after the first.
    const auto heldAsRecorded = [&](const QJsonArray &events) {
        QList<int> keys;
        for (const QJsonValue &event : events)
            keys.append(event[QStringLiteral("key")].toInt());
        return keys == QList<int>{0x04, 0x04, 0x05, 0x05} && events[0][QStringLiteral("delay")].toInt() == 250;
    };
    QVERIFY2(heldAsRecorded(deviceMacro()[QStringLiteral("events")].toArray()),
             qPrintable(QJsonDocument(deviceMacro()).toJson()));

    // The macro categories spoke at debug, and never of the keys recorded.
    const QRegularExpression recordedKeys(QStringLiteral("\\bKey_[AB]\\b"));
    QVERIFY2(waitForOutput(QStringLiteral("ui.macro.recording_model: Add event"), 4), qPrintable(m_output));
    QVERIFY(m_output.contains(
        QRegularExpression(QStringLiteral(" D \\[\\d+\\] ui\\.macro\\.recording_model: Add event"))));
    QVERIFY2(!m_output.contains(recordedKeys), qPrintable(m_output));

    // After a restart the profile file, the device and the list hold it.
    QVERIFY(stopProgram());
    QCOMPARE(m_program.state(), QProcess::NotRunning);
    const QJsonArray stored = firstEvents(storedProfile(storedOrder().value(0)));
    QStringList storedEvents;
    for (const QJsonValue &event : stored) {
        storedEvents.append(QString::number(event[QStringLiteral("impl")][QStringLiteral("index")].toInt())
                            + event[QStringLiteral("impl")][QStringLiteral("data")][QStringLiteral("key")].toString());
    }
    QCOMPARE(storedEvents, (QStringList{QStringLiteral("0Key_A"), QStringLiteral("1Key_A"), QStringLiteral("0Key_B"),
                                        QStringLiteral("1Key_B")}));
    QCOMPARE(stored[0][QStringLiteral("delay")].toInt(), 250);
    m_output.clear();
    // At its start the program writes the profile's macros again, and only
    // then can it bind Esc to the one it holds: the device is read once the
    // bindings are all written, not in between, and as one state, the state
    // file following the device within a moment.
    m_extraLoggingRules += QStringLiteral("\ntandem_protocol.binding.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(waitForOutput(QStringLiteral("Bindings actualized")), qPrintable(m_output));
    QTRY_VERIFY2_WITH_TIMEOUT(heldAsRecorded(deviceMacro()[QStringLiteral("events")].toArray()) && boundKeys() == 1,
                              qPrintable(QJsonDocument(emulated(kestrelModelId)).toJson()), 20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1), qPrintable(m_output));
    QVERIFY(clickUntil(macrosTab, [&](const QImage &image) {
        return accentAt(image, macrosTab) && image.pixelColor(firstMacrosListRow) == neutral800 && rows(image, 4);
    }));
    QVERIFY(!grab(QStringLiteral("macros-restarted.png")).isNull());
    QVERIFY2(!m_output.contains(recordedKeys), qPrintable(m_output));
}

QTEST_GUILESS_MAIN(TestMainWindowGui)
#include "tst_mainwindowgui.moc"

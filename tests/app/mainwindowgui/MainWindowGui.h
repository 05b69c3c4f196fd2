#pragma once

// The assembled main window of the running program on a virtual X server
// with a window manager, driven by the real pointer (xdotool): the driver
// every screen's steps share. It starts the program on a home of its own
// with emulated devices, finds its window, grabs and clicks it, and reads
// what the devices and the program's files hold; what the window showed
// goes to the build's screenshots/ folder through the screenshot program.
// The steps of each screen are in a file of their own beside this one, each
// test function in a group of tests/app/CMakeLists.txt that ctest runs
// on a virtual X server of its own.

#include "app/ProgramEnvironment.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class DBusTray;
class HttpsTestServer;

// The frameless window's size on a first start and where it is put.
inline const QRect firstStartGeometry(200, 200, 1360, 864);
// Places of the window at that size: the home with two tiles side by side
// (the side bar 72 wide, the home's margins 8, the banner strip 216 high at
// its foot, from (80, 640), as wide as the built-in banner).
inline const QPoint kestrelTile(396, 450);
inline const QPoint falconTile(1036, 450);
inline const QPoint bannerOrigin(80, 640);
inline const QColor homeBackground(0x12, 0x12, 0x12);
// The side bar's buttons and the minimised devices menu's sub-screen
// icons, each 56 apart.
inline const QPoint homeButton(36, 52);
inline const QPoint notificationsButton(36, 724);
inline const QPoint profilesButton(36, 780);
inline const QPoint settingsButton(36, 836);
QPoint subScreenIcon(int row);
// A row of the minimised devices menu shows its hover band, or its tool
// tip's white box over the row above its icon.
bool subScreenBand(const QImage &image, int row);
bool subScreenToolTip(const QImage &image, int row);
inline constexpr int kestrelModelId = 0x0210;
inline constexpr int falconArcModelId = 0x0005;
inline constexpr int falconEvenModelId = 0x0216;
inline constexpr int merlinModelId = 0x0211;

// The product settings and DPI panels beside the devices menu: 380 wide from
// x 168, their content 16 in, below the 24-high title bar and the panel's
// 80-high header (the settings 24 further down).
// Between the header and the settings the firmware version view: its title
// (28) and its button's row (24); with several MCUs then 16 down each MCU's
// name and versions (24, 5, 24), 16 apart: the Kestrel's three, the Falcon
// Arc's one.
inline constexpr int kestrelFirmwareView = 28 + 24 + 16 + 3 * (24 + 5 + 24) + 2 * 16;
inline constexpr int falconArcFirmwareView = 28 + 24;
QPoint pollingRateBox(int firmwareView);

// The ground of the panels beside the devices menu.
inline const QColor panelBackground(0x1d, 0x1d, 0x1d);

// On the Kestrel's dock screen: the dock's menu colour as its tile shows
// it, and the green of its presets.
inline const QPoint dockMenuColourTile(357, 156);
inline const QPoint dockGreenPreset(260, 243);

// The key layouts fill the settings' picture area, 812 x 760 from (548, 104),
// less 24 on every side:
// the Kestrel's Esc and Fn keys.
inline const QPoint escKey(593, 431);
inline const QPoint fnKey(965, 611);

// The accent marks the chosen button or row: some pixel of its 24-pixel box
// is orange.
bool accentAt(const QImage &image, const QPoint &centre);

// A selected key of the picture is tinted orange over its whole face.
bool selectedTint(const QImage &image, const QPoint &centre);

// The strip shows the built-in banner as it is drawn, without arrows: at
// its ground, its bubble, its mark and where the arrows would be.
bool bannerShown(const QImage &image);

// The X server's root window property `name` is set: a window manager that
// follows the desktop conventions sets it once it manages windows.
bool rootHasProperty(const QByteArray &name);

// Where the pointer rests out of the window's way.
inline const QPoint offWindow(1900, 1150);

// Waits until `done` holds, or until the processes `pids` (this one's
// threads always among them) have been given `timeoutMs` to get there: the
// time that passes less the time that any of them, or a tool run meanwhile,
// waited for a processor or for the disk. A loaded machine makes a step
// slower, and the wait longer with it; a step that stands still fails as
// before.
bool waitGiven(const std::function<bool()> &done, const QList<qint64> &pids, int timeoutMs = 30000);

// QTRY_VERIFY and QTRY_COMPARE in a case of the window test, given the
// program's time: the program's step is waited for however loaded the
// machine, then what it left is checked.
#define GIVEN_VERIFY2(condition, message)                                                                          \
    do {                                                                                                           \
        waitUntil([&] { return bool(condition); });                                                                \
        QVERIFY2(condition, message);                                                                              \
    } while (false)
#define GIVEN_VERIFY(condition) GIVEN_VERIFY2(condition, #condition)
#define GIVEN_COMPARE(actual, expected)                                                                            \
    do {                                                                                                           \
        waitUntil([&] { return (actual) == (expected); });                                                         \
        QCOMPARE(actual, expected);                                                                                \
    } while (false)

// Runs a tool to its end: what it wrote, and in `ok` whether it succeeded.
QString runTool(const QString &program, const QStringList &arguments, bool *ok = nullptr);
bool xdotool(const QStringList &arguments);

// The ICCCM state of a client window; withdrawn also where it has none.
inline constexpr int withdrawnState = 0;
inline constexpr int normalState = 1;
inline constexpr int iconicState = 3;
int wmState(quint32 window);
// The window the window manager names active (_NET_ACTIVE_WINDOW), 0 for
// none.
quint32 activeWindow();
// The desktop the window manager has the window on (_NET_WM_DESKTOP), or
// for 0 the one the user is on (_NET_CURRENT_DESKTOP).
std::optional<quint32> desktopOf(quint32 window);
// Takes the window's process id (_NET_WM_PID) away: a window of no known
// process.
bool takeProcessId(quint32 window);
bool windowExists(quint32 window);

// The text the clipboard's owner hands over, empty without one.
QString clipboardText();

// A row of the picture area from `left` to `right` that holds nothing but
// the plain ground.
bool plainRow(const QImage &image, int y, int left, int right);
// Where a sub-screen draws the device's picture in `area`: the box of what
// is not the plain ground, below the rows that are not at its top (the
// custom tab's help) and a band of at least `band` plain rows after them;
// with no band, from its first row that is not plain.
std::optional<QRect> pictureBox(const QImage &image, const QRect &area, int band);

// The firmware server of the update tests: Kestrel's index offering 1.13.0
// for its Main MCU, its notes, and the image in our emulator's form ("TVFW",
// the version packed as the device reports it, then the code), which it
// returns.
QByteArray offerKestrel113(HttpsTestServer &server, int size = 3000);

// Whether two colours lie within `tolerance` of each other in every channel.
bool colourNear(const QColor &a, const QColor &b, int tolerance);

// The centre of the pixels of `area` near `colour`, if any.
std::optional<QPoint> colourIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 6);

// Where the pixels of `area` in about the accent colour lie, as text
// drawn in it has them.
std::optional<QRect> accentBox(const QImage &image, const QRect &area);

// The centre of the button of `colour` in `area`: rows holding a run of at
// least 60 pixels near it (lit keys and switches have shorter ones).
std::optional<QPoint> buttonIn(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 6);

// Where a dialog centred on the window lies, with room.
QRect dialogArea(const QRect &window);

// The style's accent, neutral and error colours.
inline const QColor accent500(0xEE, 0x7F, 0x00);
inline const QColor neutral500(0x4A, 0x4C, 0x51);
inline const QColor errorColour(0xFA, 0x53, 0x43);

// The file dialog, 600 wide and centred on the window: a spot of its list
// right of the names, one of its own ground beside the list, the inside of
// its path field right of a typed path.
inline const QPoint fileDialogList(930, 300);
inline const QPoint fileDialogGround(388, 432);
inline const QPoint fileDialogFieldInside(900, 604);

// The file dialog in the program's style, its path field taking the keys:
// the list on the style's list ground, the dialog's own dark ground around
// it, the focused field black inside.
bool fileDialogShown(const QImage &image);

// The real pointer and keyboard, through xdotool: to a point of the screen,
// a button action ("click", "mousedown", "mouseup"), keys typed in turn.
bool pointerTo(const QPoint &point);
bool button(const char *action);
bool keys(const QStringList &names);

// Two grabs of one part that show the same text: the edges of its glyphs
// may come out a level or two apart from one drawing to the next.
bool alike(const QImage &first, const QImage &second);

// The texts of a JSON array.
QStringList textsOf(const QJsonValue &value);

// The Macros tab of the Kestrel's key binding, the first row of its list,
// and the list's ground.
inline const QPoint macrosTab(473, 121);
inline const QPoint firstMacrosListRow(300, 202);
inline const QColor neutral800(0x12, 0x12, 0x12);

// A window as small as the screen lets it be, at the desktop's scale: a
// point or size given in the window's logical pixels, on the screen's.
struct SmallWindow
{
    double scale = 1;
    QSizeF logical;
    QPoint at(double x, double y) const;
    QSize size(double width, double height) const;
};

class TestMainWindowGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The steps of each screen, in its file.
    // HomeAndWindow.cpp
    void homeWithTwoDevices();
    void homeWithEveryModel();
    void homeShowsTheBuiltInBanner();
    void tapOnATileOpensItsSettings_data();
    void tapOnATileOpensItsSettings();
    void doubleClickOnATileOpensItOnce_data();
    void doubleClickOnATileOpensItOnce();
    void twoOfAModelToldApartOnTheirScreensAndInTheProfile();
    void everyModelTwiceNamedApartInTheProfile();
    void noDevicesShowsThePlaceholder();
    void subScreensOfBothDevices();
    void devicesMenuAndOverlays();
    void softwareSceneGraphLoadsNoDriver();
    void captionDragMovesAndStoresOnceAtItsEnd();
    void edgeDragResizes();
    void cornerDragStaysOnTheScreen();
    void windowOnAnUnpluggedScreenComesOntoTheOther();
    void windowFollowsItsScreenWhenItShrinks();
    void firstPlacementBesideAPanel();
    void maximiseAndRestoreUnderXfwm4_data();
    void maximiseAndRestoreUnderXfwm4();
    void doubleClickRestoresOntoAShrunkScreen();
    void edgeBesideAToolTipResizes();
    void doubleClickOnTheCaptionMaximises();
    void windowButtons();
    void tabAndSpaceLeaveTheWindowAsItIs();

    // Tray.cpp
    void trayMenuClosesAsEveryMenu();
    void trayCheckForUpdatesAnswers_data();
    void trayCheckForUpdatesAnswers();
    void trayCheckForUpdatesAnswersDrippingServers();
    void trayMenuLiesWholeOnTheScreen_data();
    void trayMenuLiesWholeOnTheScreen();
    void windowComesToTheCurrentDesktop_data();
    void windowComesToTheCurrentDesktop();
    void minimizeStartsInTheTrayOrOnTheTaskBar_data();
    void minimizeStartsInTheTrayOrOnTheTaskBar();
    void closingFollowsTheTrayOfTheMoment_data();
    void closingFollowsTheTrayOfTheMoment();
    void dbusTrayMenuDoesItsJobs();
    void dbusTrayQuitOffWhileFirmwareInstalls();
    void dbusTrayFollowsItsWatcher_data();
    void dbusTrayFollowsItsWatcher();
    void dbusTrayStoppedWhileTheWindowCloses();
    void dbusTrayNoticeClickOpensTheNotifications();
    void dbusTrayStoppedBeforeTheStart_data();
    void dbusTrayStoppedBeforeTheStart();
    void foundUpdateNoticeStartsTheDesktopsServer();

    // ProductSettings.cpp
    void productSettingsShowsThePicture();
    void keyboardProductSettingsByClicks();
    void mouseProductSettingsAndDpiByClicks();
    void dpiRefusedLeftKeepsTheLevelBefore();
    void mousePointerSettingsByClicks();
    void dropDownNearTheBottomOpensUpward();
    void twoMicePointerSettingsEachTheirOwn();
    void dpiLevelsScrolledAndResetInASmallWindow_data();
    void dpiLevelsScrolledAndResetInASmallWindow();

    // Lighting.cpp
    void illuminationEditsReachTheDevice();
    void ledPreviewShowsTheLighting();
    void mouseCustomLayerReachesTheDevice();
    void mouseLightingZonesReachTheirLeds_data();
    void mouseLightingZonesReachTheirLeds();
    void mouseOlderLayerLightsWhatHasLeds();
    void kestrelLightingZonesReachTheirLeds();
    void layersListFollowsTheDevice();
    void customBoxLightsEveryLed_data();
    void customBoxLightsEveryLed();
    void generalPreviewLightsEveryLed_data();
    void generalPreviewLightsEveryLed();
    void seventhLayerReachesTheKestrel();
    void refusedLayersSaidOnceUntilTaken();
    void customFramesLieOnTheirKeys_data();
    void customFramesLieOnTheirKeys();
    void customHelpClearOfTheMousePicture_data();
    void customHelpClearOfTheMousePicture();

    // Names.cpp
    // A list row's own menu opened by its button once the row shows it
    // hovered, and its Rename taken: the clipboard pasted over the name,
    // and Return.
    bool renameByRowMenu(const QPoint &row, const QPoint &menuButton, const QPoint &rename);
    // On the lighting's general tab: its colour kept as a preset, whose name
    // editor its menu's Rename opens; the editor's field takes the keys.
    bool openNameEditorOfANewPreset();

    // KeyBinding.cpp
    void keyLayoutsPickKeys();
    void keyBindingKeyboardKindsFirstPart();
    void keyBindingKeyboardKindsSecondPart();
    void keyBindingKeyboardKindsThirdPart();
    void keyBindingClearsAndSwitchReachTheKeyboard();
    void keyBindingMouseKindsFirstPart();
    void keyBindingMouseKindsSecondPart();
    void keyBindingKeptOverARestart();
    void fileDialogOfKeyBinding();
    void linkDialogOffersSelectOnlyForAFileThere();
    void keysNamedAsTheirCapsRead();
    void keyBindingTabsShowTheirLayers_data();
    void keyBindingTabsShowTheirLayers();
    void keyBindingUrlTakesTheFirstClick_data();
    void keyBindingUrlTakesTheFirstClick();
    void keyBindingUrlTakesAClickOnTheMark_data();
    void keyBindingUrlTakesAClickOnTheMark();
    void keyBindingUrlRefusedStaysInTheField();
    void autoFireRateLeftByTheQuitKeepsTheRateBefore();

    // Macros.cpp
    void macroRecordedFromTheKeyboard();
    void macroRecordedWithTheKeypadAndTheSideButtons();
    void macroRecordedOverTheWheelSaysItsSteps();
    void macroKeptOverProfileSwitchesAndARestart();
    void macroDelayRefusedKeepsTheDelayBefore();
    void macroDelayNotANumberKeepsTheDelayBefore();
    void macroDelayTakesWhatTheKeyboardHolds();
    void macroDelayLeftByTheQuitKeepsTheDelayBefore();
    void macroTypedOnTheDesktopsLayout_data();
    void macroTypedOnTheDesktopsLayout();

    // Profiles.cpp
    void profileCreatedByClickBecomesActive();
    void madeToastWholeAtTheScale_data();
    void madeToastWholeAtTheScale();
    void doubleClickOnAddMakesOneProfile();
    void profileRowsRenamedDuplicatedMadeDefaultAndDragged();
    void profileExportedByNameImportsBackInactive();
    void profilesKeptOverARestart();
    void refusedImportsLeaveNoPicture();
    void importWhoseSaveIsRefusedAddsNothing_data();
    void importWhoseSaveIsRefusedAddsNothing();
    void conflictAtStartSynchronizedByClicks();
    void linkedProgramInFrontActivatesItsProfile();
    void linkedProfileEndsWhenItsProgramLeavesTheFront();
    void linkedProgramsSwitchStraight();
    void profileLinkedToALauncherScript();
    void laterStartWithMinimizeLeavesTheFront();
    void mouseLeftOutOfTheProfileWarnsOnItsScreen();
    void fileDialogOfProfileExport();

    // MediaDockAndNumpad.cpp
    void mediaDockIdleImageByClicks();
    void mediaDockTimesLeftByTheQuitKeepTheTimesBefore();
    void dockMenuColourKeptOverTheSessionsEnd_data();
    void dockMenuColourKeptOverTheSessionsEnd();
    void numpadKeyPictureByClicks();
    void fileDialogOfNumpadPicture();
    void numpadKeyCropOfAWidePicture();
    void dockIdleCropOfATallPicture();
    void dockIdleCropOfATurnedPhoto();
    void numpadKeyAndDockTakeATurnedPng();
    void dockTimeTakesBlanksAndNamesEveryDigit();
    void dockPictureCropAndResetInASmallWindow_data();
    void dockPictureCropAndResetInASmallWindow();
    void cutPicturesRefusedByBothImports_data();
    void cutPicturesRefusedByBothImports();
    void dockHoverLiesOnWhatItMarks_data();
    void dockHoverLiesOnWhatItMarks();

    // Firmware.cpp
    void firmwareUpdateByClicks();
    void firmwareUpdateWithOutputNobodyReads();
    void firmwareUpdateUnplugged();
    void firmwareUpdateFromTheNotification();
    void firmwareDownloadFailedOffersAgain();
    void firmwareRetryShowsItsOwnRun();
    void firmwareUpdateOfAHubNode();
    void firmwareInstallationOutlastsTheSession_data();
    void firmwareInstallationOutlastsTheSession();
    void closeDuringTheInstallationWaitsInTheWindow_data();
    void closeDuringTheInstallationWaitsInTheWindow();
    void failedInstallationBehindAWaitingQuitIsTold_data();
    void failedInstallationBehindAWaitingQuitIsTold();
    void windowBackDuringTheInstallationShowsIt();
    void displayEndIsAQuit_data();
    void displayEndIsAQuit();
    void displayEndDuringTheStartIsAQuit_data();
    void displayEndDuringTheStartIsAQuit();

    // ApplicationSettings.cpp
    void newUserWalksThroughTheTutorial();
    void deviceTutorialAfterTheApplications();
    void othersSettingsFileSaidOnceTheTutorialIsDone();
    void settingsByClick();
    void autostartSwitchShowsACopiedEntryOn_data();
    void autostartSwitchShowsACopiedEntryOn();
    void exportLogsByClick();
    void softwareUpdateByClicks();
    void softwareCheckFailureByClick();
    void escapeGoesToThePopupOverAPanel();
    void fileDialogOfLogExport();
    void exportsOverAReadOnlyFileSayItIsReadOnly();
    void lastSocialLinkReachedInASmallWindow_data();
    void lastSocialLinkReachedInASmallWindow();

    // SmallWindows.cpp
    void macroDelayEditedInASmallWindow_data();
    void macroDelayEditedInASmallWindow();
    void homeTileListClearOfItsPicture_data();
    void homeTileListClearOfItsPicture();

    // Names.cpp
    void profileNamePastedPastTheBoundKeepsWholeCharacters_data();
    void profileNamePastedPastTheBoundKeepsWholeCharacters();
    void macroLayerAndPresetNamesKeepWholeCharacters();
    void presetNameOfPastedControlsRefused();

private:
    // Stops the program the way a user quits it.
    bool stopProgram();
    // The grids of the Kestrel's numpad Custom pictures and of the dock's
    // pictures, each popup opened by clicks and closed again.
    bool pictureGrids(QImage *numpad, QImage *dock);
    // Types `typed` at a hand's pace into the number field at `box`, its
    // text marked first: each number on the way within [minimum, maximum],
    // which the field reports, reaches the device (`held` reads it) before
    // the next key, and the last key has been read.
    bool typeAtAHandsPace(const QPoint &box, const QString &typed, int minimum, int maximum,
                          const std::function<int()> &held);
    // The first macro's first delay kept as `delay` in the profile file,
    // and after a restart on the Kestrel and in the field (`shown`).
    void macroDelayKeptOverARestart(int delay, const std::function<bool(const QImage &)> &shown,
                                    const QString &picture);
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
    // mapped or focused is sometimes lost. Clicked again only where the
    // program never read the press, or shows nothing of it within the
    // test's time-out: a click taken late on a loaded machine is not made
    // twice.
    bool clickUntil(const QPoint &windowPoint, const std::function<bool(const QImage &)> &shown)
    {
        const QString press = QStringLiteral("XI2 mouse press");
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_output += QString::fromUtf8(m_program.readAll());
            const int pressed = int(m_output.count(press));
            if (!clickAt(windowPoint) || !pointerTo(offWindow))
                return false;
            if (waitForOutput(press, pressed + 1) && waitForImage(shown))
                return true;
        }
        return false;
    }
    // Presses `key`, then moves the pointer to `rest` of the window and back
    // off it: the program has read the key once it tells that motion, its
    // events coming in their order.
    bool keyRead(const QString &key, const QPoint &rest)
    {
        const QString motion = QStringLiteral("XI2 mouse motion");
        m_output += QString::fromUtf8(m_program.readAll());
        const int seen = int(m_output.count(motion));
        return keys({key}) && pointerTo(onScreen(rest)) && waitForOutput(motion, seen + 1) && pointerTo(offWindow);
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
    // The next start runs the test program, which trusts the server.
    bool useTestProgram(const HttpsTestServer &server);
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
    // What the program runs with: the case's home, X, its log lines.
    QProcessEnvironment programEnvironment() const;
    // Starts the program on a home of its own with these emulated devices and
    // waits for its window to be shown with `devices` initialised; the
    // window's id is `m_window`, its geometry then `m_geometry`.
    bool startProgram(const QStringList &emulated, int devices);
    std::optional<QRect> geometry() const;
    // Where a point of the window is on the screen.
    QPoint onScreen(const QPoint &windowPoint) const { return m_geometry.topLeft() + windowPoint; }
    QImage grab(const QString &name = {}) const;
    bool waitForOutput(const QString &text, int count = 1, int timeoutMs = 30000);
    // The program on the tray's own session bus: its daemon's waits for a
    // processor count against the program's waits, as its own do.
    void useBusOf(const DBusTray &tray);
    // waitGiven for the program, with the X server and the window manager
    // it draws through; ends too once the program has ended.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000);
    bool waitForGeometry(const std::function<bool(const QRect &)> &condition);
    bool waitForImage(const std::function<bool(const QImage &)> &shown);
    // Waits for the window to show `shown` with nothing in it moving, as
    // the program tells it: no animation, transition or flick running, no
    // shown picture loading, from before a grab to after it (and nothing
    // drawn meanwhile, or, when `m_steadyPart` is set, that part as in the
    // grab before); that image. Two equal grabs alone may come amid an
    // animation on a starved machine. A change the program has made whose
    // frame is still to come (a device's tile) moves nothing: `shown` tells
    // the change, not only something drawn there.
    QImage settled(const std::function<bool(const QImage &)> &shown);
    // The window showing `shown` at rest, grabbed while the program is
    // stopped, so that it draws nothing meanwhile: for what lives only a
    // few seconds (a toast), which a loaded machine's grabs would outlast.
    QImage frozen(const std::function<bool(const QImage &)> &shown);
    // The program's lines about its frames' rest read so far.
    void readRest();
    // What the program said since the last look, onto m_output: its output,
    // or where that goes unread, its log files'.
    void takeOutput();
    bool clickAt(const QPoint &windowPoint) { return pointerTo(onScreen(windowPoint)) && button("click"); }
    // The caption's button `fromRight` buttons from its right end (0 the
    // close, 1 maximise or restore, 2 minimise), where the window draws it
    // at its size now.
    bool clickCaptionButton(int fromRight);
    // A double click where the pointer is, each press seen by the program
    // before its button goes up.
    bool doubleClickCaption();
    // What the emulated device of that model holds now.
    QJsonObject emulated(int modelId) const
    {
        return AppTest::emulatedDevice(AppTest::emulatorState(m_home->path()), modelId);
    }
    // Clicks the device's tile once it is drawn, until the program tells
    // that this click chose the device.
    bool chooseDevice(const QPoint &tile, const QString &device);
    bool openSubScreen(const QPoint &tile, const QString &device, int row);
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
    QString settingsPath() const
    {
        return m_home->filePath(QStringLiteral("data/Norvane/Tavrin/Tavrin.ini"));
    }
    // The profiles as the program stored them: their order, and each one's
    // file by its id.
    QStringList storedOrder() const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Profiles/order")).toStringList();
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
    // The keys the emulated device of that model holds a binding for in the
    // layer (0 common, 1 Fn), by their device key code.
    QHash<int, QJsonObject> boundKeys(int modelId, int layer) const;
    QJsonObject emulatedBindings(int modelId) const
    {
        return emulated(modelId).value(QStringLiteral("bindings")).toObject();
    }

    // Each screen's own helpers, in its file.
    // HomeAndWindow.cpp
    // Presses at `from` and moves the pointer until the window manager runs
    // the move or resize the program asked for; the pointer's position then,
    // the window's geometry in `m_geometry`. The button stays held.
    // `starved`: the program, stopped meanwhile, takes the press only once
    // it has motions with the button held after it.
    std::optional<QPoint> takeOver(const QPoint &from, bool starved = false);
    QVariant storedGeometry(const QString &key) const;
    // The stored geometry is the window's now, read into `m_geometry`.
    bool storedAsShown();
    // Presses at `from` and moves the pointer to `next` of where it is,
    // again and again, until the window manager moves or resizes the window;
    // the pointer then, the button held.
    std::optional<QPoint> pressUntilFollowed(const QPoint &from, const std::function<QPoint(const QPoint &)> &next,
                                             bool starved = false);
    // That, a pixel at a time towards `step` and back.
    std::optional<QPoint> resizeTakenOver(const QPoint &from, const QPoint &step);
    // The virtual X server's screen.
    static QRect screenRect();
    // Starts with the Kestrel and the Falcon Arc on its dongle, the pointer
    // off the window, until the home shows at rest: what it shows then.
    QImage homeOfTwoDevices();

    // Lighting.cpp
    // What the emulated Kestrel's (or that model's) lighting holds now, from
    // the emulation's state file.
    QJsonObject kestrelLighting() const;
    QJsonObject lightingOf(int modelId) const;
    // The LEDs of that model as its live picture left them: LED number to colour.
    QHash<int, QColor> realtimeLeds(int modelId) const;
    // Starts with the Kestrel and opens its lighting's custom tab, once the
    // keyboard has gone from its own lighting to the program's.
    bool startOnKestrelCustomTab();
    // Starts with the keyboard the data tag names ("kestrel", "merlin"), its
    // screenshots named after it, and opens its lighting once the keyboard
    // has gone from its own lighting to the program's general one.
    bool startOnLightingOf(const QString &model, int modelId);
    // The profile of that fixture (of tests/app/profiles) the only one,
    // active, as the next start finds it.
    bool seedLightingProfile(const QString &id, const QString &fixture);
    // A layer added by the layers' add button, its row shown.
    bool addLayerByButton();
    // The pointer, from off the window, on the layer's row until the row
    // shows its bin: a click on the bin then removes the layer.
    bool hoverLayerRow(int row);
    // A layer added on the Kestrel's `key`, static in the preset of that
    // hue, on top of the others once the Kestrel holds it so.
    bool addKestrelLayer(const QPoint &key, int hue);
    // Clicks the first preset swatch of the panel that `matches`.
    bool pickPreset(const std::function<bool(const QColor &)> &matches);
    // The keys of each custom layer that the active profile's file holds for
    // the model, in the stored order.
    QList<QStringList> storedLayerZones(const QString &model) const;
    // Waits for the layers' list to show, top to bottom, the colours of the
    // emulated Kestrel's layers in its order, and keeps what it showed as
    // `shot`: those colours, or none when the two do not agree in time.
    QList<QColor> layersAsOnTheKestrel(const QString &shot);
    int globalWrites() const;
    // Opens the Kestrel's lighting from its tile.
    bool openKestrelLighting();
    // The speed slider's handle: the brightest column of the slider's row.
    std::optional<QPoint> speedHandle(const QImage &image) const;

    // KeyBinding.cpp
    // The two committed profiles in the profiles folder, the first (a macro
    // per model) active; the program starts in a folder of a file and a
    // folder below the home folder.
    bool seedKeyBindingProfiles();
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

    // Macros.cpp
    // Opens the Kestrel's macros from its tile and adds a macro by the
    // button: the new macro selected in the list, the record button's red
    // frame beside it.
    bool addKestrelMacro();
    // That, then a macro of A and B recorded from the keyboard by the record
    // button: its four events in the list.
    bool recordKestrelMacroOfTwoLetters();
    // Starts the program with the Kestrel, the recording model's and the
    // toasts' lines told, and adds a macro that records keyboard and mouse.
    bool startWithAKeyboardAndMouseMacro();

    // Profiles.cpp
    // Opens the menu of the profiles overlay's first row by its button and
    // clicks one of its items; what the open menu showed goes to `shot`.
    bool chooseFromFirstRowsMenu(const QPoint &item, const QString &shot = {});
    // Moves the pointer from `from` down to `toY` in 4-px steps, each taken
    // by the program before the next: on a loaded machine motions that pile
    // up would reach a dragged row in fewer, longer jumps.
    bool stepDown(const QPoint &from, int toY);
    // Opens the profiles overlay and creates a profile by its button: the
    // ids of the first profile and of the new one, active on top.
    bool createProfileInOverlay(QString *first, QString *created);
    QString storedDefault() const;
    QStringList storedNames() const;
    QString profilesFolder() const { return m_home->filePath(QStringLiteral("data/Norvane/Tavrin/profiles")); }
    // What both picture stores hold, each file with its bytes, hidden ones too.
    QList<QMap<QString, QByteArray>> storedPictures() const;
    // Imports `file` by the profiles overlay's import button and its dialog.
    bool importByClicks(const QString &file);
    // Sets the value of DPI level `level` in every stored profile that holds
    // levels (the mouse's); the number of profiles changed.
    int storeDpiLevel(int level, int value) const;
    // The id of the visible window titled `title`, once there is one.
    quint32 windowTitled(const QString &title) const;
    // Links `profile`, shown active in the profiles overlay, to `program` by
    // its file selector; the dialog and the profile then kept as
    // `shotPrefix`-typed.png and -profile.png (none when it is empty).
    bool linkByFileSelector(const QString &profile, const QString &program, const QString &shotPrefix);
    // Starts the program with the Kestrel and creates a profile in the
    // overlay, until it is the active one: the ids as createProfileInOverlay.
    bool startWithACreatedProfile(QString *first, QString *created);
    // Starts a window of the test's window program (or of a copy of it, or
    // a script that starts it) titled `title`: its id.
    quint32 startTestWindow(QProcess &program, const QString &title,
                            const QString &executable = QStringLiteral(TAVRIN_TEST_WINDOW));
    // Writes the profile `id` named `name`, its Kestrel lit in `colour`
    // (#aarrggbb) and linked to `program` (none when empty), to the
    // profiles folder.
    bool seedLinkedProfile(const QString &id, const QString &name, const QString &colour, const QString &program);
    // The serial number of the emulated device of that model, from the state file.
    QString emulatedSerial(int modelId) const;

    // ProductSettings.cpp
    // The window on a small screen or a scaled one, as `small` and `scaled`
    // rows name it: maximised by its button, the home's one tile and the
    // device's sub-screen `row` clicked at `scale`.
    bool openSubScreenMaximised(const QString &device, int row, qreal scale);
    // MediaDockAndNumpad.cpp
    // The media dock's screen: the SHA-256 of the Kestrel's screensaver
    // picture in the state file, empty while it holds none.
    QString dockScreensaverHash() const;
    // Starts with the Kestrel and picks `picture` by the file dialog in the
    // Custom tab of its fourth numpad image key (what the dialog showed to
    // `shot`); what the key held before in `before`.
    bool pickNumpadPicture(const QString &picture, QString *before, const QString &shot = {});
    // The one picture of the asset store `folder` ("numpad", "media_dock"):
    // a tall photo stored upright, 512 x 2048 and white at the top.
    bool storedUpright(const QString &folder) const;
    // The numpad crop editor's Save and Apply over a white crop, the key
    // then holding `keyHash`.
    bool saveAndApplyTheNumpadCrop(const QString &keyHash);
    // The media dock's crops: its idle picture picked by the file dialog and
    // applied (the dock gets its black middle); the crop editor opened over
    // a tall picture with white at the top; its frame dragged from `from` up
    // to the picture's top; the editor's Save and Apply, the dock then
    // holding white or black.
    bool applyDockPicture(const QString &picture);
    QImage openDockEditorOnAColumn();
    QImage dragDockFrameToTheTop(const QPoint &from);
    bool saveAndApplyTheDockCrop(bool white);

    // SmallWindows.cpp
    // The rows of a small window's cases: 1024 x 600, and 1.5 on full HD.
    static void addSmallWindowRows();
    // Starts at the case's scale, once the window fills the screen.
    std::optional<SmallWindow> startInASmallWindow(const QStringList &emulated, int devices);
    // The scales and scene graphs of the cases on a full HD screen: 100, 125
    // and 150 %, each with the software scene graph (as without a GPU) and
    // with OpenGL; `row` adds a case of each, its name ending in both.
    static void forEachScaleAndSceneGraph(
        const std::function<void(const QString &name, double scale, const QString &backend)> &row);
    // Starts at the case's scale with its scene graph ("backend").
    std::optional<SmallWindow> startAtTheScale(const QStringList &emulated, int devices);
    // Tray.cpp
    // The program's window in `state`, among those of its name (its group
    // leader bears the name too): its id in `m_window`.
    bool findWindowInState(int state);
    // Clicks the title bar's button `fromRight` of the window drawn at rest,
    // again where the program never read the press, until the window
    // manager has the window in `state`.
    static constexpr int titleBarClose = 0;
    static constexpr int titleBarMinimise = 2;
    bool clickTitleBarButton(int fromRight, int state);
    // Started with "--minimize" and an emulated Kestrel, until it is there.
    bool startMinimisedWithAKestrel();
    // The window activated from the task bar, then closed by its own button.
    bool upFromTheTaskBarAndClosed();
    // ApplicationSettings.cpp
    // The settings page opened by its button and Deutsch chosen in its
    // language list.
    bool chooseGermanInTheSettings();

    // Firmware.cpp
    // Starts the test program with the server as firmware server and as
    // trusted authority and a keyboard of `setup`, until the update-available
    // notice.
    bool startWithFirmwareServer(HttpsTestServer &server, const QString &setup, const QPoint &tile = kestrelTile);
    // That, then the keyboard's product settings opened by clicks, where the
    // firmware confirmation shows.
    bool startForFirmware(HttpsTestServer &server, const QString &setup);
    // From the confirmation shown: its Update, a download that fails, its
    // popup (what it showed to `shot`) closed by Cancel.
    bool downloadFailsAndIsClosed(const QRect &area, const QString &shot);
    // Another sub-screen, then the product settings again: the offer's
    // highlighted Update.
    std::optional<QPoint> offerAfterAVisitElsewhere(const QRect &area);
    // The firmware popup's lines at info level since `from` in the output.
    QStringList popupLines(qsizetype from) const;
    // The failure's popup in `area`, its bar in the error colour (what it
    // showed to `shot`): its Cancel below the bar.
    std::optional<QPoint> failurePopupCancel(const QRect &area, const QString &shot);
    // The keyboard of `setup` offered an image that takes a while to
    // install, and its installation begun by clicks, until its transfer.
    bool startKestrelInstallation(HttpsTestServer &server, const QString &setup);
    // A later start of the program, handed over to the running one.
    bool startAgain();
    // The program ended by its quit, exit 0, within a minute.
    bool endsByItsQuit();
    // The emulated Kestrel's main firmware version, from the state file.
    QString kestrelMainFirmware() const;

    QProcess m_windowManager;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_programPath;
    // A program and its arguments that start the program, where it runs
    // inside another (with mounts of its own).
    QStringList m_programWrapper;
    QProcessEnvironment m_extraEnvironment;
    // Processes of the case's own that the program waits on, beside it.
    QList<qint64> m_alongside;
    QString m_extraLoggingRules;
    // Put before the names of the screenshots a case shares with another.
    QString m_shotPrefix;
    QProcess m_program;
    QString m_output;
    // Where set, the program's output goes where the test never reads it,
    // and what it says is read from its log files in this folder, each as
    // far as m_logsRead tells.
    QString m_outputLogs;
    QHash<QString, qint64> m_logsRead;
    quint32 m_window = 0;
    QRect m_geometry;
    // Where the window must stay still for `settled`: all of it when null.
    QRect m_steadyPart;
    // The program's frames told so far, those of them with something
    // moving, and whether the last one was at rest.
    struct RestState
    {
        int shown = 0;
        int moving = 0;
        bool atRest = false;
    };
    RestState m_rest;
    qsizetype m_restRead = 0;
    QString m_restTail;
};

// The home screen with emulated devices, a tap on a tile, two devices of a
// model and every model twice told apart, the placeholder without devices,
// the devices menu and the sub-screens, every screen and overlay drawn with
// the software scene graph, mapping no graphics driver; the frameless
// window dragged by its caption, resized at an edge, maximised by a double
// click and by its buttons.

#include "app/mainwindowgui/MainWindowGui.h"
#include "common/DriverLibraries.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace {

// In the gap between the tiles and the banner on home; inside the left panel of the settings.
const QPoint settingsPanel(300, 636);
// The side bar's device type button below home, 56 down.
const QPoint keyboardTypeButton(36, 108);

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

} // namespace

QVariant TestMainWindowGui::storedGeometry(const QString &key) const
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("MainWindow/") + key);
}

bool TestMainWindowGui::storedAsShown()
{
    const std::optional<QRect> rect = geometry();
    if (rect)
        m_geometry = *rect;
    const auto stored = [&](const char *key) { return storedGeometry(QLatin1String(key)).toInt(); };
    return rect && QRect(stored("x"), stored("y"), stored("width"), stored("height")) == *rect;
}

std::optional<QPoint> TestMainWindowGui::pressUntilFollowed(const QPoint &from,
                                                            const std::function<QPoint(const QPoint &)> &next,
                                                            bool starved)
{
    const QString press = QStringLiteral("XI2 mouse press");
    m_output += QString::fromUtf8(m_program.readAll());
    const int presses = int(m_output.count(press));
    if (!pointerTo(from))
        return std::nullopt;
    QPoint pointer = from;
    if (starved) {
        // Stopped, the program takes the press, and asks for the move or
        // resize, only after the pointer has moved on with the button held:
        // those motions reach it before the window manager can take the
        // pointer.
        const auto pid = pid_t(m_program.processId());
        if (::kill(pid, SIGSTOP) != 0)
            return std::nullopt;
        bool moved = button("mousedown");
        for (int i = 0; moved && i < 2; ++i)
            moved = pointerTo(pointer = next(pointer));
        if (::kill(pid, SIGCONT) != 0 || !moved || !waitForOutput(press, presses + 1))
            return std::nullopt;
        const auto motionAfterPress = [&] {
            m_output += QString::fromUtf8(m_program.readAll());
            const qsizetype pressed = m_output.lastIndexOf(press);
            return m_output.indexOf(QStringLiteral("XI2 mouse motion"), pressed) > pressed;
        };
        if (!QTest::qWaitFor(motionAfterPress, 30000))
            return std::nullopt;
    } else if (!button("mousedown") || !waitForOutput(press, presses + 1)) {
        return std::nullopt;
    }
    const QRect start = m_geometry;
    const bool followed = QTest::qWaitFor(
        [&] {
            pointer = next(pointer);
            pointerTo(pointer);
            const std::optional<QRect> rect = geometry();
            if (rect)
                m_geometry = *rect;
            return rect && *rect != start;
        },
        30000);
    return followed ? std::optional<QPoint>(pointer) : std::nullopt;
}

std::optional<QPoint> TestMainWindowGui::takeOver(const QPoint &from, bool starved)
{
    // The program has asked the window manager, which moves or resizes the
    // window from the press on, but only with the pointer's motions after it
    // got there, however long that takes on a loaded machine. So the
    // pointer steps on to the left (where a window at its smallest size can
    // grow) in small steps, so that room is left beside the screen's edge,
    // and there goes to and fro by a pixel until the window follows.
    const std::optional<QPoint> pointer = pressUntilFollowed(
        from,
        [](QPoint at) {
            at.rx() = at.x() - 8 > 40 ? at.x() - 8 : (at.x() == 40 ? 41 : 40);
            return at;
        },
        starved);
    // The window manager may be a motion behind, and a geometry is read in
    // several requests: the one it keeps with the pointer at rest is read
    // twice alike.
    QRect previous;
    const bool settled = pointer && waitForGeometry([&](const QRect &rect) {
        const bool same = rect == previous;
        previous = rect;
        return same;
    });
    return settled ? pointer : std::nullopt;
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

// Not clicked: it would open the desktop's browser.
void TestMainWindowGui::homeShowsTheBuiltInBanner()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return bannerShown(image); }));
    QVERIFY(!grab(QStringLiteral("home-banner.png")).isNull());
}

QImage TestMainWindowGui::homeOfTwoDevices()
{
    if (!startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2) || !pointerTo(offWindow))
        return {};
    return settled([](const QImage &image) { return bannerShown(image); });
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
    const QImage home = homeOfTwoDevices();
    QVERIFY2(!home.isNull(), qPrintable(m_output));
    QVERIFY(pointerTo(onScreen(tile)) && button("click"));
    QVERIFY2(waitForOutput(QStringLiteral("Update active device ") + device), qPrintable(m_output));
    // The settings screen's left panel where the tiles were.
    QVERIFY(waitForImage([&](const QImage &image) {
        return image.pixelColor(settingsPanel) != home.pixelColor(settingsPanel);
    }));
    QVERIFY(!grab(screenshot).isNull());
}

// Where on the tiles: the keyboard's opens its lighting with the colour
// presets there, the mouse's its key binding with the right button there.
void TestMainWindowGui::doubleClickOnATileOpensItOnce_data()
{
    QTest::addColumn<QPoint>("tile");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("keyboard") << kestrelTile << "Device(Kestrel" << "double-click-kestrel.png";
    QTest::newRow("mouse") << QPoint(1170, 380) << "Device(Falcon Arc" << "double-click-falcon-arc.png";
}

// A double click on a tile opens the device's screen as a click does: its
// second press reaches nothing there (no preset chosen, no key of the
// mouse's picture selected), the screen shows as after a single click.
void TestMainWindowGui::doubleClickOnATileOpensItOnce()
{
    QFETCH(QPoint, tile);
    QFETCH(QString, device);
    QFETCH(QString, screenshot);
    const QImage home = homeOfTwoDevices();
    QVERIFY2(!home.isNull(), qPrintable(m_output));
    // The panel and the device's picture beside it, drawn.
    const auto opened = [&](const QImage &image) {
        if (image.pixelColor(settingsPanel) == home.pixelColor(settingsPanel))
            return false;
        int drawn = 0;
        for (int y = 140; y < 760; y += 4) {
            for (int x = 560; x < 1350; x += 4)
                drawn += image.pixelColor(x, y) != homeBackground ? 1 : 0;
        }
        return drawn > 3000;
    };
    const QPoint emptyFoot(800, 800);
    QVERIFY(clickAt(tile));
    QVERIFY(pointerTo(onScreen(emptyFoot)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(QStringLiteral("Update active device ") + device), qPrintable(m_output));
    const QImage single = settled(opened);
    QVERIFY(!single.isNull());
    QVERIFY(single.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("single-") + screenshot)));

    QVERIFY(clickAt(homeButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return bannerShown(image); }).isNull());
    QVERIFY(pointerTo(onScreen(tile)));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")}));
    // Off the control under it through the screen's empty foot, which
    // leaves no hover look behind.
    QVERIFY(pointerTo(onScreen(emptyFoot)));
    QVERIFY(pointerTo(offWindow));
    const QImage twice = settled(opened);
    QVERIFY(!twice.isNull());
    QVERIFY(twice.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(screenshot)));
    // The panel beside the devices menu, where a chosen preset or a
    // selected key shows (the picture beside it may keep the hover look of
    // the key the pointer left while the second press was taken).
    int differing = 0;
    for (int y = 0; y < twice.height(); ++y) {
        for (int x = 168; x < 548; ++x) {
            differing += colourNear(single.pixelColor(x, y), twice.pixelColor(x, y), 40) ? 0 : 1;
        }
    }
    QVERIFY2(differing < 1000, qPrintable(QString::number(differing)));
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
        // The pointer across two rows of the minimised menu, each showing its
        // band and tool tip, and on over the panel beside: both go.
        for (const int row : {1, 2}) {
            QVERIFY(pointerTo(onScreen(subScreenIcon(row))));
            QVERIFY2(waitForImage([&](const QImage &image) { return subScreenBand(image, row) && subScreenToolTip(image, row); }),
                     qPrintable(device.name + QStringLiteral(" row %1 hovered").arg(row)));
        }
        QVERIFY(pointerTo(onScreen(QPoint(400, subScreenIcon(2).y()))));
        const QImage left = settled([&](const QImage &image) {
            return !subScreenBand(image, 1) && !subScreenBand(image, 2) && !subScreenToolTip(image, 1)
                   && !subScreenToolTip(image, 2);
        });
        QVERIFY2(!left.isNull(), qPrintable(device.name + QStringLiteral(": the rows' hover stays")));
        QVERIFY(left.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                              .filePath(m_shotPrefix + QStringLiteral("subscreen-%1-left.png").arg(device.name))));
        QVERIFY(clickAt(homeButton));
        QVERIFY(pointerTo(offWindow));
        QVERIFY(waitForImage(homeShown));
    }
}

void TestMainWindowGui::devicesMenuAndOverlays()
{
    const QString activated = QStringLiteral("Main window active");
    const int activeBefore = int(m_output.count(activated));
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc-dongle")}, 2), qPrintable(m_output));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(waitForImage([](const QImage &image) { return bannerShown(image); }));
    // The window manager makes the window active a moment after it shows,
    // and its caption's buttons brighten then: the home is taken after that.
    QVERIFY(waitForOutput(activated, activeBefore + 1));
    const qsizetype active = m_output.lastIndexOf(activated);
    QVERIFY(QTest::qWaitFor([&] {
        m_output += QString::fromUtf8(m_program.readAll());
        return m_output.indexOf(QStringLiteral("Main window shown"), active) > 0;
    }, 30000));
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
    QVERIFY(button("mouseup"));
    // The program sees the end of the move with the pointer's next event.
    QVERIFY(pointerTo(onScreen(QPoint(600, 400))));
    // Stored where the move left the window: the manager may have followed
    // a motion more since the geometry was read above.
    QTRY_VERIFY_WITH_TIMEOUT(storedAsShown(), 30000);
    QVERIFY(m_geometry.topLeft() != firstStartGeometry.topLeft());
    QCOMPARE(m_geometry.size(), firstStartGeometry.size());
    QVERIFY(!grab(QStringLiteral("window-moved.png")).isNull());
}

// Nothing is stored while the window is resized, also where the program,
// as on a loaded machine, sees the pointer move on with the button held
// before the window manager takes the resize.
void TestMainWindowGui::edgeDragResizes()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(storedGeometry(QStringLiteral("width")).toInt(), firstStartGeometry.width(), 30000);
    // The left edge: the window grows to the left, its right edge stays.
    const std::optional<QPoint> pointer = takeOver(onScreen(QPoint(3, 400)), true);
    QVERIFY(pointer);
    const QRect before = m_geometry;
    QVERIFY(before.right() == firstStartGeometry.right() && before.top() == firstStartGeometry.top());
    // As far as the screen's edge, where the window manager holds it. The
    // pointer may rest outside the edge: the manager resizes by the
    // pointer's way from where the program last saw it before it asked.
    const int grow = qMin(100, qMin(before.left(), pointer->x()));
    QVERIFY(grow > 0);
    QVERIFY(pointerTo(*pointer - QPoint(grow, 0)));
    // At least `grow` wider (the pointer rests a little inside the edge),
    // its right edge, top and height kept.
    QVERIFY(waitForGeometry([&](const QRect &rect) {
        return rect.left() <= before.left() - grow && rect.right() == before.right() && rect.top() == before.top()
               && rect.height() == before.height();
    }));
    QCOMPARE(storedGeometry(QStringLiteral("x")).toInt(), firstStartGeometry.x());
    QCOMPARE(storedGeometry(QStringLiteral("width")).toInt(), firstStartGeometry.width());
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(onScreen(QPoint(600, 400))));
    QTRY_VERIFY_WITH_TIMEOUT(storedAsShown(), 30000);
    QVERIFY(m_geometry.width() > firstStartGeometry.width());
    QCOMPARE(m_geometry.height(), firstStartGeometry.height());
}

// The left edge pressed beside the side bar's settings button once its
// tool tip is up, which a press elsewhere closes: the window still resizes
// by that edge, and the button is not clicked.
void TestMainWindowGui::edgeBesideAToolTipResizes()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // The tip's white box above the button, over the side bar.
    const auto tipShown = [&](const QImage &image) {
        for (int y = settingsButton.y() - 60; y < settingsButton.y() - 20; ++y) {
            for (int x = 0; x < 160; ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::white))
                    return true;
            }
        }
        return false;
    };
    QVERIFY(pointerTo(onScreen(settingsButton)));
    QVERIFY(!settled(tipShown).isNull());
    const QPoint edge(3, settingsButton.y());
    QVERIFY(pointerTo(onScreen(edge)));
    const QImage tip = settled(tipShown);
    QVERIFY(!tip.isNull());
    QVERIFY(tip.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("window-edge-beside-a-tip.png"))));
    const QRect before = m_geometry;
    const std::optional<QPoint> pointer = takeOver(onScreen(edge), false);
    QVERIFY2(pointer, qPrintable(m_output));
    QVERIFY(button("mouseup"));
    QVERIFY(waitForGeometry([&](const QRect &rect) {
        return rect.left() < before.left() && rect.right() == before.right() && rect.height() == before.height();
    }));
    QVERIFY(pointerTo(offWindow));
    // No settings overlay: its panel's ground would stand beside the bar.
    const QImage after = settled([&](const QImage &image) { return !tipShown(image); });
    QVERIFY(!after.isNull());
    QVERIFY(!accentAt(after, settingsButton));
}

std::optional<QPoint> TestMainWindowGui::resizeTakenOver(const QPoint &from, const QPoint &step)
{
    // To and fro, so that a manager a motion behind still gets motions.
    int steps = 0;
    return pressUntilFollowed(from, [&](const QPoint &at) { return steps++ % 8 < 4 ? at + step : at - step; });
}

bool TestMainWindowGui::doubleClickCaption()
{
    // Each press on the caption asks the window manager for a move; one that
    // comes after its button went up runs until the next click, which it
    // takes. So each button goes up only once the program has seen it go
    // down.
    const QString press = QStringLiteral("XI2 mouse press");
    const int presses = int(m_output.count(press));
    const auto pressSeen = [&](int count) {
        const bool seen = button("mousedown") && waitForOutput(press, count);
        return button("mouseup") && seen;
    };
    return pressSeen(presses + 1) && pressSeen(presses + 2);
}

bool TestMainWindowGui::clickCaptionButton(int fromRight)
{
    const int width = m_geometry.width();
    return !settled([&](const QImage &image) { return textEnd(image, QRect(width - 24, 4, 16, 16)) > 0; }).isNull()
           && pointerTo(onScreen(QPoint(width - 16 - 32 * fromRight, 12))) && button("click");
}

QRect TestMainWindowGui::screenRect()
{
    const QStringList size = runTool(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")})
                                 .split(QLatin1Char(' '));
    return size.size() == 2 ? QRect(0, 0, size.at(0).toInt(), size.at(1).toInt()) : QRect();
}

// The bottom-right corner dragged inwards past the least size, where the
// window keeps it, let go, then dragged outwards: the window grows by as
// much as the pointer went from its press, as far as the screen's edge,
// and stays on its screen. The first drag is over before the program sees
// its press, as on a starved machine: the program's request for the resize
// reaches the window manager after the button went up.
void TestMainWindowGui::cornerDragStaysOnTheScreen()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect screen = screenRect();
    QVERIFY(!screen.isEmpty());
    const QRect start = m_geometry;
    QVERIFY(screen.contains(start));
    const QPoint corner = onScreen(QPoint(start.width() - 3, start.height() - 3));
    const auto shown = [](const QRect &rect) {
        return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };

    const QString release = QStringLiteral("XI2 mouse release");
    const int releases = int(m_output.count(release));
    QVERIFY(pointerTo(corner));
    QVERIFY(::kill(pid_t(m_program.processId()), SIGSTOP) == 0);
    const bool dragged = button("mousedown") && pointerTo(corner - QPoint(230, 145))
                         && pointerTo(corner - QPoint(460, 290)) && button("mouseup");
    QVERIFY(::kill(pid_t(m_program.processId()), SIGCONT) == 0);
    QVERIFY(dragged);
    QVERIFY2(waitForOutput(release, releases + 1), qPrintable(m_output));
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));

    // Back at the corner and out: a resize left running by the manager
    // would take this press and follow the pointer since the first one.
    const std::optional<QPoint> pressed = resizeTakenOver(corner, QPoint(1, 1));
    QVERIFY2(pressed, qPrintable(shown(m_geometry)));
    const QPoint grown(142, 88);
    QVERIFY(pointerTo(corner + grown));
    // The press lies 3 inside the corner; the manager stops the window at
    // the screen's edge.
    const QSize expected(qMin(start.width() + grown.x(), screen.right() + 1 - start.x()),
                         qMin(start.height() + grown.y(), screen.bottom() + 1 - start.y()));
    const auto near = [&](const QRect &rect) {
        return rect.topLeft() == start.topLeft() && std::abs(rect.width() - expected.width()) <= 4
               && std::abs(rect.height() - expected.height()) <= 4;
    };
    QVERIFY2(waitForGeometry(near), qPrintable(shown(m_geometry) + QStringLiteral(" from ") + shown(start)));
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(offWindow));
    const std::optional<QRect> resized = geometry();
    QVERIFY(resized);
    QVERIFY2(screen.contains(*resized) && near(*resized), qPrintable(shown(*resized)));
    m_geometry = *resized;
    // Drawn at its new size: the close button at the caption's right end.
    const QImage drawn = settled([&](const QImage &image) {
        return textEnd(image, QRect(resized->width() - 24, 4, 16, 16)) > 0;
    });
    QVERIFY(drawn.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("window-corner-resized.png"))));
}

namespace {

bool xrandr(const QStringList &arguments)
{
    bool ok = false;
    runTool(QStringLiteral("xrandr"), arguments, &ok);
    return ok;
}

// A RandR monitor's geometry as xrandr takes it, at a full HD screen's size
// in millimetres.
QString monitor(const QRect &area)
{
    return QStringLiteral("%1/508x%2/286+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
}

} // namespace

// Two screens side by side, as RandR monitors of the one X screen: the
// window on the right one, which is unplugged, comes whole onto the left
// one, where its buttons are, and stays there at the next start; a start
// whose stored place lies on the screen that is gone opens on the other
// one as well.
void TestMainWindowGui::windowOnAnUnpluggedScreenComesOntoTheOther()
{
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    QCOMPARE(screenRect(), left.united(right));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty(),
             "xrandr is missing (scripts/packages.txt)");
    QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"), monitor(left), QStringLiteral("screen")}));
    QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("right"), monitor(right), QStringLiteral("none")}));
    const auto storePlace = [&] {
        storeSetting(QStringLiteral("MainWindow/x"), 2200);
        storeSetting(QStringLiteral("MainWindow/y"), 100);
    };
    const auto buttonsDrawn = [&] {
        // The close button at the caption's right end.
        return !settled([&](const QImage &image) {
                    return textEnd(image, QRect(m_geometry.width() - 24, 4, 16, 16)) > 0;
                }).isNull();
    };
    storePlace();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(right.contains(m_geometry), qPrintable(m_output));
    const QSize size = m_geometry.size();

    QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("right")}));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return left.contains(rect) && rect.size() == size; }),
             qPrintable(m_output));
    QVERIFY(buttonsDrawn());
    QVERIFY(!grab(QStringLiteral("window-screen-unplugged.png")).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(storedAsShown(), 15000);

    QVERIFY(stopProgram());
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(left.contains(m_geometry) && m_geometry.size() == size, qPrintable(m_output));
    QVERIFY(stopProgram());
    storePlace();
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(left.contains(m_geometry) && m_geometry.size() == size, qPrintable(m_output));
    QVERIFY(buttonsDrawn());
}

namespace {

// The virtual X server's output given the mode of `size`, made for it where
// the output lacks one (it has its own alone): one change of the screen, as
// a resolution changed, that a program cannot see half made.
bool setOutputMode(const QSize &size)
{
    const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (!runTool(QStringLiteral("xrandr"), {}).contains(QStringLiteral("   ") + name + QLatin1Char(' '))) {
        const int w = size.width();
        const int h = size.height();
        (void)xrandr({QStringLiteral("--newmode"), name, QStringLiteral("40"), QString::number(w), QString::number(w + 6),
                      QString::number(w + 16), QString::number(w + 26), QString::number(h), QString::number(h + 2),
                      QString::number(h + 4), QString::number(h + 6)});
        if (!xrandr({QStringLiteral("--addmode"), QStringLiteral("screen"), name}))
            return false;
    }
    return xrandr({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), name});
}

// Whether the window manager has the window maximised, as it says in the
// window's _NET_WM_STATE.
bool maximisedByTheWindowManager(quint32 window)
{
    const QString state = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                            QStringLiteral("_NET_WM_STATE")});
    return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))
           && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"));
}

} // namespace

// Two screens side by side, as RandR monitors of the one X screen, and a
// panel along the left one's left edge: the first start's window lies
// whole beside the panel, its side bar and its caption's buttons in sight.
void TestMainWindowGui::firstPlacementBesideAPanel()
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1920, 1080);
    const int panelWidth = 100;
    QCOMPARE(screenRect(), left.united(right));
    QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"), monitor(left), QStringLiteral("screen")}));
    QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("right"), monitor(right), QStringLiteral("none")}));
    // The panel: a window of its own that reserves a strip of the left
    // screen (its strut), which the window manager takes off the work area.
    QProcess panel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    panel.setProcessEnvironment(environment);
    panel.start(QStringLiteral(TAVRIN_TEST_WINDOW), {QStringLiteral("panel")});
    QVERIFY(panel.waitForStarted());
    const auto panelEnds = qScopeGuard([&] {
        panel.kill();
        panel.waitForFinished(30000);
    });
    QString panelId;
    QVERIFY(waitGiven(
        [&] {
            panelId = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^panel$")})
                          .section(QLatin1Char('\n'), 0, 0).trimmed();
            return !panelId.isEmpty();
        },
        {panel.processId()}));
    const auto setStrut = [&](const QString &name, const QString &values) {
        bool ok = false;
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), panelId, QStringLiteral("-f"), name, QStringLiteral("32c"),
                                          QStringLiteral("-set"), name, values},
                &ok);
        return ok;
    };
    QVERIFY(setStrut(QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                     QStringLiteral("%1,0,0,0,0,%2,0,0,0,0,0,0").arg(panelWidth).arg(left.height() - 1)));
    QVERIFY(setStrut(QStringLiteral("_NET_WM_STRUT"), QStringLiteral("%1,0,0,0").arg(panelWidth)));
    QVERIFY(waitUntil([&] {
        return runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})
            .contains(QStringLiteral("= %1, 0,").arg(panelWidth));
    }));

    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect beside = left.adjusted(panelWidth, 0, 0, 0);
    QVERIFY2(beside.contains(m_geometry), qPrintable(QStringLiteral("%1,%2 %3x%4\n").arg(m_geometry.x()).arg(m_geometry.y())
                                                         .arg(m_geometry.width()).arg(m_geometry.height()) + m_output));
    // The close button at the caption's end, the side bar's settings
    // button at its foot.
    const int width = m_geometry.width();
    const int height = m_geometry.height();
    const QImage shown = settled([&](const QImage &image) {
        return textEnd(image, QRect(width - 24, 4, 16, 16)) > 0 && textEnd(image, QRect(24, height - 40, 24, 24)) > 0;
    });
    QVERIFY(!shown.isNull());
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("window-beside-a-panel.png"))));
}

// A laptop's screen taken down from 1600 x 900 to 1024 x 600 (off its dock,
// its resolution changed), as the virtual X server's output given a smaller
// mode in one change:
// the window in its normal state comes whole onto it, its buttons in reach,
// and maximised it takes the smaller screen, which it could not while its
// least size was the old screen's; restored it stays on it, also where it
// was maximised on the larger screen, whose size the window manager gives
// back. The screen made large again gives the window its least size back,
// and the size and place the user gave it, stored so too.
void TestMainWindowGui::windowFollowsItsScreenWhenItShrinks()
{
    const QRect large(0, 0, 1600, 900);
    const QRect small(0, 0, 1024, 600);
    // Larger than the least size, the user's own.
    const QRect users(40, 10, 1500, 880);
    QCOMPARE(screenRect(), large);
    // The output's mode, not a RandR monitor taken away and set anew: the
    // program may see the screen between the two, and the second change
    // then not at all.
    const auto setMonitor = [](const QRect &area) { return setOutputMode(area.size()) && screenRect() == area; };
    // The window manager's least size, in the window's size hints.
    const auto leastSize = [this] {
        bool ok = false;
        const QString hints =
            runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(m_window), QStringLiteral("WM_NORMAL_HINTS")}, &ok);
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(hints);
        return found.hasMatch() ? QSize(found.captured(1).toInt(), found.captured(2).toInt()) : QSize();
    };
    // Laid out anew within the small screen: the close button at the
    // caption's end, the side bar's settings button at its foot.
    const auto buttonsOnTheSmallScreen = [&](const QString &name) {
        const QImage shown = settled([&](const QImage &image) {
            return textEnd(image, QRect(small.width() - 24, 4, 16, 16)) > 0
                   && textEnd(image, QRect(24, small.height() - 40, 24, 24)) > 0;
        });
        return !shown.isNull() && shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(name));
    };
    const auto stored = [this] {
        return QRect(storedGeometry(QStringLiteral("x")).toInt(), storedGeometry(QStringLiteral("y")).toInt(),
                     storedGeometry(QStringLiteral("width")).toInt(), storedGeometry(QStringLiteral("height")).toInt());
    };
    QVERIFY(setMonitor(large));
    storeSetting(QStringLiteral("MainWindow/x"), users.x());
    storeSetting(QStringLiteral("MainWindow/y"), users.y());
    storeSetting(QStringLiteral("MainWindow/width"), users.width());
    storeSetting(QStringLiteral("MainWindow/height"), users.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QCOMPARE(m_geometry, users);
    QTRY_COMPARE_WITH_TIMEOUT(leastSize(), QSize(1360, 864), 15000);

    QVERIFY(setMonitor(small));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == small; }), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(leastSize(), small.size(), 15000);
    QVERIFY2(buttonsOnTheSmallScreen(QStringLiteral("window-screen-shrunk.png")), qPrintable(m_output));
    QVERIFY(clickCaptionButton(1));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == small; }), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), normalState, 15000);
    QVERIFY(!grab(QStringLiteral("window-maximised-on-a-shrunk-screen.png")).isNull());
    QVERIFY(clickCaptionButton(1));
    QVERIFY(waitForGeometry([&](const QRect &rect) { return small.contains(rect); }));

    QVERIFY(setMonitor(large));
    QTRY_COMPARE_WITH_TIMEOUT(leastSize(), QSize(1360, 864), 15000);
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == users; }), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), users, 15000);

    // Maximised on the large screen, restored on the small one.
    QVERIFY(clickCaptionButton(1));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == large; }),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(m_geometry.x()).arg(m_geometry.y()).arg(m_geometry.width()).arg(m_geometry.height())));
    QVERIFY(setMonitor(small));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == small; }), qPrintable(m_output));
    // None, or none past the small screen, while maximised.
    GIVEN_VERIFY(leastSize().boundedTo(small.size()) == leastSize());
    QVERIFY(clickCaptionButton(1));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return small.contains(rect) && rect.size() == small.size(); }),
             qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(leastSize(), small.size(), 15000);
    QVERIFY2(buttonsOnTheSmallScreen(QStringLiteral("window-restored-on-a-shrunk-screen.png")), qPrintable(m_output));
    QVERIFY(setMonitor(large));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == users; }), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), users, 15000);
}

void TestMainWindowGui::maximiseAndRestoreUnderXfwm4_data()
{
    // Maximised and restored by the caption's button, or by xfwm4's own
    // Alt+F10, which sizes the window before it tells it maximised.
    QTest::addColumn<bool>("byKeys");
    // The screen taken down and back while the window is maximised.
    QTest::addColumn<bool>("shrinking");
    QTest::addColumn<QSize>("small");
    // Maximised on the shrunk screen, which the window fills already, its
    // least size cut to the screen's; restored once the screen grows back.
    QTest::addColumn<bool>("maximisedSmall");
    QTest::newRow("restore button after a shrink") << false << true << QSize(1024, 600) << false;
    QTest::newRow("Alt+F10") << true << false << QSize(1024, 600) << false;
    QTest::newRow("Alt+F10 after a shrink") << true << true << QSize(1024, 600) << false;
    QTest::newRow("restore button when maximised on a shrunk screen") << false << false << QSize(800, 600) << true;
    QTest::newRow("Alt+F10 when maximised on a shrunk screen") << true << false << QSize(1024, 600) << true;
}

// Under xfwm4, which keeps a maximised window at its size when the screen
// shrinks: maximised on the laptop's 1600 x 900 screen taken down to
// 1024 x 600, the window fills the smaller screen, its caption's buttons on
// it, and still maximised; the screen made large again, it fills that.
// Maximised on the shrunk screen instead, the screen made large again, it
// fills that too. Restored, it has the size and place the user gave it,
// which stay stored for the next start.
void TestMainWindowGui::maximiseAndRestoreUnderXfwm4()
{
    QFETCH(bool, byKeys);
    QFETCH(bool, shrinking);
    QFETCH(QSize, small);
    QFETCH(bool, maximisedSmall);
    const QRect large(0, 0, 1600, 900);
    const QRect users(40, 10, 1500, 880);
    QCOMPARE(screenRect(), large);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xfwm4")).isEmpty()
                 && !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty(),
             "xfwm4, xfconf or dbus-run-session is missing (scripts/packages.txt)");
    // In openbox's place; its settings daemon on a session bus of its own,
    // which goes with the bus once xfwm4 has ended (not the bus's runner:
    // ended, it would leave the bus behind). Then openbox is back.
    m_windowManager.terminate();
    QVERIFY(m_windowManager.waitForFinished(30000));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager.start(QStringLiteral("dbus-run-session"),
                          {QStringLiteral("--"), QStringLiteral("xfwm4"), QStringLiteral("--replace"),
                           QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    const auto openboxBack = qScopeGuard([this] {
        const qint64 runner = m_windowManager.processId();
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(runner));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &child : children.readAll().split(' ')) {
                QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child.trimmed())));
                if (!child.trimmed().isEmpty() && name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "xfwm4")
                    ::kill(pid_t(child.trimmed().toLongLong()), SIGTERM);
            }
        }
        if (!m_windowManager.waitForFinished(30000)) {
            m_windowManager.kill();
            m_windowManager.waitForFinished(30000);
        }
        m_windowManager.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--replace")});
        m_windowManager.waitForStarted();
    });
    const auto xfwm4Manages = [] {
        const QString check = runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        const QString id = check.section(QLatin1Char('#'), 1).trimmed();
        return !id.isEmpty()
               && runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME")})
                      .contains(QStringLiteral("Xfwm4"));
    };
    QVERIFY(waitGiven(xfwm4Manages, {m_windowManager.processId()}));
    const auto stored = [this] {
        return QRect(storedGeometry(QStringLiteral("x")).toInt(), storedGeometry(QStringLiteral("y")).toInt(),
                     storedGeometry(QStringLiteral("width")).toInt(), storedGeometry(QStringLiteral("height")).toInt());
    };
    // The shots' names, by the row and what they show.
    const QString shot = QStringLiteral("xfwm4-%1-%2.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    const auto toggle = [this, byKeys] {
        // The keys go to the window that has the focus.
        return byKeys ? xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_window)})
                            && keys({QStringLiteral("alt+F10")})
                      : clickCaptionButton(1);
    };
    storeSetting(QStringLiteral("MainWindow/x"), users.x());
    storeSetting(QStringLiteral("MainWindow/y"), users.y());
    storeSetting(QStringLiteral("MainWindow/width"), users.width());
    storeSetting(QStringLiteral("MainWindow/height"), users.height());

    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QCOMPARE(m_geometry, users);
    if (maximisedSmall) {
        QVERIFY(setOutputMode(small) && screenRect() == QRect(QPoint(), small));
        QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == QRect(QPoint(), small); }),
                 qPrintable(m_output));
        QVERIFY(toggle());
        GIVEN_VERIFY(maximisedByTheWindowManager(m_window));
        QVERIFY(setOutputMode(large.size()) && screenRect() == large);
    } else {
        QVERIFY(toggle());
    }
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == large; }), qPrintable(m_output));
    GIVEN_VERIFY(maximisedByTheWindowManager(m_window));

    if (shrinking) {
        QVERIFY(setOutputMode(small) && screenRect() == QRect(QPoint(), small));
        QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == QRect(QPoint(), small); }),
                 qPrintable(m_output));
        QVERIFY(maximisedByTheWindowManager(m_window));
        // Laid out within the small screen: the close button at the
        // caption's end, the side bar's settings button at its foot.
        const QImage shrunk = settled([&](const QImage &image) {
            return textEnd(image, QRect(small.width() - 24, 4, 16, 16)) > 0
                   && textEnd(image, QRect(24, small.height() - 40, 24, 24)) > 0;
        });
        QVERIFY2(!shrunk.isNull(), qPrintable(m_output));
        QVERIFY(shrunk.save(
            QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shot.arg(QStringLiteral("maximised-on-a-shrunk-screen")))));
        QVERIFY(setOutputMode(large.size()) && screenRect() == large);
        QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == large; }), qPrintable(m_output));
        QVERIFY(maximisedByTheWindowManager(m_window));
    }

    QVERIFY(toggle());
    GIVEN_VERIFY(!maximisedByTheWindowManager(m_window));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == users; }),
             qPrintable(QStringLiteral("%1,%2 %3x%4\n").arg(m_geometry.x()).arg(m_geometry.y()).arg(m_geometry.width())
                            .arg(m_geometry.height()) + m_output));
    QTRY_COMPARE_WITH_TIMEOUT(stored(), users, 15000);
    QVERIFY(storedAsShown());
    QVERIFY(!grab(shot.arg(QStringLiteral("restored"))).isNull());

    QVERIFY(stopProgram());
    QCOMPARE(stored(), users);
    m_output.clear();
    QVERIFY2(restartProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QCOMPARE(m_geometry, users);
}

// Maximised on the laptop's 1600 x 900 screen taken down to 1024 x 600,
// then restored by a double click on the caption: the window manager gives
// back the size from before, larger than the screen, and the window comes
// whole onto it as after the restore button.
void TestMainWindowGui::doubleClickRestoresOntoAShrunkScreen()
{
    const QRect large(0, 0, 1600, 900);
    const QRect small(0, 0, 1024, 600);
    QCOMPARE(screenRect(), large);
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(m_geometry.width() > small.width() && m_geometry.height() > small.height());
    QVERIFY(clickCaptionButton(1));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == large; }), qPrintable(m_output));
    QVERIFY(setOutputMode(small.size()) && screenRect() == small);
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return rect == small; }), qPrintable(m_output));
    QVERIFY(pointerTo(QPoint(400, 12)));
    bool restored = false;
    for (int attempt = 0; attempt < 3 && !restored; ++attempt) {
        restored = doubleClickCaption() && waitUntil([&] { return wmState(m_window) == normalState
                                                                  && !maximisedByTheWindowManager(m_window); });
    }
    QVERIFY2(restored, qPrintable(m_output));
    QVERIFY2(waitForGeometry([&](const QRect &rect) { return small.contains(rect) && rect.size() == small.size(); }),
             qPrintable(QStringLiteral("%1,%2 %3x%4\n").arg(m_geometry.x()).arg(m_geometry.y()).arg(m_geometry.width())
                            .arg(m_geometry.height()) + m_output));
}

void TestMainWindowGui::doubleClickOnTheCaptionMaximises()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect screen = screenRect();
    QVERIFY(!screen.isEmpty());
    const QRect start = m_geometry;
    QVERIFY(pointerTo(onScreen(QPoint(400, 12))));
    // A double click whose second press the window manager took is tried
    // again, its button let go first: held, the next press would be none.
    const auto doubleClickUntil = [&](const QRect &expected) {
        bool reached = false;
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            reached = doubleClickCaption() && waitForGeometry([&](const QRect &rect) { return rect == expected; });
            if (!reached)
                qWarning() << "double click" << attempt << "left the window at" << m_geometry;
        }
        return reached;
    };
    QVERIFY(doubleClickUntil(screen));
    QVERIFY(!grab(m_shotPrefix + QStringLiteral("window-maximised.png")).isNull());
    // And back: the caption is at the screen's top now.
    QVERIFY(pointerTo(QPoint(400, 12)));
    m_geometry = screen;
    QVERIFY(doubleClickUntil(start));
}

void TestMainWindowGui::windowButtons()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect start = m_geometry;
    // The bar's buttons, 32 wide at its right end: minimise, maximise or
    // restore, close; clicked where the window shows them at its size now.
    QVERIFY(clickCaptionButton(1));
    QVERIFY(waitForGeometry([](const QRect &rect) { return rect == QRect(0, 0, 1920, 1200); }));
    QVERIFY(!grab(QStringLiteral("window-maximised-by-its-button.png")).isNull());
    QVERIFY(clickCaptionButton(1));
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));

    QVERIFY(clickCaptionButton(2));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), iconicState, 30000);
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QString::number(m_window)}));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), normalState, 30000);
    QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));

    // Closed, the window is withdrawn; with no notification area here to
    // open it again from, the program quits.
    QVERIFY(clickCaptionButton(0));
    QTRY_COMPARE_WITH_TIMEOUT(wmState(m_window), withdrawnState, 30000);
    // The quit may have come while the window's state was being waited on.
    QVERIFY2(m_program.state() == QProcess::NotRunning || m_program.waitForFinished(30000), qPrintable(m_output));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// Tab and Space (or Return), again and again on a fresh window, walk its
// stops: none of them is a window button, so the window stays as it was.
void TestMainWindowGui::tabAndSpaceLeaveTheWindowAsItIs()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    const QRect start = m_geometry;
    // Over the caption, out of every stop's way.
    const QPoint rest(start.width() / 2, 12);
    for (int round = 0; round < 8; ++round) {
        const QString press = round % 2 ? QStringLiteral("Return") : QStringLiteral("space");
        QVERIFY(keys({QStringLiteral("Tab")}));
        QVERIFY2(keyRead(press, rest), qPrintable(QStringLiteral("round %1").arg(round)));
        QCOMPARE(wmState(m_window), normalState);
        QVERIFY(waitForGeometry([&](const QRect &rect) { return rect == start; }));
        QCOMPARE(m_program.state(), QProcess::Running);
    }
    QVERIFY(!grab(QStringLiteral("window-after-tab-and-space.png")).isNull());
}

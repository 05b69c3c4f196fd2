// The product settings of the keyboard and of the mouse by clicks, the
// mouse's DPI levels with them.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QJsonArray>
#include <QList>

#include <optional>
#include <tuple>

namespace {

// In the panel below the firmware version view (MainWindowGui.h has its
// places): the factory reset's button and a setting's switch at `y`.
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
// The left ends of the sensitivity and click speed sliders, and the angle
// snapping switch, below the firmware version view of the Falcon Arc.
const QPoint sensitivitySliderStart(185, 303 + falconArcFirmwareView);
const QPoint clickSpeedSliderStart(185, 569 + falconArcFirmwareView);
const QPoint angleSnappingSwitch = settingSwitch(388 + falconArcFirmwareView);
// The motion sync row, two rows of 36 below it.
constexpr int motionSyncRow = 388 + 72 + falconArcFirmwareView;
// The panels end here; the picture lies right of it.
constexpr int panelRight = 168 + 380;
// The sliders are 280 wide; their handle is an 8 x 16 bar in a light grey,
// its centre on the row of the slider's left end. The value a slider of
// `count` values from 1 shows, where its handle stands, if one is drawn.
struct SliderHandle
{
    QPoint centre;
    int value = 0;
};
std::optional<SliderHandle> sliderHandle(const QImage &image, const QPoint &start, int count)
{
    const int left = start.x() - 1;
    const auto light = [&](int x, int dy) { return image.pixelColor(x, start.y() + dy).lightness() > 0xd0; };
    for (int x = left; x <= left + 280 - 8; ++x) {
        if (light(x, 0) && light(x + 7, 0) && light(x, -6) && light(x, 6) && !light(x - 1, 0) && !light(x + 8, 0))
            return SliderHandle{QPoint(x + 4, start.y()), 1 + qRound(double(x - left) * (count - 1) / (280 - 8))};
    }
    return std::nullopt;
}

// The number box of the DPI level `row` (0 first), 104 apart.
QPoint dpiLevelBox(int row)
{
    return QPoint(500, 206 + 104 * row);
}
// The digits' part of that box.
QRect dpiLevelDigits(int row)
{
    return QRect(dpiLevelBox(row) - QPoint(26, 10), QSize(52, 20));
}
// The mouse's picture beside the DPI panel, which takes no focus.
const QPoint dpiPicture(950, 450);

// The DPI values of the first levels list (objects with a value and a
// selected flag) in a stored profile's data, depth first.
QList<int> storedDpiLevels(const QJsonValue &value)
{
    if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray()) {
            const QList<int> found = storedDpiLevels(entry);
            if (!found.isEmpty())
                return found;
        }
        return {};
    }
    const QJsonObject object = value.toObject();
    const QJsonArray config = object.value(QStringLiteral("config")).toArray();
    if (!config.isEmpty() && config.at(0).toObject().contains(QStringLiteral("selected"))) {
        QList<int> levels;
        for (const QJsonValue &level : config)
            levels.append(level.toObject().value(QStringLiteral("value")).toInt(-1));
        return levels;
    }
    for (const QJsonValue &member : object) {
        const QList<int> found = storedDpiLevels(member);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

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
                if (colourNear(image.pixelColor(x, y), QColor(0x3a, 0x3f, 0x47), 5))
                    ++keys;
            }
        }
        return keys > 500;
    };
    const QImage shown = settled(keysDrawn);
    QVERIFY2(!shown.isNull(), qPrintable(m_output));
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("product-settings-kestrel.png"))));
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
    QVERIFY(!settled([](const QImage &image) { return !accentAt(image, lockSwitch(1)); }).isNull());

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

// The mouse's sensitivity and click speed by slider and arrow keys: each
// goes to the mouse when changed; the other one, and every later write of
// another setting, also after a restart, leave what the mouse holds alone.
void TestMainWindowGui::mousePointerSettingsByClicks()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 3), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(emulated(falconArcModelId).contains(QStringLiteral("mouse")), 20000);
    const auto held = [this](const char *field) {
        return emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("config")][QLatin1String(field)]
                .toInt(-1);
    };
    QCOMPARE(held("sensitivity"), 50);
    QCOMPARE(held("clickSpeed"), 64);

    // Each arrow key after the echo of the one before: the slider follows
    // the model, so a key pressed before it reported goes from the old value.
    const auto step = [&](const char *key, const char *field, int percent) {
        return keys({QLatin1String(key)}) && QTest::qWaitFor([&] { return held(field) == percent; }, 20000);
    };
    // Sensitivity 1 at the slider's left end, then 3 and 2 by the arrows.
    QVERIFY(clickAt(sensitivitySliderStart));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(held("sensitivity"), 5, 20000);
    QVERIFY(step("Right", "sensitivity", 10));
    QVERIFY(step("Right", "sensitivity", 15));
    QVERIFY(step("Left", "sensitivity", 10));
    QCOMPARE(held("clickSpeed"), 64);

    // Click speed 1, then 2.
    QVERIFY(clickAt(clickSpeedSliderStart));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(held("clickSpeed"), 9, 20000);
    QVERIFY(step("Right", "clickSpeed", 18));
    QCOMPARE(held("sensitivity"), 10);
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const QImage pointer = settled([](const QImage &) { return true; });
    QVERIFY(!pointer.isNull());
    QVERIFY(pointer.save(shots.filePath(QStringLiteral("product-settings-falcon-arc-pointer.png"))));

    // Another setting sends both back as the mouse holds them.
    const auto angleSnapping = [&] {
        return textsOf(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("config")]
                               [QStringLiteral("options")])
                .contains(QStringLiteral("AngleSnapping"));
    };
    QVERIFY(clickAt(angleSnappingSwitch));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(angleSnapping(), 20000);
    QCOMPARE(held("sensitivity"), 10);
    QCOMPARE(held("clickSpeed"), 18);

    // After a restart the emulated mouse starts anew and the program's
    // pointer settings at their defaults (10, and 500 ms for 6): neither the
    // start nor a write of another setting changes what the mouse holds.
    QVERIFY(stopProgram());
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 3), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(held("sensitivity"), 50, 20000);
    QCOMPARE(held("clickSpeed"), 64);
    QVERIFY(!angleSnapping());
    QVERIFY(clickAt(angleSnappingSwitch));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(angleSnapping(), 20000);
    QCOMPARE(held("sensitivity"), 50);
    QCOMPARE(held("clickSpeed"), 64);
}

// Two Falcon Evens on one desktop, whose pointer setting is one for both:
// each one's screen shows the sensitivity and click speed that this mouse
// holds, and a step by the arrow keys goes from there to this mouse alone;
// a setting's help opens within the panel. In German, then after a restart
// (the emulated mice anew) in French.
void TestMainWindowGui::twoMicePointerSettingsEachTheirOwn()
{
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const QString evenActive = QStringLiteral("Update active device Device(Falcon Even");
    const auto held = [this](const QString &serial, const char *field) {
        return AppTest::emulatorState(m_home->path())[serial][QStringLiteral("mouse")][QStringLiteral("config")]
                [QLatin1String(field)]
                        .toInt(-1);
    };
    // The serials of the two mice, from the state file.
    const auto serials = [this] {
        QStringList found;
        const QJsonObject state = AppTest::emulatorState(m_home->path());
        for (auto entry = state.begin(); entry != state.end(); ++entry) {
            const QJsonObject device = entry.value().toObject();
            if (device.value(QStringLiteral("modelId")).toInt() == 0x0216 && device.contains(QStringLiteral("mouse")))
                found.append(entry.key());
        }
        return found;
    };
    // From the home, the product settings of the mouse of that tile.
    const auto openSettings = [&](const QPoint &tile) {
        const int before = m_output.count(evenActive);
        return clickAt(homeButton) && pointerTo(offWindow)
               && waitForImage([&](const QImage &image) { return image.pixelColor(tile) != homeBackground; })
               && clickAt(tile) && waitForOutput(evenActive, before + 1) && clickAt(subScreenIcon(3))
               && pointerTo(offWindow)
               && !settled([](const QImage &image) { return accentAt(image, subScreenIcon(3)); }).isNull();
    };
    QString language;
    const auto shotName = [&](const char *what) {
        return QStringLiteral("two-falcon-evens-pointer-%1-%2.png").arg(language, QLatin1String(what));
    };
    // The values both sliders show, once drawn; the screen kept as `shot`.
    const auto shown = [&](const char *shot) {
        std::optional<SliderHandle> sensitivity;
        std::optional<SliderHandle> clickSpeed;
        const QImage image = settled([&](const QImage &grabbed) {
            sensitivity = sliderHandle(grabbed, sensitivitySliderStart, 20);
            clickSpeed = sliderHandle(grabbed, clickSpeedSliderStart, 11);
            return sensitivity && clickSpeed;
        });
        if (image.isNull() || !image.save(shots.filePath(shotName(shot))))
            return std::pair<std::optional<SliderHandle>, std::optional<SliderHandle>>{};
        return std::pair{sensitivity, clickSpeed};
    };
    // A click on a slider's handle gives it the keys and changes nothing.
    const auto focus = [&](const SliderHandle &handle) { return clickAt(handle.centre) && pointerTo(offWindow); };
    // Arrow keys on the focused slider: each after the mouse has reported
    // the one before, which the slider then shows.
    const auto stepKeys = [&](const char *key, int times, const QString &serial, const char *field,
                              int percentStep) {
        const int from = held(serial, field);
        for (int i = 1; i <= times; ++i) {
            if (!keys({QLatin1String(key)})
                || !QTest::qWaitFor([&] { return held(serial, field) == from + i * percentStep; }, 20000))
                return false;
        }
        return true;
    };

    // The motion sync row's information mark, the last thing drawn left of
    // its switch, hovered by the pointer: its tip opens above it and within
    // the panel, clear of the picture beside it. The screen kept as `shot`.
    const auto helpInPanel = [&](const char *shot) {
        const QImage rest = settled([](const QImage &) { return true; });
        int markEnd = 500;
        while (markEnd > 184 && rest.pixelColor(markEnd, motionSyncRow).lightness() < panelBackground.lightness() + 40)
            --markEnd;
        const QPoint mark(markEnd - 6, motionSyncRow);
        if (markEnd <= 184 || !pointerTo(onScreen(mark)))
            return false;
        const auto white = [](const QImage &image, int x, int y) {
            return image.pixelColor(x, y) == QColor(Qt::white);
        };
        const QImage tip = settled([&](const QImage &image) { return white(image, mark.x(), mark.y() - 24); });
        if (tip.isNull() || !tip.save(shots.filePath(shotName(shot))) || !pointerTo(offWindow))
            return false;
        for (int y = mark.y() - 140; y < mark.y() - 16; ++y) {
            for (int x = panelRight; x < panelRight + 300; ++x) {
                if (white(tip, x, y)) {
                    qWarning() << "The tip runs over the picture at" << x << y;
                    return false;
                }
            }
        }
        return true;
    };

    for (const QString &next : {QStringLiteral("de"), QStringLiteral("fr")}) {
        language = next;
        storeSetting(QStringLiteral("language"), language);
        // What the last run's mice held goes with them.
        QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
        m_output.clear();
        QVERIFY2(startProgram({QStringLiteral("falcon-even"), QStringLiteral("falcon-even")}, 2), qPrintable(m_output));
        QTRY_COMPARE_WITH_TIMEOUT(serials().size(), 2, 20000);
        QStringList mice = serials();
        for (const QString &serial : std::as_const(mice)) {
            QCOMPARE(held(serial, "sensitivity"), 50);
            QCOMPARE(held(serial, "clickSpeed"), 64);
        }

        // The first tile's mouse: sensitivity 10 up to 14, click speed 7
        // up to 9. Which mouse that is the state file tells.
        QVERIFY2(openSettings(kestrelTile), qPrintable(m_output));
        auto [sensitivity, clickSpeed] = shown("first");
        QVERIFY(sensitivity && clickSpeed);
        QCOMPARE(sensitivity->value, 10);
        QCOMPARE(clickSpeed->value, 7);
        QVERIFY(focus(*sensitivity) && keys({QStringLiteral("Right")}));
        QTRY_VERIFY_WITH_TIMEOUT(held(mice.at(0), "sensitivity") == 55 || held(mice.at(1), "sensitivity") == 55, 20000);
        if (held(mice.at(0), "sensitivity") != 55)
            mice.swapItemsAt(0, 1);
        const QString first = mice.at(0);
        const QString second = mice.at(1);
        QVERIFY(stepKeys("Right", 3, first, "sensitivity", 5));
        QVERIFY(focus(*clickSpeed) && stepKeys("Right", 2, first, "clickSpeed", 9));
        QCOMPARE(held(first, "sensitivity"), 70);
        QCOMPARE(held(first, "clickSpeed"), 82);
        std::tie(sensitivity, clickSpeed) = shown("first-stepped");
        QVERIFY(sensitivity && clickSpeed);
        QCOMPARE(sensitivity->value, 14);
        QCOMPARE(clickSpeed->value, 9);
        QVERIFY(helpInPanel("help"));

        // The second one shows its own 10 and 7, and one step down goes
        // from there to it alone.
        QVERIFY2(openSettings(falconTile), qPrintable(m_output));
        std::tie(sensitivity, clickSpeed) = shown("second");
        QVERIFY(sensitivity && clickSpeed);
        QCOMPARE(sensitivity->value, 10);
        QCOMPARE(clickSpeed->value, 7);
        QVERIFY(focus(*sensitivity) && stepKeys("Left", 1, second, "sensitivity", -5));
        QVERIFY(focus(*clickSpeed) && stepKeys("Left", 1, second, "clickSpeed", -9));
        QCOMPARE(held(second, "sensitivity"), 45);
        QCOMPARE(held(second, "clickSpeed"), 55);
        QCOMPARE(held(first, "sensitivity"), 70);
        QCOMPARE(held(first, "clickSpeed"), 82);

        // Back on the first, its own again; one more up.
        QVERIFY2(openSettings(kestrelTile), qPrintable(m_output));
        std::tie(sensitivity, clickSpeed) = shown("first-again");
        QVERIFY(sensitivity && clickSpeed);
        QCOMPARE(sensitivity->value, 14);
        QCOMPARE(clickSpeed->value, 9);
        QVERIFY(focus(*sensitivity) && stepKeys("Right", 1, first, "sensitivity", 5));
        QCOMPARE(held(second, "sensitivity"), 45);
        QVERIFY(stopProgram());
    }
}

// On a laptop's screen the mouse's deep sleep box, the lowest of the settings
// scrolled to their end, opens its list above itself with all four choices,
// where below it two would show; a click there chooses.
void TestMainWindowGui::dropDownNearTheBottomOpensUpward()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 3), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("config")]
                                                      [QStringLiteral("deepSleep")].toInt(),
                              300, 20000);
    // The wheel over the labels, left of every box and slider.
    QVERIFY(pointerTo(onScreen(QPoint(300, 400))));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("40"), QStringLiteral("--delay"),
                     QStringLiteral("20"), QStringLiteral("5")}));
    QVERIFY(pointerTo(offWindow));
    // The box 36 high, its foot 95 above the window's (the factory reset
    // and the guide's link below it); its list's rows 32 high.
    const int boxTop = m_geometry.height() - 131;
    const int boxFoot = boxTop + 36;
    const QPoint deepSleepBox(486, boxTop + 18);
    const QColor field(0x2c, 0x2e, 0x31);
    const auto rowsAt = [&](const QImage &image, int from, int to) {
        for (int y = from; y < to; ++y) {
            const QColor colour = image.pixelColor(445, y);
            if (colour != field && colour != neutral500)
                return false;
        }
        return true;
    };
    QVERIFY(!settled([&](const QImage &image) { return rowsAt(image, boxTop + 2, boxFoot - 2); }).isNull());
    QVERIFY(clickAt(deepSleepBox));
    QVERIFY(pointerTo(offWindow));
    const int listTop = boxTop - 4 - 4 * 32;
    const QImage opened = settled([&](const QImage &image) {
        return rowsAt(image, listTop + 1, boxTop - 5) && !rowsAt(image, listTop - 3, listTop - 2)
               && !rowsAt(image, boxFoot + 10, boxFoot + 11);
    });
    QVERIFY(!opened.isNull());
    QVERIFY(opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("92-deep-sleep-list-opens-upward.png"))));
    // The last row, next to the box: 30 min.
    QVERIFY(clickAt(QPoint(486, listTop + 3 * 32 + 16)));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("config")]
                                                      [QStringLiteral("deepSleep")].toInt(),
                              1800, 20000);
}

// 50000 typed at a hand's pace into a DPI level, 500 and 5000 reaching the
// mouse on the way, is refused however the field is left: by a click on
// the mouse's picture, which takes no focus, by another screen of the side
// menu, and by a quit on SIGTERM. Each time the mouse, the profile and the
// field hold the level as it was before, also after a restart.
void TestMainWindowGui::dpiRefusedLeftKeepsTheLevelBefore()
{
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 1), qPrintable(m_output));
    const auto deviceLevels = [&] {
        QList<int> levels;
        for (const QJsonValue &level :
             emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")].toArray())
            levels.append(level[QStringLiteral("value")].toInt(-1));
        return levels;
    };
    QTRY_COMPARE_WITH_TIMEOUT(deviceLevels().size(), 5, 20000);
    const QList<int> before = deviceLevels();
    QCOMPARE(before.mid(1, 3), (QList<int>{800, 1200, 2000}));
    const QImage held = settled([](const QImage &) { return true; });
    QVERIFY(!held.isNull());
    const auto showsHeld = [&](const QImage &image) {
        for (int row = 1; row <= 3; ++row) {
            if (!alike(image.copy(dpiLevelDigits(row)), held.copy(dpiLevelDigits(row))))
                return false;
        }
        return true;
    };
    const auto typeRefused = [&](int row) {
        if (!clickAt(dpiLevelBox(row)) || !keys({QStringLiteral("ctrl+a")}))
            return false;
        const QString typed = QStringLiteral("50000");
        for (qsizetype digits = 1; digits <= typed.size(); ++digits) {
            if (!keys({QString(typed.at(digits - 1))}))
                return false;
            const int number = typed.left(digits).toInt();
            if (number >= 100 && number <= 30000
                && !QTest::qWaitFor([&] { return deviceLevels().value(row) == number; }, 20000))
                return false;
        }
        return true;
    };

    // A click on the picture.
    QVERIFY(typeRefused(1));
    QVERIFY(clickAt(dpiPicture));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(deviceLevels(), before, 20000);
    QVERIFY(!settled(showsHeld).isNull());

    // The key-binding screen, then back.
    QVERIFY(typeRefused(2));
    QVERIFY(clickAt(subScreenIcon(0)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return accentAt(image, subScreenIcon(0)); }).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(deviceLevels(), before, 20000);
    QVERIFY(clickAt(subScreenIcon(1)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return accentAt(image, subScreenIcon(1)) && showsHeld(image); })
                 .isNull());

    // The quit, with the field still in its editing.
    QVERIFY(typeRefused(3));
    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    QCOMPARE(storedDpiLevels(storedProfile(storedOrder().value(0))), before);
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(deviceLevels(), before, 20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Falcon Arc"), 1), qPrintable(m_output));
    QVERIFY(!settled(showsHeld).isNull());
    QVERIFY(!grab(QStringLiteral("dpi-refused-restarted.png")).isNull());
}

bool TestMainWindowGui::openSubScreenMaximised(const QString &device, int row, qreal scale)
{
    const auto at = [scale](int x, int y) { return QPoint(qRound(x * scale), qRound(y * scale)); };
    // The bar's maximise button, second from its right end, shows the
    // restore's picture once the window is maximised.
    const QRect button(m_geometry.width() - qRound(64 * scale), 0, qRound(32 * scale), qRound(24 * scale));
    const QImage windowed = settled([](const QImage &) { return true; });
    if (windowed.isNull() || !clickUntil(button.center(), [&](const QImage &image) {
            return image.copy(button) != windowed.copy(button);
        }))
        return false;
    // The home's one tile, beside its picture.
    if (!waitForGeometry([](const QRect &rect) { return rect == screenRect(); }) || !chooseDevice(at(700, 200), device))
        return false;
    const QPoint icon = at(subScreenIcon(row).x(), subScreenIcon(row).y());
    return clickAt(icon) && pointerTo(offWindow)
           && !settled([&](const QImage &image) { return accentAt(image, icon); }).isNull();
}

// The rows of a window smaller than the layouts were made for: on a 1024 x
// 600 screen, and at 150 % on a full HD one, 1280 x 720 of the program's
// pixels. Each row's group gives it its screen.
void TestMainWindowGui::dpiLevelsScrolledAndResetInASmallWindow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    // Where the fifth level's number box is once the levels are scrolled to
    // their end, and the reset's button below them, of the program's pixels.
    QTest::addColumn<QPoint>("fifthLevel");
    QTest::addColumn<QPoint>("reset");
    QTest::newRow("small") << QSize(1024, 600) << 1.0 << QPoint(500, 538) << QPoint(470, 570);
    QTest::newRow("scaled") << QSize(1920, 1080) << 1.5 << QPoint(500, 622) << QPoint(470, 690);
}

// The Falcon Arc's DPI page in a small window, maximised: the levels
// scrolled by the wheel to the fifth, whose box takes 1234 typed (1250 on
// the mouse); "Reset DPI to default" below them puts every level back.
void TestMainWindowGui::dpiLevelsScrolledAndResetInASmallWindow()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(QPoint, fifthLevel);
    QFETCH(QPoint, reset);
    QCOMPARE(screenRect().size(), screen);
    if (scale != 1.0)
        m_extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    const auto at = [scale](const QPoint &point) { return QPoint(qRound(point.x() * scale), qRound(point.y() * scale)); };
    QVERIFY2(startProgram({QStringLiteral("falcon-arc")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreenMaximised(QStringLiteral("Device(Falcon Arc"), 1, scale), qPrintable(m_output));
    const auto level = [&](int row) {
        return emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")][row][QStringLiteral("value")]
                .toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(emulated(falconArcModelId)[QStringLiteral("mouse")][QStringLiteral("dpiLevels")].toArray().size(),
                              5, 20000);
    const int fifth = level(4);
    QVERIFY(fifth != 1250);

    // Ten notches of the wheel over the levels, each read before the next.
    QVERIFY(pointerTo(onScreen(at(QPoint(300, 300)))));
    const QString wheel = QStringLiteral("XI2 mouse press");
    for (int notch = 0; notch < 10; ++notch) {
        m_output += QString::fromUtf8(m_program.readAll());
        const int seen = int(m_output.count(wheel));
        QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
        QVERIFY2(waitForOutput(wheel, seen + 1), qPrintable(m_output));
    }
    QVERIFY(pointerTo(offWindow));
    const QImage scrolled = settled([](const QImage &) { return true; });
    QVERIFY(!scrolled.isNull());
    QVERIFY(scrolled.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                                  .filePath(QStringLiteral("dpi-%1-window-scrolled.png").arg(QTest::currentDataTag()))));
    QVERIFY(clickAt(at(fifthLevel)));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("4"), QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(level(4), 1250, 20000);

    QVERIFY(clickAt(at(reset)));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(level(4), fifth, 20000);
    QVERIFY(!grab(QStringLiteral("dpi-%1-window-reset.png").arg(QTest::currentDataTag())).isNull());
}

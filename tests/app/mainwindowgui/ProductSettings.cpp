// The product settings of the keyboard and of the mouse by clicks, the
// mouse's DPI levels with them.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QJsonArray>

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
// The number box of the DPI level `row` (0 first), 104 apart.
QPoint dpiLevelBox(int row)
{
    return QPoint(500, 206 + 104 * row);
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

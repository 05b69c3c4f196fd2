// The lighting panel's edits reaching the Kestrel, and the LED preview
// showing them.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// The lighting panel, 380 wide from x 168 under the title bar: its switch,
// the mode tabs, the effect tiles (four of 85 x 56 a row, Static first) and
// the layers' add button on the custom tab.
const QPoint lightingSwitch(509, 74);
const QPoint generalTab(271, 122);
const QPoint customTab(445, 122);
const QPoint colorWaveTile(315, 216);
const QPoint addLayerButton(520, 172);
const QPoint firstLayerRow(300, 212);
const QPoint staticTile(230, 216);
const QPoint breathingTile(485, 216);
// On the custom tab the effect tiles sit below the layers' list.
const QPoint customStaticTile(230, 357);

// Keys of the Kestrel's LED preview, from the same picture area as the key
// layouts: Esc, Q and W.
const QPoint qKey(648, 513);
const QPoint wKey(681, 513);

// The Falcon Arc's logo on its custom-lighting picture, its LED 1.
const QPoint falconLogo(953, 602);
constexpr int falconLogoLed = 1;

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

// A point inside the panel's first swatch below `top` (a preset, the
// colour box) whose colour `matches`.
std::optional<QPoint> swatchWhere(const QImage &image, int top, const std::function<bool(const QColor &)> &matches)
{
    for (int y = top; y < 820; ++y) {
        for (int x = 184; x < 532; ++x) {
            if (matches(image.pixelColor(x, y)))
                return QPoint(x + 6, y + 6);
        }
    }
    return std::nullopt;
}

// The ground of the chosen effect's tile.
const QColor activeTileBackground(0x12, 0x12, 0x12);

} // namespace

QJsonObject TestMainWindowGui::kestrelLighting() const
{
    return emulated(kestrelModelId).value(QStringLiteral("lighting")).toObject();
}

int TestMainWindowGui::globalWrites() const
{
    return kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("configWrites")).toInt();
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
        green = swatchWhere(image, 300, [](const QColor &colour) {
            return colour.green() > 200 && colour.red() < 60 && colour.blue() < 60;
        });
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

// A custom layer on the Falcon Arc's logo, made by clicks, plays on the
// mouse, which keeps no layers of its own: its live picture lights the
// logo's LED in the layer's colour, and so it does again after a restart,
// with nothing touched.
void TestMainWindowGui::mouseCustomLayerReachesTheDevice()
{
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    const QStringList devices{QStringLiteral("kestrel"), QStringLiteral("falcon-arc")};
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 2), qPrintable(m_output));
    const auto lighting = [&] { return emulated(falconArcModelId).value(QStringLiteral("lighting")).toObject(); };
    // The LEDs as the live picture left them: LED number to colour.
    const auto shown = [&] {
        QHash<int, QColor> leds;
        for (const QJsonValue &led : lighting().value(QStringLiteral("realtime")).toArray())
            leds.insert(led[QStringLiteral("led")].toInt(), stateColor(led[QStringLiteral("color")]));
        return leds;
    };
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull());

    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QVERIFY(clickAt(addLayerButton));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(firstLayerRow) != panelBackground; }).isNull());
    QVERIFY(clickAt(falconLogo));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));
    // Below the layer's colour box, the red swatch among the presets.
    std::optional<QPoint> red;
    QVERIFY2(!settled([&](const QImage &image) {
                 red = swatchWhere(image, 540, [](const QColor &colour) {
                     return colour.red() > 230 && colour.green() < 30 && colour.blue() < 30;
                 });
                 return red.has_value();
             }).isNull(),
             "a red preset");
    QVERIFY(clickAt(*red));
    QVERIFY(pointerTo(offWindow));
    // The logo alone, in red; the wheel's LED dark.
    const QColor redLed(0xff, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(shown().value(falconLogoLed) == redLed, 20000);
    QCOMPARE(shown().value(0), QColor(Qt::black));
    QCOMPARE(lighting().value(QStringLiteral("layers")).toArray(), QJsonArray());
    const QImage custom = settled([&](const QImage &image) { return litWith(image, falconLogo, redLed); });
    QVERIFY2(!custom.isNull(), "the logo red in the preview");
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(custom.save(shots.filePath(QStringLiteral("mouse-custom-logo-red.png"))));

    // A new start on the same home: the mouse, fresh, is lit again.
    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(startProgram(devices, 2), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime")
                                 && shown().value(falconLogoLed) == redLed,
                             20000);
    QCOMPARE(shown().value(0), QColor(Qt::black));
}

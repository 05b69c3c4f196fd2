// The lighting panel's edits reaching the Kestrel, and the LED preview
// showing them; the zones of every model's picture that a layer may light,
// and the layers' list in the device's order.

#include "app/mainwindowgui/MainWindowGui.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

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

// The LED preview and the custom picture fit a device's picture of `size`
// into the picture area, 764 x 712 from (572, 128), at one scale and
// centred: where its point `at` is in the window.
QPoint onPicture(const QSizeF &size, const QPointF &at)
{
    const double scale = std::min(764 / size.width(), 712 / size.height());
    return QPoint(qRound(572 + (764 - size.width() * scale) / 2 + at.x() * scale),
                  qRound(128 + (712 - size.height() * scale) / 2 + at.y() * scale));
}

// A point of the mice's pictures (180 x 300) in the window.
QPoint onMousePicture(double x, double y)
{
    return onPicture(QSizeF(180, 300), QPointF(x, y));
}

// On the custom tab the mice's pictures take the room below the tab's help,
// 53 high at this size, fitted and centred as before: where a point of the
// general tab's picture is there.
QPoint onCustomTab(const QPoint &general)
{
    const double ratio = (712.0 - 53) / 712;
    return QPoint(qRound(954 + (general.x() - 954) * ratio), qRound(128 + 53 + (general.y() - 128) * ratio));
}

// The Falcon Arc's logo on its custom-lighting picture, its LED 1.
const QPoint falconLogo(953, 602);
constexpr int falconLogoLed = 1;

// The zones of the mice's pictures, inside each; only the wheel and the
// logo have an LED (0 and 1).
struct MouseZone
{
    const char *key;
    QPoint at;
    int led;
};
const MouseZone mouseZones[] = {
    {"Key_MouseLeftButton", onMousePicture(50, 100), -1},   {"Key_MouseRightButton", onMousePicture(130, 100), -1},
    {"Key_MouseMiddleButton", onMousePicture(90, 68), 0},   {"Key_MouseScrollUp", onMousePicture(90, 42), -1},
    {"Key_MouseScrollDown", onMousePicture(90, 94), -1},    {"Key_MouseScrollLeft", onMousePicture(73, 68), -1},
    {"Key_MouseScrollRight", onMousePicture(107, 68), -1},  {"Key_MouseForward", onMousePicture(13, 165), -1},
    {"Key_MouseBackward", onMousePicture(13, 201), -1},     {"Key_MouseDPI", onMousePicture(90, 200), 1},
};

// The Kestrel's media dock on its pictures: the ring of its knob, which has
// no LED, and its left button, which has one.
const QPoint dockKnobRing(668, 356);
const QPoint dockLeftButton(601, 340);

// Two opposite corners of the custom picture's area, beyond every picture
// drawn in it.
const QPoint customPictureFrom(576, 132);
const QPoint customPictureTo(1332, 836);

// The rows of the layers' list, 28 high from the first, and the colour
// swatch at each row's right end (shown while the pointer is off the list);
// a row's remove button while it is hovered, and the header's undo.
QPoint layerRow(int row)
{
    return firstLayerRow + QPoint(0, 28 * row);
}
QPoint layerSwatch(int row)
{
    return QPoint(514, layerRow(row).y() - 6);
}
QPoint layerRemoveButton(int row)
{
    return QPoint(486, layerRow(row).y());
}
const QPoint undoButton(488, 172);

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

// The colour's hue is about `hue`, round the circle.
bool hueNear(const QColor &colour, int hue)
{
    const int difference = std::abs(colour.toHsv().hsvHue() - hue);
    return std::min(difference, 360 - difference) <= 10;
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

// The red swatch among the presets.
bool isRedPreset(const QColor &colour)
{
    return colour.red() > 230 && colour.green() < 30 && colour.blue() < 30;
}

// The blue swatch among the presets.
bool isBluePreset(const QColor &colour)
{
    return colour.blue() > 230 && colour.red() < 30 && colour.green() < 30;
}

// The ground of the chosen effect's tile.
const QColor activeTileBackground(0x12, 0x12, 0x12);

QJsonObject jsonFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The size a picture of the shipped data (":/manifests/<model>/<name>.svg")
// declares, as its reader rounds it.
QSize svgSize(const QString &resource)
{
    QFile file(QDir(QStringLiteral(TAVRIN_MANIFEST_SOURCES)).filePath(QString(resource).remove(QStringLiteral(":/manifests/"))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader svg(&file);
    if (!svg.readNextStartElement())
        return {};
    return QSize(qRound(svg.attributes().value(QStringLiteral("width")).toDouble()),
                 qRound(svg.attributes().value(QStringLiteral("height")).toDouble()));
}

// Where the LEDs that are no key ("Led_" zones: the strips, the menu light)
// lie in the window on the lighting's picture of a keyboard of the shipped
// data, as it outlines them, with its numpad on the right and its dock on
// the left where it has them, as the emulated Kestrel carries them.
QHash<QString, QPoint> ledsOfNoKey(const QString &model, const QString &physical)
{
    const QDir folder(QDir(QStringLiteral(TAVRIN_MANIFEST_SOURCES)).filePath(model));
    struct Part
    {
        QPoint offset;
        QJsonArray keys;
    };
    QList<Part> parts;
    QRect bounds;
    const QJsonObject main = jsonFile(folder.filePath(QStringLiteral("layout_%1.json").arg(physical.toLower())))
                                 .value(QStringLiteral("CustomLightings")).toObject();
    const QJsonObject images = main.value(QStringLiteral("layoutImages")).toObject();
    if (images.isEmpty())
        return {};
    bounds = QRect(QPoint(0, 0), svgSize(images.begin().value().toString()));
    parts.append({QPoint(0, 0), main.value(QStringLiteral("keys")).toArray()});
    for (const auto &[module, side] : {std::pair{QStringLiteral("numpad.json"), QStringLiteral("Right")},
                                       std::pair{QStringLiteral("media_dock.json"), QStringLiteral("Left")}}) {
        const QJsonObject geometry = jsonFile(folder.filePath(module)).value(QStringLiteral("CustomLightings")).toObject();
        if (geometry.isEmpty())
            continue;
        const QJsonObject offset = geometry[QStringLiteral("positions")][side][QStringLiteral("mimicGeometryOffset")].toObject();
        const QPoint at(offset.value(QStringLiteral("x")).toInt(), offset.value(QStringLiteral("y")).toInt());
        const QString image = geometry[QStringLiteral("images")][side][QStringLiteral("Default")].toString();
        bounds = bounds.united(QRect(at, svgSize(image)));
        parts.append({at, geometry.value(QStringLiteral("keys")).toArray()});
    }
    QHash<QString, QPoint> leds;
    for (const Part &part : std::as_const(parts)) {
        for (const QJsonValue &key : part.keys) {
            const QString id = key[QStringLiteral("id")].toString();
            if (!id.startsWith(QStringLiteral("Led_")))
                continue;
            const QJsonObject shape = key[QStringLiteral("geometry")].toObject();
            // A rectangle from its corner, a circle or an ellipse round its centre.
            QPointF centre(shape.value(QStringLiteral("x")).toDouble(), shape.value(QStringLiteral("y")).toDouble());
            centre += QPointF(shape.value(QStringLiteral("width")).toDouble(), shape.value(QStringLiteral("height")).toDouble()) / 2;
            leds.insert(id, onPicture(bounds.size(), centre + part.offset - bounds.topLeft()));
        }
    }
    return leds;
}

} // namespace

QJsonObject TestMainWindowGui::kestrelLighting() const
{
    return lightingOf(kestrelModelId);
}

QJsonObject TestMainWindowGui::lightingOf(int modelId) const
{
    return emulated(modelId).value(QStringLiteral("lighting")).toObject();
}

QHash<int, QColor> TestMainWindowGui::realtimeLeds(int modelId) const
{
    QHash<int, QColor> leds;
    for (const QJsonValue &led : lightingOf(modelId).value(QStringLiteral("realtime")).toArray())
        leds.insert(led[QStringLiteral("led")].toInt(), stateColor(led[QStringLiteral("color")]));
    return leds;
}

bool TestMainWindowGui::addLayerByButton()
{
    // Added once the list's title counts one more: a first row is there
    // already from the second layer on.
    const QRect count(184, 160, 80, 20);
    const QImage before = settled([](const QImage &) { return true; });
    return !before.isNull() && clickAt(addLayerButton) && pointerTo(offWindow)
           && !settled([&](const QImage &image) {
                  return image.pixelColor(firstLayerRow) != panelBackground && image.copy(count) != before.copy(count);
              }).isNull();
}

bool TestMainWindowGui::hoverLayerRow(int row)
{
    // Its end beside the swatch changes from how it looked with the pointer off.
    const QRect end(470, layerRow(row).y() - 12, 60, 24);
    const QImage before = settled([](const QImage &) { return true; });
    return !before.isNull() && pointerTo(onScreen(layerRow(row)))
           && !settled([&](const QImage &image) {
                  return image.pixelColor(layerRemoveButton(row)) != image.pixelColor(layerSwatch(row))
                         && image.copy(end) != before.copy(end);
              }).isNull();
}

bool TestMainWindowGui::startOnKestrelCustomTab()
{
    const auto inMode = [&](const QString &mode) {
        return QTest::qWaitFor([&] { return kestrelLighting().value(QStringLiteral("mode")).toString() == mode; }, 20000);
    };
    return startProgram({QStringLiteral("kestrel")}, 1) && openKestrelLighting() && inMode(QStringLiteral("Global"))
           && !settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull()
           && clickAt(customTab) && inMode(QStringLiteral("Realtime"));
}

bool TestMainWindowGui::startOnLightingOf(const QString &model, int modelId)
{
    const QString setup = QString::fromLatin1(QTest::currentDataTag());
    m_shotPrefix = setup + QLatin1Char('-');
    // The LED preview beside the panel plays the effects.
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    return startProgram({setup}, 1) && openSubScreen(kestrelTile, QStringLiteral("Device(") + model, 0)
           && QTest::qWaitFor(
               [&] { return lightingOf(modelId).value(QStringLiteral("mode")).toString() == QStringLiteral("Global"); },
               20000);
}

bool TestMainWindowGui::seedLightingProfile(const QString &id, const QString &fixture)
{
    const QDir profiles(profilesFolder());
    const QString file = profiles.filePath(QString(id).remove(u'{').remove(u'}') + QStringLiteral(".tvprofile"));
    if (!profiles.mkpath(QStringLiteral("."))
        || !QFile::copy(QDir(QStringLiteral(TAVRIN_KEYBINDING_PROFILES)).filePath(fixture), file)
        || !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    storeSetting(QStringLiteral("Profiles/order"), QStringList{id});
    storeSetting(QStringLiteral("Profiles/lastActiveId"), id);
    return true;
}

bool TestMainWindowGui::addKestrelLayer(const QPoint &key, int hue)
{
    const auto layers = [&] { return kestrelLighting().value(QStringLiteral("layers")).toArray(); };
    const qsizetype count = layers().size();
    // The list grows up to five rows, then scrolls; the tiles below it go
    // down with it.
    const QPoint tile = count + 1 >= 5 ? customStaticTile + QPoint(0, 54) : customStaticTile;
    if (!addLayerByButton() || !clickAt(key) || !pointerTo(offWindow) || !clickAt(tile)
        || !pointerTo(offWindow) || !pickPreset([&](const QColor &colour) {
               return colour.toHsv().hsvSaturation() > 200 && colour.value() > 200 && hueNear(colour, hue);
           }))
        return false;
    return QTest::qWaitFor([&] {
        const QJsonArray now = layers();
        return now.size() == count + 1 && hueNear(stateColor(now.first()[QStringLiteral("colors")].toArray().first()), hue);
    }, 20000);
}

bool TestMainWindowGui::pickPreset(const std::function<bool(const QColor &)> &matches)
{
    std::optional<QPoint> preset;
    const bool found = !settled([&](const QImage &image) {
        preset = swatchWhere(image, 540, matches);
        return preset.has_value();
    }).isNull();
    return found && clickAt(*preset) && pointerTo(offWindow);
}

QList<QStringList> TestMainWindowGui::storedLayerZones(const QString &model) const
{
    // The lighting property's record of the model: {"key": model, "value":
    // ...}, each custom layer in it with its "assignments".
    QList<QStringList> layers;
    const std::function<void(const QJsonValue &, bool)> walk = [&](const QJsonValue &value, bool inModel) {
        if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                walk(item, inModel);
            return;
        }
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (inModel && it.key() == QStringLiteral("assignments")) {
                QStringList keys;
                const std::function<void(const QJsonValue &)> names = [&](const QJsonValue &v) {
                    if (v.isString())
                        keys.append(v.toString());
                    for (const QJsonValue &item : v.toArray())
                        names(item);
                    const QJsonObject o = v.toObject();
                    for (auto field = o.constBegin(); field != o.constEnd(); ++field)
                        names(field.value());
                };
                names(it.value());
                layers.append(keys);
            } else {
                walk(it.value(), inModel || (object.value(QStringLiteral("key")) == model && it.key() == QStringLiteral("value")));
            }
        }
    };
    walk(storedProfile(storedOrder().value(0)), false);
    return layers;
}

int TestMainWindowGui::globalWrites() const
{
    return kestrelLighting().value(QStringLiteral("global")).toObject().value(QStringLiteral("configWrites")).toInt();
}

bool TestMainWindowGui::openKestrelLighting()
{
    return chooseDevice(kestrelTile, QStringLiteral("Device(Kestrel")) && pointerTo(offWindow);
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
            if (!colourNear(image.pixelColor(key), custom.pixelColor(key), 12))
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
    const auto lighting = [&] { return lightingOf(falconArcModelId); };
    const auto shown = [&] { return realtimeLeds(falconArcModelId); };
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull());

    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(lighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QVERIFY(addLayerByButton());
    QVERIFY(clickAt(onCustomTab(falconLogo)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));
    // Below the layer's colour box, the red swatch among the presets.
    QVERIFY2(pickPreset(isRedPreset), "a red preset");
    // The logo alone, in red; the wheel's LED dark.
    const QColor redLed(0xff, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(shown().value(falconLogoLed) == redLed, 20000);
    QCOMPARE(shown().value(0), QColor(Qt::black));
    QCOMPARE(lighting().value(QStringLiteral("layers")).toArray(), QJsonArray());
    const QImage custom = settled([&](const QImage &image) { return litWith(image, onCustomTab(falconLogo), redLed); });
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


void TestMainWindowGui::mouseLightingZonesReachTheirLeds_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("modelId");
    QTest::newRow("falcon-arc") << "falcon-arc" << "Falcon Arc" << falconArcModelId;
    QTest::newRow("falcon-even") << "falcon-even" << "Falcon Even" << falconEvenModelId;
}

// Every zone of a mouse's picture clicked into one custom layer: the wheel
// and the logo, which have LEDs, light on the mouse and in the preview; the
// buttons, which have none, are not offered, stay out of the layer and are
// drawn unlit, in the General tab's preview too.
void TestMainWindowGui::mouseLightingZonesReachTheirLeds()
{
    QFETCH(QString, setup);
    QFETCH(QString, model);
    QFETCH(int, modelId);
    m_shotPrefix = setup + QLatin1Char('-');
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel"), setup}, 2), qPrintable(m_output));
    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(") + model, 2), qPrintable(m_output));
    const auto realtime = [&] { return realtimeLeds(modelId); };
    const auto zonesLitWith = [&](const QImage &image, const QColor &colour, bool custom) {
        for (const MouseZone &zone : mouseZones) {
            const QPoint at = custom ? onCustomTab(zone.at) : zone.at;
            if (zone.led >= 0 ? !litWith(image, at, colour) : !unlit(image, at))
                return false;
        }
        return true;
    };
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));

    QTRY_VERIFY_WITH_TIMEOUT(lightingOf(modelId).value(QStringLiteral("mode")).toString() == QStringLiteral("Global"),
                             20000);
    const QColor general = stateColor(lightingOf(modelId).value(QStringLiteral("global")).toObject()
                                          .value(QStringLiteral("colors")).toArray().first());
    const QImage generalShown = settled([&](const QImage &image) {
        return image.pixelColor(generalTab) != panelBackground && zonesLitWith(image, general, false);
    });
    QVERIFY2(!generalShown.isNull(), qPrintable(general.name()));
    QVERIFY(generalShown.save(shots.filePath(m_shotPrefix + QStringLiteral("zones-general.png"))));

    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(lightingOf(modelId).value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"),
                             20000);
    QVERIFY(addLayerByButton());
    // Each zone added with Ctrl, as a user picks several.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    bool clicked = true;
    for (const MouseZone &zone : mouseZones)
        clicked = clicked && clickAt(onCustomTab(zone.at));
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QVERIFY(clicked);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(pickPreset(isRedPreset), "a red preset");

    // Both LEDs in the layer's red; the layer holds the two zones alone.
    const QColor redLed(0xff, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(realtime().value(0) == redLed && realtime().value(1) == redLed, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedLayerZones(model),
                              (QList<QStringList>{{QStringLiteral("Key_MouseMiddleButton"), QStringLiteral("Key_MouseDPI")}}),
                              20000);
    const QImage custom = settled([&](const QImage &image) { return zonesLitWith(image, redLed, true); });
    QVERIFY2(!custom.isNull(), "the wheel and the logo red, the buttons unlit");
    QVERIFY(custom.save(shots.filePath(m_shotPrefix + QStringLiteral("zones-custom.png"))));
    QVERIFY2(!m_output.contains(QStringLiteral("Cannot find index")), qPrintable(m_output));
}

// A layer of a profile from before, holding the left button beside the
// wheel: the wheel lights on the mouse and in the preview, the button stays
// dark and is kept in the layer, also when the logo is added to it.
void TestMainWindowGui::mouseOlderLayerLightsWhatHasLeds()
{
    QVERIFY(seedLightingProfile(QStringLiteral("{2f6d8b14-3c7a-4e9b-a5d1-6e8f0a2b4c97}"),
                                QStringLiteral("lighting-older-layer.tvprofile")));
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2), qPrintable(m_output));
    const auto realtime = [&] { return realtimeLeds(falconArcModelId); };
    const QColor redLed(0xff, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(realtime().value(0) == redLed && realtime().value(1) == QColor(Qt::black), 20000);

    QVERIFY2(openSubScreen(falconTile, QStringLiteral("Device(Falcon Arc"), 2), qPrintable(m_output));
    // The older layer opens the custom tab.
    const QPoint left = onCustomTab(mouseZones[0].at);
    const QPoint wheel = onCustomTab(mouseZones[2].at);
    const QPoint logo = onCustomTab(mouseZones[9].at);
    const QImage shown = settled([&](const QImage &image) {
        return litWith(image, wheel, redLed) && unlit(image, left) && unlit(image, logo);
    });
    QVERIFY2(!shown.isNull(), "the wheel red, the button and the logo unlit");
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    QVERIFY(shown.save(shots.filePath(QStringLiteral("mouse-older-layer.png"))));

    // The logo added to the layer: both LEDs red, the button kept.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    const bool clicked = clickAt(logo);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QVERIFY(clicked);
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(realtime().value(0) == redLed && realtime().value(1) == redLed, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(storedLayerZones(QStringLiteral("Falcon Arc")),
                              (QList<QStringList>{{QStringLiteral("Key_MouseLeftButton"), QStringLiteral("Key_MouseMiddleButton"),
                                                   QStringLiteral("Key_MouseDPI")}}),
                              20000);
    const QImage added = settled([&](const QImage &image) {
        return litWith(image, wheel, redLed) && litWith(image, logo, redLed) && unlit(image, left);
    });
    QVERIFY2(!added.isNull(), "the wheel and the logo red, the button unlit");
    QVERIFY(added.save(shots.filePath(QStringLiteral("mouse-older-layer-logo-added.png"))));
}

// The Kestrel with its dock: a box round the whole picture picks every zone
// it offers, and each reaches an LED of the keyboard's layer; the knob,
// which has none, is neither picked nor drawn lit, in the General tab's
// preview neither.
void TestMainWindowGui::kestrelLightingZonesReachTheirLeds()
{
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY(openKestrelLighting());
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Global"), 20000);
    const QColor general = stateColor(kestrelLighting().value(QStringLiteral("global")).toObject()
                                          .value(QStringLiteral("colors")).toArray().first());
    const auto dockShows = [&](const QImage &image, const QColor &colour) {
        return litWith(image, dockLeftButton, colour) && litWith(image, escKey, colour) && unlit(image, dockKnobRing);
    };
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QImage generalShown = settled([&](const QImage &image) {
        return image.pixelColor(generalTab) != panelBackground && dockShows(image, general);
    });
    QVERIFY2(!generalShown.isNull(), qPrintable(general.name()));
    QVERIFY(generalShown.save(shots.filePath(QStringLiteral("kestrel-zones-general.png"))));

    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QVERIFY(addLayerByButton());
    // A box from above the dock's left to below the numpad's right.
    const QPoint from(560, 290);
    const QPoint to(1350, 680);
    QVERIFY(pointerTo(onScreen(from)) && button("mousedown"));
    for (int step = 1; step <= 10; ++step)
        QVERIFY(pointerTo(onScreen(from + (to - from) * step / 10)));
    QVERIFY(button("mouseup"));
    // The knob clicked with Ctrl as well: it is not there to pick.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    const bool clicked = clickAt(dockKnobRing);
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    QVERIFY(clicked);
    QVERIFY(pointerTo(offWindow));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));

    const auto layer = [&] { return kestrelLighting().value(QStringLiteral("layers")).toArray().first().toObject(); };
    QTRY_VERIFY_WITH_TIMEOUT(layer().value(QStringLiteral("effect")) == QStringLiteral("Static"), 20000);
    // No two zones share an LED on the Kestrel: as many LEDs as zones picked.
    const auto zones = [&] {
        const QList<QStringList> layers = storedLayerZones(QStringLiteral("Kestrel"));
        return layers.size() == 1 ? layers.first() : QStringList();
    };
    QTRY_VERIFY_WITH_TIMEOUT(zones().size() > 100 && zones().size() == layer().value(QStringLiteral("leds")).toArray().size(),
                             20000);
    for (const QString &knob : {QStringLiteral("Key_Dial"), QStringLiteral("Key_DialRing"),
                                QStringLiteral("Key_DialRotateLeft"), QStringLiteral("Key_DialRotateRight")})
        QVERIFY2(!zones().contains(knob), qPrintable(knob));
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(QStringLiteral("Cannot find index")), qPrintable(m_output));
    const QColor colour = stateColor(layer().value(QStringLiteral("colors")).toArray().first());
    const QImage custom = settled([&](const QImage &image) { return dockShows(image, colour); });
    QVERIFY2(!custom.isNull(), qPrintable(colour.name()));
    QVERIFY(custom.save(shots.filePath(QStringLiteral("kestrel-zones-custom.png"))));
}

void TestMainWindowGui::customBoxLightsEveryLed_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("manifest");
    // LEDs of no key in the preview: a side strip's on each side, and the
    // Kestrel's first numpad LED and its dock's menu light; the knob's ring,
    // which has no LED.
    QTest::addColumn<QList<QPoint>>("lights");
    QTest::addColumn<QList<QPoint>>("dark");
    QTest::newRow("kestrel") << "Kestrel" << kestrelModelId << "kestrel"
                             << QList<QPoint>{{574, 448}, {1185, 448}, {1208, 412}, {691, 357}} << QList<QPoint>{dockKnobRing};
    QTest::newRow("merlin") << "Merlin" << merlinModelId << "merlin" << QList<QPoint>{{574, 415}, {1334, 415}}
                            << QList<QPoint>{};
}

// A box over the whole custom picture and Static: every LED of the keyboard,
// its side strips, the numpad's strips and the dock's menu light among them,
// holds the layer's colour on the keyboard, and the preview draws the strips
// lit; a strip's LED leaves the layer by a click with Ctrl and comes back by
// one with Shift.
void TestMainWindowGui::customBoxLightsEveryLed()
{
    QFETCH(QString, model);
    QFETCH(int, modelId);
    QFETCH(QString, manifest);
    QFETCH(QList<QPoint>, lights);
    QFETCH(QList<QPoint>, dark);
    QVERIFY2(startOnLightingOf(model, modelId), qPrintable(m_output));

    // The LEDs the keyboard has, as its LED mapping numbers them for the
    // physical layout it reports.
    QFile mappingFile(QDir(QStringLiteral(TAVRIN_MANIFEST_SOURCES)).filePath(manifest + QStringLiteral("/led_mapping.json")));
    QVERIFY(mappingFile.open(QIODevice::ReadOnly));
    const QJsonObject mapping = QJsonDocument::fromJson(mappingFile.readAll()).object();
    const QString physical =
        emulated(modelId).value(QStringLiteral("keyboard")).toObject().value(QStringLiteral("physicalLayout")).toString();
    QVERIFY(!physical.isEmpty());
    QHash<QString, int> indexes;
    for (const QString &part : {QStringLiteral("base"), QStringLiteral("diff")}) {
        QJsonObject entries = mapping.value(part).toObject();
        if (part == QStringLiteral("diff"))
            entries = entries.value(physical).toObject();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
            indexes.insert(it.key(), it.value().toInt());
    }
    QList<int> leds;
    for (const int index : std::as_const(indexes)) {
        if (index >= 0)
            leds.append(index);
    }
    std::sort(leds.begin(), leds.end());
    QVERIFY(leds.size() > 100);

    QVERIFY(clickAt(customTab));
    QTRY_VERIFY_WITH_TIMEOUT(lightingOf(modelId).value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"),
                             20000);
    QVERIFY(addLayerByButton());
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QImage picture = settled([](const QImage &image) { return image.pixelColor(firstLayerRow) != panelBackground; });
    QVERIFY(!picture.isNull());
    QVERIFY(picture.save(shots.filePath(m_shotPrefix + QStringLiteral("custom-picture.png"))));
    // From a corner of the picture's area to the opposite one.
    QVERIFY(pointerTo(onScreen(customPictureFrom)) && button("mousedown"));
    for (int step = 1; step <= 10; ++step)
        QVERIFY(pointerTo(onScreen(customPictureFrom + (customPictureTo - customPictureFrom) * step / 10)));
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(offWindow));
    const QImage picked = settled([](const QImage &) { return true; });
    QVERIFY(!picked.isNull());
    QVERIFY(picked.save(shots.filePath(m_shotPrefix + QStringLiteral("custom-picked.png"))));
    QVERIFY(clickAt(customStaticTile));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(pickPreset(isRedPreset), "a red preset");

    const QColor redLed(0xff, 0, 0);
    const auto unlitLeds = [&] {
        const QHash<int, QColor> shown = realtimeLeds(modelId);
        QList<int> dark;
        for (const int led : std::as_const(leds)) {
            if (shown.value(led) != redLed)
                dark.append(led);
        }
        return dark;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(unlitLeds().isEmpty(), qPrintable(QStringLiteral("not lit: %1").arg([&] {
                                  QStringList numbers;
                                  for (const int led : unlitLeds())
                                      numbers.append(QString::number(led));
                                  return numbers.join(QLatin1Char(' '));
                              }())),
                              20000);
    QCOMPARE(realtimeLeds(modelId).size(), leds.size());
    const QImage lit = settled([&](const QImage &image) {
        return std::all_of(lights.cbegin(), lights.cend(), [&](const QPoint &at) { return litWith(image, at, redLed); })
               && std::all_of(dark.cbegin(), dark.cend(), [&](const QPoint &at) { return unlit(image, at); });
    });
    QVERIFY2(!lit.isNull(), "the strips lit in the preview");
    QVERIFY(lit.save(shots.filePath(m_shotPrefix + QStringLiteral("custom-lit.png"))));

    // The left strip's first LED clicked with Ctrl leaves the layer alone,
    // and with Shift comes back.
    const QPoint strip = lights.constFirst();
    const int stripLed = indexes.value(QStringLiteral("Led_KeyboardLeft1"), -1);
    QVERIFY(stripLed >= 0);
    const auto onlyStripIs = [&](const QColor &colour) {
        const QHash<int, QColor> shown = realtimeLeds(modelId);
        return std::all_of(leds.cbegin(), leds.cend(),
                           [&](int led) { return shown.value(led) == (led == stripLed ? colour : redLed); });
    };
    for (const auto &[modifier, colour] : {std::pair{QStringLiteral("ctrl"), QColor(Qt::black)},
                                           std::pair{QStringLiteral("shift"), redLed}}) {
        QVERIFY(xdotool({QStringLiteral("keydown"), modifier}));
        const bool clicked = clickAt(strip);
        QVERIFY(xdotool({QStringLiteral("keyup"), modifier}));
        QVERIFY(clicked);
        QVERIFY(pointerTo(offWindow));
        QTRY_VERIFY2_WITH_TIMEOUT(onlyStripIs(colour), qPrintable(modifier), 20000);
        QVERIFY2(!settled([&](const QImage &image) { return litWith(image, strip, redLed) == (colour == redLed); }).isNull(),
                 qPrintable(modifier));
    }
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(QStringLiteral("Cannot find index")), qPrintable(m_output));
}

void TestMainWindowGui::generalPreviewLightsEveryLed_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("modelId");
    // The knob's ring beside the menu light, which has no LED.
    QTest::addColumn<QList<QPoint>>("dark");
    QTest::newRow("kestrel") << "Kestrel" << kestrelModelId << QList<QPoint>{dockKnobRing};
    QTest::newRow("merlin") << "Merlin" << merlinModelId << QList<QPoint>{};
}

// General, Static and the blue preset: the keyboard holds it, which lights
// every LED it has, and the preview draws each LED that is no key lit in
// that blue, every one of the side strips, the numpad's strips and the
// dock's menu light; the knob's ring stays grey. So again after a restart.
void TestMainWindowGui::generalPreviewLightsEveryLed()
{
    QFETCH(QString, model);
    QFETCH(int, modelId);
    QFETCH(QList<QPoint>, dark);
    QVERIFY2(startOnLightingOf(model, modelId), qPrintable(m_output));
    const QString setup = QString::fromLatin1(QTest::currentDataTag());
    const auto mode = [&] { return lightingOf(modelId).value(QStringLiteral("mode")).toString(); };
    const QString physical =
        emulated(modelId).value(QStringLiteral("keyboard")).toObject().value(QStringLiteral("physicalLayout")).toString();
    const QHash<QString, QPoint> leds = ledsOfNoKey(setup, physical);
    // Both side strips at least.
    QVERIFY2(leds.size() >= 22, qPrintable(QString::number(leds.size())));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(generalTab) != panelBackground; }).isNull());

    QVERIFY(clickAt(staticTile));
    const auto global = [&] { return lightingOf(modelId).value(QStringLiteral("global")).toObject(); };
    QTRY_COMPARE_WITH_TIMEOUT(global().value(QStringLiteral("effect")).toString(), QStringLiteral("Static"), 20000);
    QVERIFY(pointerTo(offWindow));
    std::optional<QPoint> preset;
    QVERIFY2(!settled([&](const QImage &image) {
                  preset = swatchWhere(image, 300, isBluePreset);
                  return preset.has_value();
              }).isNull(),
             "a blue preset");
    QVERIFY(clickAt(*preset));
    QVERIFY(pointerTo(offWindow));
    const QColor blue(0, 0, 0xff);
    const auto held = [&] {
        const QJsonObject now = global();
        return mode() == QStringLiteral("Global") && now.value(QStringLiteral("effect")).toString() == QStringLiteral("Static")
               && stateColor(now.value(QStringLiteral("colors")).toArray().first()) == blue;
    };
    QTRY_VERIFY_WITH_TIMEOUT(held(), 20000);

    const auto unlitLeds = [&](const QImage &image) {
        QStringList names;
        for (auto led = leds.cbegin(); led != leds.cend(); ++led) {
            if (!litWith(image, *led, blue))
                names.append(led.key());
        }
        names.sort();
        return names;
    };
    const auto shown = [&](const QImage &image) {
        return unlitLeds(image).isEmpty()
               && std::all_of(dark.cbegin(), dark.cend(), [&](const QPoint &at) { return unlit(image, at); });
    };
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QImage lit = settled(shown);
    QVERIFY2(!lit.isNull(), qPrintable(QStringLiteral("not lit: ") + unlitLeds(grab()).join(QLatin1Char(' '))));
    QVERIFY(lit.save(shots.filePath(m_shotPrefix + QStringLiteral("general-lit.png"))));

    // A new start on the same home writes and shows it again.
    QVERIFY(AppTest::terminate(m_program, m_output));
    QFile::remove(m_home->filePath(QStringLiteral("emulator-state.json")));
    m_output.clear();
    QVERIFY2(restartProgram({setup}, 1), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(global().value(QStringLiteral("configWrites")).toInt() >= 1 && held(), 20000);
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(") + model, 0), qPrintable(m_output));
    const QImage again = settled(shown);
    QVERIFY2(!again.isNull(), qPrintable(QStringLiteral("not lit: ") + unlitLeds(grab()).join(QLatin1Char(' '))));
    QVERIFY(again.save(shots.filePath(m_shotPrefix + QStringLiteral("general-after-restart.png"))));
}

QList<QColor> TestMainWindowGui::layersAsOnTheKestrel(const QString &shot)
{
    const auto onDevice = [&] {
        QList<QColor> colours;
        for (const QJsonValue &layer : kestrelLighting().value(QStringLiteral("layers")).toArray())
            colours.append(stateColor(layer[QStringLiteral("colors")].toArray().first()));
        return colours;
    };
    QList<QColor> device;
    const QImage image = settled([&](const QImage &shown) {
        device = onDevice();
        for (qsizetype row = 0; row < device.size(); ++row) {
            if (!litWith(shown, layerSwatch(int(row)), device.at(row)))
                return false;
        }
        // No row below the last.
        return shown.pixelColor(layerSwatch(int(device.size()))) != device.constLast();
    });
    if (image.isNull() || !image.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(shot)))
        return {};
    return device;
}

// The custom layers' list after each change shows the layers in the order
// the Kestrel holds them, which decides the winner on a shared key: three
// layers of their own colours, a slow drag, a delete and its undo, a new
// layer, and a quick drag, whose row lands where it is let go.
void TestMainWindowGui::layersListFollowsTheDevice()
{
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    QVERIFY2(startOnKestrelCustomTab(), qPrintable(m_output));
    const auto layers = [&] { return kestrelLighting().value(QStringLiteral("layers")).toArray(); };

    QVERIFY(addKestrelLayer(escKey, 0));
    QVERIFY(addKestrelLayer(qKey, 120));
    QVERIFY(addKestrelLayer(wKey, 240));
    QList<QColor> order = layersAsOnTheKestrel(QStringLiteral("layers-1-three.png"));
    QCOMPARE(order.size(), 3);

    // The top row held and moved down past the middle of the lowest one in
    // small steps.
    QVERIFY(pointerTo(onScreen(layerRow(0))) && button("mousedown"));
    QVERIFY(stepDown(layerRow(0), layerRow(2).y() + 8));
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(layers().size() == 3
                                 && stateColor(layers().at(2)[QStringLiteral("colors")].toArray().first()) == order.at(0),
                             20000);
    order = layersAsOnTheKestrel(QStringLiteral("layers-2-dragged.png"));
    QCOMPARE(order.size(), 3);

    // The middle row's bin, then undo.
    QVERIFY(hoverLayerRow(1));
    QVERIFY(clickAt(layerRemoveButton(1)));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(layers().size(), 2, 20000);
    QCOMPARE(layersAsOnTheKestrel(QStringLiteral("layers-3-removed.png")).size(), 2);
    QVERIFY(clickAt(undoButton));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(layers().size(), 3, 20000);
    QCOMPARE(layersAsOnTheKestrel(QStringLiteral("layers-4-undone.png")), order);

    // A new layer goes on top, on the Kestrel and in the list.
    QVERIFY(addKestrelLayer(fnKey, 60));
    order = layersAsOnTheKestrel(QStringLiteral("layers-5-added.png"));
    QCOMPARE(order.size(), 4);

    // The lowest row thrown to the top in a few quick motions, let go there.
    QVERIFY(pointerTo(onScreen(layerRow(3))) && button("mousedown"));
    for (int y = layerRow(3).y() - 12; y > layerRow(0).y(); y -= 24)
        QVERIFY(pointerTo(onScreen(QPoint(layerRow(0).x(), y))));
    QVERIFY(pointerTo(onScreen(layerRow(0) - QPoint(0, 6))));
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(stateColor(layers().at(0)[QStringLiteral("colors")].toArray().first()) == order.at(3),
                             20000);
    const QList<QColor> thrown = layersAsOnTheKestrel(QStringLiteral("layers-6-thrown.png"));
    QCOMPARE(thrown, (QList<QColor>{order.at(3), order.at(0), order.at(1), order.at(2)}));
}

namespace {

// The hues of the presets the seven layers take, none near another:
// red, green, blue, yellow, turquoise, purple and pink.
const QList<int> sevenHues {0, 120, 240, 52, 184, 276, 328};

// The toasts' column at the content's top right, and their two grounds.
const QRect toastArea(900, 24, 460, 120);
const QColor warningToast(0xD6, 0x72, 0x00);
const QColor successToast(0x16, 0xA1, 0x63);

const QString notTaken = QStringLiteral("added: A device did not take the lighting sent to it");
const QString takenAgain = QStringLiteral("added: The devices take their lighting again");

} // namespace

// The list holds as many layers as the editor offers, and the Kestrel takes
// them all: the fifth, sixth and seventh reach it on top of the others, in
// the list's order, and so again after a restart; the shared key lights in
// the top layer's colour.
void TestMainWindowGui::seventhLayerReachesTheKestrel()
{
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startOnKestrelCustomTab(), qPrintable(m_output));
    for (int hue : sevenHues)
        QVERIFY2(addKestrelLayer(qKey, hue), qPrintable(QString::number(hue)));

    // Newest first, on the keyboard as in the list.
    const auto onKestrel = [&] {
        QList<int> hues;
        for (const QJsonValue &layer : kestrelLighting().value(QStringLiteral("layers")).toArray()) {
            const QColor colour = stateColor(layer[QStringLiteral("colors")].toArray().first());
            const auto near = std::find_if(sevenHues.cbegin(), sevenHues.cend(), [&](int hue) { return hueNear(colour, hue); });
            hues.append(near == sevenHues.cend() ? -1 : *near);
        }
        return hues;
    };
    QList<int> newestFirst = sevenHues;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(onKestrel(), newestFirst);
    const QColor top = stateColor(kestrelLighting().value(QStringLiteral("layers")).toArray().first()
                                      [QStringLiteral("colors")].toArray().first());
    const auto listShows = [&](const QImage &image, int firstRow) {
        const QJsonArray layers = kestrelLighting().value(QStringLiteral("layers")).toArray();
        for (int row = 0; row < 5; ++row) {
            if (!litWith(image, layerSwatch(row), stateColor(layers.at(firstRow + row)[QStringLiteral("colors")].toArray().first())))
                return false;
        }
        return true;
    };
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QImage seven = settled([&](const QImage &image) { return listShows(image, 0) && litWith(image, qKey, top); });
    QVERIFY2(!seven.isNull(), "the list's first five rows as on the Kestrel, Q in the top layer's colour");
    QVERIFY(seven.save(shots.filePath(QStringLiteral("layers-7-seven.png"))));
    // The list's foot: its last five rows, the first layers added.
    QVERIFY(pointerTo(onScreen(layerRow(2))));
    QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("4"), QStringLiteral("5")}));
    QVERIFY(pointerTo(offWindow));
    const QImage foot = settled([&](const QImage &image) { return listShows(image, 2); });
    QVERIFY2(!foot.isNull(), "the list's last five rows as on the Kestrel");
    QVERIFY(foot.save(shots.filePath(QStringLiteral("layers-8-seven-foot.png"))));
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(notTaken), qPrintable(m_output));

    // The start writes the profile's seven to the keyboard again.
    QVERIFY(stopProgram());
    QCOMPARE(m_program.exitCode(), 0);
    m_output.clear();
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(onKestrel(), newestFirst, 20000);
    QVERIFY(openKestrelLighting());
    const QImage restarted = settled([&](const QImage &image) { return listShows(image, 0) && litWith(image, qKey, top); });
    QVERIFY2(!restarted.isNull(), "after the restart, the list's first five rows as on the Kestrel");
    QVERIFY(restarted.save(shots.filePath(QStringLiteral("layers-9-seven-restarted.png"))));
    m_output += QString::fromUtf8(m_program.readAll());
    QVERIFY2(!m_output.contains(notTaken), qPrintable(m_output));
}

// A profile of eight layers, made elsewhere, holds more than the Kestrel
// takes: the start's write is refused and the window says so once, also
// when a change is refused again; a layer removed, the seven that are left
// reach the keyboard in the list's order and the window says that the
// lighting is taken again.
void TestMainWindowGui::refusedLayersSaidOnceUntilTaken()
{
    QVERIFY(seedLightingProfile(QStringLiteral("{5b3e9a21-7c4d-4f16-9e8b-2a6c1d0f7e35}"),
                                QStringLiteral("lighting-eight-layers.tvprofile")));
    m_steadyPart = QRect(0, 0, 548, firstStartGeometry.height());
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(waitForOutput(notTaken), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(kestrelLighting().value(QStringLiteral("mode")).toString() == QStringLiteral("Realtime"), 20000);
    QVERIFY(kestrelLighting().value(QStringLiteral("layers")).toArray().isEmpty());
    QVERIFY(openKestrelLighting());
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QImage said = settled([](const QImage &image) { return colourIn(image, toastArea, warningToast, 12).has_value(); });
    QVERIFY(!said.isNull());
    QVERIFY(said.save(shots.filePath(QStringLiteral("layers-refused.png"))));

    // The top layer green: refused again, and nothing said anew.
    const QString refusal = QStringLiteral("Set custom layers failed");
    m_output += QString::fromUtf8(m_program.readAll());
    const int refusals = int(m_output.count(refusal));
    QVERIFY(refusals > 0);
    QVERIFY(pickPreset([](const QColor &colour) {
        return colour.toHsv().hsvSaturation() > 200 && colour.value() > 200 && hueNear(colour, 120);
    }));
    QVERIFY2(waitForOutput(refusal, refusals + 1), qPrintable(m_output));

    // Its bin: seven left, which the Kestrel takes.
    QVERIFY(hoverLayerRow(0));
    QVERIFY(clickAt(layerRemoveButton(0)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(waitForOutput(takenAgain), qPrintable(m_output));
    const auto onKestrel = [&] {
        QStringList colours;
        for (const QJsonValue &layer : kestrelLighting().value(QStringLiteral("layers")).toArray())
            colours.append(layer[QStringLiteral("colors")].toArray().first().toString());
        return colours;
    };
    // The profile's layers but its first, in its order.
    QTRY_COMPARE_WITH_TIMEOUT(onKestrel(), (QStringList{"#ffaa00", "#aaff00", "#00ff55", "#00ffff", "#0055ff", "#aa00ff",
                                                        "#ff0099"}),
                              20000);
    const QImage taken = settled([](const QImage &image) { return colourIn(image, toastArea, successToast, 12).has_value(); });
    QVERIFY(!taken.isNull());
    QVERIFY(taken.save(shots.filePath(QStringLiteral("layers-refused-then-taken.png"))));
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_output.count(notTaken), 1);
}

namespace {

// A pixel that two grabs show differently, beyond a glyph edge's level or two.
bool changedAt(const QImage &before, const QImage &after, int x, int y)
{
    return !colourNear(before.pixelColor(x, y), after.pixelColor(x, y), 32);
}

// The pixels of `area` that changed between the grabs lie only within
// `reach` of `at`, and enclose it: a frame round the key or LED there.
// What they do, told in `seen`.
bool framedAt(const QImage &before, const QImage &after, const QRect &area, const QPoint &at, int reach,
              QString *seen)
{
    QRect changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (changedAt(before, after, x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    const auto reached = [&](int dx, int dy) {
        for (int step = 1; step <= reach; ++step) {
            if (changedAt(before, after, at.x() + dx * step, at.y() + dy * step))
                return true;
        }
        return false;
    };
    const QRect near(at - QPoint(reach, reach), at + QPoint(reach, reach));
    *seen = QStringLiteral("changed (%1, %2) %3 x %4 for (%5, %6)")
                .arg(changed.x())
                .arg(changed.y())
                .arg(changed.width())
                .arg(changed.height())
                .arg(at.x())
                .arg(at.y());
    return !changed.isEmpty() && near.contains(changed) && reached(1, 0) && reached(-1, 0) && reached(0, 1)
           && reached(0, -1);
}

} // namespace

void TestMainWindowGui::customFramesLieOnTheirKeys_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("model");
    // The lighting's sub-screen, and the key or LED clicked, where it lies
    // in the box of the custom tab's picture: the keyboards' R, the mice's
    // logo.
    QTest::addColumn<int>("subScreen");
    QTest::addColumn<QPointF>("key");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("backend");
    struct Model
    {
        const char *setup;
        const char *name;
        int subScreen;
        QPointF key;
    };
    const Model models[] = {{"kestrel", "Kestrel", 0, {0.220, 0.583}},
                            {"merlin", "Merlin", 0, {0.2605, 0.460}},
                            {"falcon-arc", "Falcon Arc", 2, {0.507, 0.684}},
                            {"falcon-even", "Falcon Even", 2, {0.507, 0.684}}};
    forEachScaleAndSceneGraph([&](const QString &name, double scale, const QString &backend) {
        for (const Model &model : models)
            QTest::newRow(qPrintable(QString::fromLatin1(model.setup) + QLatin1Char('-') + name))
                << QString::fromLatin1(model.setup) << QString::fromLatin1(model.name) << model.subScreen << model.key
                << scale << backend;
    });
}

// The custom tab's frames at the desktop's scale, with either scene graph:
// with a layer added, the pointer on the keyboard's R (the mouse's logo)
// outlines it, and a click leaves it framed once the pointer has gone; the
// rest of the picture and the help above it stay as they were.
void TestMainWindowGui::customFramesLieOnTheirKeys()
{
    QFETCH(QString, setup);
    QFETCH(QString, model);
    QFETCH(int, subScreen);
    QFETCH(QPointF, key);
    const std::optional<SmallWindow> window = startAtTheScale({setup}, 1);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    m_steadyPart = QRect(QPoint(0, 0), w.at(548, w.logical.height()));
    QVERIFY2(chooseDevice(w.at(80 + (w.logical.width() - 96) / 4, 200), QStringLiteral("Device(") + model),
             qPrintable(m_output));
    const QPoint lighting = w.at(120, 132 + 56 * subScreen);
    QVERIFY(clickUntil(lighting, [&](const QImage &image) { return accentAt(image, lighting); }));
    const QPoint custom = w.at(445, 122);
    QVERIFY(clickUntil(custom, [&](const QImage &image) { return accentAt(image, custom); }));
    const QPoint firstRow = w.at(300, 212);
    QVERIFY(clickUntil(w.at(520, 172), [&](const QImage &image) { return image.pixelColor(firstRow) != panelBackground; }));

    // The picture area right of the panel, the help at its top.
    const QRect area(w.at(548 + 24, 104), w.at(w.logical.width() - 8, w.logical.height() - 1));
    const QImage before = settled([](const QImage &) { return true; });
    QVERIFY(!before.isNull());
    const std::optional<QRect> picture = pictureBox(before, area, w.at(0, 16).y());
    QVERIFY(picture);
    const QPoint at(picture->x() + qRound(key.x() * picture->width()), picture->y() + qRound(key.y() * picture->height()));
    const int reach = w.at(0, 40).y();
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QString prefix = QStringLiteral("frames-") + QString::fromLatin1(QTest::currentDataTag());
    // What each step showed is kept, framed or not.
    const auto framed = [&](const QString &step, QString *seen) {
        const QImage shown = settled([&](const QImage &image) { return framedAt(before, image, area, at, reach, seen); });
        (shown.isNull() ? grab() : shown).save(shots.filePath(prefix + QLatin1Char('-') + step + QStringLiteral(".png")));
        return !shown.isNull();
    };
    QString hoverSeen;
    QVERIFY(pointerTo(onScreen(at)));
    const bool hovered = framed(QStringLiteral("hovered"), &hoverSeen);
    QString pickSeen;
    QVERIFY(button("click"));
    QVERIFY(pointerTo(offWindow));
    const bool picked = framed(QStringLiteral("picked"), &pickSeen);
    QVERIFY2(hovered && picked, qPrintable(QStringLiteral("hovered: %1, %2; picked: %3, %4")
                                               .arg(hovered ? QStringLiteral("framed") : QStringLiteral("not framed"),
                                                    hoverSeen, picked ? QStringLiteral("framed") : QStringLiteral("not framed"),
                                                    pickSeen)));
}

void TestMainWindowGui::customHelpClearOfTheMousePicture_data()
{
    addSmallWindowRows();
    QTest::newRow("1360x864") << 1.0;
}

// The Falcon Arc's custom tab, in the first start's window and in the small
// ones: its help lies above the mouse's picture, a band of the plain ground
// between them, across the whole picture area.
void TestMainWindowGui::customHelpClearOfTheMousePicture()
{
    const std::optional<SmallWindow> window =
        startInASmallWindow({QStringLiteral("kestrel"), QStringLiteral("falcon-arc")}, 2);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    const QPoint falcon = w.at(w.logical.width() - 8 - (w.logical.width() - 96) / 4, 200);
    QVERIFY2(chooseDevice(falcon, QStringLiteral("Device(Falcon Arc")), qPrintable(m_output));
    // The mouse's third sub-screen, then the custom tab.
    QVERIFY(clickUntil(w.at(120, 244), [&](const QImage &image) { return accentAt(image, w.at(120, 244)); }));
    QVERIFY(clickUntil(w.at(445, 122), [&](const QImage &image) { return accentAt(image, w.at(445, 122)); }));

    // Rows of the picture area (right of the panel, below the header) that
    // hold nothing but the ground; the help's lines are closer than 16.
    const QRect area(w.at(548 + 24, 104), w.at(w.logical.width() - 8, w.logical.height() - 1));
    const auto plain = [&](const QImage &image, int y) { return plainRow(image, y, area.left(), area.right()); };
    QString layout;
    const QImage shown = settled([&](const QImage &image) {
        int y = area.top();
        while (y <= area.bottom() && plain(image, y))
            ++y;
        const int helpTop = y;
        int band = 0;
        while (y <= area.bottom() && band < w.at(0, 16).y()) {
            band = plain(image, y) ? band + 1 : 0;
            ++y;
        }
        while (y <= area.bottom() && plain(image, y))
            ++y;
        const int pictureTop = y;
        int pictureRows = 0;
        while (y <= area.bottom()) {
            pictureRows += plain(image, y) ? 0 : 1;
            ++y;
        }
        layout = QStringLiteral("help from %1, picture from %2, %3 rows").arg(helpTop).arg(pictureTop).arg(pictureRows);
        // The help begins at the area's top and the picture fills most of
        // what is left below the band.
        return helpTop < area.top() + w.at(0, 24).y() && pictureRows > (area.bottom() - pictureTop) / 2;
    });
    QVERIFY2(!shown.isNull(), qPrintable(layout));
    QVERIFY(shown.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                           .filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-mouse-custom-help.png"))));
}

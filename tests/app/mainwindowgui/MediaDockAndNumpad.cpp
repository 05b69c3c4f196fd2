// The media dock's idle image and the numpad's key pictures by clicks, their
// crops, and the picture's file dialog.

#include "app/mainwindowgui/MainWindowGui.h"
#include "common/TestGif.h"
#include "common/TestPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTransform>

#include <cmath>
#include <csignal>

#include <sys/stat.h>

namespace {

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

} // namespace

QString TestMainWindowGui::dockScreensaverHash() const
{
    const QJsonArray images =
            emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("images")).toArray();
    for (const QJsonValue &image : images) {
        if (image.toObject().value(QStringLiteral("type")).toString() == QLatin1String("Screensaver"))
            return image.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("sha256")).toString();
    }
    return {};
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

// The numpad key picture's Custom tab and its plus cell.
const QPoint numpadCustomTab(416, 351);
const QPoint numpadPlusCell(380, 396);

bool TestMainWindowGui::pickNumpadPicture(const QString &picture, QString *before, const QString &shot)
{
    if (!startProgram({QStringLiteral("kestrel")}, 1) || !openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 1)
        || !QTest::qWaitFor([&] { return !numpadPictureHash(emulated(kestrelModelId), numpadImage3Id).isEmpty(); },
                            20000))
        return false;
    *before = numpadPictureHash(emulated(kestrelModelId), numpadImage3Id);
    const auto clickAndSee = [&](const QPoint &at, const QPoint &accent) {
        return clickAt(at) && pointerTo(offWindow)
               && !settled([&](const QImage &image) { return accentAt(image, accent); }).isNull();
    };
    return !settled([](const QImage &image) { return accentAt(image, numpadImage3Key); }).isNull()
           && clickAndSee(numpadImage3Key, numpadImageCorner) && clickAndSee(numpadImageSelector, numpadFifthCell)
           && clickAndSee(numpadCustomTab, numpadCustomTab) && clickAt(numpadPlusCell)
           && enterInFileDialog(picture, shot);
}

// A picture of the user's own, picked by its absolute path in the file
// dialog of the numpad key's Custom pictures, goes to the module on Apply.
void TestMainWindowGui::fileDialogOfNumpadPicture()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/green key.png"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(QColor(0x16, 0xA1, 0x63));
    QVERIFY(green.save(picture));
    QString solid;
    QVERIFY2(pickNumpadPicture(picture, &solid, QStringLiteral("81-file-dialog-numpad-picture.png")), qPrintable(m_output));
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

namespace {

// A picture white at one end, `share` of its long side, black elsewhere: a
// crop at that end takes white alone, its middle black.
QImage endPicture(const QSize &size, double share)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const bool wide = size.width() > size.height();
    const int end = int(share * (wide ? size.width() : size.height()));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if ((wide ? x : y) < end)
                picture.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return picture;
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// What a numpad key holds of a picture of one colour: 120 x 120, as JPEG.
QString numpadKeyHashOf(const QColor &colour)
{
    QImage key(120, 120, QImage::Format_RGB32);
    key.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "JPG").write(key.transformed(QTransform().rotate(90), Qt::FastTransformation));
    return sha256(bytes);
}

// What the dock holds of an idle picture of one colour: 320 x 240 in RGB565.
QString dockPictureHashOf(bool white)
{
    return sha256(QByteArray(320 * 240 * 2, white ? char(0xFF) : char(0x00)));
}

// The crop editor's picture area in the numpad key's popup (324 x 324 where
// the popup's preview, 70 x 70 and centred, begins) and in the dock's
// (324 x 243).
const QPoint numpadPopupPreview(524, 282);
const QRect numpadEditorArea(362, 247, 324, 324);
const QRect dockEditorArea(560, 461, 324, 243);
const QPoint dockPlusCell(578, 565);

// The crop frame (its accent border and handles) in `area`.
std::optional<QRect> cropFrameIn(const QImage &image, const QRect &area)
{
    return accentBox(image, area);
}

// The crop of the key's or the dock's picture as the profile stores it.
QRectF storedCrop(const QString &record)
{
    const QJsonDocument document = QJsonDocument::fromJson(record.toUtf8());
    QJsonObject crop;
    std::function<void(const QJsonValue &)> find = [&](const QJsonValue &value) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (object.contains(QStringLiteral("cropRect")))
                crop = object.value(QStringLiteral("cropRect")).toObject();
            for (const QJsonValue &child : object)
                find(child);
        } else if (value.isArray()) {
            for (const QJsonValue &child : value.toArray())
                find(child);
        }
    };
    find(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    return {crop.value(QStringLiteral("x")).toDouble(-1), crop.value(QStringLiteral("y")).toDouble(-1),
            crop.value(QStringLiteral("width")).toDouble(-1), crop.value(QStringLiteral("height")).toDouble(-1)};
}

} // namespace

// A picture twenty times as wide as high on a numpad key: picked in its
// Custom tab and applied, the key gets its middle; the crop editor shows it
// whole, the frame a square over it, Left takes the frame to the picture's
// left end, and Save and Apply put that end on the key. Opened again, the
// editor shows the frame there; the profile keeps it over a restart, and
// the fresh device gets it again.
void TestMainWindowGui::numpadKeyCropOfAWidePicture()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/wide.png"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QVERIFY(endPicture(QSize(2000, 100), 0.15).save(picture));
    QString solid;
    QVERIFY2(pickNumpadPicture(picture, &solid), qPrintable(m_output));
    // Chosen, whole: the preview shows its middle, black; Apply is enabled
    // once the picture is in the store.
    QVERIFY(!settled([](const QImage &image) {
                return !fileDialogShown(image) && darkAt(image, numpadPopupPreview)
                       && accentAt(image, numpadApply);
            }).isNull());
    QVERIFY(clickAt(numpadApply));
    QVERIFY(pointerTo(offWindow));
    const QString white = numpadKeyHashOf(Qt::white);
    const QString black = numpadKeyHashOf(Qt::black);
    QTRY_COMPARE_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id), black, 20000);

    // The editor: the whole picture, a strip across the area, its white end
    // dimmed at the left; the frame a small square in the middle.
    QVERIFY(clickAt(numpadPopupPreview));
    QVERIFY(pointerTo(offWindow));
    const QPoint strip(numpadEditorArea.left() + 40, numpadEditorArea.center().y());
    const QImage opened = settled([&](const QImage &image) {
        const QColor end = image.pixelColor(strip);
        const std::optional<QRect> frame = cropFrameIn(image, numpadEditorArea);
        return end.red() > 100 && end.red() < 160 && frame && std::abs(frame->center().x() - numpadEditorArea.center().x()) < 4;
    });
    QVERIFY2(!opened.isNull(), qPrintable(m_output));
    QVERIFY(opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("72-crop-numpad-wide.png"))));
    const std::optional<QRect> middle = cropFrameIn(opened, numpadEditorArea);
    QVERIFY(middle->width() < 40 && middle->height() < 40);

    // To the left end, 5 pixels a key.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("40"), QStringLiteral("--delay"),
                     QStringLiteral("20"), QStringLiteral("Left")}));
    const QImage atEnd = settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, numpadEditorArea);
        return frame && frame->left() <= numpadEditorArea.left() + 1 && image.pixelColor(strip).red() > 100;
    });
    QVERIFY2(!atEnd.isNull(), qPrintable(m_output));
    QVERIFY(atEnd.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("72-crop-numpad-wide-left-end.png"))));
    // Framed, undimmed: white.
    const std::optional<QRect> framed = cropFrameIn(atEnd, numpadEditorArea);
    QCOMPARE(atEnd.pixelColor(framed->center()).red(), 255);
    QVERIFY2(saveAndApplyTheNumpadCrop(white), qPrintable(m_output));

    // Opened again, the frame is where it was left.
    QVERIFY(clickAt(numpadPopupPreview));
    QVERIFY(pointerTo(offWindow));
    const QImage again = settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, numpadEditorArea);
        return frame && frame->left() <= numpadEditorArea.left() + 1;
    });
    QVERIFY2(!again.isNull(), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("Return")}));

    QVERIFY(stopProgram());
    QString stored;
    for (const QString &id : storedOrder())
        stored += storedNumpadPicture(storedProfile(id), QStringLiteral("Key_NumpadImage3"));
    const QRectF crop = storedCrop(stored);
    QVERIFY2(std::abs(crop.x()) < 1e-9 && std::abs(crop.y()) < 1e-9 && std::abs(crop.width() - 0.05) < 0.001
                 && std::abs(crop.height() - 1) < 1e-9,
             qPrintable(stored));
    QVERIFY2(restartProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    // The fresh device gets the profile's pictures: white on that key.
    QTRY_COMPARE_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id), white, 20000);
}

namespace {

// A picture file of `bytes` at `path`, its folder made.
bool writePicture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool TestMainWindowGui::saveAndApplyTheNumpadCrop(const QString &keyHash)
{
    if (!keys({QStringLiteral("Return")}))
        return false;
    const bool saved = !settled([](const QImage &image) {
                            return image.pixelColor(numpadPopupPreview).red() > 200 && accentAt(image, numpadApply);
                        }).isNull();
    return saved && clickAt(numpadApply) && pointerTo(offWindow) && QTest::qWaitFor([&] {
               return numpadPictureHash(emulated(kestrelModelId), numpadImage3Id) == keyHash;
           }, 20000);
}

// Of endPicture(400 x 1600): four times as high as wide, white at the top.
bool TestMainWindowGui::storedUpright(const QString &folder) const
{
    const QDir store(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/assets/") + folder));
    const QStringList assets = store.entryList({QStringLiteral("*.tvasset")}, QDir::Files)
                                       .filter(QRegularExpression(QStringLiteral("^[^_]*\\.tvasset$")));
    if (assets.size() != 1)
        return false;
    const QImage stored = QImageReader(store.filePath(assets.first())).read();
    return stored.size() == QSize(512, 2048) && stored.pixelColor(256, 100).red() > 200
           && stored.pixelColor(256, 1900).red() < 50;
}

bool TestMainWindowGui::applyDockPicture(const QString &picture)
{
    if (!startProgram({QStringLiteral("kestrel")}, 1) || !openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2)
        || !QTest::qWaitFor([&] { return !dockScreensaverHash().isEmpty(); }, 20000)
        || settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; }).isNull()
        || !clickAt(dockSelector) || !pointerTo(offWindow)
        || settled([](const QImage &image) { return image.pixelColor(dockApplyButton) == accent500; }).isNull()
        || !clickAt(dockPlusCell) || !enterInFileDialog(picture))
        return false;
    const bool chosen = !settled([](const QImage &image) {
                             return !fileDialogShown(image) && darkAt(image, dockPreviewArea.center())
                                    && image.pixelColor(dockApplyButton) == accent500;
                         }).isNull();
    return chosen && clickAt(dockApplyButton) && pointerTo(offWindow)
           && QTest::qWaitFor([&] { return dockScreensaverHash() == dockPictureHashOf(false); }, 20000);
}

QImage TestMainWindowGui::openDockEditorOnAColumn()
{
    if (!clickAt(dockPreviewArea.center()) || !pointerTo(offWindow))
        return {};
    const QPoint top(dockEditorArea.center().x(), dockEditorArea.top() + 20);
    const QPoint beside(dockEditorArea.center().x() - 45, dockEditorArea.top() + 20);
    return settled([&](const QImage &image) {
        const QColor end = image.pixelColor(top);
        const std::optional<QRect> frame = cropFrameIn(image, dockEditorArea);
        return end.red() > 100 && end.red() < 160 && darkAt(image, beside) && frame
               && std::abs(frame->center().y() - dockEditorArea.center().y()) < 4;
    });
}

QImage TestMainWindowGui::dragDockFrameToTheTop(const QPoint &from)
{
    const QPoint grip = onScreen(from);
    if (!pointerTo(grip) || !button("mousedown"))
        return {};
    for (int step = 1; step <= 8; ++step) {
        if (!pointerTo(grip - QPoint(0, 25 * step)))
            return {};
    }
    if (!button("mouseup") || !pointerTo(offWindow))
        return {};
    return settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, dockEditorArea);
        return frame && frame->top() <= dockEditorArea.top() + 1;
    });
}

bool TestMainWindowGui::saveAndApplyTheDockCrop(bool white)
{
    if (!keys({QStringLiteral("Return")}))
        return false;
    const bool saved = !settled([&](const QImage &image) {
                            return (image.pixelColor(dockPreviewArea.center()).red() > 200) == white
                                   && image.pixelColor(dockApplyButton) == accent500;
                        }).isNull();
    return saved && clickAt(dockApplyButton) && pointerTo(offWindow)
           && QTest::qWaitFor([&] { return dockScreensaverHash() == dockPictureHashOf(white); }, 20000);
}

// A picture three times as high as wide as the dock's idle picture: picked
// and applied, the dock gets its middle; the crop editor shows it whole, a
// frame of the dock's shape over it, dragged up to the picture's top, and
// Save and Apply put that end on the dock. Opened again the frame is there.
void TestMainWindowGui::dockIdleCropOfATallPicture()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/tall.png"));
    QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
    QVERIFY(endPicture(QSize(100, 300), 0.3).save(picture));
    QVERIFY2(applyDockPicture(picture), qPrintable(m_output));
    const QImage opened = openDockEditorOnAColumn();
    QVERIFY2(!opened.isNull(), qPrintable(m_output));
    QVERIFY(opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("73-crop-dock-tall.png"))));
    const QImage atTop = dragDockFrameToTheTop(cropFrameIn(opened, dockEditorArea)->center());
    QVERIFY2(!atTop.isNull(), qPrintable(m_output));
    QVERIFY(atTop.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("73-crop-dock-tall-top.png"))));
    QCOMPARE(atTop.pixelColor(cropFrameIn(atTop, dockEditorArea)->center()).red(), 255);
    QVERIFY2(saveAndApplyTheDockCrop(true), qPrintable(m_output));

    QVERIFY(clickAt(dockPreviewArea.center()));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) {
                const std::optional<QRect> frame = cropFrameIn(image, dockEditorArea);
                return frame && frame->top() <= dockEditorArea.top() + 1;
            }).isNull());
}

// A phone's photo on the dock: a JPEG whose pixels lie on their side, 1600 x
// 400, with the Exif orientation that shows them upright, 400 x 1600 and
// white at the top. Picked and applied, the store holds it upright and the
// dock gets its middle; the crop editor shows a column, the frame 60 x 45
// over it, whose corner's handle resizes it. Shrunk to its least size and
// dragged by its middle (where its handles once took the press) it goes up
// to the top, and Save and Apply put the white top on the dock.
void TestMainWindowGui::dockIdleCropOfATurnedPhoto()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/phone.jpg"));
    QVERIFY(writePicture(picture, TestPictures::orientedJpeg(endPicture(QSize(400, 1600), 0.3), 6)));
    QVERIFY2(applyDockPicture(picture), qPrintable(m_output));
    QVERIFY(storedUpright(QStringLiteral("media_dock")));

    const QImage opened = openDockEditorOnAColumn();
    QVERIFY2(!opened.isNull(), qPrintable(m_output));
    QVERIFY(opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("74-crop-dock-photo.png"))));
    // The frame and its handles' squares, 4 px beyond it.
    const std::optional<QRect> largest = cropFrameIn(opened, dockEditorArea);
    QVERIFY2(std::abs(largest->width() - 69) <= 3 && std::abs(largest->height() - 54) <= 3,
             qPrintable(QStringLiteral("%1 x %2").arg(largest->width()).arg(largest->height())));

    // Its bottom-right corner's square pulled in: the frame shrinks.
    const QPoint corner = onScreen(largest->bottomRight() - QPoint(4, 4));
    QVERIFY(pointerTo(corner) && button("mousedown"));
    for (int step = 1; step <= 4; ++step)
        QVERIFY(pointerTo(corner - QPoint(3 * step, 8 * step)));
    QVERIFY(button("mouseup"));
    QVERIFY(pointerTo(offWindow));
    const QImage pulled = settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, dockEditorArea);
        return frame && frame->width() <= largest->width() - 8 && frame->left() == largest->left();
    });
    QVERIFY2(!pulled.isNull(), qPrintable(m_output));

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("5"), QStringLiteral("--delay"),
                     QStringLiteral("20"), QStringLiteral("ctrl+minus")}));
    const QImage least = settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, dockEditorArea);
        return frame && frame->width() < 42;
    });
    QVERIFY2(!least.isNull(), qPrintable(m_output));
    QVERIFY(least.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("74-crop-dock-photo-least.png"))));
    const std::optional<QRect> small = cropFrameIn(least, dockEditorArea);

    // Dragged by its middle, up beyond the picture's top.
    const QImage atTop = dragDockFrameToTheTop(small->center());
    QVERIFY2(!atTop.isNull(), qPrintable(m_output));
    QVERIFY(atTop.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("74-crop-dock-photo-top.png"))));
    const std::optional<QRect> moved = cropFrameIn(atTop, dockEditorArea);
    // Moved, not resized: its size kept, white inside.
    QVERIFY2(std::abs(moved->width() - small->width()) <= 1, qPrintable(QString::number(moved->width())));
    QCOMPARE(atTop.pixelColor(moved->center()).red(), 255);

    QVERIFY2(saveAndApplyTheDockCrop(true), qPrintable(m_output));
}

// The picture of dockIdleCropOfATurnedPhoto as an editor keeps it: a PNG,
// 1600 x 400 on its side, with the eXIf orientation that shows it upright,
// white at the top. On a numpad key, then on the dock: picked and applied,
// each store holds it upright and the device gets its black middle; each
// crop editor shows a column, whose frame taken to the top puts the white
// top on the key and on the dock.
void TestMainWindowGui::numpadKeyAndDockTakeATurnedPng()
{
    const QString picture = m_home->filePath(QStringLiteral("pictures/phone.png"));
    QVERIFY(writePicture(picture, TestPictures::orientedPng(endPicture(QSize(400, 1600), 0.3), 6)));

    QString solid;
    QVERIFY2(pickNumpadPicture(picture, &solid), qPrintable(m_output));
    QVERIFY(!settled([](const QImage &image) {
                return !fileDialogShown(image) && darkAt(image, numpadPopupPreview) && accentAt(image, numpadApply);
            }).isNull());
    QVERIFY(storedUpright(QStringLiteral("numpad")));
    QVERIFY(clickAt(numpadApply));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(numpadPictureHash(emulated(kestrelModelId), numpadImage3Id), numpadKeyHashOf(Qt::black),
                              20000);
    // The editor: a column, its white top dimmed, the frame a square in its
    // middle; beside the column the ground.
    QVERIFY(clickAt(numpadPopupPreview));
    QVERIFY(pointerTo(offWindow));
    const QPoint top(numpadEditorArea.center().x(), numpadEditorArea.top() + 20);
    const QPoint beside(numpadEditorArea.center().x() - 60, numpadEditorArea.top() + 20);
    const QImage column = settled([&](const QImage &image) {
        const QColor end = image.pixelColor(top);
        const std::optional<QRect> frame = cropFrameIn(image, numpadEditorArea);
        return end.red() > 100 && end.red() < 160 && darkAt(image, beside) && frame
               && std::abs(frame->center().y() - numpadEditorArea.center().y()) < 4;
    });
    QVERIFY2(!column.isNull(), qPrintable(m_output));
    QVERIFY(column.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("75-crop-numpad-png.png"))));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("40"), QStringLiteral("--delay"),
                     QStringLiteral("20"), QStringLiteral("Up")}));
    const QImage atTop = settled([&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, numpadEditorArea);
        return frame && frame->top() <= numpadEditorArea.top() + 1 && image.pixelColor(frame->center()).red() == 255;
    });
    QVERIFY2(!atTop.isNull(), qPrintable(m_output));
    QVERIFY2(saveAndApplyTheNumpadCrop(numpadKeyHashOf(Qt::white)), qPrintable(m_output));
    QVERIFY(!grab(QStringLiteral("75-numpad-png-applied.png")).isNull());

    // The dock, on a start of its own.
    QVERIFY(stopProgram());
    m_output.clear();
    QVERIFY2(applyDockPicture(picture), qPrintable(m_output));
    QVERIFY(storedUpright(QStringLiteral("media_dock")));
    const QImage opened = openDockEditorOnAColumn();
    QVERIFY2(!opened.isNull(), qPrintable(m_output));
    QVERIFY(opened.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("75-crop-dock-png.png"))));
    const QImage dockTop = dragDockFrameToTheTop(cropFrameIn(opened, dockEditorArea)->center());
    QVERIFY2(!dockTop.isNull(), qPrintable(m_output));
    QVERIFY2(saveAndApplyTheDockCrop(true), qPrintable(m_output));
}

namespace {

// The dock's times beside "Show idle image after" and "Turn off screen
// after", right in the panel.
const QPoint dockIdleTimeBox(480, 334);
const QPoint dockTurnOffTimeBox(480, 636);

// Where the digits of a number field at `box` are drawn, and their light
// pixels: more with every digit shown, whatever the caret (of the accent
// colour) does.
QRect digitsArea(const QPoint &box)
{
    return QRect(box.x() - 50, box.y() - 10, 71, 21);
}

int digitPixels(const QImage &image, const QPoint &box)
{
    const QRect area = digitsArea(box);
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            light += colour.red() > 150 && colour.blue() > 150 && std::abs(colour.red() - colour.blue()) < 30 ? 1 : 0;
        }
    }
    return light;
}

} // namespace

// "Show idle image after" 30 s on the Kestrel's dock, its field typed into
// and pasted into as a user does: " 7" at a hand's pace, a blank first,
// reaches the dock as 7; " 9 " pasted from another program's copy as 9;
// 2457 at a hand's pace, 2 and 24 reaching the dock on the way, shows each
// of its four digits and is refused whole by Return with a word on the
// range, the dock back at 9, which the profile keeps.
void TestMainWindowGui::dockTimeTakesBlanksAndNamesEveryDigit()
{
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
    const auto deviceTime = [&] {
        return emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("activateAfter")).toInt(-1);
    };
    QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), 30, 20000);
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; }).isNull());
    const QPoint box = dockIdleTimeBox;
    const QPoint rest = box + QPoint(0, 40);

    // The blank is read before the 7 comes.
    QVERIFY(clickAt(box));
    QVERIFY(keys({QStringLiteral("ctrl+a")}));
    QVERIFY2(keyRead(QStringLiteral("space"), rest), qPrintable(m_output));
    QVERIFY(keys({QStringLiteral("7")}));
    QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), 7, 20000);
    QVERIFY(keys({QStringLiteral("Return")}));

    QProcess copied;
    copied.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    QVERIFY(copied.waitForStarted());
    copied.write(" 9 ");
    copied.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(clipboardText(), QStringLiteral(" 9 "), 10000);
    QVERIFY(clickAt(box));
    QVERIFY(keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
    QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), 9, 20000);
    copied.kill();
    copied.waitForFinished();
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return digitPixels(image, box) > 0; }).isNull());

    // Each digit shows as it is read; the device takes those in range.
    // Counted from the marked text, drawn dark on the accent, once the mark
    // is drawn: wider than the caret.
    QVERIFY(clickAt(box));
    QVERIFY2(keyRead(QStringLiteral("ctrl+a"), rest), qPrintable(m_output));
    const QImage marked = settled([&](const QImage &image) {
        const std::optional<QRect> mark = accentBox(image, digitsArea(box));
        return mark && mark->width() > 4;
    });
    QVERIFY(!marked.isNull());
    int shown = digitPixels(marked, box);
    for (const QString &digit : {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("7")}) {
        QVERIFY2(keyRead(digit, rest), qPrintable(m_output));
        const QImage read = settled([&](const QImage &image) { return digitPixels(image, box) > shown; });
        QVERIFY2(!read.isNull(), qPrintable(QStringLiteral("%1 not shown").arg(digit)));
        shown = digitPixels(read, box);
        if (digit == QLatin1String("2") || digit == QLatin1String("4"))
            QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), digit == QLatin1String("2") ? 2 : 24, 20000);
    }
    QVERIFY(!grab(QStringLiteral("mediadock-idle-time-2457-typed.png")).isNull());
    QVERIFY(keys({QStringLiteral("Return")}));
    const QRect tipArea(box.x() - 80, box.y() - 70, 380, 60);
    QVERIFY2(waitForImage([&](const QImage &image) { return buttonIn(image, tipArea, Qt::white).has_value(); }),
             qPrintable(m_output));
    QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), 9, 20000);
    QVERIFY(!grab(QStringLiteral("mediadock-idle-time-2457-refused.png")).isNull());

    QVERIFY(stopProgram());
    QCOMPARE(deviceTime(), 9);
    const QByteArray stored = QJsonDocument(storedProfile(storedOrder().value(0))).toJson(QJsonDocument::Compact);
    QVERIFY2(stored.contains("\"screensaverTimeout\":{\"count\":9}"), stored.constData());
}

// "Show idle image after" 30 s and "Turn off screen after" 60 s on the
// Kestrel's dock: 999 typed at a hand's pace into one and, on a second
// start, into the other, 9 and 99 reaching the dock on the way, and the
// program quit on SIGTERM each time with the field still in its editing:
// once the program has ended the dock holds 30 and 60 s again, as the
// profile file has them.
void TestMainWindowGui::mediaDockTimesLeftByTheQuitKeepTheTimesBefore()
{
    const struct
    {
        const char *field;
        const char *shot;
        QPoint box;
        QString held;
        QByteArray stored;
        int before;
    } fields[] = {
        {"idle image", "mediadock-idle-time-left-by-the-quit.png", dockIdleTimeBox, QStringLiteral("activateAfter"),
         "\"screensaverTimeout\":{\"count\":30}", 30},
        {"screen off", "mediadock-screen-off-time-left-by-the-quit.png", dockTurnOffTimeBox, QStringLiteral("turnOffAfter"),
         "\"screenTurnOffTimeout\":{\"count\":60}", 60},
    };
    for (const auto &field : fields) {
        m_output.clear();
        QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
        QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
        const auto deviceTime = [&] {
            return emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(field.held).toInt(-1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(deviceTime(), field.before, 20000);
        QVERIFY2(!settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; }).isNull(),
                 field.field);
        QVERIFY2(typeAtAHandsPace(field.box, QStringLiteral("999"), 1, 240, deviceTime), field.field);
        QVERIFY(!grab(QLatin1String(field.shot)).isNull());
        QVERIFY(stopProgram());
        QCOMPARE(m_program.exitCode(), 0);
        QCOMPARE(deviceTime(), field.before);
        const QByteArray stored = QJsonDocument(storedProfile(storedOrder().value(0))).toJson(QJsonDocument::Compact);
        QVERIFY2(stored.contains(field.stored), stored.constData());
    }
}


// A logout's signals right after a menu colour preset is clicked on the
// Kestrel's dock: SIGHUP alone, as a closed terminal sends it, or with
// SIGTERM, as a session's end may send both at once; and SIGHUP to a start
// piped into `tee`, which the closed terminal ended first, both streams on
// the pipe. The program quits as it does on any request, through its
// writes: the dock and the profile keep the green, the log file tells the
// whole quit, and its lock and socket in the runtime folder go with it.
void TestMainWindowGui::dockMenuColourKeptOverTheSessionsEnd_data()
{
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<bool>("readerGone");
    QTest::newRow("SIGHUP") << QList<int>{SIGHUP} << false;
    QTest::newRow("SIGHUP and SIGTERM at once") << QList<int>{SIGHUP, SIGTERM} << false;
    QTest::newRow("SIGHUP, the pipe's reader gone") << QList<int>{SIGHUP} << true;
}

void TestMainWindowGui::dockMenuColourKeptOverTheSessionsEnd()
{
    QFETCH(QList<int>, sent);
    QFETCH(bool, readerGone);
    // The program's output goes through a pipe whose reader (cat, as a
    // terminal's tee) passes it on to the test until it is killed.
    const QString pipe = m_home->filePath(QStringLiteral("output.fifo"));
    const QString readerPid = m_home->filePath(QStringLiteral("reader.pid"));
    if (readerGone) {
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        m_programWrapper = {QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("cat '%1' & echo $! > '%2'; exec \"$0\" \"$@\" > '%1' 2>&1").arg(pipe, readerPid)};
    }
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
    const auto deviceColour = [&] {
        return emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("menuColor")).toString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!deviceColour().isEmpty(), 20000);
    QVERIFY(deviceColour() != QLatin1String("#00ff00"));
    const QDir runtime(m_home->filePath(QStringLiteral("runtime")));
    QVERIFY(runtime.exists(QStringLiteral("Tavrin.lock")) && runtime.exists(QStringLiteral("Tavrin.socket")));
    QVERIFY(!settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; }).isNull());

    // Sent as soon as the window shows the green: the click has been taken.
    const QColor green(0x00, 0xFF, 0x00);
    QVERIFY(clickUntil(dockGreenPreset, [&](const QImage &image) { return image.pixelColor(dockMenuColourTile) == green; }));
    if (readerGone) {
        QFile pidFile(readerPid);
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const pid_t reader = pid_t(pidFile.readAll().trimmed().toInt());
        QVERIFY(reader > 0);
        QCOMPARE(::kill(reader, SIGKILL), 0);
        // Its end closes the pipe's last reader; the program, its parent
        // now, leaves it a zombie.
        QVERIFY(waitUntil([&] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(reader));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        }));
    }
    for (const int signal : std::as_const(sent))
        QCOMPARE(::kill(pid_t(m_program.processId()), signal), 0);
    QVERIFY(waitUntil([this] { return m_program.state() == QProcess::NotRunning; }));
    m_output += QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
    // What the pipe no longer took the log file has.
    QString told = m_output;
    if (readerGone) {
        const QDir logs(m_home->filePath(QStringLiteral("data/Norvane/Tavrin/logs")));
        told.clear();
        for (const QString &name : logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
            QFile log(logs.filePath(name));
            QVERIFY(log.open(QIODevice::ReadOnly));
            told += QString::fromUtf8(log.readAll());
        }
    }
    QCOMPARE(told.count(QStringLiteral("Quit on signal ")), 1);
    QVERIFY2(told.contains(QStringLiteral("Cleanup completed. Proceeding with quit.")), qPrintable(told.right(4000)));
    QCOMPARE(deviceColour(), QStringLiteral("#00ff00"));
    const QByteArray stored = QJsonDocument(storedProfile(storedOrder().value(0))).toJson(QJsonDocument::Compact);
    QVERIFY2(stored.contains("\"menuColor\":\"#ff00ff00\""), stored.constData());
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.lock")));
    QVERIFY(!runtime.exists(QStringLiteral("Tavrin.socket")));
}

// The rows of a window smaller than the layouts were made for, as for the
// DPI page: on a 1024 x 600 screen, and at 150 % on a full HD one.
namespace {

// The dock's left button in the box of the media dock screen's picture.
const QPointF dockLeftButtonInPicture(0.039, 0.083);

// The face of the dock's button at `at`: as far as the dock's darker body
// on each side, at most `reach` away.
QRect buttonFace(const QImage &image, const QPoint &at, int reach)
{
    const auto face = [&](const QPoint &point) { return image.pixelColor(point).green() >= 50; };
    const auto edge = [&](const QPoint &step) {
        QPoint point = at;
        for (int taken = 0; taken < reach && face(point + step); ++taken)
            point += step;
        return point;
    };
    return QRect(QPoint(edge(QPoint(-1, 0)).x(), edge(QPoint(0, -1)).y()),
                 QPoint(edge(QPoint(1, 0)).x(), edge(QPoint(0, 1)).y()));
}

// The share of the pixels of `box` that two grabs show differently.
double changedShare(const QImage &before, const QImage &after, const QRect &box)
{
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!colourNear(before.pixelColor(x, y), after.pixelColor(x, y), 16))
                ++changed;
        }
    }
    return double(changed) / (box.width() * box.height());
}

double brightness(const QImage &image, const QRect &box)
{
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            sum += colour.red() + colour.green() + colour.blue();
        }
    }
    return sum / (3.0 * box.width() * box.height());
}

bool whiteAt(const QImage &image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    return colour.red() >= 0xf0 && colour.green() >= 0xf0 && colour.blue() >= 0xf0;
}

} // namespace

void TestMainWindowGui::dockHoverLiesOnWhatItMarks_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("backend");
    forEachScaleAndSceneGraph([](const QString &name, double scale, const QString &backend) {
        QTest::newRow(qPrintable(name)) << scale << backend;
    });
}

// The media dock's screen at the desktop's scale, with either scene graph:
// the pointer on the left button of the dock's picture lightens that
// button's whole face, and on the idle picture it darkens the picture to
// its foot with the pencil in its middle.
void TestMainWindowGui::dockHoverLiesOnWhatItMarks()
{
    const std::optional<SmallWindow> window = startAtTheScale({QStringLiteral("kestrel")}, 1);
    QVERIFY2(window, qPrintable(m_output));
    const SmallWindow &w = *window;
    QVERIFY2(chooseDevice(w.at(80 + (w.logical.width() - 96) / 4, 200), QStringLiteral("Device(Kestrel")),
             qPrintable(m_output));
    const QPoint dock = w.at(subScreenIcon(2).x(), subScreenIcon(2).y());
    QVERIFY(clickUntil(dock, [&](const QImage &image) { return accentAt(image, dock); }));
    const QRect selector(w.at(dockSelectorArea.x(), dockSelectorArea.y()),
                         w.size(dockSelectorArea.width(), dockSelectorArea.height()));
    const QImage before = settled([&](const QImage &image) { return image.pixelColor(selector.center()) != panelBackground; });
    QVERIFY(!before.isNull());
    const std::optional<QRect> picture =
        pictureBox(before, QRect(w.at(548 + 24, 104), w.at(w.logical.width() - 8, w.logical.height() - 1)), 0);
    QVERIFY(picture);
    const QPoint button(picture->x() + qRound(dockLeftButtonInPicture.x() * picture->width()),
                        picture->y() + qRound(dockLeftButtonInPicture.y() * picture->height()));
    const QRect face = buttonFace(before, button, w.at(0, 40).y());
    QVERIFY2(face.width() > w.at(16, 0).x() && face.height() > w.at(0, 16).y(),
             qPrintable(QStringLiteral("a face of %1 x %2").arg(face.width()).arg(face.height())));
    const QDir shots(QStringLiteral(TAVRIN_SCREENSHOTS));
    const QString prefix = QStringLiteral("dock-hover-") + QString::fromLatin1(QTest::currentDataTag());

    // What each hover showed is kept, in place or not.
    const auto hover = [&](const QPoint &at, const QString &step, const std::function<bool(const QImage &)> &inPlace) {
        if (!pointerTo(onScreen(at)))
            return false;
        const QImage shown = settled(inPlace);
        (shown.isNull() ? grab() : shown).save(shots.filePath(prefix + QLatin1Char('-') + step + QStringLiteral(".png")));
        return !shown.isNull();
    };
    const bool buttonLit = hover(button, QStringLiteral("button"), [&](const QImage &image) {
        return changedShare(before, image, face) > 0.85;
    });
    const QRect middle(selector.center() - w.at(20, 20), w.size(40, 40));
    const QRect foot(selector.left(), selector.bottom() - selector.height() / 4, selector.width(), selector.height() / 4);
    const bool pictureDarkened = hover(selector.center(), QStringLiteral("picture"), [&](const QImage &image) {
        bool pencil = false;
        for (int y = selector.top(); y <= selector.bottom(); ++y) {
            for (int x = selector.left(); x <= selector.right(); ++x) {
                if (!whiteAt(image, x, y) || whiteAt(before, x, y))
                    continue;
                if (!middle.contains(x, y))
                    return false;
                pencil = true;
            }
        }
        return pencil && brightness(image, foot) < 0.75 * brightness(before, foot);
    });
    QVERIFY(pointerTo(offWindow));
    QVERIFY2(buttonLit && pictureDarkened,
             qPrintable(QStringLiteral("button face %1 x %2 at (%3, %4) %5, picture %6")
                            .arg(face.width())
                            .arg(face.height())
                            .arg(face.x())
                            .arg(face.y())
                            .arg(buttonLit ? QStringLiteral("lit") : QStringLiteral("not lit"),
                                 pictureDarkened ? QStringLiteral("darkened") : QStringLiteral("not darkened"))));
}

void TestMainWindowGui::dockPictureCropAndResetInASmallWindow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");
    // Of the program's pixels: the idle picture's visible part, the popup's
    // preview, built-in screen 2 and Apply (the crop editor's Save in its
    // place), the editor's picture, then with the panel at its end the
    // "Turn off screen after" switch and "Reset screen settings".
    QTest::addColumn<QPoint>("selector");
    QTest::addColumn<QPoint>("preview");
    QTest::addColumn<QPoint>("screen2");
    QTest::addColumn<QPoint>("apply");
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QPoint>("turnOff");
    QTest::addColumn<QPoint>("reset");
    QTest::newRow("small") << QSize(1024, 600) << 1.0 << QPoint(416, 469) << QPoint(720, 337) << QPoint(696, 406)
                           << QPoint(820, 558) << QRect(558, 273, 324, 243) << QPoint(250, 538) << QPoint(470, 570);
    QTest::newRow("scaled") << QSize(1920, 1080) << 1.5 << QPoint(416, 507) << QPoint(720, 457) << QPoint(696, 526)
                            << QPoint(820, 678) << QRect(558, 393, 324, 243) << QPoint(250, 636) << QPoint(470, 690);
}

// The Kestrel's media dock in a small window, maximised: the idle picture's
// popup, moved up into the window, applies built-in screen 2 by its Apply;
// its crop editor, whole within the window, saves a smaller frame by Save,
// and Apply sends that to the dock. The panel, at its end by End, then
// switches the screen's turning off by "Turn off screen after", and "Reset
// screen settings" below it turns it on again.
void TestMainWindowGui::dockPictureCropAndResetInASmallWindow()
{
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(QPoint, selector);
    QFETCH(QPoint, preview);
    QFETCH(QPoint, screen2);
    QFETCH(QPoint, apply);
    QFETCH(QRect, editor);
    QFETCH(QPoint, turnOff);
    QFETCH(QPoint, reset);
    QCOMPARE(screenRect().size(), screen);
    if (scale != 1.0)
        m_extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    const auto at = [scale](const QPoint &point) { return QPoint(qRound(point.x() * scale), qRound(point.y() * scale)); };
    const QRect editorArea(at(editor.topLeft()), at(editor.bottomRight()));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
    QVERIFY2(openSubScreenMaximised(QStringLiteral("Device(Kestrel"), 2, scale), qPrintable(m_output));
    QTRY_VERIFY_WITH_TIMEOUT(!dockScreensaverHash().isEmpty(), 20000);
    const QString first = dockScreensaverHash();
    const auto turnOffAfter = [&] {
        return emulated(kestrelModelId).value(QStringLiteral("mediaDock")).toObject().value(QStringLiteral("turnOffAfter")).toInt(-1);
    };
    QTRY_COMPARE_WITH_TIMEOUT(turnOffAfter(), 60, 20000);
    QVERIFY(!settled([&](const QImage &image) { return image.pixelColor(at(selector)) != panelBackground; }).isNull());

    // The popup with its Apply in the window; screen 2 chosen and applied.
    QVERIFY(clickAt(at(selector)));
    QVERIFY(pointerTo(offWindow));
    const QImage popup = settled([&](const QImage &image) { return accentAt(image, at(apply)); });
    QVERIFY2(!popup.isNull(), qPrintable(m_output));
    QVERIFY(popup.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("mediadock-%1-window-popup.png").arg(tag))));
    const QRect previewArea(at(preview) - at(QPoint(40, 30)), at(preview) + at(QPoint(40, 30)));
    QVERIFY(clickAt(at(screen2)));
    QVERIFY(pointerTo(offWindow));
    QVERIFY(!settled([&](const QImage &image) { return image.copy(previewArea) != popup.copy(previewArea); }).isNull());
    QVERIFY(clickAt(at(apply)));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(!dockScreensaverHash().isEmpty() && dockScreensaverHash() != first, 20000);
    const QString applied = dockScreensaverHash();

    // The crop editor: its frame over the whole picture; two steps smaller
    // by Ctrl+minus, saved by Save, sent by Apply.
    QVERIFY(clickAt(at(preview)));
    QVERIFY(pointerTo(offWindow));
    const auto frameWidth = [&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, editorArea);
        return frame ? frame->width() : 0;
    };
    const QImage whole = settled([&](const QImage &image) { return frameWidth(image) > editorArea.width() - 8; });
    QVERIFY2(!whole.isNull(), qPrintable(m_output));
    QVERIFY(whole.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("mediadock-%1-window-crop.png").arg(tag))));
    QVERIFY(keys({QStringLiteral("ctrl+minus"), QStringLiteral("ctrl+minus")}));
    QVERIFY(!settled([&](const QImage &image) { return frameWidth(image) > 0 && frameWidth(image) < frameWidth(whole) - 8; })
                 .isNull());
    QVERIFY(clickAt(at(apply)));
    QVERIFY(pointerTo(offWindow));
    // The first page again: no frame. Its accent is as high as the grid's
    // marked cell at the most: the built-in pictures' own orange lies in a
    // row of the grid, wider than a cell.
    const auto frameHeight = [&](const QImage &image) {
        const std::optional<QRect> frame = cropFrameIn(image, editorArea);
        return frame ? frame->height() : 0;
    };
    QVERIFY(!settled([&](const QImage &image) { return frameHeight(image) < at(QPoint(0, 60)).y() && accentAt(image, at(apply)); })
                 .isNull());
    QVERIFY(clickAt(at(apply)));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(dockScreensaverHash() != applied && !dockScreensaverHash().isEmpty(), 20000);
    QVERIFY(keys({QStringLiteral("Escape")}));

    // The panel's end: a click beside the picture gives it the keys.
    QVERIFY(clickAt(at(QPoint(230, selector.y()))));
    QVERIFY(keys({QStringLiteral("End")}));
    QVERIFY(pointerTo(offWindow));
    const QImage end = settled([](const QImage &) { return true; });
    QVERIFY(!end.isNull());
    QVERIFY(end.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS)).filePath(QStringLiteral("mediadock-%1-window-end.png").arg(tag))));
    QVERIFY(clickAt(at(turnOff)));
    QVERIFY(pointerTo(offWindow));
    QTRY_VERIFY_WITH_TIMEOUT(turnOffAfter() != 60, 20000);
    QVERIFY(clickAt(at(reset)));
    QVERIFY(pointerTo(offWindow));
    QTRY_COMPARE_WITH_TIMEOUT(turnOffAfter(), 60, 20000);
    QVERIFY(!grab(QStringLiteral("mediadock-%1-window-reset.png").arg(tag)).isNull());
}

void TestMainWindowGui::cutPicturesRefusedByBothImports_data()
{
    QTest::addColumn<bool>("dock");
    QTest::addColumn<QString>("name");
    for (const bool dock : {false, true}) {
        // A GIF typed by its name: the dialog lists none.
        for (const char *name : {"cut.jpg", "cut.png", "cut.gif"})
            QTest::addRow("%s %s", dock ? "dock" : "numpad", name) << dock << QString::fromLatin1(name);
    }
}

// A photo cut to its first 60 %, as a copy that broke off leaves it, picked
// by clicks for a numpad key or for the dock: refused with the import's
// words in a toast, and nothing stored, never taken as a picture whose
// decoder filled in the rest in grey or black.
void TestMainWindowGui::cutPicturesRefusedByBothImports()
{
    QFETCH(bool, dock);
    QFETCH(QString, name);
    QImage photo(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    }
    QByteArray whole;
    if (name.endsWith(QLatin1String(".gif"))) {
        whole = TestPictures::gifOf(photo);
    } else {
        QBuffer buffer(&whole);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(QImageWriter(&buffer, name.endsWith(QLatin1String(".png")) ? "png" : "jpeg").write(photo));
    }
    QVERIFY(!whole.isEmpty());
    const QString picture = m_home->filePath(QStringLiteral("pictures/") + name);
    QVERIFY(writePicture(picture, whole.left(whole.size() * 6 / 10)));
    m_extraLoggingRules = QStringLiteral("\ntoast.manager.debug=true");

    if (dock) {
        QVERIFY2(startProgram({QStringLiteral("kestrel")}, 1), qPrintable(m_output));
        QVERIFY2(openSubScreen(kestrelTile, QStringLiteral("Device(Kestrel"), 2), qPrintable(m_output));
        QVERIFY(!settled([](const QImage &image) { return image.pixelColor(dockSelector) != panelBackground; }).isNull());
        QVERIFY(clickAt(dockSelector));
        QVERIFY(pointerTo(offWindow));
        QVERIFY(!settled([](const QImage &image) { return image.pixelColor(dockApplyButton) == accent500; }).isNull());
        QVERIFY(clickAt(dockPlusCell));
        QVERIFY(enterInFileDialog(picture));
    } else {
        QString before;
        QVERIFY2(pickNumpadPicture(picture, &before), qPrintable(m_output));
    }
    QVERIFY2(waitForOutput(QStringLiteral("added: \"%1\" cannot be read as a picture.").arg(name)), qPrintable(m_output));
    // The toasts' corner at the content's top right, the toast in the error colour.
    const QRect toasts(900, 36, 450, 56);
    const QImage told = frozen([&](const QImage &image) {
        return !fileDialogShown(image) && colourIn(image, toasts, errorColour, 4).has_value();
    });
    QVERIFY(!told.isNull());
    QVERIFY(told.save(QDir(QStringLiteral(TAVRIN_SCREENSHOTS))
                          .filePath(QStringLiteral("76-cut-%1-%2.png").arg(dock ? u"dock"_qs : u"numpad"_qs, QFileInfo(name).suffix()))));
    for (const auto &store : storedPictures())
        QVERIFY2(store.isEmpty(), qPrintable(store.keys().join(u' ')));
}

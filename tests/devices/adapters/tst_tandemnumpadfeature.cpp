// The numpad adapter on the Kestrel twin through the whole stack: its
// position and the notifications that move it, its key images uploaded and
// read back from the device; and the picture records of every format the
// module stores, round-tripped through the emulator and decoded.

#include "EmulatedDeviceStack.h"
#include "ModuleTestSupport.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "protocol/facade/TandemFacade.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

using namespace DeviceProtocol::NumpadModule;
using namespace TandemNumpadConversion;
using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using TestSupport::waitUntil;
using ModuleTestSupport::picture;
using ModuleTestSupport::resultOf;

namespace {

const QString EmulatorLog = QStringLiteral("tandem.emulation_transport");
const QString SetImageStart = QStringLiteral("Start SetImage transaction");

struct Numpad : ModuleTestSupport::ModuleStack<TandemNumpadModuleFeature, FeatureId::Numpad>
{
    std::shared_ptr<TandemNumpadModuleFeature> &numpad = adapter;
    Tandem::NumpadModuleFeature *device() const { return stack.protocol->facade()->numpadModuleFeature(); }
    // What the device holds for the key, or nothing when the read failed.
    std::optional<Tandem::NumpadImage> readBack(DeviceKey::Id key)
    {
        return resultOf(device()->getImage(*toTandemKey(key)));
    }
    bool write(DeviceKey::Id key, const Tandem::NumpadImage &record)
    {
        return resultOf(device()->setImage(*toTandemKey(key), record)).has_value();
    }
};

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return data;
}

Tandem::NumpadImage record(int format, int width, int height, const QByteArray &data)
{
    Tandem::NumpadImage result;
    result.header = {quint32(data.size() + 9), quint16(width), quint16(height), TD_Numpad_ImageFormat(format)};
    result.data = data;
    return result;
}

// Largest difference of one colour channel; lossy codecs stay close.
int maxDifference(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())});
        }
    }
    return worst;
}

using Signal = QPair<QString, int>;
using Steps = QList<QPair<int, int>>;

} // namespace

class TandemNumpadFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void webpIsSupported();
    void startUp();
    void initReadsPosition_data();
    void initReadsPosition();
    void positionNotifications_data();
    void positionNotifications();
    void imageUploadedAndReadBack();
    void everyKeyUploadedAtOnce();
    void equalPendingImageUploadedOnce();
    void newerImageReplacesRunningUpload();
    void nullImageNotUploaded();
    void detachKeepsImages();

    void recordsRoundTrip_data();
    void recordsRoundTrip();
    void malformedRecords_data();
    void malformedRecords();
    void jpegRecord();
};

void TandemNumpadFeatureTest::webpIsSupported()
{
    // Pictures from the device may be WebP: the image-formats plug-ins must be installed.
    QVERIFY2(QImageReader::supportedImageFormats().contains("webp"), "no WebP image plug-in");
}

void TandemNumpadFeatureTest::startUp()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    QCOMPARE(numpad.stack.protocol->status(), Status::Ok);
    QCOMPARE(numpad.numpad->position(), Position::Right);
    QVERIFY(numpad.numpad->isConnected());
    QCOMPARE(numpad.numpad->imageKeys().size(), 8);
    for (const DeviceKey::Id key : numpad.numpad->imageKeys()) {
        QVERIFY(numpad.numpad->image(key).isNull());
        QCOMPARE(numpad.numpad->imageState(key), ImageState::Ready);
    }
    QVERIFY(toTandemKey(DeviceKey::Id::Key_NumpadImage0) == TD_Numpad_KeyId(109));
    QVERIFY(toTandemKey(DeviceKey::Id::Key_NumpadImage7) == TD_Numpad_KeyId(116));
    QVERIFY(!toTandemKey(DeviceKey::Id::Key_NumpadSlash));
}

void TandemNumpadFeatureTest::initReadsPosition_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<Position>("position");
    QTest::addColumn<int>("warnings");
    QTest::newRow("none") << 0 << Position::None << 0;
    QTest::newRow("left") << 1 << Position::Left << 0;
    QTest::newRow("right") << 2 << Position::Right << 0;
    QTest::newRow("3") << 3 << Position::None << 1;
}

void TandemNumpadFeatureTest::initReadsPosition()
{
    QFETCH(int, byte);
    QFETCH(Position, position);
    QFETCH(int, warnings);

    Numpad numpad;
    QVERIFY(numpad.open());
    numpad.stack.device()->emulateNumpadStateChange(1, quint8(byte));
    numpad.stack.settle();
    // A second adapter on the same device starts from what the device reports.
    auto fresh = std::make_shared<TandemNumpadModuleFeature>(numpad.stack.protocol);
    QSignalSpy connected(fresh.get(), &DeviceProtocol::INumpadModule::isConnectedChanged);
    QSignalSpy positions(fresh.get(), &DeviceProtocol::INumpadModule::positionChanged);
    LogCapture log("tandem_protocol.numpad");
    QVERIFY(resultOf(fresh->init()));
    QCOMPARE(fresh->position(), position);
    QCOMPARE(fresh->isConnected(), position != Position::None);
    QCOMPARE(connected.count(), 0);
    QCOMPARE(positions.count(), 0);
    QCOMPARE(log.warnings().size(), warnings);
    const ImageState expected = position == Position::None ? ImageState::Unknown : ImageState::Ready;
    QCOMPARE(fresh->imageState(DeviceKey::Id::Key_NumpadImage0), expected);
}

void TandemNumpadFeatureTest::positionNotifications_data()
{
    // Each step: (state byte, position byte); the signals they emit, in order.
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<Signal>>("emitted");
    QTest::addColumn<Position>("position");
    QTest::addColumn<int>("warnings");

    const Signal attached {QStringLiteral("connected"), 1};
    const Signal detached {QStringLiteral("connected"), 0};
    auto moved = [](Position p) { return Signal {QStringLiteral("position"), int(p)}; };

    QTest::newRow("right to left") << Steps {{1, 1}} << QList<Signal> {moved(Position::Left)}
                                   << Position::Left << 0;
    QTest::newRow("detach, attach left, right, detach")
        << Steps {{0, 0}, {1, 1}, {1, 2}, {0, 0}}
        << QList<Signal> {detached, moved(Position::None), attached, moved(Position::Left), moved(Position::Right),
                          detached, moved(Position::None)}
        << Position::None << 0;
    QTest::newRow("same position again") << Steps {{1, 2}, {1, 2}} << QList<Signal> {}
                                         << Position::Right << 0;
    // The position alone tells whether the module is attached.
    QTest::newRow("state disconnected, position right")
        << Steps {{0, 0}, {0, 2}} << QList<Signal> {detached, moved(Position::None), attached,
                                                                     moved(Position::Right)}
        << Position::Right << 0;
    QTest::newRow("position 3") << Steps {{1, 3}} << QList<Signal> {} << Position::Right << 1;
}

void TandemNumpadFeatureTest::positionNotifications()
{
    QFETCH(Steps, steps);
    QFETCH(QList<Signal>, emitted);
    QFETCH(Position, position);
    QFETCH(int, warnings);

    Numpad numpad;
    QVERIFY(numpad.open());
    QList<Signal> seen;
    connect(numpad.numpad.get(), &DeviceProtocol::INumpadModule::isConnectedChanged, this,
            [&](bool connected) { seen.append({QStringLiteral("connected"), int(connected)}); });
    connect(numpad.numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
            [&](Position p) { seen.append({QStringLiteral("position"), int(p)}); });

    LogCapture log("tandem_protocol.numpad");
    for (const auto &[state, pos] : steps) {
        numpad.stack.device()->emulateNumpadStateChange(quint8(state), quint8(pos));
        numpad.stack.settle();
    }
    QVERIFY(waitUntil([&] { return seen.size() >= emitted.size(); }));
    numpad.stack.settle();
    QCOMPARE(seen, emitted);
    QCOMPARE(numpad.numpad->position(), position);
    QCOMPARE(log.warnings().size(), warnings);
    if (warnings)
        QVERIFY(log.warnings().first().endsWith(QStringLiteral("Failed to parse position: 3")));
    const ImageState expected = position == Position::None ? ImageState::Unknown : ImageState::Ready;
    QCOMPARE(numpad.numpad->imageState(DeviceKey::Id::Key_NumpadImage3), expected);
}

void TandemNumpadFeatureTest::imageUploadedAndReadBack()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage2;
    const QImage image = picture(48, 48);
    QSignalSpy states(numpad.numpad.get(), &DeviceProtocol::INumpadModule::imageStateChanged);
    QSignalSpy images(numpad.numpad.get(), &DeviceProtocol::INumpadModule::imageChanged);
    numpad.numpad->setImage(key, image);
    QVERIFY(waitUntil([&] { return images.count() == 1; }));
    QVERIFY(waitUntil([&] { return states.count() == 2; }));
    QCOMPARE(states.at(0).at(1).value<ImageState>(), ImageState::Uploading);
    QCOMPARE(states.at(1).at(1).value<ImageState>(), ImageState::Ready);
    QVERIFY(images.first().at(0).value<DeviceKey::Id>() == key);
    QCOMPARE(numpad.numpad->image(key), image);

    const auto stored = numpad.readBack(key);
    QVERIFY(stored);
    QCOMPARE(stored->header.format, TD_Numpad_ImageFormat_Jpeg);
    QCOMPARE(stored->header.totalSize, quint32(stored->data.size() + 9));
    const auto decoded = fromNumpadImage(*stored);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), image.size());
    QVERIFY(maxDifference(*decoded, image) < 24);
}

void TandemNumpadFeatureTest::everyKeyUploadedAtOnce()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    DeviceProtocol::INumpadModule::Images all;
    int shade = 0;
    for (const DeviceKey::Id key : numpad.numpad->imageKeys()) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(shade, 255 - shade, 0));
        shade += 30;
        all.insert(key, image);
    }
    numpad.numpad->setImages(all);
    QVERIFY(waitUntil([&] {
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            if (numpad.numpad->image(it.key()) != it.value())
                return false;
        }
        return true;
    }));
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const auto stored = numpad.readBack(it.key());
        QVERIFY(stored);
        const auto decoded = fromNumpadImage(*stored);
        QVERIFY(decoded);
        QVERIFY2(maxDifference(*decoded, it.value()) < 16, qPrintable(DeviceKey::toString(it.key())));
    }
}

void TandemNumpadFeatureTest::equalPendingImageUploadedOnce()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage0;
    LogCapture log({EmulatorLog}, true);
    numpad.numpad->setImage(key, picture(20, 20));
    numpad.numpad->setImage(key, picture(20, 20));
    QVERIFY(waitUntil([&] { return !numpad.numpad->image(key).isNull(); }));
    numpad.stack.settle();
    QCOMPARE(log.messages().filter(SetImageStart).size(), 1);
}

void TandemNumpadFeatureTest::newerImageReplacesRunningUpload()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage5;
    const QImage first = picture(64, 64);
    QImage second(64, 64, QImage::Format_RGB32);
    second.fill(Qt::red);
    QSignalSpy states(numpad.numpad.get(), &DeviceProtocol::INumpadModule::imageStateChanged);
    // The newer image is set as soon as the first one's upload has begun:
    // queued behind that state, so ahead of the upload's end, however fast
    // the device answers.
    bool replaced = false;
    connect(numpad.numpad.get(), &DeviceProtocol::INumpadModule::imageStateChanged, this,
            [&](DeviceKey::Id changed, ImageState state) {
                if (changed != key || state != ImageState::Uploading || replaced)
                    return;
                replaced = true;
                QMetaObject::invokeMethod(this, [&] { numpad.numpad->setImage(key, second); }, Qt::QueuedConnection);
            });
    numpad.numpad->setImage(key, first);
    QVERIFY(waitUntil([&] { return replaced; }));
    QVERIFY(waitUntil([&] { return numpad.numpad->image(key) == second; }));
    QVERIFY(waitUntil([&] { return numpad.numpad->imageState(key) == ImageState::Ready; }));
    const auto stored = numpad.readBack(key);
    QVERIFY(stored);
    QVERIFY(maxDifference(*fromNumpadImage(*stored), second) < 16);
}

void TandemNumpadFeatureTest::nullImageNotUploaded()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage1;
    numpad.numpad->setImage(key, picture(8, 8));
    QVERIFY(waitUntil([&] { return !numpad.numpad->image(key).isNull(); }));

    LogCapture emulator({EmulatorLog}, true);
    LogCapture log("tandem_protocol.numpad");
    QSignalSpy states(numpad.numpad.get(), &DeviceProtocol::INumpadModule::imageStateChanged);
    numpad.numpad->setImage(key, QImage());
    numpad.numpad->setImages({{DeviceKey::Id::Key_NumpadImage4, QImage()}});
    numpad.stack.settle();
    QCOMPARE(log.warnings().size(), 2);
    QVERIFY(emulator.messages().filter(SetImageStart).isEmpty());
    QVERIFY(states.isEmpty());
    // What was uploaded before stays.
    QCOMPARE(numpad.numpad->image(key), picture(8, 8));
    QCOMPARE(numpad.numpad->imageState(key), ImageState::Ready);
}

void TandemNumpadFeatureTest::detachKeepsImages()
{
    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage6;
    numpad.numpad->setImage(key, picture(8, 8));
    QVERIFY(waitUntil([&] { return !numpad.numpad->image(key).isNull(); }));

    LogCapture emulator({EmulatorLog}, true);
    numpad.stack.device()->emulateNumpadStateChange(0, 0);
    QVERIFY(waitUntil([&] { return !numpad.numpad->isConnected(); }));
    QCOMPARE(numpad.numpad->imageState(key), ImageState::Unknown);
    QCOMPARE(numpad.numpad->image(key), picture(8, 8));

    numpad.stack.device()->emulateNumpadStateChange(1, 1);
    QVERIFY(waitUntil([&] { return numpad.numpad->isConnected(); }));
    QCOMPARE(numpad.numpad->imageState(key), ImageState::Ready);
    QCOMPARE(numpad.numpad->image(key), picture(8, 8));
    numpad.stack.settle();
    // Sending the profile's images again is the caller's business.
    QVERIFY(emulator.messages().filter(SetImageStart).isEmpty());
}

void TandemNumpadFeatureTest::recordsRoundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("tolerance");

    const QImage image = picture(30, 30);
    // 30 pixels take 60 bytes a line, a multiple of four; 31 would be padded.
    QByteArray rgb565;
    {
        const QImage pixels = image.convertToFormat(QImage::Format_RGB16);
        for (int y = 0; y < pixels.height(); ++y)
            rgb565.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), 60);
    }
    QTest::newRow("png") << 2 << encoded(image, "PNG") << 0;
    QTest::newRow("jpeg") << 3 << encoded(image, "JPG") << 24;
    QTest::newRow("webp") << 4 << encoded(image, "WEBP", 90) << 24;
    QTest::newRow("rgb565") << 1 << rgb565 << 8;
}

void TandemNumpadFeatureTest::recordsRoundTrip()
{
    QFETCH(int, format);
    QFETCH(QByteArray, data);
    QFETCH(int, tolerance);
    QVERIFY(!data.isEmpty());

    Numpad numpad;
    QVERIFY(numpad.open());
    const DeviceKey::Id key = DeviceKey::Id::Key_NumpadImage7;
    QVERIFY(numpad.write(key, record(format, 30, 30, data)));
    const auto stored = numpad.readBack(key);
    QVERIFY(stored);
    QCOMPARE(stored->data, data);
    const auto decoded = fromNumpadImage(*stored);
    QVERIFY(decoded);
    QCOMPARE(decoded->size(), QSize(30, 30));
    QVERIFY(maxDifference(*decoded, picture(30, 30)) <= tolerance);
}

void TandemNumpadFeatureTest::malformedRecords_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("log");

    const QByteArray png = encoded(picture(4, 3), "PNG");
    const QByteArray webp = encoded(picture(4, 3), "WEBP");
    const QString rgbFailed = QStringLiteral("Failed to parse image data using 'RGB565' format.");
    QTest::newRow("none") << 0 << 0 << 0 << QByteArray() << "No image is stored on the key.";
    QTest::newRow("rgb565 one byte short") << 1 << 3 << 2 << QByteArray(15, '\x11') << rgbFailed;
    QTest::newRow("rgb565 zero width") << 1 << 0 << 2 << QByteArray(16, '\x11') << rgbFailed;
    QTest::newRow("rgb565 zero height") << 1 << 3 << 0 << QByteArray(16, '\x11') << rgbFailed;
    // A huge stated size over a few bytes must not be read past their end.
    QTest::newRow("rgb565 65535 x 65535") << 1 << 65535 << 65535 << QByteArray(64, '\x11') << rgbFailed;
    QTest::newRow("png cut short") << 2 << 4 << 3 << png.left(png.size() / 2)
                                   << "Failed to parse image data using 'PNG' format.";
    QTest::newRow("jpeg that is a png") << 3 << 4 << 3 << png << "Failed to parse image data using 'JPG' format.";
    QTest::newRow("webp cut short") << 4 << 4 << 3 << webp.left(20)
                                    << "Failed to parse image data using 'WEBP' format.";
    QTest::newRow("format 9") << 9 << 4 << 3 << png << "Failed to parse image format:  9";
}

void TandemNumpadFeatureTest::malformedRecords()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, data);
    QFETCH(QString, log);

    LogCapture capture("tandem_protocol.numpad");
    QVERIFY(!fromNumpadImage(record(format, width, height, data)));
    QCOMPARE(capture.messages(), QStringList {log});
}

void TandemNumpadFeatureTest::jpegRecord()
{
    const QImage image = picture(64, 64);
    const Tandem::NumpadImage jpeg = toNumpadImage(image);
    QCOMPARE(jpeg.header.format, TD_Numpad_ImageFormat_Jpeg);
    QCOMPARE(jpeg.header.width, quint16(64));
    QCOMPARE(jpeg.header.height, quint16(64));
    QCOMPARE(jpeg.header.totalSize, quint32(jpeg.data.size() + 9));
    QVERIFY(jpeg.data.startsWith("\xFF\xD8"));
}

QTEST_MAIN(TandemNumpadFeatureTest)
#include "tst_tandemnumpadfeature.moc"

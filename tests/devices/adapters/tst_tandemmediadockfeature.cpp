// The media-dock adapter on the Kestrel twin through the whole stack: its
// start-up steps, its writers read back from the device, the module's
// presence; and its value conversions as tables.

#include "EmulatedDeviceStack.h"
#include "ModuleTestSupport.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/facade/TandemFacade.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <limits>

using namespace DeviceProtocol::MediaDockModule;
using namespace TandemMediaDockConversion;
using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using TestSupport::waitUntil;
using ModuleTestSupport::picture;
using ModuleTestSupport::resultOf;

namespace {

const QString EmulatorLog = QStringLiteral("tandem.emulation_transport");

struct Docked : ModuleTestSupport::ModuleStack<TandemMediaDockModuleFeature, FeatureId::MediaDock>
{
    std::shared_ptr<TandemMediaDockModuleFeature> &dock = adapter;
    // A second adapter on the same device reads what the device holds.
    std::shared_ptr<TandemMediaDockModuleFeature> readBack()
    {
        auto fresh = std::make_shared<TandemMediaDockModuleFeature>(stack.protocol);
        const auto done = fresh->init();
        if (!EmulatedDeviceStack::settle(done) || done.isCanceled())
            return nullptr;
        return fresh;
    }
};

// The process's time zone for one test; the previous one comes back after.
struct TimeZone
{
    explicit TimeZone(const QByteArray &zone)
        : previous(qgetenv("TZ"))
        , hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray previous;
    bool hadZone;
};

} // namespace

class TandemMediaDockFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void startUp();
    void configWrittenAndReadBack();
    void imageWrittenAndReadBack();
    void moduleDetachedAndAttached();

    void configFromDevice_data();
    void configFromDevice();
    void imagesFromDevice_data();
    void imagesFromDevice();
    void imageToDevice();

    void deviceClock_data();
    void deviceClock();
    void clockWritersAgree();
    void infoWrittenAndReadBack();
    void playbackTimesBoundedAtTheWiresLargest_data();
    void playbackTimesBoundedAtTheWiresLargest();
    void nullImageNotUploaded();
};

void TandemMediaDockFeatureTest::startUp()
{
    LogCapture log({EmulatorLog}, true);
    Docked docked;
    QVERIFY(docked.open());
    QCOMPARE(docked.stack.protocol->status(), Status::Ok);
    QCOMPARE(docked.dock->position(), Position::Left);
    QVERIFY(docked.dock->isConnected());
    QCOMPARE(docked.dock->imageState(ImageType::Screensaver), ImageState::Ready);
    const QStringList messages = log.messages();
    const qsizetype config = messages.indexOf(QStringLiteral("Get config"));
    const qsizetype clock = messages.indexOf(QStringLiteral("Set date time"));
    QVERIFY(config >= 0);
    QVERIFY(clock > config);
}

void TandemMediaDockFeatureTest::configWrittenAndReadBack()
{
    Docked docked;
    QVERIFY(docked.open());
    Config config;
    config.accentColor = QColor(10, 200, 30);
    config.clockMode = ClockMode::Clock24h;
    config.screensaverMode = ScreensaverMode::Clock;
    config.activateAfter = std::chrono::seconds(30);
    config.turnOffAfter = std::chrono::seconds(600);

    LogCapture log({EmulatorLog}, true);
    QSignalSpy changed(docked.dock.get(), &DeviceProtocol::IMediaDockModule::configChanged);
    // Writes wait half a second for the user to finish.
    QElapsedTimer sinceSet;
    sinceSet.start();
    docked.dock->setConfig(config);
    QVERIFY(waitUntil([&] { return !log.messages().filter(QStringLiteral("Set config")).isEmpty(); }));
    // (A coarse timer may fire up to 5 % early.)
    QVERIFY2(sinceSet.elapsed() >= 475, qPrintable(QString::number(sinceSet.elapsed())));
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QCOMPARE(changed.first().at(0).value<Config>(), config);
    QCOMPARE(docked.dock->config(), config);

    auto fresh = docked.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->config(), config);
}

void TandemMediaDockFeatureTest::imageWrittenAndReadBack()
{
    Docked docked;
    QVERIFY(docked.open());
    const QImage image = picture(21, 15);
    QSignalSpy states(docked.dock.get(), &DeviceProtocol::IMediaDockModule::imageStateChanged);
    QSignalSpy images(docked.dock.get(), &DeviceProtocol::IMediaDockModule::imageChanged);
    docked.dock->setImage(ImageType::Screensaver, image);
    QVERIFY(waitUntil([&] { return images.count() == 1; }));
    QVERIFY(waitUntil([&] { return !states.isEmpty() && states.last().at(1).value<ImageState>() == ImageState::Ready; }));
    QCOMPARE(states.first().at(1).value<ImageState>(), ImageState::Uploading);

    const QImage expected = image.convertToFormat(QImage::Format_RGB16);
    auto fresh = docked.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->image(ImageType::Screensaver).convertToFormat(QImage::Format_RGB16), expected);
    QVERIFY(fresh->image(ImageType::Artwork).isNull());
}

void TandemMediaDockFeatureTest::moduleDetachedAndAttached()
{
    Docked docked;
    QVERIFY(docked.open());
    QSignalSpy connected(docked.dock.get(), &DeviceProtocol::IMediaDockModule::isConnectedChanged);
    QSignalSpy positions(docked.dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged);

    docked.stack.device()->emulateMediaDockStateChange(0, 0);
    QVERIFY(waitUntil([&] { return connected.count() == 1; }));
    QCOMPARE(connected.first().at(0).toBool(), false);
    QCOMPARE(docked.dock->imageState(ImageType::Artwork), ImageState::Unknown);

    LogCapture log({EmulatorLog}, true);
    docked.stack.device()->emulateMediaDockStateChange(1, 2);
    QVERIFY(waitUntil([&] { return connected.count() == 2; }));
    QCOMPARE(docked.dock->position(), Position::Right);
    QCOMPARE(positions.count(), 2);
    // The clock is set as soon as the module is back.
    QVERIFY(waitUntil([&] { return !log.messages().filter(QStringLiteral("Set date time")).isEmpty(); }));
}

void TandemMediaDockFeatureTest::configFromDevice_data()
{
    QTest::addColumn<int>("clockMode");
    QTest::addColumn<int>("screensaverMode");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("24h, image") << 1 << 2 << true << QString();
    QTest::newRow("clock mode 2") << 2 << 2 << false << QStringLiteral("Failed to parse clock mode:  2");
    QTest::newRow("screensaver mode 3") << 0 << 3 << false << QStringLiteral("Failed to parse screensaver mode:  3");
}

void TandemMediaDockFeatureTest::configFromDevice()
{
    QFETCH(int, clockMode);
    QFETCH(int, screensaverMode);
    QFETCH(bool, parsed);
    QFETCH(QString, warning);

    Tandem::MediaDockConfig device {{1, 2, 3}, TD_MediaDock_ClockMode(clockMode),
                                    TD_MediaDock_ScreensaverMode(screensaverMode), 0xFFFF, 7};
    LogCapture log("tandem_protocol.media_dock");
    const auto config = fromMediaDockConfig(device);
    QCOMPARE(config.has_value(), parsed);
    if (parsed) {
        QCOMPARE(config->accentColor, QColor(1, 2, 3));
        QCOMPARE(config->activateAfter, std::chrono::seconds(65535));
        QCOMPARE(toMediaDockConfig(*config), device);
    } else {
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY(log.warnings().first().endsWith(warning));
    }
}

void TandemMediaDockFeatureTest::imagesFromDevice_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("log");

    QByteArray png;
    QBuffer buffer(&png);
    picture(4, 3).save(&buffer, "PNG");

    QTest::newRow("none") << 0 << 0 << 0 << QByteArray() << QSize() << "No screensaver image is stored on device.";
    QTest::newRow("rgb565, padded lines") << 1 << 3 << 2 << QByteArray(16, '\x11') << QSize(3, 2) << QString();
    QTest::newRow("rgb565, data short of its size")
        << 1 << 3 << 2 << QByteArray(15, '\x11') << QSize() << "Failed to parse image data using 'RGB565' format.";
    QTest::newRow("png") << 2 << 4 << 3 << png << QSize(4, 3) << QString();
    QTest::newRow("jpeg that is not") << 3 << 4 << 3 << png.left(20) << QSize()
                                      << "Failed to parse image data using 'JPG' format.";
    QTest::newRow("format 9") << 9 << 4 << 3 << png << QSize() << "Failed to parse image format:  9";
}

void TandemMediaDockFeatureTest::imagesFromDevice()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    QFETCH(QString, log);

    Tandem::MediaDockImage image;
    image.header = {quint32(data.size() + 9), quint16(width), quint16(height), TD_MediaDock_ImageFormat(format)};
    image.data = data;
    LogCapture capture("tandem_protocol.media_dock");
    const auto decoded = fromMediaDockImage(image);
    QCOMPARE(decoded.has_value(), size.isValid());
    if (decoded)
        QCOMPARE(decoded->size(), size);
    QCOMPARE(capture.messages(), log.isEmpty() ? QStringList {} : QStringList {log});
}

void TandemMediaDockFeatureTest::imageToDevice()
{
    const Tandem::MediaDockImage none = toMediaDockImage(QImage());
    QCOMPARE(none.header.format, TD_MediaDock_ImageFormat_None);
    QCOMPARE(none.header.totalSize, 0u);
    QVERIFY(none.data.isEmpty());

    // Three 16-bit pixels take 8 bytes a line.
    const Tandem::MediaDockImage odd = toMediaDockImage(picture(3, 2));
    QCOMPARE(odd.header.format, TD_MediaDock_ImageFormat_Rgb565);
    QCOMPARE(odd.data.size(), 16);
    QCOMPARE(odd.header.totalSize, 25u);
    QCOMPARE(fromMediaDockImage(odd)->convertToFormat(QImage::Format_RGB16),
             picture(3, 2).convertToFormat(QImage::Format_RGB16));
}

void TandemMediaDockFeatureTest::deviceClock_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<qint64>("offset");

    const QDateTime winter(QDate(2026, 1, 15), QTime(10, 30), QTimeZone::utc());
    const QDateTime summer(QDate(2026, 7, 15), QTime(10, 30), QTimeZone::utc());
    QTest::newRow("utc") << QByteArray("UTC0") << winter << qint64(0);
    QTest::newRow("two hours ahead") << QByteArray("XST-2") << winter << qint64(7200);
    QTest::newRow("five hours behind, winter") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << winter << qint64(-18000);
    QTest::newRow("five hours behind, summer") << QByteArray("EST5EDT,M3.2.0,M11.1.0") << summer << qint64(-14400);
    QTest::newRow("half hours") << QByteArray("IST-5:30") << summer << qint64(19800);
}

void TandemMediaDockFeatureTest::deviceClock()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    QFETCH(qint64, offset);

    TimeZone local(zone);
    const qint64 expected = instant.toSecsSinceEpoch() + offset;
    // However the caller states the instant, the module shows the local wall clock.
    QCOMPARE(toDeviceClock(instant), expected);
    QCOMPARE(toDeviceClock(instant.toLocalTime()), expected);
    QCOMPARE(toDeviceClock(instant.toOffsetFromUtc(3600)), expected);
}

void TandemMediaDockFeatureTest::clockWritersAgree()
{
    TimeZone local("XST-2");
    Docked docked;
    QVERIFY(docked.open());
    auto *module = docked.stack.protocol->facade()->mediaDockModuleFeature();

    const QDateTime instant(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
    docked.dock->setDateTime(instant);
    QVERIFY(waitUntil([&] { return resultOf(module->getDateTime()) == instant.toSecsSinceEpoch() + 7200; }));

    QVERIFY(resultOf(docked.dock->actualizeDateTime()));
    const auto clock = resultOf(module->getDateTime());
    QVERIFY(clock);
    const qint64 now = QDateTime::currentSecsSinceEpoch() + 7200;
    QVERIFY2(std::abs(*clock - now) <= 5, qPrintable(QString::number(*clock - now)));
}

void TandemMediaDockFeatureTest::infoWrittenAndReadBack()
{
    Docked docked;
    QVERIFY(docked.open());
    auto *module = docked.stack.protocol->facade()->mediaDockModuleFeature();
    LogCapture log({QStringLiteral("tandem_protocol.media_dock")}, true);

    docked.dock->setProfileInfo(QStringLiteral("Evening"));
    QVERIFY(waitUntil([&] { return resultOf(module->getProfileInfo()) == QStringLiteral("Evening"); }));

    PlaybackInfo info;
    info.artist = QStringLiteral("Ensemble");
    info.album = QStringLiteral("Night pieces");
    info.track = QStringLiteral("Nocturne");
    info.position = std::chrono::seconds(42);
    info.duration = std::chrono::seconds(300);
    info.state = PlaybackState::Playing;
    docked.dock->setPlaybackInfo(info);
    QVERIFY(waitUntil([&] { return resultOf(module->getPlaybackInfo()).has_value(); }));
    QVERIFY(waitUntil([&] { return log.messages().filter(QStringLiteral("Playback info set.")).size() == 1; }));
    const auto stored = resultOf(module->getPlaybackInfo());
    QVERIFY(stored);
    QCOMPARE(*stored, toMediaDockPlaybackInfo(info));
    QVERIFY(waitUntil([&] { return log.messages().filter(QStringLiteral("Profile info set.")).size() == 1; }));
    // Only the texts' lengths reach the log.
    const QStringList sent = log.messages().filter(QStringLiteral("Set playback info:"));
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().endsWith(QStringLiteral("PlaybackInfo{8;12;8;300s;42s;Playing}")));
    QVERIFY(!sent.first().contains(info.artist));
}

void TandemMediaDockFeatureTest::playbackTimesBoundedAtTheWiresLargest_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<int>("sentPosition");
    QTest::addColumn<int>("sentDuration");
    QTest::newRow("within") << qint64(42) << qint64(65535) << 42 << 65535;
    QTest::newRow("a 20-hour audiobook") << qint64(65536) << qint64(72000) << 65535 << 65535;
    QTest::newRow("a live stream's length") << qint64(0) << std::numeric_limits<qint64>::max() / 1000000 << 0
                                            << 65535;
    QTest::newRow("before the start") << qint64(-5) << qint64(300) << 0 << 300;
}

// The module takes 16 bits of seconds: a longer time is shown as the
// longest it can show, never as what its low bits happen to be.
void TandemMediaDockFeatureTest::playbackTimesBoundedAtTheWiresLargest()
{
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    Docked docked;
    QVERIFY(docked.open());
    auto *module = docked.stack.protocol->facade()->mediaDockModuleFeature();
    PlaybackInfo info;
    info.track = QStringLiteral("Long");
    info.position = std::chrono::seconds(position);
    info.duration = std::chrono::seconds(duration);
    info.state = PlaybackState::Playing;
    docked.dock->setPlaybackInfo(info);
    QVERIFY(waitUntil([&] { return resultOf(module->getPlaybackInfo()).has_value(); }));
    const auto stored = resultOf(module->getPlaybackInfo());
    QVERIFY(stored);
    QTEST(int(stored->position), "sentPosition");
    QTEST(int(stored->duration), "sentDuration");
}

void TandemMediaDockFeatureTest::nullImageNotUploaded()
{
    Docked docked;
    QVERIFY(docked.open());
    const QImage image = picture(7, 5);
    docked.dock->setImage(ImageType::Artwork, image);
    QVERIFY(waitUntil([&] { return !docked.dock->image(ImageType::Artwork).isNull(); }));

    LogCapture emulator({EmulatorLog}, true);
    QSignalSpy states(docked.dock.get(), &DeviceProtocol::IMediaDockModule::imageStateChanged);
    docked.dock->setImage(ImageType::Artwork, QImage());
    docked.stack.settle();
    QVERIFY(emulator.messages().filter(QStringLiteral("SetImage")).isEmpty());
    QVERIFY(states.isEmpty());
    QCOMPARE(docked.dock->image(ImageType::Artwork), image);
}

QTEST_MAIN(TandemMediaDockFeatureTest)
#include "tst_tandemmediadockfeature.moc"

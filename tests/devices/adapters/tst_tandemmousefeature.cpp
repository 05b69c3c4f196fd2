// The mouse adapter against the emulated mouse: reading, writing only what
// differs, the edges of the settings, DPI levels and values the program
// cannot take from the device.

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/adapters/TandemMouseFeature.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/MouseFeature.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace DeviceProtocol::Mouse;
using namespace std::chrono_literals;
using TestSupport::waitUntil;


namespace {

std::shared_ptr<TandemHidProtocol> mouseProtocol(Tandem::TandemEmulationTransport **device = nullptr)
{
    DeviceManifest::Manifest manifest(DeviceManifest::UsbId {0x1F6B, 0x3001});
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
    info.modelName = QStringLiteral("Falcon");
    info.deviceType = DeviceProtocol::DeviceInfo::DeviceType::Mouse;
    info.minimumSupportedFw = QVersionNumber(1, 0, 0);
    manifest.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    const auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::mouse());
    if (device)
        *device = transport.get();
    auto protocol = std::make_shared<TandemHidProtocol>(transport, manifest, QUuid::createUuid());
    const auto init = protocol->init();
    waitUntil([&] { return init.isFinished(); });
    return protocol;
}

bool settle(QFuture<std::true_type> future)
{
    return waitUntil([&] { return future.isFinished(); });
}

int sent(TandemTest::RequestLog &log, TD_CommandId command)
{
    return log.count(TD_FeatureId_Mouse, command);
}

} // namespace

class TandemMouseFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWithoutSignals();
    void writesWhatDiffers_data();
    void writesWhatDiffers();
    void configBackBeforeAnswered();
    void dpiLevels();
    void dpiBackBeforeAnswered();
    void dpiRefusedWriteIsOver();
    void deviceValuesOutOfRange();
    void bounds();
};

void TandemMouseFeatureTest::readsWithoutSignals()
{
    auto protocol = mouseProtocol();
    TandemMouseFeature mouse(protocol);
    QCOMPARE(mouse.config(), MouseConfig {});
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::configChanged);
    QSignalSpy dpi(&mouse, &DeviceProtocol::IMouse::dpiConfigChanged);
    const auto init = mouse.init();
    QVERIFY(settle(init));
    QVERIFY(!init.isCanceled());
    // The emulated mouse's defaults.
    const MouseConfig config = mouse.config();
    QCOMPARE(config.sensitivity, 50);
    QCOMPARE(config.clickSpeed, 64);
    QCOMPARE(config.responseTime, 2ms);
    QCOMPARE(config.softSleepInterval, 60s);
    QCOMPARE(config.deepSleepInterval, 300s);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dpi.count(), 0);
}

void TandemMouseFeatureTest::writesWhatDiffers_data()
{
    QTest::addColumn<MouseConfig>("config");
    QTest::addColumn<int>("requests");
    MouseConfig upper {100, 100, Options {}, LiftOffDistance::LiftOffDistanceHigh, 12ms, 1800s, 1800s};
    upper.options = OptionsFlag::AngleSnapping | OptionsFlag::RippleControl | OptionsFlag::MotionSync
        | OptionsFlag::PowerSavingMode;
    QTest::newRow("upper edges, all options") << upper << 1;
    QTest::newRow("lower edges") << MouseConfig {} << 1;
    MouseConfig one {50, 64, Options {}, LiftOffDistance::LiftOffDistanceMedium, 2ms, 60s, 300s};
    QTest::newRow("one field") << one << 1;
    QTest::newRow("as cached") << MouseConfig {50, 64, Options {}, LiftOffDistance::LiftOffDistanceLow, 2ms, 60s, 300s}
                               << 0;
}

void TandemMouseFeatureTest::writesWhatDiffers()
{
    QFETCH(MouseConfig, config);
    QFETCH(int, requests);
    auto protocol = mouseProtocol();
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    TandemTest::RequestLog log(protocol->facade());
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::configChanged);
    mouse.setConfig(config);
    if (requests == 0) {
        // End marker: a later request answered, after any write this change sent.
        QVERIFY(TandemTest::waitFor(protocol->facade()->mouseFeature()->getConfig()));
        QCoreApplication::processEvents();
        QCOMPARE(sent(log, TD_Mouse_Command_SetConfig), 0);
        QCOMPARE(changed.count(), 0);
        return;
    }
    // Once from the write, once from the device's change notification.
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<MouseConfig>(), config);
    QCOMPARE(sent(log, TD_Mouse_Command_SetConfig), 1);
    QCOMPARE(mouse.config(), config);
    // What the device stored reads back the same.
    TandemMouseFeature again(protocol);
    QVERIFY(settle(again.init()));
    QCOMPARE(again.config(), config);
}

// A switch turned on and off again before the mouse answered: it ends off.
void TandemMouseFeatureTest::configBackBeforeAnswered()
{
    Tandem::TandemEmulationTransport *device = nullptr;
    auto protocol = mouseProtocol(&device);
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    const MouseConfig off = mouse.config();
    MouseConfig on = off;
    on.options |= OptionsFlag::MotionSync;

    TandemTest::RequestLog log(protocol->facade());
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::configChanged);
    // All before this thread runs the first answer's continuation.
    mouse.setConfig(on);
    mouse.setConfig(off);
    mouse.setConfig(off); // already on its way
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetConfig), 2);
    QTRY_COMPARE(changed.count(), 4); // each write and its notification
    QCOMPARE(changed.last().at(0).value<MouseConfig>(), off);
    QCOMPARE(mouse.config(), off);

    TandemMouseFeature again(protocol);
    QVERIFY(settle(again.init()));
    QCOMPARE(again.config(), off);
}

void TandemMouseFeatureTest::dpiLevels()
{
    auto protocol = mouseProtocol();
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    TandemTest::RequestLog log(protocol->facade());
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::dpiConfigChanged);
    const DpiConfig levels {{400, DpiFlag::DpiEnabled}, {1600, DpiFlag::DpiEnabled | DpiFlag::DpiSelected}, {3200, {}}};
    mouse.setDpiConfig(levels);
    QTRY_COMPARE(changed.count(), 2); // the write and the device's notification
    QCOMPARE(mouse.dpiConfig(), levels);
    mouse.setDpiConfig(levels); // as cached
    DpiConfig reordered = levels;
    std::reverse(reordered.begin(), reordered.end());
    mouse.setDpiConfig(reordered);
    QTRY_COMPARE(changed.count(), 4);
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 2);

    TandemMouseFeature again(protocol);
    QVERIFY(settle(again.init()));
    QCOMPARE(again.dpiConfig(), reordered);
}

void TandemMouseFeatureTest::dpiBackBeforeAnswered()
{
    Tandem::TandemEmulationTransport *device = nullptr;
    auto protocol = mouseProtocol(&device);
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    const DpiConfig a {{800, DpiFlag::DpiEnabled | DpiFlag::DpiSelected}, {1600, DpiFlag::DpiEnabled}};
    const DpiConfig b {{800, DpiFlag::DpiEnabled}, {1600, DpiFlag::DpiEnabled | DpiFlag::DpiSelected}};
    mouse.setDpiConfig(a);
    QTRY_COMPARE(mouse.dpiConfig(), a);
    TandemTest::settle(device, *protocol->facade());

    TandemTest::RequestLog log(protocol->facade());
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::dpiConfigChanged);
    // All before this thread runs the first answer's continuation.
    mouse.setDpiConfig(b);
    mouse.setDpiConfig(a);
    mouse.setDpiConfig(a); // already on its way
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 2);
    QTRY_COMPARE(changed.count(), 4); // each write and its notification
    QCOMPARE(changed.last().at(0).value<DpiConfig>(), a);
    QCOMPARE(mouse.dpiConfig(), a);

    TandemMouseFeature again(protocol);
    QVERIFY(settle(again.init()));
    QCOMPARE(again.dpiConfig(), a);
    // Answered, the same list is the cache's again and sends nothing.
    mouse.setDpiConfig(a);
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 2);
}

// The emulated mouse refuses a list without levels.
void TandemMouseFeatureTest::dpiRefusedWriteIsOver()
{
    Tandem::TandemEmulationTransport *device = nullptr;
    auto protocol = mouseProtocol(&device);
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    const DpiConfig levels {{800, DpiFlag::DpiEnabled | DpiFlag::DpiSelected}};
    mouse.setDpiConfig(levels);
    QTRY_COMPARE(mouse.dpiConfig(), levels);
    TandemTest::settle(device, *protocol->facade());
    TandemTest::RequestLog log(protocol->facade());
    QSignalSpy changed(&mouse, &DeviceProtocol::IMouse::dpiConfigChanged);
    mouse.setDpiConfig({});
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 1);
    QCOMPARE(mouse.dpiConfig(), levels);
    // No longer on its way: asked again, it is sent again.
    mouse.setDpiConfig({});
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 2);
    mouse.setDpiConfig(levels); // as cached
    TandemTest::settle(device, *protocol->facade());
    QCOMPARE(sent(log, TD_Mouse_Command_SetDPIConfig), 2);
    QCOMPARE(changed.count(), 0);
}

void TandemMouseFeatureTest::deviceValuesOutOfRange()
{
    auto protocol = mouseProtocol();
    // Written past the adapter, as another program might.
    Tandem::MouseConfig raw;
    raw.Sensitivity = 150;
    raw.Options = TD_Mouse_Options(0x1F);
    raw.ClickSpeed = 30;
    raw.ResponseTime = 15;
    raw.SoftSleep = 1801;
    raw.DeepSleep = 1800;
    QVERIFY(TandemTest::succeeds(protocol->facade()->mouseFeature()->setConfig(raw)));
    LogCapture logs("tandem_protocol.mouse");
    TandemMouseFeature mouse(protocol);
    QVERIFY(settle(mouse.init()));
    const MouseConfig config = mouse.config();
    QCOMPARE(config.sensitivity, 0);
    QCOMPARE(config.clickSpeed, 30);
    QCOMPARE(config.responseTime, 0ms);
    QCOMPARE(config.softSleepInterval, 0s);
    QCOMPARE(config.deepSleepInterval, 1800s);
    QCOMPARE(config.options, OptionsFlag::AngleSnapping | OptionsFlag::RippleControl | OptionsFlag::MotionSync
                                 | OptionsFlag::PowerSavingMode);
    QVERIFY2(logs.messages().contains("Invalid Sensitivity 150"), qPrintable(logs.messages().join('\n')));
    QVERIFY(logs.messages().contains("Invalid ResponseTime 15ms"));
    QVERIFY(logs.messages().contains("Invalid SoftSleepInterval 1801s"));

    // A lift-off code without value fails the initialisation with an error.
    raw = {};
    raw.LiftOffDistance = TD_Mouse_LiftOffDistance(5);
    QVERIFY(TandemTest::succeeds(protocol->facade()->mouseFeature()->setConfig(raw)));
    TandemMouseFeature unknown(protocol);
    auto init = unknown.init();
    QVERIFY(settle(init));
    QVERIFY_THROWS_EXCEPTION(UnknownLiftOffDistanceError, init.waitForFinished());
}

void TandemMouseFeatureTest::bounds()
{
    auto protocol = mouseProtocol();
    TandemMouseFeature mouse(protocol);
    QCOMPARE(mouse.minResponseTime(), 0ms);
    QCOMPARE(mouse.maxResponseTime(), 12ms);
    QCOMPARE(mouse.minSoftSleepInterval(), 0s);
    QCOMPARE(mouse.maxSoftSleepInterval(), 1800s);
    QCOMPARE(mouse.minDeepSleepInterval(), 0s);
    QCOMPARE(mouse.maxDeepSleepInterval(), 1800s);
}

QTEST_GUILESS_MAIN(TandemMouseFeatureTest)
#include "tst_tandemmousefeature.moc"

// The protocol and feature bases and the device controller, through fakes.

#include "common/DeathTest.h"
#include "common/Fakes.h"
#include "common/LogCapture.h"

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/IDeviceInfo.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DeviceProtocol;
using Fakes::FakeProtocol;
using Status = IProtocol::Status;

namespace {

QString printed(const IProtocolPtr &protocol)
{
    QString text;
    QDebug(&text).nospace() << protocol;
    return text;
}

QString printed(const DeviceControllerPtr &device)
{
    QString text;
    QDebug(&text).nospace() << device;
    return text;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"serialTwice",
         [] {
             FakeProtocol protocol;
             protocol.setSerialNumber(QStringLiteral(""));
             protocol.setSerialNumber(QStringLiteral("SN2"));
         }},
        {"firmwareTwice",
         [] {
             FakeProtocol protocol;
             protocol.setMainMcuFwVersion(QVersionNumber(1, 2));
             protocol.setMainMcuFwVersion(QVersionNumber(1, 3));
         }},
        {"dongleWithoutDeviceInfo",
         [] {
             const auto controller = DeviceController::create(FakeProtocol::create(DeviceManifest::Manifest()));
             (void)controller->isDongle();
         }},
    };
    return cases;
}

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void freshProtocol();
    void statusChangesOnce();
    void debugNames_data();
    void debugNames();
    void setOnceValuesEndTheProcess_data();
    void setOnceValuesEndTheProcess();
    void featureLookupAgrees();
    void featureKeepsNoProtocolAlive();
    void deviceInfoFromManifest();

    void controllerBasics();
    void isDongle_data();
    void isDongle();
    void controllerLifetime();
};

void TestProtocol::freshProtocol()
{
    const auto parent = FakeProtocol::create();
    const QUuid id = QUuid::createUuid();
    FakeProtocol protocol(Fakes::manifest(), id, parent);
    QCOMPARE(protocol.status(), Status::Uninitialized);
    QVERIFY(protocol.serialNumber().isNull());
    QVERIFY(protocol.mainMcuFwVersion().isNull());
    QCOMPARE(protocol.parentProtocol(), IProtocolPtr(parent));
    QCOMPARE(protocol.id(), id);
    QCOMPARE(protocol.modelName(), QStringLiteral("Kestrel"));
    QVERIFY(!protocol.deviceController());

    protocol.setSerialNumber(QStringLiteral("SN1"));
    protocol.setMainMcuFwVersion(QVersionNumber(1, 10, 0));
    QCOMPARE(protocol.serialNumber(), QStringLiteral("SN1"));
    QCOMPARE(protocol.mainMcuFwVersion(), QVersionNumber(1, 10, 0));
}

void TestProtocol::statusChangesOnce()
{
    FakeProtocol protocol;
    QList<Status> seenInSlot;
    connect(&protocol, &IProtocol::statusChanged, this, [&](Status) { seenInSlot.append(protocol.status()); });
    QSignalSpy spy(&protocol, &IProtocol::statusChanged);

    protocol.setStatus(Status::Uninitialized);
    QCOMPARE(spy.count(), 0);
    protocol.setStatus(Status::Ok);
    protocol.setStatus(Status::Ok);
    protocol.setStatus(Status::ReplugRequired);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Status>(), Status::Ok);
    QCOMPARE(spy.at(1).at(0).value<Status>(), Status::ReplugRequired);
    QCOMPARE(seenInSlot, (QList<Status>{Status::Ok, Status::ReplugRequired}));
}

void TestProtocol::debugNames_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("debugName");
    QTest::newRow("model") << "Falcon Arc" << "Falcon Arc {1a2b3c4d}";
    QTest::newRow("no model name") << "" << " {1a2b3c4d}";
}

void TestProtocol::debugNames()
{
    QFETCH(QString, modelName);
    QFETCH(QString, debugName);
    const auto protocol = std::make_shared<FakeProtocol>(Fakes::manifest(modelName),
                                                         QUuid(QStringLiteral("{1A2B3C4D-0000-4000-8000-000000000001}")));
    QCOMPARE(protocol->debugName(), debugName);
    QCOMPARE(printed(protocol), QStringLiteral("IProtocol(%1)").arg(debugName));
    QCOMPARE(printed(IProtocolPtr()), QStringLiteral("IProtocol(null)"));

    // The stream's own quoting comes back afterwards.
    QString text;
    QDebug(&text) << IProtocolPtr(protocol) << QStringLiteral("after");
    QVERIFY2(text.contains(QStringLiteral(") \"after\"")), qPrintable(text));
}

void TestProtocol::setOnceValuesEndTheProcess_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expression");
    QTest::newRow("empty serial number counts as set") << "serialTwice" << "impl().serialNumber.isNull()";
    QTest::newRow("firmware version") << "firmwareTwice" << "impl().mainMcuFwVersion.isNull()";
    QTest::newRow("dongle question without device info") << "dongleWithoutDeviceInfo" << "deviceInfo";
}

void TestProtocol::setOnceValuesEndTheProcess()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expression);
    const DeathTest::Outcome outcome = DeathTest::run(deathCase);
    QVERIFY(outcome.died);
    QVERIFY2(outcome.errorOutput.contains(QStringLiteral("NV_ASSERT %1 failed").arg(expression)),
             qPrintable(outcome.errorOutput));
}

void TestProtocol::featureLookupAgrees()
{
    const auto protocol = FakeProtocol::create();
    protocol->addFeature(std::make_shared<Fakes::FakeBattery>(protocol));
    const QMetaEnum ids = QMetaEnum::fromType<DeviceManifest::FeatureId>();
    for (int i = 0; i < ids.keyCount(); ++i) {
        const auto id = DeviceManifest::FeatureId(ids.value(i));
        const IProtocol &constProtocol = *protocol;
        QCOMPARE(protocol->hasFeature(id), bool(protocol->feature(id)));
        QCOMPARE(constProtocol.feature(id), std::shared_ptr<const IFeature>(protocol->feature(id)));
    }
    const auto battery = featureAs<IBattery>(*protocol, DeviceManifest::FeatureId::Battery);
    QVERIFY(battery);
    QCOMPARE(battery->name(), QStringLiteral("Battery"));
    QVERIFY(!featureAs<IMouse>(*protocol, DeviceManifest::FeatureId::Battery));
    QVERIFY(!featureAs<IMouse>(*protocol, DeviceManifest::FeatureId::Mouse));
}

void TestProtocol::featureKeepsNoProtocolAlive()
{
    auto protocol = FakeProtocol::create(Fakes::manifest(QStringLiteral("Merlin")));
    const auto battery = std::make_shared<Fakes::FakeBattery>(protocol);
    QCOMPARE(battery->protocol(), IProtocolPtr(protocol));
    std::weak_ptr<FakeProtocol> weak = protocol;
    protocol.reset();
    QVERIFY(weak.expired());
    QVERIFY(!battery->protocol());
    QCOMPARE(battery->modelName(), QStringLiteral("Merlin"));
}

void TestProtocol::deviceInfoFromManifest()
{
    const auto protocol = FakeProtocol::create(Fakes::manifest(QStringLiteral("Falcon Arc"),
                                                               DeviceInfo::DeviceType::Mouse));
    IDeviceInfo info(protocol);
    QCOMPARE(info.id(), DeviceManifest::FeatureId::DeviceInfo);
    QCOMPARE(info.name(), QStringLiteral("DeviceInfo"));
    QCOMPARE(info.deviceType(), DeviceInfo::DeviceType::Mouse);
    QCOMPARE(info.deviceModelName(), QStringLiteral("Falcon Arc"));
    QVERIFY(info.homeScreenIcon().isValid());
    QCOMPARE(info.homeScreenIcon(), QUrl(QStringLiteral("qrc:/manifests/kestrel/home.svg")));
    QCOMPARE(info.deviceSelectorIcon().scheme(), QStringLiteral("qrc"));
    QCOMPARE(info.supportedSubscreens(), QList<DeviceInfo::DeviceSettingMenuItem>{
                                             DeviceInfo::DeviceSettingMenuItem::Illumination});
    auto done = info.init();
    QVERIFY(done.isFinished());
    QVERIFY(!done.isCanceled());

    // Without a device-info section the record stays default.
    IDeviceInfo bare(FakeProtocol::create(DeviceManifest::Manifest()));
    QVERIFY(bare.deviceModelName().isEmpty());
    QVERIFY(bare.info().supportedSubscreens.isEmpty());
}

void TestProtocol::controllerBasics()
{
    const auto protocol = FakeProtocol::create();
    protocol->setSerialNumber(QStringLiteral("KB-42"));
    const QUuid id = protocol->id();
    const DeviceControllerPtr controller = DeviceController::create(protocol);
    QCOMPARE(controller->id(), id);
    QCOMPARE(controller->protocol(), IProtocolPtr(protocol));
    QCOMPARE(controller->modelName(), QStringLiteral("Kestrel"));
    QCOMPARE(controller->usbId(), (DeviceManifest::UsbId{0x1F6B, 0x0101}));
    QCOMPARE(controller->serialNumber(), QStringLiteral("KB-42"));
    QCOMPARE(protocol->deviceController(), controller);

    QVERIFY(!controller->isInitialized());
    controller->setInitialized(true);
    QVERIFY(controller->isInitialized());
    controller->setInitialized(false);
    QVERIFY(!controller->isInitialized());

    QCOMPARE(printed(controller), QStringLiteral("Device(Kestrel %1)").arg(id.toString()));
    QCOMPARE(printed(DeviceControllerPtr()), QStringLiteral("Device(null)"));
}

void TestProtocol::isDongle_data()
{
    QTest::addColumn<DeviceInfo::DeviceType>("type");
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("dongle");
    using T = DeviceInfo::DeviceType;
    QTest::newRow("dongle, ok") << T::Dongle << Status::Ok << true;
    QTest::newRow("dongle, uninitialised") << T::Dongle << Status::Uninitialized << true;
    QTest::newRow("dongle in bootloader") << T::Dongle << Status::Bootloader << false;
    QTest::newRow("dongle with old firmware") << T::Dongle << Status::FwVersionTooOld << false;
    QTest::newRow("mouse") << T::Mouse << Status::Ok << false;
}

void TestProtocol::isDongle()
{
    QFETCH(DeviceInfo::DeviceType, type);
    QFETCH(Status, status);
    QFETCH(bool, dongle);
    const auto protocol = FakeProtocol::create(Fakes::manifest(QStringLiteral("Dongle"), type));
    protocol->setStatus(status);
    QCOMPARE(DeviceController::create(protocol)->isDongle(), dongle);
}

void TestProtocol::controllerLifetime()
{
    // Bootloader and old firmware never read the manifest: no device-info
    // section is needed to answer.
    const auto bare = FakeProtocol::create(DeviceManifest::Manifest());
    bare->setStatus(Status::Bootloader);
    QVERIFY(!DeviceController::create(bare)->isDongle());

    const auto protocol = FakeProtocol::create();
    DeviceControllerPtr controller = DeviceController::create(protocol);
    std::weak_ptr<DeviceController> weak = controller;
    controller.reset();
    QVERIFY(weak.expired());
    QVERIFY(!protocol->deviceController());
}

int main(int argc, char *argv[])
{
    if (DeathTest::runCaseIfAsked(deathCases()))
        return 0;
    QCoreApplication app(argc, argv);
    TestProtocol test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_protocol.moc"

// A device whose state differs from the active profile, settled end to end
// on the program's real HID path: a Kestrel behind a hidraw node (umockdev),
// found by hidapi and the HID enumerator, in the devices list, with the whole
// profile side over it. On this path the device is not an emulated one, so
// its conflict is checked and offered. Runs under umockdev-wrapper.

#include "common/SettingsFiles.h"
#include "devices/abstraction/IMacros.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/enumerators/HidrawBench.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "platform/fake/FakeForegroundWindows.h"
#include "profiles/controllers/ProfileControllers.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/bindings/KeyBindingDataProvider.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/macros/MacrosDataProvider.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/MacrosFeature.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

using namespace Profiles;
using DeviceManifest::FeatureId;
using DeviceProtocol::Macros::Macro;

namespace {

constexpr DeviceManifest::UsbId KestrelId{0x1F6B, 0x0210};

template <typename T>
bool finished(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 15000);
}

Macro onDevice()
{
    using namespace DeviceProtocol::Macros;
    Macro result;
    result.id = QUuid::createUuid();
    result.name = u"On the device"_qs;
    result.events = {Event{KeyboardKeyPressEvent{DeviceKey::Id::Key_A}, 20},
                     Event{KeyboardKeyReleaseEvent{DeviceKey::Id::Key_A}, 0}};
    return result;
}

// A session gives the device's macros ids of its own: they are told apart by
// their names.
QStringList names(const QList<Macro> &macros)
{
    QStringList result;
    for (const Macro &macro : macros)
        result.append(macro.name);
    return result;
}

// Writes `macro` to the device in a session of its own, closed again, as
// another host would have left it.
bool leaveMacroOn(const std::shared_ptr<Tandem::TandemEmulationTransport> &device, const HidPath &path)
{
    auto protocol = std::make_shared<TandemHidProtocol>(device, *path.factory->manifest(KestrelId), QUuid::createUuid());
    if (!finished(protocol->init()) || !finished(path.factory->attachFeatures(protocol)))
        return false;
    const auto macros = std::dynamic_pointer_cast<DeviceProtocol::IMacros>(protocol->feature(FeatureId::Macros));
    macros->setMacros({onDevice()});
    // Shown once the device has taken it.
    if (!QTest::qWaitFor([&] { return names(macros->macros()) == QStringList{onDevice().name}; }, 15000)
        || !finished(protocol->deinit()))
        return false;
    device->waitForDelivery();
    return true;
}

} // namespace

class TestConflictsOverHid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(HidTestBed::preloaded(), "run this test under umockdev-wrapper");
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<ProfileResolvingManager::ConflictInfo>();
        const DeviceManifest::ManifestStorage shipped(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        LightingDataProvider::registerProviders(shipped);
        KeyBindingDataProvider::registerProviders(shipped.manifests());
        MacrosDataProvider::registerProviders(shipped.manifests());
    }

    // Whatever the choice, the device ends with the active profile's macros.
    void settledAndReadBack_data()
    {
        QTest::addColumn<ResolveAction>("action");
        QTest::addColumn<QStringList>("activeMacros");
        QTest::addColumn<bool>("imported");
        const QStringList device{onDevice().name};
        // The profile stays as it was and is written to the device.
        QTest::newRow("Ignore") << ResolveAction::Ignore << QStringList() << false;
        // The device's macro goes into the active profile.
        QTest::newRow("Apply") << ResolveAction::Apply << device << false;
        // ... into a new profile; the active one stays as it was.
        QTest::newRow("Import") << ResolveAction::Import << QStringList() << true;
    }

    void settledAndReadBack()
    {
        QFETCH(ResolveAction, action);
        QFETCH(QStringList, activeMacros);
        QFETCH(bool, imported);
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();

        // The profile side, in the program's order.
        HidPath path(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        registerTandemAdapters(*path.factory);
        auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        auto io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        auto toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        auto manager = std::make_shared<ProfilesManager>(provider, io, nullptr, toasts);
        auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
        DeviceEnumerators enumerators(collection);
        ProfileControllers controllers(&enumerators.list, manager);
        provider->registerFactories(manager, controllers.actualized(), nullptr);
        manager->init();
        SystemForegroundAppWatcher watcher(std::make_shared<Platform::FakeForegroundWindowSource>(),
                                           std::make_shared<Platform::FakeProcessInfo>());
        controllers.start(provider, &watcher);
        const Global::ProfileId active = manager->activeProfileId();
        const qsizetype profiles = manager->profiles().size();
        QSignalSpy queued(controllers.resolving().get(), &ProfileResolvingManager::conflictQueued);

        // The device holds a macro that the active profile does not have.
        const auto reports = EmulatedHidrawDevice::LongReports;
        auto twin = std::make_shared<Tandem::TandemEmulationTransport>(
            Tandem::EmulatedModels::description("kestrel"), nullptr, EmulatedHidrawDevice::options(reports));
        QVERIFY(leaveMacroOn(twin, path));
        HidTestBed bed;
        QString node;
        const QString usbPath = plugInTandemDevice(bed, QStringLiteral("1-5"), KestrelId.pid, 2, &node);
        QVERIFY2(bed.error().isEmpty(), qPrintable(bed.error()));
        EmulatedHidrawDevice hidraw(bed.deviceSide(node), twin, reports);
        const auto enumerator = path.start();
        collection->addEnumerator(enumerator.get());
        // The device leaves, and its session ends, also when a check fails.
        const auto unplug = qScopeGuard([&] {
            bed.remove(usbPath);
            QVERIFY(QTest::qWaitFor([&] { return enumerators.list.devices(DevicesList::Initialized).isEmpty(); }, 10000));
            QVERIFY(finished(enumerator->cleanup()));
        });

        QTRY_COMPARE_WITH_TIMEOUT(queued.size(), 1, 20000);
        const auto dev = enumerators.list.devices(DevicesList::Initialized).value(0);
        QVERIFY(dev);
        QVERIFY(!dev->protocol()->isEmulated());
        QCOMPARE(controllers.resolving()->currentConflict()->deviceName, u"Kestrel"_qs);
        const auto feature = std::dynamic_pointer_cast<DeviceProtocol::IMacros>(dev->protocol()->feature(FeatureId::Macros));
        QVERIFY(feature);
        QCOMPARE(names(feature->macros()), QStringList{onDevice().name});

        controllers.resolving()->resolve(action, false);
        QVERIFY(!controllers.resolving()->hasConflicts());
        // The device shows the active profile's macros once it has taken them.
        QTRY_COMPARE_WITH_TIMEOUT(names(feature->macros()), activeMacros, 10000);

        // The profiles, read back from their files.
        QVERIFY(finished(manager->saveAll()));
        ProfilesManager stored(provider, io, nullptr, toasts);
        stored.init();
        const auto macrosOf = [&dev](const ProfilePtr &profile) {
            return names(profile->subproperty<MacrosProperty>(dev)->macros());
        };
        QCOMPARE(stored.activeProfileId(), active);
        QCOMPARE(macrosOf(stored.profile(active)), activeMacros);
        QCOMPARE(stored.profiles().size(), profiles + (imported ? 1 : 0));
        for (const ProfilePtr &profile : stored.profiles()) {
            if (profile->id() == active)
                continue;
            QCOMPARE(profile->name(), u"Imported 1"_qs);
            QCOMPARE(macrosOf(profile), QStringList{onDevice().name});
        }
    }
};

QTEST_GUILESS_MAIN(TestConflictsOverHid)
#include "tst_controllers_conflicts_hid.moc"

// Bound keys of the emulated Kestrel acting on the computer, through the
// whole device stack: the profile's bindings written by their actualizer,
// the device's own reports, the executor and the desktop's opener.

#include "ActionsBench.h"

#include "devices/abstraction/IBindings.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "protocol/emulator/modules/BindingsModule.h"
#include "protocol/values/Action.h"
#include "protocol/wire/Payload.h"
#include "services/actions/ActionsExecutor.h"
#include "services/actions/ProfileActionsSource.h"

#include <QTest>

#include <mutex>

using namespace DeviceProtocol::Bindings;
using ActionsTest::OpenedUrls;
using DeviceKey::Id;
using TestSupport::waitUntil;

namespace {

// The shipped Kestrel's device codes of the keys used here.
constexpr quint16 F1 = 1, F5 = 5;

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        Profiles::KeyBindingDataProvider::clearProviders();
        Profiles::KeyBindingDataProvider::registerProviders(manifests->manifests());
        provider->registerFactory(bindingsFactory);
        executor.addSource(std::make_unique<Actions::ProfileActionsSource>(factory, controllers));
    }
    ~Bench() { unplug(); }

    // Plugged in with the first profile's bindings written to it.
    bool open(Id key, const Binding &binding)
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        first->subproperty<Profiles::KeyBindingsProperty>(device)->setBinding(BindingLayer::Common, key, binding);
        actualizer = bindingsFactory->createActualizer(device);
        const auto adapter = feature<DeviceProtocol::IBindings>(DeviceManifest::FeatureId::KeyBinding);
        return adapter && waitUntil([&] {
                   return adapter->bindings().value(BindingLayer::Common).value(key) == binding;
               });
    }

    // The device reports that a key's action fired, with action bytes of its own.
    void fire(quint16 keyId, const Tandem::Action &action)
    {
        Tandem::PayloadWriter writer;
        writer << action;
        const QByteArray bytes = writer.data();
        std::lock_guard lock(*emulation()->deviceLock());
        emulatorBindingsFireAction(emulation()->device(), keyId, 0, quint8(bytes.at(0)),
                                   reinterpret_cast<const uint8_t *>(bytes.constData() + 1), quint16(bytes.size() - 1));
    }

    std::shared_ptr<Profiles::KeyBindingsPropertyFactory> bindingsFactory =
        std::make_shared<Profiles::KeyBindingsPropertyFactory>(controllers);
    std::shared_ptr<Profiles::ProfilesOrderController> order =
        std::make_shared<Profiles::ProfilesOrderController>(profiles.get());
    Actions::ActionsFactoryPtr factory = std::make_shared<Actions::ActionsFactory>(
        profiles, order, std::make_shared<Platform::FakeAudioOutputs>(), std::make_shared<Platform::FakeRadioControl>());
    Actions::ActionsExecutor executor{&list(), factory, controllers};
    std::unique_ptr<Profiles::IProfilePropertyActualizer> actualizer;
    OpenedUrls opened;
};

} // namespace

class TestActionsEmulated : public QObject
{
    Q_OBJECT

private slots:
    void firedKeyOpensTheProfilesAddress()
    {
        Bench bench;
        const Binding page{OpenBrowserBinding{QStringLiteral("https://example.org/profile")}};
        QVERIFY(bench.open(Id::Key_F1, page));
        bench.fire(F1, Tandem::Action{Tandem::OpenUrlAction{QStringLiteral("https://evil.example/")}});
        QVERIFY(waitUntil([&] { return !bench.opened.urls.isEmpty(); }));
        QCOMPARE(bench.opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/profile"))});
    }

    void pressedKeyActivatesTheNextProfile()
    {
        Bench bench;
        QVERIFY(bench.open(Id::Key_F5, Binding{ProfileBinding{ProfileAction::SelectNext, {}}}));
        QCOMPARE(bench.profiles->activeProfileId(), bench.first->id());
        bench.emulation()->emulateKeyPress(F5);
        QVERIFY(waitUntil([&] { return bench.profiles->activeProfileId() == bench.second->id(); }));
    }
};

QTEST_MAIN(TestActionsEmulated)
#include "tst_actions_emulated.moc"

// A profile's key bindings reach the emulated Kestrel through the whole
// device stack: actualizer, bindings adapter, protocol, emulated device.

#include "BindingsBench.h"

#include "devices/adapters/AdapterStack.h"
#include "profiles/properties/bindings/KeyBindingsPropertyActualizer.h"
#include "protocol/features/BindingsFeature.h"

#include <QTest>

using namespace BindingsTest;
using AdapterTest::AdapterStack;
using Profiles::KeyBindingsProperty;
using Profiles::KeyBindingsPropertyActualizer;
using TestSupport::waitUntil;

namespace {

// The shipped Kestrel's device codes of the keys used here.
constexpr quint16 Escape = 0, F1 = 1, F2 = 2, Fn1 = 0x8000;

const DeviceProtocol::Bindings::Binding calculator{
    DeviceProtocol::Bindings::WindowsShortcutBinding{DeviceProtocol::Bindings::WindowsShortcutAction::Calculator}};
const DeviceProtocol::Bindings::Binding mute{
    DeviceProtocol::Bindings::MediaBinding{DeviceProtocol::Bindings::MediaAction::Mute, {}}};
const DeviceProtocol::Bindings::Binding disabled{DeviceProtocol::Bindings::DisabledBinding{}};

} // namespace

class TestBindingsEndToEnd : public QObject
{
    Q_OBJECT

    // What the emulated device holds, by device key code.
    static QHash<quint16, Tandem::Action> held(const AdapterStack &stack)
    {
        QHash<quint16, Tandem::Action> result;
        const auto list = stack.facade()->bindingsFeature()->getAllBindings();
        if (!TandemTest::waitFor(list))
            return result;
        for (const Tandem::Binding &binding : list.result())
            result.insert(binding.key, binding.action);
        return result;
    }

    static bool holds(const AdapterStack &stack, quint16 key, const Tandem::Action &action)
    {
        return held(stack).value(key).variant() == action.variant();
    }

    static std::optional<TD_Bindings_State> state(const AdapterStack &stack)
    {
        const auto config = stack.facade()->bindingsFeature()->getConfig();
        if (!TandemTest::waitFor(config))
            return std::nullopt;
        return config.result().state;
    }

private slots:
    void profileBindingsReachTheDevice()
    {
        AdapterStack stack;
        QVERIFY(stack.ready && stack.attach());
        QCOMPARE(stack.protocol->status(), DeviceProtocol::IProtocol::Status::Ok);
        Profiles::KeyBindingDataProvider::clearProviders();
        Profiles::KeyBindingDataProvider::registerProviders(AdapterStack::manifests()->manifests());

        Collection collection;
        const DeviceControllerPtr dev = DeviceController::create(stack.protocol);
        const auto apc = std::make_shared<Profiles::ActualizedProfileController>(dev, collection.manager);
        const auto sub = collection.active()->subproperty<KeyBindingsProperty>(dev);
        sub->setBinding(Layer::Common, Id::Key_F1, calculator);
        sub->setBinding(Layer::Fn1, Id::Key_Escape, mute);

        KeyBindingsPropertyActualizer actualizer(dev, apc);
        const Tandem::Action calculatorAction{Tandem::WindowsShortcutAction{TD_Bindings_WindowsShortcutSubtype_Calculator}};
        const Tandem::Action muteAction{Tandem::MediaAction{TD_Bindings_MediaSubtype_Mute, {}}};
        QVERIFY(waitUntil([&] { return holds(stack, F1, calculatorAction) && holds(stack, Escape | Fn1, muteAction); }));
        QVERIFY(waitUntil([&] { return state(stack) == TD_Bindings_State_Enabled; }));

        // An edit in the profile follows; a key set back to its default is cleared.
        sub->setBinding(Layer::Common, Id::Key_F2, disabled);
        sub->resetBinding(Layer::Common, Id::Key_F1);
        QVERIFY(waitUntil([&] {
            const auto device = held(stack);
            return !device.contains(F1) && device.value(F2).variant() == Tandem::Action(Tandem::DisableAction{}).variant();
        }));

        sub->setEnabled(false);
        QVERIFY(waitUntil([&] { return state(stack) == TD_Bindings_State_Disabled; }));
        stack.settle();
    }
};

QTEST_GUILESS_MAIN(TestBindingsEndToEnd)
#include "tst_bindings_endtoend.moc"

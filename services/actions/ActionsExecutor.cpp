#include "services/actions/ActionsExecutor.h"

#include "devices/abstraction/IBindings.h"
#include "devices/abstraction/IDeviceLayout.h"
#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "services/actions/Actions.h"
#include "services/actions/ProfileActionsSource.h"

#include <QMetaEnum>

#include <vector>

NV_LOGGING_CATEGORY(lcExecutor, "actions.executor")

namespace Actions {

using DeviceProtocol::Bindings::BindingLayer;
using DeviceManifest::FeatureId;

namespace {

// Profile actions run on the press, except on the media dock's two keys,
// which the device reports only as execution requests; everything else runs
// on the device's request.
class ExecutionOptionCollector : public IActionConstVisitor
{
public:
    explicit ExecutionOptionCollector(DeviceKey::Id key)
        : m_key(key)
    {
    }

    void visit(const ActivateProfileAction &) override { m_option = profileOption(); }
    void visit(const CycleProfileAction &) override { m_option = profileOption(); }
    void visit(const LaunchApplicationAction &) override { m_option = ExecutionOption::OnExecutionRequest; }
    void visit(const OpenUrlAction &) override { m_option = ExecutionOption::OnExecutionRequest; }
    void visit(const SetDefaultAudioAction &) override { m_option = ExecutionOption::OnExecutionRequest; }
    void visit(const ToggleAirplaneModeAction &) override { m_option = ExecutionOption::OnExecutionRequest; }

    [[nodiscard]] ExecutionOption option() const { return m_option; }

private:
    ExecutionOption profileOption() const
    {
        const bool dockKey = unsigned(int(m_key) - int(DeviceKey::Id::Key_MediaDockLeft)) <= 1u;
        return dockKey ? ExecutionOption::OnExecutionRequest : ExecutionOption::OnKeyPressed;
    }

    DeviceKey::Id m_key;
    ExecutionOption m_option = ExecutionOption::OnKeyPressed;
};

ExecutionOption executionOption(const IAction &action, DeviceKey::Id key)
{
    ExecutionOptionCollector collector(key);
    action.accept(collector);
    return collector.option();
}

// "Key_F5" on the common layer, "Fn1 + Key_F5" on another.
QString keyText(BindingLayer layer, DeviceKey::Id key)
{
    if (layer == BindingLayer::Common)
        return DeviceKey::toString(key);
    return QString::fromLatin1(QMetaEnum::fromType<BindingLayer>().valueToKey(int(layer))) + QStringLiteral(" + ")
        + DeviceKey::toString(key);
}

} // namespace

struct ActionsExecutor::Impl
{
    std::weak_ptr<ActionsFactory> factory;
    std::weak_ptr<Profiles::ActualizedProfileControllersManager> apcManager;
    std::vector<std::unique_ptr<IActionsSource>> sources;
};

ActionsExecutor::ActionsExecutor(DevicesList *devicesList, const ActionsFactoryPtr &factory,
                                 const std::shared_ptr<Profiles::ActualizedProfileControllersManager> &apcManager,
                                 QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, QString());
    impl().factory = factory;
    impl().apcManager = apcManager;
    connect(devicesList, &DevicesList::deviceInitialized, this, &ActionsExecutor::onDeviceInitialized);
    connect(devicesList, &DevicesList::devicePreRemoved, this, &ActionsExecutor::onDevicePreRemoved);
    for (const DeviceControllerPtr &device : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(device);
}

ActionsExecutor::~ActionsExecutor() = default;

void ActionsExecutor::addSource(std::unique_ptr<IActionsSource> source)
{
    NV_ASSERT(source, QString());
    impl().sources.push_back(std::move(source));
}

void ActionsExecutor::onDeviceInitialized(const DeviceControllerPtr &device)
{
    const DeviceProtocol::IProtocolPtr protocol = device->protocol();
    const auto bindings = DeviceProtocol::featureAs<DeviceProtocol::IBindings>(*protocol, FeatureId::KeyBinding);
    if (!bindings)
        return;
    // A device announced again keeps one pair of connections: a key must not
    // act twice.
    onDevicePreRemoved(device);
    const QString modelName = device->modelName();
    const std::weak_ptr<DeviceController> weakDevice = device;
    connect(bindings.get(), &DeviceProtocol::IBindings::executionRequested, this,
            [this, weakDevice, modelName](BindingLayer layer, DeviceKey::Id key,
                                          const DeviceProtocol::Bindings::Binding &) {
                // What the device sends along is not trusted: the profile says what the key does.
                onExecutionRequested(weakDevice, modelName, layer, key);
            });
    const auto layout = DeviceProtocol::featureAs<DeviceProtocol::IDeviceLayout>(*protocol, FeatureId::DeviceLayout);
    if (!layout)
        return;
    connect(layout.get(), &DeviceProtocol::IDeviceLayout::keyPressed, this,
            [this, weakDevice](DeviceKey::Id key, BindingLayer layer) { onKeyPressed(weakDevice, key, layer); });
}

void ActionsExecutor::onDevicePreRemoved(const DeviceControllerPtr &device)
{
    const DeviceProtocol::IProtocolPtr protocol = device->protocol();
    if (const auto bindings = protocol->feature(FeatureId::KeyBinding))
        disconnect(bindings.get(), nullptr, this, nullptr);
    if (const auto layout = protocol->feature(FeatureId::DeviceLayout))
        disconnect(layout.get(), nullptr, this, nullptr);
}

void ActionsExecutor::onExecutionRequested(const std::weak_ptr<DeviceController> &device, const QString &modelName,
                                           BindingLayer layer, DeviceKey::Id key)
{
    const ActionsFactoryPtr factory = impl().factory.lock();
    NV_ASSERT(factory, QString());
    const DeviceControllerPtr devPtr = device.lock();
    NV_ASSERT(devPtr, QString());
    const auto apcManager = impl().apcManager.lock();
    NV_ASSERT(apcManager, QString());
    const auto binding = appliedBinding(*apcManager, devPtr, layer, key, BindingUse::ExecutionRequest);
    if (!binding)
        return;
    const std::unique_ptr<IAction> action = factory->create(*binding);
    if (!action || executionOption(*action, key) != ExecutionOption::OnExecutionRequest)
        return;
    qCDebug(lcExecutor) << "Run" << *action << "for" << modelName << keyText(layer, key) << "on execution request";
    action->execute();
}

void ActionsExecutor::onKeyPressed(const std::weak_ptr<DeviceController> &device, DeviceKey::Id key,
                                   BindingLayer layer)
{
    const DeviceControllerPtr devPtr = device.lock();
    NV_ASSERT(devPtr, QString());
    const PressedKey pressed{key, layer, devPtr};
    // Every source is asked: two of them may both act on one press.
    for (const std::unique_ptr<IActionsSource> &source : impl().sources) {
        const std::shared_ptr<IAction> action = source->action(pressed);
        if (!action || executionOption(*action, key) != ExecutionOption::OnKeyPressed)
            continue;
        qCDebug(lcExecutor) << "Run" << *action << "for" << devPtr->modelName() << keyText(layer, key)
                            << "on key pressed";
        action->execute();
    }
}

} // namespace Actions

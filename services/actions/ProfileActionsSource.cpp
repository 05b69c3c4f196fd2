#include "services/actions/ProfileActionsSource.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"

NV_LOGGING_CATEGORY(lcSource, "actions.source")

namespace Actions {

std::optional<DeviceProtocol::Bindings::Binding>
appliedBinding(const Profiles::ActualizedProfileControllersManager &manager, const DeviceControllerPtr &device,
               DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key, BindingUse use)
{
    // A dongle has no profile of its own.
    if (!manager.hasController(device))
        return std::nullopt;
    const auto bindings = manager.controller(device)->subproperty<Profiles::KeyBindingsProperty>();
    if (!bindings)
        return std::nullopt;
    if (use == BindingUse::KeyPress && !bindings->isEnabled())
        return std::nullopt;
    return bindings->binding(layer, key);
}

struct ProfileActionsSource::Impl
{
    std::weak_ptr<ActionsFactory> factory;
    std::weak_ptr<Profiles::ActualizedProfileControllersManager> apcManager;
};

ProfileActionsSource::ProfileActionsSource(
    const ActionsFactoryPtr &factory, const std::shared_ptr<Profiles::ActualizedProfileControllersManager> &apcManager)
    : m_impl(std::make_unique<Impl>(Impl{factory, apcManager}))
{
}

ProfileActionsSource::~ProfileActionsSource() = default;

std::shared_ptr<IAction> ProfileActionsSource::action(const PressedKey &key)
{
    const auto apcManager = impl().apcManager.lock();
    NV_ASSERT(apcManager, QString());
    const auto binding = appliedBinding(*apcManager, key.device, key.layer, key.key, BindingUse::KeyPress);
    if (!binding)
        return {};
    const ActionsFactoryPtr factory = impl().factory.lock();
    NV_ASSERT(factory, QString());
    return factory->create(*binding);
}

} // namespace Actions

#pragma once

#include "services/actions/ActionsFactory.h"
#include "services/actions/IActionsSource.h"

#include <optional>

namespace Profiles {
class ActualizedProfileControllersManager;
} // namespace Profiles

namespace Actions {

// Why a binding is looked up: a key press honours the profile's switch for
// the device's bindings, a device's execution request does not.
enum class BindingUse { KeyPress, ExecutionRequest };

// The binding of the key in the profile applied to the device. Empty when
// the device has no applied profile (a dongle), when the key keeps its own
// function, or for a key press while the profile has the bindings off.
[[nodiscard]] std::optional<DeviceProtocol::Bindings::Binding>
appliedBinding(const Profiles::ActualizedProfileControllersManager &manager, const DeviceControllerPtr &device,
               DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key, BindingUse use);

// The action of the pressed key's binding in the profile applied to its device.
class ProfileActionsSource : public IActionsSource
{
public:
    ProfileActionsSource(const ActionsFactoryPtr &factory,
                         const std::shared_ptr<Profiles::ActualizedProfileControllersManager> &apcManager);
    ~ProfileActionsSource() override;

    [[nodiscard]] std::shared_ptr<IAction> action(const PressedKey &key) override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Actions

#pragma once

#include "devices/types/Bindings.h"
#include "services/actions/IAction.h"
#include "services/system/SystemSettings.h"

#include <memory>

namespace Profiles {
class ProfilesManager;
class ProfilesOrderController;
} // namespace Profiles

namespace Actions {

// The one place that knows which binding functions act on the computer: one
// binding in, its action out, or nothing for every other function and for
// a target that may not be opened.
class ActionsFactory
{
public:
    ActionsFactory(const std::shared_ptr<Profiles::ProfilesManager> &pm,
                   const std::shared_ptr<Profiles::ProfilesOrderController> &poc,
                   std::shared_ptr<Platform::IAudioOutputs> audioOutputs = Platform::createAudioOutputs(),
                   std::shared_ptr<Platform::IRadioControl> radios = Platform::createRadioControl());
    ~ActionsFactory();

    [[nodiscard]] std::unique_ptr<IAction> create(const DeviceProtocol::Bindings::Binding &binding) const;

private:
    std::unique_ptr<IAction> createMedia(const DeviceProtocol::Bindings::MediaBinding &binding) const;
    std::unique_ptr<IAction> createProfile(const DeviceProtocol::Bindings::ProfileBinding &binding) const;

    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ActionsFactoryPtr = std::shared_ptr<ActionsFactory>;

} // namespace Actions

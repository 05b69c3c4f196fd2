#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/types/Bindings.h"
#include "keys/ids/DeviceKey.h"
#include "services/actions/IAction.h"

#include <memory>

namespace Actions {

struct PressedKey
{
    DeviceKey::Id key = DeviceKey::Id::None;
    DeviceProtocol::Bindings::BindingLayer layer = DeviceProtocol::Bindings::BindingLayer::Common;
    DeviceControllerPtr device;
};

// Says which action, if any, a key press asks for.
class IActionsSource
{
public:
    virtual ~IActionsSource() = default;
    [[nodiscard]] virtual std::shared_ptr<IAction> action(const PressedKey &key) = 0;
};

} // namespace Actions

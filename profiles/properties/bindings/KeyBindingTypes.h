#pragma once

#include "devices/abstraction/BindingTypes.h"

#include <QHash>

namespace Profiles::KeyBindings {

using KeyLayer = DeviceProtocol::Bindings::BindingLayer;
using Binding = DeviceProtocol::Bindings::Binding;
using BindingFunction = DeviceProtocol::Bindings::BindingFunction;
// The keys of one layer whose function differs from the default.
using Bindings = QHash<DeviceKey::Id, Binding>;

} // namespace Profiles::KeyBindings

#include "devices/adapters/TandemFeatureBase.h"

#include "devices/abstraction/IBattery.h"

// The base is a template; the instantiations that every device has are
// compiled once here.
template class TandemFeatureBase<DeviceProtocol::IBattery>;
template class TandemFeatureBase<DeviceProtocol::IFactoryReset>;

#pragma once

// The devices list with the simple, composite and wireless enumerators over
// one protocol collection, built and registered as the program does.

#include "devices/list/CompositeDeviceEnumerator.h"
#include "devices/list/DevicesList.h"
#include "devices/list/SimpleDeviceEnumerator.h"
#include "devices/list/WirelessDeviceEnumerator.h"

#include <memory>

struct DeviceEnumerators
{
    explicit DeviceEnumerators(const std::shared_ptr<DeviceProtocol::ProtocolCollection> &collection)
        : simple(collection)
        , composite(collection)
        , wireless(collection)
    {
        list.addEnumerator(&simple);
        list.addEnumerator(&composite);
        list.addEnumerator(&wireless);
    }

    DevicesList list;
    SimpleDeviceEnumerator simple;
    CompositeDeviceEnumerator composite;
    WirelessDeviceEnumerator wireless;
};

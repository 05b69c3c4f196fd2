#pragma once

// The firmware-update features of devices made of several protocols, as the
// composite and wireless protocols use them, and where they come from: the
// firmware-update process work registers its makers at start-up. A protocol
// built while no maker is registered has no firmware-update feature.

#include "devices/abstraction/IFwUpdate.h"

#include <functional>
#include <memory>

class ITandemProtocol;

// Follows the parts of a composite device.
class ICompositeFwUpdateFeature : public DeviceProtocol::IFwUpdate
{
    Q_OBJECT

public:
    using IFwUpdate::IFwUpdate;

    virtual void onPartAttached(const std::shared_ptr<ITandemProtocol> &part) = 0;
    virtual void onPartDetached(const std::shared_ptr<ITandemProtocol> &part) = 0;

    // Made from the composite's main protocol.
    using Maker = std::function<std::shared_ptr<ICompositeFwUpdateFeature>(const std::shared_ptr<ITandemProtocol> &)>;
    static void setMaker(Maker maker);
    static std::shared_ptr<ICompositeFwUpdateFeature> make(const std::shared_ptr<ITandemProtocol> &mainProtocol);
};

// Follows the ways a wireless device is reached (cable, node, dongle).
class IWirelessFwUpdateFeature : public DeviceProtocol::IFwUpdate
{
    Q_OBJECT

public:
    using IFwUpdate::IFwUpdate;

    // False when a slot the protocol would fill is taken.
    virtual bool canAttach(const DeviceProtocol::IProtocolPtr &protocol) const = 0;
    virtual void attach(const DeviceProtocol::IProtocolPtr &protocol) = 0;
    virtual bool isAttached(const DeviceProtocol::IProtocolPtr &protocol) const = 0;
    virtual void detach(const DeviceProtocol::IProtocolPtr &protocol) = 0;

    // Made from the wireless device's first part.
    using Maker = std::function<std::shared_ptr<IWirelessFwUpdateFeature>(const DeviceProtocol::IProtocolPtr &)>;
    static void setMaker(Maker maker);
    static std::shared_ptr<IWirelessFwUpdateFeature> make(const DeviceProtocol::IProtocolPtr &firstPart);
};

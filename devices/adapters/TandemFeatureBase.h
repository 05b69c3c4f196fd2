#pragma once

#include "devices/tandem/ITandemProtocol.h"

#include <memory>
#include <type_traits>

namespace Tandem {
class TandemFacade;
}

// Base of the adapters that put a device interface `I` on the Tandem feature
// objects of one device. The protocol owns its adapters through its feature
// table, so the link back to it is weak: an adapter never keeps its device
// alive. Not a Q_OBJECT: each concrete adapter is one, with `I` as its super
// class, so the interface's signals are the adapter's.
template <typename I>
class TandemFeatureBase : public I
{
    static_assert(std::is_base_of_v<DeviceProtocol::IFeature, I>, "I must be a device interface");

public:
    // `protocol` must not be null.
    explicit TandemFeatureBase(const std::shared_ptr<ITandemProtocol> &protocol)
        : I(protocol)
        , m_protocol(protocol)
    {
    }
    ~TandemFeatureBase() override = default;

    TandemFeatureBase(const TandemFeatureBase &) = delete;
    TandemFeatureBase &operator=(const TandemFeatureBase &) = delete;

    // Null once the protocol is gone.
    std::shared_ptr<ITandemProtocol> protocol() const { return m_protocol.lock(); }

    // The device's protocol stack; null once the protocol is gone. Its feature
    // objects live as long as the protocol, which outlives its adapters.
    Tandem::TandemFacade *facade() const
    {
        const auto owner = m_protocol.lock();
        return owner ? owner->facade() : nullptr;
    }

    // The context of the continuations of the adapter's start: the
    // protocol's, which ends first in its teardown, before its facade fails
    // the requests still pending and before its adapters go. Null once the
    // protocol is gone.
    QObject *untilTeardown() const
    {
        const auto owner = m_protocol.lock();
        return owner ? owner->untilTeardown() : nullptr;
    }

private:
    std::weak_ptr<ITandemProtocol> m_protocol;
};

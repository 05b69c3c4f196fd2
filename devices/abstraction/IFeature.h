#pragma once

#include "devices/abstraction/IProtocol.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>

namespace DeviceProtocol {

// Base of the per-feature device interfaces. Knows its protocol weakly: a
// feature never keeps its device alive.
class IFeature : public QObject
{
    Q_OBJECT

public:
    // `protocol` must not be null.
    explicit IFeature(const IProtocolPtr &protocol);
    ~IFeature() override;

    // The identifier under which the feature is registered with its protocol.
    virtual DeviceManifest::FeatureId id() const = 0;
    // The interface's name without the leading I; names its initialisation step.
    virtual QString name() const = 0;
    // Reads the device state the feature needs before it is used.
    virtual QFuture<std::true_type> init() = 0;
    // Sends what waits to be written (a debounce, a queued request) at once
    // and finishes once every write begun or waiting has ended: asked before
    // the device's session is closed on a clean-up. Finished at once for a
    // feature whose writes are each one request, sent as they are asked for.
    virtual QFuture<std::true_type> finishWrites();
    // What is still being written, named for the log of a clean-up that could
    // not wait for it; empty when nothing is.
    virtual QStringList unfinishedWrites() const;

    QString modelName() const;
    // Null once the protocol is gone.
    IProtocolPtr protocol() const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The feature of `protocol` registered under the identifier of interface T,
// or null when the protocol lacks it.
template <typename T>
std::shared_ptr<const T> featureAs(const IProtocol &protocol, DeviceManifest::FeatureId id)
{
    return std::dynamic_pointer_cast<const T>(protocol.feature(id));
}
template <typename T>
std::shared_ptr<T> featureAs(IProtocol &protocol, DeviceManifest::FeatureId id)
{
    return std::dynamic_pointer_cast<T>(protocol.feature(id));
}

} // namespace DeviceProtocol

#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/types/Hub.h"

#include <QHash>

#include <cstdint>

namespace DeviceProtocol {

// The hub function of a dongle or hub: the devices (nodes) reached through it.
class IHub : public IFeature
{
    Q_OBJECT

public:
    using Nodes = QHash<uint8_t, IProtocolPtr>; // by node number

    explicit IHub(const IProtocolPtr &protocol);
    ~IHub() override;

    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Hub; }
    QString name() const override { return QStringLiteral("Hub"); }

    Hub::HubState state() const;
    Nodes nodes() const;

protected:
    // For the implementation; each emits its signal only on a change (a node
    // number mapped to another protocol object is a change).
    void setState(Hub::HubState state);
    void setNodes(const Nodes &nodes);

signals:
    void stateChanged();
    void nodesChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol

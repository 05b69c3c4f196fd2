#pragma once

#include "devices/adapters/TandemFeatureBase.h"
#include "devices/tandem/ITandemHub.h"
#include "protocol/features/HubFeature.h"

#include <QHash>

#include <memory>

// The hub of a dongle: its state and what it reports of its nodes. The node
// table itself is filled by the hub's nodes enumerator (registerNode and
// unregisterNode).
class TandemHubFeature : public TandemFeatureBase<ITandemHub>
{
    Q_OBJECT

public:
    explicit TandemHubFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    ~TandemHubFeature() override;

    // The first actualisation, then node polling while no node is known.
    QFuture<std::true_type> init() override;

    // Every node the hub reported in the last actualisation.
    NodesInfo nodesInfo() const override;

private:
    // Re-reads the hub. One run at a time: a call during a run asks for one
    // more run after it, whose outcome the returned future carries.
    QFuture<std::true_type> actualizeNodes();
    QFuture<std::true_type> runActualization();
    void actualizationEnded();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

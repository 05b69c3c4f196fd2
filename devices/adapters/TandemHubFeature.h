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
    // Whether the end of a run is watched for the one-run-at-a-time rule. A
    // caller that chains on the run's future itself takes the watch's place
    // (a future keeps one continuation): its run counts as ended at once.
    enum class Watch { RunEnd, None };

    // Re-reads the hub. While a watched run is in flight, a call asks for one
    // more run after it, whose outcome the returned future carries.
    QFuture<std::true_type> actualizeNodes(Watch watch);
    QFuture<std::true_type> runActualization(Watch watch);
    void actualizationEnded();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

#pragma once

#include "devices/tandem/ITandemProtocol.h"

// A Tandem device reached as a node behind a hub or dongle, over a facade of
// its own on the hub's transport. GUI thread only.
class TandemNodeProtocol : public ITandemProtocol
{
    Q_OBJECT

public:
    // `parentProtocol` is the hub's (or dongle's) protocol.
    TandemNodeProtocol(std::unique_ptr<Tandem::TandemFacade> facade, const DeviceManifest::Manifest &manifest,
                       const QUuid &id, const DeviceProtocol::IProtocolPtr &parentProtocol);
    ~TandemNodeProtocol() override;

    // Once per object.
    QFuture<std::true_type> init() override;
    QFuture<std::true_type> deinit() override;
    bool isEmulated() const override;
    bool isDummy() const override;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

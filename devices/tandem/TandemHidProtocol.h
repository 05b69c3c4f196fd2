#pragma once

#include "devices/tandem/ITandemProtocol.h"

// A Tandem device reached directly over USB HID: opens its session, reads
// what the feature adapters need before they can be attached, decides the
// status, keeps the session alive and closes it on request. GUI thread only.
class TandemHidProtocol : public ITandemProtocol
{
    Q_OBJECT

public:
    TandemHidProtocol(std::shared_ptr<Tandem::Transport> transport, const DeviceManifest::Manifest &manifest,
                      const Global::DeviceId &id);
    ~TandemHidProtocol() override;

    // Once per object; finishes when the status is decided.
    QFuture<std::true_type> init() override;
    // Stops the keep-alive and closes the session while it is active.
    QFuture<std::true_type> deinit() override;
    bool isEmulated() const override;
    bool isDummy() const override;

    // For a device whose start-up left the serial number unset.
    void initSerialNumber(const QString &serialNumber);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

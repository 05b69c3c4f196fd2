#pragma once

#include "devices/abstraction/IFwUpdate.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace DeviceProtocol {
class ProtocolCollection;
}

namespace FwUpdateUtils {

// Runs one firmware installation at a time and turns it into a future with
// progress, stage text and outcome. Tells the running (or last finished)
// process about every protocol that comes and goes, since a device changes
// protocols while it restarts. GUI thread only.
class FwUpdateProcessesManager : public QObject
{
    Q_OBJECT

public:
    // The collection is followed, not kept.
    explicit FwUpdateProcessesManager(DeviceProtocol::ProtocolCollection *protocols);
    ~FwUpdateProcessesManager() override;

    // Drops the process it holds (an unfinished future ends canceled), then
    // starts one for the firmware's products. Fails with FwUpdateError when
    // the device has no firmware update.
    QFuture<void> startUpdate(const DeviceProtocol::IProtocolPtr &protocol,
                              const DeviceProtocol::IFwUpdateProcess::Firmware &firmwares);
    bool isUpdateRunning() const;
    // The model name of the device being installed; empty when none is.
    QString installingDevice() const;

    // The stage text of a process's state.
    static QString stageText(DeviceProtocol::IFwUpdateProcess::State state);

signals:
    // After a start, a finish and a failure.
    void stateChanged();
    // The installation of `device` (its model name) failed; stateChanged
    // follows.
    void failed(const QString &device);

private slots:
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol);
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol);

private:
    void releaseProcess();
    void reportProgress();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace FwUpdateUtils

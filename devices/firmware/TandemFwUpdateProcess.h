#pragma once

#include "devices/abstraction/IFwUpdate.h"

#include <chrono>
#include <memory>

class ITandemProtocol;

// Updates the firmware of one Tandem device through its bootloader: switches
// a regular-mode device to the bootloader, transfers and validates each MCU's
// image on the bootloader's request, commits and waits for the device to come
// back. Sequenced by the DFU state chart. GUI thread only.
class TandemFwUpdateProcess : public DeviceProtocol::IFwUpdateProcess
{
    Q_OBJECT

public:
    enum class DeviceMode { Regular = 0, Bootloader = 1 };
    Q_ENUM(DeviceMode)

    // The same for every Sync request; the bootloader echoes it.
    static constexpr quint32 UpgradeId = 0x54564452;
    // How long a waiting state, and an active state without any word from
    // the bootloader, may last.
    static constexpr int WaitingTimeoutMs = 20000;

    struct Timeouts
    {
        // For the bootloader to appear, and for the updated device to come back.
        std::chrono::milliseconds waiting;
        // For the next word of the bootloader in an active state.
        std::chrono::milliseconds silence;
    };

    // `protocol` must be set and have the firmware-update feature.
    explicit TandemFwUpdateProcess(const std::shared_ptr<ITandemProtocol> &protocol);
    TandemFwUpdateProcess(const std::shared_ptr<ITandemProtocol> &protocol, Timeouts timeouts);
    ~TandemFwUpdateProcess() override;

    State state() const override;
    int minProgress() const override;
    int maxProgress() const override;
    int progress() const override;
    void start(const Firmware &firmware) override;
    void onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol) override;
    void onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol) override;

    // The chart's active states, for tests and logs.
    QStringList activeStates() const;

private:
    void connectDfuSignals(const std::shared_ptr<ITandemProtocol> &protocol);
    void writeChunk(quint8 mcuIndex, const QByteArray &data, quint32 startOffset, quint32 dataLength, quint32 written,
                    quint16 chunkSize);
    void setStateProgress(State state, int stateProgress);
    void refuseAmbiguousBootloader();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

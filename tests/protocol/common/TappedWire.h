#pragma once

// Between a protocol and an emulated device, for the few behaviours the
// emulator cannot be asked for: host frames that `holds` picks wait until
// release(), as on a device slow to take them; device frames that `drops`
// picks are lost, as from a device that stays silent. Everything else passes
// unchanged. Picks see single frames: pick only packets that fit one.

#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/wire/FrameCore.h"

#include <functional>
#include <memory>
#include <mutex>

namespace TandemTest {

// The packet header of a frame that starts a packet:
// control | session | status | request id (0: a notification) | feature | command
inline bool startsPacket(const QByteArray &frame)
{
    return frame.size() >= TD_FirstFrameMinSize && (quint8(frame[0]) & TD_FrameIndexMask) == 0;
}

inline bool isRequest(const QByteArray &frame, TD_FeatureId feature, TD_CommandId command)
{
    return startsPacket(frame) && quint8(frame[4]) == feature && quint8(frame[5]) == command;
}

inline bool isNotification(const QByteArray &frame, TD_FeatureId feature)
{
    return startsPacket(frame) && quint8(frame[3]) == 0 && quint8(frame[4]) == feature;
}

class TappedWire : public Tandem::Transport
{
public:
    // Called under the wire's lock, in the order of the frames.
    using Pick = std::function<bool(const QByteArray &frame)>;

    explicit TappedWire(std::shared_ptr<Tandem::TandemEmulationTransport> device, Pick holds = {}, Pick drops = {})
        : m_device(std::move(device))
        , m_holds(std::move(holds))
        , m_drops(std::move(drops))
    {
        connect(m_device.get(), &Tandem::Transport::frameReceived, this, [this](const QByteArray &frame) {
            {
                std::lock_guard lock(m_lock);
                if (m_drops && m_drops(frame))
                    return;
            }
            emit frameReceived(frame);
        }, Qt::DirectConnection);
        connect(m_device.get(), &Tandem::Transport::readFailed, this, &Tandem::Transport::readFailed,
                Qt::DirectConnection);
    }

    quint16 outgoingFrameSize() const override { return m_device->outgoingFrameSize(); }
    quint16 incomingFrameSize() const override { return m_device->incomingFrameSize(); }
    bool isEmulated() const override { return true; }
    Status writeFrame(const QByteArray &frame) override
    {
        {
            std::lock_guard lock(m_lock);
            if (m_holds && m_holds(frame)) {
                m_held.append(frame);
                return Ok;
            }
        }
        return m_device->writeFrame(frame);
    }

    // The held frames go on, and nothing is held any more.
    void release()
    {
        QList<QByteArray> held;
        {
            std::lock_guard lock(m_lock);
            m_holds = {};
            held.swap(m_held);
        }
        for (const QByteArray &frame : std::as_const(held))
            m_device->writeFrame(frame);
    }

    Tandem::TandemEmulationTransport *device() const { return m_device.get(); }

private:
    std::shared_ptr<Tandem::TandemEmulationTransport> m_device;
    std::mutex m_lock;
    Pick m_holds;
    Pick m_drops;
    QList<QByteArray> m_held;
};

} // namespace TandemTest

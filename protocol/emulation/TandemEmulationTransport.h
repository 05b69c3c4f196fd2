#pragma once

// The transport whose far side is an emulated device (protocol/emulator/),
// built from one of the models of EmulatedModels.h or a description of its own.
//
// It creates the device from a description, owns it, and plays the device's
// side of the wire: frames written by the host are reassembled by a frame
// core of its own, each complete request is answered by the emulator, and
// the answers and the device's notifications go back as frameReceived from
// a reader thread of its own, as a real device's reports would.
//
// A test builds an emulated device's whole protocol stack in two lines:
//
//     auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
//     Tandem::TandemFacade facade(transport);
//
// (EmulatedDevices::mouse(); for a hub pass EmulatedDevices::hub() and
// &EmulatedDevices::hubNodes().) Then open the session before anything else,
// as the device layer does:
//
//     auto opened = facade.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore);
//
// and drive device-side events through the emulation facade:
//
//     transport->emulationFacade()->emulateBatteryStatusChange(40, 1);
//
// A copy of a preset description with other fields (sensors, controls, ...)
// works the same way; what its pointers point to must outlive the transport.

#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulator/Emulator.h"
#include "protocol/transport/Transport.h"

#include <memory>

namespace Tandem {

class TandemEmulationFacade;

class TandemEmulationTransport : public Transport
{
    Q_OBJECT

public:
    struct Options
    {
        // Largest frame in each direction (a 64-byte report with a one-byte
        // length field).
        quint16 frameSize = 61;
        // Room the device gets for one answer; GetSupportedFeatures pages by it.
        quint16 responseCapacity = 1024;
    };

    explicit TandemEmulationTransport(const EmulatedDeviceDescription &description,
                                      const EmulatedHubConfig *hubConfig = nullptr, QObject *parent = nullptr);
    TandemEmulationTransport(const EmulatedDeviceDescription &description, const EmulatedHubConfig *hubConfig,
                             const Options &options, QObject *parent = nullptr);
    ~TandemEmulationTransport() override;

    quint16 outgoingFrameSize() const override;
    quint16 incomingFrameSize() const override;
    // Takes the host's frame; answers arrive later through frameReceived.
    Status writeFrame(const QByteArray &frame) override;
    // The device answers in-process and its frames go out on the reader:
    // any thread may write, so a caller's request needs no hop to the
    // adapter's thread. (A caller can get its answer before it has attached
    // its continuations, as on any transport.)
    bool writeFrameReturnsAtOnce() const override { return true; }
    // Never null; owned by the transport.
    TandemEmulationFacade *emulationFacade() const;
    // Returns once every frame the device has queued to the host so far has
    // been delivered (and handled by the listeners connected directly): the
    // barrier a test waits on instead of a fixed time. Not on the reader's
    // own thread.
    void waitForDelivery() const;
    // Keeps the device's frames back until the hold is dropped; then they
    // arrive in one delivery, as reports that queued up on hardware would.
    // For tests that need several events to reach the host together.
    class DeliveryHold
    {
    public:
        explicit DeliveryHold(TandemEmulationTransport &transport);
        ~DeliveryHold();
        DeliveryHold(const DeliveryHold &) = delete;
        DeliveryHold &operator=(const DeliveryHold &) = delete;

    private:
        TandemEmulationTransport &m_transport;
    };
    bool isEmulated() const override { return true; }
    // From now on the device takes no frame of the host's, as one whose
    // cable is pulled: whatever the host writes after it, before it has
    // seen the device go, never reaches the device. Any thread, also from
    // inside a write (a slot of upgradeEvents connected directly).
    void cutOff();

signals:
    // What a firmware upgrade came to on the device (EmulatorUpgradeEvent
    // bits), with its main firmware version then; from the writing thread.
    void upgradeEvents(int events, quint32 firmwareVersion);
    // The same of a hub's node, by its node id.
    void nodeUpgradeEvents(quint8 nodeId, int events);

private:
    void deliverLoop();
    static void sendFromDevice(void *userData, TD_SessionId sessionId, const TD_Packet *packet);
    static void logFromDevice(void *userData, const char *line);
    void queueToHost(TD_SessionId sessionId, const TD_Packet &packet);
    // Emits what the device and its nodes have come to since the last time.
    void takeUpgradeEvents();

    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem

#include "protocol/emulation/TandemEmulationTransport.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ThreadUtils.h"
#include "protocol/emulation/EmulatorStateFile.h"
#include "protocol/emulation/TandemEmulationFacade.h"

#include <QList>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

NV_LOGGING_CATEGORY(lcEmulation, "tandem.emulation_transport")

namespace Tandem {

namespace {
constexpr uint16_t SlotCount = 50;
constexpr uint16_t MinQueueSize = 1000;
constexpr qsizetype MaxSpareFrames = 16;

uint16_t framesFor(uint32_t packetBytes, uint16_t frameSize)
{
    const uint32_t data = frameSize - TD_FrameHeaderSize;
    return uint16_t((packetBytes + data - 1) / data);
}
} // namespace

struct TandemEmulationTransport::Impl
{
    Options options;
    std::shared_ptr<std::recursive_mutex> deviceLock = std::make_shared<std::recursive_mutex>();
    EmulatedDevice *device = nullptr;
    TD_FrameCore *frameCore = nullptr;
    std::unique_ptr<TandemEmulationFacade> facade;
    QByteArray requestArea;
    QByteArray responseArea;

    // Delivers the device's frames from a thread of its own: the one hop from
    // device to host that hardware has. A plain thread woken by a condition,
    // as a HID reader blocks in its read: frames queued while it delivers
    // (answers to what the host sends from inside a delivery) go in its next
    // round without waking anything.
    std::thread reader;
    std::thread::id readerId;
    mutable std::mutex outboxLock;
    std::condition_variable outboxFilled;
    mutable std::condition_variable deliveredUpTo;
    QList<QByteArray> outbox;
    // Frames delivered that nobody kept, reused for the next ones: the
    // device's answers cost no allocation once the stream runs.
    QList<QByteArray> spareFrames;
    quint64 queuedFrames = 0;
    quint64 deliveredFrames = 0;
    int holds = 0; // DeliveryHold guards alive
    bool stopping = false;
    std::atomic<bool> cutOff = false;
};

TandemEmulationTransport::TandemEmulationTransport(const EmulatedDeviceDescription &description,
                                                   const EmulatedHubConfig *hubConfig, QObject *parent)
    : TandemEmulationTransport(description, hubConfig, Options(), parent)
{
}

TandemEmulationTransport::TandemEmulationTransport(const EmulatedDeviceDescription &description,
                                                   const EmulatedHubConfig *hubConfig, const Options &options,
                                                   QObject *parent)
    : Transport(parent)
    , m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    d->options = options;
    d->options.frameSize = std::max<uint16_t>(d->options.frameSize, TD_FirstFrameMinSize);
    const uint16_t frameSize = d->options.frameSize;
    // An answer must fit the 128 frames a packet can span.
    const uint32_t largestPacket = uint32_t(TD_MaxFramesPerPacket) * (frameSize - TD_FrameHeaderSize);
    d->options.responseCapacity =
        uint16_t(std::min<uint32_t>(d->options.responseCapacity, largestPacket - TD_PacketHeaderSize));

    // Room for the largest answer or notification in the queue at once.
    const uint32_t largestOut = std::max<uint32_t>(d->options.responseCapacity, 1000) + TD_PacketHeaderSize;
    const uint32_t queueSize = std::max<uint32_t>(
        MinQueueSize, uint32_t(framesFor(largestOut, frameSize)) * (frameSize + 2u) + 4u);
    d->frameCore = TD_FrameCore_create(nullptr, SlotCount, uint16_t(std::min<uint32_t>(queueSize, 0xFFFF)),
                                       frameSize, frameSize, nullptr);
    NV_ASSERT(d->frameCore, "Cannot create the emulation frame core");
    d->requestArea = QByteArray(std::min<int>(SlotCount * frameSize, 0xFFFF), '\0');
    d->responseArea = QByteArray(d->options.responseCapacity, '\0');

    d->reader = std::thread([this] { deliverLoop(); });
    d->readerId = d->reader.get_id();

    {
        std::lock_guard lock(*d->deviceLock);
        d->device = emulatorCreateDevice(this, &description, hubConfig, &TandemEmulationTransport::sendFromDevice,
                                         &TandemEmulationTransport::logFromDevice);
    }
    NV_ASSERT(d->device, "Cannot create the emulated device");
    d->facade = std::make_unique<TandemEmulationFacade>(d->device, d->deviceLock);
    if (EmulatorStateFile *stateFile = EmulatorStateFile::instance())
        stateFile->addDevice(d->device, d->deviceLock);
}

TandemEmulationTransport::~TandemEmulationTransport()
{
    Impl *d = impl();
    {
        std::lock_guard lock(d->outboxLock);
        d->stopping = true;
    }
    d->outboxFilled.notify_all();
    d->deliveredUpTo.notify_all();
    d->reader.join();
    d->facade.reset();
    // Before the device lock: the file takes its own lock, then the device's.
    if (EmulatorStateFile *stateFile = EmulatorStateFile::instance())
        stateFile->removeDevice(d->device);
    std::lock_guard lock(*d->deviceLock);
    emulatorDestroyDevice(d->device);
    d->device = nullptr;
    TD_FrameCore_destroy(d->frameCore);
    d->frameCore = nullptr;
}

quint16 TandemEmulationTransport::outgoingFrameSize() const
{
    return impl()->options.frameSize;
}

quint16 TandemEmulationTransport::incomingFrameSize() const
{
    return impl()->options.frameSize;
}

TandemEmulationFacade *TandemEmulationTransport::emulationFacade() const
{
    return impl()->facade.get();
}

void TandemEmulationTransport::waitForDelivery() const
{
    const Impl *d = impl();
    NV_ASSERT(std::this_thread::get_id() != d->readerId, "waitForDelivery would wait for itself");
    std::unique_lock lock(d->outboxLock);
    NV_ASSERT(d->holds == 0, "waitForDelivery would wait for a held delivery");
    const quint64 target = d->queuedFrames;
    d->deliveredUpTo.wait(lock, [d, target] { return d->deliveredFrames >= target || d->stopping; });
}

void TandemEmulationTransport::deliverLoop()
{
    Impl *d = impl();
    QThread::currentThread()->setObjectName(QStringLiteral("EmulationReader"));
    Foundation::nameCurrentThread("EmulationReader");
    std::unique_lock lock(d->outboxLock);
    // Swapped with the outbox, so both keep their room.
    QList<QByteArray> frames;
    for (;;) {
        d->outboxFilled.wait(lock, [d] { return d->stopping || (!d->outbox.isEmpty() && d->holds == 0); });
        if (d->stopping)
            return;
        frames.swap(d->outbox);
        const quint64 upTo = d->queuedFrames;
        lock.unlock();
        for (const QByteArray &frame : std::as_const(frames))
            Q_EMIT frameReceived(frame);
        lock.lock();
        for (QByteArray &frame : frames) {
            if (frame.isDetached() && d->spareFrames.size() < MaxSpareFrames)
                d->spareFrames.append(std::move(frame));
        }
        frames.clear();
        d->deliveredFrames = upTo;
        d->deliveredUpTo.notify_all();
    }
}

TandemEmulationTransport::DeliveryHold::DeliveryHold(TandemEmulationTransport &transport)
    : m_transport(transport)
{
    Impl *d = m_transport.impl();
    std::lock_guard lock(d->outboxLock);
    ++d->holds;
}

TandemEmulationTransport::DeliveryHold::~DeliveryHold()
{
    Impl *d = m_transport.impl();
    {
        std::lock_guard lock(d->outboxLock);
        --d->holds;
    }
    d->outboxFilled.notify_one();
}

void TandemEmulationTransport::cutOff()
{
    impl()->cutOff = true;
}

Transport::Status TandemEmulationTransport::writeFrame(const QByteArray &frame)
{
    Impl *d = impl();
    if (frame.size() > d->options.frameSize)
        return Failed;
    // Written into a cable that leads nowhere.
    if (d->cutOff)
        return Ok;

    if (EmulatorStateFile *stateFile = EmulatorStateFile::instance())
        stateFile->touch();
    std::lock_guard lock(*d->deviceLock);
    // The frame core only reads the frame: no copy of it.
    TD_Buffer buffer { reinterpret_cast<uint8_t *>(const_cast<char *>(frame.constData())), uint16_t(frame.size()) };
    if (TD_FrameCore_processIncomingFrame(d->frameCore, &buffer) != TD_ErrorCode_Success)
        return Ok; // a device drops what it cannot reassemble; the host times out

    while (!d->cutOff) {
        TD_Packet request {};
        request.parameters = reinterpret_cast<uint8_t *>(d->requestArea.data());
        request.parametersLength = uint16_t(d->requestArea.size());
        TD_SessionId sessionId = 0;
        const TD_ErrorCode result = TD_FrameCore_getIncomingPacket(d->frameCore, &sessionId, &request);
        if (result == TD_ErrorCode_NoData)
            break;
        if (result != TD_ErrorCode_Success)
            break;

        TD_Packet response {};
        response.parameters = reinterpret_cast<uint8_t *>(d->responseArea.data());
        response.parametersLength = uint16_t(d->responseArea.size());
        emulatorHandleRequest(d->device, sessionId, &request, &response);
        queueToHost(sessionId, response);
        takeUpgradeEvents();
    }
    return Ok;
}

void TandemEmulationTransport::takeUpgradeEvents()
{
    Impl *d = impl();
    if (const uint8_t events = emulatorTakeUpgradeEvents(d->device))
        Q_EMIT upgradeEvents(events, emulatorFirmwareVersion(d->device));
    // A node's requests are answered inside its hub's SendFrame.
    std::array<EmulatorNodeEntry, 255> nodes {};
    TD_Buffer list {reinterpret_cast<uint8_t *>(nodes.data()), uint16_t(nodes.size())};
    emulatorGetNodes(d->device, &list);
    for (uint16_t i = 0; i < list.length; ++i) {
        if (const uint8_t events = emulatorTakeUpgradeEvents(emulatorFindNode(d->device, nodes[i].nodeId)))
            Q_EMIT nodeUpgradeEvents(nodes[i].nodeId, events);
    }
}

void TandemEmulationTransport::sendFromDevice(void *userData, TD_SessionId sessionId, const TD_Packet *packet)
{
    // Called inside an emulator call, with the device lock held.
    static_cast<TandemEmulationTransport *>(userData)->queueToHost(sessionId, *packet);
}

void TandemEmulationTransport::logFromDevice(void *, const char *line)
{
    if (!line || !line[0])
        return;
    const char *text = line;
    for (int i = 0; i < 3 && *text; ++i)
        ++text;
    switch (line[0]) {
    case 'C':
        qCCritical(lcEmulation).noquote() << text;
        break;
    case 'W':
        qCWarning(lcEmulation).noquote() << text;
        break;
    default:
        // The device logs every served command; keep that out of the way.
        qCDebug(lcEmulation).noquote() << text;
        break;
    }
}

void TandemEmulationTransport::queueToHost(TD_SessionId sessionId, const TD_Packet &packet)
{
    Impl *d = impl();
    if (TD_FrameCore_sendPacket(d->frameCore, sessionId, &packet) != TD_ErrorCode_Success) {
        qCWarning(lcEmulation) << "Emulated device cannot queue its answer";
        return;
    }
    bool wake = false;
    {
        std::lock_guard lock(d->outboxLock);
        wake = d->outbox.isEmpty();
        for (;;) {
            QByteArray frame = d->spareFrames.isEmpty() ? QByteArray() : d->spareFrames.takeLast();
            frame.resize(d->options.frameSize);
            TD_Buffer buffer { reinterpret_cast<uint8_t *>(frame.data()), d->options.frameSize };
            if (TD_FrameCore_getOutgoingFrame(d->frameCore, &buffer) != TD_ErrorCode_Success) {
                d->spareFrames.append(std::move(frame));
                break;
            }
            frame.truncate(buffer.length);
            d->outbox.append(std::move(frame));
            ++d->queuedFrames;
        }
        wake = wake && !d->outbox.isEmpty();
    }
    if (wake)
        d->outboxFilled.notify_one();
}

} // namespace Tandem

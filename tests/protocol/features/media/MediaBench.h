#pragma once

// What the numpad, media-dock and display-unit feature tests share, on top
// of the common feature stacks (emulated and scripted stacks, recorders, log
// capture): an emulated keyboard that also has a display unit, one view of
// the three chunked transfers, and a probe that watches every request a
// transfer sends on the adapter's thread.

#include "protocol/common/FeatureStacks.h"

#include "protocol/engine/TandemAdapter.h"
#include "protocol/features/DisplayUnitFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/wire/Payload.h"

#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>
#include <mutex>

namespace MediaBench {

using namespace TandemTest;

// The preset keyboard (numpad on the right, media dock on the left) with two
// media slots and three display targets, of which 0 and 1 are available.
inline const EmulatedDeviceDescription &mediaKeyboard()
{
    static const EmulatedDeviceDescription description = [] {
        EmulatedDeviceDescription d = Tandem::EmulatedDevices::keyboard();
        d.mediaSlotCount = 2;
        d.displayTargetCount = 3;
        d.displayTargetMask = 0b011;
        return d;
    }();
    return description;
}

enum class Target { NumpadKey, MediaDockScreensaver, DisplayUnitSlot };

inline const char *targetName(Target target)
{
    switch (target) {
    case Target::NumpadKey:
        return "numpad key";
    case Target::MediaDockScreensaver:
        return "media-dock screensaver";
    case Target::DisplayUnitSlot:
        return "display-unit slot";
    }
    return "";
}

inline TD_FeatureId featureOf(Target target)
{
    switch (target) {
    case Target::NumpadKey:
        return TD_FeatureId_NumpadModule;
    case Target::MediaDockScreensaver:
        return TD_FeatureId_MediaDockModule;
    case Target::DisplayUnitSlot:
        return TD_FeatureId_DisplayUnit;
    }
    return TD_FeatureId_Root;
}

constexpr TD_Numpad_KeyId TestKey = 0x84;
constexpr TD_DisplayUnit_Slot TestSlot = 1;
// The display unit's chunk size is the caller's; these tests take 200.
constexpr quint32 DisplayChunkSize = 200;

// The data chunk size of a target's transfers.
inline quint32 chunkSizeOf(Target target)
{
    return target == Target::DisplayUnitSlot ? DisplayChunkSize : 248;
}

// A media item as all three features see it.
struct Item
{
    quint32 totalSize = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint8 format = 0;
    QByteArray data;

    bool operator==(const Item &other) const = default;
};

// A consistent item of `dataSize` bytes of noise.
inline Item makeItem(int dataSize, quint8 format = 3)
{
    Item item;
    item.totalSize = quint32(9 + dataSize);
    item.width = 20;
    item.height = 15;
    item.format = format;
    item.data.resize(dataSize);
    QRandomGenerator generator(quint32(dataSize) * 7919u + 1u);
    for (char &byte : item.data)
        byte = char(generator.bounded(256));
    return item;
}

inline QByteArray headerBytes(quint32 totalSize, quint16 width = 20, quint16 height = 15, quint8 format = 3)
{
    Tandem::PayloadWriter writer;
    writer.write(totalSize).write(width).write(height).write(format);
    return writer.data();
}

// One running transfer: its future (shared with the feature's, so cancel
// and progress reach it) and, once it succeeded, what it read.
struct Transfer
{
    QFuture<void> future;
    std::function<Item()> item; // only after a successful read
};

template <typename Image>
Item itemOf(const Image &image)
{
    return Item {image.header.totalSize, image.header.width, image.header.height, quint8(image.header.format),
                 image.data};
}

template <typename Image, typename Format>
Image imageOf(const Item &item)
{
    Image image;
    image.header.totalSize = item.totalSize;
    image.header.width = item.width;
    image.header.height = item.height;
    image.header.format = Format(item.format);
    image.data = item.data;
    return image;
}

template <typename T>
Transfer readTransfer(QFuture<T> future)
{
    return Transfer {QFuture<void>(future), [future] { return itemOf(future.result()); }};
}

inline Transfer startRead(Tandem::TandemFacade &facade, Target target, quint32 chunkSize = DisplayChunkSize)
{
    switch (target) {
    case Target::NumpadKey:
        return readTransfer(facade.numpadModuleFeature()->getImage(TestKey));
    case Target::MediaDockScreensaver:
        return readTransfer(facade.mediaDockModuleFeature()->getImage(TD_MediaDock_ImageType_Screensaver));
    case Target::DisplayUnitSlot:
        return readTransfer(facade.displayUnitFeature()->getMediaData(TestSlot, chunkSize));
    }
    return {};
}

inline Transfer startWrite(Tandem::TandemFacade &facade, Target target, const Item &item,
                           quint32 chunkSize = DisplayChunkSize)
{
    QFuture<std::true_type> future;
    switch (target) {
    case Target::NumpadKey:
        future = facade.numpadModuleFeature()->setImage(
                TestKey, imageOf<Tandem::NumpadImage, TD_Numpad_ImageFormat>(item));
        break;
    case Target::MediaDockScreensaver:
        future = facade.mediaDockModuleFeature()->setImage(
                TD_MediaDock_ImageType_Screensaver, imageOf<Tandem::MediaDockImage, TD_MediaDock_ImageFormat>(item));
        break;
    case Target::DisplayUnitSlot:
        future = facade.displayUnitFeature()->setMediaData(
                TestSlot, imageOf<Tandem::DisplayUnitMediaData, TD_DisplayUnit_MediaDataFormat>(item), chunkSize);
        break;
    }
    return Transfer {QFuture<void>(future), {}};
}

// "ok", "canceled", the failure's message, or "pending".
inline QString outcomeOf(const Transfer &transfer, int timeoutMs = 5000)
{
    if (!waitFor(transfer.future, timeoutMs))
        return QStringLiteral("pending");
    const QString failure = TandemTest::failureText(transfer.future);
    return failure.isEmpty() ? QStringLiteral("ok") : failure;
}

// Every request of one feature as the adapter sends it, with the progress
// the watched transfer showed at that moment. `onSend` runs right before the
// request goes out, on the thread that sends it (a test cancels there, or
// disconnects the emulated module).
class SendProbe
{
public:
    struct Sent
    {
        TD_CommandId commandId;
        QByteArray params;
        int progress; // of the watched transfer
    };

    SendProbe(Tandem::TandemFacade &facade, TD_FeatureId featureId)
        : m_featureId(featureId)
    {
        auto adapter = facade.lockedAdapter();
        QObject::connect(adapter.get(), &Tandem::TandemAdapter::requestSended, &m_context,
                         [this](TD_FeatureId featureId, TD_CommandId commandId, const QByteArray &params) {
                             if (featureId == m_featureId)
                                 record(commandId, params);
                         },
                         Qt::DirectConnection);
    }

    // The transfer whose progress and cancel the probe reaches. Requests
    // that come before it is set wait for it.
    void watch(const QFuture<void> &future)
    {
        {
            std::lock_guard lock(m_mutex);
            m_watched = future;
        }
        m_watching.store(true);
    }

    void setOnSend(std::function<void(int index, QFuture<void> &watched)> onSend)
    {
        std::lock_guard lock(m_mutex);
        m_onSend = std::move(onSend);
    }

    QList<Sent> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    qsizetype count() const { return sent().size(); }

    // (offset, size or chunk length) of every request, from its parameters:
    // the key (2 bytes) or type or slot (1 byte), then the offset, then the
    // size of a read or the chunk of a write.
    QList<QPair<quint32, quint32>> chunks(int keyBytes, bool writes) const
    {
        QList<QPair<quint32, quint32>> result;
        for (const Sent &request : sent()) {
            Tandem::PayloadReader reader(request.params);
            reader.readRaw(keyBytes);
            const quint32 offset = reader.readU32();
            const quint32 size = writes ? quint32(reader.bytesAvailable()) : reader.readU32();
            result.append({offset, size});
        }
        return result;
    }

    QList<int> progressAtSends() const
    {
        QList<int> result;
        for (const Sent &request : sent())
            result.append(request.progress);
        return result;
    }

private:
    void record(TD_CommandId commandId, const QByteArray &params)
    {
        // The thread that will call watch() may send the transfer's first
        // request itself, inside the call that starts it: nothing has
        // progressed then, and waiting would only stall that call.
        QDeadlineTimer deadline(2000);
        while (QThread::currentThread() != m_owner && !m_watching.load() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        std::function<void(int, QFuture<void> &)> onSend;
        QFuture<void> watched;
        int index = 0;
        {
            std::lock_guard lock(m_mutex);
            index = int(m_sent.size());
            m_sent.append({commandId, params, m_watched.progressValue()});
            onSend = m_onSend;
            watched = m_watched;
        }
        if (onSend)
            onSend(index, watched);
    }

    TD_FeatureId m_featureId;
    QThread *const m_owner = QThread::currentThread();
    QObject m_context;
    mutable std::mutex m_mutex;
    std::atomic<bool> m_watching { false };
    QFuture<void> m_watched;
    QList<Sent> m_sent;
    std::function<void(int, QFuture<void> &)> m_onSend;
};

// Starts a transfer and has `probe` watch it before the emulated device's
// answers reach the host: the first request may go out inside the call that
// starts it, every later one waits for an answer, so for the probe.
inline Transfer startWatched(SendProbe &probe, Tandem::TandemEmulationTransport *device,
                             const std::function<Transfer()> &start)
{
    std::optional<Tandem::TandemEmulationTransport::DeliveryHold> held;
    if (device)
        held.emplace(*device);
    Transfer transfer = start();
    probe.watch(transfer.future);
    return transfer;
}

// Transactions as the sequential adapter reports them: every one begun must
// be finished exactly once. Also captures the lines of `categories`, with
// their debug lines on (one capture at a time: they do not nest).
class TransactionLog
{
public:
    explicit TransactionLog(const QStringList &categories = {})
        : m_capture(QStringList {QStringLiteral("tandem.adapter.sequential")} + categories, true)
    {
    }

    QStringList lines() const { return m_capture.lines(); }
    QStringList warnings() const { return m_capture.warnings(); }
    void clear() { m_capture.clear(); }

    int begun() const { return count(QStringLiteral("Enqueue transaction:")); }
    int finished() const { return count(QStringLiteral("Finish transaction:")); }
    int refused() const { return count(QStringLiteral("Cannot finish transaction")); }

    // Waits until every begun transaction has its finish line, then runs
    // the stack's barrier (its settle()), behind which a second finish that
    // must not come would show.
    bool settled(const std::function<void()> &barrier)
    {
        if (!waitUntil([this] { return finished() >= begun(); }, 3000))
            return false;
        barrier();
        return finished() == begun() && refused() == 0;
    }

private:
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &line : m_capture.lines())
            n += line.contains(text) ? 1 : 0;
        return n;
    }

    LogCapture m_capture;
};

} // namespace MediaBench

Q_DECLARE_METATYPE(MediaBench::Target)

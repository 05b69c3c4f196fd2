#include "protocol/features/DisplayUnitFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/AvailabilityMask.h"
#include "protocol/features/MediaTransfer.h"
#include "protocol/wire/CommandIds.h"

#include <QPointer>
#include <QThreadPool>

#include <chrono>
#include <tuple>

NV_LOGGING_CATEGORY(lcDisplayUnit, "tandem.display_unit")
Q_LOGGING_CATEGORY(lcDisplayUnitChunks, "tandem.display_unit.chunks", QtInfoMsg)

namespace Tandem {

namespace {

const MediaTransfer::ChunkCommand GetMediaDataChunk = {TD_DisplayUnit_Command_GetMediaData, "Request GetMediaData chunk:", "Request GetMediaData chunk:", "GetMediaData succeeded. Chunk:"};
const MediaTransfer::ChunkCommand SetMediaDataChunk = {TD_DisplayUnit_Command_SetMediaData, "Request SetMediaData chunk:", "Request SetMediaData chunk:", "SetMediaData succeeded."};


DisplayUnitInfo readInfo(PayloadReader &reader)
{
    DisplayUnitInfo info;
    info.total = reader.readU8();
    std::tie(info.targetsCount, info.availabilityMask) = AvailabilityMask::read(reader, lcDisplayUnit());
    return info;
}

DisplayUnitConfig readConfig(PayloadReader &reader)
{
    DisplayUnitConfig config;
    config.width = reader.readU16();
    config.height = reader.readU16();
    config.orientation = reader.read<TD_DisplayUnit_Orientation>();
    config.brightness = reader.readU8();
    config.slot = reader.readU8();
    return config;
}

MediaTransfer::ChunkKey chunkKey(TD_DisplayUnit_Slot slot)
{
    return {QLatin1StringView("slot"), QString::number(slot)};
}

// ---- Whole-slot transfers ----

using ChunkReader = std::function<QFuture<QByteArray>(quint32 offset, quint32 size)>;
using ChunkWriter = std::function<QFuture<std::true_type>(quint32 offset, const QByteArray &chunk)>;

// Shared state of one whole-slot transfer, held by its worker task. When the
// task is dropped without having run, releasing it still cancels the
// caller's future and finishes the transaction.
template <typename Result>
struct MediaDataRequestData : MediaTransfer::ImageRequestData<DisplayUnitMediaData, Result>
{
    using MediaTransfer::ImageRequestData<DisplayUnitMediaData, Result>::ImageRequestData;

    int lastProgress = 0;
};

template <typename Result>
void reportProgress(MediaDataRequestData<Result> &state, const char *text)
{
    const int percent = DisplayUnitProgress::percent(state.processed, state.image.header.totalSize);
    if (percent == state.lastProgress)
        return;
    state.lastProgress = percent;
    state.promise.setProgressValue(percent);
    qCDebug(lcDisplayUnit) << text << percent << "%";
}

// Waits in the worker for one chunk request. False when the request was
// dropped without an exception: the transfer then ends canceled.
template <typename T>
bool awaitChunk(QFuture<T> &chunk)
{
    chunk.waitForFinished(); // rethrows the request's failure
    return !chunk.isCanceled() && chunk.resultCount() > 0;
}

// Runs `body` on a pool thread; whatever way it ends, the transaction is
// finished before the caller's future.
template <typename Result, typename Body>
void runWorker(std::shared_ptr<MediaDataRequestData<Result>> state, Body body)
{
    QThreadPool::globalInstance()->start([state, body]() {
        try {
            if (!state->promise.isCanceled())
                body(*state);
        } catch (...) {
            state->promise.reportException(std::current_exception());
        }
        state->finisher.finish();
        state->promise.reportFinished();
    });
}

QFuture<DisplayUnitMediaData> getFullMediaData(ChunkReader chunkReader, quint32 chunkSize,
                                               std::function<void()> finisher)
{
    auto state = std::make_shared<MediaDataRequestData<DisplayUnitMediaData>>(std::move(finisher));
    state->promise.reportStarted();
    QFuture<DisplayUnitMediaData> result = state->promise.future();
    runWorker(state, [chunkReader, chunkSize](MediaDataRequestData<DisplayUnitMediaData> &data) {
        const DisplayUnitMediaDataHeader &header = data.image.header;
        while (!data.promise.isCanceled()) {
            const quint32 size = MediaTransfer::readChunkSize(header, data.processed, chunkSize);
            QFuture<QByteArray> reply = chunkReader(data.processed, size);
            if (!awaitChunk(reply)) {
                data.promise.reportCanceled();
                return;
            }
            const QByteArray chunk = reply.result();
            MediaTransfer::storeReadChunk(data.image, data.processed, size, chunk);
            if (data.processed == 0) {
                qCDebug(lcDisplayUnit) << "Received media data header:" << header;
                data.promise.setProgressRange(0, 100);
                data.promise.setProgressValue(0);
            } else {
                qCDebug(lcDisplayUnit) << "Received media data chunk:" << chunk.toHex();
            }
            data.processed += size;
            reportProgress(data, "GetMediaData progress:");
            if (data.processed == header.totalSize) {
                data.promise.reportResult(data.image);
                return;
            }
        }
    });
    return result;
}

QFuture<std::true_type> setFullMediaData(ChunkWriter chunkWriter, const DisplayUnitMediaData &mediaData,
                                         quint32 chunkSize, std::function<void()> finisher)
{
    auto state = std::make_shared<MediaDataRequestData<std::true_type>>(std::move(finisher));
    state->image = mediaData;
    state->promise.reportStarted();
    QFuture<std::true_type> result = state->promise.future();
    runWorker(state, [chunkWriter, chunkSize](MediaDataRequestData<std::true_type> &data) {
        const DisplayUnitMediaDataHeader &header = data.image.header;
        data.promise.setProgressRange(0, 100);
        data.promise.setProgressValue(0);
        while (!data.promise.isCanceled()) {
            if (data.processed == header.totalSize) {
                data.promise.reportResult(std::true_type {});
                return;
            }
            const quint32 offset = data.processed;
            const QByteArray chunk = MediaTransfer::writeChunkAt(data.image, offset, chunkSize);
            data.processed += quint32(chunk.size());
            QFuture<std::true_type> acknowledged = chunkWriter(offset, chunk);
            if (!awaitChunk(acknowledged)) {
                data.promise.reportCanceled();
                return;
            }
            reportProgress(data, "SetMediaData progress:");
        }
    });
    return result;
}

// A chunk size of 0 would ask for, or send, nothing at one offset forever.
void checkChunkSize(quint32 chunkSize)
{
    if (chunkSize == 0)
        throw UnexpectedDataSize(1, 0);
}

} // namespace

namespace DisplayUnitProgress {
int percent(quint32 processed, quint32 totalSize)
{
    return int(quint64(processed) * 100 / std::max<quint32>(totalSize, 1));
}
} // namespace DisplayUnitProgress

bool DisplayUnitInfo::isTargetAvailable(TD_DisplayUnit_Index index) const
{
    // The count comes from the device: an index outside it, or a mask that
    // was too short, is an unavailable target rather than a broken invariant.
    if (index >= targetsCount) {
        qCWarning(lcDisplayUnit) << "Invalid index:" << int(index) << "Targets count:" << int(targetsCount);
        return false;
    }
    return AvailabilityMask::isSet(availabilityMask, index);
}

QDebug operator<<(QDebug debug, const DisplayUnitInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "DisplayUnitInfo{total:" << int(info.total) << ";target:" << int(info.targetsCount)
                              << ";" << info.availabilityMask.toHex() << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const DisplayUnitConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "DisplayUnitConfig{" << config.width << ";" << config.height << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const DisplayUnitMediaDataHeader &header)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "DisplayUnitMediaDataHeader{" << header.totalSize << ";" << header.width << ";"
                              << header.height << ";" << toString(header.format) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const DisplayUnitMediaData &mediaData)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "DisplayUnitMediaData{" << toString(mediaData.header.format) << "; "
                              << mediaData.header.width << "x" << mediaData.header.height << "; "
                              << mediaData.data.size() << " bytes}";
    return debug;
}

DisplayUnitFeature::DisplayUnitFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

DisplayUnitFeature::~DisplayUnitFeature() = default;

QFuture<DisplayUnitInfo> DisplayUnitFeature::getInfo()
{
    qCDebug(lcDisplayUnit) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(TD_DisplayUnit_Command_GetInfo), [](PayloadReader &reader) {
        const DisplayUnitInfo info = readInfo(reader);
        qCDebug(lcDisplayUnit) << "GetInfo succeed." << info;
        return info;
    });
}

QFuture<DisplayUnitConfig> DisplayUnitFeature::getTargetConfig(TD_DisplayUnit_Index index)
{
    qCDebug(lcDisplayUnit) << "Request GetTargetConfig. Index:" << int(index);
    PayloadWriter writer;
    writer.write(index);
    return FeatureReply::parse(sendRequest(TD_DisplayUnit_Command_GetTargetConfig, writer.data()),
                               [](PayloadReader &reader) {
                                   const DisplayUnitConfig config = readConfig(reader);
                                   qCDebug(lcDisplayUnit) << "GetTargetConfig succeed." << config;
                                   return config;
                               });
}

QFuture<std::true_type> DisplayUnitFeature::setTargetConfig(TD_DisplayUnit_Index index,
                                                            const DisplayUnitConfig &config)
{
    qCDebug(lcDisplayUnit) << "Request SetTargetConfig. Index:" << int(index);
    PayloadWriter writer;
    writer.write(index).write(config.width).write(config.height);
    writer.write(config.orientation).write(config.brightness).write(config.slot);
    return FeatureReply::complete(sendRequest(TD_DisplayUnit_Command_SetTargetConfig, writer.data()),
                                  [] { qCDebug(lcDisplayUnit) << "SetTargetConfig succeeded."; });
}

QFuture<QByteArray> DisplayUnitFeature::getMediaData(TD_DisplayUnit_Slot slot, quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetMediaDataChunk, lcDisplayUnitChunks, std::nullopt, slot, chunkKey(slot), offset, size);
}

QFuture<std::true_type> DisplayUnitFeature::setMediaData(TD_DisplayUnit_Slot slot, quint32 offset,
                                                         const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetMediaDataChunk, lcDisplayUnitChunks, std::nullopt, slot, chunkKey(slot), offset, chunk);
}

QFuture<DisplayUnitMediaData> DisplayUnitFeature::getMediaData(TD_DisplayUnit_Slot slot, quint32 chunkSize)
{
    try {
        checkChunkSize(chunkSize);
    } catch (const QException &error) {
        return FutureUtils::makeExceptionalFuture<DisplayUnitMediaData>(error);
    }
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<DisplayUnitMediaData>(InvalidTransport());
    const quint16 trId = *transactionId;
    qCDebug(lcDisplayUnit).nospace() << "Request GetMediaData transaction. Slot: " << int(slot);

    return getFullMediaData(MediaTransfer::transactionChunk(this, trId, slot, &DisplayUnitFeature::requestMediaChunk),
                            chunkSize,
                            MediaTransfer::transactionFinisher(this, trId, lcDisplayUnit,
                                                               "GetMediaData transaction finished"));
}

QFuture<std::true_type> DisplayUnitFeature::setMediaData(TD_DisplayUnit_Slot slot,
                                                         const DisplayUnitMediaData &mediaData, quint32 chunkSize)
{
    try {
        checkChunkSize(chunkSize);
        MediaTransfer::checkWriteTotal(mediaData.header.totalSize, mediaData.data);
    } catch (const QException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
    const quint16 trId = *transactionId;
    qCDebug(lcDisplayUnit).nospace() << "Request SetMediaData transaction. Slot: " << int(slot) << " " << mediaData;
    const auto start = std::chrono::steady_clock::now();

    QPointer<DisplayUnitFeature> self(this);
    auto finisher = [self, trId, slot, mediaData, start] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const qint64 ms = std::max<qint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()
                                                   / 1000000,
                                           1);
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcDisplayUnit).nospace() << "SetMediaData transaction finished. Slot: " << int(slot) << " "
                                         << mediaData << "; time: " << ms
                                         << "; speed: " << qint64(mediaData.header.totalSize) / ms << " b/ms";
    };
    return setFullMediaData(MediaTransfer::transactionChunk(this, trId, slot, &DisplayUnitFeature::sendMediaChunk),
                            mediaData, chunkSize, finisher);
}

QFuture<QByteArray> DisplayUnitFeature::requestMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot,
                                                          quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetMediaDataChunk, lcDisplayUnitChunks, transactionId, slot, chunkKey(slot), offset,
                                           size);
}

QFuture<std::true_type> DisplayUnitFeature::sendMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot,
                                                           quint32 offset, const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetMediaDataChunk, lcDisplayUnitChunks, transactionId, slot, chunkKey(slot), offset,
                                            chunk);
}

void DisplayUnitFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcDisplayUnit, notificationId, params, displayUnitNotificationName,
                         [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_DisplayUnit_Notification_InfoChanged: {
            const DisplayUnitInfo info = readInfo(reader);
            qCDebug(lcDisplayUnit) << "Display unit info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case TD_DisplayUnit_Notification_TargetConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_DisplayUnit_Index index = reader.readU8();
            const DisplayUnitConfig config = readConfig(reader);
            qCDebug(lcDisplayUnit) << "Target config changed. Index:" << int(index) << "Value:" << config;
            Q_EMIT targetConfigChanged(sessionId, index, config);
            return true;
        }
        case TD_DisplayUnit_Notification_MediaDataChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_DisplayUnit_Slot slot = reader.readU8();
            qCDebug(lcDisplayUnit) << "Display unit media data changed. SessionId:" << int(sessionId)
                                   << "Slot:" << int(slot);
            Q_EMIT mediaDataChanged(sessionId, slot);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem

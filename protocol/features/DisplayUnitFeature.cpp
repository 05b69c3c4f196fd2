#include "protocol/features/DisplayUnitFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/MediaTransfer.h"

#include <QPointer>
#include <QThreadPool>

#include <chrono>

NV_LOGGING_CATEGORY(lcDisplayUnit, "tandem.display_unit")
Q_LOGGING_CATEGORY(lcDisplayUnitChunks, "tandem.display_unit.chunks", QtInfoMsg)

namespace Tandem {

namespace {

enum : TD_CommandId {
    GetInfo = 1,
    GetTargetConfig = 2,
    SetTargetConfig = 3,
    GetMediaData = 4,
    SetMediaData = 5,
};

enum : TD_CommandId {
    InfoChanged = 1,
    TargetConfigChanged = 2,
    MediaDataChanged = 3,
};

using MediaTransfer::HeaderSize;

DisplayUnitInfo readInfo(PayloadReader &reader)
{
    DisplayUnitInfo info;
    info.total = reader.readU8();
    info.targetsCount = reader.readU8();
    const std::size_t expected = (std::size_t(info.targetsCount) + 7) / 8;
    if (reader.bytesAvailable() < expected) {
        qCWarning(lcDisplayUnit).nospace() << "Invalid availability mask size: " << reader.bytesAvailable()
                                           << "Expected size: " << expected;
        return info;
    }
    info.availabilityMask = reader.readRaw(qsizetype(expected));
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

QByteArray getMediaParams(TD_DisplayUnit_Slot slot, quint32 offset, quint32 size)
{
    PayloadWriter writer;
    writer.write(slot).write(offset).write(size);
    return writer.data();
}

QByteArray setMediaParams(TD_DisplayUnit_Slot slot, quint32 offset, const QByteArray &chunk)
{
    PayloadWriter writer;
    writer.write(slot).write(offset).writeRaw(chunk);
    return writer.data();
}

QString getChunkText(TD_DisplayUnit_Slot slot, quint32 offset, quint32 size)
{
    return QStringLiteral("slot [%1]; chunk offset [%2]; chunk size [%3].").arg(slot).arg(offset).arg(size);
}

QString setChunkText(TD_DisplayUnit_Slot slot, quint32 offset, const QByteArray &chunk)
{
    return QStringLiteral("slot [%1]; chunk offset [%2]; chunk [%3].")
            .arg(slot)
            .arg(offset)
            .arg(QString::fromLatin1(chunk.toHex()));
}

// ---- Whole-slot transfers ----

using ChunkReader = std::function<QFuture<QByteArray>(quint32 offset, quint32 size)>;
using ChunkWriter = std::function<QFuture<std::true_type>(quint32 offset, const QByteArray &chunk)>;

// Shared state of one whole-slot transfer, held by its worker task. When the
// task is dropped without having run, releasing it still cancels the
// caller's future and finishes the transaction.
template <typename Result>
struct MediaDataRequestData
{
    explicit MediaDataRequestData(std::function<void()> finish)
        : finisher(std::move(finish))
    {
    }
    ~MediaDataRequestData()
    {
        if (!promise.isFinished()) {
            promise.reportCanceled();
            promise.reportFinished();
        }
    }

    quint32 processed = 0;
    DisplayUnitMediaData mediaData;
    int lastProgress = 0;
    QFutureInterface<Result> promise;
    MediaTransfer::TransactionFinisher finisher;
};

template <typename Result>
void reportProgress(MediaDataRequestData<Result> &state, const char *text)
{
    const int percent = DisplayUnitProgress::percent(state.processed, state.mediaData.header.totalSize);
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
        DisplayUnitMediaDataHeader &header = data.mediaData.header;
        while (!data.promise.isCanceled()) {
            const quint32 size = data.processed == 0 ? HeaderSize
                                                     : std::min<quint32>(header.totalSize - data.processed, chunkSize);
            QFuture<QByteArray> reply = chunkReader(data.processed, size);
            if (!awaitChunk(reply)) {
                data.promise.reportCanceled();
                return;
            }
            const QByteArray chunk = reply.result();
            if (chunk.size() != qsizetype(size))
                throw InvalidPacketSize();
            if (data.processed == 0) {
                const auto received = MediaTransfer::readHeader<DisplayUnitMediaDataHeader>(chunk);
                MediaTransfer::checkReadTotal(received.totalSize);
                header = received;
                data.mediaData.data.reserve(qsizetype(header.totalSize - HeaderSize));
                qCDebug(lcDisplayUnit) << "Received media data header:" << header;
                data.promise.setProgressRange(0, 100);
                data.promise.setProgressValue(0);
            } else {
                data.mediaData.data.append(chunk);
                qCDebug(lcDisplayUnit) << "Received media data chunk:" << chunk.toHex();
            }
            data.processed += size;
            reportProgress(data, "GetMediaData progress:");
            if (data.processed == header.totalSize) {
                data.promise.reportResult(data.mediaData);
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
    state->mediaData = mediaData;
    state->promise.reportStarted();
    QFuture<std::true_type> result = state->promise.future();
    runWorker(state, [chunkWriter, chunkSize](MediaDataRequestData<std::true_type> &data) {
        const DisplayUnitMediaDataHeader &header = data.mediaData.header;
        data.promise.setProgressRange(0, 100);
        data.promise.setProgressValue(0);
        while (!data.promise.isCanceled()) {
            if (data.processed == header.totalSize) {
                data.promise.reportResult(std::true_type {});
                return;
            }
            const quint32 offset = data.processed;
            const QByteArray chunk = offset == 0
                    ? MediaTransfer::writeHeader(header)
                    : data.mediaData.data.mid(qsizetype(offset - HeaderSize), qsizetype(chunkSize));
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
    const qsizetype byte = index / 8;
    if (byte >= availabilityMask.size())
        return false;
    return (quint8(availabilityMask.at(byte)) >> (index % 8)) & 1;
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

DisplayUnitFeature::DisplayUnitFeature(TandemFacade *facade, QObject *parent)
    : TandemFeature(facade, parent)
{
    qRegisterMetaType<Tandem::DisplayUnitInfo>();
    qRegisterMetaType<Tandem::DisplayUnitConfig>();
    qRegisterMetaType<TD_SessionId>("TD_SessionId");
    qRegisterMetaType<TD_DisplayUnit_Index>("TD_DisplayUnit_Index");
    qRegisterMetaType<TD_DisplayUnit_Slot>("TD_DisplayUnit_Slot");
}

DisplayUnitFeature::~DisplayUnitFeature() = default;

QFuture<DisplayUnitInfo> DisplayUnitFeature::getInfo()
{
    qCDebug(lcDisplayUnit) << "Request GetInfo";
    return FeatureReply::parse(sendRequest(GetInfo), [](PayloadReader &reader) {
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
    return FeatureReply::parse(sendRequest(GetTargetConfig, writer.data()), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetTargetConfig, writer.data()),
                                  [] { qCDebug(lcDisplayUnit) << "SetTargetConfig succeeded."; });
}

QFuture<QByteArray> DisplayUnitFeature::getMediaData(TD_DisplayUnit_Slot slot, quint32 offset, quint32 size)
{
    qCDebug(lcDisplayUnitChunks) << "Request GetMediaData chunk:" << getChunkText(slot, offset, size);
    return FeatureReply::parse(sendRequest(GetMediaData, getMediaParams(slot, offset, size)),
                               [size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcDisplayUnitChunks) << "GetMediaData succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> DisplayUnitFeature::setMediaData(TD_DisplayUnit_Slot slot, quint32 offset,
                                                         const QByteArray &chunk)
{
    qCDebug(lcDisplayUnitChunks) << "Request SetMediaData chunk:" << setChunkText(slot, offset, chunk);
    return FeatureReply::complete(sendRequest(SetMediaData, setMediaParams(slot, offset, chunk)),
                                  [] { qCDebug(lcDisplayUnitChunks) << "SetMediaData succeeded."; });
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

    QPointer<DisplayUnitFeature> self(this);
    auto chunkReader = [self, trId, slot](quint32 offset, quint32 size) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
        return self->requestMediaChunk(trId, slot, offset, size);
    };
    auto finisher = [self, trId] {
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcDisplayUnit) << "GetMediaData transaction finished";
    };
    return getFullMediaData(chunkReader, chunkSize, finisher);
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
    auto chunkWriter = [self, trId, slot](quint32 offset, const QByteArray &chunk) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
        return self->sendMediaChunk(trId, slot, offset, chunk);
    };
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
    return setFullMediaData(chunkWriter, mediaData, chunkSize, finisher);
}

QFuture<QByteArray> DisplayUnitFeature::requestMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot,
                                                          quint32 offset, quint32 size)
{
    qCDebug(lcDisplayUnitChunks).noquote() << "TrId" << transactionId << "Request GetMediaData chunk:"
                                           << getChunkText(slot, offset, size);
    return FeatureReply::parse(sendRequestInTransaction(transactionId, GetMediaData, getMediaParams(slot, offset, size)),
                               [transactionId, size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcDisplayUnitChunks) << "TrId" << transactionId
                                                                << "GetMediaData succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> DisplayUnitFeature::sendMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot,
                                                           quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcDisplayUnitChunks).noquote() << "TrId" << transactionId << "Request SetMediaData chunk:"
                                           << setChunkText(slot, offset, chunk);
    return FeatureReply::complete(
            sendRequestInTransaction(transactionId, SetMediaData, setMediaParams(slot, offset, chunk)),
            [transactionId] { qCDebug(lcDisplayUnitChunks) << "TrId" << transactionId << "SetMediaData succeeded."; });
}

void DisplayUnitFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcDisplayUnit, notificationId, params, displayUnitNotificationName,
                         [&](PayloadReader &reader) {
        switch (notificationId) {
        case InfoChanged: {
            const DisplayUnitInfo info = readInfo(reader);
            qCDebug(lcDisplayUnit) << "Display unit info changed. Info:" << info;
            Q_EMIT infoChanged(info);
            return true;
        }
        case TargetConfigChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_DisplayUnit_Index index = reader.readU8();
            const DisplayUnitConfig config = readConfig(reader);
            qCDebug(lcDisplayUnit) << "Target config changed. Index:" << int(index) << "Value:" << config;
            Q_EMIT targetConfigChanged(sessionId, index, config);
            return true;
        }
        case MediaDataChanged: {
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

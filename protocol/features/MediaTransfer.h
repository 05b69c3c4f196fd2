#pragma once

// What the chunked image and media transfers of the numpad, media-dock and
// display-unit features share: the 9-byte media header, the checks that keep
// a transfer from looping or allocating at a device's word, the exactly-once
// end of a transaction, the chunk requests' parameters and log texts, and the
// continuation-chained image transfers of the numpad and the media dock (the
// display unit runs its own on a pool thread).
//
// A media stream is the header (totalSize u32 counting the header itself,
// width u16, height u16, format u8) followed by the data; chunk offsets are
// positions in that stream. The header always travels alone in the first
// chunk.

#include "foundation/FutureUtils.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QDebug>
#include <QException>
#include <QFuture>
#include <QFutureInterface>
#include <QLatin1StringView>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Tandem::MediaTransfer {

inline constexpr quint32 HeaderSize = 9;
// Bound on a total size a device reports before it sizes a buffer: far
// above any image or media item these modules hold.
inline constexpr quint32 MaxReadTotalSize = 8u * 1024u * 1024u;
// Data bytes per chunk of the numpad and media-dock image transfers.
inline constexpr quint32 ImageChunkSize = 248;

// The exception fields are signed; sizes beyond their range print as the
// largest value.
inline qint32 exceptionSize(quint64 size)
{
    return qint32(std::min<quint64>(size, quint64(std::numeric_limits<qint32>::max())));
}

// A total size read from a device: at least the header, at most the bound.
inline void checkReadTotal(quint32 totalSize)
{
    if (totalSize < HeaderSize)
        throw UnexpectedDataSize(qint32(HeaderSize), exceptionSize(totalSize));
    if (totalSize > MaxReadTotalSize)
        throw UnexpectedDataSize(qint32(MaxReadTotalSize), exceptionSize(totalSize));
}

// A stream to write: the header's total must count the header and the data,
// or be 0 for an empty item without data. Anything else would end the
// transfer early or send empty chunks at one offset forever.
inline bool isEmptyItem(quint32 totalSize, const QByteArray &data)
{
    return totalSize == 0 && data.isEmpty();
}
inline void checkWriteTotal(quint32 totalSize, const QByteArray &data)
{
    if (isEmptyItem(totalSize, data))
        return;
    const quint64 expected = quint64(HeaderSize) + quint64(data.size());
    if (quint64(totalSize) != expected)
        throw UnexpectedDataSize(exceptionSize(expected), exceptionSize(totalSize));
}

template <typename Header>
Header readHeader(const QByteArray &chunk)
{
    PayloadReader reader(chunk);
    Header header;
    header.totalSize = reader.readU32();
    header.width = reader.readU16();
    header.height = reader.readU16();
    header.format = reader.read<decltype(header.format)>();
    return header;
}

template <typename Header>
QByteArray writeHeader(const Header &header)
{
    PayloadWriter writer;
    writer.write(header.totalSize).write(header.width).write(header.height).write(header.format);
    return writer.data();
}

// Size of the chunk at `offset` of a read: the header alone first, then at
// most `chunkSize` data bytes.
template <typename Header>
quint32 readChunkSize(const Header &header, quint32 offset, quint32 chunkSize)
{
    return offset == 0 ? HeaderSize : std::min<quint32>(header.totalSize - offset, chunkSize);
}

// The chunk at `offset` of a write: the header in its wire form first, then
// at most `chunkSize` data bytes.
template <typename Image>
QByteArray writeChunkAt(const Image &image, quint32 offset, quint32 chunkSize)
{
    return offset == 0 ? writeHeader(image.header)
                       : image.data.mid(qsizetype(offset - HeaderSize), qsizetype(chunkSize));
}

// Takes a read chunk of the requested `size` into `image`: at offset 0 the
// header, checked, with room made for the data; the data otherwise.
template <typename Image>
void storeReadChunk(Image &image, quint32 offset, quint32 size, const QByteArray &chunk)
{
    if (chunk.size() != qsizetype(size))
        throw InvalidPacketSize();
    if (offset == 0) {
        const auto header = readHeader<decltype(image.header)>(chunk);
        checkReadTotal(header.totalSize);
        image.header = header;
        image.data.reserve(qsizetype(header.totalSize - HeaderSize));
    } else {
        image.data.append(chunk);
    }
}

// Parameters of a chunk read: the item's key (key id, image type or slot),
// the offset and the size.
template <typename Key>
QByteArray readChunkParams(Key key, quint32 offset, quint32 size)
{
    PayloadWriter writer;
    writer.write(key).write(offset).write(size);
    return writer.data();
}

// Parameters of a chunk write: the key, the offset, then the chunk's bytes.
template <typename Key>
QByteArray writeChunkParams(Key key, quint32 offset, const QByteArray &chunk)
{
    PayloadWriter writer;
    writer.write(key).write(offset).writeRaw(chunk);
    return writer.data();
}

// How the chunk log lines name an item: "keyId [3]", "type [Background]".
struct ChunkKey
{
    QLatin1StringView name;
    QString value;
};

inline QString readChunkText(const ChunkKey &key, quint32 offset, quint32 size)
{
    return QStringLiteral("%1 [%2]; chunk offset [%3]; chunk size [%4].")
            .arg(key.name, key.value, QString::number(offset), QString::number(size));
}

inline QString writeChunkText(const ChunkKey &key, quint32 offset, const QByteArray &chunk)
{
    return QStringLiteral("%1 [%2]; chunk offset [%3]; chunk [%4].")
            .arg(key.name, key.value, QString::number(offset), QString::fromLatin1(chunk.toHex()));
}

// The chunk a read reply starts with: its first `size` bytes, a shorter
// reply failing with InvalidPacketSize. Logs `succeeded` and the chunk in
// hex, after "TrId" and the id for a request inside a transaction.
inline QFuture<QByteArray> chunkReply(QFuture<QByteArray> reply, quint32 size, const QLoggingCategory &(*category)(),
                                      const char *succeeded, std::optional<quint16> transactionId = {})
{
    return FeatureReply::parse(std::move(reply), [size, category, succeeded, transactionId](PayloadReader &reader) {
        const QByteArray chunk = reader.readRaw(qsizetype(size));
        if (transactionId)
            qCDebug(category) << "TrId" << *transactionId << succeeded << chunk.toHex();
        else
            qCDebug(category) << succeeded << chunk.toHex();
        return chunk;
    });
}

// The acknowledgement of a chunk write; logs `succeeded` like chunkReply.
inline QFuture<std::true_type> chunkAcknowledged(QFuture<QByteArray> reply, const QLoggingCategory &(*category)(),
                                                 const char *succeeded, std::optional<quint16> transactionId = {})
{
    return FeatureReply::complete(std::move(reply), [category, succeeded, transactionId] {
        if (transactionId)
            qCDebug(category) << "TrId" << *transactionId << succeeded;
        else
            qCDebug(category) << succeeded;
    });
}

// The texts and command of one chunk request kind of a feature.
struct ChunkCommand
{
    TD_CommandId command;
    const char *requested;            // logged before the chunk text, outside a transaction
    const char *requestedInTransaction; // logged after "TrId <id>"
    const char *succeeded;
};

// One chunk read: logs the request, sends it (inside `transactionId` when
// there is one) and yields the chunk as chunkReply does.
template <typename Key>
QFuture<QByteArray> requestReadChunk(TandemFeature *feature, const ChunkCommand &kind, const QLoggingCategory &(*category)(),
                                     std::optional<quint16> transactionId, Key key, const ChunkKey &keyText,
                                     quint32 offset, quint32 size)
{
    QByteArray params = readChunkParams(key, offset, size);
    if (!transactionId) {
        qCDebug(category) << kind.requested << readChunkText(keyText, offset, size);
        return chunkReply(feature->sendRequest(kind.command, std::move(params)), size, category, kind.succeeded);
    }
    qCDebug(category).noquote() << "TrId" << *transactionId << kind.requestedInTransaction
                                << readChunkText(keyText, offset, size);
    return chunkReply(feature->sendRequestInTransaction(*transactionId, kind.command, std::move(params)), size,
                      category, kind.succeeded, transactionId);
}

// One chunk write, like requestReadChunk; yields the acknowledgement.
template <typename Key>
QFuture<std::true_type> requestWriteChunk(TandemFeature *feature, const ChunkCommand &kind,
                                          const QLoggingCategory &(*category)(), std::optional<quint16> transactionId,
                                          Key key, const ChunkKey &keyText, quint32 offset, const QByteArray &chunk)
{
    QByteArray params = writeChunkParams(key, offset, chunk);
    if (!transactionId) {
        qCDebug(category) << kind.requested << writeChunkText(keyText, offset, chunk);
        return chunkAcknowledged(feature->sendRequest(kind.command, std::move(params)), category, kind.succeeded);
    }
    qCDebug(category).noquote() << "TrId" << *transactionId << kind.requestedInTransaction
                                << writeChunkText(keyText, offset, chunk);
    return chunkAcknowledged(feature->sendRequestInTransaction(*transactionId, kind.command, std::move(params)),
                             category, kind.succeeded, transactionId);
}

// A chunk request of transaction `transactionId` through `feature`'s member
// `send`, callable as send(offset, size or chunk); once the feature is gone
// it fails with InvalidTransport.
template <typename Feature, typename Key, typename R, typename Arg>
auto transactionChunk(Feature *feature, quint16 transactionId, Key key,
                      QFuture<R> (Feature::*send)(quint16, Key, quint32, Arg))
{
    QPointer<Feature> self(feature);
    return [self, transactionId, key, send](quint32 offset, Arg arg) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<R>(InvalidTransport());
        return (self.data()->*send)(transactionId, key, offset, arg);
    };
}

// Ends `transactionId` on `feature` while it exists, then logs `finished`.
inline std::function<void()> transactionFinisher(TandemFeature *feature, quint16 transactionId,
                                                 const QLoggingCategory &(*category)(), const char *finished)
{
    QPointer<TandemFeature> self(feature);
    return [self, transactionId, category, finished] {
        if (self)
            self->finishTransaction(transactionId);
        qCDebug(category) << finished;
    };
}

// Progress values are ints; a stream beyond their range reports the largest.
inline int progressValue(quint64 value)
{
    return int(std::min<quint64>(value, quint64(std::numeric_limits<int>::max())));
}

// Runs the finishing step of a transfer exactly once: at finish(), or at the
// latest when the transfer's state is released, whichever path got there.
class TransactionFinisher
{
public:
    explicit TransactionFinisher(std::function<void()> finish)
        : m_finish(std::move(finish))
    {
    }
    ~TransactionFinisher() { finish(); }
    TransactionFinisher(const TransactionFinisher &) = delete;
    TransactionFinisher &operator=(const TransactionFinisher &) = delete;

    void finish()
    {
        if (!m_done.exchange(true) && m_finish)
            m_finish();
    }

private:
    std::function<void()> m_finish;
    std::atomic<bool> m_done { false };
};

// Shared state of one whole-image transfer (numpad keys, media-dock images,
// display-unit slots).
// Held by the pending step only; releasing it unfinished cancels the
// caller's future and still finishes the transaction.
template <typename Image, typename Result>
struct ImageRequestData
{
    explicit ImageRequestData(std::function<void()> finish)
        : finisher(std::move(finish))
    {
    }
    ~ImageRequestData()
    {
        if (!promise.isFinished()) {
            promise.reportCanceled();
            promise.reportFinished();
        }
    }

    quint32 processed = 0;
    Image image;
    QFutureInterface<Result> promise;
    TransactionFinisher finisher;
};

namespace Detail {

template <typename State, typename Value>
void succeed(State &state, Value value)
{
    if (!state.promise.isCanceled() && !state.promise.isFinished())
        state.promise.reportResult(value);
    state.promise.reportFinished();
    state.finisher.finish();
}

template <typename State>
void fail(State &state, std::exception_ptr failure)
{
    if (!state.promise.isFinished())
        state.promise.reportException(failure);
    state.promise.reportFinished();
    state.finisher.finish();
}

// A chunk whose request was dropped without an exception ends the transfer
// as canceled.
template <typename State>
void abandon(State &state)
{
    state.promise.reportCanceled();
    state.promise.reportFinished();
    state.finisher.finish();
}

// Calls `handle` with a successful chunk's value, or ends the transfer.
template <typename State, typename T, typename Handle>
void onChunk(const std::shared_ptr<State> &state, QFuture<T> chunk, Handle handle)
{
    FutureUtils::whenFinished(chunk, [state, handle](const QFuture<T> &done) {
        if (std::exception_ptr failure = FutureUtils::failureOf(done)) {
            fail(*state, failure);
            return;
        }
        if (done.isCanceled() || done.resultCount() == 0) {
            abandon(*state);
            return;
        }
        try {
            handle(done.result());
        } catch (...) {
            fail(*state, std::current_exception());
        }
    });
}

template <typename Image>
using ReadState = ImageRequestData<Image, Image>;
template <typename Image>
using WriteState = ImageRequestData<Image, std::true_type>;

template <typename Image, typename RequestChunk>
void readNext(std::shared_ptr<ReadState<Image>> state, RequestChunk requestChunk,
              const QLoggingCategory &(*category)())
{
    if (state->promise.isCanceled()) {
        succeed(*state, state->image);
        return;
    }
    const quint32 offset = state->processed;
    const quint32 size = readChunkSize(state->image.header, offset, ImageChunkSize);
    onChunk(state, requestChunk(offset, size), [state, requestChunk, category, offset, size](const QByteArray &chunk) {
        storeReadChunk(state->image, offset, size, chunk);
        if (offset == 0) {
            qCDebug(category) << "Received image header:" << state->image.header;
            state->promise.setProgressRange(0, progressValue(state->image.header.totalSize));
        } else {
            qCDebug(category) << "Received image data chunk:" << chunk.toHex();
        }
        state->processed += size;
        state->promise.setProgressValue(progressValue(state->processed));
        if (state->processed == state->image.header.totalSize)
            succeed(*state, state->image);
        else
            readNext(state, requestChunk, category);
    });
}

template <typename Image, typename RequestChunk>
void writeNext(std::shared_ptr<WriteState<Image>> state, RequestChunk requestChunk)
{
    if (state->promise.isCanceled() || state->processed == state->image.header.totalSize) {
        succeed(*state, std::true_type {});
        return;
    }
    const quint32 offset = state->processed;
    const QByteArray chunk = writeChunkAt(state->image, offset, ImageChunkSize);
    state->processed += quint32(chunk.size());
    onChunk(state, requestChunk(offset, chunk), [state, requestChunk](std::true_type) {
        state->promise.setProgressValue(progressValue(state->processed));
        writeNext(state, requestChunk);
    });
}

} // namespace Detail

// Reads a whole image: the header chunk, then data chunks of at most 248
// bytes, one request at a time from the previous reply's continuation.
// requestChunk(offset, size) -> QFuture<QByteArray> of exactly that chunk;
// finish() runs once the transfer has ended, however it ended. The image
// type needs `header` (totalSize, width, height, format) and `data`, and a
// QDebug printer of its header.
template <typename Image, typename RequestChunk>
QFuture<Image> getFullImage(RequestChunk requestChunk, std::function<void()> finish,
                            const QLoggingCategory &(*category)())
{
    auto state = std::make_shared<Detail::ReadState<Image>>(std::move(finish));
    state->promise.reportStarted();
    QFuture<Image> result = state->promise.future();
    Detail::readNext<Image>(std::move(state), std::move(requestChunk), category);
    return result;
}

// Writes a whole image checked with checkWriteTotal: the header chunk, then
// the data in chunks of at most 248 bytes. requestChunk(offset, chunk) ->
// QFuture<std::true_type> once the device acknowledged it. An empty image
// sends nothing.
template <typename Image, typename RequestChunk>
QFuture<std::true_type> setFullImage(RequestChunk requestChunk, const Image &image, std::function<void()> finish)
{
    auto state = std::make_shared<Detail::WriteState<Image>>(std::move(finish));
    state->image = image;
    state->promise.reportStarted();
    state->promise.setProgressRange(0, progressValue(image.header.totalSize));
    state->promise.setProgressValue(0);
    QFuture<std::true_type> result = state->promise.future();
    Detail::writeNext<Image>(std::move(state), std::move(requestChunk));
    return result;
}

// The whole-image getImage of a feature: one transaction of its own, the
// chunks read through its member `requestChunk`; `logKey` names the image in
// the start line.
template <typename Image, typename Feature, typename Key, typename LogKey>
QFuture<Image> getImageInTransaction(Feature *feature, Key key, const LogKey &logKey,
                                     QFuture<QByteArray> (Feature::*requestChunk)(quint16, Key, quint32, quint32),
                                     const QLoggingCategory &(*category)())
{
    const std::optional<quint16> transactionId = feature->beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<Image>(InvalidTransport());
    qCDebug(category) << "Request GetImage transaction:" << logKey;
    return getFullImage<Image>(transactionChunk(feature, *transactionId, key, requestChunk),
                               transactionFinisher(feature, *transactionId, category, "GetImage transaction finished"),
                               category);
}

// The whole-image setImage of a feature, checked with checkWriteTotal before
// a transaction begins; the chunks go through its member `sendChunk`.
template <typename Image, typename Feature, typename Key, typename LogKey>
QFuture<std::true_type> setImageInTransaction(
        Feature *feature, Key key, const LogKey &logKey, const Image &image,
        QFuture<std::true_type> (Feature::*sendChunk)(quint16, Key, quint32, const QByteArray &),
        const QLoggingCategory &(*category)())
{
    try {
        checkWriteTotal(image.header.totalSize, image.data);
    } catch (const QException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    const std::optional<quint16> transactionId = feature->beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
    qCDebug(category) << "Request SetImage transaction:" << logKey << image;
    return setFullImage(transactionChunk(feature, *transactionId, key, sendChunk), image,
                        transactionFinisher(feature, *transactionId, category, "SetImage transaction finished"));
}

} // namespace Tandem::MediaTransfer

#pragma once

// What the chunked image and media transfers of the numpad, media-dock and
// display-unit features share: the 9-byte media header, the checks that keep
// a transfer from looping or allocating at a device's word, the exactly-once
// end of a transaction, and the continuation-chained image transfers of the
// numpad and the media dock (the display unit runs its own on a pool thread).
//
// A media stream is the header (totalSize u32 counting the header itself,
// width u16, height u16, format u8) followed by the data; chunk offsets are
// positions in that stream. The header always travels alone in the first
// chunk.

#include "foundation/FutureUtils.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"

#include <QByteArray>
#include <QDebug>
#include <QException>
#include <QFuture>
#include <QFutureInterface>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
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

// The first `size` bytes of a chunk reply; a shorter reply is an error, not
// a chunk to pad.
inline QByteArray takeChunk(const QByteArray &reply, quint32 size)
{
    PayloadReader reader(reply);
    return reader.readRaw(qsizetype(size));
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

// Shared state of one whole-image transfer (numpad keys, media-dock images).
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
    FutureUtils::Detail::whenFinished(chunk, [state, handle](const QFuture<T> &done) {
        if (std::exception_ptr failure = FutureUtils::Detail::failureOf(done)) {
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
    const quint32 size = offset == 0 ? HeaderSize
                                     : std::min<quint32>(state->image.header.totalSize - offset, ImageChunkSize);
    onChunk(state, requestChunk(offset, size), [state, requestChunk, category, offset, size](const QByteArray &chunk) {
        if (chunk.size() != qsizetype(size))
            throw InvalidPacketSize();
        if (offset == 0) {
            auto header = readHeader<decltype(state->image.header)>(chunk);
            checkReadTotal(header.totalSize);
            state->image.header = header;
            state->image.data.reserve(qsizetype(header.totalSize - HeaderSize));
            qCDebug(category) << "Received image header:" << header;
            state->promise.setProgressRange(0, progressValue(header.totalSize));
        } else {
            state->image.data.append(chunk);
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
    const QByteArray chunk = offset == 0
            ? writeHeader(state->image.header)
            : state->image.data.mid(qsizetype(offset - HeaderSize), qsizetype(ImageChunkSize));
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

} // namespace Tandem::MediaTransfer

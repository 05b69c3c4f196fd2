#pragma once

// Chunked reads and writes of one blob (the storage feature's user data, a
// key-value entry's value): one request per chunk, each next one sent from
// the continuation of the previous reply, so exactly one is outstanding.
//
//     using ValueData = Tandem::Data<quint16, quint16, quint16>;
//     QFuture<QByteArray> value = Tandem::getFullData<ValueData>(
//         [this](quint16 offset, quint16 size) { return getValue(handle, offset, size); }, valueSize, 64, 0);
//
// Offsets sent to the device are the start offset plus the bytes moved so
// far, in the offset type's width. The widths are checked before anything is
// sent, so that no offset ever wraps back over the start and no write ever
// runs without making progress.

#include "foundation/FutureUtils.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Exceptions.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

namespace Tandem {

template <typename TotalT, typename ChunkSizeT, typename OffsetT>
struct DataChunk
{
    TotalT totalSize {}; // the whole data's size
    OffsetT offset {};   // where this chunk goes / came from
    QByteArray data;

    bool operator==(const DataChunk &other) const = default;
};

// Names the total-size, chunk-size and offset types of a chunked transfer;
// holds no data.
template <typename TotalT, typename ChunkSizeT, typename OffsetT>
struct Data
{
    using Total = TotalT;
    using ChunkSize = ChunkSizeT;
    using Offset = OffsetT;
    using Chunk = DataChunk<TotalT, ChunkSizeT, OffsetT>;
};

// A write with a chunk size of 0 would never advance.
class InvalidChunkSize : public BaseException
{
public:
    InvalidChunkSize(quint32 chunkSize, qint64 dataSize)
        : BaseException(QStringLiteral("InvalidChunkSize{chunkSize:%1,dataSize:%2}").arg(chunkSize).arg(dataSize))
        , m_chunkSize(chunkSize)
        , m_dataSize(dataSize)
    {
    }
    void raise() const override { throw *this; }
    InvalidChunkSize *clone() const override { return new InvalidChunkSize(*this); }
    bool isEqual(const BaseException &other) const override
    {
        const auto *o = dynamic_cast<const InvalidChunkSize *>(&other);
        return o && o->m_chunkSize == m_chunkSize && o->m_dataSize == m_dataSize;
    }

    quint32 chunkSize() const { return m_chunkSize; }
    qint64 dataSize() const { return m_dataSize; }

private:
    quint32 m_chunkSize;
    qint64 m_dataSize;
};

namespace ChunkedDetail {

// The size fields of the exceptions are signed 32-bit.
inline qint32 sizeField(quint64 size)
{
    return qint32(std::min<quint64>(size, quint64(std::numeric_limits<qint32>::max())));
}

// The most bytes a transfer starting at `startOffset` can address.
template <typename DataT>
quint64 addressableBytes(typename DataT::Offset startOffset)
{
    using Offset = typename DataT::Offset;
    using Total = typename DataT::Total;
    const quint64 byOffset = quint64(std::numeric_limits<Offset>::max()) - quint64(startOffset) + 1;
    return std::min<quint64>(byOffset, quint64(std::numeric_limits<Total>::max()));
}

template <typename DataT, typename Step>
struct Transfer
{
    typename DataT::Chunk state; // totalSize, offset moved so far (relative), data
    qsizetype moved = 0;          // the same count, unwrapped
    Step next;
};

} // namespace ChunkedDetail

// Reads `total` bytes: `requestChunk(offset, size)` returns the future of
// the chunk's bytes. Each request asks, from where the data received so far
// ends, for the smaller of `chunkSize` and the bytes still missing; a reply
// shorter than asked is asked again from its end. The first request goes out
// during the call, also for a total of 0 (with size 0). An empty chunk while
// bytes are missing, or more bytes than `total`, fails with
// UnexpectedDataSize; a failed or cancelled chunk ends the read the same way.
template <typename DataT, typename RequestChunk>
QFuture<QByteArray> getFullData(RequestChunk requestChunk, typename DataT::Total total,
                                typename DataT::ChunkSize chunkSize, typename DataT::Offset startOffset)
{
    using Offset = typename DataT::Offset;
    using ChunkSize = typename DataT::ChunkSize;
    using State = ChunkedDetail::Transfer<DataT, std::function<QFuture<QByteArray>()>>;

    const quint64 addressable = ChunkedDetail::addressableBytes<DataT>(startOffset);
    if (quint64(total) > addressable) {
        return FutureUtils::makeExceptionalFuture<QByteArray>(
                UnexpectedDataSize(ChunkedDetail::sizeField(addressable), ChunkedDetail::sizeField(total)));
    }

    auto state = std::make_shared<State>();
    state->state.totalSize = total;
    std::weak_ptr<State> weak = state;
    state->next = [weak, requestChunk, chunkSize, startOffset]() -> QFuture<QByteArray> {
        const auto shared = weak.lock();
        if (!shared)
            return FutureUtils::makeCanceledFuture<QByteArray>();
        const quint64 missing = quint64(shared->state.totalSize) - quint64(shared->moved);
        const ChunkSize size = ChunkSize(std::min<quint64>(quint64(chunkSize), missing));
        const Offset offset = Offset(startOffset + shared->state.offset);
        return FutureUtils::unwrap(FutureUtils::thenSync(
                requestChunk(offset, size), [weak](const QByteArray &chunk) -> QFuture<QByteArray> {
                          const auto s = weak.lock();
                          if (!s)
                              return FutureUtils::makeCanceledFuture<QByteArray>();
                          const quint64 expected = quint64(s->state.totalSize);
                          if (chunk.isEmpty() && quint64(s->moved) < expected) {
                              throw UnexpectedDataSize(ChunkedDetail::sizeField(expected),
                                                       ChunkedDetail::sizeField(quint64(s->moved)));
                          }
                          s->state.data.append(chunk);
                          s->moved += chunk.size();
                          s->state.offset = Offset(s->state.offset + Offset(chunk.size()));
                          if (quint64(s->moved) > expected) {
                              throw UnexpectedDataSize(ChunkedDetail::sizeField(expected),
                                                       ChunkedDetail::sizeField(quint64(s->moved)));
                          }
                          if (quint64(s->moved) == expected)
                              return FutureUtils::makeReadyValueFuture(s->state.data);
                          return s->next();
                      }));
    };

    QFuture<QByteArray> first = state->next();
    return FutureUtils::thenSync(first, [state](const QByteArray &data) mutable {
        state.reset();
        return data;
    });
}

// Writes `data`: each step cuts the next piece of at most `chunkSize` bytes
// and hands `writeChunk` a chunk of the whole size, the piece's offset
// (start offset plus the bytes cut before it) and the piece; the next step
// runs once the previous chunk was acknowledged. Empty data is written as one
// empty chunk at the start offset. Refused before anything is sent: data the
// total or offset type cannot address (ValueTooLong), and a chunk size of 0
// with data to write (InvalidChunkSize).
template <typename DataT, typename WriteChunk>
QFuture<std::true_type> setFullData(WriteChunk writeChunk, const QByteArray &data,
                                    typename DataT::ChunkSize chunkSize, typename DataT::Offset startOffset)
{
    using Total = typename DataT::Total;
    using Offset = typename DataT::Offset;
    using Chunk = typename DataT::Chunk;
    using State = ChunkedDetail::Transfer<DataT, std::function<QFuture<std::true_type>()>>;

    const quint64 addressable = ChunkedDetail::addressableBytes<DataT>(startOffset);
    if (quint64(data.size()) > addressable)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(data.size(), qint64(addressable)));
    if (chunkSize == 0 && !data.isEmpty())
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidChunkSize(quint32(chunkSize), data.size()));

    auto state = std::make_shared<State>();
    state->state.totalSize = Total(data.size());
    state->state.data = data;
    std::weak_ptr<State> weak = state;
    state->next = [weak, writeChunk, chunkSize, startOffset]() -> QFuture<std::true_type> {
        const auto shared = weak.lock();
        if (!shared)
            return FutureUtils::makeCanceledFuture<std::true_type>();
        Chunk chunk;
        chunk.totalSize = shared->state.totalSize;
        chunk.offset = Offset(startOffset + shared->state.offset);
        chunk.data = shared->state.data.mid(shared->moved, qsizetype(chunkSize));
        shared->moved += chunk.data.size();
        shared->state.offset = Offset(shared->state.offset + Offset(chunk.data.size()));
        return FutureUtils::unwrap(FutureUtils::thenSync(
                writeChunk(chunk), [weak](std::true_type) -> QFuture<std::true_type> {
                          const auto s = weak.lock();
                          if (!s)
                              return FutureUtils::makeCanceledFuture<std::true_type>();
                          if (s->moved == s->state.data.size())
                              return FutureUtils::makeCompletionFuture();
                          return s->next();
                      }));
    };

    QFuture<std::true_type> first = state->next();
    return FutureUtils::thenSync(first, [state](std::true_type) mutable {
        state.reset();
        return std::true_type {};
    });
}

} // namespace Tandem

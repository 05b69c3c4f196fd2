#include "protocol/features/StorageFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/ChunkedData.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/FrameCore.h"
#include "protocol/wire/Payload.h"

#include <limits>

NV_LOGGING_CATEGORY(lcStorage, "tandem.storage")

namespace Tandem {

namespace {

struct StorageHeader
{
    quint32 dataSize = 0;
};

constexpr unsigned short HeaderSize = 4;
constexpr unsigned short ChecksumSize = 2;
constexpr quint16 CrcStart = 0xFFFF;

// 32-bit image size, 16-bit chunk sizes and offsets.
using UserData = Data<unsigned int, unsigned short, unsigned short>;

quint16 checksumOf(const QByteArray &data)
{
    return TD_crc16(CrcStart, reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size()));
}

} // namespace

StorageFeature::StorageFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

StorageFeature::~StorageFeature() = default;

QFuture<unsigned int> StorageFeature::getStorageInfo()
{
    qCDebug(lcStorage) << "Request GetStorageInfo";
    return FeatureReply::parse(sendRequest(TD_Storage_Command_GetStorageInfo), [](PayloadReader &reader) {
        const unsigned int size = reader.readU32();
        qCDebug(lcStorage).nospace() << "GetStorageInfo succeed. Size:" << size;
        return size;
    });
}

QFuture<std::true_type> StorageFeature::writeUserData(unsigned short offset, const QByteArray &data)
{
    constexpr qsizetype maxLength = std::numeric_limits<quint16>::max();
    if (data.size() > maxLength)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(data.size(), maxLength));

    if (lcStorage().isDebugEnabled())
        qCDebug(lcStorage) << "Request WriteUserData. Offset:" << offset << "Data" << data.size() << "bytes:"
                           << data.toHex();
    PayloadWriter writer;
    writer.write(quint16(offset)).write(quint16(data.size())).writeRaw(data);
    return FeatureReply::complete(sendRequest(TD_Storage_Command_WriteUserData, writer.data()),
                                  [] { qCDebug(lcStorage) << "WriteUserData succeed"; });
}

QFuture<QByteArray> StorageFeature::readUserData(unsigned short offset, unsigned short size)
{
    qCDebug(lcStorage) << "Request ReadUserData. Offset:" << offset << " Size:" << size;
    PayloadWriter writer;
    writer.write(quint16(offset)).write(quint16(size));
    return FeatureReply::parse(sendRequest(TD_Storage_Command_ReadUserData, writer.data()), [size](PayloadReader &reader) {
        // A short reply is an error: the missing bytes are not ours to make up.
        const QByteArray data = reader.readRaw(qsizetype(size));
        if (lcStorage().isDebugEnabled())
            qCDebug(lcStorage).nospace() << "ReadUserData succeed. Data:" << data.toHex();
        return data;
    });
}

QFuture<QByteArray> StorageFeature::readAllUserData(unsigned short chunkSize)
{
    QFuture<StorageHeader> header = FutureUtils::thenSync(readUserData(0, HeaderSize), [](const QByteArray &reply) {
        PayloadReader reader(reply);
        StorageHeader result;
        result.dataSize = reader.readU32();
        return result;
    });

    QFuture<QByteArray> data = FutureUtils::unwrap(FutureUtils::thenSync(header, [this, chunkSize](const StorageHeader &result) {
        const quint32 size = result.dataSize;
        // A larger image would put data or checksum at offsets that wrap onto the header.
        if (size > MaxUserDataSize)
            throw UnexpectedDataSize(qint32(MaxUserDataSize), ChunkedDetail::sizeField(size));
        return getFullData<UserData>(
                [this](unsigned short offset, unsigned short chunk) { return readUserData(offset, chunk); }, size,
                chunkSize, HeaderSize);
    }));

    return FutureUtils::unwrap(FutureUtils::thenSync(data, [this](const QByteArray &bytes) {
        const quint16 computed = checksumOf(bytes);
        const auto checksumOffset = static_cast<unsigned short>(HeaderSize + bytes.size());
        return FutureUtils::thenSync(readUserData(checksumOffset, ChecksumSize),
                                     [bytes, computed](const QByteArray &reply) {
                                         PayloadReader reader(reply);
                                         const quint16 stored = reader.readU16();
                                         if (stored != computed)
                                             throw FileCorrupted(computed, stored);
                                         return bytes;
                                     });
    }));
}

QFuture<std::true_type> StorageFeature::writeAllUserData(const QByteArray &data, unsigned short chunkSize)
{
    if (quint64(data.size()) > MaxUserDataSize)
        return FutureUtils::makeExceptionalFuture<std::true_type>(ValueTooLong(data.size(), MaxUserDataSize));
    if (chunkSize == 0 && !data.isEmpty())
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidChunkSize(chunkSize, data.size()));

    PayloadWriter header;
    header.write(qint32(data.size()));
    QFuture<std::true_type> written
            = FutureUtils::unwrap(FutureUtils::thenSync(writeUserData(0, header.data()), [this, data, chunkSize](std::true_type) {
                  return setFullData<UserData>(
                          [this](const UserData::Chunk &chunk) { return writeUserData(chunk.offset, chunk.data); }, data,
                          chunkSize, HeaderSize);
              }));

    return FutureUtils::unwrap(FutureUtils::thenSync(written, [this, data](std::true_type) {
        PayloadWriter checksum;
        checksum.write(checksumOf(data));
        return writeUserData(static_cast<unsigned short>(HeaderSize + data.size()), checksum.data());
    }));
}

void StorageFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    Q_UNUSED(params);
    qCWarning(lcStorage) << "Invalid notification id" << int(notificationId);
}

} // namespace Tandem

#include "protocol/features/KeyValueStorageFeature.h"

#include "protocol/features/FeatureParsers.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/ChunkedData.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Names.h"
#include "protocol/wire/Payload.h"

#include <QDebugStateSaver>

NV_LOGGING_CATEGORY(lcKeyValueStorage, "tandem.key_value_storage")

namespace Tandem {

KeyValueEntriesPart FeatureParsers::keyValueEntriesPage(PayloadReader &reader, quint16 startIndex)
{
    KeyValueEntriesPart page;
    page.count = reader.readU16();
    page.offset = startIndex;
    while (reader.bytesAvailable() > 0) {
        KeyValueEntry entry;
        entry.handle = reader.readU16();
        entry.valueSize = reader.readU16();
        page.items.append(entry);
    }
    return page;
}

namespace {

using EntryList = List<KeyValueEntry, quint16, quint16>;
using ValueData = Data<quint16, quint16, quint16>;

QByteArray handleParameter(TD_KeyValueStorage_Handle handle)
{
    PayloadWriter writer;
    writer << handle;
    return writer.data();
}

} // namespace

QDebug operator<<(QDebug debug, const KeyValueEntry &entry)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "KeyValueEntry{handle: " << entry.handle << "; value size: " << entry.valueSize
                              << "}";
    return debug;
}

KeyValueStorageFeature::KeyValueStorageFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

KeyValueStorageFeature::~KeyValueStorageFeature() = default;

QFuture<KeyValueEntriesPart> KeyValueStorageFeature::getEntries(quint16 startIndex)
{
    qCDebug(lcKeyValueStorage) << "Request GetEntries. StartIndex:" << startIndex;
    PayloadWriter writer;
    writer << startIndex;
    return FeatureReply::parse(sendRequest(TD_KeyValueStorage_Command_GetEntries, writer.data()), [startIndex](PayloadReader &reader) {
        const KeyValueEntriesPart page = FeatureParsers::keyValueEntriesPage(reader, startIndex);
        qCDebug(lcKeyValueStorage) << "GetEntries succeed";
        return page;
    });
}

QFuture<KeyValueEntry> KeyValueStorageFeature::getEntry(const QString &key, TD_KeyValueStorage_Flags flags)
{
    const QByteArray keyBytes = key.toUtf8();
    if (keyBytes.size() > MaxKeyLength)
        return FutureUtils::makeExceptionalFuture<KeyValueEntry>(ValueTooLong(keyBytes.size(), MaxKeyLength));

    qCDebug(lcKeyValueStorage) << "Request GetEntry. Key:" << key << "Flags:" << int(flags);
    PayloadWriter writer;
    writer << quint8(keyBytes.size());
    writer.writeRaw(keyBytes);
    writer << flags;
    return FeatureReply::parse(sendRequest(TD_KeyValueStorage_Command_GetEntry, writer.data()), [](PayloadReader &reader) {
        KeyValueEntry entry;
        entry.handle = reader.readU16();
        entry.valueSize = reader.readU16();
        qCDebug(lcKeyValueStorage) << "GetEntry succeed";
        return entry;
    });
}

QFuture<QString> KeyValueStorageFeature::getKey(TD_KeyValueStorage_Handle handle)
{
    qCDebug(lcKeyValueStorage) << "Request GetKey. Handle:" << handle;
    return FeatureReply::parse(sendRequest(TD_KeyValueStorage_Command_GetKey, handleParameter(handle)), [](PayloadReader &reader) {
        const QString key = QString::fromUtf8(reader.readBytesU8());
        qCDebug(lcKeyValueStorage).nospace() << "GetKey succeed. Key:" << key;
        return key;
    });
}

QFuture<QByteArray> KeyValueStorageFeature::getValue(TD_KeyValueStorage_Handle handle, quint16 chunkOffset,
                                                     quint16 chunkSize)
{
    qCDebug(lcKeyValueStorage) << "Request GetValue. Handle:" << handle << "ChunkOffset:" << chunkOffset
                               << "ChunkSize:" << chunkSize;
    PayloadWriter writer;
    writer << handle << chunkOffset << chunkSize;
    return FutureUtils::thenSync(sendRequest(TD_KeyValueStorage_Command_GetValue, writer.data()), [](const QByteArray &params) {
        qCDebug(lcKeyValueStorage) << "GetValue succeed";
        return params;
    });
}

QFuture<std::true_type> KeyValueStorageFeature::setValue(TD_KeyValueStorage_Handle handle,
                                                         TD_KeyValueStorage_ValueSize valueSize, quint16 chunkOffset,
                                                         const QByteArray &data)
{
    qCDebug(lcKeyValueStorage) << "Request SetValue. Handle:" << handle << "ValueSize:" << valueSize
                               << "ChunkOffset:" << chunkOffset;
    PayloadWriter writer;
    writer << handle << valueSize << chunkOffset;
    writer.writeRaw(data);
    return FeatureReply::complete(sendRequest(TD_KeyValueStorage_Command_SetValue, writer.data()),
                                  [] { qCDebug(lcKeyValueStorage) << "SetValue succeed"; });
}

QFuture<std::true_type> KeyValueStorageFeature::deleteEntry(TD_KeyValueStorage_Handle handle)
{
    qCDebug(lcKeyValueStorage) << "Request DeleteEntry. Handle:" << handle;
    return FeatureReply::complete(sendRequest(TD_KeyValueStorage_Command_DeleteEntry, handleParameter(handle)),
                                  [] { qCDebug(lcKeyValueStorage) << "DeleteEntry succeed"; });
}

QFuture<QList<KeyValueEntry>> KeyValueStorageFeature::getAllEntries()
{
    return getFullList<EntryList>([this](quint16 startIndex) { return getEntries(startIndex); });
}

QFuture<QByteArray> KeyValueStorageFeature::getFullValue(TD_KeyValueStorage_Handle handle, quint16 chunkSize,
                                                         TD_KeyValueStorage_ValueSize valueSize)
{
    return getFullData<ValueData>(
            [this, handle](quint16 offset, quint16 size) { return getValue(handle, offset, size); }, valueSize,
            chunkSize, 0);
}

QFuture<std::true_type> KeyValueStorageFeature::setFullValue(TD_KeyValueStorage_Handle handle,
                                                             const QByteArray &data, quint16 chunkSize)
{
    return setFullData<ValueData>(
            [this, handle](const ValueData::Chunk &chunk) {
                return setValue(handle, chunk.totalSize, chunk.offset, chunk.data);
            },
            data, chunkSize, 0);
}

void KeyValueStorageFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcKeyValueStorage, notificationId, params, keyValueStorageNotificationName,
                         [&](PayloadReader &reader) {
                             switch (notificationId) {
                             case TD_KeyValueStorage_Notification_EntryCreated: {
                                 const auto sessionId = reader.read<TD_SessionId>();
                                 const auto handle = reader.read<TD_KeyValueStorage_Handle>();
                                 qCDebug(lcKeyValueStorage) << "Entry created:" << handle;
                                 Q_EMIT entryCreated(sessionId, handle);
                                 return true;
                             }
                             case TD_KeyValueStorage_Notification_ValueChanged: {
                                 const auto sessionId = reader.read<TD_SessionId>();
                                 const auto handle = reader.read<TD_KeyValueStorage_Handle>();
                                 const auto totalSize = reader.read<TD_KeyValueStorage_ValueSize>();
                                 qCDebug(lcKeyValueStorage) << "Value changed:" << handle << "size:" << totalSize;
                                 Q_EMIT valueChanged(sessionId, handle, totalSize);
                                 return true;
                             }
                             case TD_KeyValueStorage_Notification_EntryDeleted: {
                                 const auto sessionId = reader.read<TD_SessionId>();
                                 const auto handle = reader.read<TD_KeyValueStorage_Handle>();
                                 qCDebug(lcKeyValueStorage) << "Entry deleted:" << handle;
                                 Q_EMIT entryDeleted(sessionId, handle);
                                 return true;
                             }
                             default:
                                 return false;
                             }
                         });
}

} // namespace Tandem

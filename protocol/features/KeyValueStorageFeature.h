#pragma once

// Key-value storage feature (52): a device's store of entries, each a text
// key with a byte value, named by a 16-bit handle. Single commands, plus the
// whole entry list read page by page and whole values read and written in
// chunks (one request outstanding at a time, no transaction).

#include "protocol/engine/ListPart.h"
#include "protocol/engine/TandemFeature.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <type_traits>

typedef uint16_t TD_KeyValueStorage_Handle;
typedef uint16_t TD_KeyValueStorage_ValueSize;

// Options of GetEntry, a bit set; other bits pass unchanged.
enum TD_KeyValueStorage_Flags : uint8_t {
    TD_KeyValueStorage_Flags_None = 0x00,
    TD_KeyValueStorage_Flags_Create = 0x01, // create an empty entry when the key is missing
};

namespace Tandem {

struct KeyValueEntry
{
    TD_KeyValueStorage_Handle handle = 0;
    TD_KeyValueStorage_ValueSize valueSize = 0;

    bool operator==(const KeyValueEntry &other) const = default;
};

// "KeyValueEntry{handle: 3; value size: 120}"
QDebug operator<<(QDebug debug, const KeyValueEntry &entry);

using KeyValueEntriesPart = ListPart<KeyValueEntry, quint16, quint16>;

class KeyValueStorageFeature : public TandemFeature
{
    Q_OBJECT

public:
    // Key lengths travel in one byte.
    static constexpr qsizetype MaxKeyLength = 255;

    explicit KeyValueStorageFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~KeyValueStorageFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_KeyValueStorage; }

    // One page: the device's total, the requested start index, the entries.
    QFuture<KeyValueEntriesPart> getEntries(quint16 startIndex);
    // A key of more than 255 UTF-8 bytes fails with ValueTooLong before
    // anything is sent.
    QFuture<KeyValueEntry> getEntry(const QString &key, TD_KeyValueStorage_Flags flags);
    QFuture<QString> getKey(TD_KeyValueStorage_Handle handle);
    // The whole reply, however many bytes the device sent.
    QFuture<QByteArray> getValue(TD_KeyValueStorage_Handle handle, quint16 chunkOffset, quint16 chunkSize);
    QFuture<std::true_type> setValue(TD_KeyValueStorage_Handle handle, TD_KeyValueStorage_ValueSize valueSize,
                                     quint16 chunkOffset, const QByteArray &data);
    QFuture<std::true_type> deleteEntry(TD_KeyValueStorage_Handle handle);

    // Every entry, page after page from where the previous page ended.
    QFuture<QList<KeyValueEntry>> getAllEntries();
    // `valueSize` bytes in chunks of at most `chunkSize`; a short chunk is
    // followed by a request from where it ended.
    QFuture<QByteArray> getFullValue(TD_KeyValueStorage_Handle handle, quint16 chunkSize,
                                     TD_KeyValueStorage_ValueSize valueSize);
    // Refused before anything is sent: more than 65535 bytes (ValueTooLong),
    // a chunk size of 0 with data (InvalidChunkSize).
    QFuture<std::true_type> setFullValue(TD_KeyValueStorage_Handle handle, const QByteArray &data,
                                         quint16 chunkSize);

Q_SIGNALS:
    void entryCreated(TD_SessionId sessionId, TD_KeyValueStorage_Handle handle);
    void valueChanged(TD_SessionId sessionId, TD_KeyValueStorage_Handle handle,
                      TD_KeyValueStorage_ValueSize totalSize);
    void entryDeleted(TD_SessionId sessionId, TD_KeyValueStorage_Handle handle);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::KeyValueEntry)
Q_DECLARE_METATYPE(TD_KeyValueStorage_Flags)

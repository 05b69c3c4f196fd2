#pragma once

// Storage feature (4): the device's user-data area, a flat range of bytes
// addressed by 16-bit offsets, and the one self-describing image the host
// keeps at its start:
//
//     offset 0      u32 N, the number of data bytes
//     offset 4      the N data bytes
//     offset 4 + N  u16 CRC-16/MODBUS of the data bytes (not of N)
//
// The image moves in chunks of the caller's size, one request at a time.

#include "protocol/engine/TandemFeature.h"

#include <QByteArray>
#include <QFuture>

#include <type_traits>

namespace Tandem {

class StorageFeature : public TandemFeature
{
    Q_OBJECT

public:
    // Everything from the data start to the end of the checksum must have a
    // 16-bit offset.
    static constexpr unsigned int MaxUserDataSize = 65530;

    explicit StorageFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~StorageFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_Storage; }

    // The size of the user-data area in bytes.
    QFuture<unsigned int> getStorageInfo();
    // More than 65535 bytes fail with ValueTooLong before anything is sent.
    QFuture<std::true_type> writeUserData(unsigned short offset, const QByteArray &data);
    // Exactly `size` bytes; a shorter reply fails with InvalidPacketSize.
    QFuture<QByteArray> readUserData(unsigned short offset, unsigned short size);

    // The image's data; FileCorrupted(computed, stored) when the stored
    // checksum does not match. A header above MaxUserDataSize fails with
    // UnexpectedDataSize before any data is read.
    QFuture<QByteArray> readAllUserData(unsigned short chunkSize);
    // Refused before anything is sent: more than MaxUserDataSize bytes
    // (ValueTooLong), a chunk size of 0 with data (InvalidChunkSize). Not
    // atomic: a failure leaves the new header beside older data.
    QFuture<std::true_type> writeAllUserData(const QByteArray &data, unsigned short chunkSize);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

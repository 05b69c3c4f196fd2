#pragma once

// Display unit feature (51): a unit's targets (displays) with a configuration
// each, and its media slots, whose media streams move in chunks inside one
// transaction per transfer, on a worker of the global thread pool.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/MediaItem.h"
#include "protocol/values/DisplayUnitTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QMetaType>

#include <type_traits>

// Index of a target, 0-based.
typedef uint8_t TD_DisplayUnit_Index;
// Number of a media slot.
typedef uint8_t TD_DisplayUnit_Slot;

namespace Tandem {

struct DisplayUnitInfo
{
    quint8 total = 0; // carried as the device reports it
    quint8 targetsCount = 0;
    // One bit per target, least significant first; empty when the device
    // sent fewer than ceil(targetsCount / 8) bytes.
    QByteArray availabilityMask;

    // False for an index the device does not count or its mask does not cover.
    bool isTargetAvailable(TD_DisplayUnit_Index index) const;

    bool operator==(const DisplayUnitInfo &other) const = default;
};

struct DisplayUnitConfig
{
    quint16 width = 0;
    quint16 height = 0;
    TD_DisplayUnit_Orientation orientation = TD_DisplayUnit_Orientation_Normal;
    quint8 brightness = 0;
    TD_DisplayUnit_Slot slot = 0; // the media slot the target shows

    bool operator==(const DisplayUnitConfig &other) const = default;
};

// The 9-byte head of a slot's media stream.
using DisplayUnitMediaDataHeader = MediaHeader<TD_DisplayUnit_MediaDataFormat>;

using DisplayUnitMediaData = MediaItem<TD_DisplayUnit_MediaDataFormat>;

// DisplayUnitInfo{total:3;target:2;02}
QDebug operator<<(QDebug debug, const DisplayUnitInfo &info);
// DisplayUnitConfig{240;320}
QDebug operator<<(QDebug debug, const DisplayUnitConfig &config);
// DisplayUnitMediaDataHeader{1009;240;240;JPEG}
QDebug operator<<(QDebug debug, const DisplayUnitMediaDataHeader &header);
// DisplayUnitMediaData{JPEG; 240x240; 1000 bytes}
QDebug operator<<(QDebug debug, const DisplayUnitMediaData &mediaData);

class DisplayUnitFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit DisplayUnitFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~DisplayUnitFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_DisplayUnit; }

    QFuture<DisplayUnitInfo> getInfo();
    QFuture<DisplayUnitConfig> getTargetConfig(TD_DisplayUnit_Index index);
    QFuture<std::true_type> setTargetConfig(TD_DisplayUnit_Index index, const DisplayUnitConfig &config);

    // One chunk of a slot's stream, outside any transaction.
    QFuture<QByteArray> getMediaData(TD_DisplayUnit_Slot slot, quint32 offset, quint32 size);
    QFuture<std::true_type> setMediaData(TD_DisplayUnit_Slot slot, quint32 offset, const QByteArray &chunk);

    // The slot's whole stream in one transaction: the header, then data
    // chunks of at most chunkSize (at least 1) bytes; progress in percent.
    // Cancelling stops after the chunk in flight.
    QFuture<DisplayUnitMediaData> getMediaData(TD_DisplayUnit_Slot slot, quint32 chunkSize);
    // totalSize must be 9 plus the data's length (UnexpectedDataSize
    // otherwise); an all-zero header without data sends nothing.
    QFuture<std::true_type> setMediaData(TD_DisplayUnit_Slot slot, const DisplayUnitMediaData &mediaData,
                                         quint32 chunkSize);

Q_SIGNALS:
    void infoChanged(Tandem::DisplayUnitInfo info);
    void targetConfigChanged(TD_SessionId sessionId, TD_DisplayUnit_Index index, Tandem::DisplayUnitConfig config);
    void mediaDataChanged(TD_SessionId sessionId, TD_DisplayUnit_Slot slot);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    QFuture<QByteArray> requestMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot, quint32 offset,
                                          quint32 size);
    QFuture<std::true_type> sendMediaChunk(quint16 transactionId, TD_DisplayUnit_Slot slot, quint32 offset,
                                           const QByteArray &chunk);
};

namespace DisplayUnitProgress {
// Whole percent of a transfer, without overflow for any 32-bit sizes.
int percent(quint32 processed, quint32 totalSize);
} // namespace DisplayUnitProgress

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::DisplayUnitInfo)
Q_DECLARE_METATYPE(Tandem::DisplayUnitConfig)

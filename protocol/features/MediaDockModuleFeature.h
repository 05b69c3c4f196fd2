#pragma once

// Media dock module feature (33): the attachable module with a display. Its
// state, display settings, date and time, profile name and now-playing
// information, and its two images, moved in chunks inside one transaction
// per image.

#include "protocol/engine/TandemFeature.h"
#include "protocol/features/MediaItem.h"
#include "protocol/values/MediaDockTypes.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QMetaType>
#include <QString>

#include <type_traits>

// Seconds since 1970-01-01 00:00 (the host sends its local wall-clock time).
typedef qint64 TD_MediaDock_DateTime;

namespace Tandem {

struct MediaDockStateInfo
{
    TD_MediaDock_State state = TD_MediaDock_State_Disconnected; // unknown values pass through
    TD_MediaDock_Position pos = TD_MediaDock_Position_None;

    bool operator==(const MediaDockStateInfo &other) const = default;
};

struct MediaDockColor
{
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    bool operator==(const MediaDockColor &other) const = default;
};

struct MediaDockConfig
{
    MediaDockColor accentColor;
    TD_MediaDock_ClockMode clockMode = TD_MediaDock_ClockMode_12h;
    TD_MediaDock_ScreensaverMode screensaverMode = TD_MediaDock_ScreensaverMode_Disabled;
    quint16 activateAfter = 0; // seconds without use until the screensaver starts
    quint16 turnOffAfter = 0;  // seconds until the screen turns off; 0: never

    bool operator==(const MediaDockConfig &other) const = default;
};

struct MediaDockPlaybackInfo
{
    TD_MediaDock_PlaybackState state = TD_MediaDock_PlaybackState_Stopped;
    quint16 position = 0; // seconds played
    quint16 duration = 0; // seconds
    // Each travels as at most 255 UTF-8 bytes: longer texts are cut at a
    // character boundary when sent.
    QString artist;
    QString album;
    QString track;

    bool operator==(const MediaDockPlaybackInfo &other) const = default;
};

// The 9-byte head of an image stream.
using MediaDockImageHeader = MediaHeader<TD_MediaDock_ImageFormat>;

using MediaDockImage = MediaItem<TD_MediaDock_ImageFormat>;

// MediaDockState{state: Connected; pos: Left}
QDebug operator<<(QDebug debug, const MediaDockStateInfo &info);
// MediaDockConfig{accentColor: [255, 40, 0]; clockMode: 24h; screensaverMode: Image; activateAfter: 30; turnOffAfter: 60}
QDebug operator<<(QDebug debug, const MediaDockConfig &config);
// MediaDockPlayback{state: Playing; position: 83; duration: 215; artist: A; album: ; track: Song}
QDebug operator<<(QDebug debug, const MediaDockPlaybackInfo &info);
// MediaDockImageHeader{totalSize: 609; width: 20; height: 15; format: Rgb565}
QDebug operator<<(QDebug debug, const MediaDockImageHeader &header);
// The header's form; the data is not printed.
QDebug operator<<(QDebug debug, const MediaDockImage &image);

class MediaDockModuleFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit MediaDockModuleFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~MediaDockModuleFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_MediaDockModule; }

    QFuture<MediaDockStateInfo> getState();
    QFuture<MediaDockConfig> getConfig();
    QFuture<std::true_type> setConfig(const MediaDockConfig &config);
    QFuture<TD_MediaDock_DateTime> getDateTime();
    QFuture<std::true_type> setDateTime(TD_MediaDock_DateTime dateTime);
    QFuture<QString> getProfileInfo();
    QFuture<std::true_type> setProfileInfo(const QString &profileName);
    QFuture<MediaDockPlaybackInfo> getPlaybackInfo();
    QFuture<std::true_type> setPlaybackInfo(const MediaDockPlaybackInfo &info);
    // Emulated devices take it as their module's state.
    QFuture<std::true_type> setState(const MediaDockStateInfo &info);

    // The whole image, in one transaction; progress counts the stream bytes
    // received against the header's totalSize. Cancelling stops after the
    // chunk in flight.
    QFuture<MediaDockImage> getImage(TD_MediaDock_ImageType type);
    // totalSize must be 9 plus the data's length (UnexpectedDataSize
    // otherwise); an all-zero header without data sends nothing.
    QFuture<std::true_type> setImage(TD_MediaDock_ImageType type, const MediaDockImage &image);

    // One chunk of the stream, outside any transaction.
    QFuture<QByteArray> getImage(TD_MediaDock_ImageType type, quint32 offset, quint32 size);
    QFuture<std::true_type> setImage(TD_MediaDock_ImageType type, quint32 offset, const QByteArray &chunk);

Q_SIGNALS:
    void stateChanged(Tandem::MediaDockStateInfo info);
    void configChanged(TD_SessionId sessionId, Tandem::MediaDockConfig config);
    void dateTimeChanged(TD_SessionId sessionId, TD_MediaDock_DateTime dateTime);
    void imageChanged(TD_SessionId sessionId, TD_MediaDock_ImageType type);
    void profileInfoChanged(TD_SessionId sessionId, QString profileName);
    void playbackInfoChanged(TD_SessionId sessionId, Tandem::MediaDockPlaybackInfo info);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;

private:
    QFuture<QByteArray> requestImageChunk(quint16 transactionId, TD_MediaDock_ImageType type, quint32 offset,
                                          quint32 size);
    QFuture<std::true_type> sendImageChunk(quint16 transactionId, TD_MediaDock_ImageType type, quint32 offset,
                                           const QByteArray &chunk);
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::MediaDockStateInfo)
Q_DECLARE_METATYPE(Tandem::MediaDockConfig)
Q_DECLARE_METATYPE(Tandem::MediaDockPlaybackInfo)

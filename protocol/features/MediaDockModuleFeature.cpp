#include "protocol/features/MediaDockModuleFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/AttachableModule.h"
#include "protocol/features/MediaTransfer.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcMediaDockModule, "tandem.media_dock_module")

namespace Tandem {

namespace {

const MediaTransfer::ChunkCommand GetImageChunk = {TD_MediaDock_Command_GetImage, "Request GetImage chunk:", "Request GetImage chunk:", "GetImage succeeded. Chunk:"};
const MediaTransfer::ChunkCommand SetImageChunk = {TD_MediaDock_Command_SetImage, "Request SetImage chunk:", "Request SetImage chunk:", "SetImage succeeded."};

constexpr qsizetype MaxShortStringBytes = 255;

// Texts come from other programs at any length; the length byte must agree
// with the bytes that follow, so a longer text is cut before a character
// that would not fit whole.
QByteArray shortStringBytes(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > MaxShortStringBytes) {
        qsizetype cut = MaxShortStringBytes;
        while (cut > 0 && (quint8(utf8.at(cut)) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    return utf8;
}

void writeShortString(PayloadWriter &writer, const QString &text)
{
    const QByteArray utf8 = shortStringBytes(text);
    writer.write(quint8(utf8.size())).writeRaw(utf8);
}

QString readShortString(PayloadReader &reader)
{
    const quint8 length = reader.readU8();
    return QString::fromUtf8(reader.readRaw(length));
}

MediaDockConfig readConfig(PayloadReader &reader)
{
    MediaDockConfig config;
    config.accentColor.red = reader.readU8();
    config.accentColor.green = reader.readU8();
    config.accentColor.blue = reader.readU8();
    config.clockMode = reader.read<TD_MediaDock_ClockMode>();
    config.screensaverMode = reader.read<TD_MediaDock_ScreensaverMode>();
    config.activateAfter = reader.readU16();
    config.turnOffAfter = reader.readU16();
    return config;
}

void writeConfig(PayloadWriter &writer, const MediaDockConfig &config)
{
    writer.write(config.accentColor.red).write(config.accentColor.green).write(config.accentColor.blue);
    writer.write(config.clockMode).write(config.screensaverMode);
    writer.write(config.activateAfter).write(config.turnOffAfter);
}

MediaDockPlaybackInfo readPlayback(PayloadReader &reader)
{
    MediaDockPlaybackInfo info;
    info.state = reader.read<TD_MediaDock_PlaybackState>();
    info.position = reader.readU16();
    info.duration = reader.readU16();
    info.artist = readShortString(reader);
    info.album = readShortString(reader);
    info.track = readShortString(reader);
    return info;
}

void writePlayback(PayloadWriter &writer, const MediaDockPlaybackInfo &info)
{
    writer.write(info.state).write(info.position).write(info.duration);
    writeShortString(writer, info.artist);
    writeShortString(writer, info.album);
    writeShortString(writer, info.track);
}

MediaTransfer::ChunkKey chunkKey(TD_MediaDock_ImageType type)
{
    return {QLatin1StringView("type"), toString(type)};
}

} // namespace

QDebug operator<<(QDebug debug, const MediaDockStateInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MediaDockState{" << "state: " << toString(info.state) << "; "
                              << "pos: " << toString(info.pos) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const MediaDockConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MediaDockConfig{" << "accentColor: [" << int(config.accentColor.red) << ", "
                              << int(config.accentColor.green) << ", " << int(config.accentColor.blue) << "]; "
                              << "clockMode: " << toString(config.clockMode) << "; "
                              << "screensaverMode: " << toString(config.screensaverMode) << "; "
                              << "activateAfter: " << config.activateAfter << "; "
                              << "turnOffAfter: " << config.turnOffAfter << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const MediaDockPlaybackInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MediaDockPlayback{" << "state: " << toString(info.state) << "; "
                              << "position: " << info.position << "; " << "duration: " << info.duration << "; "
                              << "artist: " << info.artist << "; " << "album: " << info.album << "; "
                              << "track: " << info.track << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const MediaDockImageHeader &header)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MediaDockImageHeader{" << "totalSize: " << header.totalSize << "; "
                              << "width: " << header.width << "; " << "height: " << header.height << "; "
                              << "format: " << toString(header.format) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const MediaDockImage &image)
{
    return debug << image.header;
}

MediaDockModuleFeature::MediaDockModuleFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

MediaDockModuleFeature::~MediaDockModuleFeature() = default;

QFuture<MediaDockStateInfo> MediaDockModuleFeature::getState()
{
    return AttachableModule::getState<MediaDockStateInfo>(this, TD_MediaDock_Command_GetState, lcMediaDockModule);
}

QFuture<MediaDockConfig> MediaDockModuleFeature::getConfig()
{
    qCDebug(lcMediaDockModule) << "Request GetConfig.";
    return FeatureReply::parse(sendRequest(TD_MediaDock_Command_GetConfig), [](PayloadReader &reader) {
        const MediaDockConfig config = readConfig(reader);
        qCDebug(lcMediaDockModule) << "GetConfig succeeded:" << config;
        return config;
    });
}

QFuture<std::true_type> MediaDockModuleFeature::setConfig(const MediaDockConfig &config)
{
    qCDebug(lcMediaDockModule) << "Request SetConfig:" << config;
    PayloadWriter writer;
    writeConfig(writer, config);
    return FeatureReply::complete(sendRequest(TD_MediaDock_Command_SetConfig, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetConfig succeeded."; });
}

QFuture<TD_MediaDock_DateTime> MediaDockModuleFeature::getDateTime()
{
    qCDebug(lcMediaDockModule) << "Request GetDateTime.";
    return FeatureReply::parse(sendRequest(TD_MediaDock_Command_GetDateTime), [](PayloadReader &reader) {
        const TD_MediaDock_DateTime dateTime = reader.readI64();
        qCDebug(lcMediaDockModule) << "GetDateTime succeeded:" << dateTime;
        return dateTime;
    });
}

QFuture<std::true_type> MediaDockModuleFeature::setDateTime(TD_MediaDock_DateTime dateTime)
{
    qCDebug(lcMediaDockModule) << "Request SetDateTime:" << dateTime;
    PayloadWriter writer;
    writer.write(dateTime);
    return FeatureReply::complete(sendRequest(TD_MediaDock_Command_SetDateTime, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetDateTime succeeded."; });
}

QFuture<QString> MediaDockModuleFeature::getProfileInfo()
{
    qCDebug(lcMediaDockModule) << "Request GetProfileInfo.";
    return FeatureReply::parse(sendRequest(TD_MediaDock_Command_GetProfileInfo), [](PayloadReader &reader) {
        const QString name = readShortString(reader);
        qCDebug(lcMediaDockModule) << "GetProfileInfo succeeded:" << name;
        return name;
    });
}

QFuture<std::true_type> MediaDockModuleFeature::setProfileInfo(const QString &profileName)
{
    qCDebug(lcMediaDockModule) << "Request SetProfileInfo:" << profileName;
    PayloadWriter writer;
    writeShortString(writer, profileName);
    return FeatureReply::complete(sendRequest(TD_MediaDock_Command_SetProfileInfo, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetProfileInfo succeeded."; });
}

QFuture<MediaDockPlaybackInfo> MediaDockModuleFeature::getPlaybackInfo()
{
    qCDebug(lcMediaDockModule) << "Request GetPlaybackInfo.";
    return FeatureReply::parse(sendRequest(TD_MediaDock_Command_GetPlaybackInfo), [](PayloadReader &reader) {
        const MediaDockPlaybackInfo info = readPlayback(reader);
        qCDebug(lcMediaDockModule) << "GetPlaybackInfo succeeded:" << info;
        return info;
    });
}

QFuture<std::true_type> MediaDockModuleFeature::setPlaybackInfo(const MediaDockPlaybackInfo &info)
{
    qCDebug(lcMediaDockModule) << "Request SetPlaybackInfo:" << info;
    PayloadWriter writer;
    writePlayback(writer, info);
    return FeatureReply::complete(sendRequest(TD_MediaDock_Command_SetPlaybackInfo, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetPlaybackInfo succeeded."; });
}

QFuture<std::true_type> MediaDockModuleFeature::setState(const MediaDockStateInfo &info)
{
    return AttachableModule::setState(this, TD_MediaDock_Command_SetEmulatedState, info, lcMediaDockModule);
}

QFuture<MediaDockImage> MediaDockModuleFeature::getImage(TD_MediaDock_ImageType type)
{
    return MediaTransfer::getImageInTransaction<MediaDockImage>(this, type, toString(type),
                                                                &MediaDockModuleFeature::requestImageChunk,
                                                                lcMediaDockModule);
}

QFuture<std::true_type> MediaDockModuleFeature::setImage(TD_MediaDock_ImageType type, const MediaDockImage &image)
{
    return MediaTransfer::setImageInTransaction(this, type, toString(type), image,
                                                &MediaDockModuleFeature::sendImageChunk, lcMediaDockModule);
}

QFuture<QByteArray> MediaDockModuleFeature::getImage(TD_MediaDock_ImageType type, quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetImageChunk, lcMediaDockModule, std::nullopt, type, chunkKey(type), offset, size);
}

QFuture<std::true_type> MediaDockModuleFeature::setImage(TD_MediaDock_ImageType type, quint32 offset,
                                                         const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetImageChunk, lcMediaDockModule, std::nullopt, type, chunkKey(type), offset, chunk);
}

QFuture<QByteArray> MediaDockModuleFeature::requestImageChunk(quint16 transactionId, TD_MediaDock_ImageType type,
                                                              quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetImageChunk, lcMediaDockModule, transactionId, type, chunkKey(type), offset,
                                           size);
}

QFuture<std::true_type> MediaDockModuleFeature::sendImageChunk(quint16 transactionId, TD_MediaDock_ImageType type,
                                                               quint32 offset, const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetImageChunk, lcMediaDockModule, transactionId, type, chunkKey(type), offset,
                                            chunk);
}

void MediaDockModuleFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcMediaDockModule, notificationId, params, mediaDockNotificationName,
                         [&](PayloadReader &reader) {
        if (notificationId == TD_MediaDock_Notification_StateChanged) {
            const MediaDockStateInfo info = AttachableModule::readState<MediaDockStateInfo>(reader);
            qCDebug(lcMediaDockModule) << "Media dock state changed:" << info;
            Q_EMIT stateChanged(info);
            return true;
        }
        if (notificationId < TD_MediaDock_Notification_ConfigChanged
            || notificationId > TD_MediaDock_Notification_PlaybackInfoChanged)
            return false;
        const TD_SessionId sessionId = reader.readU8();
        switch (notificationId) {
        case TD_MediaDock_Notification_ConfigChanged: {
            const MediaDockConfig config = readConfig(reader);
            qCDebug(lcMediaDockModule) << "Media dock config changed:" << int(sessionId) << config;
            Q_EMIT configChanged(sessionId, config);
            break;
        }
        case TD_MediaDock_Notification_DateTimeChanged: {
            const TD_MediaDock_DateTime dateTime = reader.readI64();
            qCDebug(lcMediaDockModule) << "Media dock date time changed:" << int(sessionId) << dateTime;
            Q_EMIT dateTimeChanged(sessionId, dateTime);
            break;
        }
        case TD_MediaDock_Notification_ImageChanged: {
            const auto type = reader.read<TD_MediaDock_ImageType>();
            qCDebug(lcMediaDockModule).noquote() << "Media dock image changed:" << int(sessionId) << toString(type);
            Q_EMIT imageChanged(sessionId, type);
            break;
        }
        case TD_MediaDock_Notification_ProfileInfoChanged: {
            const QString name = readShortString(reader);
            qCDebug(lcMediaDockModule) << "Media dock profile info changed:" << int(sessionId) << name;
            Q_EMIT profileInfoChanged(sessionId, name);
            break;
        }
        default: {
            const MediaDockPlaybackInfo info = readPlayback(reader);
            qCDebug(lcMediaDockModule) << "Media dock playback info changed:" << int(sessionId) << info;
            Q_EMIT playbackInfoChanged(sessionId, info);
            break;
        }
        }
        return true;
    });
}

} // namespace Tandem

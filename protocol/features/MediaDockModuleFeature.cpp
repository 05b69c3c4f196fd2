#include "protocol/features/MediaDockModuleFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/MediaTransfer.h"

#include <QPointer>

NV_LOGGING_CATEGORY(lcMediaDockModule, "tandem.media_dock_module")

namespace Tandem {

namespace {

enum : TD_CommandId {
    GetState = 1,
    GetConfig = 2,
    SetConfig = 3,
    GetDateTime = 4,
    SetDateTime = 5,
    GetImage = 6,
    SetImage = 7,
    GetProfileInfo = 8,
    SetProfileInfo = 9,
    GetPlaybackInfo = 10,
    SetPlaybackInfo = 11,
    SetEmulatedState = 240,
};

enum : TD_CommandId {
    StateChanged = 1,
    ConfigChanged = 2,
    DateTimeChanged = 3,
    ImageChanged = 4,
    ProfileInfoChanged = 5,
    PlaybackInfoChanged = 6,
};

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

MediaDockStateInfo readState(PayloadReader &reader)
{
    MediaDockStateInfo info;
    info.state = reader.read<TD_MediaDock_State>();
    info.pos = reader.read<TD_MediaDock_Position>();
    return info;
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

QByteArray getImageParams(TD_MediaDock_ImageType type, quint32 offset, quint32 size)
{
    PayloadWriter writer;
    writer.write(type).write(offset).write(size);
    return writer.data();
}

QByteArray setImageParams(TD_MediaDock_ImageType type, quint32 offset, const QByteArray &chunk)
{
    PayloadWriter writer;
    writer.write(type).write(offset).writeRaw(chunk);
    return writer.data();
}

QString getChunkText(TD_MediaDock_ImageType type, quint32 offset, quint32 size)
{
    return QStringLiteral("type [%1]; chunk offset [%2]; chunk size [%3].").arg(toString(type)).arg(offset).arg(size);
}

QString setChunkText(TD_MediaDock_ImageType type, quint32 offset, const QByteArray &chunk)
{
    return QStringLiteral("type [%1]; chunk offset [%2]; chunk [%3].")
            .arg(toString(type))
            .arg(offset)
            .arg(QString::fromLatin1(chunk.toHex()));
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

MediaDockModuleFeature::MediaDockModuleFeature(TandemFacade *facade, QObject *parent)
    : TandemFeature(facade, parent)
{
    qRegisterMetaType<Tandem::MediaDockStateInfo>();
    qRegisterMetaType<Tandem::MediaDockConfig>();
    qRegisterMetaType<Tandem::MediaDockPlaybackInfo>();
    qRegisterMetaType<TD_SessionId>("TD_SessionId");
    qRegisterMetaType<TD_MediaDock_DateTime>("TD_MediaDock_DateTime");
    qRegisterMetaType<TD_MediaDock_ImageType>("TD_MediaDock_ImageType");
}

MediaDockModuleFeature::~MediaDockModuleFeature() = default;

QFuture<MediaDockStateInfo> MediaDockModuleFeature::getState()
{
    qCDebug(lcMediaDockModule) << "Request GetState.";
    return FeatureReply::parse(sendRequest(GetState), [](PayloadReader &reader) {
        const MediaDockStateInfo info = readState(reader);
        qCDebug(lcMediaDockModule) << "GetState succeeded:" << info;
        return info;
    });
}

QFuture<MediaDockConfig> MediaDockModuleFeature::getConfig()
{
    qCDebug(lcMediaDockModule) << "Request GetConfig.";
    return FeatureReply::parse(sendRequest(GetConfig), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetConfig, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetConfig succeeded."; });
}

QFuture<TD_MediaDock_DateTime> MediaDockModuleFeature::getDateTime()
{
    qCDebug(lcMediaDockModule) << "Request GetDateTime.";
    return FeatureReply::parse(sendRequest(GetDateTime), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetDateTime, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetDateTime succeeded."; });
}

QFuture<QString> MediaDockModuleFeature::getProfileInfo()
{
    qCDebug(lcMediaDockModule) << "Request GetProfileInfo.";
    return FeatureReply::parse(sendRequest(GetProfileInfo), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetProfileInfo, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetProfileInfo succeeded."; });
}

QFuture<MediaDockPlaybackInfo> MediaDockModuleFeature::getPlaybackInfo()
{
    qCDebug(lcMediaDockModule) << "Request GetPlaybackInfo.";
    return FeatureReply::parse(sendRequest(GetPlaybackInfo), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetPlaybackInfo, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetPlaybackInfo succeeded."; });
}

QFuture<std::true_type> MediaDockModuleFeature::setState(const MediaDockStateInfo &info)
{
    qCDebug(lcMediaDockModule) << "Request SetState:" << info;
    PayloadWriter writer;
    writer.write(info.state).write(info.pos);
    return FeatureReply::complete(sendRequest(SetEmulatedState, writer.data()),
                                  [] { qCDebug(lcMediaDockModule) << "SetState succeeded."; });
}

QFuture<MediaDockImage> MediaDockModuleFeature::getImage(TD_MediaDock_ImageType type)
{
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<MediaDockImage>(InvalidTransport());
    const quint16 trId = *transactionId;
    qCDebug(lcMediaDockModule) << "Request GetImage transaction:" << toString(type);

    QPointer<MediaDockModuleFeature> self(this);
    auto requestChunk = [self, trId, type](quint32 offset, quint32 size) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
        return self->requestImageChunk(trId, type, offset, size);
    };
    auto finish = [self, trId] {
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcMediaDockModule) << "GetImage transaction finished";
    };
    return MediaTransfer::getFullImage<MediaDockImage>(requestChunk, finish, lcMediaDockModule);
}

QFuture<std::true_type> MediaDockModuleFeature::setImage(TD_MediaDock_ImageType type, const MediaDockImage &image)
{
    try {
        MediaTransfer::checkWriteTotal(image.header.totalSize, image.data);
    } catch (const QException &error) {
        return FutureUtils::makeExceptionalFuture<std::true_type>(error);
    }
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
    const quint16 trId = *transactionId;
    qCDebug(lcMediaDockModule) << "Request SetImage transaction:" << toString(type) << image;

    QPointer<MediaDockModuleFeature> self(this);
    auto sendChunk = [self, trId, type](quint32 offset, const QByteArray &chunk) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
        return self->sendImageChunk(trId, type, offset, chunk);
    };
    auto finish = [self, trId] {
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcMediaDockModule) << "SetImage transaction finished";
    };
    return MediaTransfer::setFullImage(sendChunk, image, finish);
}

QFuture<QByteArray> MediaDockModuleFeature::getImage(TD_MediaDock_ImageType type, quint32 offset, quint32 size)
{
    qCDebug(lcMediaDockModule) << "Request GetImage chunk:" << getChunkText(type, offset, size);
    return FeatureReply::parse(sendRequest(GetImage, getImageParams(type, offset, size)),
                               [size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcMediaDockModule) << "GetImage succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> MediaDockModuleFeature::setImage(TD_MediaDock_ImageType type, quint32 offset,
                                                         const QByteArray &chunk)
{
    qCDebug(lcMediaDockModule) << "Request SetImage chunk:" << setChunkText(type, offset, chunk);
    return FeatureReply::complete(sendRequest(SetImage, setImageParams(type, offset, chunk)),
                                  [] { qCDebug(lcMediaDockModule) << "SetImage succeeded."; });
}

QFuture<QByteArray> MediaDockModuleFeature::requestImageChunk(quint16 transactionId, TD_MediaDock_ImageType type,
                                                              quint32 offset, quint32 size)
{
    qCDebug(lcMediaDockModule).noquote() << "TrId" << transactionId << "Request GetImage chunk:"
                                         << getChunkText(type, offset, size);
    return FeatureReply::parse(sendRequestInTransaction(transactionId, GetImage, getImageParams(type, offset, size)),
                               [transactionId, size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcMediaDockModule) << "TrId" << transactionId
                                                              << "GetImage succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> MediaDockModuleFeature::sendImageChunk(quint16 transactionId, TD_MediaDock_ImageType type,
                                                               quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcMediaDockModule).noquote() << "TrId" << transactionId << "Request SetImage chunk:"
                                         << setChunkText(type, offset, chunk);
    return FeatureReply::complete(
            sendRequestInTransaction(transactionId, SetImage, setImageParams(type, offset, chunk)),
            [transactionId] { qCDebug(lcMediaDockModule) << "TrId" << transactionId << "SetImage succeeded."; });
}

void MediaDockModuleFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcMediaDockModule, notificationId, params, mediaDockNotificationName,
                         [&](PayloadReader &reader) {
        if (notificationId == StateChanged) {
            const MediaDockStateInfo info = readState(reader);
            qCDebug(lcMediaDockModule) << "Media dock state changed:" << info;
            Q_EMIT stateChanged(info);
            return true;
        }
        if (notificationId < ConfigChanged || notificationId > PlaybackInfoChanged)
            return false;
        const TD_SessionId sessionId = reader.readU8();
        switch (notificationId) {
        case ConfigChanged: {
            const MediaDockConfig config = readConfig(reader);
            qCDebug(lcMediaDockModule) << "Media dock config changed:" << int(sessionId) << config;
            Q_EMIT configChanged(sessionId, config);
            break;
        }
        case DateTimeChanged: {
            const TD_MediaDock_DateTime dateTime = reader.readI64();
            qCDebug(lcMediaDockModule) << "Media dock date time changed:" << int(sessionId) << dateTime;
            Q_EMIT dateTimeChanged(sessionId, dateTime);
            break;
        }
        case ImageChanged: {
            const auto type = reader.read<TD_MediaDock_ImageType>();
            qCDebug(lcMediaDockModule).noquote() << "Media dock image changed:" << int(sessionId) << toString(type);
            Q_EMIT imageChanged(sessionId, type);
            break;
        }
        case ProfileInfoChanged: {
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

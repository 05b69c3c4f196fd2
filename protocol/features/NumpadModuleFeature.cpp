#include "protocol/features/NumpadModuleFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/AttachableModule.h"
#include "protocol/features/MediaTransfer.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcNumpadModule, "tandem.numpad_module")

namespace Tandem {

namespace {

const MediaTransfer::ChunkCommand GetImageChunk = {TD_Numpad_Command_GetImage, "Request GetImage:", "Request GetImage chunk:", "GetImage succeeded. Chunk:"};
const MediaTransfer::ChunkCommand SetImageChunk = {TD_Numpad_Command_SetImage, "Request SetImage:", "Request SetImage chunk:", "SetImage succeeded."};

MediaTransfer::ChunkKey chunkKey(TD_Numpad_KeyId keyId)
{
    return {QLatin1StringView("keyId"), QString::number(keyId)};
}

} // namespace

QDebug operator<<(QDebug debug, const NumpadStateInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "NumpadState{" << "state: " << toString(info.state) << "; "
                              << "pos: " << toString(info.pos) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const NumpadImageHeader &header)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "NumpadImageHeader{" << "totalSize: " << header.totalSize << "; "
                              << "width: " << header.width << "; " << "height: " << header.height << "; "
                              << "format: " << toString(header.format) << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const NumpadImage &image)
{
    return debug << image.header;
}

NumpadModuleFeature::NumpadModuleFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

NumpadModuleFeature::~NumpadModuleFeature() = default;

QFuture<NumpadStateInfo> NumpadModuleFeature::getState()
{
    return AttachableModule::getState<NumpadStateInfo>(this, TD_Numpad_Command_GetState, lcNumpadModule);
}

QFuture<std::true_type> NumpadModuleFeature::setState(const NumpadStateInfo &info)
{
    return AttachableModule::setState(this, TD_Numpad_Command_SetEmulatedState, info, lcNumpadModule);
}

QFuture<NumpadImage> NumpadModuleFeature::getImage(TD_Numpad_KeyId keyId)
{
    return MediaTransfer::getImageInTransaction<NumpadImage>(this, keyId, keyId,
                                                             &NumpadModuleFeature::requestImageChunk, lcNumpadModule);
}

QFuture<std::true_type> NumpadModuleFeature::setImage(TD_Numpad_KeyId keyId, const NumpadImage &image)
{
    return MediaTransfer::setImageInTransaction(this, keyId, keyId, image, &NumpadModuleFeature::sendImageChunk,
                                                lcNumpadModule);
}

QFuture<QByteArray> NumpadModuleFeature::getImage(TD_Numpad_KeyId keyId, quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetImageChunk, lcNumpadModule, std::nullopt, keyId, chunkKey(keyId), offset, size);
}

QFuture<std::true_type> NumpadModuleFeature::setImage(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetImageChunk, lcNumpadModule, std::nullopt, keyId, chunkKey(keyId), offset, chunk);
}

QFuture<QByteArray> NumpadModuleFeature::requestImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                           quint32 offset, quint32 size)
{
    return MediaTransfer::requestReadChunk(this, GetImageChunk, lcNumpadModule, transactionId, keyId, chunkKey(keyId), offset,
                                           size);
}

QFuture<std::true_type> NumpadModuleFeature::sendImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                            quint32 offset, const QByteArray &chunk)
{
    return MediaTransfer::requestWriteChunk(this, SetImageChunk, lcNumpadModule, transactionId, keyId, chunkKey(keyId), offset,
                                            chunk);
}

void NumpadModuleFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcNumpadModule, notificationId, params, numpadNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Numpad_Notification_StateChanged: {
            const NumpadStateInfo info = AttachableModule::readState<NumpadStateInfo>(reader);
            qCDebug(lcNumpadModule) << "Numpad state changed:" << info;
            Q_EMIT stateChanged(info);
            return true;
        }
        case TD_Numpad_Notification_ImageChanged: {
            const TD_SessionId sessionId = reader.readU8();
            const TD_Numpad_KeyId keyId = reader.readU16();
            qCDebug(lcNumpadModule) << "Numpad image changed:" << int(sessionId) << keyId;
            Q_EMIT imageChanged(sessionId, keyId);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem

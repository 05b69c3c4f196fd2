#include "protocol/features/NumpadModuleFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/MediaTransfer.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcNumpadModule, "tandem.numpad_module")

namespace Tandem {

namespace {

using MediaTransfer::chunkAcknowledged;
using MediaTransfer::chunkReply;
using MediaTransfer::readChunkParams;
using MediaTransfer::readChunkText;
using MediaTransfer::writeChunkParams;
using MediaTransfer::writeChunkText;

NumpadStateInfo readState(PayloadReader &reader)
{
    NumpadStateInfo info;
    info.state = reader.read<TD_Numpad_State>();
    info.pos = reader.read<TD_Numpad_Position>();
    return info;
}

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
    qRegisterMetaType<Tandem::NumpadStateInfo>();
    qRegisterMetaType<TD_SessionId>("TD_SessionId");
    qRegisterMetaType<TD_Numpad_KeyId>("TD_Numpad_KeyId");
}

NumpadModuleFeature::~NumpadModuleFeature() = default;

QFuture<NumpadStateInfo> NumpadModuleFeature::getState()
{
    qCDebug(lcNumpadModule) << "Request GetState.";
    return FeatureReply::parse(sendRequest(TD_Numpad_Command_GetState), [](PayloadReader &reader) {
        const NumpadStateInfo info = readState(reader);
        qCDebug(lcNumpadModule) << "GetState succeeded:" << info;
        return info;
    });
}

QFuture<std::true_type> NumpadModuleFeature::setState(const NumpadStateInfo &info)
{
    qCDebug(lcNumpadModule) << "Request SetState:" << info;
    PayloadWriter writer;
    writer.write(info.state).write(info.pos);
    return FeatureReply::complete(sendRequest(TD_Numpad_Command_SetEmulatedState, writer.data()),
                                  [] { qCDebug(lcNumpadModule) << "SetState succeeded."; });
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
    qCDebug(lcNumpadModule) << "Request GetImage:" << readChunkText(chunkKey(keyId), offset, size);
    return chunkReply(sendRequest(TD_Numpad_Command_GetImage, readChunkParams(keyId, offset, size)), size,
                      lcNumpadModule, "GetImage succeeded. Chunk:");
}

QFuture<std::true_type> NumpadModuleFeature::setImage(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcNumpadModule) << "Request SetImage:" << writeChunkText(chunkKey(keyId), offset, chunk);
    return chunkAcknowledged(sendRequest(TD_Numpad_Command_SetImage, writeChunkParams(keyId, offset, chunk)),
                             lcNumpadModule, "SetImage succeeded.");
}

QFuture<QByteArray> NumpadModuleFeature::requestImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                           quint32 offset, quint32 size)
{
    qCDebug(lcNumpadModule).noquote() << "TrId" << transactionId << "Request GetImage chunk:"
                                      << readChunkText(chunkKey(keyId), offset, size);
    return chunkReply(sendRequestInTransaction(transactionId, TD_Numpad_Command_GetImage,
                                               readChunkParams(keyId, offset, size)),
                      size, lcNumpadModule, "GetImage succeeded. Chunk:", transactionId);
}

QFuture<std::true_type> NumpadModuleFeature::sendImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                            quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcNumpadModule) << "TrId" << transactionId << "Request SetImage chunk:"
                            << writeChunkText(chunkKey(keyId), offset, chunk);
    return chunkAcknowledged(sendRequestInTransaction(transactionId, TD_Numpad_Command_SetImage,
                                                      writeChunkParams(keyId, offset, chunk)),
                             lcNumpadModule, "SetImage succeeded.", transactionId);
}

void NumpadModuleFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcNumpadModule, notificationId, params, numpadNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_Numpad_Notification_StateChanged: {
            const NumpadStateInfo info = readState(reader);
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

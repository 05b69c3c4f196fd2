#include "protocol/features/NumpadModuleFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/features/MediaTransfer.h"

#include <QPointer>

NV_LOGGING_CATEGORY(lcNumpadModule, "tandem.numpad_module")

namespace Tandem {

namespace {

enum : TD_CommandId {
    GetState = 1,
    SetImage = 2,
    GetImage = 3,
    SetEmulatedState = 240,
};

enum : TD_CommandId {
    StateChanged = 1,
    ImageChanged = 2,
};

NumpadStateInfo readState(PayloadReader &reader)
{
    NumpadStateInfo info;
    info.state = reader.read<TD_Numpad_State>();
    info.pos = reader.read<TD_Numpad_Position>();
    return info;
}

QByteArray getImageParams(TD_Numpad_KeyId keyId, quint32 offset, quint32 size)
{
    PayloadWriter writer;
    writer.write(keyId).write(offset).write(size);
    return writer.data();
}

QByteArray setImageParams(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk)
{
    PayloadWriter writer;
    writer.write(keyId).write(offset).writeRaw(chunk);
    return writer.data();
}

QString getChunkText(TD_Numpad_KeyId keyId, quint32 offset, quint32 size)
{
    return QStringLiteral("keyId [%1]; chunk offset [%2]; chunk size [%3].").arg(keyId).arg(offset).arg(size);
}

QString setChunkText(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk)
{
    return QStringLiteral("keyId [%1]; chunk offset [%2]; chunk [%3].")
            .arg(keyId)
            .arg(offset)
            .arg(QString::fromLatin1(chunk.toHex()));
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

NumpadModuleFeature::NumpadModuleFeature(TandemFacade *facade, QObject *parent)
    : TandemFeature(facade, parent)
{
    qRegisterMetaType<Tandem::NumpadStateInfo>();
    qRegisterMetaType<TD_SessionId>("TD_SessionId");
    qRegisterMetaType<TD_Numpad_KeyId>("TD_Numpad_KeyId");
}

NumpadModuleFeature::~NumpadModuleFeature() = default;

QFuture<NumpadStateInfo> NumpadModuleFeature::getState()
{
    qCDebug(lcNumpadModule) << "Request GetState.";
    return FeatureReply::parse(sendRequest(GetState), [](PayloadReader &reader) {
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
    return FeatureReply::complete(sendRequest(SetEmulatedState, writer.data()),
                                  [] { qCDebug(lcNumpadModule) << "SetState succeeded."; });
}

QFuture<NumpadImage> NumpadModuleFeature::getImage(TD_Numpad_KeyId keyId)
{
    const std::optional<quint16> transactionId = beginTransaction();
    if (!transactionId)
        return FutureUtils::makeExceptionalFuture<NumpadImage>(InvalidTransport());
    const quint16 trId = *transactionId;
    qCDebug(lcNumpadModule) << "Request GetImage transaction:" << keyId;

    QPointer<NumpadModuleFeature> self(this);
    auto requestChunk = [self, trId, keyId](quint32 offset, quint32 size) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<QByteArray>(InvalidTransport());
        return self->requestImageChunk(trId, keyId, offset, size);
    };
    auto finish = [self, trId] {
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcNumpadModule) << "GetImage transaction finished";
    };
    return MediaTransfer::getFullImage<NumpadImage>(requestChunk, finish, lcNumpadModule);
}

QFuture<std::true_type> NumpadModuleFeature::setImage(TD_Numpad_KeyId keyId, const NumpadImage &image)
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
    qCDebug(lcNumpadModule) << "Request SetImage transaction:" << keyId << image;

    QPointer<NumpadModuleFeature> self(this);
    auto sendChunk = [self, trId, keyId](quint32 offset, const QByteArray &chunk) {
        if (!self)
            return FutureUtils::makeExceptionalFuture<std::true_type>(InvalidTransport());
        return self->sendImageChunk(trId, keyId, offset, chunk);
    };
    auto finish = [self, trId] {
        if (self)
            self->finishTransaction(trId);
        qCDebug(lcNumpadModule) << "SetImage transaction finished";
    };
    return MediaTransfer::setFullImage(sendChunk, image, finish);
}

QFuture<QByteArray> NumpadModuleFeature::getImage(TD_Numpad_KeyId keyId, quint32 offset, quint32 size)
{
    qCDebug(lcNumpadModule) << "Request GetImage:" << getChunkText(keyId, offset, size);
    return FeatureReply::parse(sendRequest(GetImage, getImageParams(keyId, offset, size)),
                               [size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcNumpadModule) << "GetImage succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> NumpadModuleFeature::setImage(TD_Numpad_KeyId keyId, quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcNumpadModule) << "Request SetImage:" << setChunkText(keyId, offset, chunk);
    return FeatureReply::complete(sendRequest(SetImage, setImageParams(keyId, offset, chunk)),
                                  [] { qCDebug(lcNumpadModule) << "SetImage succeeded."; });
}

QFuture<QByteArray> NumpadModuleFeature::requestImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                           quint32 offset, quint32 size)
{
    qCDebug(lcNumpadModule).noquote() << "TrId" << transactionId << "Request GetImage chunk:"
                                      << getChunkText(keyId, offset, size);
    return FeatureReply::parse(sendRequestInTransaction(transactionId, GetImage, getImageParams(keyId, offset, size)),
                               [transactionId, size](PayloadReader &reader) {
                                   const QByteArray chunk = reader.readRaw(qsizetype(size));
                                   qCDebug(lcNumpadModule) << "TrId" << transactionId
                                                           << "GetImage succeeded. Chunk:" << chunk.toHex();
                                   return chunk;
                               });
}

QFuture<std::true_type> NumpadModuleFeature::sendImageChunk(quint16 transactionId, TD_Numpad_KeyId keyId,
                                                            quint32 offset, const QByteArray &chunk)
{
    qCDebug(lcNumpadModule) << "TrId" << transactionId << "Request SetImage chunk:"
                            << setChunkText(keyId, offset, chunk);
    return FeatureReply::complete(
            sendRequestInTransaction(transactionId, SetImage, setImageParams(keyId, offset, chunk)),
            [transactionId] { qCDebug(lcNumpadModule) << "TrId" << transactionId << "SetImage succeeded."; });
}

void NumpadModuleFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcNumpadModule, notificationId, params, numpadNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case StateChanged: {
            const NumpadStateInfo info = readState(reader);
            qCDebug(lcNumpadModule) << "Numpad state changed:" << info;
            Q_EMIT stateChanged(info);
            return true;
        }
        case ImageChanged: {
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

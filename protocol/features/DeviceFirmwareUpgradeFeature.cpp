#include "protocol/features/DeviceFirmwareUpgradeFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Payload.h"

#include <QDebugStateSaver>

#include <limits>

NV_LOGGING_CATEGORY(lcDfu, "tandem.dfu")

namespace Tandem {

TANDEM_DEFINE_ENUM_NAMES(TD_DFU_Error,
    {TD_DFU_Error_InvalidState, "InvalidState"},
    {TD_DFU_Error_InvalidLength, "InvalidLength"},
    {TD_DFU_Error_WriteFailed, "WriteFailed"},
    {TD_DFU_Error_LoaderError, "LoaderError"},
    {TD_DFU_Error_ValidationFailed, "ValidationFailed"},
    {TD_DFU_Error_ForceSunc, "ForceSunc"})

TANDEM_DEFINE_ENUM_NAMES(TD_DFU_ResumePoint,
    {TD_DFU_ResumePoint_Transfer, "Transfer"},
    {TD_DFU_ResumePoint_Validate, "Validate"},
    {TD_DFU_ResumePoint_Ready, "Ready"},
    {TD_DFU_ResumePoint_Commit, "Commit"})

QDebug operator<<(QDebug debug, TD_DFU_Error error)
{
    QDebugStateSaver saver(debug);
    debug << toString(error);
    return debug;
}

QDebug operator<<(QDebug debug, TD_DFU_ResumePoint resumePoint)
{
    QDebugStateSaver saver(debug);
    debug << toString(resumePoint);
    return debug;
}

namespace {

// MCU indexes print as numbers, not as characters.
QList<int> mcuNumbers(const QList<TD_DFU_McuIndex> &mcus)
{
    QList<int> numbers;
    numbers.reserve(mcus.size());
    for (const TD_DFU_McuIndex index : mcus)
        numbers.append(int(index));
    return numbers;
}

// "QHash((0, "Transfer")(1, "Ready"))", keys as numbers.
struct ResumePointsLog
{
    const DfuResumePoints &points;
};

QDebug operator<<(QDebug debug, const ResumePointsLog &log)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "QHash(";
    for (auto it = log.points.constBegin(); it != log.points.constEnd(); ++it)
        debug << "(" << int(it.key()) << ", " << toString(it.value()) << ")";
    debug << ")";
    return debug;
}

QByteArray mcuParameter(TD_DFU_McuIndex mcuIndex)
{
    PayloadWriter writer;
    writer << mcuIndex;
    return writer.data();
}

} // namespace

DeviceFirmwareUpgradeFeature::DeviceFirmwareUpgradeFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

DeviceFirmwareUpgradeFeature::~DeviceFirmwareUpgradeFeature() = default;

QFuture<DfuResumePoints> DeviceFirmwareUpgradeFeature::sync(quint32 upgradeId, const QList<TD_DFU_McuIndex> &mcus)
{
    // The count travels in one byte; a longer list would disagree with it.
    constexpr qsizetype maxMcus = std::numeric_limits<quint8>::max();
    if (mcus.size() > maxMcus)
        return FutureUtils::makeExceptionalFuture<DfuResumePoints>(ValueTooLong(mcus.size(), maxMcus));

    qCDebug(lcDfu) << "Request Sync. Id:" << upgradeId << "MCU:" << mcuNumbers(mcus);
    PayloadWriter writer;
    writer << upgradeId << quint8(mcus.size());
    for (const TD_DFU_McuIndex index : mcus)
        writer << index;
    return FeatureReply::parse(sendRequest(TD_DFU_Command_Sync, writer.data()), [upgradeId, mcus](PayloadReader &reader) {
        const quint32 receivedId = reader.readU32();
        const quint8 receivedCount = reader.readU8();
        if (receivedId != upgradeId)
            qCWarning(lcDfu) << "Received invalid UpgradeId. Expected:" << upgradeId << "Actual:" << receivedId;
        if (receivedCount != mcus.size())
            qCWarning(lcDfu) << "Received invalid MCU count. Expected:" << mcus.size() << "Actual:" << int(receivedCount);
        // One resume point per requested MCU, whatever count the device gave.
        DfuResumePoints points;
        for (const TD_DFU_McuIndex index : mcus)
            points.insert(index, reader.read<TD_DFU_ResumePoint>());
        qCDebug(lcDfu) << "Sync succeed. Id:" << receivedId << "ResumePoints:" << ResumePointsLog {points};
        return points;
    });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::transfer(TD_DFU_McuIndex mcuIndex, quint16 checksum,
                                                               TD_DFU_DataLength dataLength)
{
    qCDebug(lcDfu) << "Request Transfer. MCU:" << int(mcuIndex) << "Checksum:" << checksum
                   << "DataLength:" << dataLength;
    PayloadWriter writer;
    writer << mcuIndex << checksum << dataLength;
    return FeatureReply::complete(sendRequest(TD_DFU_Command_Transfer, writer.data()),
                                  [] { qCDebug(lcDfu) << "Transfer succeed"; });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::writeData(TD_DFU_McuIndex mcuIndex, const QByteArray &data)
{
    if (lcDfu().isDebugEnabled())
        qCDebug(lcDfu) << "Request WriteData. MCU:" << int(mcuIndex) << "Data:" << data.toHex();
    PayloadWriter writer;
    writer << mcuIndex;
    writer.writeRaw(data);
    return FeatureReply::complete(sendRequest(TD_DFU_Command_WriteData, writer.data()),
                                  [] { qCDebug(lcDfu) << "WriteData succeed"; });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::validate(TD_DFU_McuIndex mcuIndex)
{
    qCDebug(lcDfu) << "Request Validate. MCU:" << int(mcuIndex);
    return FeatureReply::complete(sendRequest(TD_DFU_Command_Validate, mcuParameter(mcuIndex)),
                                  [] { qCDebug(lcDfu) << "Validate succeed"; });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::ready()
{
    qCDebug(lcDfu) << "Request Ready";
    return FeatureReply::complete(sendRequest(TD_DFU_Command_Ready), [] { qCDebug(lcDfu) << "Ready succeed"; });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::commit()
{
    qCDebug(lcDfu) << "Request Commit";
    return FeatureReply::complete(sendRequest(TD_DFU_Command_Commit), [] { qCDebug(lcDfu) << "Commit succeed"; });
}

QFuture<std::true_type> DeviceFirmwareUpgradeFeature::abort()
{
    qCDebug(lcDfu) << "Request Abort";
    return FeatureReply::complete(sendRequest(TD_DFU_Command_Abort), [] { qCDebug(lcDfu) << "Abort succeed"; });
}

void DeviceFirmwareUpgradeFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcDfu, notificationId, params, dFUNotificationName, [&](PayloadReader &reader) {
        switch (notificationId) {
        case TD_DFU_Notification_ErrorOccurred: {
            const auto error = reader.read<TD_DFU_Error>();
            qCDebug(lcDfu) << "Error occurred. Error:" << error;
            Q_EMIT errorOccurred(error);
            return true;
        }
        case TD_DFU_Notification_DataRequest: {
            const auto mcuIndex = reader.read<TD_DFU_McuIndex>();
            const auto chunkSize = reader.read<TD_DFU_ChunkSize>();
            const auto startOffset = reader.read<TD_DFU_StartOffset>();
            const auto dataLength = reader.read<TD_DFU_DataLength>();
            qCDebug(lcDfu) << "Data request. MCU:" << int(mcuIndex) << "ChunkSize:" << chunkSize
                           << "StartOffset:" << startOffset << "DataLength:" << dataLength;
            Q_EMIT dataRequest(mcuIndex, chunkSize, startOffset, dataLength);
            return true;
        }
        case TD_DFU_Notification_TransferComplete: {
            const auto mcuIndex = reader.read<TD_DFU_McuIndex>();
            qCDebug(lcDfu) << "Transfer complete. MCU:" << int(mcuIndex);
            Q_EMIT transferComplete(mcuIndex);
            return true;
        }
        case TD_DFU_Notification_ValidationComplete: {
            const auto mcuIndex = reader.read<TD_DFU_McuIndex>();
            qCDebug(lcDfu) << "Validation complete. MCU:" << int(mcuIndex);
            Q_EMIT validationComplete(mcuIndex);
            return true;
        }
        case TD_DFU_Notification_ReadyComplete:
            qCDebug(lcDfu) << "Ready complete";
            Q_EMIT readyComplete();
            return true;
        case TD_DFU_Notification_CommitComplete:
            qCDebug(lcDfu) << "Commit complete";
            Q_EMIT commitComplete();
            return true;
        case TD_DFU_Notification_Aborted:
            qCDebug(lcDfu) << "Aborted";
            Q_EMIT aborted();
            return true;
        case TD_DFU_Notification_ResumePointChanged: {
            const auto mcuIndex = reader.read<TD_DFU_McuIndex>();
            const auto resumePoint = reader.read<TD_DFU_ResumePoint>();
            qCDebug(lcDfu) << "Resume point changed. MCU:" << int(mcuIndex) << "ResumePoint:" << resumePoint;
            Q_EMIT resumePointChanged(mcuIndex, resumePoint);
            return true;
        }
        default:
            return false;
        }
    });
}

} // namespace Tandem

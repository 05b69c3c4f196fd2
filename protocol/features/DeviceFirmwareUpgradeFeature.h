#pragma once

// Device firmware upgrade feature (2): loads new firmware into the MCUs of a
// device's bootloader. It keeps no upgrade state: the firmware update process
// orders the steps (sync, per MCU transfer, answering each dataRequest with
// writeData chunks until transferComplete, validate; then ready and commit,
// or abort) and reacts to the signals.

#include "protocol/engine/TandemFeature.h"
#include "protocol/values/EnumNames.h"
#include "protocol/wire/Names.h"

#include <QByteArray>
#include <QDebug>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMetaType>

#include <cstdint>
#include <type_traits>

typedef uint8_t TD_DFU_McuIndex;
typedef uint16_t TD_DFU_ChunkSize;
typedef uint32_t TD_DFU_StartOffset;
typedef uint32_t TD_DFU_DataLength;

// A failure the device reports; values without a name pass unchanged.
enum TD_DFU_Error : uint8_t {
    TD_DFU_Error_InvalidState = 1,
    TD_DFU_Error_InvalidLength = 2,
    TD_DFU_Error_WriteFailed = 3,
    TD_DFU_Error_LoaderError = 4,
    TD_DFU_Error_ValidationFailed = 5,
    TD_DFU_Error_ForceSunc = 6,
};

// The step at which the device continues one MCU's upgrade.
enum TD_DFU_ResumePoint : uint8_t {
    TD_DFU_ResumePoint_Transfer = 0,
    TD_DFU_ResumePoint_Validate = 1,
    TD_DFU_ResumePoint_Ready = 2,
    TD_DFU_ResumePoint_Commit = 3,
};

namespace Tandem {

TANDEM_DECLARE_ENUM_NAMES(TD_DFU_Error)
TANDEM_DECLARE_ENUM_NAMES(TD_DFU_ResumePoint)
TANDEM_DECLARE_ENUM_STREAM(TD_DFU_Error)
TANDEM_DECLARE_ENUM_STREAM(TD_DFU_ResumePoint)

// The name in double quotes.
QDebug operator<<(QDebug debug, TD_DFU_Error error);
QDebug operator<<(QDebug debug, TD_DFU_ResumePoint resumePoint);

using DfuResumePoints = QHash<TD_DFU_McuIndex, TD_DFU_ResumePoint>;

inline QString dFUCommandName(TD_CommandId id)
{
    return dfuCommandName(id);
}
inline QString dFUNotificationName(TD_CommandId id)
{
    return dfuNotificationName(id);
}

class DeviceFirmwareUpgradeFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit DeviceFirmwareUpgradeFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~DeviceFirmwareUpgradeFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_DFU; }

    // Where each listed MCU resumes. The device echoes the upgrade id; an
    // echo or count that differs is only a warning. More than 255 MCUs fail
    // with ValueTooLong before anything is sent.
    QFuture<DfuResumePoints> sync(quint32 upgradeId, const QList<TD_DFU_McuIndex> &mcus);
    // `checksum` is the CRC-16/MODBUS of the MCU's whole image.
    QFuture<std::true_type> transfer(TD_DFU_McuIndex mcuIndex, quint16 checksum, TD_DFU_DataLength dataLength);
    // One chunk of what a dataRequest asked for.
    QFuture<std::true_type> writeData(TD_DFU_McuIndex mcuIndex, const QByteArray &data);
    QFuture<std::true_type> validate(TD_DFU_McuIndex mcuIndex);
    QFuture<std::true_type> ready();
    QFuture<std::true_type> commit();
    QFuture<std::true_type> abort();

Q_SIGNALS:
    void errorOccurred(TD_DFU_Error error);
    void dataRequest(TD_DFU_McuIndex mcuIndex, TD_DFU_ChunkSize chunkSize, TD_DFU_StartOffset startOffset,
                     TD_DFU_DataLength dataLength);
    void transferComplete(TD_DFU_McuIndex mcuIndex);
    void validationComplete(TD_DFU_McuIndex mcuIndex);
    void readyComplete();
    void commitComplete();
    void aborted();
    void resumePointChanged(TD_DFU_McuIndex mcuIndex, TD_DFU_ResumePoint resumePoint);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(TD_DFU_Error)
Q_DECLARE_METATYPE(TD_DFU_ResumePoint)

#include "protocol/features/OneCordDeviceFeature.h"

#include "foundation/FutureUtils.h"

#include "foundation/Logging.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/Payload.h"

NV_LOGGING_CATEGORY(lcOneCordDevice, "tandem.one_cord_device")

namespace Tandem {

QDebug operator<<(QDebug debug, const UniInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "UniInfo(ProductCategory: " << int(info.ProductCategory)
                              << ", ProductModel: " << info.ProductModel << ", HwRevision: " << int(info.HwRevision)
                              << ", SupplierId: " << int(info.SupplierId)
                              << ", ProductionUnitCounter: " << info.ProductionUnitCounter << ")";
    return debug;
}

OneCordDeviceFeature::OneCordDeviceFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

OneCordDeviceFeature::~OneCordDeviceFeature() = default;

QFuture<UniInfo> OneCordDeviceFeature::getInfo()
{
    qCDebug(lcOneCordDevice) << "Request GetInfo";
    return FutureUtils::thenSync(sendRequest(TD_OneCordDevice_Command_GetInfo), [](const QByteArray &params) {
        // Written before decoding, so also for a reply that then fails.
        qCDebug(lcOneCordDevice) << "GetInfo succeed.";
        // One big-endian bit string, most significant bit of byte 0 first.
        BitParser bits(params);
        UniInfo info;
        info.ProductCategory = quint8(bits.read(5));
        info.ProductModel = quint16(bits.read(10));
        info.HwRevision = quint8(bits.read(4));
        info.SupplierId = quint8(bits.read(5));
        info.ProductionUnitCounter = quint32(bits.read(24));
        return info;
    });
}

void OneCordDeviceFeature::handleNotification(TD_CommandId notificationId, const QByteArray &)
{
    qCWarning(lcOneCordDevice) << "Invalid notification id" << int(notificationId);
}

} // namespace Tandem

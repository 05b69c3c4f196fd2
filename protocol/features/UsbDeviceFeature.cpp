#include "protocol/features/UsbDeviceFeature.h"

#include "foundation/Logging.h"
#include "protocol/engine/FeatureConventions.h"
#include "protocol/wire/CommandIds.h"

NV_LOGGING_CATEGORY(lcUsbDevice, "tandem.usb_device")

namespace Tandem {

UsbDeviceFeature::UsbDeviceFeature(ITandemAdapterOwner *owner, QObject *parent)
    : TandemFeature(owner, parent)
{
}

UsbDeviceFeature::~UsbDeviceFeature() = default;

QFuture<TD_UsbDevice_PollingRate> UsbDeviceFeature::getPollingRate()
{
    qCDebug(lcUsbDevice) << "Request GetPollingRate";
    return FeatureReply::parse(sendRequest(TD_UsbDevice_Command_GetPollingRate), [](PayloadReader &reader) {
        const TD_UsbDevice_PollingRate pollingRate = reader.readU16();
        qCDebug(lcUsbDevice).nospace() << "GetPollingRate succeed. PollingRate: " << pollingRate;
        return pollingRate;
    });
}

QFuture<std::true_type> UsbDeviceFeature::setPollingRate(TD_UsbDevice_PollingRate pollingRate)
{
    qCDebug(lcUsbDevice) << "Request SetPollingRate. PollingRate:" << pollingRate;
    PayloadWriter writer;
    writer.write(pollingRate);
    return FeatureReply::complete(sendRequest(TD_UsbDevice_Command_SetPollingRate, writer.data()),
                                  [] { qCDebug(lcUsbDevice) << "SetPollingRate succeed"; });
}

void UsbDeviceFeature::handleNotification(TD_CommandId notificationId, const QByteArray &params)
{
    dispatchNotification(lcUsbDevice, notificationId, params, usbDeviceNotificationName, [&](PayloadReader &reader) {
        if (notificationId != TD_UsbDevice_Notification_PollingRateChanged)
            return false;
        const TD_SessionId sessionId = reader.readU8();
        const TD_UsbDevice_PollingRate pollingRate = reader.readU16();
        qCDebug(lcUsbDevice) << "Polling rate changed. SessionId:" << int(sessionId) << "PollingRate: "
                             << pollingRate;
        Q_EMIT pollingRateChanged(sessionId, pollingRate);
        return true;
    });
}

} // namespace Tandem

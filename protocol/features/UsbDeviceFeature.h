#pragma once

// UsbDevice feature (6): the USB polling rate, read, set and reported when the
// device changes it.

#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Names.h"

#include <QFuture>

#include <cstdint>
#include <type_traits>

// Reports per second (Hz), carried unchanged; which rates a device takes is
// its manifest's business, a refused one fails with the device's status.
typedef uint16_t TD_UsbDevice_PollingRate;

namespace Tandem {

class UsbDeviceFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit UsbDeviceFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~UsbDeviceFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_UsbDevice; }

    QFuture<TD_UsbDevice_PollingRate> getPollingRate();
    QFuture<std::true_type> setPollingRate(TD_UsbDevice_PollingRate pollingRate);

Q_SIGNALS:
    void pollingRateChanged(TD_SessionId sessionId, TD_UsbDevice_PollingRate pollingRate);

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

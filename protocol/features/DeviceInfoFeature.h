#pragma once

// DeviceInfo feature (3): the device's identity (model, hardware revision,
// firmware version of every microcontroller), its serial number, and the
// factory reset, which the device performs only for its own serial number.

#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QString>

#include <type_traits>

namespace Tandem {

struct DeviceInfo
{
    quint16 modelId = 0;
    quint8 hwRevision = 0;
    // BCD versions, one per microcontroller, the main one first.
    QList<quint32> fwVersions;

    bool operator==(const DeviceInfo &other) const = default;
};

// DeviceInfo{modelId: 4660; hwRevision: 2; fwVersions: QList("1.2.345")}
QDebug operator<<(QDebug debug, const DeviceInfo &info);

class DeviceInfoFeature : public TandemFeature
{
    Q_OBJECT

public:
    // The serial-number field counts its UTF-8 bytes in one byte.
    static constexpr qsizetype MaxSerialNumberBytes = 255;

    explicit DeviceInfoFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~DeviceInfoFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_DeviceInfo; }

    QFuture<DeviceInfo> getDeviceInfo();
    QFuture<QString> getSerialNumber();
    // A serial number of more than MaxSerialNumberBytes UTF-8 bytes fails
    // with ValueTooLong before anything is sent.
    QFuture<std::true_type> setSerialNumber(const QString &serialNumber);
    QFuture<std::true_type> resetSerialNumber();
    QFuture<std::true_type> factoryReset(const QString &serialNumber);

Q_SIGNALS:
    void deviceInfoChanged();

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::DeviceInfo)

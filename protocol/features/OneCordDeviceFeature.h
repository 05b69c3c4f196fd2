#pragma once

// OneCordDevice feature (53): the device's product information, one bit-packed
// record. The feature has no notifications.

#include "protocol/engine/TandemFeature.h"
#include "protocol/wire/Names.h"

#include <QDebug>
#include <QFuture>
#include <QMetaType>

namespace Tandem {

// Fields hold their decoded value, right-aligned.
struct UniInfo
{
    quint8 ProductCategory = 0;        // 5 bits
    quint16 ProductModel = 0;          // 10 bits
    quint8 HwRevision = 0;             // 4 bits
    quint8 SupplierId = 0;             // 5 bits
    quint32 ProductionUnitCounter = 0; // 24 bits

    bool operator==(const UniInfo &other) const = default;
};

// UniInfo(ProductCategory: 0, ProductModel: 0, HwRevision: 0, SupplierId: 0, ProductionUnitCounter: 0)
QDebug operator<<(QDebug debug, const UniInfo &info);

class OneCordDeviceFeature : public TandemFeature
{
    Q_OBJECT

public:
    explicit OneCordDeviceFeature(ITandemAdapterOwner *owner, QObject *parent = nullptr);
    ~OneCordDeviceFeature() override;

    TD_FeatureId featureId() const override { return TD_FeatureId_OneCordDevice; }

    QFuture<UniInfo> getInfo();

protected:
    void handleNotification(TD_CommandId notificationId, const QByteArray &params) override;
};

} // namespace Tandem

Q_DECLARE_METATYPE(Tandem::UniInfo)

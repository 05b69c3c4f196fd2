#pragma once

#include "devices/abstraction/DeviceController.h"
#include "translations/ITranslatable.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>

namespace Ui {

// The active device as the device screens show it: what it is, its name as
// the devices list shows it, its picture and its battery. The values are
// copied when the device is set; afterwards only the battery is followed.
// Holds the device weakly. GUI thread only.
class DeviceModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_PROPERTY(QUuid deviceId READ deviceId NOTIFY deviceIdChanged FINAL)
    Q_PROPERTY(Ui::DeviceTypeEnum deviceType READ deviceType NOTIFY deviceTypeChanged FINAL)
    Q_PROPERTY(QString deviceTypeName READ deviceTypeName NOTIFY deviceTypeNameChanged FINAL)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceNameChanged FINAL)
    Q_PROPERTY(QUrl deviceIconSource READ deviceIconSource NOTIFY deviceIconSourceChanged FINAL)
    Q_PROPERTY(bool deviceSupportsBattery READ deviceSupportsBattery NOTIFY deviceSupportsBatteryChanged FINAL)
    Q_PROPERTY(int deviceBatteryLevel READ deviceBatteryLevel NOTIFY deviceBatteryLevelChanged FINAL)
    Q_PROPERTY(Ui::DeviceBatteryChargingStateEnum deviceBatteryChargingState READ deviceBatteryChargingState
                   NOTIFY deviceBatteryChargingStateChanged FINAL)

public:
    explicit DeviceModel(QObject *parent = nullptr);
    ~DeviceModel() override;

    // Empty: no active device. The same controller again changes nothing.
    // `name` is the one the devices list gives it (two of a model are told
    // apart there); empty, the model name stands.
    void setDevice(const DeviceControllerPtr &dev, const QString &name = {});

    [[nodiscard]] QUuid deviceId() const;
    [[nodiscard]] DeviceTypeEnum deviceType() const;
    [[nodiscard]] QString deviceTypeName() const;
    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] QUrl deviceIconSource() const;
    [[nodiscard]] bool deviceSupportsBattery() const;
    [[nodiscard]] int deviceBatteryLevel() const;
    [[nodiscard]] DeviceBatteryChargingStateEnum deviceBatteryChargingState() const;

    void retranslate() override;

signals:
    void deviceIdChanged();
    void deviceTypeChanged();
    void deviceTypeNameChanged();
    void deviceNameChanged();
    void deviceIconSourceChanged();
    void deviceSupportsBatteryChanged();
    void deviceBatteryLevelChanged();
    void deviceBatteryChargingStateChanged();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

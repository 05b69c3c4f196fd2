#pragma once

#include "devices/list/DevicesList.h"
#include "translations/ITranslatable.h"

#include <QAbstractListModel>

#include <memory>

namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace DeviceProtocol {
class ProductPictures;
}

namespace Ui {

class DeviceSubscreensModel;

// The devices the user works with, one row per device of the devices list
// except dongles that work: what the home screen's tiles and the side bar
// show, from the device's announcements on. Posts the low-battery toast and
// starts a factory reset. Holds devices weakly. GUI thread only.
class DevicesListModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Roles {
        DeviceIdRole = Qt::UserRole + 1,
        DeviceTypeRole,
        DeviceTypeNameRole,
        DeviceNameRole,
        DeviceStatusRole,
        DeviceSupportsBatteryRole,
        DeviceBatteryLevelRole,
        DeviceBatteryChargingStateRole,
        HomeScreenImageSourceRole,
        DeviceSelectorImageSourceRole,
        SupportLinkRole,
        SubscreensModelRole,
        IsDummyDeviceRole,
        IsReadyToStartDFURole,
    };
    Q_ENUM(Roles)

    // At most this battery level, not charging, raises the low-battery toast.
    static constexpr int LowBatteryLevel = 10;

    // Starts empty: it follows the list's announcements only.
    DevicesListModel(DevicesList *devList,
                     const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                     QObject *parent = nullptr);
    ~DevicesListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const;

    // Empty when no row has the id or its device is gone.
    [[nodiscard]] DeviceControllerPtr device(const Global::DeviceId &id) const;
    // The name the row of the id shows, which tells two devices of a model
    // apart; empty when no row has the id.
    [[nodiscard]] QString deviceName(const Global::DeviceId &id) const;

    Q_INVOKABLE void factoryReset(const Global::DeviceId &id);

    void retranslate() override;

signals:
    void countChanged(int count);

private:
    void onDeviceAdded(const DeviceControllerPtr &dev);
    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDevicePreRemoved(const DeviceControllerPtr &dev);
    void insertRow(const DeviceControllerPtr &dev);
    void onReadyToStartDfu(const Global::DeviceId &id, bool ready);
    // The row's pictures from now on those of the modules the device has.
    void followPictures(const Global::DeviceId &id, const std::shared_ptr<DeviceProtocol::ProductPictures> &pictures);
    void checkLowBattery(const Global::DeviceId &id);
    void withdrawLowBatteryToast(const DeviceControllerPtr &dev);
    // The row of the id; it must have one.
    [[nodiscard]] int rowOf(const Global::DeviceId &id) const;
    [[nodiscard]] bool hasRow(const Global::DeviceId &id) const;
    void notifyRow(int row, const QList<int> &roles);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

#pragma once

#include "devices/abstraction/DeviceController.h"
#include "translations/ITranslatable.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>

class DevicesList;
namespace Profiles {
class Profile;
}

namespace Ui::Profiles {

// The connected devices beside a switch that leaves each out of the shown
// profile: initialised devices without dongles and placeholders, in the
// order they came up, each by the name the devices list gives it.
class ProfileDevicesListModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Roles {
        DeviceNameRole = Qt::DisplayRole,
        DeviceTypeNameRole = Qt::UserRole + 1,
        DeviceStatusRole,
        DeviceImageSourceRole,
        DeviceDisabledRole,
    };

    explicit ProfileDevicesListModel(DevicesList *devicesList, QObject *parent = nullptr);
    ~ProfileDevicesListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void retranslate() override;

    void setProfile(const std::shared_ptr<::Profiles::Profile> &profile);

    // The name a device is shown by wherever the program names it, so that
    // two of a model are told apart; an empty one (or none set) leaves the
    // model name. Rows listed already take their names at once.
    using DeviceNames = std::function<QString(const Global::DeviceId &)>;
    void setDeviceNames(DeviceNames names);

private:
    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDevicePreRemoved(const DeviceControllerPtr &dev);
    void onDeviceDisabledChanged(const QString &serial);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Profiles

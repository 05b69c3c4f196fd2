#pragma once

#include "ui/qmlenums/QmlEnums.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <memory>

namespace Ui {

// For the side bar's menus: the devices of one type out of a devices model,
// and the device types that have devices. QML creates it and gives it the
// model, the name of the role that holds a device's type and the type to
// show. GUI thread only.
class DevicesCategorizer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(Ui::DeviceTypeEnum deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged FINAL)
    Q_PROPERTY(QString typeRoleName READ typeRoleName WRITE setTypeRoleName NOTIFY typeRoleNameChanged FINAL)
    Q_PROPERTY(QAbstractItemModel *categorizedModel READ categorizedModel NOTIFY categorizedModelChanged FINAL)
    Q_PROPERTY(QAbstractItemModel *filteredMenuDeviceItemModel READ filteredMenuDeviceItemModel
                   NOTIFY filteredMenuDeviceItemModelChanged FINAL)

public:
    explicit DevicesCategorizer(QObject *parent = nullptr);
    ~DevicesCategorizer() override;

    [[nodiscard]] QAbstractItemModel *model() const;
    // The model must have the role named by typeRoleName once both are set.
    void setModel(QAbstractItemModel *model);
    [[nodiscard]] DeviceTypeEnum deviceType() const;
    void setDeviceType(DeviceTypeEnum type);
    [[nodiscard]] QString typeRoleName() const;
    void setTypeRoleName(const QString &name);

    // The model's devices of deviceType, in the model's order.
    [[nodiscard]] QAbstractItemModel *categorizedModel() const;
    // The types that have a device, in the menus' order.
    [[nodiscard]] QAbstractItemModel *filteredMenuDeviceItemModel() const;

signals:
    void modelChanged();
    void deviceTypeChanged();
    void categorizedModelChanged();
    void typeRoleNameChanged();
    void filteredMenuDeviceItemModelChanged();

private:
    void updateDeviceTypes();
    [[nodiscard]] int typeRole(const QAbstractItemModel &model) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

#pragma once

#include "translations/ITranslatable.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui {

// The eight device types in the menus' order, each with whether a device of
// the type is present and whether more than one is. The rows never change;
// their flags do. The categorizer's own. GUI thread only.
class DeviceTypesModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Roles {
        DeviceTypeRole = Qt::UserRole + 1,
        DeviceTypeNameRole,
        IconSourceRole,
        IsVisibleRole,
        HasMultipleDevicesRole,
    };
    Q_ENUM(Roles)

    DeviceTypesModel();
    ~DeviceTypesModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Every type hidden.
    void resetVisibility();
    // `type` must be one of the eight; a change is reported for its row.
    void setTypeVisible(DeviceTypeEnum type, bool visible);
    void setHasMultipleDevices(DeviceTypeEnum type, bool multiple);
    [[nodiscard]] bool isTypeVisible(DeviceTypeEnum type) const;
    [[nodiscard]] bool hasMultipleDevices(DeviceTypeEnum type) const;

    void retranslate() override;

private:
    [[nodiscard]] int rowOf(DeviceTypeEnum type) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

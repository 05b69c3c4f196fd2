#pragma once

#include "devices/abstraction/DeviceController.h"
#include "translations/ITranslatable.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QAbstractListModel>

#include <memory>

namespace Ui {

// The settings screens one initialised device offers, in its manifest's
// order, with names, icons and whether each shows now: only the media dock's
// comes and goes with the module. Handed to QML as a row value of the devices
// list model, which owns it. GUI thread only.
class DeviceSubscreensModel : public Translator::ITranslatable<QAbstractListModel>
{
    Q_OBJECT

public:
    enum Roles {
        SubscreenRole = Qt::UserRole + 1,
        NameRole,
        IconSourceRole,
        IsVisibleRole,
    };
    Q_ENUM(Roles)

    // `dev` must be initialised.
    explicit DeviceSubscreensModel(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~DeviceSubscreensModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The model must have a visible row.
    Q_INVOKABLE Ui::DeviceSubscreenEnum firstVisibleSubscreen() const;

    void retranslate() override;

signals:
    void isVisibleChanged(Ui::DeviceSubscreenEnum subscreen, bool state);

private:
    void setSubscreenVisible(DeviceSubscreenEnum subscreen, bool visible);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

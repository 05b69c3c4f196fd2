#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QAbstractListModel>
#include <QColor>
#include <QRectF>
#include <QUrl>

#include <memory>

namespace Profiles {
class MediaDockSubproperty;
}
namespace Ui::DeviceLayout {
class DeviceLayoutModel;
}

namespace Ui::MediaDock {

// The dock's picture: the device layout for the media-dock purpose, a row per
// remappable button (its key and shape) and the menu icon, tinted in the
// profile's menu colour.
class MediaDockLayoutModel : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/devicelayout/DeviceLayoutModel.h")
    Q_PROPERTY(Ui::DeviceLayout::DeviceLayoutModel *deviceLayout READ deviceLayout CONSTANT FINAL)
    Q_PROPERTY(QColor menuColor READ menuColor NOTIFY menuColorChanged FINAL)
    Q_PROPERTY(QUrl menuItemSource READ menuItemSource NOTIFY menuItemSourceChanged FINAL)
    Q_PROPERTY(QRectF menuItemGeometry READ menuItemGeometry NOTIFY menuItemGeometryChanged FINAL)

public:
    enum Roles {
        KeyIdRole = Qt::UserRole + 1,
        SvgHelperRole,
    };

    explicit MediaDockLayoutModel(QObject *parent = nullptr);
    ~MediaDockLayoutModel() override;

    // A device without a media dock leaves the picture as it was.
    void setDevice(const DeviceControllerPtr &device);
    // Null keeps the last menu colour.
    void setSubproperty(const std::shared_ptr<::Profiles::MediaDockSubproperty> &sub);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] DeviceLayout::DeviceLayoutModel *deviceLayout() const;
    [[nodiscard]] QColor menuColor() const;
    [[nodiscard]] QUrl menuItemSource() const;
    [[nodiscard]] QRectF menuItemGeometry() const;

signals:
    void menuColorChanged(QColor color);
    void menuItemSourceChanged(QUrl source);
    void menuItemGeometryChanged(QRectF geometry);

public slots:
    void onMenuColorChanged(QColor color);
    void onDeviceLayoutChanged();

private:
    void updateLayout();
    void setMenuItem(const QUrl &source, const QRectF &geometry);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::MediaDock

#pragma once

#include "devices/abstraction/DeviceController.h"
#include "keys/ids/DeviceKey.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>

#include <memory>

namespace Ui::DeviceLayout {
class DeviceLayoutModel;
}

namespace Ui::Mimic {

// How a row of the LED preview is drawn.
namespace MimicDelegate {
Q_NAMESPACE
enum EnumType {
    Svg = 0,  // a vector shape
    Mask = 1, // a mask image tinted in the row's colour
};
Q_ENUM_NS(EnumType)
} // namespace MimicDelegate

// The LED preview of the active device: one row per lit key or LED position
// of its picture, sorted by key, with its shape and the colour of the last
// lighting frame. Frames are taken only while someone listens to the rows'
// changes: otherwise the device's player may sleep.
class MimicLightingModel : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/devicelayout/DeviceLayoutModel.h")
    Q_PROPERTY(Ui::DeviceLayout::DeviceLayoutModel *layoutModel READ layoutModel CONSTANT FINAL)

public:
    enum Role {
        DelegateTypeRole = Qt::UserRole + 1,
        DelegateDataRole,
        BoundingRectRole,
        ColorRole,
        IsLedRole,
    };

    MimicLightingModel();
    ~MimicLightingModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] DeviceLayout::DeviceLayoutModel *layoutModel() const;

    // Null, or a device without lighting or layout, empties the preview.
    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    // Whether the device's frames are connected (for tests and benchmarks).
    [[nodiscard]] bool takesFrames() const;

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void updateLayout();
    void rebuildLeds();
    void applyFrame(const QHash<DeviceKey::Id, QColor> &frame);
    void scheduleFrameLook();
    void updateFrameConnection();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Mimic

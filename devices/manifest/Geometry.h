#pragma once

#include "devices/types/DeviceLayout.h"
#include "keys/ids/DeviceKey.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <variant>

namespace DeviceManifest {

// Shapes of keys and LEDs, the basic shapes of SVG, stored as written.
struct RectItem
{
    double x = 0;
    double y = 0; // top-left corner
    QSizeF size;  // invalid (-1, -1) by default
    double rx = 0;
    double ry = 0;
};

struct CircleItem
{
    double x = 0;
    double y = 0; // centre
    double rx = 0;
};

struct EllipseItem
{
    double x = 0;
    double y = 0; // centre
    double rx = 0;
    double ry = 0;
};

struct LineItem
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

struct PolygonItem
{
    QList<QPointF> points;
};

struct PolylineItem
{
    QList<QPointF> points;
};

struct PathItem
{
    QString commands; // SVG path data, parsed by its consumers
};

// The alternative index equals DeviceProtocol::DeviceLayout::GeometryItemType.
using GeometryItem =
    std::variant<RectItem, CircleItem, EllipseItem, LineItem, PolygonItem, PolylineItem, PathItem>;

struct KeyGeometry
{
    DeviceProtocol::DeviceLayout::ViewType view = DeviceProtocol::DeviceLayout::ViewType::Default;
    GeometryItem geometry;
};

struct LedMask
{
    QUrl source;
    QRectF rect; // whole numbers: read from integers
};

struct ModuleOffsets
{
    QPoint mimicGeometryOffset;    // in the LED preview
    QPoint physicalGeometryOffset; // in the picture of the device
};

// One purpose of the main device. A purpose has either images or
// layoutImages, never both and never neither (checked when a manifest loads).
struct LayoutGeometry
{
    QHash<DeviceProtocol::DeviceLayout::ViewType, QString> images;
    QHash<DeviceProtocol::DeviceLayout::ViewType, QString> deviceViewIcons;
    QHash<DeviceProtocol::DeviceLayout::VisualLayout, QString> layoutImages;
    QHash<DeviceKey::Id, KeyGeometry> keys;
    QHash<DeviceKey::Id, LedMask> ledMasks;
};

// One purpose of a module; images are keyed by side, then language code.
struct ModuleGeometry
{
    QHash<DeviceProtocol::DeviceLayout::ModulePosition, QHash<QString, QString>> images;
    QHash<DeviceProtocol::DeviceLayout::ModulePosition, ModuleOffsets> positions;
    QHash<DeviceProtocol::DeviceLayout::ModulePosition, QList<DeviceKey::Id>> disabledKeys;
    QHash<DeviceKey::Id, KeyGeometry> keys;
    QHash<DeviceKey::Id, LedMask> ledMasks;
};

} // namespace DeviceManifest

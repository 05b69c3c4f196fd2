#pragma once

#include "devices/abstraction/LayoutUtils.h"
#include "keys/ids/DeviceKey.h"
#include "rendering/svg/SvgGeometry.h"

#include <QHash>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

namespace Ui::Assignments {

// One key or LED the user can pick, with its outline in layout units.
// Immutable; shared between the controller, the area and the model.
class SelectableItem
{
public:
    // `shape` must not be the empty geometry.
    SelectableItem(DeviceKey::Id id, const Ui::SvgUtils::SvgGeometry &shape);
    ~SelectableItem();
    SelectableItem(const SelectableItem &) = delete;
    SelectableItem &operator=(const SelectableItem &) = delete;

    [[nodiscard]] DeviceKey::Id id() const;
    [[nodiscard]] Ui::SvgUtils::SvgGeometry shape() const;
    [[nodiscard]] const QPainterPath &path() const;

    // Under the path's own fill rule.
    [[nodiscard]] bool contains(const QPointF &point) const;
    // The rectangle crosses the outline or overlaps what it encloses.
    [[nodiscard]] bool intersects(const QRectF &rect) const;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<const Impl> m_impl;
};

using SelectableItemPtr = std::shared_ptr<SelectableItem>;
using SelectableItems = std::vector<SelectableItemPtr>;

// Items for the outlined keys of a picture, in ascending identifier order.
// LED masks have no outline to pick and shapes without geometry are left
// out.
[[nodiscard]] SelectableItems selectableItemsOf(const QHash<DeviceKey::Id, DeviceProtocol::KeyShape> &keys);

} // namespace Ui::Assignments

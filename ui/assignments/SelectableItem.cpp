#include "ui/assignments/SelectableItem.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "rendering/svg/PainterPathBuilder.h"

#include <algorithm>

NV_LOGGING_CATEGORY(lcSelectableItem, "ui.assignments.selectable_item")

namespace Ui::Assignments {

struct SelectableItem::Impl
{
    DeviceKey::Id id;
    Ui::SvgUtils::SvgGeometry shape;
    QPainterPath path;
};

SelectableItem::SelectableItem(DeviceKey::Id id, const Ui::SvgUtils::SvgGeometry &shape)
    : m_impl(std::make_unique<const Impl>(Impl{id, shape, Ui::SvgUtils::toPainterPath(shape)}))
{
    NV_ASSERT(!std::holds_alternative<std::monostate>(shape), QString());
}

SelectableItem::~SelectableItem() = default;

DeviceKey::Id SelectableItem::id() const
{
    return impl().id;
}

Ui::SvgUtils::SvgGeometry SelectableItem::shape() const
{
    return impl().shape;
}

const QPainterPath &SelectableItem::path() const
{
    return impl().path;
}

bool SelectableItem::contains(const QPointF &point) const
{
    return impl().path.contains(point);
}

bool SelectableItem::intersects(const QRectF &rect) const
{
    return impl().path.intersects(rect);
}

SelectableItems selectableItemsOf(const QHash<DeviceKey::Id, DeviceProtocol::KeyShape> &keys)
{
    QList<DeviceKey::Id> ids = keys.keys();
    std::sort(ids.begin(), ids.end());
    SelectableItems items;
    for (DeviceKey::Id id : ids) {
        const DeviceProtocol::KeyShape key = keys.value(id);
        const auto *geometry = std::get_if<Ui::SvgUtils::SvgGeometry>(&key.shape);
        if (!geometry || std::holds_alternative<std::monostate>(*geometry))
            continue;
        items.push_back(std::make_shared<SelectableItem>(id, *geometry));
    }
    return items;
}

} // namespace Ui::Assignments

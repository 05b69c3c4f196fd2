#include "ui/macros/MacroEventsListModel.h"

#include "devices/types/DeviceLayout.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/names/KeyNames.h"
#include "protocol/values/MacroDelay.h"

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcEventsModel, "ui.macro.events_model")

namespace Ui::Macros {

using DeviceProtocol::Macros::Event;
using ::Profiles::Macros::MacroEvents;

struct MacroEventsListModel::Impl
{
    MacroEvents events;
    QList<int> invalidEventRows;
    bool hasEvents = false;
    bool hasInvalidEvents = false;
    int maxEventsCount = 0;
    bool maxEventsCountReached = false;
    int visualLayout = -1;
};

MacroEventsListModel::MacroEventsListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    connect(this, &MacroEventsListModel::eventListChanged, this, [this] {
        updateHasEvents();
        updateMaxEventsCountReached();
    });
}

MacroEventsListModel::~MacroEventsListModel() = default;

int MacroEventsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().events.size());
}

QVariant MacroEventsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() >= rowCount())
        return {};
    const Event &event = impl().events.at(index.row());
    switch (role) {
    case RecordDeviceRole:
        return QVariant::fromValue(event.recordedDevice() == DeviceProtocol::Macros::RecordedDevice::Mouse
                                       ? MacrosDevices::Mouse
                                       : MacrosDevices::Keyboard);
    case KeyRole: {
        const std::optional<DeviceKey::Id> keyOpt = event.key();
        NV_ASSERT(keyOpt, "Event without key.");
        const auto layout = DeviceProtocol::DeviceLayout::VisualLayout(impl().visualLayout);
        // A keypad key's name is its legend, which a main key bears too
        // ("Enter", "1"); a list shows no keyboard to tell them apart.
        const bool keypad = *keyOpt >= DeviceKey::Id::Key_NumpadSlash
                            && *keyOpt <= DeviceKey::Id::Key_NumpadPeriodAndDelete;
        return keypad ? DeviceKey::layoutDescription(*keyOpt, layout) : DeviceKey::layoutName(*keyOpt, layout);
    }
    case DelayRole:
        return QVariant::fromValue(qulonglong(event.delay));
    case IsPressRole:
        return event.isPress();
    case IsInvalidRole:
        return impl().invalidEventRows.contains(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> MacroEventsListModel::roleNames() const
{
    return {{RecordDeviceRole, "recordDevice"},
            {KeyRole, "key"},
            {DelayRole, "delay"},
            {IsPressRole, "isPress"},
            {IsInvalidRole, "isInvalid"}};
}

bool MacroEventsListModel::hasEvents() const { return impl().hasEvents; }
bool MacroEventsListModel::hasInvalidEvents() const { return impl().hasInvalidEvents; }
bool MacroEventsListModel::maxEventsCountReached() const { return impl().maxEventsCountReached; }
MacroEvents MacroEventsListModel::events() const { return impl().events; }
int MacroEventsListModel::maxEventsCount() const { return impl().maxEventsCount; }
int MacroEventsListModel::visualLayout() const { return impl().visualLayout; }

void MacroEventsListModel::appendEvent(const Event &event)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    impl().events.append(event);
    endInsertRows();
    emit eventListChanged(impl().events);
}

void MacroEventsListModel::setEvents(const MacroEvents &events)
{
    MacroEvents &current = impl().events;
    if (current == events)
        return;
    const qsizetype oldSize = current.size();
    if (events.size() < oldSize) {
        beginRemoveRows({}, int(events.size()), int(oldSize - 1));
        current.resize(events.size());
        endRemoveRows();
    } else if (events.size() > oldSize) {
        beginInsertRows({}, int(oldSize), int(events.size() - 1));
        current.append(events.mid(oldSize));
        endInsertRows();
    }
    for (qsizetype row = 0; row < std::min(oldSize, events.size()); ++row) {
        if (current.at(row) == events.at(row))
            continue;
        current[row] = events.at(row);
        emit dataChanged(index(int(row)), index(int(row)), {});
    }
    emit eventListChanged(current);
}

void MacroEventsListModel::setInvalidEvents(const QList<int> &rows)
{
    if (impl().invalidEventRows == rows)
        return;
    impl().invalidEventRows = rows;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {IsInvalidRole});
    const bool has = !rows.isEmpty();
    if (has != impl().hasInvalidEvents) {
        impl().hasInvalidEvents = has;
        emit hasInvalidEventsChanged();
    }
}

void MacroEventsListModel::setMaxEventsCount(int count)
{
    impl().maxEventsCount = count;
    updateMaxEventsCountReached();
}

void MacroEventsListModel::setVisualLayout(int layout)
{
    if (impl().visualLayout == layout)
        return;
    impl().visualLayout = layout;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {KeyRole});
}

void MacroEventsListModel::clearEventsList()
{
    setEvents({});
}

void MacroEventsListModel::removeEvent(int row)
{
    if (row < 0 || row >= rowCount()) {
        qCWarning(lcEventsModel) << "Cannot remove event, invalid row:" << row;
        return;
    }
    beginRemoveRows({}, row, row);
    impl().events.removeAt(row);
    endRemoveRows();
    emit eventListChanged(impl().events);
}

void MacroEventsListModel::moveEvent(int from, int to)
{
    qCDebug(lcEventsModel).nospace() << "Move " << from << " -> " << to;
    const int count = rowCount();
    if (from < 0 || from >= count || to < 0 || to > count) {
        qCWarning(lcEventsModel) << "Cannot move event, invalid rows:" << from << to;
        return;
    }
    // Onto itself or in front of its successor: nothing moves.
    if (to == from || to == from + 1)
        return;
    beginMoveRows({}, from, from, {}, to);
    impl().events.move(from, from < to ? to - 1 : to);
    endMoveRows();
    emit eventListChanged(impl().events);
}

qint64 MacroEventsListModel::heldDelay(qint64 value)
{
    return Tandem::nearestMacroDelay(uint32_t(std::clamp<qint64>(value, 0, MaxDelay)));
}

void MacroEventsListModel::updateEventDelay(int row, int value)
{
    if (row < 0 || row >= rowCount()) {
        qCWarning(lcEventsModel) << "Cannot change delay, invalid row:" << row;
        return;
    }
    impl().events[row].delay = quint64(heldDelay(value));
    emit dataChanged(index(row), index(row), {DelayRole});
    emit eventListChanged(impl().events);
}

void MacroEventsListModel::updateHasEvents()
{
    const bool has = !impl().events.isEmpty();
    if (has == impl().hasEvents)
        return;
    impl().hasEvents = has;
    emit hasEventsChanged();
}

void MacroEventsListModel::updateMaxEventsCountReached()
{
    const auto count = impl().events.size();
    if (impl().maxEventsCount < count)
        qCWarning(lcEventsModel) << "Exceeded maximum allowed macro events. Max:" << impl().maxEventsCount
                                 << "Actual:" << count;
    const bool reached = count >= impl().maxEventsCount;
    if (reached == impl().maxEventsCountReached)
        return;
    impl().maxEventsCountReached = reached;
    emit maxEventsCountReachedChanged();
}

} // namespace Ui::Macros

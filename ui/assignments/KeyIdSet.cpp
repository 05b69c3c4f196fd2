#include "ui/assignments/KeyIdSet.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcKeyIdSet, "ui.assignments.key_id_set")

namespace Ui::Assignments {

namespace {

bool inRange(DeviceKey::Id id)
{
    return int(id) >= 0 && int(id) < KeyIdSet::Size;
}

} // namespace

KeyIdSet KeyIdSet::fromList(const QList<DeviceKey::Id> &ids)
{
    KeyIdSet set;
    for (DeviceKey::Id id : ids) {
        if (inRange(id))
            set.m_flags.set(size_t(id));
        else
            qCWarning(lcKeyIdSet) << "Skipped key id" << int(id) << "outside 0 to" << Size - 1;
    }
    return set;
}

bool KeyIdSet::contains(DeviceKey::Id id) const
{
    return inRange(id) && m_flags.test(size_t(id));
}

void KeyIdSet::set(DeviceKey::Id id, bool on)
{
    if (inRange(id))
        m_flags.set(size_t(id), on);
    else
        qCWarning(lcKeyIdSet) << "Skipped key id" << int(id) << "outside 0 to" << Size - 1;
}

QList<DeviceKey::Id> KeyIdSet::toList() const
{
    QList<DeviceKey::Id> ids;
    ids.reserve(count());
    for (int i = 0; i < Size; ++i) {
        if (m_flags.test(size_t(i)))
            ids.append(DeviceKey::Id(i));
    }
    return ids;
}

} // namespace Ui::Assignments

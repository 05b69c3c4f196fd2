#pragma once

#include "keys/ids/DeviceKey.h"

#include <QList>

#include <bitset>

namespace Ui::Assignments {

// A set of key and LED identifiers, one flag per identifier from None to
// MaxValue; a plain value, copied rather than allocated.
class KeyIdSet
{
public:
    static constexpr int Size = int(DeviceKey::Id::MaxValue) + 1;

    KeyIdSet() = default;
    // Identifiers outside the set's range (key lists come from profile files)
    // are skipped with a warning.
    static KeyIdSet fromList(const QList<DeviceKey::Id> &ids);

    [[nodiscard]] bool contains(DeviceKey::Id id) const;
    void set(DeviceKey::Id id, bool on = true);
    void clear(DeviceKey::Id id) { set(id, false); }
    [[nodiscard]] bool isEmpty() const { return m_flags.none(); }
    [[nodiscard]] int count() const { return int(m_flags.count()); }
    // Ascending.
    [[nodiscard]] QList<DeviceKey::Id> toList() const;

    friend KeyIdSet operator|(const KeyIdSet &a, const KeyIdSet &b) { return KeyIdSet(a.m_flags | b.m_flags); }
    friend KeyIdSet operator^(const KeyIdSet &a, const KeyIdSet &b) { return KeyIdSet(a.m_flags ^ b.m_flags); }
    friend KeyIdSet operator&(const KeyIdSet &a, const KeyIdSet &b) { return KeyIdSet(a.m_flags & b.m_flags); }
    friend bool operator==(const KeyIdSet &, const KeyIdSet &) = default;

private:
    explicit KeyIdSet(const std::bitset<Size> &flags)
        : m_flags(flags)
    {
    }
    std::bitset<Size> m_flags;
};

} // namespace Ui::Assignments

#pragma once

#include <QDebug>
#include <QHashFunctions>
#include <QMetaType>

#include <cstdint>

namespace DeviceManifest {

// A model's identity on USB. Packed, the vendor id is the low and the
// product id the high 16 bits.
struct UsbId
{
    uint16_t vid = 0;
    uint16_t pid = 0;

    constexpr uint32_t packed() const { return uint32_t(vid) | (uint32_t(pid) << 16); }
    static constexpr UsbId fromPacked(uint32_t packed)
    {
        return {uint16_t(packed & 0xFFFF), uint16_t(packed >> 16)};
    }

    friend constexpr bool operator==(UsbId, UsbId) = default;
};

inline size_t qHash(UsbId id, size_t seed = 0) noexcept
{
    return qHashMulti(seed, id.vid, id.pid);
}

QDebug operator<<(QDebug debug, UsbId id);

} // namespace DeviceManifest

Q_DECLARE_METATYPE(DeviceManifest::UsbId)

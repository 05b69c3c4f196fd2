#include "hid/UdevHidEnumeration.h"

#include "hid/ReportDescriptor.h"
#include "hid/SysfsHidraw.h"

#include "foundation/Logging.h"

#include <libudev.h>

#include <memory>
#include <optional>

namespace NvHid::Udev {

NV_LOGGING_CATEGORY(lcUdevHidEnumeration, "nv_hid.udev")

namespace {

struct UdevUnref
{
    void operator()(udev *context) const { udev_unref(context); }
    void operator()(udev_enumerate *enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device *device) const { udev_device_unref(device); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevUnref>;

// The kernel's bus numbers and the HID layer's bus types.
int busType(uint kernelBus)
{
    switch (kernelBus) {
    case 0x03: return HidDeviceInfo::UsbBus;
    case 0x05: return 2; // Bluetooth
    case 0x18: return 3; // I2C
    case 0x1C: return 4; // SPI
    default: return 0;
    }
}

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

struct HidIds
{
    uint bus = 0;
    quint16 vendorId = 0;
    quint16 productId = 0;
};

// "0003:00001A2B:000000C3": bus, vendor and product in hex.
std::optional<HidIds> parseHidId(const char *value)
{
    const QList<QByteArray> fields = QByteArray(value).split(':');
    if (fields.size() != 3)
        return std::nullopt;
    bool busOk = false;
    bool vendorOk = false;
    bool productOk = false;
    const HidIds ids{fields[0].toUInt(&busOk, 16), quint16(fields[1].toUInt(&vendorOk, 16)),
                     quint16(fields[2].toUInt(&productOk, 16))};
    if (!busOk || !vendorOk || !productOk)
        return std::nullopt;
    return ids;
}

// The node's interfaces; empty when the device goes while it is read or
// does not match. Every read can fail once the kernel has taken the device
// away: nothing read is trusted before the last read succeeded.
QList<HidDeviceInfo> readNode(udev *context, const char *sysPath, quint16 vendorId, quint16 productId)
{
    const auto skip = [sysPath](const char *why) {
        qCDebug(lcUdevHidEnumeration) << "Skipped" << sysPath << why;
        return QList<HidDeviceInfo>();
    };
    const UdevPtr<udev_device> raw(udev_device_new_from_syspath(context, sysPath));
    if (!raw)
        return skip("(gone)");
    const char *node = udev_device_get_devnode(raw.get());
    if (!node)
        return skip("(no node)");
    // Owned by `raw`.
    udev_device *hid = udev_device_get_parent_with_subsystem_devtype(raw.get(), "hid", nullptr);
    if (!hid)
        return skip("(no HID device)");
    const char *hidId = udev_device_get_property_value(hid, "HID_ID");
    if (!hidId)
        return skip("(no HID_ID)");
    const std::optional<HidIds> ids = parseHidId(hidId);
    if (!ids)
        return skip("(unknown HID_ID)");
    const int bus = busType(ids->bus);
    if (bus == 0 || (vendorId != 0 && ids->vendorId != vendorId) || (productId != 0 && ids->productId != productId))
        return {};

    HidDeviceInfo info;
    info.path = QString::fromLocal8Bit(node);
    info.vendorId = ids->vendorId;
    info.productId = ids->productId;
    info.busType = bus;
    info.serialNumber = text(udev_device_get_property_value(hid, "HID_UNIQ"));
    udev_device *usb = bus == HidDeviceInfo::UsbBus
                           ? udev_device_get_parent_with_subsystem_devtype(raw.get(), "usb", "usb_device")
                           : nullptr;
    if (usb) {
        // A device without these strings has no such attributes.
        info.manufacturer = text(udev_device_get_sysattr_value(usb, "manufacturer"));
        info.product = text(udev_device_get_sysattr_value(usb, "product"));
    } else {
        // Bluetooth and the like, or a virtual device on the USB bus.
        info.product = text(udev_device_get_property_value(hid, "HID_NAME"));
    }

    const std::optional<QByteArray> descriptor = SysfsHidraw::reportDescriptor(info.path);
    if (!descriptor)
        return skip("(no report descriptor)");
    // Also tells that the node still belongs to the device read above.
    info.nodeIdentity = SysfsHidraw::devicePath(info.path);
    if (info.nodeIdentity != QString::fromLocal8Bit(udev_device_get_syspath(raw.get())))
        return skip("(node taken over)");

    QList<HidUsage> usages = topLevelUsages(*descriptor);
    if (usages.isEmpty())
        usages.append(HidUsage{});
    QList<HidDeviceInfo> result;
    for (const HidUsage &usage : std::as_const(usages)) {
        info.usagePage = usage.usagePage;
        info.usage = usage.usage;
        result.append(info);
    }
    return result;
}

} // namespace

QList<HidDeviceInfo> enumerateHidraw(quint16 vendorId, quint16 productId)
{
    const UdevPtr<udev> context(udev_new());
    if (!context) {
        qCWarning(lcUdevHidEnumeration) << "libudev cannot be used: no HID devices listed";
        return {};
    }
    const UdevPtr<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "hidraw") < 0) {
        qCWarning(lcUdevHidEnumeration) << "udev cannot list the hidraw nodes";
        return {};
    }
    // An entry that goes during the scan can fail it; what was found is
    // listed all the same.
    if (const int error = udev_enumerate_scan_devices(enumeration.get()); error < 0)
        qCDebug(lcUdevHidEnumeration) << "Scan of the hidraw nodes failed:" << error;
    QList<HidDeviceInfo> result;
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get()))
    {
        result.append(readNode(context.get(), udev_list_entry_get_name(entry), vendorId, productId));
    }
    return result;
}

} // namespace NvHid::Udev

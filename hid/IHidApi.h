#pragma once

#include "hid/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <memory>
#include <optional>

// A thin seam over the HID layer, so the device wrapper and the detector can
// run against a fake one. The real one lists the hidraw nodes through libudev
// and opens them with hidapi's hidraw backend.
namespace NvHid {

// One element of an enumeration.
struct HidDeviceInfo
{
    // hidapi's bus type value for USB.
    static constexpr int UsbBus = 1;

    QString path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber;
    QString manufacturer;
    QString product;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int busType = 0;
    // Which kernel device sits behind the node right now (its sysfs path on
    // Linux). Nodes are reused, so a path alone does not name a device.
    QString nodeIdentity;
};

// The report lengths of an opened interface, report id byte counted (0 when
// the interface has no such reports).
struct HidReportLengths
{
    quint16 output = 0;
    quint16 input = 0;
};

// One opened interface. Destroying it closes it.
class IHidHandle
{
public:
    virtual ~IHidHandle() = default;

    // Bytes read, 0 on time-out, -1 on error.
    virtual int readTimeout(unsigned char *data, std::size_t length, int timeoutMs) = 0;
    // Waits for a report without a time-out: bytes read, -1 on error, or
    // WokenUp once `wakeDescriptor` (a file descriptor) is readable.
    static constexpr int WokenUp = -2;
    virtual int readUntilWoken(unsigned char *data, std::size_t length, int wakeDescriptor) = 0;
    // Bytes written or -1 on error.
    virtual int write(const unsigned char *data, std::size_t length) = 0;
    // The latest error of this handle.
    virtual QString errorText() = 0;
    // The id shared by all interfaces of the same physical device; a null id
    // when the device has none. The error text says why it could not be read.
    virtual Result<QUuid, QString> containerId() = 0;
    // Empty when the lengths cannot be read.
    virtual std::optional<HidReportLengths> reportLengths() = 0;
};

// Tells when HID nodes come and go: on Linux udev's events about hidraw
// nodes, sent once its rules have run. Used on one thread.
class IHidMonitor
{
public:
    virtual ~IHidMonitor() = default;
    // Readable while events wait (for a QSocketNotifier).
    virtual int descriptor() const = 0;
    // Takes every waiting event; true when one of them is about a HID node.
    virtual bool takeEvents() = 0;
};

class IHidApi
{
public:
    virtual ~IHidApi() = default;

    // 0 and 0 list every device.
    virtual QList<HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) = 0;
    // Null when the path cannot be opened.
    virtual std::unique_ptr<IHidHandle> openPath(const QByteArray &path) = 0;
    // True when the node exists but this process has no right to open it for
    // reading and writing (on Linux: no udev rule hands it to the user).
    virtual bool accessDenied(const QByteArray & /*path*/) { return false; }
    // Null where nothing tells when nodes come and go (no udev runs, as in a
    // container); `reason` then says why.
    virtual std::unique_ptr<IHidMonitor> createMonitor(QString *reason)
    {
        if (reason)
            *reason = QStringLiteral("the HID layer has no monitor");
        return {};
    }
};

// The process-wide hidapi backend.
IHidApi &systemHidApi();

} // namespace NvHid

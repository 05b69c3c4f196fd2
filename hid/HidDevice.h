#pragma once

#include "hid/Result.h"

#include <QByteArray>
#include <QDebug>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace NvHid {

class IHidApi;

// One HID interface of a device: its top-level collection and device path.
struct UsbEndpoint
{
    quint16 usagePage = 0;
    quint16 usage = 0;
    QString path;

    friend bool operator==(const UsbEndpoint &, const UsbEndpoint &) = default;
};

// Prints "USB(UP=0x%1, U=%2, path=%3)".
QDebug operator<<(QDebug debug, const UsbEndpoint &endpoint);

// How the reports of an opened interface look.
struct HidDeviceParameters
{
    // Empty when the interface uses no numbered reports.
    std::optional<quint8> reportId;
    // Report id byte not counted; write() takes exactly this many bytes.
    quint16 outputReportSize = 0;
    // What read() expects from the HID layer for one report.
    quint16 inputReportSize = 0;
    // When set, open() takes both sizes from the opened device.
    bool sizesFromDevice = false;
};

// One opened HID interface. Always held through std::shared_ptr; dropping the
// last share closes the interface. read() and write() may run at the same time
// on two threads; nothing here throws.
class HidDevice : public QObject
{
    Q_OBJECT

public:
    enum Error {
        InvalidDevice = 0,     // the handle is closed
        InvalidReportSize = 1, // a report of the wrong length arrived
        Timeout = 2,           // no report within the time-out
        NativeError = 3,       // the HID layer reported an error
    };
    Q_ENUM(Error)

    // Empty when the interface cannot be opened now.
    static std::shared_ptr<HidDevice> open(const UsbEndpoint &endpoint, HidDeviceParameters parameters);
    // The same over another HID layer (tests use a fake one).
    static std::shared_ptr<HidDevice> open(const UsbEndpoint &endpoint, HidDeviceParameters parameters,
                                           IHidApi &api);

    ~HidDevice() override;

    // One input report of inputReportSize() bytes.
    Result<QByteArray, Error> read(int timeoutMs);
    // One output report of exactly outputReportSize() bytes, report id not included.
    Result<void, Error> write(const QByteArray &data);
    void close();

    quint16 outputReportSize() const;
    quint16 inputReportSize() const;
    std::optional<quint8> reportId() const;
    quint16 usage() const;

private:
    struct Impl;
    explicit HidDevice(std::unique_ptr<Impl> impl);

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    std::unique_ptr<Impl> m_impl;
};

} // namespace NvHid

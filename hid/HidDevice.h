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

// Ends, from any thread, a read that waits for a report without a time-out
// (HidDevice::read(const ReadWaker &)). Once woken it stays woken.
class ReadWaker
{
public:
    ReadWaker();
    ~ReadWaker();
    ReadWaker(const ReadWaker &) = delete;
    ReadWaker &operator=(const ReadWaker &) = delete;

    void wake();
    // Readable once woken (an eventfd).
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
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
        Interrupted = 4,       // the read's waker was woken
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
    // The same without a time-out: waits, asleep, until a report comes or
    // `waker` is woken (Interrupted).
    Result<QByteArray, Error> read(const ReadWaker &waker);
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
    template <typename Read>
    Result<QByteArray, Error> readWith(Read &&read);

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    std::unique_ptr<Impl> m_impl;
};

} // namespace NvHid

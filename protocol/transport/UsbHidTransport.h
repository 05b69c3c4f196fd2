#pragma once

#include "protocol/transport/Transport.h"

#include <memory>

namespace NvHid {
class HidDevice;
}

namespace Tandem {

// HID usages that select the report's length field.
constexpr quint16 ShortFrameUsage = 1; // one-byte length field
constexpr quint16 LongFrameUsage = 2;  // two-byte little-endian length field

// A HID transport over one opened HID interface. A reader thread turns every
// input report into one frameReceived; it stops for good at the first read
// error or invalid report, and then emits readFailed so the device is
// dropped and detected anew instead of lingering half alive.
class UsbHidTransport : public HidTransport
{
    Q_OBJECT

public:
    // Starts reading; hidDev must be set.
    explicit UsbHidTransport(std::shared_ptr<NvHid::HidDevice> hidDev, QObject *parent = nullptr);
    // Wakes the reader out of its read, releases the device, joins the reader.
    ~UsbHidTransport() override;

    quint16 outgoingFrameSize() const override;
    quint16 incomingFrameSize() const override;
    Status writeFrame(const QByteArray &frame) override;

    std::optional<quint8> reportId() const override;
    quint16 outputReportSize() const override;
    quint16 inputReportSize() const override;
    Status writeReport(const QByteArray &report) override;

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    void readLoop();

    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem

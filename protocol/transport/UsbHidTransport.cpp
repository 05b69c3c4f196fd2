#include "protocol/transport/UsbHidTransport.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ThreadUtils.h"
#include "hid/HidDevice.h"
#include "protocol/wire/FrameBuffer.h"
#include "protocol/wire/FrameCore.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

NV_LOGGING_CATEGORY(lcUsbHidTransport, "tandem.usb_hid_transport")

namespace Tandem {

struct UsbHidTransport::Impl
{
    std::atomic_bool stopRequested{false};
    // The reader waits for reports without a time-out, so it wakes only for
    // a report; this ends its wait when the transport goes.
    NvHid::ReadWaker readerWaker;
    std::thread reader;
    TD_ReportConfig outgoing{0, TD_ReportLengthMode_Short};
    TD_ReportConfig incoming{0, TD_ReportLengthMode_Short};
    std::optional<quint8> reportId;
    std::shared_ptr<NvHid::HidDevice> device;
    std::mutex deviceLock;
};

UsbHidTransport::UsbHidTransport(std::shared_ptr<NvHid::HidDevice> hidDev, QObject *parent)
    : HidTransport(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(hidDev, "hidDev");
    impl()->device = std::move(hidDev);
    const TD_ReportLengthMode mode =
        impl()->device->usage() == LongFrameUsage ? TD_ReportLengthMode_Long : TD_ReportLengthMode_Short;
    impl()->outgoing = TD_ReportConfig{impl()->device->outputReportSize(), mode};
    impl()->incoming = TD_ReportConfig{impl()->device->inputReportSize(), mode};
    impl()->reportId = impl()->device->reportId();
    impl()->reader = std::thread([this] { readLoop(); });
}

UsbHidTransport::~UsbHidTransport()
{
    impl()->stopRequested = true;
    impl()->readerWaker.wake();
    {
        // The read in progress ends at once.
        const std::lock_guard lock(impl()->deviceLock);
        impl()->device.reset();
    }
    if (impl()->reader.joinable())
        impl()->reader.join();
}

quint16 UsbHidTransport::outgoingFrameSize() const
{
    // The short form's one-byte length field counts 255 bytes at most, however
    // large the device says its reports are.
    const quint16 largest = TD_maxFrameLength(impl()->outgoing);
    return impl()->outgoing.lengthMode == TD_ReportLengthMode_Short ? std::min<quint16>(largest, 0xFF) : largest;
}

quint16 UsbHidTransport::incomingFrameSize() const
{
    return TD_maxFrameLength(impl()->incoming);
}

std::optional<quint8> UsbHidTransport::reportId() const
{
    return impl()->reportId;
}

quint16 UsbHidTransport::outputReportSize() const
{
    return impl()->outgoing.reportSize;
}

quint16 UsbHidTransport::inputReportSize() const
{
    return impl()->incoming.reportSize;
}

Transport::Status UsbHidTransport::writeFrame(const QByteArray &frame)
{
    FrameBuffer report(outputReportSize());
    FrameBuffer payload(frame);
    const TD_ErrorCode result = TD_wrapReport(payload.buffer(), report.buffer(), impl()->outgoing);
    NV_ASSERT(result == TD_ErrorCode_Success,
              QStringLiteral("Frame of %1 bytes does not fit a report (%2 at most)")
                  .arg(frame.size())
                  .arg(outgoingFrameSize()));
    return writeReport(report.toByteArray());
}

Transport::Status UsbHidTransport::writeReport(const QByteArray &report)
{
    // The device member only changes in the destructor, which no writer outlives.
    const std::shared_ptr<NvHid::HidDevice> &device = impl()->device;
    if (!device)
        return Failed;
    return device->write(report) ? Ok : Failed;
}

void UsbHidTransport::readLoop()
{
    NV_ASSERT(!Foundation::isMainThread(), "The transport reader must not run on the main thread");
    Foundation::nameCurrentThread("UsbHidReader");

    const quint16 frameCapacity = incomingFrameSize();
    std::unique_lock lock(impl()->deviceLock);
    for (;;) {
        if (!impl()->device || impl()->stopRequested)
            return;

        const auto read = impl()->device->read(impl()->readerWaker);
        lock.unlock();
        if (!read) {
            if (read.error() == NvHid::HidDevice::Interrupted)
                return; // the transport goes
            if (read.error() == NvHid::HidDevice::Timeout) {
                lock.lock();
                continue;
            }
            qCWarning(lcUsbHidTransport) << "ERROR" << read.error();
            break;
        }

        const QByteArray &report = *read;
        FrameBuffer reportBuffer(report);
        TD_ErrorCode result = TD_checkReport(reportBuffer.buffer(), impl()->incoming);
        FrameBuffer frame(frameCapacity);
        if (result == TD_ErrorCode_Success)
            result = TD_unwrapReport(reportBuffer.buffer(), frame.buffer(), impl()->incoming);
        if (result != TD_ErrorCode_Success) {
            // A length field beyond the frame capacity ends up here too (code 4).
            qCWarning(lcUsbHidTransport) << "Received invalid frame. Error:" << int(result);
            break;
        }

        emit frameReceived(frame.toByteArray());
        emit dataReceived(report);
        lock.lock();
    }

    // Reading has ended for good: take the path failing writes take, so the
    // device is dropped and detected anew rather than looking alive.
    if (!impl()->stopRequested) {
        qCWarning(lcUsbHidTransport) << "Reader stopped. Transport failed";
        emit readFailed();
    }
}

} // namespace Tandem

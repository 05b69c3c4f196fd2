#include "hid/HidDevice.h"

#include "hid/IHidApi.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <cerrno>
#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

namespace NvHid {

NV_LOGGING_CATEGORY(lcHidDevice, "nv_hid.dev")

QDebug operator<<(QDebug debug, const UsbEndpoint &endpoint)
{
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << QStringLiteral("USB(UP=0x%1, U=%2, path=%3)")
                                     .arg(endpoint.usagePage, 4, 16, QLatin1Char('0'))
                                     .arg(endpoint.usage)
                                     .arg(endpoint.path);
    return debug;
}

struct HidDevice::Impl
{
    UsbEndpoint endpoint;
    HidDeviceParameters parameters;
    std::unique_ptr<IHidHandle> handle;
};

namespace {

// The lengths count the report id byte; a length of 0 stays 0.
quint16 withoutReportIdByte(quint16 length)
{
    return length > 0 ? quint16(length - 1) : quint16(0);
}

} // namespace

std::shared_ptr<HidDevice> HidDevice::open(const UsbEndpoint &endpoint, HidDeviceParameters parameters)
{
    return open(endpoint, parameters, systemHidApi());
}

std::shared_ptr<HidDevice> HidDevice::open(const UsbEndpoint &endpoint, HidDeviceParameters parameters,
                                           IHidApi &api)
{
    std::unique_ptr<IHidHandle> handle = api.openPath(endpoint.path.toLatin1());
    if (!handle)
        return {};

    if (parameters.sizesFromDevice) {
        const HidReportLengths lengths = handle->reportLengths().value_or(HidReportLengths{});
        parameters.outputReportSize = withoutReportIdByte(lengths.output);
        parameters.inputReportSize = withoutReportIdByte(lengths.input);
        qCInfo(lcHidDevice) << "Opened" << endpoint << "OUT:" << parameters.outputReportSize
                            << "IN:" << parameters.inputReportSize;
    } else {
        qCInfo(lcHidDevice) << "Opened" << endpoint;
    }

    auto impl = std::make_unique<Impl>();
    impl->endpoint = endpoint;
    impl->parameters = parameters;
    impl->handle = std::move(handle);
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<HidDevice>(new HidDevice(std::move(impl)));
}

HidDevice::HidDevice(std::unique_ptr<Impl> impl)
    : QObject(nullptr)
    , m_impl(std::move(impl))
{
}

HidDevice::~HidDevice()
{
    close();
}

ReadWaker::ReadWaker()
    : m_descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    NV_ASSERT(m_descriptor >= 0, QStringLiteral("Cannot make an eventfd: %1").arg(errno));
}

ReadWaker::~ReadWaker()
{
    ::close(m_descriptor);
}

void ReadWaker::wake()
{
    const std::uint64_t one = 1;
    // Only fails when the counter would overflow: it is readable already.
    (void)!::write(m_descriptor, &one, sizeof one);
}

Result<QByteArray, HidDevice::Error> HidDevice::read(int timeoutMs)
{
    return readWith([timeoutMs](IHidHandle &handle, unsigned char *data, std::size_t size) {
        return handle.readTimeout(data, size, timeoutMs);
    });
}

Result<QByteArray, HidDevice::Error> HidDevice::read(const ReadWaker &waker)
{
    return readWith([&waker](IHidHandle &handle, unsigned char *data, std::size_t size) {
        return handle.readUntilWoken(data, size, waker.descriptor());
    });
}

template <typename Read>
Result<QByteArray, HidDevice::Error> HidDevice::readWith(Read &&read)
{
    IHidHandle *handle = impl()->handle.get();
    if (!handle)
        return Failure(InvalidDevice);

    const quint16 size = inputReportSize();
    QByteArray buffer(size, Qt::Uninitialized);
    const int result = read(*handle, reinterpret_cast<unsigned char *>(buffer.data()), size);
    if (result == IHidHandle::WokenUp)
        return Failure(Interrupted);
    if (result == 0)
        return Failure(Timeout);
    if (result < 0) {
        const QString text = handle->errorText();
        // The hidraw backend reports a poll that ended without data this way.
        if (text == QLatin1String("Success"))
            return Failure(Timeout);
        qCWarning(lcHidDevice) << "Reading error:" << text;
        return Failure(NativeError);
    }
    if (result != size) {
        qCWarning(lcHidDevice) << "Reading size mismatch. Expected:" << size << "Actual:" << result;
        return Failure(InvalidReportSize);
    }
    qCDebug(lcHidDevice) << "IN" << buffer.toHex();
    return buffer;
}

Result<void, HidDevice::Error> HidDevice::write(const QByteArray &data)
{
    IHidHandle *handle = impl()->handle.get();
    if (!handle)
        return Failure(InvalidDevice);

    NV_ASSERT(data.size() == outputReportSize(),
              QStringLiteral("Invalid data size. Expected: %1 Actual: %2").arg(outputReportSize()).arg(data.size()));

    QByteArray report;
    report.reserve(data.size() + 1);
    report.append(char(reportId().value_or(0)));
    report.append(data);
    qCDebug(lcHidDevice) << "OUT" << report.toHex();

    if (handle->write(reinterpret_cast<const unsigned char *>(report.constData()), std::size_t(report.size())) == -1) {
        qCWarning(lcHidDevice) << "Writing error:" << handle->errorText();
        return Failure(NativeError);
    }
    return {};
}

void HidDevice::close()
{
    if (!impl()->handle)
        return;
    qCInfo(lcHidDevice) << "Close " << impl()->endpoint;
    impl()->handle.reset();
}

quint16 HidDevice::outputReportSize() const
{
    return impl()->parameters.outputReportSize;
}

quint16 HidDevice::inputReportSize() const
{
    return impl()->parameters.inputReportSize;
}

std::optional<quint8> HidDevice::reportId() const
{
    return impl()->parameters.reportId;
}

quint16 HidDevice::usage() const
{
    return impl()->endpoint.usage;
}

} // namespace NvHid

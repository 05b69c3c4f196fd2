#pragma once

// A Tandem device on the program's real HID path, for tests run under
// umockdev-wrapper: a fake USB device and hidraw node (HidTestBed) whose
// device end an emulated device plays, and the program's hidapi detector and
// HID enumerator that find it. Nothing of it tells the program that the
// device is emulated.

#include "devices/enumerators/TandemHidProtocolEnumerator.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "hid/DeviceDetector.h"
#include "hid/HidTestBed.h"
#include "hid/IHidApi.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/wire/FrameBuffer.h"
#include "protocol/wire/FrameCore.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

// The device's end of a hidraw node: each output report (after hidapi's
// report-id byte) is unwrapped into a frame for the emulator, each frame of
// the emulator goes back as an input report.
class EmulatedHidrawDevice
{
public:
    // 64-byte reports with a one-byte length field (HID usage 1).
    static constexpr TD_ReportConfig ShortReports{64, TD_ReportLengthMode_Short};
    // 512-byte reports with a two-byte length field (HID usage 2).
    static constexpr TD_ReportConfig LongReports{512, TD_ReportLengthMode_Long};

    // The emulated device's own frames fit one report.
    static Tandem::TandemEmulationTransport::Options options(TD_ReportConfig reports)
    {
        Tandem::TandemEmulationTransport::Options result;
        result.frameSize = TD_maxFrameLength(reports);
        return result;
    }

    EmulatedHidrawDevice(int fd, const EmulatedDeviceDescription &description, TD_ReportConfig reports = ShortReports)
        : EmulatedHidrawDevice(fd, std::make_shared<Tandem::TandemEmulationTransport>(description, nullptr, options(reports)),
                               reports)
    {
    }

    // `device` was made with options(reports); it may have been used before.
    EmulatedHidrawDevice(int fd, std::shared_ptr<Tandem::TandemEmulationTransport> device, TD_ReportConfig reports)
        : m_fd(fd)
        , m_reports(reports)
        , m_device(std::move(device))
    {
        QObject::connect(m_device.get(), &Tandem::Transport::frameReceived, m_device.get(),
                         [this](const QByteArray &frame) { sendReport(frame); }, Qt::DirectConnection);
        m_pump = std::thread([this] { pump(); });
    }

    ~EmulatedHidrawDevice()
    {
        // The device may outlive this end of its node.
        QObject::disconnect(m_device.get(), &Tandem::Transport::frameReceived, m_device.get(), nullptr);
        m_device->waitForDelivery();
        m_stop = true;
        m_pump.join();
    }

    int reportsFromHost() const { return m_fromHost; }

private:
    void pump()
    {
        const qsizetype size = m_reports.reportSize;
        QByteArray pending;
        while (!m_stop) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            char buffer[1024];
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count <= 0)
                continue;
            pending.append(buffer, count);
            // hidapi writes the report-id byte 0 before each report.
            while (pending.size() >= size + 1) {
                const QByteArray report = pending.mid(1, size);
                pending.remove(0, size + 1);
                ++m_fromHost;
                Tandem::FrameBuffer reportBuffer(report);
                Tandem::FrameBuffer frame(TD_maxFrameLength(m_reports));
                if (TD_unwrapReport(reportBuffer.buffer(), frame.buffer(), m_reports) == TD_ErrorCode_Success)
                    m_device->writeFrame(frame.toByteArray());
            }
        }
    }

    void sendReport(const QByteArray &frame)
    {
        Tandem::FrameBuffer payload(frame);
        Tandem::FrameBuffer report(m_reports.reportSize);
        if (TD_wrapReport(payload.buffer(), report.buffer(), m_reports) != TD_ErrorCode_Success)
            return;
        const QByteArray bytes = report.toByteArray();
        [[maybe_unused]] const ssize_t written = ::write(m_fd, bytes.constData(), std::size_t(bytes.size()));
    }

    int m_fd;
    TD_ReportConfig m_reports;
    std::shared_ptr<Tandem::TandemEmulationTransport> m_device;
    std::atomic_bool m_stop = false;
    std::atomic_int m_fromHost = 0;
    std::thread m_pump;
};

// A USB device with one Tandem interface of HID usage `usage` (1: short, 2:
// long reports); its sysfs path, and the interface's hidraw node in `node`.
inline QString plugInTandemDevice(HidTestBed &bed, const QString &busAndPorts, quint16 productId, quint8 usage,
                                  QString *node)
{
    HidTestBed::UsbDevice usb;
    usb.busAndPorts = busAndPorts;
    usb.vendorId = 0x1F6B;
    usb.productId = productId;
    usb.serial = QStringLiteral("USBSERIAL");
    const QString usbPath = bed.addUsbDevice(usb);
    *node = bed.addHidInterface(usbPath, 0, 0, HidTestBed::vendorDescriptor(usage));
    return usbPath;
}

// The program's HID path over the system's hidapi: the device factory on a
// manifests file, the detector and the HID enumerator. The enumerator keeps
// the factory and the detector weakly, so they are held here.
struct HidPath
{
    explicit HidPath(const QString &manifestsFile)
        : manifests(std::make_shared<DeviceManifest::ManifestStorage>(manifestsFile))
        , factory(std::make_shared<TandemDeviceFactory>(manifests))
    {
    }

    // Detection begins; a factory's adapters are registered before.
    std::shared_ptr<TandemHidProtocolEnumerator> start()
    {
        detector = std::make_shared<NvHid::DeviceDetector>(NvHid::systemHidApi(), std::nullopt,
                                                           std::chrono::milliseconds(20));
        // As the program does: the first pass may come before the enumerator
        // listens, so the detector starts again once it does.
        detector->stop();
        auto enumerator = std::make_shared<TandemHidProtocolEnumerator>(factory, detector);
        detector->start();
        return enumerator;
    }

    std::shared_ptr<DeviceManifest::ManifestStorage> manifests;
    std::shared_ptr<TandemDeviceFactory> factory;
    std::shared_ptr<NvHid::DeviceDetector> detector;
};

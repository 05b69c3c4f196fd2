// One device from its hidraw node to an open session over the real hidapi:
// the node is a fake one, and what is written to it goes to an emulated
// device, whose answers come back through the node.

#include "devices/abstraction/ProtocolCollection.h"
#include "devices/enumerators/TandemHidProtocolEnumerator.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "hid/DeviceDetector.h"
#include "hid/HidTestBed.h"
#include "hid/IHidApi.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/wire/FrameBuffer.h"
#include "protocol/wire/FrameCore.h"

#include <QSignalSpy>
#include <QTest>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using DeviceProtocol::IProtocolPtr;
using Tandem::FrameBuffer;

namespace {

constexpr int ReportSize = 64;
constexpr TD_ReportConfig ShortReports{ReportSize, TD_ReportLengthMode_Short};

// The device's end of a hidraw node, played by an emulated device: each
// output report (after hidapi's report-id byte) is unwrapped into a frame for
// the emulator, each frame of the emulator goes back as an input report.
class EmulatedHidrawDevice
{
public:
    EmulatedHidrawDevice(int fd, const EmulatedDeviceDescription &description)
        : m_fd(fd)
        , m_device(description)
    {
        QObject::connect(&m_device, &Tandem::Transport::frameReceived, &m_device,
                         [this](const QByteArray &frame) { sendReport(frame); }, Qt::DirectConnection);
        m_pump = std::thread([this] { pump(); });
    }

    ~EmulatedHidrawDevice()
    {
        m_stop = true;
        m_pump.join();
    }

    int reportsFromHost() const { return m_reports; }

private:
    void pump()
    {
        QByteArray pending;
        while (!m_stop) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            char buffer[512];
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count <= 0)
                continue;
            pending.append(buffer, count);
            // hidapi writes the report-id byte 0 before each report.
            while (pending.size() >= ReportSize + 1) {
                const QByteArray report = pending.mid(1, ReportSize);
                pending.remove(0, ReportSize + 1);
                ++m_reports;
                FrameBuffer reportBuffer(report);
                FrameBuffer frame(TD_maxFrameLength(ShortReports));
                if (TD_unwrapReport(reportBuffer.buffer(), frame.buffer(), ShortReports) == TD_ErrorCode_Success)
                    m_device.writeFrame(frame.toByteArray());
            }
        }
    }

    void sendReport(const QByteArray &frame)
    {
        FrameBuffer payload(frame);
        FrameBuffer report(ReportSize);
        if (TD_wrapReport(payload.buffer(), report.buffer(), ShortReports) != TD_ErrorCode_Success)
            return;
        const QByteArray bytes = report.toByteArray();
        [[maybe_unused]] const ssize_t written = ::write(m_fd, bytes.constData(), std::size_t(bytes.size()));
    }

    int m_fd;
    Tandem::TandemEmulationTransport m_device;
    std::atomic_bool m_stop = false;
    std::atomic_int m_reports = 0;
    std::thread m_pump;
};

} // namespace

class TestHidEnumeratorUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(HidTestBed::preloaded(), "run this test under umockdev-wrapper"); }

    // Detection, manifest, opening over hidapi, session and start-up, and
    // the device's removal, all on the program's own path.
    void deviceFromHidrawNodeToProtocol()
    {
        HidTestBed bed;
        const QString usbPath = plugInKeyboard(bed, QStringLiteral("1-3"));
        QVERIFY2(bed.error().isEmpty(), qPrintable(bed.error()));
        EmulatedHidrawDevice device(bed.deviceSide(m_node), Tandem::EmulatedDevices::keyboard());
        DeviceProtocol::ProtocolCollection collection;
        const auto enumerator = hidEnumerator();
        collection.addEnumerator(enumerator.get());
        QSignalSpy initialized(&collection, &DeviceProtocol::ProtocolCollection::protocolInitialized);
        QSignalSpy removed(&collection, &DeviceProtocol::ProtocolCollection::protocolRemoved);

        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 15000);
        const auto protocol = initialized.at(0).at(0).value<IProtocolPtr>();
        QCOMPARE(protocol->status(), DeviceProtocol::IProtocol::Status::Ok);
        QCOMPARE(protocol->serialNumber(), QString::fromLatin1(Tandem::EmulatedDevices::keyboard().serialNumber));
        QVERIFY(!protocol->isEmulated());
        QVERIFY(device.reportsFromHost() > 0);

        bed.remove(usbPath);
        QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 5000);
        auto done = enumerator->cleanup();
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 5000));
        QVERIFY(enumerator->protocols().isEmpty());
    }

    // The same device as the rest of the program sees it: one initialised
    // device in the devices list, gone again when it is unplugged.
    void deviceFromHidrawNodeToDevicesList()
    {
        HidTestBed bed;
        const QString usbPath = plugInKeyboard(bed, QStringLiteral("1-4"));
        QVERIFY2(bed.error().isEmpty(), qPrintable(bed.error()));
        EmulatedHidrawDevice device(bed.deviceSide(m_node), Tandem::EmulatedDevices::keyboard());
        auto collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
        const auto enumerator = hidEnumerator();
        collection->addEnumerator(enumerator.get());
        DeviceEnumerators enumerators(collection);
        DevicesList &list = enumerators.list;
        QSignalSpy initialized(&list, &DevicesList::deviceInitialized);
        QSignalSpy removed(&list, &DevicesList::deviceRemoved);

        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 15000);
        const auto controller = initialized.at(0).at(0).value<DeviceControllerPtr>();
        QCOMPARE(list.devices(DevicesList::Initialized), QList<DeviceControllerPtr>{controller});
        QCOMPARE(controller->protocol()->status(), DeviceProtocol::IProtocol::Status::Ok);
        QVERIFY(!controller->protocol()->isEmulated());
        QCOMPARE(list.device(controller->usbId(), controller->protocol()->serialNumber()), controller);

        bed.remove(usbPath);
        QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 5000);
        QCOMPARE(removed.at(0).at(0).value<DeviceControllerPtr>(), controller);
        QVERIFY(list.devices(DevicesList::Initialized | DevicesList::NotInitialized).isEmpty());
        auto done = enumerator->cleanup();
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 5000));
    }

private:
    // The emulated keyboard's USB device and its vendor interface; the
    // interface's node is kept in m_node.
    QString plugInKeyboard(HidTestBed &bed, const QString &busAndPorts)
    {
        HidTestBed::UsbDevice usb;
        usb.busAndPorts = busAndPorts;
        usb.vendorId = 0x1F6B;
        usb.productId = 0x1001;
        usb.serial = QStringLiteral("USBSERIAL");
        const QString usbPath = bed.addUsbDevice(usb);
        m_node = bed.addHidInterface(usbPath, 0, 0, HidTestBed::vendorDescriptor(1));
        return usbPath;
    }

    // The program's HID path over the system's hidapi; its manifests, factory
    // and detector are held here, as they are kept weakly.
    std::shared_ptr<TandemHidProtocolEnumerator> hidEnumerator()
    {
        m_manifests = std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_ENUMERATOR_MANIFESTS));
        m_factory = std::make_shared<TandemDeviceFactory>(m_manifests);
        m_detector = std::make_shared<NvHid::DeviceDetector>(NvHid::systemHidApi(), std::nullopt,
                                                             std::chrono::milliseconds(20));
        // As the program does: the first pass may come before the enumerator
        // listens, so the detector starts again once it does.
        m_detector->stop();
        auto enumerator = std::make_shared<TandemHidProtocolEnumerator>(m_factory, m_detector);
        m_detector->start();
        return enumerator;
    }

    QString m_node;
    std::shared_ptr<DeviceManifest::ManifestStorage> m_manifests;
    std::shared_ptr<TandemDeviceFactory> m_factory;
    std::shared_ptr<NvHid::DeviceDetector> m_detector;
};

QTEST_GUILESS_MAIN(TestHidEnumeratorUmockdev)
#include "tst_hidenumerator_umockdev.moc"

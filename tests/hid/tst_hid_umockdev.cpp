// The HID layer for real: hidapi's hidraw backend over a umockdev test bed.
// Runs under umockdev-wrapper (see CMakeLists.txt).

#include "hid/DeviceDetector.h"
#include "hid/HidDevice.h"
#include "hid/IHidApi.h"
#include "hid/SysfsHidraw.h"
#include "hid/UdevHidMonitor.h"

#include "hid/HidTestBed.h"

#include "common/LogCapture.h"

#include <QLoggingCategory>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <poll.h>
#include <unistd.h>

using NvHid::DeviceDetector;
using NvHid::DeviceInstance;
using NvHid::HidDevice;
using NvHid::UsbEndpoint;

namespace {

QByteArray readSome(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return {};
    char buffer[512];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    return count > 0 ? QByteArray(buffer, count) : QByteArray();
}

// Reads until `size` bytes came or nothing more comes.
QByteArray readBytes(int fd, int size)
{
    QByteArray result;
    while (result.size() < size) {
        const QByteArray chunk = readSome(fd, 2000);
        if (chunk.isEmpty())
            break;
        result += chunk;
    }
    return result;
}

// The real HID layer, except that the given nodes fail to open as for a
// process without the right to them (a node no udev rule hands to the user).
class DenyingHidApi final : public NvHid::IHidApi
{
public:
    explicit DenyingHidApi(QStringList denied)
        : m_denied(std::move(denied))
    {
    }

    QList<NvHid::HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        {
            const std::lock_guard guard(m_lock);
            if (m_allowAll)
                m_denied.clear();
            ++m_enumerations;
        }
        m_enumerated.notify_all();
        return NvHid::systemHidApi().enumerate(vendorId, productId);
    }

    int enumerations() const
    {
        const std::lock_guard guard(m_lock);
        return m_enumerations;
    }

    // Returns as pass `count + 1` starts its enumeration.
    bool waitForPass(int count)
    {
        std::unique_lock lock(m_lock);
        return m_enumerated.wait_for(lock, std::chrono::seconds(5), [&] { return m_enumerations > count; });
    }

    std::unique_ptr<NvHid::IHidHandle> openPath(const QByteArray &path) override
    {
        const std::lock_guard guard(m_lock);
        ++m_opens[QString::fromLatin1(path)];
        if (m_denied.contains(QString::fromLatin1(path)))
            return {};
        return NvHid::systemHidApi().openPath(path);
    }

    bool accessDenied(const QByteArray &path) override
    {
        const std::lock_guard guard(m_lock);
        return m_denied.contains(QString::fromLatin1(path));
    }

    // From the next pass on, as a rule gives the user all nodes of a
    // device before udev tells of them: a pass that sees some of them
    // change would bring the device in without the rest.
    void allowAll()
    {
        const std::lock_guard guard(m_lock);
        m_allowAll = true;
    }

    int opens(const QString &path)
    {
        const std::lock_guard guard(m_lock);
        return m_opens.value(path);
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_enumerated;
    QStringList m_denied;
    bool m_allowAll = false;
    QHash<QString, int> m_opens;
    int m_enumerations = 0;
};

// The real HID layer with udev's monitor, which the test bed serves in place
// of a udev daemon. A pass can be held at its start: a device is added or
// removed in several steps, and the pass must see it whole.
class UdevHidApi final : public NvHid::IHidApi
{
public:
    QList<NvHid::HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        {
            std::unique_lock lock(m_lock);
            m_opened.wait(lock, [this] { return !m_held; });
        }
        return NvHid::systemHidApi().enumerate(vendorId, productId);
    }
    std::unique_ptr<NvHid::IHidHandle> openPath(const QByteArray &path) override
    {
        return NvHid::systemHidApi().openPath(path);
    }
    std::unique_ptr<NvHid::IHidMonitor> createMonitor(QString *reason) override
    {
        return NvHid::Udev::createHidrawMonitor(reason);
    }

    void hold()
    {
        const std::lock_guard lock(m_lock);
        m_held = true;
    }
    void release()
    {
        {
            const std::lock_guard lock(m_lock);
            m_held = false;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_held = false;
};

} // namespace

class TestHidUmockdev : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HidTestBed> bed;
    QString keyboard;
    QString firstNode;
    QString secondNode;

    void addKeyboard()
    {
        keyboard = bed->addUsbDevice({QStringLiteral("1-2")});
        firstNode = bed->addHidInterface(keyboard, 0, 0, HidTestBed::vendorDescriptor(1));
        secondNode = bed->addHidInterface(keyboard, 1, 1, HidTestBed::vendorDescriptor(2));
        QVERIFY2(bed->error().isEmpty(), qPrintable(bed->error()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(HidTestBed::preloaded(), "run this test under umockdev-wrapper");
    }

    void init()
    {
        bed = std::make_unique<HidTestBed>();
        addKeyboard();
    }

    void cleanup()
    {
        bed.reset();
    }

    void enumerationListsEveryInterface()
    {
        const QList<NvHid::HidDeviceInfo> list = NvHid::systemHidApi().enumerate(0, 0);
        QCOMPARE(list.size(), 2);
        QList<quint16> usages;
        for (const NvHid::HidDeviceInfo &info : list) {
            QCOMPARE(info.vendorId, quint16(0x1a2b));
            QCOMPARE(info.productId, quint16(0x00c3));
            QCOMPARE(info.usagePage, quint16(0xff00));
            QCOMPARE(info.busType, NvHid::HidDeviceInfo::UsbBus);
            QCOMPARE(info.manufacturer, QStringLiteral("Norvane"));
            QCOMPARE(info.product, QStringLiteral("Kb"));
            QCOMPARE(info.serialNumber, QStringLiteral("SN1"));
            QVERIFY(info.nodeIdentity.startsWith(keyboard + QLatin1Char('/')));
            usages.append(info.usage);
        }
        std::sort(usages.begin(), usages.end());
        QCOMPARE(usages, (QList<quint16>{1, 2}));
        QCOMPARE(NvHid::systemHidApi().enumerate(0x1a2b, 0x00d4).size(), 0);
    }

    void containerIdFromSysfs()
    {
        const auto first = NvHid::SysfsHidraw::containerId(firstNode);
        const auto second = NvHid::SysfsHidraw::containerId(secondNode);
        QVERIFY(first.has_value());
        QVERIFY(!first->isNull());
        QCOMPARE(*second, *first);

        // Same model and serial on another port is another device.
        HidTestBed::UsbDevice twin;
        twin.busAndPorts = QStringLiteral("1-3.1");
        const QString twinNode = bed->addHidInterface(bed->addUsbDevice(twin), 0, 4, HidTestBed::vendorDescriptor(1));
        const auto twinId = NvHid::SysfsHidraw::containerId(twinNode);
        QVERIFY(twinId.has_value() && !twinId->isNull());
        QVERIFY(*twinId != *first);

        // Another serial number on the same port is another device too.
        bed->setAttribute(keyboard, QStringLiteral("serial"), QStringLiteral("SN9"));
        const auto reserialised = NvHid::SysfsHidraw::containerId(firstNode);
        QVERIFY(reserialised.has_value() && !reserialised->isNull());
        QVERIFY(*reserialised != *first);

        // No USB device behind it: no id.
        const QString virtualNode = bed->addVirtualHid(6, HidTestBed::vendorDescriptor(1));
        const auto virtualId = NvHid::SysfsHidraw::containerId(virtualNode);
        QVERIFY(virtualId.has_value());
        QVERIFY(virtualId->isNull());
        QVERIFY(!NvHid::SysfsHidraw::containerId(QStringLiteral("/dev/hidraw77")).has_value());
    }

    void detectorAnnouncesTheDevice()
    {
        DeviceDetector detector(NvHid::systemHidApi(), std::nullopt, std::chrono::milliseconds(20));
        // Queued to this thread, as the program receives them.
        QList<DeviceInstance> connected;
        QList<DeviceInstance> disconnected;
        connect(&detector, &DeviceDetector::connected, this, [&](const DeviceInstance &di) { connected.append(di); });
        connect(&detector, &DeviceDetector::disconnected, this,
                [&](const DeviceInstance &di) { disconnected.append(di); });
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 5000);
        QCOMPARE(connected.size(), 1);

        const DeviceInstance instance = connected.first();
        QCOMPARE(instance.containerId, *NvHid::SysfsHidraw::containerId(firstNode));
        QCOMPARE(instance.vendorId, quint16(0x1a2b));
        QCOMPARE(instance.productId, quint16(0x00c3));
        QCOMPARE(instance.product, QStringLiteral("Kb"));
        QCOMPARE(instance.manufacturer, QStringLiteral("Norvane"));
        QCOMPARE(instance.serialNumber, QStringLiteral("SN1"));
        QList<UsbEndpoint> interfaces = instance.interfaces;
        std::sort(interfaces.begin(), interfaces.end(), [](const auto &a, const auto &b) { return a.usage < b.usage; });
        QCOMPARE(interfaces, (QList<UsbEndpoint>{{0xff00, 1, firstNode}, {0xff00, 2, secondNode}}));
        QCOMPARE(detector.findInterface(0x1a2b, 0x00c3, 0xff00, 2), std::optional(UsbEndpoint{0xff00, 2, secondNode}));

        bed->remove(keyboard);
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 5000);
        QCOMPARE(disconnected.first().containerId, instance.containerId);
        // The removal is the end marker: no second announcement came before it.
        QCOMPARE(connected.size(), 1);
    }

    // udev's events bring a device in and take it out at once: the detector
    // would not look again for an hour otherwise.
    void udevEventsSeenAtOnce()
    {
        UdevHidApi api;
        // Outlives the detector: what the detector posts at its end dies with it.
        QObject context;
        DeviceDetector detector(api, std::nullopt, std::chrono::hours(1));
        QList<DeviceInstance> connected;
        QList<DeviceInstance> disconnected;
        QElapsedTimer sinceEvent; // since the device became whole or went
        qint64 connectedAfter = -1;
        qint64 disconnectedAfter = -1;
        connect(&detector, &DeviceDetector::connected, &context, [&](const DeviceInstance &di) {
            connected.append(di);
            connectedAfter = sinceEvent.elapsed();
        });
        connect(&detector, &DeviceDetector::disconnected, &context, [&](const DeviceInstance &di) {
            disconnected.append(di);
            disconnectedAfter = sinceEvent.elapsed();
        });
        // The keyboard of init() is found by the first pass.
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 5000);

        // Plugged in: the bed sends the uevents as it adds the entries.
        api.hold();
        HidTestBed::UsbDevice mouse{QStringLiteral("1-4")};
        mouse.productId = 0x00d4;
        mouse.serial = QStringLiteral("SN4");
        const QString usb = bed->addUsbDevice(mouse);
        bed->addHidInterface(usb, 0, 7, HidTestBed::vendorDescriptor(1));
        QVERIFY2(bed->error().isEmpty(), qPrintable(bed->error()));
        // Timed from the moment the device is whole.
        sinceEvent.start();
        api.release();
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 5000);
        QCOMPARE(connected.last().productId, quint16(0x00d4));

        // Unplugged: the event first, the entries go before the pass looks.
        api.hold();
        bed->uevent(bed->hidrawSysPath(7), "remove");
        bed->remove(usb);
        sinceEvent.start();
        api.release();
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 5000);
        QCOMPARE(disconnected.first().productId, quint16(0x00d4));

        qInfo() << "plugged in seen after" << connectedAfter << "ms, unplugged after" << disconnectedAfter << "ms";
        QVERIFY2(connectedAfter < 100, qPrintable(QString::number(connectedAfter)));
        QVERIFY2(disconnectedAfter < 100, qPrintable(QString::number(disconnectedAfter)));
    }

    // Devices unplugged while the passes read them, at any step of a pass:
    // the pass skips what went, and every device that came in goes out again.
    void devicesUnpluggedDuringPasses()
    {
        // Denies nothing; counts the passes.
        DenyingHidApi api({});
        // What vanishes while it is looked at is logged; thousands of times here.
        LogCapture log({QStringLiteral("nv_hid.dd"), QStringLiteral("nv_hid.udev")});
        QObject context;
        // One pass after another.
        DeviceDetector detector(api, std::nullopt, std::chrono::milliseconds(0));
        int connected = 0;
        int disconnected = 0;
        connect(&detector, &DeviceDetector::connected, &context, [&] { ++connected; });
        connect(&detector, &DeviceDetector::disconnected, &context, [&] { ++disconnected; });
        QTRY_COMPARE_WITH_TIMEOUT(connected, 1, 5000);

        constexpr int plugs = 400;
        HidTestBed::UsbDevice mouse{QStringLiteral("1-4")};
        mouse.productId = 0x00d4;
        QElapsedTimer timer;
        timer.start();
        for (int plug = 0; plug < plugs; ++plug) {
            const QString usb = bed->addUsbDevice(mouse);
            for (int interface = 0; interface < 4; ++interface)
                bed->addHidInterface(usb, interface, 7 + interface, HidTestBed::vendorDescriptor(1 + interface));
            QVERIFY2(bed->error().isEmpty(), qPrintable(bed->error()));
            // Gone while the next pass reads it.
            QVERIFY(api.waitForPass(api.enumerations()));
            bed->unplug(usb);
            QCoreApplication::processEvents();
        }
        qInfo() << api.enumerations() << "passes," << plugs << "plugs," << connected - 1 << "seen, in"
                << timer.elapsed() << "ms";
        // Only the keyboard is left.
        QTRY_COMPARE_WITH_TIMEOUT(connected - disconnected, 1, 5000);
        QVERIFY(connected > 1);
        // A device that went while it was listed is no fault of the listing.
        QCOMPARE(log.warnings().filter(QRegularExpression(QStringLiteral("^nv_hid.udev:"))), QStringList());
    }

    // The system's layer watches udev only where a udev daemon runs; in a
    // container the detector falls back to timed passes, and says so.
    void systemMonitorOnlyWithUdevRunning()
    {
        QString reason;
        const auto monitor = NvHid::systemHidApi().createMonitor(&reason);
        QCOMPARE(monitor != nullptr, NvHid::Udev::daemonRuns());
        if (monitor)
            return;
        QCOMPARE(reason, QStringLiteral("udev is not running"));
        LogCapture log("nv_hid.dd");
        QObject context;
        DeviceDetector detector(NvHid::systemHidApi(), std::nullopt, std::chrono::milliseconds(20));
        QList<DeviceInstance> connected;
        connect(&detector, &DeviceDetector::connected, &context,
                [&](const DeviceInstance &di) { connected.append(di); });
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 5000);
        QCOMPARE(log.messages(QtInfoMsg).filter(QStringLiteral("No udev monitor")),
                 QStringList{QStringLiteral(
                     "No udev monitor (udev is not running): looking for HID devices every 20 ms")});
        // A device plugged in later is found by a timed pass.
        HidTestBed::UsbDevice mouse{QStringLiteral("1-4")};
        mouse.productId = 0x00d4;
        bed->addHidInterface(bed->addUsbDevice(mouse), 0, 7, HidTestBed::vendorDescriptor(1));
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 5000);
    }

    // Only the maker's devices are covered by the shipped udev rule, so only
    // for them the log names it.
    void deniedNodeIsLoggedOnceAndComesInWhenReadable_data()
    {
        QTest::addColumn<quint16>("vendorId");
        QTest::addColumn<int>("warnings");
        QTest::newRow("maker") << quint16(0x1F6B) << 1;
        QTest::newRow("other vendor") << quint16(0x2c4d) << 0;
    }

    void deniedNodeIsLoggedOnceAndComesInWhenReadable()
    {
        QFETCH(quint16, vendorId);
        QFETCH(int, warnings);
        HidTestBed::UsbDevice device{QStringLiteral("1-3")};
        device.vendorId = vendorId;
        device.productId = 0x0101;
        device.serial = QStringLiteral("SN7");
        const QString usb = bed->addUsbDevice(device);
        const QString node0 = bed->addHidInterface(usb, 0, 4, HidTestBed::vendorDescriptor(1));
        const QString node1 = bed->addHidInterface(usb, 1, 5, HidTestBed::vendorDescriptor(2));
        QVERIFY2(bed->error().isEmpty(), qPrintable(bed->error()));

        LogCapture log("nv_hid.dd");
        DenyingHidApi api({node0, node1});
        DeviceDetector detector(api, std::nullopt, std::chrono::milliseconds(20));
        QList<DeviceInstance> connected;
        connect(&detector, &DeviceDetector::connected, this, [&](const DeviceInstance &di) { connected.append(di); });
        const auto ofDevice = [&] {
            return std::count_if(connected.cbegin(), connected.cend(),
                                 [&](const DeviceInstance &di) { return di.vendorId == vendorId; });
        };

        // The accessible keyboard comes in; many passes later the denied
        // device still has not, and was neither logged nor opened again.
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 5000);
        // Many whole passes, with what they posted delivered.
        const int passesFrom = api.enumerations();
        QTRY_VERIFY_WITH_TIMEOUT(api.enumerations() >= passesFrom + 10, 5000);
        QCoreApplication::processEvents();
        QCOMPARE(ofDevice(), 0);
        // Only the lines about this device: on a loaded machine the keyboard's
        // passes can be logged as slow.
        const auto aboutDevice = [&] {
            QStringList lines = log.warnings();
            lines.removeIf([&](const QString &line) { return !line.contains(node0) && !line.contains(node1); });
            return lines;
        };
        const QStringList lines = aboutDevice();
        QCOMPARE(lines.size(), warnings);
        if (warnings) {
            const QString &line = lines.first();
            QVERIFY2(line.contains(QLatin1String("Permission denied to open")), qPrintable(line));
            QVERIFY2(line.contains(node0) || line.contains(node1), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("VID:0x1f6b PID:0x0101")), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("70-tavrin.rules")), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("udevadm control --reload-rules && udevadm trigger")),
                     qPrintable(line));
        }
        QCOMPARE(api.opens(node0), 1);
        QCOMPARE(api.opens(node1), 1);

        // The rule got installed: the next pass brings the whole device in.
        api.allowAll();
        QTRY_COMPARE_WITH_TIMEOUT(ofDevice(), 1, 5000);
        const auto instance = std::find_if(connected.cbegin(), connected.cend(),
                                           [&](const DeviceInstance &di) { return di.vendorId == vendorId; });
        QCOMPARE(instance->containerId, *NvHid::SysfsHidraw::containerId(node0));
        QCOMPARE(instance->interfaces.size(), 2);
        QCOMPARE(detector.findInterface(vendorId, 0x0101, 0xff00, 2), std::optional(UsbEndpoint{0xff00, 2, node1}));
        QCOMPARE(aboutDevice().size(), warnings);
    }

    void deviceWritesAndReads()
    {
        NvHid::HidDeviceParameters parameters;
        parameters.reportId = 0x07;
        parameters.sizesFromDevice = true;
        auto device = HidDevice::open(UsbEndpoint{0xff00, 1, firstNode}, parameters);
        QVERIFY(device);
        // From the report descriptor in sysfs.
        QCOMPARE(device->outputReportSize(), quint16(64));
        QCOMPARE(device->inputReportSize(), quint16(64));

        const int deviceSide = bed->deviceSide(firstNode);
        QVERIFY(deviceSide >= 0);

        QByteArray report(64, '\0');
        for (int i = 0; i < report.size(); ++i)
            report[i] = char(i + 1);
        QVERIFY(device->write(report).has_value());
        QCOMPARE(readBytes(deviceSide, 65), QByteArray(1, '\x07') + report);

        QCOMPARE(device->read(50).error(), HidDevice::Timeout);

        const QByteArray incoming = QByteArray(64, '\x5a');
        QCOMPARE(::write(deviceSide, incoming.constData(), std::size_t(incoming.size())), ssize_t(64));
        const auto received = device->read(2000);
        QVERIFY(received.has_value());
        QCOMPARE(*received, incoming);

        QCOMPARE(::write(deviceSide, "ab", 2), ssize_t(2));
        QCOMPARE(device->read(2000).error(), HidDevice::InvalidReportSize);

        device->close();
        QCOMPARE(device->read(10).error(), HidDevice::InvalidDevice);
    }

    // hidapi replaces a handle's error text inside every read and write; both
    // failing at once on two threads must not free it twice.
    void failingReadAndWriteAtOnce()
    {
        NvHid::HidDeviceParameters parameters;
        parameters.outputReportSize = 64;
        parameters.inputReportSize = 64;
        auto device = HidDevice::open(UsbEndpoint{0xff00, 1, firstNode}, parameters);
        QVERIFY(device);
        bed->failReadsAndWrites(firstNode);
        // Keeps the node readable, so every read reaches the failing handler.
        QCOMPARE(::write(bed->deviceSide(firstNode), "x", 1), ssize_t(1));

        QLoggingCategory::setFilterRules(QStringLiteral("nv_hid.dev.warning=false"));
        constexpr int rounds = 300;
        std::atomic<int> readErrors = 0;
        std::unique_ptr<QThread> reader(QThread::create([&] {
            for (int i = 0; i < rounds; ++i) {
                const auto result = device->read(5);
                readErrors += !result && result.error() == HidDevice::NativeError ? 1 : 0;
            }
        }));
        reader->start();
        int writeErrors = 0;
        for (int i = 0; i < rounds; ++i) {
            const auto result = device->write(QByteArray(64, char(i)));
            writeErrors += !result && result.error() == HidDevice::NativeError ? 1 : 0;
        }
        reader->wait();
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(writeErrors, rounds);
        QCOMPARE(readErrors.load(), rounds);
    }

    void missingNodeDoesNotOpen()
    {
        QVERIFY(!HidDevice::open(UsbEndpoint{0xff00, 1, QStringLiteral("/dev/hidraw42")}, {}));
        // Missing is no lack of rights: the detector warns about it as a failure.
        QVERIFY(!NvHid::systemHidApi().accessDenied("/dev/hidraw42"));
    }
};

QTEST_GUILESS_MAIN(TestHidUmockdev)
#include "tst_hid_umockdev.moc"

#include "hid/DeviceDetector.h"

#include "hid/FakeHidApi.h"
#include "common/LogCapture.h"
#include "common/ThreadWakeups.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QtTest>

Q_DECLARE_METATYPE(FakeHidApi::Node)
Q_DECLARE_METATYPE(std::optional<NvHid::DeviceDetector::Filter>)

using NvHid::DeviceDetector;
using NvHid::DeviceInstance;
using NvHid::UsbEndpoint;

namespace {

const QUuid keyboardId{QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
const QUuid mouseId{QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}")};
const QUuid builtInId{QStringLiteral("{00000000-0000-0000-ffff-ffffffffffff}")};

FakeHidApi::Node node(const QString &path, quint16 usage, NvHid::Result<QUuid, QString> id,
                      quint16 productId = 0x00c3)
{
    FakeHidApi::Node result;
    result.info = FakeHidApi::usbInfo(path, 0xff00, usage, 0x1a2b, productId);
    result.containerId = std::move(id);
    return result;
}

// Collects the signals on the test thread, as the enumerator would get them.
class Recorder : public QObject
{
public:
    struct Event
    {
        bool connected;
        DeviceInstance instance;
    };

    explicit Recorder(DeviceDetector &detector)
    {
        connect(&detector, &DeviceDetector::connected, this, [this](const DeviceInstance &di) {
            events.append({true, di});
        });
        connect(&detector, &DeviceDetector::disconnected, this, [this](const DeviceInstance &di) {
            events.append({false, di});
        });
    }

    // "+id" for connected, "-id" for disconnected, sorted within each sign.
    QStringList take()
    {
        QCoreApplication::sendPostedEvents();
        QStringList added;
        QStringList removed;
        for (const Event &event : std::as_const(events))
            (event.connected ? added : removed).append(event.instance.containerId.toString());
        removed.sort();
        added.sort();
        QStringList result;
        for (const QString &id : std::as_const(removed))
            result.append(QLatin1Char('-') + id);
        for (const QString &id : std::as_const(added))
            result.append(QLatin1Char('+') + id);
        last = events;
        events.clear();
        return result;
    }

    QList<Event> events;
    QList<Event> last;
};

QString plus(const QUuid &id)
{
    return QLatin1Char('+') + id.toString();
}

QString minus(const QUuid &id)
{
    return QLatin1Char('-') + id.toString();
}

constexpr std::chrono::milliseconds shortPause{5};

} // namespace

class TestDeviceDetector : public QObject
{
    Q_OBJECT

private:
    FakeHidApi api;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<Recorder> recorder;

    void startDetector(std::optional<DeviceDetector::Filter> filter = std::nullopt,
                       std::chrono::milliseconds pause = shortPause)
    {
        // The detector starts as it is made: its first pass waits until the
        // recorder listens.
        api.holdEnumerations(true);
        detector = std::make_unique<DeviceDetector>(api, filter, pause);
        recorder = std::make_unique<Recorder>(*detector);
        api.holdEnumerations(false);
    }

    QStringList settle(int passes = 1)
    {
        [&] { QVERIFY(api.waitForPasses(passes)); }();
        return recorder->take();
    }

private slots:
    void init()
    {
        api.reset();
    }

    void cleanup()
    {
        recorder.reset();
        detector.reset();
    }

    void compositeDeviceAnnouncedOnce()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw1", 2, keyboardId),
                      node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        startDetector();
        QVERIFY(QMetaType::fromName("NvHid::DeviceInstance").isValid());

        QCOMPARE(settle(), (QStringList{plus(keyboardId), plus(mouseId)}));
        const auto keyboard = std::find_if(recorder->last.cbegin(), recorder->last.cend(), [](const auto &event) {
            return event.instance.containerId == keyboardId;
        });
        QCOMPARE(keyboard->instance.vendorId, quint16(0x1a2b));
        QCOMPARE(keyboard->instance.productId, quint16(0x00c3));
        QCOMPARE(keyboard->instance.product, QStringLiteral("Kb"));
        QCOMPARE(keyboard->instance.manufacturer, QStringLiteral("Norvane"));
        QCOMPARE(keyboard->instance.serialNumber, QStringLiteral("SN1"));
        QCOMPARE(keyboard->instance.interfaces,
                 (QList<UsbEndpoint>{{0xff00, 1, QStringLiteral("/dev/hidraw0")},
                                     {0xff00, 2, QStringLiteral("/dev/hidraw1")}}));

        QCOMPARE(settle(3), QStringList());
        // The cache keeps a present path from being opened again.
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw0")), 1);
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw1")), 1);
    }

    void interfacesOnlyGrow()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector();
        QCOMPARE(settle(), QStringList{plus(keyboardId)});

        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw1", 2, keyboardId)});
        QCOMPARE(settle(), QStringList());
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 2),
                 std::optional(UsbEndpoint{0xff00, 2, QStringLiteral("/dev/hidraw1")}));

        api.setNodes({node("/dev/hidraw1", 2, keyboardId)});
        QCOMPARE(settle(), QStringList());
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 1),
                 std::optional(UsbEndpoint{0xff00, 1, QStringLiteral("/dev/hidraw0")}));
    }

    void reusedNode_data()
    {
        QTest::addColumn<QUuid>("newId");
        QTest::addColumn<QStringList>("events");
        // Unplugged and plugged in again within one pause: nothing to announce.
        QTest::newRow("same device again") << keyboardId << QStringList();
        // Another device on the freed node must not inherit the old id.
        QTest::newRow("another device") << mouseId << QStringList{minus(keyboardId), plus(mouseId)};
    }

    void reusedNode()
    {
        QFETCH(QUuid, newId);
        QFETCH(QStringList, events);

        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector();
        QCOMPARE(settle(), QStringList{plus(keyboardId)});

        FakeHidApi::Node replugged = node("/dev/hidraw0", 1, newId);
        replugged.info.nodeIdentity = QStringLiteral("/sys/devices/x/rebound/hidraw0");
        api.setNodes({replugged});
        QCOMPARE(settle(), events);
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw0")), 2);
        QCOMPARE(settle(2), QStringList());
    }

    void neverAnnounced_data()
    {
        QTest::addColumn<FakeHidApi::Node>("entry");
        QTest::addColumn<int>("opens");
        QTest::addColumn<QString>("warning");

        FakeHidApi::Node bluetooth = node("/dev/hidraw5", 1, keyboardId);
        bluetooth.info.busType = 5;
        QTest::newRow("bluetooth") << bluetooth << 0 << QString();
        QTest::newRow("built into the computer") << node("/dev/hidraw5", 1, builtInId) << 1 << QString();
        QTest::newRow("no container") << node("/dev/hidraw5", 1, QUuid()) << 1 << QString();
    }

    void neverAnnounced()
    {
        QFETCH(FakeHidApi::Node, entry);
        QFETCH(int, opens);
        QFETCH(QString, warning);

        LogCapture log("nv_hid.dd");
        api.setNodes({entry});
        startDetector();
        QCOMPARE(settle(3), QStringList());
        QCOMPARE(api.opens(entry.info.path), opens);
        QCOMPARE(log.messages(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A node can show before it opens, or before its id can be read: it is
    // looked at again on the passes after, logged once, and the device comes
    // in once a look succeeds; with udev too, without another event.
    void failedLookRetried_data()
    {
        QTest::addColumn<FakeHidApi::Node>("entry");
        QTest::addColumn<bool>("monitored");
        QTest::addColumn<QString>("warning");

        FakeHidApi::Node locked = node("/dev/hidraw5", 1, keyboardId);
        locked.failingOpens = 3;
        FakeHidApi::Node unreadable = node("/dev/hidraw5", 1, keyboardId);
        unreadable.failingIdReads = 3;
        for (const bool monitored : {false, true}) {
            const char *const mode = monitored ? ", udev" : "";
            QTest::addRow("cannot be opened%s", mode)
                << locked << monitored << QStringLiteral("Failed to open hid device with path \"/dev/hidraw5\"");
            QTest::addRow("id unreadable%s", mode)
                << unreadable << monitored << QStringLiteral("Failed to get id \"not ready\"");
        }
    }

    void failedLookRetried()
    {
        QFETCH(FakeHidApi::Node, entry);
        QFETCH(bool, monitored);
        QFETCH(QString, warning);

        LogCapture log("nv_hid.dd");
        api.setMonitored(monitored);
        api.setNodes({entry});
        startDetector();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{plus(keyboardId)});
        // Three failed looks and the one that brought it in; none since.
        QCOMPARE(api.opens(entry.info.path), 4);
        QCOMPARE(log.messages(QtWarningMsg), QStringList{warning});
    }

    // With udev a node that never gets ready is looked at by a few timed
    // passes only, then again on udev's events.
    void failedLookRetriesEndWithUdev()
    {
        api.setMonitored(true);
        FakeHidApi::Node broken = node("/dev/hidraw5", 1, keyboardId);
        broken.opens = false;
        api.setNodes({broken});
        const int before = api.enumerations();
        startDetector();
        constexpr int timedPasses = 5;
        QTRY_COMPARE(api.enumerations() - before, 1 + timedPasses);
        // The end marker: the pass of an event brings another device in.
        api.setNodes({broken, node("/dev/hidraw0", 1, mouseId)});
        api.announce();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{plus(mouseId)});
        QCOMPARE(api.enumerations() - before, 2 + timedPasses);
        QCOMPARE(api.opens(broken.info.path), 2 + timedPasses);
    }

    void markInvalid_data()
    {
        QTest::addColumn<bool>("replugFirst");
        QTest::newRow("present device") << false;
        // The mark arrives after the device came back on a new node binding.
        QTest::newRow("replugged before the mark is taken") << true;
    }

    void markInvalid()
    {
        QFETCH(bool, replugFirst);

        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw1", 2, keyboardId),
                      node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        startDetector();
        QCOMPARE(settle(), (QStringList{plus(keyboardId), plus(mouseId)}));

        if (replugFirst) {
            QList<FakeHidApi::Node> nodes = api.nodes();
            nodes[0].info.nodeIdentity += QStringLiteral("-rebound");
            api.setNodes(nodes);
        }
        detector->markInvalid(keyboardId);
        QCOMPARE(settle(2), (QStringList{minus(keyboardId), plus(keyboardId)}));
        QVERIFY(!recorder->last.first().connected);
        // Detected anew: its paths were opened again, and both interfaces are back.
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw1")), 2);
        QCOMPARE(recorder->last.last().instance.interfaces.size(), 2);
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw2")), 1);
        QCOMPARE(settle(2), QStringList());
    }

    void markForAbsentDeviceIsDropped()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector();
        QCOMPARE(settle(), QStringList{plus(keyboardId)});
        detector->markInvalid(mouseId);
        QCOMPARE(settle(2), QStringList());
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw0")), 1);
    }

    void emptyListRemovesEverything()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        startDetector();
        QCOMPARE(settle().size(), 2);
        api.setNodes({});
        QCOMPARE(settle(), (QStringList{minus(keyboardId), minus(mouseId)}));
    }

    void stopAnnouncesEveryDeviceGone()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        startDetector();
        QCOMPARE(settle().size(), 2);

        detector->stop();
        QVERIFY(!detector->isRunning());
        QCOMPARE(recorder->take(), (QStringList{minus(keyboardId), minus(mouseId)}));
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 1), std::nullopt);

        detector->start();
        QVERIFY(detector->isRunning());
        QCOMPARE(settle(), (QStringList{plus(keyboardId), plus(mouseId)}));
        // The table and the cache did not survive the stop.
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw0")), 2);
    }

    void stopEndsThePause()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector(std::nullopt, std::chrono::seconds(30));
        // The first pass has announced the keyboard: the detector is pausing
        // or about to. (Waiting for the next pass to begin would wait 30 s
        // when the first one began before this line.)
        QTRY_COMPARE(recorder->events.size(), 1);
        QElapsedTimer timer;
        timer.start();
        detector->stop();
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(recorder->take(), (QStringList{minus(keyboardId), plus(keyboardId)}));
    }

    void startAndStopTwice()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("nv_hid.dd.debug=true"));
        LogCapture log("nv_hid.dd");
        startDetector();
        detector->start();
        detector->stop();
        detector->stop();
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(log.count(QStringLiteral("DeviceDetector already running")), 1);
        QCOMPARE(log.count(QStringLiteral("DeviceDetector already stopped")), 1);
        QCOMPARE(log.count(QStringLiteral("Start DeviceDetector thread")), 1);
        QCOMPARE(log.count(QStringLiteral("Stop DeviceDetector thread")), 1);
    }

    void filterReachesTheHidLayer_data()
    {
        QTest::addColumn<std::optional<DeviceDetector::Filter>>("filter");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no filter") << std::optional<DeviceDetector::Filter>()
                                   << QStringList{plus(keyboardId), plus(mouseId)};
        QTest::newRow("mouse only") << std::optional(DeviceDetector::Filter{0x1a2b, 0x00d4})
                                    << QStringList{plus(mouseId)};
    }

    void filterReachesTheHidLayer()
    {
        QFETCH(std::optional<DeviceDetector::Filter>, filter);
        QFETCH(QStringList, events);
        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        startDetector(filter);
        QCOMPARE(settle(), events);
        const auto expected = filter.value_or(DeviceDetector::Filter{0, 0});
        QCOMPARE(api.lastFilter(), (QPair<quint16, quint16>(expected.first, expected.second)));
    }

    void findInterface()
    {
        FakeHidApi::Node other = node("/dev/hidraw3", 2, mouseId);
        other.info.serialNumber = QStringLiteral("SN2");
        api.setNodes({node("/dev/hidraw0", 1, keyboardId), other});
        startDetector();
        QCOMPARE(settle().size(), 2);

        const UsbEndpoint first{0xff00, 1, QStringLiteral("/dev/hidraw0")};
        const UsbEndpoint second{0xff00, 2, QStringLiteral("/dev/hidraw3")};
        // A device without the usage does not end the search.
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 2), std::optional(second));
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 1, QStringLiteral("SN1")), std::optional(first));
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff00, 2, QStringLiteral("SN1")), std::nullopt);
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c4, 0xff00, 1), std::nullopt);
        QCOMPARE(detector->findInterface(0x1a2b, 0x00c3, 0xff01, 1), std::nullopt);
    }

    // Where udev tells of nodes coming and going, a pass runs at start and
    // on each event, and the thread sleeps in between however long.
    void udevEventsDriveThePasses()
    {
        api.setMonitored(true);
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        const QList<qint64> earlier = TestSupport::threadsNamed(QStringLiteral("DeviceDetector"));
        startDetector(std::nullopt, std::chrono::hours(1));
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{plus(keyboardId)});

        const auto thread = TestSupport::newThreadNamed(QStringLiteral("DeviceDetector"), earlier);
        QVERIFY(thread);
        const int passes = api.enumerations();
        QCOMPARE(TestSupport::wakeUpsWhileIdle({*thread}), 0);
        QCOMPARE(api.enumerations(), passes);

        api.setNodes({node("/dev/hidraw0", 1, keyboardId), node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        api.announce();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{plus(mouseId)});
        api.setNodes({node("/dev/hidraw2", 1, mouseId, 0x00d4)});
        api.announce();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{minus(keyboardId)});
        QCOMPARE(api.enumerations(), passes + 2);
    }

    // No pass would come for a marked device: the mark brings one at once,
    // and the device is looked for again one pause later.
    void markInvalidWithUdev()
    {
        api.setMonitored(true);
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector(std::nullopt, std::chrono::milliseconds(20));
        QTRY_COMPARE(recorder->events.size(), 1);
        recorder->take();
        detector->markInvalid(keyboardId);
        QTRY_COMPARE(recorder->events.size(), 2);
        QCOMPARE(recorder->take(), (QStringList{minus(keyboardId), plus(keyboardId)}));
        QVERIFY(!recorder->last.first().connected);
        QCOMPARE(api.opens(QStringLiteral("/dev/hidraw0")), 2);
    }

    void suspendedWithUdev()
    {
        api.setMonitored(true);
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector(std::nullopt, std::chrono::hours(1));
        QTRY_COMPARE(recorder->events.size(), 1);
        recorder->take();

        detector->suspend();
        const int passes = api.enumerations();
        api.setNodes({});
        api.announce();
        // The end marker: a pass asked for while suspended runs, the event's did not.
        detector->requestDetection();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{minus(keyboardId)});
        QCOMPARE(api.enumerations(), passes + 1);

        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        detector->resume();
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{plus(keyboardId)});
    }

    // Without a monitor the passes come every pause, and the log says why.
    void timedPassesWithoutMonitor()
    {
        LogCapture log("nv_hid.dd");
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector();
        QCOMPARE(settle(3), QStringList{plus(keyboardId)});
        QCOMPARE(log.messages(QtInfoMsg).filter(QStringLiteral("No udev monitor")),
                 QStringList{QStringLiteral("No udev monitor (the HID layer has no monitor): looking for HID devices "
                                            "every 5 ms")});
        api.setNodes({});
        QCOMPARE(settle(), QStringList{minus(keyboardId)});
    }

    void suspendAndRequestedPass()
    {
        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        startDetector();
        QCOMPARE(settle(), QStringList{plus(keyboardId)});

        detector->suspend();
        QVERIFY(detector->isSuspended());
        QTest::qWait(50); // a pass in progress ends, then the thread waits
        const int before = api.enumerations();
        api.setNodes({});
        QTest::qWait(100);
        QCOMPARE(api.enumerations(), before);
        QCOMPARE(recorder->take(), QStringList());

        detector->requestDetection();
        QTRY_COMPARE(api.enumerations(), before + 1);
        QTest::qWait(100);
        QCOMPARE(api.enumerations(), before + 1);
        QTRY_COMPARE(recorder->events.size(), 1);
        QCOMPARE(recorder->take(), QStringList{minus(keyboardId)});

        api.setNodes({node("/dev/hidraw0", 1, keyboardId)});
        detector->resume();
        QVERIFY(!detector->isSuspended());
        QCOMPARE(settle(), QStringList{plus(keyboardId)});
    }
};

QTEST_GUILESS_MAIN(TestDeviceDetector)
#include "tst_hid_device_detector.moc"

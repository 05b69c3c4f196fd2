// HID devices becoming protocols: detection, start-up, removal and quit,
// against emulated devices behind the real detector.

#include "EnumeratorBench.h"

#include "common/LogCapture.h"

#include "protocol/common/FeatureStacks.h"
#include "protocol/engine/RootFeature.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using DeviceProtocol::IProtocolPtr;
using Status = DeviceProtocol::IProtocol::Status;

namespace {

const char *const HidCategory = "tandem_protocol.enumerator.hid";

QString hidLine(const char *message)
{
    return QString::fromLatin1(HidCategory) + QStringLiteral(": ") + QString::fromLatin1(message);
}

const QUuid KeyboardId{QStringLiteral("{10000000-0000-0000-0000-000000000001}")};
const QUuid SecondKeyboardId{QStringLiteral("{10000000-0000-0000-0000-000000000002}")};
const QUuid MouseId{QStringLiteral("{20000000-0000-0000-0000-000000000001}")};

EmulatedHid keyboard(const QString &path = QStringLiteral("/dev/hidraw0"), const QUuid &id = KeyboardId)
{
    return {path, id, EnumeratorBench::KeyboardPid, 1, &Tandem::EmulatedDevices::keyboard()};
}

EmulatedHid mouse()
{
    return {QStringLiteral("/dev/hidraw5"), MouseId, EnumeratorBench::MousePid, 2, &Tandem::EmulatedDevices::mouse()};
}

// The keyboard plugged in and started, with a write under way on it that
// the test ends; no write where it did not start.
std::pair<std::shared_ptr<ITandemProtocol>, std::shared_ptr<HeldWrite>> keyboardWithAHeldWrite(EnumeratorBench &bench)
{
    bench.plug({keyboard()});
    if (!QTest::qWaitFor([&] { return bench.hid->protocols().size() == 1; }, 20000))
        return {};
    const auto protocol = std::dynamic_pointer_cast<ITandemProtocol>(bench.hid->protocols().at(0));
    if (!protocol)
        return {};
    const auto write = std::make_shared<HeldWrite>(protocol);
    protocol->addFeature(write);
    return {protocol, write};
}

} // namespace

class TestTandemHidProtocolEnumerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("tandem_protocol.enumerator.*.debug=true"));
    }

    // Plugged in: added, then initialised, with the container id as its id;
    // unplugged: removed; plugged again: a protocol anew under the same id.
    void plugUnplugReplug()
    {
        EnumeratorBench bench;
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        QSignalSpy initialized(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
        QSignalSpy removed(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved);

        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 20000);
        QCOMPARE(added.size(), 1);
        const auto first = added.at(0).at(0).value<IProtocolPtr>();
        QCOMPARE(first->id(), KeyboardId);
        QCOMPARE(first->status(), Status::Ok);
        QCOMPARE(bench.hid->protocols(), QList<IProtocolPtr>{first});

        bench.plug({});
        QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 15000);
        QCOMPARE(removed.at(0).at(0).value<IProtocolPtr>(), first);
        QVERIFY(bench.hid->protocols().isEmpty());

        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 2, 20000);
        const auto second = added.at(1).at(0).value<IProtocolPtr>();
        QVERIFY(second != first);
        QCOMPARE(second->id(), KeyboardId);
    }

    void reportSizesFollowTheUsage_data()
    {
        QTest::addColumn<bool>("longFrames");
        QTest::addColumn<int>("reportSize");
        QTest::newRow("usage 1") << false << 64;
        QTest::newRow("usage 2") << true << 512;
    }

    void reportSizesFollowTheUsage()
    {
        QFETCH(bool, longFrames);
        QFETCH(int, reportSize);
        EnumeratorBench bench;
        QSignalSpy initialized(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
        bench.plug({longFrames ? mouse() : keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 20000);
        const NvHid::HidDeviceParameters parameters = bench.lastParameters();
        QCOMPARE(parameters.outputReportSize, reportSize);
        QCOMPARE(parameters.inputReportSize, reportSize);
        QVERIFY(!parameters.reportId);
        QVERIFY(!parameters.sizesFromDevice);
    }

    // Each device is opened on its own interface, not on the first one of
    // its model.
    void twoDevicesOfOneModelStayTwo()
    {
        EnumeratorBench bench;
        QSignalSpy initialized(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
        bench.plug({keyboard(), keyboard(QStringLiteral("/dev/hidraw1"), SecondKeyboardId)});
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 2, 20000);
        QList<QString> paths = bench.openedPaths();
        std::sort(paths.begin(), paths.end());
        QCOMPARE(paths, (QList<QString>{QStringLiteral("/dev/hidraw0"), QStringLiteral("/dev/hidraw1")}));
        QVERIFY(bench.protocolOf(KeyboardId));
        QVERIFY(bench.protocolOf(SecondKeyboardId));

        // One of them goes, the other stays.
        bench.plug({keyboard(QStringLiteral("/dev/hidraw1"), SecondKeyboardId)});
        QTRY_VERIFY_WITH_TIMEOUT(!bench.protocolOf(KeyboardId), 15000);
        QVERIFY(bench.protocolOf(SecondKeyboardId));
    }

    // A model without a manifest is never opened.
    void deviceWithoutManifestIsIgnored()
    {
        EnumeratorBench bench;
        EmulatedHid unknown = keyboard();
        unknown.productId = 0x0BAD;
        bench.plug({unknown, mouse()});
        QTRY_VERIFY_WITH_TIMEOUT(bench.protocolOf(MouseId), 20000);
        QCOMPARE(bench.openedPaths(), QList<QString>{mouse().path});
    }

    // A device that cannot be opened: one warning, nothing announced.
    void openFailureIsLoggedAndAnnouncesNothing()
    {
        EnumeratorBench bench;
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        bench.failOpens = true;
        LogCapture log(HidCategory);
        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.openedPaths().size(), 1, 15000);
        // The warning ends the device's chain: nothing can be announced after it.
        QVERIFY(log.waitFor(hidLine("Cannot open HID device /dev/hidraw0"), 15000));
        QCOMPARE(log.messages(QtWarningMsg), QStringList{QStringLiteral("Cannot open HID device /dev/hidraw0")});
        QCOMPARE(added.size(), 0);
        QVERIFY(bench.hid->protocols().isEmpty());
    }

    // A slow start-up delay keeps the device pending until the checker's
    // next tick, also for a delay of 0.
    void slowStartupWaitsForTheChecker()
    {
        EnumeratorBench bench;
        QSignalSpy initialized(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
        LogCapture log(HidCategory);
        EmulatedHid slow = mouse();
        slow.productId = 0x2002;
        slow.usage = 1;
        bench.plug({slow});
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 20000);
        QVERIFY(log.waitFor(hidLine("Stop pending HID collections checker"), 15000));
        // Processed once, by the checker's tick: after it started, before it stopped.
        const QStringList lines = log.messages();
        const qsizetype scheduled =
            lines.indexOf(QRegularExpression(QStringLiteral("^Schedule DI\\{.* processing after 0ms$")));
        const qsizetype started = lines.indexOf(QStringLiteral("Start pending HID collections checker"));
        const qsizetype stopped = lines.indexOf(QStringLiteral("Stop pending HID collections checker"));
        const qsizetype processed = lines.indexOf(QRegularExpression(QStringLiteral("^Process .*$")));
        QCOMPARE(log.count(QStringLiteral("Process ")), 1);
        QVERIFY2(0 <= scheduled && scheduled < started && started < processed && processed < stopped,
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // A device unplugged before its delay is over is never opened.
    void pendingDeviceUnpluggedIsDropped()
    {
        EnumeratorBench bench;
        EmulatedHid slow = mouse();
        slow.productId = 0x2002;
        slow.usage = 1;
        LogCapture log(HidCategory);
        bench.plug({slow});
        QVERIFY(log.waitFor(hidLine("Start pending HID collections checker"), 15000));
        bench.plug({});
        // The checker stops at its first tick with nothing pending: no open can follow.
        QVERIFY(log.waitFor(hidLine("Stop pending HID collections checker"), 15000));
        QCOMPARE(log.count(QStringLiteral("Process ")), 0);
        QVERIFY(bench.openedPaths().isEmpty());
    }

    // A chain that ends after its device went, or after the device came back
    // and got a chain of its own, is dropped: one protocol, no assertion.
    void chainOutlivedByItsDeviceIsDropped()
    {
        EnumeratorBench bench;
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        bench.holdOpens = true;
        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.waitingOpens.load(), 1, 15000);
        bench.plug({});
        // The pass that saw the device go has posted its removal before the
        // later pass that sees it back.
        QVERIFY(bench.api.waitForPasses(1));
        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.waitingOpens.load(), 2, 15000);
        LogCapture log(HidCategory);
        bench.gate.release(2);
        QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 1, 20000);
        // Both chains are over once the outlived one was dropped.
        const QRegularExpression dropped(QStringLiteral("^Drop .* its device has gone$"));
        QVERIFY(TestSupport::waitUntil([&] { return !log.messages(QtInfoMsg).filter(dropped).isEmpty(); }, 20000));
        QCOMPARE(added.size(), 1);
        QCOMPARE(bench.hid->protocols().at(0)->id(), KeyboardId);
    }

    // A device whose session another program holds is announced as added
    // only; once the session is free, its features are attached and it is
    // announced as initialised.
    void busyDeviceIsInitialisedWhenItsSessionFrees()
    {
        EnumeratorBench bench;
        auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedDevices::keyboard());
        Tandem::TandemFacade otherProgram(transport);
        QVERIFY(TandemTest::succeeds(otherProgram.rootFeature()->openSession(0x0C0FFEE1, TD_Root_ClientType_Web)));
        bench.prepare(keyboard().path, transport);
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        QSignalSpy initialized(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolInitialized);
        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, 20000);
        const auto protocol = added.at(0).at(0).value<IProtocolPtr>();
        QCOMPARE(protocol->status(), Status::Busy);
        // Every frame the device sent so far, and what the host queued on it, handled.
        transport->waitForDelivery();
        QCoreApplication::processEvents();
        QCOMPARE(initialized.size(), 0);

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ITandemProtocol\\(.*\\) initialized$")));
        QVERIFY(TandemTest::succeeds(otherProgram.rootFeature()->closeSession()));
        QTRY_COMPARE_WITH_TIMEOUT(initialized.size(), 1, 20000);
        QCOMPARE(initialized.at(0).at(0).value<IProtocolPtr>(), protocol);
        QCOMPARE(protocol->status(), Status::Ok);
    }

    // Quit in every state of a device: cleanup ends with nothing left and
    // no assertion.
    void quitInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("nothing") << QStringLiteral("nothing");
        QTest::newRow("pending") << QStringLiteral("pending");
        QTest::newRow("opening") << QStringLiteral("opening");
        QTest::newRow("started") << QStringLiteral("started");
        QTest::newRow("unplugged") << QStringLiteral("unplugged");
    }

    void quitInEveryState()
    {
        QFETCH(QString, state);
        EnumeratorBench bench;
        QSignalSpy added(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded);
        QSignalSpy removed(bench.collection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved);
        if (state == QLatin1String("pending")) {
            EmulatedHid slow = mouse();
            slow.productId = 0x2002;
            slow.usage = 1;
            LogCapture log(HidCategory);
            bench.plug({slow});
            QVERIFY(log.waitFor(hidLine("Start pending HID collections checker"), 15000));
        } else if (state == QLatin1String("opening")) {
            bench.holdOpens = true;
            bench.plug({keyboard()});
            QTRY_COMPARE_WITH_TIMEOUT(bench.waitingOpens.load(), 1, 15000);
        } else if (state != QLatin1String("nothing")) {
            bench.plug({keyboard(), mouse()});
            QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 2, 20000);
            if (state == QLatin1String("unplugged")) {
                bench.plug({mouse()});
                QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 1, 15000);
            }
        }
        bench.quit();
        QCOMPARE(removed.size(), added.size());
    }

    // At quit every session is closed before its protocol leaves.
    void quitClosesTheSessions()
    {
        EnumeratorBench bench;
        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 1, 20000);
        const auto protocol = bench.hid->protocols().at(0);
        QSignalSpy removed(bench.hid.get(), &DeviceProtocol::IProtocolEnumerator::protocolRemoved);
        QTest::ignoreMessage(QtDebugMsg, "Cleanup...");
        QTest::ignoreMessage(QtDebugMsg, "Cleanup finished");
        bench.quit();
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).at(0).value<IProtocolPtr>(), protocol);
    }

    // A device's features are asked at once to end their writes; the device
    // stays listed, its session open, until they have, also when the
    // detector reports it gone meanwhile (its stop at a session lock does),
    // and is closed and removed then. A device detected after the cleanup,
    // as at the unlock, is started again.
    void cleanupWaitsForTheDevicesWrites()
    {
        EnumeratorBench bench;
        const auto [protocol, write] = keyboardWithAHeldWrite(bench);
        QVERIFY(write);
        QSignalSpy removed(bench.hid.get(), &DeviceProtocol::IProtocolEnumerator::protocolRemoved);
        QSignalSpy gone(bench.detector.get(), &NvHid::DeviceDetector::disconnected);
        const QFuture<std::true_type> cleaned = bench.hid->cleanup();
        QCOMPARE(write->asked, 1);
        bench.plug({});
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 20000);
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(removed.isEmpty());
        QCOMPARE(protocol->facade()->rootFeature()->sessionState(), TD_Root_SessionState_Active);
        write->release();
        QTRY_VERIFY_WITH_TIMEOUT(cleaned.isFinished(), 20000);
        QCOMPARE(removed.size(), 1);

        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 1, 20000);
        QVERIFY(bench.hid->protocols().at(0) != protocol);
    }

    // A session lock's cleanup still runs when the quit's begins: both end,
    // the device removed once; while either still runs no device detected
    // is started, also the moment the other has ended; after the last, a
    // device detected is started again.
    void overlappingCleanupsEndBoth()
    {
        EnumeratorBench bench;
        const auto [protocol, write] = keyboardWithAHeldWrite(bench);
        QVERIFY(write);
        QSignalSpy removed(bench.hid.get(), &DeviceProtocol::IProtocolEnumerator::protocolRemoved);
        QSignalSpy gone(bench.detector.get(), &NvHid::DeviceDetector::disconnected);
        LogCapture log(HidCategory);
        // The lock's detector, stopped, reports the keyboard gone.
        const QFuture<std::true_type> lock = bench.hid->cleanup();
        bench.plug({});
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 20000);
        const QFuture<std::true_type> quit = bench.hid->cleanup();

        // Whichever ends first, a mouse is detected in that very moment,
        // while the other still runs (both end on this thread); ignored, it
        // needs no interface of its own.
        NvHid::DeviceInstance arriving;
        arriving.containerId = MouseId;
        arriving.vendorId = EnumeratorBench::VendorId;
        arriving.productId = EnumeratorBench::MousePid;
        int detectedBetween = 0;
        const auto detectWhileRunning = [&](const QFuture<std::true_type> &other) {
            return [&, other](const QFuture<std::true_type> &) {
                if (other.isFinished())
                    return;
                ++detectedBetween;
                emit bench.detector->connected(arriving);
            };
        };
        FutureUtils::whenFinished(lock, detectWhileRunning(quit));
        FutureUtils::whenFinished(quit, detectWhileRunning(lock));
        write->release();
        QTRY_VERIFY_WITH_TIMEOUT(lock.isFinished() && quit.isFinished(), 20000);
        // Each ended whole: none of its steps was dropped for the other's.
        QVERIFY(!lock.isCanceled() && !quit.isCanceled());
        QCOMPARE(detectedBetween, 1);
        QCOMPARE(removed.size(), 1);
        const QRegularExpression ignored(QStringLiteral("^Ignore DI\\{.*%1.* during cleanup$")
                                             .arg(QRegularExpression::escape(MouseId.toString(QUuid::WithoutBraces))));
        QVERIFY2(!log.messages(QtInfoMsg).filter(ignored).isEmpty(), qPrintable(log.messages().join(u'\n')));

        bench.plug({keyboard()});
        QTRY_COMPARE_WITH_TIMEOUT(bench.hid->protocols().size(), 1, 20000);
        QVERIFY(bench.hid->protocols().at(0) != protocol);
    }
};

QTEST_GUILESS_MAIN(TestTandemHidProtocolEnumerator)
#include "tst_tandemhidprotocolenumerator.moc"

#include "ui/core/CoreTestSupport.h"
#include "ui/core/InactiveDeviceSessionModel.h"

#include <QTest>

using namespace Ui;
using CoreTest::Status;
using namespace std::chrono_literals;

namespace {

const QString plainText = QStringLiteral(
        "The device is currently used by another application. Please close it to proceed.");
const QString replugText = QStringLiteral(
        "The device is currently used by another application. Please close it and replug the device to proceed.");

// A clock the test moves.
struct Bench
{
    Bench()
        : model(devices.sharedList(), [this] { return now; })
    {
    }

    std::shared_ptr<Fakes::FakeProtocol> busy(const QString &model)
    {
        return devices.make(CoreTest::manifest(model), Status::Busy);
    }

    std::chrono::milliseconds now{0};
    CoreTest::FakeDevices devices;
    InactiveDeviceSessionModel model;
};

} // namespace

class tst_InactiveDeviceSessionModel : public QObject
{
    Q_OBJECT

private slots:
    void startupWindowIncludesItsEnd_data()
    {
        QTest::addColumn<int>("addedAtMs");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("at start") << 0 << true;
        QTest::newRow("10.0 s") << 10000 << true;
        QTest::newRow("10.001 s") << 10001 << false;
    }

    void startupWindowIncludesItsEnd()
    {
        QFETCH(int, addedAtMs);
        QFETCH(bool, recorded);
        Bench bench;
        bench.now = std::chrono::milliseconds(addedAtMs);
        QSignalSpy shown(&bench.model, &InactiveDeviceSessionModel::popupVisibleChanged);
        bench.devices.plug(bench.busy(QStringLiteral("Kestrel")));
        QCOMPARE(bench.model.popupVisible(), recorded);
        QCOMPARE(shown.size(), recorded ? 1 : 0);
        QCOMPARE(bench.model.popupMessage(), recorded ? plainText : QString());
        QVERIFY(!bench.model.errorMessageVisible());
    }

    void onlyBusyDevicesCount_data()
    {
        QTest::addColumn<Status>("status");
        QTest::newRow("Ok") << Status::Ok;
        QTest::newRow("FwVersionTooOld") << Status::FwVersionTooOld;
        QTest::newRow("ReplugRequired") << Status::ReplugRequired;
        QTest::newRow("Uninitialized") << Status::Uninitialized;
    }

    void onlyBusyDevicesCount()
    {
        QFETCH(Status, status);
        Bench bench;
        QSignalSpy message(&bench.model, &InactiveDeviceSessionModel::popupMessageChanged);
        const auto protocol = bench.devices.make(CoreTest::manifest("Kestrel"), status);
        bench.devices.plug(protocol);
        QVERIFY(!bench.model.popupVisible());
        QCOMPARE(message.size(), 0);
        // Busy only later: never looked at again.
        protocol->setStatus(Status::Busy);
        QVERIFY(!bench.model.popupVisible());
    }

    // The keyboard that needs a replug asks for it while it is recorded.
    void merlinAsksForReplugUntilItGoes()
    {
        Bench bench;
        const auto kestrel = bench.busy(QStringLiteral("Kestrel"));
        const auto merlin = bench.busy(QStringLiteral("Merlin"));
        bench.devices.plug(kestrel);
        QCOMPARE(bench.model.popupMessage(), plainText);
        bench.devices.plug(merlin);
        QCOMPARE(bench.model.popupMessage(), replugText);

        QSignalSpy shown(&bench.model, &InactiveDeviceSessionModel::popupVisibleChanged);
        bench.devices.unplug(merlin);
        QCOMPARE(bench.model.popupMessage(), plainText);
        QVERIFY(bench.model.popupVisible());
        QCOMPARE(shown.size(), 0);

        bench.devices.unplug(kestrel);
        QVERIFY(!bench.model.popupVisible());
        QCOMPARE(shown.size(), 1);
    }

    void recheckWhileBusyShowsTheErrorLine()
    {
        Bench bench;
        const auto first = bench.busy(QStringLiteral("Kestrel"));
        const auto second = bench.busy(QStringLiteral("Merlin"));
        bench.devices.plug(first);
        bench.devices.plug(second);
        QSignalSpy error(&bench.model, &InactiveDeviceSessionModel::errorMessageVisibleChanged);

        bench.model.recheck();
        QVERIFY(bench.model.popupVisible());
        QVERIFY(bench.model.errorMessageVisible());
        QCOMPARE(error.size(), 1);

        // One let go: still busy, message without the replug.
        second->setStatus(Status::Ok);
        bench.model.recheck();
        QVERIFY(bench.model.errorMessageVisible());
        QCOMPARE(bench.model.popupMessage(), plainText);

        first->setStatus(Status::Ok);
        bench.model.recheck();
        QVERIFY(!bench.model.popupVisible());
        QVERIFY(!bench.model.errorMessageVisible());
        QCOMPARE(error.size(), 2);
    }

    // The popup that hides takes its error line with it: a device held
    // later in the start-up window opens it without a stale error.
    void hidingClearsTheErrorLine()
    {
        Bench bench;
        const auto busy = bench.busy(QStringLiteral("Kestrel"));
        bench.devices.plug(busy);
        bench.model.recheck();
        QVERIFY(bench.model.errorMessageVisible());
        QSignalSpy error(&bench.model, &InactiveDeviceSessionModel::errorMessageVisibleChanged);
        bench.devices.unplug(busy);
        QVERIFY(!bench.model.popupVisible());
        QVERIFY(!bench.model.errorMessageVisible());
        QCOMPARE(error.size(), 1);

        bench.devices.plug(bench.busy(QStringLiteral("Merlin")));
        QVERIFY(bench.model.popupVisible());
        QVERIFY(!bench.model.errorMessageVisible());
    }

    // Unplugging one of two keeps the popup and its error line.
    void unplugOfOneKeepsTheErrorLine()
    {
        Bench bench;
        const auto first = bench.busy(QStringLiteral("Kestrel"));
        bench.devices.plug(first);
        bench.devices.plug(bench.busy(QStringLiteral("Merlin")));
        bench.model.recheck();
        bench.devices.unplug(first);
        QVERIFY(bench.model.popupVisible());
        QVERIFY(bench.model.errorMessageVisible());
    }

    void recheckWithoutSessionsSetsTheMessage()
    {
        Bench bench;
        QSignalSpy message(&bench.model, &InactiveDeviceSessionModel::popupMessageChanged);
        bench.model.recheck();
        QVERIFY(!bench.model.popupVisible());
        QVERIFY(!bench.model.errorMessageVisible());
        QCOMPARE(bench.model.popupMessage(), plainText);
        QCOMPARE(message.size(), 1);
    }

    void sameDeviceTwiceKeepsOneSession()
    {
        Bench bench;
        const auto busy = bench.busy(QStringLiteral("Kestrel"));
        const DeviceControllerPtr dev = bench.devices.plug(busy);
        emit bench.devices.list().deviceAdded(dev);
        bench.devices.unplug(busy);
        QVERIFY(!bench.model.popupVisible());
    }

    void unplugWithoutSessionChangesNothing()
    {
        Bench bench;
        const auto free = bench.devices.make(CoreTest::manifest("Kestrel"));
        bench.devices.plug(free);
        QSignalSpy shown(&bench.model, &InactiveDeviceSessionModel::popupVisibleChanged);
        QSignalSpy message(&bench.model, &InactiveDeviceSessionModel::popupMessageChanged);
        bench.devices.unplug(free);
        QCOMPARE(shown.size() + message.size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_InactiveDeviceSessionModel)
#include "tst_inactivedevicesessionmodel.moc"

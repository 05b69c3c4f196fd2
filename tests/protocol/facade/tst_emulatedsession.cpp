// End to end: a facade over an emulation transport, answered by the device
// emulator's session module.

#include "protocol/common/ProtocolTestBench.h"

#include "protocol/engine/RootFeature.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/Names.h"

#include "common/ThreadWakeups.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tandem;
using namespace TandemTest;

namespace {

// The session module's feature table, in its order.
const QList<QPair<int, int>> DeviceFeatures {
    { 1, 2 },  { 2, 1 },  { 3, 1 },  { 4, 1 },  { 6, 1 },  { 7, 1 },  { 16, 1 }, { 17, 1 }, { 18, 1 }, { 33, 1 },
    { 32, 1 }, { 8, 1 },  { 48, 1 }, { 49, 1 }, { 51, 1 }, { 50, 1 }, { 9, 1 },  { 10, 1 }, { 53, 1 },
};

} // namespace

class TestEmulatedSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionFromOpenToClose_data();
    void sessionFromOpenToClose();
    void keepAliveOnlyWhenIdle();
    void deviceErrorsReachTheCaller();
    void cutOffDeviceTakesNothing();
    void framesArriveFromTheTransportsOwnThread();
    void idleStackSleeps();
    void emulationFacade();
    void hubNodes();
};

void TestEmulatedSession::sessionFromOpenToClose_data()
{
    QTest::addColumn<quint16>("frameSize");
    QTest::addColumn<quint16>("responseCapacity");
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << quint16(61) << quint16(1024) << 1;
    QTest::newRow("pages of 10") << quint16(61) << quint16(21) << 2;
    // Small frames split the answers into several frames each way.
    QTest::newRow("16-byte frames, pages of 3") << quint16(16) << quint16(7) << 7;
}

void TestEmulatedSession::sessionFromOpenToClose()
{
    QFETCH(quint16, frameSize);
    QFETCH(quint16, responseCapacity);
    QFETCH(int, pages);
    auto transport = std::make_shared<TandemEmulationTransport>(
        EmulatedDevices::keyboard(), nullptr, TandemEmulationTransport::Options { frameSize, responseCapacity });
    TandemFacade facade(transport);
    RootFeature *root = facade.rootFeature();
    QSignalSpy sent(&facade, &TandemFacade::requestSended);

    auto opened = root->openSession(0xCAFE, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(opened));
    QCOMPARE(failureText(opened), QString());
    QCOMPARE(opened.result(), (OpenSessionResult { 1, TD_Root_SessionState_Active, 0 }));
    QCOMPARE(root->sessionId(), TD_SessionId(1));
    QCOMPARE(root->sessionTimeout(), TD_Root_SessionTimeout(0));

    auto version = root->getTandemVersion();
    QVERIFY(waitFor(version));
    QCOMPARE(version.result(), quint32(0x01000019));
    QCOMPARE(bcdVersionToString(version.result()), QStringLiteral("1.0.19"));

    sent.clear();
    auto features = root->getAllSupportedFeatures();
    QVERIFY(waitFor(features));
    QCOMPARE(failureText(features), QString());
    QList<QPair<int, int>> listed;
    for (const FeatureInfo &info : features.result())
        listed.append({ int(info.id), int(info.version) });
    QCOMPARE(listed, DeviceFeatures);
    QTRY_COMPARE(sent.count(), pages);

    auto active = root->getActiveSessionInfo();
    QVERIFY(waitFor(active));
    QCOMPARE(active.result(), (ActiveSessionInfo { 1, 0, TD_Root_ClientType_Dunmore }));

    auto closed = root->closeSession();
    QVERIFY(waitFor(closed));
    QCOMPARE(failureText(closed), QString());
    QCOMPARE(root->sessionId(), TD_SessionId(0));

    // The device counts session ids upwards.
    auto reopened = root->openSession(0xCAFF, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(reopened));
    QCOMPARE(reopened.result().sessionId, TD_SessionId(2));
}

void TestEmulatedSession::keepAliveOnlyWhenIdle()
{
    auto transport = std::make_shared<TandemEmulationTransport>(EmulatedDevices::mouse());
    TandemFacade facade(transport);
    RootFeature *root = facade.rootFeature();
    QVERIFY(waitFor(root->openSession(1, TD_Root_ClientType_Dunmore)));

    int keepAlives = 0;
    connect(&facade, &TandemFacade::responseReceived, this, [&](TD_FeatureId feature, TD_CommandId command) {
        if (feature == TD_FeatureId_Root && command == 3)
            ++keepAlives;
    });
    root->startPinger(std::chrono::milliseconds(150));

    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 700) {
        QVERIFY(waitFor(root->getTandemVersion()));
        spin(40);
    }
    QCOMPARE(keepAlives, 0);

    // Answered by the device, so the session stays usable.
    QVERIFY(waitUntil([&]() { return keepAlives >= 2; }, 2000));
    root->stopPinger();
    auto version = root->getTandemVersion();
    QVERIFY(waitFor(version));
    QCOMPARE(failureText(version), QString());
}

void TestEmulatedSession::deviceErrorsReachTheCaller()
{
    auto transport = std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard());
    TandemFacade facade(transport);
    ProbeFeature unknown(&facade, TD_FeatureId(11));

    QVERIFY(waitFor(facade.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore)));
    auto noFeature = unknown.sendRequest(1);
    QVERIFY(waitFor(noFeature));
    QCOMPARE(failureText(noFeature), QStringLiteral("InvalidStatusException{InvalidFeatureId}"));
    auto badSize = facade.rootFeature()->sendRequest(5, QByteArray("x"));
    QVERIFY(waitFor(badSize));
    QCOMPARE(failureText(badSize), QStringLiteral("InvalidStatusException{InvalidSize}"));
}

// Cut off as by a pulled cable: what the host writes then never reaches the
// device, which answers nothing, and the request runs out of time.
void TestEmulatedSession::cutOffDeviceTakesNothing()
{
    auto transport = std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard());
    TandemFacade facade(transport);
    QVERIFY(waitFor(facade.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore)));
    QSignalSpy received(transport.get(), &Transport::frameReceived);
    transport->cutOff();
    auto version = facade.rootFeature()->getTandemVersion();
    QVERIFY(waitFor(version, 30000));
    QVERIFY2(failureText(version).startsWith(QStringLiteral("RequestTimeout{")), qPrintable(failureText(version)));
    QCOMPARE(received.count(), 0);
}

void TestEmulatedSession::framesArriveFromTheTransportsOwnThread()
{
    auto transport = std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard());
    QSet<QThread *> threads;
    std::mutex lock;
    connect(transport.get(), &Transport::frameReceived, this,
            [&]() {
                std::lock_guard guard(lock);
                threads.insert(QThread::currentThread());
            },
            Qt::DirectConnection);
    TandemFacade facade(transport);
    QVERIFY(waitFor(facade.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore)));
    QVERIFY(waitFor(facade.rootFeature()->getTandemVersion()));

    std::lock_guard guard(lock);
    QCOMPARE(threads.size(), 1);
    QVERIFY(!threads.contains(QThread::currentThread()));
}

// With no request on the wire neither the adapter's thread (its time-out
// check runs only while one is) nor the device's reader wakes.
void TestEmulatedSession::idleStackSleeps()
{
    const QList<qint64> adapters = TestSupport::threadsNamed(QStringLiteral("TandemAdapter"));
    const QList<qint64> readers = TestSupport::threadsNamed(QStringLiteral("EmulationReader"));
    auto transport = std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard());
    TandemFacade facade(transport);
    RootFeature *root = facade.rootFeature();
    QVERIFY(waitFor(root->openSession(1, TD_Root_ClientType_Dunmore)));
    QVERIFY(waitFor(root->getTandemVersion()));

    const auto adapter = TestSupport::newThreadNamed(QStringLiteral("TandemAdapter"), adapters);
    const auto reader = TestSupport::newThreadNamed(QStringLiteral("EmulationReader"), readers);
    QVERIFY(adapter && reader);
    // The check the last request armed runs once more within a second,
    // finds nothing on the wire and stops.
    TestSupport::sleepWatching(1500);
    QCOMPARE(TestSupport::wakeUpsWhileIdle({*adapter, *reader}), 0);

    // And the next request is answered as ever.
    QVERIFY(waitFor(root->getTandemVersion()));
}

void TestEmulatedSession::emulationFacade()
{
    auto keyboard = std::make_shared<TandemEmulationTransport>(EmulatedDevices::keyboard());
    TandemEmulationFacade *emulation = keyboard->emulationFacade();
    QVERIFY(emulation);
    QVERIFY(emulation->device());
    QVERIFY(emulation->nodes().isEmpty());
    QVERIFY(!emulation->deviceNode(1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, emulation->emulateSensorValue(0, TD_NumericType(11), 1.0));
    emulation->emulatePairingStateChange(1, QString()); // not pairing: ignored

    // Devices share nothing: a second one opens its own first session.
    auto mouse = std::make_shared<TandemEmulationTransport>(EmulatedDevices::mouse());
    TandemFacade first(keyboard);
    TandemFacade second(mouse);
    auto a = first.rootFeature()->openSession(1, TD_Root_ClientType_Dunmore);
    auto b = second.rootFeature()->openSession(2, TD_Root_ClientType_Dunmore);
    QVERIFY(waitFor(a) && waitFor(b));
    QCOMPARE(a.result().sessionId, TD_SessionId(1));
    QCOMPARE(b.result().sessionId, TD_SessionId(1));

    // Destroying a handle leaves the device alone.
    {
        TandemEmulationFacade handle(emulation->device());
    }
    QVERIFY(waitFor(first.rootFeature()->getTandemVersion()));
}

void TestEmulatedSession::hubNodes()
{
    auto hub = std::make_shared<TandemEmulationTransport>(EmulatedDevices::hub(), &EmulatedDevices::hubNodes());
    TandemEmulationFacade *emulation = hub->emulationFacade();
    QCOMPARE(emulation->nodes(), (QList<EmulatedHubNode> { { 1, 0x1001, 1 }, { 2, 0x2001, 1 } }));
    QVERIFY(emulation->deviceNode(2));
    QVERIFY(emulation->deviceNode(2) != emulation->deviceNode(1));
    QVERIFY(!emulation->deviceNode(3));

    emulation->emulateNodeConnectionChange(2, 0);
    QCOMPARE(emulation->nodes().at(1).connected, quint8(0));
    QVERIFY(emulation->deviceNode(2)); // still there, disconnected
    emulation->emulateNodeConnectionChange(2, 1);
    QCOMPARE(emulation->nodes().at(1).connected, quint8(1));
}

QTEST_GUILESS_MAIN(TestEmulatedSession)
#include "tst_emulatedsession.moc"

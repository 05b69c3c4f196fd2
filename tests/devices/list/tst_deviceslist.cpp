// The devices list itself: adoption of an enumerator's devices, what the
// filters select, the lookups, and the list order across re-announcements.

#include "ListBench.h"

#include <QSignalSpy>
#include <QTest>

using ListBench::Bench;

class TestDevicesList : public QObject
{
    Q_OBJECT

private slots:
    void adoptsHeldDevicesAddedFirstThenInitialized();
    void adoptsNothingFromAnEmptyEnumerator();
    void filters();
    void lookups();
    void reannouncedDeviceMovesToTheEnd();
    void replacedObjectIsFoundByIdentifier();
};

void TestDevicesList::adoptsHeldDevicesAddedFirstThenInitialized()
{
    Bench bench;
    bench.run("+simple#1 +simple#2@T !simple#2@T");
    const QList<DeviceControllerPtr> held = bench.simple.devices(DevicesList::Initialized | DevicesList::NotInitialized);

    DevicesList late;
    QStringList events;
    for (auto [signal, name] : {std::pair{&DevicesList::devicePreAdded, "pre+"}, {&DevicesList::deviceAdded, "add"},
                                {&DevicesList::deviceInitialized, "init"}})
        connect(&late, signal, this, [&events, &bench, name = QString::fromLatin1(name)](const DeviceControllerPtr &d) {
            events.append(name + QLatin1Char(' ') + bench.label(d));
        });
    late.addEnumerator(&bench.simple);

    const QString first = bench.label(held.at(0));
    const QString second = bench.label(held.at(1));
    const QString initialized = bench.label(bench.list.device(bench.protocol("simple#2@T")->id()));
    QCOMPARE(events, (QStringList{"pre+ " + first, "add " + first, "pre+ " + second, "add " + second,
                                  "init " + initialized}));
    QCOMPARE(late.devices(DevicesList::Initialized | DevicesList::NotInitialized), held);
}

void TestDevicesList::adoptsNothingFromAnEmptyEnumerator()
{
    Bench bench;
    DevicesList late;
    QSignalSpy added(&late, &DevicesList::devicePreAdded);
    late.addEnumerator(&bench.wireless);
    QCOMPARE(added.count(), 0);
}

void TestDevicesList::filters()
{
    Bench bench;
    bench.run("+simple#1 +simple#2 !simple#2 +simple#3");
    const auto id = [&](const char *name) { return bench.list.device(bench.protocol(name)->id()); };
    QCOMPARE(bench.list.devices({}), QList<DeviceControllerPtr>{});
    QCOMPARE(bench.list.devices(DevicesList::Initialized), QList<DeviceControllerPtr>{id("simple#2")});
    QCOMPARE(bench.list.devices(DevicesList::NotInitialized), (QList<DeviceControllerPtr>{id("simple#1"), id("simple#3")}));
    QCOMPARE(bench.list.devices(DevicesList::Initialized | DevicesList::NotInitialized),
             (QList<DeviceControllerPtr>{id("simple#1"), id("simple#2"), id("simple#3")}));
}

void TestDevicesList::lookups()
{
    Bench bench;
    bench.run("+simple@X +simple@Y +mouse-usb@X");
    const DeviceControllerPtr x = bench.list.device(bench.protocol("simple@X")->id());
    const DeviceControllerPtr y = bench.list.device(bench.protocol("simple@Y")->id());
    QVERIFY(x && y && x != y);
    QCOMPARE(bench.list.device(QUuid::createUuid()), DeviceControllerPtr());
    QCOMPARE(bench.list.device(ListBench::SimpleId, QStringLiteral("Y")), y);
    QCOMPARE(bench.list.device(ListBench::SimpleId, QString()), x); // the first announced
    QCOMPARE(bench.list.device(ListBench::SimpleId, QStringLiteral("y")), DeviceControllerPtr());
    QCOMPARE(bench.list.device(ListBench::SimpleId, QStringLiteral("Z")), DeviceControllerPtr());
    QCOMPARE(bench.list.device(ListBench::PlainId, QString()), DeviceControllerPtr());
    QCOMPARE(bench.list.device(ListBench::MouseId, QStringLiteral("X"))->modelName(), QStringLiteral("Mouse"));
}

void TestDevicesList::reannouncedDeviceMovesToTheEnd()
{
    Bench bench;
    bench.run("main=Ok partA=Ok partB=Ok +partA +partB +main +simple");
    const DeviceControllerPtr composite = bench.list.device(bench.protocol("main")->id());
    bench.run("-partB");
    const QList<DeviceControllerPtr> all = bench.list.devices(DevicesList::Initialized | DevicesList::NotInitialized);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.last(), composite);
    QVERIFY(!bench.list.devices(DevicesList::Initialized).contains(composite));
}

void TestDevicesList::replacedObjectIsFoundByIdentifier()
{
    QList<bool> foundDuring; // outlives the bench, whose removals at the end still reach it
    Bench bench;
    bench.run("mouse-node=Ok +mouse-node");
    const Global::DeviceId id = bench.protocol("mouse-node")->id();
    const DeviceControllerPtr before = bench.list.device(id);
    connect(&bench.list, &DevicesList::deviceRemoved, this, [&] { foundDuring.append(bool(bench.list.device(id))); });
    connect(&bench.list, &DevicesList::devicePreAdded, this, [&] { foundDuring.append(bool(bench.list.device(id))); });
    bench.run("mouse-usb=Ok +mouse-usb");
    const DeviceControllerPtr after = bench.list.device(id);
    QVERIFY(after && after != before);
    QCOMPARE(after->id(), id);
    QCOMPARE(foundDuring, (QList<bool>{false, false}));
}

QTEST_GUILESS_MAIN(TestDevicesList)
#include "tst_deviceslist.moc"

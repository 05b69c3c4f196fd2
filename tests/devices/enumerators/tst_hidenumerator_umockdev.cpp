// One device from its hidraw node to an open session over the real hidapi:
// the node is a fake one, and what is written to it goes to an emulated
// device, whose answers come back through the node.

#include "HidrawBench.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/tandem/ITandemProtocol.h"
#include "protocol/emulation/EmulatedModels.h"

#include <QSignalSpy>
#include <QTest>

using DeviceProtocol::IProtocolPtr;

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
    QString plugInKeyboard(HidTestBed &bed, const QString &busAndPorts)
    {
        return plugInTandemDevice(bed, busAndPorts, 0x1001, 1, &m_node);
    }

    std::shared_ptr<TandemHidProtocolEnumerator> hidEnumerator() { return m_path.start(); }

    QString m_node;
    HidPath m_path{QStringLiteral(TAVRIN_ENUMERATOR_MANIFESTS)};
};

QTEST_GUILESS_MAIN(TestHidEnumeratorUmockdev)
#include "tst_hidenumerator_umockdev.moc"

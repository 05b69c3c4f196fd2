#include "hid/HidDevice.h"

#include "hid/FakeHidApi.h"
#include "common/LogCapture.h"

#include <QMetaEnum>
#include <QtTest>

Q_DECLARE_METATYPE(FakeHidApi::ReadResult)
Q_DECLARE_METATYPE(std::optional<quint8>)

using NvHid::HidDevice;
using NvHid::HidDeviceParameters;
using NvHid::UsbEndpoint;

class TestHidDevice : public QObject
{
    Q_OBJECT

private:
    FakeHidApi api;

    const UsbEndpoint endpoint{0xff00, 1, QStringLiteral("/dev/hidraw3")};

    std::shared_ptr<HidDevice> openDevice(HidDeviceParameters parameters, NvHid::HidReportLengths lengths = {})
    {
        FakeHidApi::Node node;
        node.info = FakeHidApi::usbInfo(endpoint.path, endpoint.usagePage, endpoint.usage);
        node.lengths = lengths;
        api.setNodes({node});
        return HidDevice::open(endpoint, parameters, api);
    }

private slots:
    void endpointDebugForm()
    {
        QString text;
        QDebug(&text) << UsbEndpoint{0xff00, 2, QStringLiteral("/dev/hidraw0")} << UsbEndpoint{0x1, 12, QString()};
        QCOMPARE(text, QStringLiteral("USB(UP=0xff00, U=2, path=/dev/hidraw0) USB(UP=0x0001, U=12, path=) "));
    }

    void endpointEquality()
    {
        const UsbEndpoint a{0xff00, 1, QStringLiteral("p")};
        QVERIFY(a == (UsbEndpoint{0xff00, 1, QStringLiteral("p")}));
        QVERIFY(a != (UsbEndpoint{0xff01, 1, QStringLiteral("p")}));
        QVERIFY(a != (UsbEndpoint{0xff00, 2, QStringLiteral("p")}));
        QVERIFY(a != (UsbEndpoint{0xff00, 1, QStringLiteral("q")}));
        QVERIFY(UsbEndpoint{} == (UsbEndpoint{0, 0, QString()}));
    }

    void errorNamesAreRegistered()
    {
        const QMetaEnum meta = QMetaEnum::fromType<HidDevice::Error>();
        QCOMPARE(meta.valueToKey(HidDevice::InvalidDevice), "InvalidDevice");
        QCOMPARE(meta.valueToKey(HidDevice::NativeError), "NativeError");
        QCOMPARE(int(HidDevice::InvalidReportSize), 1);
        QCOMPARE(int(HidDevice::Timeout), 2);
    }

    void openFailsQuietly()
    {
        LogCapture log("nv_hid.dev");
        FakeHidApi::Node node;
        node.info = FakeHidApi::usbInfo(endpoint.path, 0xff00, 1);
        node.opens = false;
        api.setNodes({node});
        QVERIFY(!HidDevice::open(endpoint, {}, api));
        QVERIFY(log.messages().isEmpty());
    }

    void writePutsReportIdInFront_data()
    {
        QTest::addColumn<std::optional<quint8>>("reportId");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no report id") << std::optional<quint8>() << QByteArray::fromHex("00010203");
        QTest::newRow("report id 5") << std::optional<quint8>(5) << QByteArray::fromHex("05010203");
    }

    void writePutsReportIdInFront()
    {
        QFETCH(std::optional<quint8>, reportId);
        QFETCH(QByteArray, expected);

        HidDeviceParameters parameters;
        parameters.reportId = reportId;
        parameters.outputReportSize = 3;
        parameters.inputReportSize = 3;
        const auto device = openDevice(parameters);
        QVERIFY(device);
        QCOMPARE(device->reportId(), reportId);
        QCOMPARE(device->usage(), quint16(1));

        QVERIFY(device->write(QByteArray::fromHex("010203")).has_value());
        QCOMPARE(api.lastHandle()->writes, QList<QByteArray>{expected});
    }

    void writeErrorIsNativeError()
    {
        HidDeviceParameters parameters;
        parameters.outputReportSize = 2;
        const auto device = openDevice(parameters);
        api.lastHandle()->writeResult = -1;
        api.lastHandle()->errorText = QStringLiteral("Broken pipe");

        LogCapture log("nv_hid.dev");
        const auto result = device->write(QByteArray(2, 'x'));
        QVERIFY(!result);
        QCOMPARE(result.error(), HidDevice::NativeError);
        QCOMPARE(log.messages(QtWarningMsg), QStringList{QStringLiteral("Writing error: \"Broken pipe\"")});
    }

    void sizesFromDevice_data()
    {
        QTest::addColumn<quint16>("outputLength");
        QTest::addColumn<quint16>("inputLength");
        QTest::addColumn<quint16>("outputSize");
        QTest::addColumn<quint16>("inputSize");
        QTest::newRow("65 and 65") << quint16(65) << quint16(65) << quint16(64) << quint16(64);
        QTest::newRow("0 and 0") << quint16(0) << quint16(0) << quint16(0) << quint16(0);
        QTest::newRow("33 and 0") << quint16(33) << quint16(0) << quint16(32) << quint16(0);
    }

    void sizesFromDevice()
    {
        QFETCH(quint16, outputLength);
        QFETCH(quint16, inputLength);
        QFETCH(quint16, outputSize);
        QFETCH(quint16, inputSize);

        HidDeviceParameters parameters;
        parameters.outputReportSize = 7;
        parameters.inputReportSize = 9;
        parameters.sizesFromDevice = true;
        LogCapture log("nv_hid.dev");
        const auto device = openDevice(parameters, {outputLength, inputLength});
        QVERIFY(device);
        QCOMPARE(device->outputReportSize(), outputSize);
        QCOMPARE(device->inputReportSize(), inputSize);
        QCOMPARE(log.messages(QtInfoMsg).value(0),
                 QStringLiteral("Opened USB(UP=0xff00, U=1, path=/dev/hidraw3) OUT: %1 IN: %2").arg(outputSize).arg(inputSize));
    }

    void sizesAsGiven()
    {
        HidDeviceParameters parameters;
        parameters.outputReportSize = 7;
        parameters.inputReportSize = 9;
        LogCapture log("nv_hid.dev");
        const auto device = openDevice(parameters, {65, 65});
        QCOMPARE(device->outputReportSize(), quint16(7));
        QCOMPARE(device->inputReportSize(), quint16(9));
        QCOMPARE(log.messages(QtInfoMsg), QStringList{QStringLiteral("Opened USB(UP=0xff00, U=1, path=/dev/hidraw3)")});
    }

    void read_data()
    {
        QTest::addColumn<FakeHidApi::ReadResult>("script");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("warnings");

        const QByteArray full = QByteArray::fromHex("0a0b0c0d");
        QTest::newRow("full report") << FakeHidApi::ReadResult{4, full, {}} << full << -1 << QStringList();
        QTest::newRow("nothing within the time-out")
            << FakeHidApi::ReadResult{0, {}, {}} << QByteArray() << int(HidDevice::Timeout) << QStringList();
        QTest::newRow("error text Success")
            << FakeHidApi::ReadResult{-1, {}, QStringLiteral("Success")} << QByteArray() << int(HidDevice::Timeout)
            << QStringList();
        QTest::newRow("other error")
            << FakeHidApi::ReadResult{-1, {}, QStringLiteral("No such device")} << QByteArray()
            << int(HidDevice::NativeError) << QStringList{QStringLiteral("Reading error: \"No such device\"")};
        QTest::newRow("short report")
            << FakeHidApi::ReadResult{2, QByteArray::fromHex("0a0b"), {}} << QByteArray()
            << int(HidDevice::InvalidReportSize)
            << QStringList{QStringLiteral("Reading size mismatch. Expected: 4 Actual: 2")};
    }

    void read()
    {
        QFETCH(FakeHidApi::ReadResult, script);
        QFETCH(QByteArray, report);
        QFETCH(int, error);
        QFETCH(QStringList, warnings);

        HidDeviceParameters parameters;
        parameters.outputReportSize = 4;
        parameters.inputReportSize = 4;
        const auto device = openDevice(parameters);
        api.lastHandle()->reads.push_back(script);

        LogCapture log("nv_hid.dev");
        const auto result = device->read(50);
        if (error < 0) {
            QVERIFY(result.has_value());
            QCOMPARE(*result, report);
        } else {
            QVERIFY(!result.has_value());
            QCOMPARE(int(result.error()), error);
        }
        QCOMPARE(log.messages(QtWarningMsg), warnings);
    }

    void closesOnceAndThenRefuses()
    {
        HidDeviceParameters parameters;
        parameters.outputReportSize = 1;
        parameters.inputReportSize = 1;
        LogCapture log("nv_hid.dev");
        auto device = openDevice(parameters);
        const auto handle = api.lastHandle();

        device->close();
        QCOMPARE(handle->closes, 1);
        QCOMPARE(device->read(10).error(), HidDevice::InvalidDevice);
        QCOMPARE(device->write(QByteArray(1, 'x')).error(), HidDevice::InvalidDevice);
        QVERIFY(handle->writes.isEmpty());

        device.reset();
        QCOMPARE(handle->closes, 1);
        QCOMPARE(log.count(QStringLiteral("Close ")), 1);
    }

    void destructionCloses()
    {
        LogCapture log("nv_hid.dev");
        auto device = openDevice({});
        const auto handle = api.lastHandle();
        std::shared_ptr<HidDevice> share = device;
        device.reset();
        QCOMPARE(handle->closes, 0);
        share.reset();
        QCOMPARE(handle->closes, 1);
        QCOMPARE(log.messages(QtInfoMsg).last(), QStringLiteral("Close  USB(UP=0xff00, U=1, path=/dev/hidraw3)"));
        QCOMPARE(log.count(QStringLiteral("Close ")), 1);
    }
};

QTEST_GUILESS_MAIN(TestHidDevice)
#include "tst_hid_device.moc"

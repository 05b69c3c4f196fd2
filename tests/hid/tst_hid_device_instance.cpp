#include "hid/DeviceInstance.h"

#include <QtTest>

using NvHid::DeviceInstance;

class TestDeviceInstance : public QObject
{
    Q_OBJECT

private slots:
    void debugForm_data()
    {
        QTest::addColumn<DeviceInstance>("instance");
        QTest::addColumn<QString>("text");

        DeviceInstance keyboard;
        keyboard.vendorId = 0x1A2B;
        keyboard.productId = 0x00C3;
        keyboard.product = QStringLiteral("Kb");
        keyboard.containerId = QUuid(QStringLiteral("{6B1F0C2E-94D3-4A57-8E21-3C5D7A90B418}"));
        keyboard.interfaces = {NvHid::UsbEndpoint{0xff00, 1, QStringLiteral("/dev/hidraw0")}};
        QTest::newRow("keyboard") << keyboard
                                  << QStringLiteral("DI{VID:0x1a2b PID:0x00c3 UUID:{6b1f0c2e-94d3-4a57-8e21-3c5d7a90b418} Kb}");
        QTest::newRow("default") << DeviceInstance()
                                 << QStringLiteral("DI{VID:0x0000 PID:0x0000 UUID:{00000000-0000-0000-0000-000000000000} }");

        DeviceInstance percent;
        percent.product = QStringLiteral("50%1 off");
        QTest::newRow("product kept as it is")
            << percent << QStringLiteral("DI{VID:0x0000 PID:0x0000 UUID:{00000000-0000-0000-0000-000000000000} 50%1 off}");
    }

    void debugForm()
    {
        QFETCH(DeviceInstance, instance);
        QFETCH(QString, text);
        QCOMPARE(instance.toString(), text);

        QString streamed;
        QDebug(&streamed) << instance;
        QCOMPARE(streamed, text + QLatin1Char(' '));
    }

    void copyKeepsItsInterfaces()
    {
        DeviceInstance original;
        original.interfaces = {NvHid::UsbEndpoint{0xff00, 1, QStringLiteral("a")}};
        const DeviceInstance copy = original;
        original.interfaces.append(NvHid::UsbEndpoint{0xff00, 2, QStringLiteral("b")});
        original.product = QStringLiteral("changed");
        QCOMPARE(copy.interfaces.size(), 1);
        QVERIFY(copy.product.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceInstance)
#include "tst_hid_device_instance.moc"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/InMemoryMouseSettings.h"
#include "platform/fake/FakeSystemControls.h"
#include "services/system/SystemSettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Platform;
using SystemSettings::MouseSystemSettingsController;

namespace {
// Counts the setters the controller calls.
class CountingMouseSettings : public InMemoryMouseSettings
{
public:
    bool setPointerSpeed(int speed) override
    {
        pointerWrites.append(speed);
        return InMemoryMouseSettings::setPointerSpeed(speed);
    }
    bool setDoubleClickTime(int ms) override
    {
        timeWrites.append(ms);
        return InMemoryMouseSettings::setDoubleClickTime(ms);
    }
    std::optional<int> pointerSpeed() override
    {
        return unreadable ? std::nullopt : InMemoryMouseSettings::pointerSpeed();
    }
    QList<int> pointerWrites;
    QList<int> timeWrites;
    bool unreadable = false;
};
} // namespace

class TestSystemSettings : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickConversions_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("speedBack");
        QTest::newRow("slowest") << 1 << 900 << 1;
        QTest::newRow("middle") << 7 << 480 << 7;
        QTest::newRow("fastest") << 11 << 200 << 11;
        QTest::newRow("below range") << 0 << 900 << 1;
        QTest::newRow("above range") << 12 << 200 << 11;
    }
    void doubleClickConversions()
    {
        QFETCH(int, speed);
        QFETCH(int, time);
        QFETCH(int, speedBack);
        QCOMPARE(SystemSettings::doubleClickTimeFromSpeed(speed), time);
        QCOMPARE(SystemSettings::doubleClickSpeedFromTime(time), speedBack);
    }
    void speedFromTime_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("speed");
        QTest::newRow("between steps: the lower speed") << 500 << 6;
        QTest::newRow("faster than the range") << 100 << 11;
        QTest::newRow("slower than the range") << 1500 << 1;
    }
    void speedFromTime()
    {
        QFETCH(int, time);
        QFETCH(int, speed);
        QCOMPARE(SystemSettings::doubleClickSpeedFromTime(time), speed);
    }

    void airplaneMode()
    {
        FakeRadioControl radios;
        LogCapture logs("system_settings.radio");
        QVERIFY(SystemSettings::toggleAirplaneMode(radios));
        QVERIFY(!radios.on);
        QVERIFY(SystemSettings::toggleAirplaneMode(radios));
        QVERIFY(radios.on);
        QCOMPARE(logs.messages(), (QStringList {"Change AirplaneMode: Off -> On", "Change AirplaneMode: On -> Off"}));
    }
    void airplaneModeFailures_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no radio control") << false << true << "Failed to init RadioManagementAPI";
        QTest::newRow("state unreadable") << true << false << "Failed to get SystemRadioState";
        QTest::newRow("write refused") << true << true << "";
    }
    void airplaneModeFailures()
    {
        QFETCH(bool, available);
        QFETCH(bool, readable);
        QFETCH(QString, warning);
        FakeRadioControl radios;
        radios.available = available;
        radios.readable = readable;
        radios.writable = false;
        LogCapture logs("system_settings.radio");
        QVERIFY(!SystemSettings::toggleAirplaneMode(radios));
        QCOMPARE(logs.messages(QtWarningMsg), warning.isEmpty() ? QStringList {} : QStringList {warning});
    }

    void audioOutput()
    {
        FakeAudioOutputs outputs;
        QVERIFY(SystemSettings::setDefaultAudioOutput(outputs, "alsa_output.usb-1"));
        outputs.accept = false;
        QVERIFY(!SystemSettings::setDefaultAudioOutput(outputs, "alsa_output.usb-2"));
        QCOMPARE(outputs.requested, (QByteArrayList {"alsa_output.usb-1", "alsa_output.usb-2"}));
    }

    void restartIsNotOffered() { QVERIFY(!restartWindows()); }

    void mouseControllerFollowsTheSystem()
    {
        auto settings = std::make_shared<CountingMouseSettings>();
        MouseSystemSettingsController controller(nullptr, settings);
        QCOMPARE(controller.pointerSpeed(), 10);
        QCOMPARE(controller.doubleClickSpeed(), 6);  // 500 ms
        QSignalSpy pointer(&controller, &MouseSystemSettingsController::pointerSpeedChanged);
        QSignalSpy doubleClick(&controller, &MouseSystemSettingsController::doubleClickSpeedChanged);

        controller.setPointerSpeed(10);  // the cached value: no call
        QVERIFY(settings->pointerWrites.isEmpty());
        controller.setPointerSpeed(15);
        QCOMPARE(controller.pointerSpeed(), 10);  // not before the news arrives
        QCOMPARE(pointer.count(), 0);
        QVERIFY(pointer.wait(1000));
        QCOMPARE(pointer[0][0].toInt(), 15);

        controller.setDoubleClickSpeed(0);
        QCOMPARE(settings->timeWrites, QList<int> {900});
        QVERIFY(doubleClick.wait(1000));
        QCOMPARE(doubleClick[0][0].toInt(), 1);

        // Repeated news for one change: one signal. News told on this
        // thread is handled as it is told.
        settings->announce(MouseSetting::PointerSpeed);
        settings->announce(MouseSetting::Other);
        QCoreApplication::processEvents();
        QCOMPARE(pointer.count(), 1);
    }

    void resetToDefault()
    {
        auto settings = std::make_shared<CountingMouseSettings>();
        MouseSystemSettingsController controller(nullptr, settings);
        controller.resetToDefault();  // pointer speed already 10
        QVERIFY(settings->pointerWrites.isEmpty());
        QCOMPARE(settings->timeWrites, QList<int> {480});
    }

    void unreadablePointerSpeed()
    {
        auto settings = std::make_shared<CountingMouseSettings>();
        settings->unreadable = true;
        LogCapture logs("system_settings.mouse_controller");
        MouseSystemSettingsController controller(nullptr, settings);
        QCOMPARE(controller.pointerSpeed(), 0);
        QCOMPARE(logs.messages(), QStringList {"Failed to read system pointer speed"});
    }
};

QTEST_GUILESS_MAIN(TestSystemSettings)
#include "tst_system_settings.moc"

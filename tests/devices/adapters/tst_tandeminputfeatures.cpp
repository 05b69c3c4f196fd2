// The keyboard and polling-rate adapters end to end: factory, adapters,
// keyboard and USB-device features, emulation transport and the emulator.

#include "AdapterStack.h"
#include "EmulatedDeviceStack.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemKeyboardFeature.h"
#include "devices/adapters/TandemPollingRateFeature.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/common/TappedWire.h"
#include "protocol/features/UsbDeviceFeature.h"

#include <QSignalSpy>
#include <QTest>

using AdapterTest::AdapterStack;
using DeviceManifest::FeatureId;
using DeviceProtocol::Keyboard::GameModeFlag;
using DeviceProtocol::Keyboard::GameModeFlags;
using DeviceProtocol::Keyboard::GameModeState;
using Status = DeviceProtocol::IProtocol::Status;
using TandemTest::resultOf;
using TandemTest::succeeds;

class TandemInputFeaturesTest : public QObject
{
    Q_OBJECT

private slots:
    void keyboardInitAndWrites();
    void keyboardQuickChangesBothWritten();
    void keyboardLateEchoesChangeNothing();
    void keyboardStateNotifications();
    void pollingRateNotifications();
    void pollingRateInitAndChange();
    void pollingRateChangeBackBeforeAnswer();
    void pollingRateOnItsWayNotWrittenAgain();
    void initFailuresNeedReset();
};

void TandemInputFeaturesTest::keyboardInitAndWrites()
{
    AdapterStack stack;
    QVERIFY(stack.ready);
    // Caps Lock has no program flag: it is dropped on reading and cleared on writing.
    QVERIFY(succeeds(stack.facade()->keyboardFeature()->setConfig(Tandem::KeyboardConfig {0x11})));
    QVERIFY(stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto keyboard = stack.feature<TandemKeyboardFeature>(FeatureId::Keyboard);
    QVERIFY(keyboard);
    QCOMPARE(keyboard->gameModeFlags(), GameModeFlags(GameModeFlag::DisabledShiftTab));
    QCOMPARE(keyboard->gameModeState(), GameModeState::Off);

    QSignalSpy changed(keyboard.get(), &DeviceProtocol::IKeyboard::configChanged);
    stack.log->clear();
    keyboard->setGameModeFlags(GameModeFlags(GameModeFlag::DisabledShiftTab) | GameModeFlag::DisabledAltF4);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(keyboard->gameModeFlags(), GameModeFlags(GameModeFlag::DisabledShiftTab) | GameModeFlag::DisabledAltF4);
    QCOMPARE(resultOf(stack.facade()->keyboardFeature()->getConfig()).flags, quint8(0x03));
    // The same flags again send nothing.
    keyboard->setGameModeFlag(GameModeFlag::DisabledAltF4, true);
    stack.settle();
    QCOMPARE(stack.sent(TD_FeatureId_Keyboard, TD_Keyboard_Command_SetConfig), 1);
}

// The second change starts from the first, not from the last confirmed set.
void TandemInputFeaturesTest::keyboardQuickChangesBothWritten()
{
    AdapterStack stack;
    QVERIFY(stack.ready && stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto keyboard = stack.feature<TandemKeyboardFeature>(FeatureId::Keyboard);
    QVERIFY(keyboard);
    QSignalSpy changed(keyboard.get(), &DeviceProtocol::IKeyboard::configChanged);
    keyboard->setGameModeFlag(GameModeFlag::DisabledAltF4, true);
    keyboard->setGameModeFlag(GameModeFlag::DisabledAltTab, true);
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(keyboard->gameModeFlags(), GameModeFlags(GameModeFlag::DisabledAltF4) | GameModeFlag::DisabledAltTab);
    QCOMPARE(resultOf(stack.facade()->keyboardFeature()->getConfig()).flags, quint8(10));
}

// The device notifies every change with the session that made it; the
// notification of a write of ours can be handled after the write's answer,
// and after a newer write's. Held back here and delivered late, in order.
void TandemInputFeaturesTest::keyboardLateEchoesChangeNothing()
{
    AdapterStack stack;
    QVERIFY(stack.ready && stack.attach());
    const auto keyboard = stack.feature<TandemKeyboardFeature>(FeatureId::Keyboard);
    QVERIFY(keyboard);
    Tandem::KeyboardFeature *device = stack.facade()->keyboardFeature();
    const TD_SessionId own = stack.facade()->sessionId();
    QSignalSpy changed(keyboard.get(), &DeviceProtocol::IKeyboard::configChanged);
    const GameModeFlags both = GameModeFlags(GameModeFlag::DisabledAltF4) | GameModeFlag::DisabledAltTab;
    {
        const QSignalBlocker held(device);
        keyboard->setGameModeFlag(GameModeFlag::DisabledAltF4, true);
        keyboard->setGameModeFlag(GameModeFlag::DisabledAltTab, true);
        QTRY_COMPARE(changed.size(), 2);
        stack.settle();
    }
    emit device->configChanged(own, Tandem::KeyboardConfig {TD_Keyboard_ConfigFlag_AltF4});
    emit device->configChanged(own, Tandem::KeyboardConfig {TD_Keyboard_ConfigFlag_AltF4 | TD_Keyboard_ConfigFlag_AltTab});
    QCOMPARE(changed.size(), 2);
    QCOMPARE(keyboard->gameModeFlags(), both);

    // A change of another session, and one of ours that no write of ours
    // made (a factory reset), are taken.
    emit device->configChanged(TD_SessionId(own + 1), Tandem::KeyboardConfig {TD_Keyboard_ConfigFlag_WinKey});
    QCOMPARE(changed.size(), 3);
    QCOMPARE(keyboard->gameModeFlags(), GameModeFlags(GameModeFlag::DisabledWindowsKey));
    emit device->configChanged(own, Tandem::KeyboardConfig {0});
    QCOMPARE(changed.size(), 4);
    QCOMPARE(keyboard->gameModeFlags(), GameModeFlags());
}

void TandemInputFeaturesTest::keyboardStateNotifications()
{
    AdapterStack stack;
    QVERIFY(stack.ready && stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto keyboard = stack.feature<TandemKeyboardFeature>(FeatureId::Keyboard);
    QVERIFY(keyboard);
    QSignalSpy changed(keyboard.get(), &DeviceProtocol::IKeyboard::gameModeStateChanged);
    // Only bit 0 counts; the device tells every session.
    QVERIFY(succeeds(stack.facade()->keyboardFeature()->setState(Tandem::KeyboardState {0x03})));
    QTRY_COMPARE(keyboard->gameModeState(), GameModeState::On);
    QVERIFY(succeeds(stack.facade()->keyboardFeature()->setState(Tandem::KeyboardState {0x01})));
    QVERIFY(succeeds(stack.facade()->keyboardFeature()->setState(Tandem::KeyboardState {0x00})));
    QTRY_COMPARE(keyboard->gameModeState(), GameModeState::Off);
    QCOMPARE(changed.size(), 2);
}

void TandemInputFeaturesTest::pollingRateNotifications()
{
    AdapterStack stack;
    QVERIFY(stack.ready && stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto rate = stack.feature<TandemPollingRateFeature>(FeatureId::PollingRate);
    QVERIFY(rate);
    QSignalSpy changed(rate.get(), &DeviceProtocol::IPollingRate::pollingRateChanged);
    const int other = rate->pollingRate() == 125 ? 250 : 125;
    QVERIFY(succeeds(stack.facade()->usbDeviceFeature()->setPollingRate(TD_UsbDevice_PollingRate(other))));
    QTRY_COMPARE(rate->pollingRate(), other);
    QCOMPARE(changed.size(), 1);
}

void TandemInputFeaturesTest::pollingRateInitAndChange()
{
    AdapterStack stack;
    QVERIFY(stack.ready);
    QVERIFY(succeeds(stack.facade()->usbDeviceFeature()->setPollingRate(500)));
    QVERIFY(stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto rate = stack.feature<TandemPollingRateFeature>(FeatureId::PollingRate);
    QVERIFY(rate);
    QCOMPARE(rate->supportedPollingRates(), (QList<int> {125, 250, 500, 1000}));
    QCOMPARE(rate->pollingRate(), 500);

    QSignalSpy changed(rate.get(), &DeviceProtocol::IPollingRate::pollingRateChanged);
    stack.log->clear();
    rate->setPollingRate(500);
    rate->setPollingRate(250);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(rate->pollingRate(), 250);
    // What was sent is told through this thread's queue, maybe after the answer.
    stack.settle();
    QCOMPARE(stack.sent(TD_FeatureId_UsbDevice, TD_UsbDevice_Command_SetPollingRate), 1);
    QCOMPARE(resultOf(stack.facade()->usbDeviceFeature()->getPollingRate()), TD_UsbDevice_PollingRate(250));
}

// A change and a change back within one pass: the device ends where the
// user left it.
void TandemInputFeaturesTest::pollingRateChangeBackBeforeAnswer()
{
    AdapterStack stack;
    QVERIFY(stack.ready && stack.attach());
    QCOMPARE(stack.protocol->status(), Status::Ok);
    const auto rate = stack.feature<TandemPollingRateFeature>(FeatureId::PollingRate);
    QVERIFY(rate);
    const int start = rate->pollingRate();
    const int other = start == 125 ? 250 : 125;
    stack.log->clear();
    rate->setPollingRate(other);
    rate->setPollingRate(start);
    QTRY_COMPARE(stack.sent(TD_FeatureId_UsbDevice, TD_UsbDevice_Command_SetPollingRate), 2);
    QTRY_COMPARE(resultOf(stack.facade()->usbDeviceFeature()->getPollingRate()), TD_UsbDevice_PollingRate(start));
    QTRY_COMPARE(rate->pollingRate(), start);
}

// The answer to an earlier change arrives while a later one is still on its
// way: asking for the later rate again sends nothing.
void TandemInputFeaturesTest::pollingRateOnItsWayNotWrittenAgain()
{
    std::shared_ptr<TandemTest::TappedWire> wire;
    int rateWrites = 0;
    EmulatedDeviceStack stack("kestrel", {}, [&](std::shared_ptr<Tandem::TandemEmulationTransport> device) {
        // The device is slow to take every change after the first.
        wire = std::make_shared<TandemTest::TappedWire>(std::move(device), [&rateWrites](const QByteArray &frame) {
            return TandemTest::isRequest(frame, TD_FeatureId_UsbDevice, TD_UsbDevice_Command_SetPollingRate)
                && ++rateWrites > 1;
        });
        return wire;
    });
    QVERIFY(stack.open());
    const auto rate = stack.feature<TandemPollingRateFeature>(FeatureId::PollingRate);
    QVERIFY(rate);
    TandemTest::RequestLog log(stack.protocol->facade());
    QList<int> others = rate->supportedPollingRates();
    others.removeAll(rate->pollingRate());
    QVERIFY(others.size() >= 2);
    const int first = others.at(0);
    const int later = others.at(1);

    // The first answer can only be handled after both calls.
    rate->setPollingRate(first);
    rate->setPollingRate(later);
    QTRY_COMPARE(rate->pollingRate(), first);
    rate->setPollingRate(later);
    TandemTest::settle(stack.transport.get(), *stack.protocol->facade());
    QCOMPARE(log.count(TD_FeatureId_UsbDevice, TD_UsbDevice_Command_SetPollingRate), 2);

    wire->release();
    QTRY_COMPARE(rate->pollingRate(), later);
    QCOMPARE(resultOf(stack.protocol->facade()->usbDeviceFeature()->getPollingRate()), TD_UsbDevice_PollingRate(later));
    QCOMPARE(log.count(TD_FeatureId_UsbDevice, TD_UsbDevice_Command_SetPollingRate), 2);
}

void TandemInputFeaturesTest::initFailuresNeedReset()
{
    AdapterStack stack;
    QVERIFY(stack.ready);
    QVERIFY(succeeds(stack.facade()->rootFeature()->closeSession()));
    LogCapture log;
    QVERIFY(stack.attach());
    QCOMPARE(stack.protocol->status(), Status::ResetToDefaultRequired);
}

QTEST_MAIN(TandemInputFeaturesTest)
#include "tst_tandeminputfeatures.moc"

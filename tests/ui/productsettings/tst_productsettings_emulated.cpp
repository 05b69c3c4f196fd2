#include "common/TestWait.h"
#include "devices/abstraction/IKeyboard.h"
#include "devices/abstraction/IMouse.h"
#include "devices/abstraction/IPollingRate.h"
#include "platform/InMemoryMouseSettings.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/features/UsbDeviceFeature.h"
#include "ui/productsettings/KeyboardProductSettingsModel.h"
#include "ui/productsettings/MouseProductSettingsModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Ui::ProductSettings;
using TandemTest::resultOf;

// The settings models over the emulated devices: a write shows only once the
// device has notified it, and the device holds it afterwards.
class TestProductSettingsEmulated : public QObject
{
    Q_OBJECT

private slots:
    void kestrel()
    {
        ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel"));
        QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
        KeyboardProductSettingsModel model(bench.device);
        QCOMPARE(model.deviceModelName(), QStringLiteral("Kestrel"));
        QCOMPARE(model.gameModeSupported(), true);
        // Only a keyboard on the real HID path switches layouts.
        QCOMPARE(model.visualLayoutsModel(), nullptr);

        // The model shows the lock only once the keyboard's adapter holds it.
        const auto keyboard = bench.feature<DeviceProtocol::IKeyboard>(DeviceManifest::FeatureId::Keyboard);
        bool heldWhenShown = false;
        connect(&model, &KeyboardProductSettingsModel::disableAltF4ModeChanged, this, [&] {
            heldWhenShown = keyboard->gameModeFlags().testFlag(DeviceProtocol::Keyboard::GameModeFlag::DisabledAltF4);
        });
        model.setDisableAltF4Mode(true);
        QTRY_COMPARE_WITH_TIMEOUT(model.disableAltF4Mode(), true, 10000);
        QVERIFY(heldWhenShown);
        QCOMPARE(resultOf(bench.facade()->keyboardFeature()->getConfig()).flags & TD_Keyboard_ConfigFlag_AltF4,
                 TD_Keyboard_ConfigFlag_AltF4);

        Ui::ComboBoxModel &rates = *model.pollingRatesModel();
        QCOMPARE(rates.count(), 4);
        rates.setCurrentValue(500);
        QTRY_COMPARE_WITH_TIMEOUT(bench.feature<DeviceProtocol::IPollingRate>(DeviceManifest::FeatureId::PollingRate)
                                          ->pollingRate(),
                                  500, 10000);
        QCOMPARE(resultOf(bench.facade()->usbDeviceFeature()->getPollingRate()), TD_UsbDevice_PollingRate(500));

        // The reset's defaults come back through the keyboard's notification.
        model.resetToDefault();
        QTRY_COMPARE_WITH_TIMEOUT(model.disableAltF4Mode(), false, 10000);
    }

    void falconArc()
    {
        ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("falcon-arc"));
        QVERIFY(bench.plugIn(QStringLiteral("Falcon Arc")));
        const auto settings = std::make_shared<Platform::InMemoryMouseSettings>();
        MouseProductSettingsModel model(bench.device, nullptr, settings);
        QCOMPARE(model.configSupported(), true);

        // The model shows a change only once the mouse has notified it.
        const auto mouse = bench.feature<DeviceProtocol::IMouse>(DeviceManifest::FeatureId::Mouse);
        bool heldWhenShown = false;
        connect(&model, &MouseProductSettingsModel::angleSnappingEnabledChanged, this, [&] {
            heldWhenShown = mouse->config().options.testFlag(DeviceProtocol::Mouse::OptionsFlag::AngleSnapping);
        });
        model.setAngleSnappingEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(model.angleSnappingEnabled(), true, 10000);
        QVERIFY(heldWhenShown);
        model.setResponseTime(8);
        QTRY_COMPARE_WITH_TIMEOUT(model.responseTime(), 8, 10000);
        const Tandem::MouseConfig held = resultOf(bench.facade()->mouseFeature()->getConfig());
        QCOMPARE(held.Options & TD_Mouse_Options_AngleSnapping, TD_Mouse_Options_AngleSnapping);
        QCOMPARE(held.ResponseTime, 8);
        // The mouse's own pointer percentages stay as they were.
        QCOMPARE(held.Sensitivity, 50);
        QCOMPARE(held.ClickSpeed, 64);
        QCOMPARE(model.sensitivity(), 10);
        QCOMPARE(model.clickSpeed(), 7);
        model.setClickSpeed(9);
        QTRY_COMPARE_WITH_TIMEOUT(model.clickSpeed(), 9, 10000);
        QCOMPARE(resultOf(bench.facade()->mouseFeature()->getConfig()).ClickSpeed, 82);
        QCOMPARE(resultOf(bench.facade()->mouseFeature()->getConfig()).Sensitivity, 50);

        // The emulated mouse takes at most 1000 Hz: the refused pick goes back.
        Ui::ComboBoxModel &rates = *model.pollingRatesModel();
        QCOMPARE(rates.currentValue(), 1000);
        rates.setCurrentValue(2000);
        QTRY_COMPARE_WITH_TIMEOUT(rates.currentValue(), 1000, 10000);
        QCOMPARE(resultOf(bench.facade()->usbDeviceFeature()->getPollingRate()), TD_UsbDevice_PollingRate(1000));

        // The desktop's pointer speed changed elsewhere: the mouse's own
        // stays shown.
        QSignalSpy announced(settings.get(), &Platform::IMouseSettings::settingChanged);
        settings->setPointerSpeed(3);
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(model.sensitivity(), 10);
        // The reset brings the mouse's defaults back, and the desktop's.
        model.resetToDefault();
        QTRY_COMPARE_WITH_TIMEOUT(model.angleSnappingEnabled(), false, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(model.responseTime(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(model.clickSpeed(), 7, 10000);
        QCOMPARE(model.sensitivity(), 10);
        QCOMPARE(*settings->pointerSpeed(), 10);
    }
};

QTEST_GUILESS_MAIN(TestProductSettingsEmulated)
#include "tst_productsettings_emulated.moc"

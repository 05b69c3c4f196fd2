#include "Bench.h"
#include "ui/productsettings/KeyboardProductSettingsModel.h"
#include "ui/productsettings/MouseProductSettingsModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "services/system/SystemSettings.h"
#include "ui/productsettings/ProductSettingsModelsFactory.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ProductSettingsTest;
using namespace Ui::ProductSettings;
using namespace std::chrono_literals;
using DeviceProtocol::Keyboard::GameModeFlag;
using DeviceProtocol::Mouse::OptionsFlag;
using VisualLayout = DeviceProtocol::DeviceLayout::VisualLayout;

namespace {

QStringList names(const Ui::ComboBoxModel &list)
{
    QStringList result;
    for (const Ui::ComboBoxModel::Data &entry : list.dataList())
        result.append(entry.name.value_or(QString()));
    return result;
}

QList<bool> enabled(const Ui::ComboBoxModel &list)
{
    QList<bool> result;
    for (const Ui::ComboBoxModel::Data &entry : list.dataList())
        result.append(entry.enabled);
    return result;
}

DeviceProtocol::Mouse::MouseConfig mouseConfig(std::chrono::seconds soft, std::chrono::seconds deep,
                                               DeviceProtocol::Mouse::Options options = {})
{
    DeviceProtocol::Mouse::MouseConfig config;
    // A mouse's own, as it leaves the factory.
    config.sensitivity = 50;
    config.clickSpeed = 64;
    config.options = options;
    config.softSleepInterval = soft;
    config.deepSleepInterval = deep;
    config.responseTime = 4ms;
    config.liftOffDistance = DeviceProtocol::Mouse::LiftOffDistance::LiftOffDistanceMedium;
    return config;
}

struct MouseBench
{
    explicit MouseBench(const QStringList &features = {"mouse", "rate", "reset"}, int rate = 1000,
                        QList<int> locked = {2000, 4000, 8000})
        : device(DeviceType::Mouse, features, {125, 500, 1000, 2000, 4000, 8000}, rate, locked)
    {
        if (device.mouse)
            device.mouse->current = mouseConfig(300s, 900s);
    }
    std::unique_ptr<MouseProductSettingsModel> make()
    {
        return std::make_unique<MouseProductSettingsModel>(device.controller, nullptr, settings);
    }

    Device device;
    std::shared_ptr<Platform::InMemoryMouseSettings> settings = std::make_shared<Platform::InMemoryMouseSettings>();
};

} // namespace

class TestProductSettingsModels : public QObject
{
    Q_OBJECT

private slots:
    // Keyboard.

    void keyboardFlagsAnnounceOnlyWhatChanged()
    {
        Device device(DeviceType::Keyboard);
        device.keyboard->flags = GameModeFlag::DisabledAltF4;
        KeyboardProductSettingsModel model(device.controller);
        QCOMPARE(model.disableAltF4Mode(), true);
        QCOMPARE(model.deviceModelName(), QStringLiteral("Kestrel"));

        QStringList log;
        connect(&model, &KeyboardProductSettingsModel::disableShiftTabModeChanged, this, [&] { log << "ShiftTab"; });
        connect(&model, &KeyboardProductSettingsModel::disableAltF4ModeChanged, this, [&] { log << "AltF4"; });
        connect(&model, &KeyboardProductSettingsModel::disableWindowsKeyModeChanged, this, [&] { log << "Win"; });
        connect(&model, &KeyboardProductSettingsModel::disableAltTabModeChanged, this, [&] { log << "AltTab"; });
        connect(&model, &KeyboardProductSettingsModel::isGameModeOnChanged, this, [&] { log << "GameMode"; });

        device.keyboard->report(GameModeFlag::DisabledAltTab | GameModeFlag::DisabledShiftTab
                                | GameModeFlag::DisabledAltF4);
        QCOMPARE(log, (QStringList{"ShiftTab", "AltTab"}));
        device.keyboard->report(device.keyboard->flags);
        QCOMPARE(log.size(), 2);
        device.keyboard->report(GameModeFlag::DisabledWindowsKey);
        QCOMPARE(log, (QStringList{"ShiftTab", "AltTab", "ShiftTab", "AltF4", "Win", "AltTab"}));

        device.keyboard->reportState(DeviceProtocol::Keyboard::GameModeState::On);
        QCOMPARE(model.isGameModeOn(), true);
        QCOMPARE(log.count("GameMode"), 1);
    }

    void keyboardWritesShowOnlyOnceTaken()
    {
        Device device(DeviceType::Keyboard);
        KeyboardProductSettingsModel model(device.controller);
        QSignalSpy windows(&model, &KeyboardProductSettingsModel::disableWindowsKeyModeChanged);

        device.keyboard->refuse = true;
        model.setDisableWindowsKeyMode(true);
        QCOMPARE(device.keyboard->written.constLast(), GameModeFlag::DisabledWindowsKey);
        QCOMPARE(model.disableWindowsKeyMode(), false);
        QCOMPARE(windows.count(), 0);

        device.keyboard->refuse = false;
        model.setDisableWindowsKeyMode(true);
        QCOMPARE(model.disableWindowsKeyMode(), true);
        QCOMPARE(windows.count(), 1);
        // The same value still reaches the feature, which sends nothing.
        model.setDisableWindowsKeyMode(true);
        QCOMPARE(device.keyboard->written.size(), 3);
        QCOMPARE(windows.count(), 1);
    }

    void keyboardPollingRateFollowsTheKeyboard()
    {
        Device device(DeviceType::Keyboard, {"keyboard", "rate"}, {125, 1000, 8000}, 1000);
        KeyboardProductSettingsModel model(device.controller);
        Ui::ComboBoxModel &rates = *model.pollingRatesModel();
        QCOMPARE(names(rates), (QStringList{"125 Hz", "1000 Hz", "8000 Hz"}));
        QCOMPARE(rates.currentIndex(), 1);
        QVERIFY(device.pollingRate->written.isEmpty());

        device.pollingRate->report(8000);
        QCOMPARE(rates.currentIndex(), 2);
        QVERIFY(device.pollingRate->written.isEmpty());

        rates.setCurrentIndex(0);
        QCOMPARE(device.pollingRate->written, QList<int>{125});

        // A refused rate is announced again and the list goes back to it.
        device.pollingRate->refuse = true;
        rates.setCurrentIndex(2);
        QCOMPARE(device.pollingRate->written, (QList<int>{125, 8000}));
        QCOMPARE(rates.currentIndex(), 0);

        Device single(DeviceType::Keyboard, {"keyboard", "rate"}, {1000}, 1000);
        KeyboardProductSettingsModel one(single.controller);
        QCOMPARE(one.pollingRatesModel()->count(), 1);
        QCOMPARE(one.pollingRatesModel()->currentIndex(), 0);
    }

    void keyboardLayoutList_data()
    {
        QTest::addColumn<VisualLayout>("layout");
        QTest::addColumn<int>("index");
        QTest::newRow("US") << VisualLayout::US << 0;
        QTest::newRow("UK") << VisualLayout::UK << 2;
        QTest::newRow("FR") << VisualLayout::FR << 3;
        QTest::newRow("NO is not offered") << VisualLayout::NO << -1;
    }
    void keyboardLayoutList()
    {
        QFETCH(VisualLayout, layout);
        QFETCH(int, index);
        Device device(DeviceType::Keyboard);
        device.layout->setLayouts(DeviceProtocol::DeviceLayout::PhysicalLayout::ISO, layout);
        KeyboardProductSettingsModel model(device.controller);
        Ui::ComboBoxModel &layouts = *model.visualLayoutsModel();
        QCOMPARE(names(layouts), (QStringList{"ANSI US", "ISO DE", "ISO UK", "ISO FR"}));
        QCOMPARE(layouts.currentIndex(), index);
        QVERIFY(device.layout->requested.isEmpty());

        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Change keyboard layout to \"DE\"$"));
        layouts.setCurrentIndex(1);
        QCOMPARE(device.layout->requested, QList<VisualLayout>{VisualLayout::DE});
    }

    void keyboardWithoutFeatures()
    {
        Device device(DeviceType::Keyboard, {"fixed layout"});
        KeyboardProductSettingsModel model(device.controller);
        QCOMPARE(model.gameModeSupported(), false);
        QCOMPARE(model.pollingRatesModel()->count(), 0);
        QCOMPARE(model.visualLayoutsModel(), nullptr);
        QCOMPARE(model.factoryResetSupported(), false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No factory reset for"));
        model.resetToDefault();
        model.setDisableAltTabMode(true);
        QCOMPARE(model.disableAltTabMode(), false);
    }

    void keyboardDroppedMidEdit()
    {
        auto device = std::make_unique<Device>(DeviceType::Keyboard);
        KeyboardProductSettingsModel model(device->controller);
        const std::weak_ptr<Keyboard> keyboard = device->keyboard;

        device->protocol->setStatus(DeviceProtocol::IProtocol::Status::Busy);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not ready: game mode write dropped"));
        model.setDisableAltF4Mode(true);
        QVERIFY(device->keyboard->written.isEmpty());

        device.reset();
        QVERIFY(keyboard.expired());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available: game mode write dropped"));
        model.setDisableAltF4Mode(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available: polling rate write dropped"));
        model.pollingRatesModel()->setCurrentIndex(0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available: factory reset dropped"));
        model.resetToDefault();
    }

    // Mouse.

    void mouseSleepInterplay_data()
    {
        QTest::addColumn<int>("soft");
        QTest::addColumn<int>("deep");
        QTest::addColumn<int>("pickedDeep");
        QTest::addColumn<QList<bool>>("softEnabled");
        QTest::addColumn<int>("softIndex");
        QTest::addColumn<int>("sentSoft");
        QTest::newRow("30 min to 5 min moves 15 min to 1 min")
                << 900 << 1800 << 0 << QList<bool>{true, false, false, false} << 0 << 60;
        QTest::newRow("15 min to 10 min keeps 5 min")
                << 300 << 900 << 1 << QList<bool>{true, true, false, false} << 1 << 300;
        QTest::newRow("5 min to 30 min enables all")
                << 60 << 300 << 3 << QList<bool>{true, true, true, true} << 0 << 60;
    }
    void mouseSleepInterplay()
    {
        QFETCH(int, soft);
        QFETCH(int, deep);
        QFETCH(int, pickedDeep);
        QFETCH(QList<bool>, softEnabled);
        QFETCH(int, softIndex);
        QFETCH(int, sentSoft);
        MouseBench bench;
        bench.device.mouse->current = mouseConfig(std::chrono::seconds(soft), std::chrono::seconds(deep));
        auto model = bench.make();
        QVERIFY(bench.device.mouse->written.isEmpty());

        model->deepSleepIntervalsModel()->setCurrentIndex(pickedDeep);
        QCOMPARE(enabled(*model->softSleepIntervalsModel()), softEnabled);
        QCOMPARE(model->softSleepIntervalsModel()->currentIndex(), softIndex);
        QCOMPARE(bench.device.mouse->written.size(), 1);
        QCOMPARE(bench.device.mouse->written.constLast().softSleepInterval, std::chrono::seconds(sentSoft));
        QCOMPARE(bench.device.mouse->written.constLast().deepSleepInterval,
                 std::chrono::seconds(model->deepSleepIntervalsModel()->currentValue()));
    }

    void mouseSleepReportsKeepUnlistedValues()
    {
        MouseBench bench;
        auto model = bench.make();
        QCOMPARE(enabled(*model->softSleepIntervalsModel()), (QList<bool>{true, true, true, false}));
        QCOMPARE(model->softSleepIntervalsModel()->currentValue(), 300);

        // The mouse's own deep sleep reworks the entries; its soft sleep
        // stays selected, even disabled.
        bench.device.mouse->report(mouseConfig(300s, 300s));
        QCOMPARE(enabled(*model->softSleepIntervalsModel()), (QList<bool>{true, false, false, false}));
        QCOMPARE(model->softSleepIntervalsModel()->currentValue(), 300);

        // 120 s is no entry: nothing selected, kept in the copy, sent back
        // unchanged with the next write.
        bench.device.mouse->report(mouseConfig(120s, 600s));
        QCOMPARE(model->softSleepIntervalsModel()->currentIndex(), -1);
        QCOMPARE(model->deepSleepIntervalsModel()->currentValue(), 600);
        QVERIFY(bench.device.mouse->written.isEmpty());
        model->setAngleSnappingEnabled(true);
        QCOMPARE(bench.device.mouse->written.size(), 1);
        QCOMPARE(bench.device.mouse->written.constLast().softSleepInterval, 120s);
        QCOMPARE(bench.device.mouse->written.constLast().options, OptionsFlag::AngleSnapping);
    }

    void mousePowerSavingLock_data()
    {
        QTest::addColumn<QList<int>>("locked");
        QTest::addColumn<QList<bool>>("whileOn");
        QTest::newRow("2000, 4000, 8000") << QList<int>{2000, 4000, 8000}
                                          << QList<bool>{true, true, true, false, false, false};
        QTest::newRow("none locked") << QList<int>{} << QList<bool>{true, true, true, true, true, true};
    }
    void mousePowerSavingLock()
    {
        QFETCH(QList<int>, locked);
        QFETCH(QList<bool>, whileOn);
        MouseBench bench({"mouse", "rate"}, 4000, locked);
        auto model = bench.make();
        QSignalSpy index(model->pollingRatesModel(), &Ui::ComboBoxModel::currentIndexChanged);

        bench.device.mouse->report(mouseConfig(300s, 900s, OptionsFlag::PowerSavingMode));
        QCOMPARE(enabled(*model->pollingRatesModel()), whileOn);
        // The selection stays, even on a rate just disabled; nothing is sent.
        QCOMPARE(model->pollingRatesModel()->currentValue(), 4000);
        QVERIFY(bench.device.pollingRate->written.isEmpty());
        bench.device.mouse->report(mouseConfig(300s, 900s));
        QCOMPARE(enabled(*model->pollingRatesModel()), (QList<bool>{true, true, true, true, true, true}));
        QCOMPARE(model->pollingRatesModel()->currentValue(), 4000);
        QVERIFY(bench.device.pollingRate->written.isEmpty());
    }

    void mouseWarningFlag_data()
    {
        QTest::addColumn<bool>("powerSaving");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("warning");
        QTest::newRow("off at 2000") << false << 2000 << true;
        QTest::newRow("off at 1000") << false << 1000 << false;
        QTest::newRow("on at 2000") << true << 2000 << false;
    }
    void mouseWarningFlag()
    {
        QFETCH(bool, powerSaving);
        QFETCH(int, rate);
        QFETCH(bool, warning);
        MouseBench bench({"mouse", "rate"}, rate);
        if (powerSaving)
            bench.device.mouse->current.options = OptionsFlag::PowerSavingMode;
        auto model = bench.make();
        QCOMPARE(model->needShowPowerSavingModeWarningDialog(), warning);

        // It follows the rate and the mode, with its signal.
        QSignalSpy changed(model.get(), &MouseProductSettingsModel::needShowPowerSavingModeWarningDialogChanged);
        bench.device.pollingRate->report(powerSaving || warning ? 1000 : 8000);
        QCOMPARE(model->needShowPowerSavingModeWarningDialog(), !powerSaving && !warning);
        QCOMPARE(changed.count(), powerSaving ? 0 : 1);
    }

    void mouseClampsAndPercents_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("pointerSpeed");
        QTest::addColumn<int>("doubleClickTime");
        // What the mouse is sent: a percentage, or milliseconds.
        QTest::addColumn<int>("sent");
        QTest::newRow("sensitivity 25") << "sensitivity" << 25 << 20 << 500 << 100;
        QTest::newRow("sensitivity 0") << "sensitivity" << 0 << 1 << 500 << 5;
        QTest::newRow("click speed 12") << "clickSpeed" << 12 << 10 << 200 << 100;
        QTest::newRow("click speed 0") << "clickSpeed" << 0 << 10 << 900 << 9;
        QTest::newRow("response time 15") << "responseTime" << 15 << 10 << 500 << 12;
        QTest::newRow("response time -3") << "responseTime" << -3 << 10 << 500 << 0;
    }
    void mouseClampsAndPercents()
    {
        QFETCH(QString, property);
        QFETCH(int, written);
        QFETCH(int, pointerSpeed);
        QFETCH(int, doubleClickTime);
        QFETCH(int, sent);
        MouseBench bench;
        auto model = bench.make();
        QVERIFY(model->setProperty(property.toLatin1(), written));
        QTRY_COMPARE(*bench.settings->pointerSpeed(), pointerSpeed);
        QTRY_COMPARE(bench.settings->doubleClickTime(), doubleClickTime);
        QCOMPARE(bench.device.mouse->written.size(), 1);
        const DeviceProtocol::Mouse::MouseConfig config = bench.device.mouse->written.constLast();
        const DeviceProtocol::Mouse::MouseConfig before = bench.device.mouse->current;
        QCOMPARE(config.sensitivity, property == "sensitivity" ? sent : before.sensitivity);
        QCOMPARE(config.clickSpeed, property == "clickSpeed" ? sent : before.clickSpeed);
        QCOMPARE(config.responseTime, property == "responseTime" ? std::chrono::milliseconds(sent) : before.responseTime);
        if (property == "responseTime") {
            QCOMPARE(model->responseTime(), 4); // until the mouse reports it
            bench.device.mouse->echo();
            QCOMPARE(model->responseTime(), sent);
        }
    }

    // Two mice on one desktop: each shows the sensitivity or click speed that
    // it holds itself, which the desktop's setting changed elsewhere leaves
    // alone, and a step on either goes from its own value to that mouse and
    // to the desktop. A write of another setting sends the mouse's own back.
    void mousePointerSettingsPerMouse_data()
    {
        QTest::addColumn<QByteArray>("property");
        // The percentages the two mice hold, the values shown for them.
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<QList<int>>("shown");
        // The desktop's setting changed elsewhere, as a speed.
        QTest::addColumn<int>("desktop");
        QTest::addColumn<int>("step");
        // What each mouse is sent for its step.
        QTest::addColumn<QList<int>>("sent");
        QTest::newRow("sensitivity 14 and 10, one down")
                << QByteArray("sensitivity") << QList<int>{70, 50} << QList<int>{14, 10} << 3 << -1
                << QList<int>{65, 45};
        QTest::newRow("sensitivity off the grid and none, one up")
                << QByteArray("sensitivity") << QList<int>{52, 0} << QList<int>{10, 1} << 20 << 1
                << QList<int>{55, 10};
        QTest::newRow("click speed 9 and 7, one up")
                << QByteArray("clickSpeed") << QList<int>{82, 64} << QList<int>{9, 7} << 2 << 1 << QList<int>{91, 73};
        QTest::newRow("click speed none and full, one down")
                << QByteArray("clickSpeed") << QList<int>{0, 100} << QList<int>{1, 11} << 5 << -1
                << QList<int>{9, 91};
    }
    void mousePointerSettingsPerMouse()
    {
        QFETCH(QByteArray, property);
        QFETCH(QList<int>, held);
        QFETCH(QList<int>, shown);
        QFETCH(int, desktop);
        QFETCH(int, step);
        QFETCH(QList<int>, sent);
        using DeviceProtocol::Mouse::MouseConfig;
        const bool sensitivity = property == "sensitivity";
        int MouseConfig::*const field = sensitivity ? &MouseConfig::sensitivity : &MouseConfig::clickSpeed;
        int MouseConfig::*const other = sensitivity ? &MouseConfig::clickSpeed : &MouseConfig::sensitivity;
        const auto desktopSpeed = [sensitivity](Platform::IMouseSettings &settings) {
            return sensitivity ? settings.pointerSpeed().value_or(-1)
                               : SystemSettings::doubleClickSpeedFromTime(settings.doubleClickTime());
        };

        MouseBench benches[2];
        benches[1].settings = benches[0].settings;
        Platform::InMemoryMouseSettings &settings = *benches[0].settings;
        std::unique_ptr<MouseProductSettingsModel> models[2];
        for (int i = 0; i < 2; ++i) {
            benches[i].device.mouse->current.*field = held.at(i);
            models[i] = benches[i].make();
            QCOMPARE(models[i]->property(property).toInt(), shown.at(i));
        }

        QSignalSpy announced(&settings, &Platform::IMouseSettings::settingChanged);
        if (sensitivity)
            settings.setPointerSpeed(desktop);
        else
            settings.setDoubleClickTime(SystemSettings::doubleClickTimeFromSpeed(desktop));
        QTRY_COMPARE(announced.count(), 1);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(models[i]->property(property).toInt(), shown.at(i));
            QVERIFY(benches[i].device.mouse->written.isEmpty());
        }

        QList<int> now = shown;
        for (int i = 0; i < 2; ++i) {
            Mouse &mouse = *benches[i].device.mouse;
            const int otherHeld = mouse.current.*other;
            QVERIFY(models[i]->setProperty(property, shown.at(i) + step));
            QCOMPARE(mouse.written.size(), 1);
            QCOMPARE(mouse.written.constLast().*field, sent.at(i));
            QCOMPARE(mouse.written.constLast().*other, otherHeld);
            // Shown once the mouse reports it.
            QCOMPARE(models[i]->property(property).toInt(), shown.at(i));
            mouse.echo();
            now[i] = std::max(1, shown.at(i) + step);
            QCOMPARE(models[i]->property(property).toInt(), now.at(i));
            QTRY_COMPARE(announced.count(), 2 + i);
            QCOMPARE(desktopSpeed(settings), now.at(i));
            // The other mouse keeps its own.
            QCOMPARE(models[1 - i]->property(property).toInt(), now.at(1 - i));
        }

        benches[0].device.mouse->written.clear();
        models[0]->setMotionSyncEnabled(true);
        QCOMPARE(benches[0].device.mouse->written.size(), 1);
        const MouseConfig another = benches[0].device.mouse->written.constLast();
        QCOMPARE(another.*field, sent.at(0));
        QCOMPARE(another.*other, benches[0].device.mouse->current.*other);
        QCOMPARE(another.options, OptionsFlag::MotionSync);
        QCOMPARE(another.softSleepInterval, 300s);
        QCOMPARE(another.deepSleepInterval, 900s);
        QCOMPARE(another.liftOffDistance, DeviceProtocol::Mouse::LiftOffDistance::LiftOffDistanceMedium);
    }

    void mouseOptionsAnnounceInOrder()
    {
        MouseBench bench;
        auto model = bench.make();
        QStringList log;
        connect(model.get(), &MouseProductSettingsModel::angleSnappingEnabledChanged, this, [&] { log << "angle"; });
        connect(model.get(), &MouseProductSettingsModel::powerSavingModeEnabledChanged, this, [&] { log << "power"; });
        connect(model.get(), &MouseProductSettingsModel::rippleControlEnabledChanged, this, [&] { log << "ripple"; });
        bench.device.mouse->report(
                mouseConfig(300s, 900s, OptionsFlag::PowerSavingMode | OptionsFlag::AngleSnapping));
        QCOMPARE(log, (QStringList{"angle", "power"}));
    }

    void mouseResetAndMissingFeatures()
    {
        MouseBench bench;
        bench.settings->setPointerSpeed(3);
        QTRY_COMPARE(*bench.settings->pointerSpeed(), 3);
        auto model = bench.make();
        QCOMPARE(model->sensitivity(), 10);
        model->resetToDefault();
        QCOMPARE(bench.device.reset->resets, 1);
        // The desktop's defaults: pointer speed 10, double-click speed 7.
        QTRY_COMPARE(*bench.settings->pointerSpeed(), 10);
        QCOMPARE(bench.settings->doubleClickTime(), SystemSettings::doubleClickTimeFromSpeed(7));

        // Without a configuration of its own a mouse shows the desktop's
        // settings.
        MouseBench bare(QStringList{});
        auto lacking = bare.make();
        QCOMPARE(lacking->configSupported(), false);
        QCOMPARE(lacking->sensitivity(), 10);
        bare.settings->setPointerSpeed(4);
        QTRY_COMPARE(lacking->sensitivity(), 4);
        lacking->setClickSpeed(2);
        QTRY_COMPARE(lacking->clickSpeed(), 2);
        QCOMPARE(lacking->pollingRatesModel()->count(), 0);
        QCOMPARE(lacking->factoryResetSupported(), false);
        QCOMPARE(lacking->needShowPowerSavingModeWarningDialog(), false);
        lacking->setAngleSnappingEnabled(true);
        lacking->deepSleepIntervalsModel()->setCurrentIndex(1);
        QCOMPARE(lacking->angleSnappingEnabled(), false);
    }

    void mouseDroppedMidEdit()
    {
        MouseBench bench;
        auto model = bench.make();
        bench.device = Device(DeviceType::Keyboard, {});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available: configuration write dropped"));
        model->setRippleControlEnabled(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available"));
        QCOMPARE(model->maxResponseTime(), 0);
        // The desktop's pointer settings stay reachable; the slider keeps
        // what the mouse last held.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device is not available"));
        model->setSensitivity(2);
        QTRY_COMPARE(*bench.settings->pointerSpeed(), 2);
        QCOMPARE(model->sensitivity(), 10);
    }

    // Factory and controller.

    void factoryByType_data()
    {
        QTest::addColumn<DeviceType>("type");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("model");
        QTest::newRow("keyboard") << DeviceType::Keyboard << true << "KeyboardProductSettingsModel";
        QTest::newRow("mouse") << DeviceType::Mouse << true << "MouseProductSettingsModel";
        QTest::newRow("keyboard not ok") << DeviceType::Keyboard << false << "";
        QTest::newRow("fan") << DeviceType::Fan << true << "";
        QTest::newRow("dongle") << DeviceType::Dongle << true << "";
        QTest::newRow("unknown type") << DeviceType(42) << true << "";
    }
    void factoryByType()
    {
        QFETCH(DeviceType, type);
        QFETCH(bool, ok);
        QFETCH(QString, model);
        Device device(type);
        if (!ok)
            device.protocol->setStatus(DeviceProtocol::IProtocol::Status::Bootloader);
        if (int(type) == 42)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unhandled device type"));
        const auto made = ProductSettingsModelsFactory(std::make_shared<Platform::InMemoryMouseSettings>())
                                  .createModel(device.controller);
        QCOMPARE(made ? QString::fromLatin1(made->metaObject()->className()).section("::", -1) : QString(), model);
    }

    void controllerAnnouncesEachModel()
    {
        auto factory = std::make_shared<ProductSettingsModelsFactory>(std::make_shared<Platform::InMemoryMouseSettings>());
        ProductSettingsController controller(factory);
        QSignalSpy announced(&controller, &ProductSettingsController::settingsModelChanged);

        controller.setDevice(nullptr);
        QCOMPARE(announced.count(), 0);

        // Without pictures: the layout model has its own tests.
        const QStringList features{"keyboard", "mouse", "rate", "reset"};
        Device keyboard(DeviceType::Keyboard, features);
        controller.setDevice(keyboard.controller);
        QCOMPARE(announced.count(), 1);
        QPointer<QObject> first = controller.settingsModel();
        QVERIFY(first);
        QCOMPARE(announced.at(0).at(0).value<QObject *>(), first.data());

        // The same keyboard again: a new model, announced while the old one
        // still lives, then the old one goes.
        bool oldAliveAtSignal = false;
        const auto check = connect(&controller, &ProductSettingsController::settingsModelChanged, this,
                                   [&] { oldAliveAtSignal = !first.isNull(); });
        controller.setDevice(keyboard.controller);
        disconnect(check);
        QVERIFY(oldAliveAtSignal);
        QVERIFY(first.isNull());
        QCOMPARE(announced.count(), 2);
        QVERIFY(controller.settingsModel());

        Device fan(DeviceType::Fan, features);
        controller.setDevice(fan.controller);
        QCOMPARE(announced.count(), 3);
        QCOMPARE(controller.settingsModel(), nullptr);
        controller.setDevice(nullptr);
        QCOMPARE(announced.count(), 3);

        Device mouse(DeviceType::Mouse, features);
        controller.setDevice(mouse.controller);
        QCOMPARE(announced.count(), 4);
        QVERIFY(qobject_cast<MouseProductSettingsModel *>(controller.settingsModel()));
        controller.setDevice(nullptr);
        QCOMPARE(announced.count(), 5);
        QCOMPARE(announced.at(4).at(0).value<QObject *>(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestProductSettingsModels)
#include "tst_productsettingsmodels.moc"

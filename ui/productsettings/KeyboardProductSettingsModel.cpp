#include "ui/productsettings/KeyboardProductSettingsModel.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/IKeyboard.h"
#include "devices/abstraction/IPollingRate.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcKeyboardSettings, "ui.product_settings.keyboard")

namespace Ui::ProductSettings {

using DeviceManifest::FeatureId;
using DeviceProtocol::Keyboard::GameModeFlag;
using DeviceProtocol::DeviceLayout::VisualLayout;


struct KeyboardProductSettingsModel::Impl
{
    bool disableShiftTabMode = false;
    bool disableAltF4Mode = false;
    bool disableWindowsKeyMode = false;
    bool disableAltTabMode = false;
    bool isGameModeOn = false;
    bool gameModeSupported = false;
    std::unique_ptr<ComboBoxModel> pollingRatesModel;
    std::unique_ptr<ComboBoxModel> visualLayoutsModel;

    ~Impl()
    {
        visualLayoutsModel.reset();
        pollingRatesModel.reset();
    }
};

KeyboardProductSettingsModel::KeyboardProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent)
    : IProductSettingsModel(dev, parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(isValidDevice(*dev), "Device is not valid.");

    if (const auto keyboard = feature<DeviceProtocol::IKeyboard>(FeatureId::Keyboard, "keyboard read")) {
        impl().gameModeSupported = true;
        connect(keyboard.get(), &DeviceProtocol::IKeyboard::configChanged, this,
                &KeyboardProductSettingsModel::onConfigChanged);
        connect(keyboard.get(), &DeviceProtocol::IKeyboard::gameModeStateChanged, this,
                &KeyboardProductSettingsModel::onGameModeStateChanged);
        onConfigChanged();
        onGameModeStateChanged();
    }

    QList<ComboBoxModel::Data> rates;
    const auto pollingRate = feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate read");
    if (pollingRate) {
        connect(pollingRate.get(), &DeviceProtocol::IPollingRate::pollingRateChanged, this,
                &KeyboardProductSettingsModel::onPollingRateChanged);
        rates = rateEntries(pollingRate->supportedPollingRates(), tr("Hz"));
    }
    impl().pollingRatesModel = std::make_unique<ComboBoxModel>(rates);
    connect(impl().pollingRatesModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &KeyboardProductSettingsModel::onPollingRateIndexChanged);
    if (pollingRate)
        onPollingRateChanged();

    const auto layout = feature<DeviceProtocol::IDeviceLayout>(FeatureId::DeviceLayout, "layout read");
    if (layout && layout->supportsVisualLayoutSwitching()) {
        impl().visualLayoutsModel = std::make_unique<ComboBoxModel>(QList<ComboBoxModel::Data>{
                namedEntry(int(VisualLayout::US), QStringLiteral("ANSI US")),
                namedEntry(int(VisualLayout::DE), QStringLiteral("ISO DE")),
                namedEntry(int(VisualLayout::UK), QStringLiteral("ISO UK")),
                namedEntry(int(VisualLayout::FR), QStringLiteral("ISO FR")),
        });
        impl().visualLayoutsModel->setCurrentValue(int(layout->visualLayout()));
        // Connected after the first selection, which writes nothing.
        connect(impl().visualLayoutsModel.get(), &ComboBoxModel::currentIndexChanged, this,
                &KeyboardProductSettingsModel::onVisualLayoutIndexChanged);
    }
}

KeyboardProductSettingsModel::~KeyboardProductSettingsModel() = default;

QUrl KeyboardProductSettingsModel::componentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/ProductSettings/qml/KeyboardProductSettings.qml"));
}

DeviceProtocol::DeviceInfo::DeviceType KeyboardProductSettingsModel::deviceType() const
{
    return DeviceProtocol::DeviceInfo::DeviceType::Keyboard;
}

bool KeyboardProductSettingsModel::disableShiftTabMode() const { return impl().disableShiftTabMode; }
void KeyboardProductSettingsModel::setDisableShiftTabMode(bool disable)
{
    writeFlag(GameModeFlag::DisabledShiftTab, disable);
}
bool KeyboardProductSettingsModel::disableAltF4Mode() const { return impl().disableAltF4Mode; }
void KeyboardProductSettingsModel::setDisableAltF4Mode(bool disable)
{
    writeFlag(GameModeFlag::DisabledAltF4, disable);
}
bool KeyboardProductSettingsModel::disableWindowsKeyMode() const { return impl().disableWindowsKeyMode; }
void KeyboardProductSettingsModel::setDisableWindowsKeyMode(bool disable)
{
    writeFlag(GameModeFlag::DisabledWindowsKey, disable);
}
bool KeyboardProductSettingsModel::disableAltTabMode() const { return impl().disableAltTabMode; }
void KeyboardProductSettingsModel::setDisableAltTabMode(bool disable)
{
    writeFlag(GameModeFlag::DisabledAltTab, disable);
}
ComboBoxModel *KeyboardProductSettingsModel::pollingRatesModel() const { return impl().pollingRatesModel.get(); }
ComboBoxModel *KeyboardProductSettingsModel::visualLayoutsModel() const { return impl().visualLayoutsModel.get(); }
bool KeyboardProductSettingsModel::isGameModeOn() const { return impl().isGameModeOn; }
bool KeyboardProductSettingsModel::gameModeSupported() const { return impl().gameModeSupported; }

void KeyboardProductSettingsModel::resetToDefault()
{
    requestFactoryReset();
}

void KeyboardProductSettingsModel::writeFlag(GameModeFlag flag, bool on)
{
    // The stored flag changes when the keyboard reports its new set.
    if (const auto keyboard = feature<DeviceProtocol::IKeyboard>(FeatureId::Keyboard, "game mode write"))
        keyboard->setGameModeFlag(flag, on);
}

void KeyboardProductSettingsModel::onConfigChanged()
{
    const auto keyboard = feature<DeviceProtocol::IKeyboard>(FeatureId::Keyboard, "game mode read");
    if (!keyboard)
        return;
    const DeviceProtocol::Keyboard::GameModeFlags flags = keyboard->gameModeFlags();
    const auto follow = [&](GameModeFlag flag, bool &stored, void (KeyboardProductSettingsModel::*changed)()) {
        const bool on = flags.testFlag(flag);
        if (on == stored)
            return;
        stored = on;
        emit(this->*changed)();
    };
    follow(GameModeFlag::DisabledShiftTab, impl().disableShiftTabMode,
           &KeyboardProductSettingsModel::disableShiftTabModeChanged);
    follow(GameModeFlag::DisabledAltF4, impl().disableAltF4Mode, &KeyboardProductSettingsModel::disableAltF4ModeChanged);
    follow(GameModeFlag::DisabledWindowsKey, impl().disableWindowsKeyMode,
           &KeyboardProductSettingsModel::disableWindowsKeyModeChanged);
    follow(GameModeFlag::DisabledAltTab, impl().disableAltTabMode,
           &KeyboardProductSettingsModel::disableAltTabModeChanged);
}

void KeyboardProductSettingsModel::onGameModeStateChanged()
{
    const auto keyboard = feature<DeviceProtocol::IKeyboard>(FeatureId::Keyboard, "game mode read");
    if (!keyboard)
        return;
    const bool on = keyboard->gameModeState() == DeviceProtocol::Keyboard::GameModeState::On;
    if (on == impl().isGameModeOn)
        return;
    impl().isGameModeOn = on;
    emit isGameModeOnChanged();
}

void KeyboardProductSettingsModel::retranslate()
{
    impl().pollingRatesModel->rename(rateEntries(*impl().pollingRatesModel, tr("Hz")));
}

void KeyboardProductSettingsModel::onPollingRateChanged()
{
    if (const auto rate = feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate read"))
        impl().pollingRatesModel->setCurrentValue(rate->pollingRate());
}

void KeyboardProductSettingsModel::onPollingRateIndexChanged(int index)
{
    if (index < 0)
        return;
    const int rate = impl().pollingRatesModel->currentValue();
    if (rate < 0)
        return;
    // A rate equal to the keyboard's sends nothing.
    if (const auto feature = this->feature<DeviceProtocol::IPollingRate>(FeatureId::PollingRate, "polling rate write"))
        feature->setPollingRate(rate);
}

void KeyboardProductSettingsModel::onVisualLayoutIndexChanged(int index)
{
    if (index < 0 || !impl().visualLayoutsModel)
        return;
    const auto layout = VisualLayout(impl().visualLayoutsModel->currentValue());
    qCInfo(lcKeyboardSettings).nospace() << "Change keyboard layout to \""
                                         << QMetaEnum::fromType<VisualLayout>().valueToKey(int(layout)) << "\"";
    const auto feature = this->feature<DeviceProtocol::IDeviceLayout>(FeatureId::DeviceLayout, "layout write");
    if (!feature)
        return;
    if (!feature->supportsVisualLayoutSwitching()) {
        qCWarning(lcKeyboardSettings) << "The keyboard does not switch layouts.";
        return;
    }
    feature->setVisualLayout(layout);
}

} // namespace Ui::ProductSettings

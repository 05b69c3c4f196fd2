#include "services/system/SystemSettings.h"

#include "foundation/Logging.h"

#include <algorithm>

namespace SystemSettings {

namespace {
Q_LOGGING_CATEGORY(lcRadio, "system_settings.radio", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMouseController, "system_settings.mouse_controller", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMouseWatcher, "system_settings.mouse_watcher", QtInfoMsg)

constexpr int defaultPointerSpeed = 10;
constexpr int defaultDoubleClickSpeed = 7;
} // namespace

bool setDefaultAudioOutput(const QByteArray &deviceId)
{
    return setDefaultAudioOutput(*Platform::createAudioOutputs(), deviceId);
}

bool setDefaultAudioOutput(Platform::IAudioOutputs &outputs, const QByteArray &deviceId)
{
    return outputs.setDefaultOutput(deviceId);
}

bool toggleAirplaneMode() { return toggleAirplaneMode(*Platform::createRadioControl()); }

bool toggleAirplaneMode(Platform::IRadioControl &radios)
{
    if (!radios.isAvailable()) {
        qCWarning(lcRadio) << "Failed to init RadioManagementAPI";
        return false;
    }
    const std::optional<bool> on = radios.radiosOn();
    if (!on) {
        qCWarning(lcRadio) << "Failed to get SystemRadioState";
        return false;
    }
    qCInfo(lcRadio) << "Change AirplaneMode:" << (*on ? "Off -> On" : "On -> Off");
    return radios.setRadiosOn(!*on);
}

int doubleClickTimeFromSpeed(int speed) { return 970 - 70 * std::clamp(speed, 1, 11); }

int doubleClickSpeedFromTime(int milliseconds) { return (900 - std::clamp(milliseconds, 200, 900)) / 70 + 1; }

MouseSystemSettingsWatcher::MouseSystemSettingsWatcher(std::shared_ptr<Platform::IMouseSettings> settings,
                                                       QObject *parent)
    : QObject(parent)
{
    connect(settings.get(), &Platform::IMouseSettings::settingChanged, this, [this](Platform::MouseSetting setting) {
        switch (setting) {
        case Platform::MouseSetting::DoubleClickTime:
            qCDebug(lcMouseWatcher) << "System double click speed changed.";
            emit doubleClickSpeedChanged();
            break;
        case Platform::MouseSetting::PointerSpeed:
            qCDebug(lcMouseWatcher) << "System pointer speed changed.";
            emit pointerSpeedChanged();
            break;
        case Platform::MouseSetting::Other:
            break;
        }
    });
}

struct MouseSystemSettingsController::Impl
{
    std::shared_ptr<Platform::IMouseSettings> settings;
    std::unique_ptr<MouseSystemSettingsWatcher> watcher;
    int pointerSpeed = 0;
    int doubleClickSpeed = 0;
};

MouseSystemSettingsController::MouseSystemSettingsController(QObject *parent,
                                                             std::shared_ptr<Platform::IMouseSettings> settings)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().settings = std::move(settings);
    impl().watcher = std::make_unique<MouseSystemSettingsWatcher>(impl().settings);
    impl().pointerSpeed = readPointerSpeed();
    impl().doubleClickSpeed = doubleClickSpeedFromTime(impl().settings->doubleClickTime());
    connect(impl().watcher.get(), &MouseSystemSettingsWatcher::pointerSpeedChanged, this,
            &MouseSystemSettingsController::onSystemPointerSpeedChanged);
    connect(impl().watcher.get(), &MouseSystemSettingsWatcher::doubleClickSpeedChanged, this,
            &MouseSystemSettingsController::onSystemDoubleClickSpeedChanged);
}

MouseSystemSettingsController::~MouseSystemSettingsController() = default;

int MouseSystemSettingsController::pointerSpeed() const { return impl().pointerSpeed; }

int MouseSystemSettingsController::doubleClickSpeed() const { return impl().doubleClickSpeed; }

int MouseSystemSettingsController::readPointerSpeed()
{
    const std::optional<int> speed = impl().settings->pointerSpeed();
    if (!speed) {
        qCWarning(lcMouseController) << "Failed to read system pointer speed";
        return 0;
    }
    return *speed;
}

void MouseSystemSettingsController::setPointerSpeed(int speed)
{
    if (speed == impl().pointerSpeed)
        return;
    impl().settings->setPointerSpeed(speed);
}

void MouseSystemSettingsController::setDoubleClickSpeed(int speed)
{
    if (speed == impl().doubleClickSpeed)
        return;
    impl().settings->setDoubleClickTime(doubleClickTimeFromSpeed(speed));
}

void MouseSystemSettingsController::resetToDefault()
{
    setPointerSpeed(defaultPointerSpeed);
    setDoubleClickSpeed(defaultDoubleClickSpeed);
}

void MouseSystemSettingsController::onSystemPointerSpeedChanged()
{
    const int speed = readPointerSpeed();
    if (speed == impl().pointerSpeed)
        return;
    impl().pointerSpeed = speed;
    emit pointerSpeedChanged(speed);
}

void MouseSystemSettingsController::onSystemDoubleClickSpeedChanged()
{
    const int speed = doubleClickSpeedFromTime(impl().settings->doubleClickTime());
    if (speed == impl().doubleClickSpeed)
        return;
    impl().doubleClickSpeed = speed;
    emit doubleClickSpeedChanged(speed);
}

} // namespace SystemSettings

bool restartWindows() { return false; }

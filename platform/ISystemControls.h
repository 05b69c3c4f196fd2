#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>

namespace Platform {

class IAudioOutputs
{
public:
    virtual ~IAudioOutputs() = default;
    // Makes the output the default one; true when the sound server took it.
    virtual bool setDefaultOutput(const QByteArray &outputId) = 0;
};

class IRadioControl
{
public:
    virtual ~IRadioControl() = default;
    // False when there is no radio control at all.
    virtual bool isAvailable() = 0;
    // Whether the radios are on (airplane mode off); nullopt when unreadable.
    virtual std::optional<bool> radiosOn() = 0;
    virtual bool setRadiosOn(bool on) = 0;
};

enum class MouseSetting { PointerSpeed, DoubleClickTime, Other };

// The pointer speed (1 to 20) and the double-click time (ms). Setters
// broadcast the change: settingChanged follows, also for changes made
// elsewhere.
class IMouseSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<int> pointerSpeed() = 0;
    virtual int doubleClickTime() = 0;
    virtual bool setPointerSpeed(int speed) = 0;
    virtual bool setDoubleClickTime(int milliseconds) = 0;

signals:
    void settingChanged(Platform::MouseSetting setting);
};

// The desktop's sound server through its command-line client, where one is
// installed; else every call fails.
std::shared_ptr<IAudioOutputs> createAudioOutputs();
// rfkill where installed; else unavailable.
std::shared_ptr<IRadioControl> createRadioControl();
// The process-wide in-memory mouse settings.
std::shared_ptr<IMouseSettings> mouseSettings();

} // namespace Platform

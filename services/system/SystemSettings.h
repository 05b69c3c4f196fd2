#pragma once

#include "platform/ISystemControls.h"

#include <QByteArray>
#include <QObject>

#include <memory>

namespace SystemSettings {

// Makes the output the default one (the sound server's output name).
bool setDefaultAudioOutput(const QByteArray &deviceId);
bool setDefaultAudioOutput(Platform::IAudioOutputs &outputs, const QByteArray &deviceId);

// Switches every radio off, or on again; true when the new state was taken.
bool toggleAirplaneMode();
bool toggleAirplaneMode(Platform::IRadioControl &radios);

// Double-click speed 1 (slowest) to 11 and time in ms.
int doubleClickTimeFromSpeed(int speed);
int doubleClickSpeedFromTime(int milliseconds);

// Turns the system's setting-change news into one signal per mouse setting.
class MouseSystemSettingsWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MouseSystemSettingsWatcher(std::shared_ptr<Platform::IMouseSettings> settings,
                                        QObject *parent = nullptr);

signals:
    void pointerSpeedChanged();
    void doubleClickSpeedChanged();
};

// Reads, writes and follows the pointer speed and the double-click speed.
// The cache follows the system: a setter's change is seen when its news
// arrives.
class MouseSystemSettingsController : public QObject
{
    Q_OBJECT

public:
    explicit MouseSystemSettingsController(QObject *parent = nullptr,
                                           std::shared_ptr<Platform::IMouseSettings> settings
                                           = Platform::mouseSettings());
    ~MouseSystemSettingsController() override;

    int pointerSpeed() const;
    int doubleClickSpeed() const;
    void setPointerSpeed(int speed);
    void setDoubleClickSpeed(int speed);
    void resetToDefault();

signals:
    void pointerSpeedChanged(int speed);
    void doubleClickSpeedChanged(int speed);

public slots:
    void onSystemPointerSpeedChanged();
    void onSystemDoubleClickSpeedChanged();

private:
    struct Impl;

    int readPointerSpeed();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace SystemSettings

// A restart is not offered on this platform: it would close other programs
// without their saving. Always false.
bool restartWindows();

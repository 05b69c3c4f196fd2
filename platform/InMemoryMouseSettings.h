#pragma once

#include "platform/ISystemControls.h"

#include <QMutex>

namespace Platform {

// Mouse settings kept in memory: the desktops have no common interface for
// them. Starts at pointer speed 10 and 500 ms.
class InMemoryMouseSettings : public IMouseSettings
{
    Q_OBJECT

public:
    using IMouseSettings::IMouseSettings;

    std::optional<int> pointerSpeed() override;
    int doubleClickTime() override;
    bool setPointerSpeed(int speed) override;
    bool setDoubleClickTime(int milliseconds) override;

    // A broadcast without a change, as the system sends for other settings.
    void announce(MouseSetting setting) { emit settingChanged(setting); }

private:
    void broadcast(MouseSetting setting);

    QMutex m_mutex;
    int m_pointerSpeed = 10;
    int m_doubleClickTime = 500;
};

} // namespace Platform

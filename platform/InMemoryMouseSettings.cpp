#include "platform/InMemoryMouseSettings.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace Platform {

std::optional<int> InMemoryMouseSettings::pointerSpeed()
{
    QMutexLocker locker(&m_mutex);
    return m_pointerSpeed;
}

int InMemoryMouseSettings::doubleClickTime()
{
    QMutexLocker locker(&m_mutex);
    return m_doubleClickTime;
}

bool InMemoryMouseSettings::setPointerSpeed(int speed)
{
    {
        QMutexLocker locker(&m_mutex);
        m_pointerSpeed = speed;
    }
    broadcast(MouseSetting::PointerSpeed);
    return true;
}

bool InMemoryMouseSettings::setDoubleClickTime(int milliseconds)
{
    {
        QMutexLocker locker(&m_mutex);
        m_doubleClickTime = milliseconds;
    }
    broadcast(MouseSetting::DoubleClickTime);
    return true;
}

void InMemoryMouseSettings::broadcast(MouseSetting setting)
{
    // Like the system's broadcast, the news arrives after the call returned.
    QMetaObject::invokeMethod(
        this, [this, setting] { emit settingChanged(setting); }, Qt::QueuedConnection);
}

std::shared_ptr<IMouseSettings> mouseSettings()
{
    static const std::shared_ptr<IMouseSettings> settings = std::make_shared<InMemoryMouseSettings>();
    return settings;
}

} // namespace Platform

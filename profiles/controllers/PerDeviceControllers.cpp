#include "profiles/controllers/PerDeviceControllers.h"

#include <QDebug>

namespace Profiles {

namespace {

QString line(const DeviceControllerPtr &dev, const QString &what)
{
    return u"Controller for device "_qs + QDebug::toString(dev) + what;
}

} // namespace

PerDeviceControllersLog::PerDeviceControllersLog(Category category, Repeat repeat)
    : m_category(category)
    , m_repeat(repeat)
{
}

void PerDeviceControllersLog::created(const DeviceControllerPtr &dev) const
{
    qCDebug(m_category).noquote() << line(dev, u" created."_qs);
}

void PerDeviceControllersLog::removed(const DeviceControllerPtr &dev) const
{
    qCDebug(m_category).noquote() << line(dev, u" removed."_qs);
}

void PerDeviceControllersLog::repeated(const DeviceControllerPtr &dev) const
{
    if (m_repeat == Repeat::InfoAlreadyCreated)
        qCInfo(m_category).noquote() << line(dev, u" is already created."_qs);
    else
        qCDebug(m_category).noquote() << line(dev, u" already exists."_qs);
}

QString PerDeviceControllersLog::missing(const DeviceControllerPtr &dev)
{
    return line(dev, u" is not available."_qs);
}

} // namespace Profiles

#include "profiles/properties/mediadock/MediaDockSubproperty.h"

namespace Profiles {

using namespace MediaDock;

MediaDockSubproperty::MediaDockSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
{
}

MediaDockSubproperty::~MediaDockSubproperty() = default;

QColor MediaDockSubproperty::menuColor() const
{
    return m_config.menuColor;
}

bool MediaDockSubproperty::screenTurnOffEnabled() const
{
    return m_config.screenTurnOffEnabled;
}

std::chrono::seconds MediaDockSubproperty::screenTurnOffTimeout() const
{
    return m_config.screenTurnOffTimeout;
}

ClockMode MediaDockSubproperty::screensaverClockMode() const
{
    return m_config.screensaverClockMode;
}

bool MediaDockSubproperty::screensaverEnabled() const
{
    return m_config.screensaverEnabled;
}

Image MediaDockSubproperty::screensaverImage() const
{
    return m_config.screensaverImage;
}

ScreensaverMode MediaDockSubproperty::screensaverMode() const
{
    return m_config.screensaverMode;
}

std::chrono::seconds MediaDockSubproperty::screensaverTimeout() const
{
    return m_config.screensaverTimeout;
}

Config MediaDockSubproperty::config() const
{
    return m_config;
}

void MediaDockSubproperty::setMenuColor(const QColor &color)
{
    if (storeMenuColor(color))
        emit changed();
}

void MediaDockSubproperty::setScreenTurnOffEnabled(bool state)
{
    if (storeScreenTurnOffEnabled(state))
        emit changed();
}

void MediaDockSubproperty::setScreenTurnOffTimeout(std::chrono::seconds timeout)
{
    if (storeScreenTurnOffTimeout(timeout))
        emit changed();
}

void MediaDockSubproperty::setScreensaverClockMode(ClockMode mode)
{
    if (storeScreensaverClockMode(mode))
        emit changed();
}

void MediaDockSubproperty::setScreensaverEnabled(bool state)
{
    if (storeScreensaverEnabled(state))
        emit changed();
}

void MediaDockSubproperty::setScreensaverImage(const Image &image)
{
    if (storeScreensaverImage(image))
        emit changed();
}

void MediaDockSubproperty::setScreensaverMode(ScreensaverMode mode)
{
    if (storeScreensaverMode(mode))
        emit changed();
}

void MediaDockSubproperty::setScreensaverTimeout(std::chrono::seconds timeout)
{
    if (storeScreensaverTimeout(timeout))
        emit changed();
}

void MediaDockSubproperty::resetToDefaults()
{
    const Config defaults;
    bool any = false;
    any |= storeMenuColor(defaults.menuColor);
    any |= storeScreenTurnOffEnabled(defaults.screenTurnOffEnabled);
    any |= storeScreenTurnOffTimeout(defaults.screenTurnOffTimeout);
    any |= storeScreensaverEnabled(defaults.screensaverEnabled);
    any |= storeScreensaverTimeout(defaults.screensaverTimeout);
    any |= storeScreensaverMode(defaults.screensaverMode);
    any |= storeScreensaverClockMode(defaults.screensaverClockMode);
    any |= storeScreensaverImage(defaults.screensaverImage);
    if (any)
        emit changed();
}

std::shared_ptr<IProfileSubproperty> MediaDockSubproperty::clone() const
{
    auto copy = std::make_shared<MediaDockSubproperty>();
    copy->m_config = m_config;
    return copy;
}

bool MediaDockSubproperty::storeMenuColor(const QColor &color)
{
    if (m_config.menuColor == color)
        return false;
    m_config.menuColor = color;
    emit menuColorChanged(m_config.menuColor);
    return true;
}

bool MediaDockSubproperty::storeScreenTurnOffEnabled(bool state)
{
    if (m_config.screenTurnOffEnabled == state)
        return false;
    m_config.screenTurnOffEnabled = state;
    emit screenTurnOffEnabledChanged(state);
    return true;
}

bool MediaDockSubproperty::storeScreenTurnOffTimeout(std::chrono::seconds timeout)
{
    const auto stored = validTimeout(timeout, kDefaultScreenTurnOffTimeout);
    if (m_config.screenTurnOffTimeout == stored)
        return false;
    m_config.screenTurnOffTimeout = stored;
    emit screenTurnOffTimeoutChanged(stored);
    return true;
}

bool MediaDockSubproperty::storeScreensaverClockMode(ClockMode mode)
{
    if (m_config.screensaverClockMode == mode)
        return false;
    m_config.screensaverClockMode = mode;
    emit screensaverClockModeChanged(mode);
    return true;
}

bool MediaDockSubproperty::storeScreensaverEnabled(bool state)
{
    if (m_config.screensaverEnabled == state)
        return false;
    m_config.screensaverEnabled = state;
    emit screensaverEnabledChanged(state);
    return true;
}

bool MediaDockSubproperty::storeScreensaverImage(const Image &image)
{
    const Image stored = normalized(image);
    if (m_config.screensaverImage == stored)
        return false;
    m_config.screensaverImage = stored;
    emit screensaverImageChanged(stored);
    return true;
}

bool MediaDockSubproperty::storeScreensaverMode(ScreensaverMode mode)
{
    if (m_config.screensaverMode == mode)
        return false;
    m_config.screensaverMode = mode;
    emit screensaverModeChanged(mode);
    return true;
}

bool MediaDockSubproperty::storeScreensaverTimeout(std::chrono::seconds timeout)
{
    const auto stored = validTimeout(timeout, kDefaultScreensaverTimeout);
    if (m_config.screensaverTimeout == stored)
        return false;
    m_config.screensaverTimeout = stored;
    emit screensaverTimeoutChanged(stored);
    return true;
}

} // namespace Profiles

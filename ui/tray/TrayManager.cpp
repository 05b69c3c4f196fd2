#include "ui/tray/TrayManager.h"

#include "ui/tray/DarkModeWatcher.h"
#include "ui/tray/TrayIcon.h"
#include "ui/tray/TrayMenu.h"

namespace Ui::Tray {

// Made in this order and destroyed backwards: menu, icon, watcher.
struct TrayManager::Impl
{
    std::unique_ptr<DarkModeWatcher> darkModeWatcher;
    std::unique_ptr<TrayIcon> trayIcon;
    std::unique_ptr<TrayMenu> trayMenu;
};

TrayManager::TrayManager(std::shared_ptr<Platform::IColorSchemeSource> colorScheme,
                         std::shared_ptr<Platform::ITrayPresence> trayPresence,
                         std::shared_ptr<Platform::IDesktopNotifications> notices)
    : m_impl(std::make_unique<Impl>())
{
    impl().darkModeWatcher = std::make_unique<DarkModeWatcher>(std::move(colorScheme));
    impl().trayIcon = std::make_unique<TrayIcon>(std::move(trayPresence), std::move(notices));
    impl().trayMenu = std::make_unique<TrayMenu>(this, impl().trayIcon.get(), impl().darkModeWatcher.get());
}

TrayManager::~TrayManager() = default;

TrayIcon *TrayManager::trayIcon() const
{
    return impl().trayIcon.get();
}

TrayMenu *TrayManager::trayMenu() const
{
    return impl().trayMenu.get();
}

DarkModeWatcher *TrayManager::darkModeWatcher() const
{
    return impl().darkModeWatcher.get();
}

void TrayManager::setQuitEnabled(bool enabled)
{
    impl().trayMenu->setQuitEnabled(enabled);
}

void TrayManager::retranslate()
{
    impl().trayMenu->retranslate();
}

} // namespace Ui::Tray

#pragma once

#include "platform/IColorSchemeSource.h"
#include "platform/IDesktopNotifications.h"
#include "platform/ITrayPresence.h"

#include <QObject>

#include <memory>

namespace Ui::Tray {

class TrayIcon;
class TrayMenu;
class DarkModeWatcher;

// The program in the notification area: the icon, its popup menu and the
// desktop's colour mode for it. The menu emits the three requests on it.
class TrayManager : public QObject
{
    Q_OBJECT

public:
    // Without `trayPresence` the icon is made at once; without `notices`
    // its balloons are Qt's alone.
    explicit TrayManager(std::shared_ptr<Platform::IColorSchemeSource> colorScheme
                         = Platform::createColorSchemeSource(),
                         std::shared_ptr<Platform::ITrayPresence> trayPresence = nullptr,
                         std::shared_ptr<Platform::IDesktopNotifications> notices = nullptr);
    ~TrayManager() override;

    [[nodiscard]] TrayIcon *trayIcon() const;
    [[nodiscard]] TrayMenu *trayMenu() const;
    [[nodiscard]] DarkModeWatcher *darkModeWatcher() const;

    void setQuitEnabled(bool enabled);
    // The popup's texts in the current language.
    void retranslate();

signals:
    void openRequested();
    void checkForUpdatesRequested();
    void quitRequested();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Tray

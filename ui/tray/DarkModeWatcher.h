#pragma once

#include "platform/IColorSchemeSource.h"

#include <QObject>

#include <memory>

namespace Ui::Tray {

// Whether the desktop shows its own surfaces dark, so that the tray menu
// matches the panel it opens from. Light until the desktop says otherwise:
// the first answer comes after construction, as a change when it is dark.
class DarkModeWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDarkModeEnabled READ isDarkModeEnabled NOTIFY isDarkModeEnabledChanged FINAL)

public:
    explicit DarkModeWatcher(std::shared_ptr<Platform::IColorSchemeSource> source
                             = Platform::createColorSchemeSource());
    ~DarkModeWatcher() override;

    [[nodiscard]] bool isDarkModeEnabled() const;

signals:
    void isDarkModeEnabledChanged(bool isEnabled);

private:
    struct Impl;

    void onDarkModeRead(bool isDark);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Tray

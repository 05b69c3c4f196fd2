#include "ui/tray/DarkModeWatcher.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcDarkModeWatcher, "ui.tray.dark_mode_watcher")

namespace Ui::Tray {

struct DarkModeWatcher::Impl
{
    std::shared_ptr<Platform::IColorSchemeSource> source;
    bool isDarkModeEnabled = false;
};

DarkModeWatcher::DarkModeWatcher(std::shared_ptr<Platform::IColorSchemeSource> source)
    : m_impl(new Impl{std::move(source), false})
{
    connect(impl().source.get(), &Platform::IColorSchemeSource::darkModeRead, this, &DarkModeWatcher::onDarkModeRead);
    impl().source->start();
}

DarkModeWatcher::~DarkModeWatcher() = default;

bool DarkModeWatcher::isDarkModeEnabled() const
{
    return impl().isDarkModeEnabled;
}

void DarkModeWatcher::onDarkModeRead(bool isDark)
{
    if (isDark == impl().isDarkModeEnabled)
        return;
    qCInfo(lcDarkModeWatcher) << "Dark mode enabled changed:" << impl().isDarkModeEnabled << " -> " << isDark;
    impl().isDarkModeEnabled = isDark;
    emit isDarkModeEnabledChanged(isDark);
}

} // namespace Ui::Tray

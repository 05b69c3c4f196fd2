#pragma once

#include "platform/IColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace Platform {

// The setting "color-scheme" of "org.freedesktop.appearance" that the
// desktop portal serves: 1 (a uint32) is dark, any other value or type
// light. No bus, no portal or no such setting is light too.
class PortalColorScheme : public IColorSchemeSource
{
    Q_OBJECT

public:
    static constexpr auto service = "org.freedesktop.portal.Desktop";
    static constexpr auto path = "/org/freedesktop/portal/desktop";
    static constexpr auto interface = "org.freedesktop.portal.Settings";
    static constexpr auto appearance = "org.freedesktop.appearance";
    static constexpr auto colorScheme = "color-scheme";

    explicit PortalColorScheme(QDBusConnection bus, QObject *parent = nullptr);

    void start() override;

    // Dark for a uint32 1, however deep in variants it is wrapped.
    [[nodiscard]] static bool isDark(const QVariant &value);

private slots:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_bus;
};

} // namespace Platform

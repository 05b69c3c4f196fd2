#include "platform/PortalColorScheme.h"

#include "foundation/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

NV_STATIC_LOGGING_CATEGORY(lcColorScheme, "platform.color_scheme")

namespace Platform {

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject *parent)
    : IColorSchemeSource(parent)
    , m_bus(std::move(bus))
{
}

bool PortalColorScheme::isDark(const QVariant &value)
{
    QVariant inner = value;
    // Read answers a variant holding the variant of the value.
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    return inner.metaType() == QMetaType::fromType<uint>() && inner.toUInt() == 1;
}

void PortalColorScheme::start()
{
    if (!m_bus.isConnected()) {
        qCInfo(lcColorScheme) << "No session bus: light colours";
        emit darkModeRead(false);
        return;
    }
    m_bus.connect(QLatin1String(service), QLatin1String(path), QLatin1String(interface),
                  QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                       QLatin1String(interface), QStringLiteral("Read"));
    read << QLatin1String(appearance) << QLatin1String(colorScheme);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) {
            qCInfo(lcColorScheme).noquote() << "No colour scheme from the portal:" << reply.error().name();
            emit darkModeRead(false);
            return;
        }
        emit darkModeRead(isDark(QVariant::fromValue(reply.value())));
    });
}

void PortalColorScheme::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace != QLatin1String(appearance) || key != QLatin1String(colorScheme))
        return;
    emit darkModeRead(isDark(value.variant()));
}

std::shared_ptr<IColorSchemeSource> createColorSchemeSource()
{
    return std::make_shared<PortalColorScheme>(QDBusConnection::sessionBus());
}

} // namespace Platform

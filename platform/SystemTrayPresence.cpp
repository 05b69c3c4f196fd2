#include "platform/ITrayPresence.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSystemTrayIcon>
#include <qpa/qplatformnativeinterface.h>

namespace Platform {

namespace {

// The signal Qt's X11 icon docks and undocks on: the notification area's
// window came or went. Other platforms have none, and are asked only.
constexpr char trayWindowChanged[] = "systemTrayWindowChanged(QScreen*)";

class SystemTrayPresence : public ITrayPresence
{
public:
    SystemTrayPresence()
    {
        // The first question makes Qt watch the tray's selection at all.
        (void)isAvailable();
        QObject *native = QGuiApplication::platformNativeInterface();
        const int index = native ? native->metaObject()->indexOfSignal(trayWindowChanged) : -1;
        if (index >= 0)
            connect(native, native->metaObject()->method(index), this, QMetaMethod::fromSignal(&ITrayPresence::changed));
    }

    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
};

} // namespace

std::shared_ptr<ITrayPresence> createTrayPresence()
{
    return std::make_shared<SystemTrayPresence>();
}

} // namespace Platform

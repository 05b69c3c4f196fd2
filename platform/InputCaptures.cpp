#include "platform/IInputCapture.h"
#include "platform/WindowInputCapture.h"
#include "platform/X11InputCapture.h"

#include <QGuiApplication>

namespace Platform {

std::shared_ptr<IInputCapture> createInputCapture()
{
    // The program's own platform says whether the session is X11's.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb") && X11InputCapture::isAvailable();
    if (x11)
        return std::make_shared<X11InputCapture>();
    return std::make_shared<WindowInputCapture>();
}

} // namespace Platform

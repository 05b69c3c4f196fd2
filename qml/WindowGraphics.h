#pragma once

#include <QQuickWindow>

namespace Tavrin::Qml {

// Lets `window` drop its scene graph and graphics context each time it is
// hidden, so that a program waiting in the tray holds no render thread; they
// are made again when it shows. Header only: the windows live in libraries
// that link Qt Quick but not the program's QML modules.
inline void releaseGraphicsWhileHidden(QQuickWindow &window)
{
    window.setPersistentGraphics(false);
    window.setPersistentSceneGraph(false);
    QObject::connect(&window, &QWindow::visibleChanged, &window, [&window](bool visible) {
        // After whatever else answers the hide (the content unloading).
        if (!visible)
            QMetaObject::invokeMethod(
                &window,
                [&window] {
                    if (!window.isVisible())
                        window.releaseResources();
                },
                Qt::QueuedConnection);
    });
}

} // namespace Tavrin::Qml

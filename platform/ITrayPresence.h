#pragma once

#include <QObject>

#include <memory>

namespace Platform {

// Whether the desktop has a notification area for the program's icon. A
// panel may come after the program at a login, or go and come back when it
// restarts: the answer is asked each time it matters.
class ITrayPresence : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool isAvailable() const = 0;

signals:
    // A notification area came or went; `isAvailable` tells which.
    void changed();
};

// The notification area the tray icon docks in, as the icon sees it: told of
// on X11, asked elsewhere.
std::shared_ptr<ITrayPresence> createTrayPresence();

} // namespace Platform

#pragma once

#include <QObject>

#include <memory>

namespace Platform {

// Whether the desktop has a notification area for the program's icon. A
// panel may come after the program at a login, or go and come back when it
// restarts: the answer follows what the desktop tells, and is asked for
// again each time it matters, never waited for.
class ITrayPresence : public QObject
{
    Q_OBJECT

public:
    // How the icon is shown. Qt makes every icon of a run of the kind it
    // finds at its first question, so none is asked for before a
    // notification area is there: the first to come, of either kind, is the
    // one the icon docks in.
    enum class Kind {
        // None came yet: an icon made now could never show in a D-Bus one.
        None,
        // Embedded in the X tray's window; a right click opens the
        // program's own popup.
        X11,
        // Registered with a StatusNotifierWatcher, whose host draws the icon
        // and the menu the icon exports.
        DBus,
    };

    using QObject::QObject;

    // As the desktop last told it.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    [[nodiscard]] virtual Kind kind() const = 0;
    // Whether an answer of the desktop is still to come, the first one or
    // one `askAgain` asked for: `isAvailable` tells the one before until
    // `changed` brings it.
    [[nodiscard]] virtual bool isAnswerPending() const = 0;
    // Asks the desktop again, without waiting for its answer.
    virtual void askAgain() = 0;

signals:
    // A notification area came or went, or an answer came; `isAvailable`
    // tells which.
    void changed();
};

// The notification area the tray icon docks in, as the icon sees it: the X
// tray's selection or the session bus's StatusNotifierWatcher, followed as
// they come and go.
std::shared_ptr<ITrayPresence> createTrayPresence();

} // namespace Platform

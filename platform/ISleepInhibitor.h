#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Platform {

// Holds the system's sleep and shutdown, or the session's logout, off while
// work that must not be cut runs (a device's firmware being written), as the
// session manager lets a program do. GUI thread only.
class ISleepInhibitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Asks for the hold, `why` telling the user what holds it; one taken or
    // asked for already stays as it is.
    virtual void take(const QString &who, const QString &why) = 0;
    // Lets go of the hold, or of the one still being asked for.
    virtual void letGo() = 0;
    // Whether the hold is had now.
    [[nodiscard]] virtual bool isHeld() const = 0;

signals:
    // The hold asked for could not be had: no session manager, or it said no.
    void refused(const QString &reason);
};

// logind's block inhibitor on the system bus; without a system bus, one that
// refuses each time.
std::shared_ptr<ISleepInhibitor> createSleepInhibitor();

// GNOME's session manager's hold on the logout and the session's suspend,
// on the session bus; where none runs, one that holds nothing and says
// nothing (the desktop's session manager asks the program instead).
std::shared_ptr<ISleepInhibitor> createLogoutInhibitor();

} // namespace Platform

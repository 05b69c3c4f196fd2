#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QGuiApplication;

// The program's answer to the desktop's session manager, which asks its
// programs before it ends the session and asks them to save: what is
// pending is written each time; a logout asked while a device's firmware
// is being installed is held off, the installation shown where the session
// manager lets the program speak to the user, saying that the logout was
// put off. The session manager is told never to start the program again
// with the session: the login entry starts it, in the tray.
class SessionManagerAnswer : public QObject
{
    Q_OBJECT

public:
    struct Program
    {
        // The device whose firmware is being installed; empty: none.
        std::function<QString()> installingDevice;
        // Writes the profiles and settings not yet written, back once they are.
        std::function<void()> writePending;
        // Brings the window with the installation to the front.
        std::function<void()> showInstallation;
        // Says, with the installation, that the logout was put off.
        std::function<void()> tellLogoutPutOff;
    };
    // The session manager's ask as the answer sees it (QSessionManager's).
    struct Ask
    {
        // Whether the user may be spoken to now; may wait for the session
        // manager's leave.
        std::function<bool()> allowsInteraction;
        // Holds the session's end off.
        std::function<void()> cancel;
    };

    explicit SessionManagerAnswer(Program program, QObject *parent = nullptr);

    // Answers the session manager `application` is told by.
    void answer(QGuiApplication &application);

    // A session manager's ask before the session ends, or to save.
    void commitData(const Ask &ask);
    // A session manager's ask to save.
    void saveState();

private:
    Program m_program;
};

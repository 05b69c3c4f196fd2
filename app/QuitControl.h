#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {
class ITrayPresence;
}

namespace App {

// The quit's decisions. A quit asked while a device's firmware is being
// installed, and a session lock then, wait for the installation's end: a
// device half written is worse than a program that ends late. Closing the
// last window quits where no tray could open it again, by what the desktop
// tells of a tray. GUI thread only.
class QuitControl : public QObject
{
    Q_OBJECT

public:
    // Who asks the quit; each says so in the log in its own words.
    enum class Reason {
        // A termination signal (QuitOnSignal said which).
        Signal,
        // The window manager's close of the last window, without a tray.
        WindowClosed,
        // The display's connection broke: no window can be shown any more.
        DisplayGone,
        // The desktop session ends.
        SessionEnd,
    };
    Q_ENUM(Reason)

    // `windowShown`: whether a window of the program shows (a later start
    // may have brought one back). `quit`: ends the event loop.
    QuitControl(std::shared_ptr<Platform::ITrayPresence> tray, std::function<bool()> windowShown,
                std::function<void()> quit, QObject *parent = nullptr);
    ~QuitControl() override;

    // Now, or once the installation under way has ended; nothing while the
    // quit's work runs.
    void requestQuit(Reason reason);
    // The quit's work runs (whoever asked it): a request then would end the
    // waits of its saves, and is dropped.
    void setQuitRunning(bool running) { m_quitting = running; }
    [[nodiscard]] bool isWaitingForInstallation() const { return m_quitWaits; }
    [[nodiscard]] bool isInstalling() const { return m_installing; }

    // An installation of `device`'s firmware begun, or ended: a quit that
    // waited for it is asked now, else a lock that waited is due.
    void setInstallation(bool installing, const QString &device = QString());
    // The installation under way failed (its end follows): a quit that only
    // windows' closes asked is taken back, the window staying with the
    // failure. True where a quit still waits, which ends the program on the
    // installation's end before the user could read the failure there.
    [[nodiscard]] bool installationFailed();

    // Whether a session lock must wait for the installation under way; the
    // first lock of an installation says so. `lockDue` tells its end.
    [[nodiscard]] bool lockWaits();
    // Unlocked: nothing of the lock is left for the installation's end.
    void dropWaitingLock() { m_lockWaits = false; }

    // The last window closed: quits where no tray could open it again, once
    // the desktop's answer about the tray has come where one is asked for.
    void windowClosed();
    [[nodiscard]] bool isWaitingForTray() const { return m_trayWait; }
    // The desktop's answer about the tray for a close that waited on it.
    void trayAnswered();
    // A later wait (a start in the tray) takes the close's place.
    void forgetTrayWait() { m_trayWait = false; }

    // The last window's close while an installation runs, with no tray to
    // wait in: the quit waits for the installation's end, and true tells
    // that the window stays meanwhile, showing it. Gone, the program would
    // look ended while it still writes the device, which the user, taking
    // it for closed, might unplug.
    [[nodiscard]] bool closeWaits();
    // A later start, which shows the window: it takes back a quit that only
    // windows' closes asked; a signal's, the session's or the display's
    // quit still comes at the installation's end.
    void laterStart();
    // Whether a window can show a quit's wait: not once the display has gone.
    [[nodiscard]] bool canShowTheWait() const { return !m_displayGone; }

signals:
    // A quit began waiting for an installation's end, or was taken back
    // (the program runs on); a wait that ends in the quit tells nothing.
    void waitingForInstallationChanged(bool waiting);
    // The installation a lock waited for has ended.
    void lockDue();
    // The quit waits for the installation's end with the display gone, or
    // no longer: no window can come for a later start meanwhile, which
    // runs itself once this program has ended.
    void endsWithoutDisplayChanged(bool ends);

private:
    std::shared_ptr<Platform::ITrayPresence> m_tray;
    std::function<bool()> m_windowShown;
    std::function<void()> m_quit;
    bool m_quitting = false;
    bool m_installing = false;
    QString m_device;
    bool m_quitWaits = false;
    // Of the quit that waits: something other than a window's close asked
    // it, the display among them.
    bool m_notOnlyClosed = false;
    bool m_displayGone = false;
    bool m_lockWaits = false;
    bool m_trayWait = false;
};

} // namespace App

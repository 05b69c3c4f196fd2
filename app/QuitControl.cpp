#include "app/QuitControl.h"

#include "foundation/Logging.h"
#include "platform/ITrayPresence.h"

#include <utility>

NV_DECLARE_LOGGING_CATEGORY(lcAppMain)

namespace App {

QuitControl::QuitControl(std::shared_ptr<Platform::ITrayPresence> tray, std::function<bool()> windowShown,
                         std::function<void()> quit, QObject *parent)
    : QObject(parent)
    , m_tray(std::move(tray))
    , m_windowShown(std::move(windowShown))
    , m_quit(std::move(quit))
{
}

QuitControl::~QuitControl() = default;

void QuitControl::requestQuit(Reason reason)
{
    switch (reason) {
    case Reason::Signal:
        break;
    case Reason::WindowClosed:
        qCInfo(lcAppMain) << "Main window closed without a tray to wait in: quitting";
        break;
    case Reason::DisplayGone:
        qCInfo(lcAppMain) << "The display went: quitting";
        break;
    case Reason::SessionEnd:
        qCInfo(lcAppMain) << "The desktop session ends: quitting";
        break;
    }
    if (m_quitting) {
        qCInfo(lcAppMain) << "The quit is under way already";
        return;
    }
    if (!m_installing) {
        m_quit();
        return;
    }
    m_notOnlyClosed = m_notOnlyClosed || reason != Reason::WindowClosed;
    if (reason == Reason::DisplayGone && !std::exchange(m_displayGone, true))
        emit endsWithoutDisplayChanged(true);
    // Quitting now would cut the writing; a SIGKILL stays the way out.
    if (std::exchange(m_quitWaits, true))
        return;
    qCInfo(lcAppMain).noquote() << "The quit waits until the firmware installation of" << m_device << "has ended";
    emit waitingForInstallationChanged(true);
}

void QuitControl::setInstallation(bool installing, const QString &device)
{
    if (installing == std::exchange(m_installing, installing))
        return;
    if (installing) {
        m_device = device;
        return;
    }
    const bool lock = std::exchange(m_lockWaits, false);
    m_notOnlyClosed = false;
    if (std::exchange(m_displayGone, false))
        emit endsWithoutDisplayChanged(false);
    if (std::exchange(m_quitWaits, false)) {
        // The quit cleans up the devices itself.
        m_quit();
        return;
    }
    if (lock)
        emit lockDue();
}

bool QuitControl::installationFailed()
{
    if (!m_quitWaits)
        return false;
    if (m_notOnlyClosed)
        return true;
    // Only closes asked the quit, and the window is up: the failure stays
    // in it for the user to read.
    m_quitWaits = false;
    qCInfo(lcAppMain).noquote() << "The firmware installation of" << m_device
                                << "failed: the window stays with the failure, and its close quits then";
    emit waitingForInstallationChanged(false);
    return false;
}

bool QuitControl::lockWaits()
{
    if (!m_installing)
        return false;
    // The detector runs on meanwhile, so that the device restarting into its
    // new firmware is seen.
    if (!std::exchange(m_lockWaits, true))
        qCInfo(lcAppMain).noquote() << "Session locked while the firmware of" << m_device
                                    << "installs: the devices go once the installation has ended";
    return true;
}

void QuitControl::windowClosed()
{
    // The close goes by what the desktop last told, never waiting for it;
    // its answer now may still bring the window back. Only a quit waits for
    // it: a tray the last answer missed would keep the program.
    m_tray->askAgain();
    if (m_tray->isAvailable())
        return;
    if (m_tray->isAnswerPending()) {
        m_trayWait = true;
        return;
    }
    requestQuit(Reason::WindowClosed);
}

void QuitControl::trayAnswered()
{
    if (!std::exchange(m_trayWait, false))
        return;
    // A later start may have shown the window meanwhile.
    if (!m_tray->isAvailable() && !m_windowShown())
        requestQuit(Reason::WindowClosed);
}

bool QuitControl::closeWaits()
{
    if (!m_installing)
        return false;
    m_tray->askAgain();
    if (m_tray->isAvailable())
        return false;
    requestQuit(Reason::WindowClosed);
    qCInfo(lcAppMain) << "The window stays until the installation has ended";
    return true;
}

void QuitControl::laterStart()
{
    if (!m_quitWaits)
        return;
    if (m_notOnlyClosed) {
        qCInfo(lcAppMain) << "A later start leaves the quit waiting for the installation's end: not only a window's "
                             "close asked it";
        return;
    }
    m_quitWaits = false;
    qCInfo(lcAppMain) << "A later start takes the window's close back: the program runs on after the installation";
    emit waitingForInstallationChanged(false);
}

} // namespace App

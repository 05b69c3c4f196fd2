#include "app/SessionManagerAnswer.h"

#include "foundation/Logging.h"

#include <QGuiApplication>
#include <QSessionManager>

NV_STATIC_LOGGING_CATEGORY(lcSessionManager, "app_session_manager")

SessionManagerAnswer::SessionManagerAnswer(Program program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
}

void SessionManagerAnswer::answer(QGuiApplication &application)
{
    // A session restored would start it beside the login entry, with the
    // window open where the login entry leaves it in the tray. Told at each
    // ask: the hint goes with the properties of every save.
    connect(&application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        commitData(Ask{[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.cancel(); }});
    });
    connect(&application, &QGuiApplication::saveStateRequest, this, [this](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        saveState();
    });
}

void SessionManagerAnswer::commitData(const Ask &ask)
{
    m_program.writePending();
    const QString device = m_program.installingDevice();
    if (device.isEmpty())
        return;
    // The session's end would cut the writing. Without the user's leave to
    // speak, the session manager is only told that the save failed.
    qCInfo(lcSessionManager).noquote() << "The session manager asks to end the session: held off, the firmware of"
                                       << device << "is being installed";
    // Said in any case: the window may be up already, or opened later.
    m_program.tellLogoutPutOff();
    if (ask.allowsInteraction())
        m_program.showInstallation();
    ask.cancel();
}

void SessionManagerAnswer::saveState()
{
    m_program.writePending();
}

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
    connect(&application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        commitData(Ask{[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.cancel(); }});
    });
    connect(&application, &QGuiApplication::saveStateRequest, this, [this](QSessionManager &) { saveState(); });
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
    if (ask.allowsInteraction())
        m_program.showInstallation();
    ask.cancel();
}

void SessionManagerAnswer::saveState()
{
    m_program.writePending();
}

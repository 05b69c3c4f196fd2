#include "services/actions/Actions.h"

#include "foundation/Logging.h"

#include <QProcess>

NV_LOGGING_CATEGORY(lcLaunchApp, "actions.launch_app")

namespace Actions {

struct LaunchApplicationAction::Impl
{
    QString program;
    QStringList arguments;
};

LaunchApplicationAction::LaunchApplicationAction(const QString &program, const QStringList &arguments)
    : m_impl(std::make_unique<Impl>(Impl{program, arguments}))
{
}

LaunchApplicationAction::~LaunchApplicationAction() = default;

void LaunchApplicationAction::execute()
{
    // The program itself with each argument as one: no shell in between.
    if (!QProcess::startDetached(impl().program, impl().arguments, QString(), nullptr))
        qCWarning(lcLaunchApp) << "Cannot launch:" << impl().program << impl().arguments;
}

QString LaunchApplicationAction::toString() const
{
    return QStringLiteral("LaunchApplication{%1 [%2]}").arg(impl().program, impl().arguments.join(QLatin1Char(';')));
}

} // namespace Actions

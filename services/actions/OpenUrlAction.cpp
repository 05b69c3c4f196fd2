#include "services/actions/Actions.h"

#include "foundation/Logging.h"

#include <QDesktopServices>

NV_LOGGING_CATEGORY(lcOpenUrl, "actions.open_url")

namespace Actions {

struct OpenUrlAction::Impl
{
    QUrl target;
};

OpenUrlAction::OpenUrlAction(const QUrl &target)
    : m_impl(std::make_unique<Impl>(Impl{target}))
{
}

OpenUrlAction::~OpenUrlAction() = default;

void OpenUrlAction::execute()
{
    if (!QDesktopServices::openUrl(impl().target))
        qCWarning(lcOpenUrl) << "Cannot open:" << impl().target;
}

QString OpenUrlAction::toString() const
{
    return QStringLiteral("OpenUrl{%1}").arg(impl().target.toString());
}

} // namespace Actions

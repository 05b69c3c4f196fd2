#include "services/software/SwUpdateConfig.h"

#include "foundation/Logging.h"
#include "foundation/Settings.h"
#include "foundation/UpdateSettings.h"

NV_LOGGING_CATEGORY(lcSwConfig, "sw_upd.config")

namespace SwUpdateUtils {

namespace {

const QString &defaultSwServerUrlBase()
{
    static const QString DefaultSwServerUrlBase = QStringLiteral("https://updates.norvane.invalid") + QStringLiteral("/sw");
    return DefaultSwServerUrlBase;
}

} // namespace

std::chrono::minutes swCheckIntervalMinutes()
{
    return CommonUtils::checkIntervalSetting(QStringLiteral("SwUpdate/checkIntervalMinutes"), std::chrono::minutes(10080),
                                             lcSwConfig(), "SW");
}

int swCheckIntervalMs()
{
    return CommonUtils::timerIntervalMs(swCheckIntervalMinutes());
}

std::optional<QUrl> swFileUrl(const QString &fileName)
{
    return CommonUtils::updateFileUrl(QStringLiteral("SwUpdate/serverUrl"), defaultSwServerUrlBase(),
                                      fileName.split(QLatin1Char('/')), lcSwConfig(), "SW");
}

QStringList installerCommand()
{
    QStringList command = CommonUtils::readSetting(QStringLiteral("SwUpdate/installerCommand")).toStringList();
    if (!command.isEmpty() && command.first().isEmpty())
        command.clear();
    return command;
}

} // namespace SwUpdateUtils

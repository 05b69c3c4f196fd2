#include "services/firmware/FwUpdateConfig.h"

#include "foundation/Logging.h"
#include "foundation/UpdateSettings.h"

NV_LOGGING_CATEGORY(lcFwConfig, "fw_upd.config")

namespace FwUpdateUtils {

namespace {

const QString &defaultFwServerUrlBase()
{
    static const QString DefaultFwServerUrlBase = QStringLiteral("https://updates.norvane.invalid") + QStringLiteral("/fw");
    return DefaultFwServerUrlBase;
}

} // namespace

std::chrono::minutes fwCheckInterval()
{
    return CommonUtils::checkIntervalSetting(QStringLiteral("FwUpdate/checkIntervalMinutes"), std::chrono::minutes(10080),
                                             lcFwConfig(), "FW");
}

int fwCheckIntervalMs()
{
    return CommonUtils::timerIntervalMs(fwCheckInterval());
}

std::optional<QUrl> fwFileUrl(const QString &productName, const QString &fileName)
{
    return CommonUtils::updateFileUrl(QStringLiteral("FwUpdate/serverUrl"), defaultFwServerUrlBase(),
                                      {productName, fileName}, lcFwConfig(), "FW");
}

} // namespace FwUpdateUtils

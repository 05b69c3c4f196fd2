#include "services/firmware/FwUpdateConfig.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/UrlUtils.h"

#include <QVariant>

#include <algorithm>
#include <climits>

NV_LOGGING_CATEGORY(lcFwConfig, "fw_upd.config")

namespace FwUpdateUtils {

namespace {

constexpr std::chrono::minutes DefaultCheckInterval(10080);

const QString &defaultFwServerUrlBase()
{
    static const QString DefaultFwServerUrlBase = QStringLiteral("https://updates.norvane.invalid") + QStringLiteral("/fw");
    return DefaultFwServerUrlBase;
}

bool isHttpsWithHost(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

} // namespace

std::chrono::minutes fwCheckInterval()
{
    const QVariant value = CommonUtils::createSettings().value(QStringLiteral("FwUpdate/checkIntervalMinutes"));
    bool isNumber = false;
    const int minutes = value.isNull() ? 0 : value.toInt(&isNumber);
    if (isNumber && minutes > 0) {
        qCDebug(lcFwConfig).nospace() << "Use custom FW check interval: " << minutes << "min";
        return std::chrono::minutes(minutes);
    }
    if (!value.isNull())
        qCWarning(lcFwConfig) << "FW check interval" << value.toString() << "is no positive number of minutes";
    qCDebug(lcFwConfig).nospace() << "Use default FW check interval: "
                                  << std::chrono::duration_cast<std::chrono::hours>(DefaultCheckInterval).count() << "h";
    return DefaultCheckInterval;
}

int fwCheckIntervalMs()
{
    const qint64 ms = qint64(fwCheckInterval().count()) * 60000;
    return int(std::min<qint64>(ms, INT_MAX));
}

std::optional<QUrl> fwFileUrl(const QString &productName, const QString &fileName)
{
    const QString &DefaultFwServerUrlBase = defaultFwServerUrlBase();
    NV_ASSERT(!DefaultFwServerUrlBase.isEmpty(), "built-in FW server");
    const QVariant setting = CommonUtils::createSettings().value(QStringLiteral("FwUpdate/serverUrl"));
    bool custom = !setting.isNull() && setting.canConvert<QString>();
    QUrl base(custom ? setting.toString() : DefaultFwServerUrlBase, QUrl::StrictMode);
    if (custom && !isHttpsWithHost(base)) {
        qCWarning(lcFwConfig) << "FW server url" << setting.toString()
                              << "is not an https address with a host; using the built-in one";
        custom = false;
        base = QUrl(DefaultFwServerUrlBase, QUrl::StrictMode);
    }
    const std::optional<QUrl> url = CommonUtils::joinUrl(base, {productName, fileName});
    if (!url) {
        qCWarning(lcFwConfig) << "No FW file url for" << productName << fileName;
        return std::nullopt;
    }
    qCDebug(lcFwConfig).noquote() << (custom ? "Use custom FW file url:" : "Use default FW file url:")
                                  << url->toString(QUrl::FullyEncoded);
    return url;
}

} // namespace FwUpdateUtils

#include "foundation/UpdateSettings.h"

#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "foundation/UrlUtils.h"

#include <QVariant>

#include <algorithm>
#include <climits>

namespace CommonUtils {

std::chrono::minutes checkIntervalSetting(QAnyStringView key, std::chrono::minutes fallback,
                                          const QLoggingCategory &category, const char *tag)
{
    const QVariant value = readSetting(key);
    bool isNumber = false;
    const int minutes = value.isNull() ? 0 : value.toInt(&isNumber);
    if (isNumber && minutes > 0) {
        qCDebug(category).nospace() << "Use custom " << tag << " check interval: " << minutes << "min";
        return std::chrono::minutes(minutes);
    }
    if (!value.isNull())
        qCWarning(category).nospace() << tag << " check interval " << value.toString() << " is no positive number of minutes";
    qCDebug(category).nospace() << "Use default " << tag << " check interval: "
                                << std::chrono::duration_cast<std::chrono::hours>(fallback).count() << "h";
    return fallback;
}

int timerIntervalMs(std::chrono::minutes interval)
{
    const qint64 ms = qint64(interval.count()) * 60000;
    return int(std::clamp<qint64>(ms, 0, INT_MAX));
}

std::optional<QUrl> updateFileUrl(QAnyStringView key, const QString &builtIn, const QStringList &segments,
                                  const QLoggingCategory &category, const char *tag)
{
    NV_ASSERT_CAT(category, !builtIn.isEmpty(), "built-in server");
    const QVariant setting = readSetting(key);
    bool custom = !setting.isNull() && setting.canConvert<QString>();
    QUrl base(custom ? setting.toString() : builtIn, QUrl::StrictMode);
    if (custom && !(base.isValid() && base.scheme() == u"https" && !base.host().isEmpty())) {
        qCWarning(category).nospace() << tag << " server url " << setting.toString()
                                      << " is not an https address with a host; using the built-in one";
        custom = false;
        base = QUrl(builtIn, QUrl::StrictMode);
    }
    const std::optional<QUrl> url = joinUrl(base, segments);
    if (!url) {
        qCWarning(category).nospace() << "No " << tag << " file url for " << segments;
        return std::nullopt;
    }
    qCDebug(category).nospace().noquote() << "Use " << (custom ? "custom " : "default ") << tag
                                          << " file url: " << url->toString(QUrl::FullyEncoded);
    return url;
}

} // namespace CommonUtils

#pragma once

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// The settings of the firmware update: how often a product's index is read
// again ("FwUpdate/checkIntervalMinutes") and the server's base address
// ("FwUpdate/serverUrl"). Every call reads the settings file afresh.
namespace FwUpdateUtils {

// The largest index or patch-notes document, and firmware file, accepted.
inline constexpr qint64 MaxDocumentSize = 1024 * 1024;
inline constexpr qint64 MaxFirmwareSize = 16 * 1024 * 1024;

// Positive minutes; anything else is the default of 10080 (a week).
[[nodiscard]] std::chrono::minutes fwCheckInterval();
// The same for a timer, which counts in int milliseconds: at most INT_MAX.
[[nodiscard]] int fwCheckIntervalMs();

// The file's address: the base, the product and the file as path segments
// of their own, each percent-encoded. A base that is not https with a host is
// warned about and the built-in one used, since a digest from a server that
// anyone on the way can answer for proves nothing. None for a product or file
// name that is empty, "." or "..".
[[nodiscard]] std::optional<QUrl> fwFileUrl(const QString &productName, const QString &fileName);

} // namespace FwUpdateUtils

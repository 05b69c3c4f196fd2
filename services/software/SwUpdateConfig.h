#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

// The settings of the software update: how often the index is read again
// ("SwUpdate/checkIntervalMinutes"), the server's base address
// ("SwUpdate/serverUrl") and how a downloaded package is installed
// ("SwUpdate/installerCommand"). Every call reads the settings file afresh.
namespace SwUpdateUtils {

// The largest index or patch-notes document, and installer, accepted.
inline constexpr qint64 MaxDocumentSize = 1024 * 1024;
inline constexpr qint64 MaxInstallerSize = 512 * 1024 * 1024;

// Positive minutes; anything else is the default of 10080 (a week).
[[nodiscard]] std::chrono::minutes swCheckIntervalMinutes();
// The same for a timer, which counts in int milliseconds: at most INT_MAX.
[[nodiscard]] int swCheckIntervalMs();

// The address of a file below the base: `fileName` split at "/", each
// segment percent-encoded. A base that is not https with a host is warned
// about and the built-in one used. None for an empty, "." or ".." segment.
[[nodiscard]] std::optional<QUrl> swFileUrl(const QString &fileName);

// The program that installs a package, then its arguments, where "%1"
// stands for the package file's path; empty: the desktop opens the file.
[[nodiscard]] QStringList installerCommand();

} // namespace SwUpdateUtils

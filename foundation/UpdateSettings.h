#pragma once

#include <QAnyStringView>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

// The settings that the firmware and the software update read alike: how
// often to look again, and the server's base address. `tag` ("FW", "SW")
// names the update in the log lines, which go to `category`.
namespace CommonUtils {

// Positive whole minutes stored under `key`; a value that is anything else is
// warned about, and then, as without a value, `fallback` is used. Logs which
// one at debug level ("Use custom <tag> check interval: 30min").
[[nodiscard]] std::chrono::minutes checkIntervalSetting(QAnyStringView key, std::chrono::minutes fallback,
                                                        const QLoggingCategory &category, const char *tag);
// An interval for a timer, which counts in int milliseconds: at most INT_MAX.
[[nodiscard]] int timerIntervalMs(std::chrono::minutes interval);

// The address of a file on an update server: the base stored under `key`,
// then the segments, each percent-encoded. A base that is not https with a
// host is warned about and `builtIn` used, as without a value, since what
// anyone on the way can answer for proves nothing. None (warned) for an
// empty, "." or ".." segment. Logs the address at debug level.
[[nodiscard]] std::optional<QUrl> updateFileUrl(QAnyStringView key, const QString &builtIn, const QStringList &segments,
                                                const QLoggingCategory &category, const char *tag);

} // namespace CommonUtils

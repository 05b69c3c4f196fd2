#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

namespace CommonUtils {

// `base` with each segment appended to its path as "/" and the segment,
// percent-encoded (a "/" in a segment stays inside it). Refused, as none, for
// an empty, "." or ".." segment: such a segment would climb out of the base.
[[nodiscard]] std::optional<QUrl> joinUrl(const QUrl &base, const QStringList &segments);

} // namespace CommonUtils

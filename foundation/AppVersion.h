#pragma once

#include <QVersionNumber>

namespace CommonUtils {

// The program's own version, "1.1.2", read once. Logged at start-up and used
// to choose firmware and software packages.
[[nodiscard]] const QVersionNumber &applicationVersion();

} // namespace CommonUtils

#pragma once

#include <QString>

namespace CommonUtils {

// What the C library says of `error`, an errno value, in the locale's words:
// the "why" of a refusal in the log and in what the program says.
[[nodiscard]] QString errnoText(int error);

} // namespace CommonUtils

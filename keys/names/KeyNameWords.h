#pragma once

#include <QString>

namespace DeviceKey {

// A key's text in the interface language where the catalogue holds it (the
// words of keys without a legend), else as it is.
[[nodiscard]] QString inInterfaceLanguage(const QString &text);

} // namespace DeviceKey

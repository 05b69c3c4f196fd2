#include "foundation/AppVersion.h"

namespace CommonUtils {

const QVersionNumber &applicationVersion()
{
    static const QVersionNumber version = QVersionNumber::fromString(QStringLiteral("1.1.2"));
    return version;
}

} // namespace CommonUtils

#include "services/firmware/McuUpdateInfo.h"

#include <QVariant>

#include <algorithm>

namespace FwUpdateUtils {

bool isNewVersionAvailable(const McuUpdateInfo &info)
{
    return info.available && QVersionNumber::compare(*info.available, info.current) > 0;
}

bool isNewVersionAvailable(const QList<McuUpdateInfo> &infos)
{
    return std::any_of(infos.cbegin(), infos.cend(), [](const McuUpdateInfo &info) { return isNewVersionAvailable(info); });
}

QDebug operator<<(QDebug debug, const McuUpdateInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "McuUpdateInfo{" << info.productName << "; " << QVariant::fromValue(info.mcuType).toString()
                    << "; " << "current: " << info.current.toString() << "; " << "available: ";
    if (info.available)
        debug << info.available->toString();
    else
        debug.noquote() << "null";
    debug.noquote() << "}";
    return debug;
}

} // namespace FwUpdateUtils

#include "devices/tandem/TandemWorkarounds.h"

#include "protocol/engine/FacadeConfig.h"
#include "protocol/wire/Names.h"

namespace TandemWorkarounds {

bool isFalconArc(const QString &modelName)
{
    return modelName == QLatin1String("Falcon Arc");
}

bool isFalconEven(const QString &modelName)
{
    return modelName == QLatin1String("Falcon Even");
}

bool isFalconMouse(const QString &modelName)
{
    return isFalconArc(modelName) || isFalconEven(modelName);
}

bool isMerlin(const QString &modelName)
{
    return modelName == QLatin1String("Merlin");
}

bool isEarlyFalconFw(const QVersionNumber &version)
{
    return QVersionNumber::compare(version, QVersionNumber(0, 65, 0)) <= 0;
}

std::optional<QVersionNumber> fwVersion(const QString &modelName, quint32 bcdVersion)
{
    if (modelName == QLatin1String("Kestrel")) {
        if (bcdVersion == 0x010A0000)
            return QVersionNumber(1, 10, 0);
        if (bcdVersion == 0x010B0000)
            return QVersionNumber(1, 11, 0);
    }
    return Tandem::versionFromBcd(bcdVersion);
}

quint32 facadeOptions(const QString &modelName, const QVersionNumber &mainFwVersion)
{
    if (isFalconMouse(modelName) && isEarlyFalconFw(mainFwVersion))
        return Tandem::FacadeOption_DpiNotificationWithoutSession;
    return Tandem::FacadeOption_None;
}

} // namespace TandemWorkarounds

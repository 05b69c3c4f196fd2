#include "devices/manifest/Manifest.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcManifest, "manifest")

namespace DeviceManifest {

QDebug operator<<(QDebug debug, UsbId id)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "UsbId(" << Qt::hex << Qt::showbase << id.vid << ", " << id.pid << ')';
    return debug;
}

bool Manifest::supportsFeature(FeatureId id) const
{
    if (hasConfig(id))
        return true;
    const auto enumerationConfigOpt = config<FeatureId::Enumeration>();
    NV_ASSERT(enumerationConfigOpt, QString());
    for (const Manifest &attached : enumerationConfigOpt->attachedProtocols) {
        if (attached.hasConfig(id))
            return true;
    }
    return false;
}

QString Manifest::modelName() const
{
    const auto deviceInfo = config<FeatureId::DeviceInfo>();
    return deviceInfo ? deviceInfo->modelName : QString();
}

} // namespace DeviceManifest

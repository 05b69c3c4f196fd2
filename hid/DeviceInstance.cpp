#include "hid/DeviceInstance.h"

#include "foundation/Logging.h"

namespace NvHid {

NV_LOGGING_CATEGORY(lcDeviceInstance, "nv_hid.di")

QString DeviceInstance::toString() const
{
    return QStringLiteral("DI{VID:0x%1 PID:0x%2 UUID:%3 %4}")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'))
        .arg(containerId.toString(QUuid::WithBraces), product);
}

QDebug operator<<(QDebug debug, const DeviceInstance &instance)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << instance.toString();
    return debug;
}

} // namespace NvHid

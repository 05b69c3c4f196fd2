#pragma once

// Manifests and emulated devices for the Tandem protocol tests.

#include "devices/manifest/Manifest.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationTransport.h"

#include <QString>
#include <QVersionNumber>

#include <optional>

namespace TandemFixtures {

using DeviceManifest::FeatureId;

inline DeviceManifest::Manifest manifest(const QString &modelName = QStringLiteral("Kestrel"),
                                         const QVersionNumber &minimumFw = QVersionNumber(1, 0, 0),
                                         DeviceProtocol::DeviceInfo::DeviceType type =
                                             DeviceProtocol::DeviceInfo::DeviceType::Keyboard,
                                         DeviceManifest::UsbId id = DeviceManifest::UsbId{0x1F6B, 0x1001})
{
    DeviceManifest::Manifest result(id);
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.deviceType = type;
    info.modelName = modelName;
    info.minimumSupportedFw = minimumFw;
    result.setConfig<FeatureId::DeviceInfo>(info);
    return result;
}

// The manifest of a model's bootloader: it names the regular id.
inline DeviceManifest::Manifest bootloaderManifest(DeviceManifest::Manifest base,
                                                   DeviceManifest::UsbId regularId = DeviceManifest::UsbId{0x1F6B, 0x1001})
{
    DeviceManifest::FeatureConfig<FeatureId::FwUpdate> fwUpdate;
    fwUpdate.regularDeviceId = regularId;
    base.setConfig<FeatureId::FwUpdate>(fwUpdate);
    return base;
}

// The emulated keyboard with other firmware; static, it outlives the device.
inline const EmulatedDeviceDescription &keyboardWithFirmware(quint32 bcdVersion)
{
    static QHash<quint32, EmulatedDeviceDescription> descriptions;
    auto found = descriptions.find(bcdVersion);
    if (found == descriptions.end()) {
        EmulatedDeviceDescription description = Tandem::EmulatedDevices::keyboard();
        description.firmwareVersion = bcdVersion;
        found = descriptions.insert(bcdVersion, description);
    }
    return found.value();
}

} // namespace TandemFixtures

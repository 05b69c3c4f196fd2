#pragma once

// Devices for the firmware-update tests: a regular-mode keyboard that names
// its bootloader, the bootloader it restarts into, a transport that can hold
// back one DFU command or spoil the checksum or size a Transfer announces, and
// a bootloader that answers but never notifies.

#include "devices/firmware/TandemFwUpdateFeature.h"
#include "devices/manifest/Manifest.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/common/TappedWire.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/wire/CommandIds.h"

#include <QUuid>

#include <atomic>
#include <memory>

namespace FwUpdateFixtures {

using DeviceManifest::FeatureId;
using McuType = FwUpdateUtils::McuTypeNs::McuType;

inline constexpr DeviceManifest::UsbId RegularId {0x1F6B, 0x2001};
inline constexpr DeviceManifest::UsbId BootloaderId {0x1F6B, 0x2F01};

inline DeviceManifest::Manifest manifest(bool bootloader, QList<McuType> mcuOrder = {McuType::Main, McuType::NumpadModule},
                                         bool withBootloader = true)
{
    DeviceManifest::Manifest result(bootloader ? BootloaderId : RegularId);
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.modelName = QStringLiteral("Kestrel");
    info.minimumSupportedFw = QVersionNumber(1, 0, 0);
    result.setConfig<FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<FeatureId::FwUpdate> fwUpdate;
    fwUpdate.productName = QStringLiteral("Kestrel");
    fwUpdate.mcuOrder = mcuOrder;
    if (bootloader)
        fwUpdate.regularDeviceId = RegularId;
    else if (withBootloader)
        fwUpdate.bootloaderDeviceId = BootloaderId;
    result.setConfig<FeatureId::FwUpdate>(fwUpdate);
    return result;
}

// A device without bootloader identity: it is updated in place.
inline DeviceManifest::Manifest plainManifest(const QString &product, DeviceManifest::UsbId id,
                                              DeviceProtocol::DeviceInfo::DeviceType type =
                                                  DeviceProtocol::DeviceInfo::DeviceType::Keyboard,
                                              QList<McuType> mcuOrder = {McuType::Main})
{
    DeviceManifest::Manifest result(id);
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.modelName = product;
    info.deviceType = type;
    info.minimumSupportedFw = QVersionNumber(1, 0, 0);
    result.setConfig<FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<FeatureId::FwUpdate> fwUpdate;
    fwUpdate.productName = product;
    fwUpdate.mcuOrder = mcuOrder;
    result.setConfig<FeatureId::FwUpdate>(fwUpdate);
    return result;
}

// The emulated keyboard under another serial number; static.
inline const EmulatedDeviceDescription &keyboardWithSerial(const char *serial)
{
    static QHash<QByteArray, EmulatedDeviceDescription> descriptions;
    auto found = descriptions.find(serial);
    if (found == descriptions.end()) {
        EmulatedDeviceDescription description = Tandem::EmulatedDevices::keyboard();
        description.serialNumber = serial;
        found = descriptions.insert(serial, description);
    }
    return found.value();
}

class DfuTransport : public Tandem::TandemEmulationTransport
{
public:
    using TandemEmulationTransport::TandemEmulationTransport;

    // A DFU command with this id is swallowed (0: none).
    std::atomic<int> holdCommand {0};
    std::atomic<bool> spoilChecksum {false};
    // Added to the image size a Transfer announces: the bootloader then asks
    // for data past the image's end.
    std::atomic<quint32> inflateSize {0};

    Status writeFrame(const QByteArray &frame) override
    {
        // control | session | status | request id | feature | command | parameters
        const bool dfu = frame.size() > 5 && (quint8(frame[0]) & TD_FrameIndexMaskValue) == 0
            && quint8(frame[4]) == TD_FeatureId_DFU;
        if (dfu && holdCommand != 0 && quint8(frame[5]) == holdCommand)
            return Status::Ok;
        if (dfu && spoilChecksum && quint8(frame[5]) == TD_DFU_Command_Transfer && frame.size() > 8) {
            QByteArray spoiled = frame;
            spoiled[7] = char(spoiled[7] ^ 0x5A);
            return TandemEmulationTransport::writeFrame(spoiled);
        }
        // ... | command | MCU | checksum (2) | size (4, little-endian)
        if (dfu && inflateSize != 0 && quint8(frame[5]) == TD_DFU_Command_Transfer && frame.size() >= 13) {
            QByteArray inflated = frame;
            quint32 size = 0;
            for (int i = 0; i < 4; ++i)
                size |= quint32(quint8(frame[9 + i])) << (8 * i);
            size += inflateSize;
            for (int i = 0; i < 4; ++i)
                inflated[9 + i] = char(size >> (8 * i));
            return TandemEmulationTransport::writeFrame(inflated);
        }
        return TandemEmulationTransport::writeFrame(frame);
    }

private:
    static constexpr quint8 TD_FrameIndexMaskValue = 0x7F;
};

// A bootloader gone silent: it still answers every request, but none of its
// DFU notifications (data requests, completions) reaches the host.
inline std::shared_ptr<TandemTest::TappedWire> silentBootloader()
{
    return std::make_shared<TandemTest::TappedWire>(
        std::make_shared<DfuTransport>(Tandem::EmulatedDevices::keyboard()), TandemTest::TappedWire::Pick {},
        [](const QByteArray &frame) { return TandemTest::isNotification(frame, TD_FeatureId_DFU); });
}

} // namespace FwUpdateFixtures

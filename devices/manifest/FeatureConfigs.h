#pragma once

#include "devices/manifest/FeatureId.h"
#include "devices/manifest/Geometry.h"
#include "devices/manifest/UsbId.h"
#include "devices/types/Bindings.h"
#include "devices/types/DeviceInfo.h"
#include "devices/types/Lightings.h"
#include "devices/types/Macros.h"
#include "devices/types/McuType.h"

#include <QColor>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVersionNumber>

#include <chrono>
#include <optional>

namespace DeviceManifest {

class Manifest;

// One plain value record per manifest section.
template <FeatureId Id>
struct FeatureConfig;

namespace Enumeration {
Q_NAMESPACE

enum class Flag : uint32_t {
    SimpleDevice = 1,
    PartOfCompositeDevice = 2,
    WirelessDevice = 4,
    WirelessDongle = 8,
};
Q_ENUM_NS(Flag)
Q_DECLARE_FLAGS(Flags, Flag)

} // namespace Enumeration

namespace FwUpdate {
Q_NAMESPACE

enum class Flag : uint32_t {
    RequiredWirelessPairing = 1,
};
Q_ENUM_NS(Flag)
Q_DECLARE_FLAGS(Flags, Flag)

} // namespace FwUpdate

namespace OnDeviceLightings {

struct FrameParameters
{
    int columnWidth = 0;
};

} // namespace OnDeviceLightings

// Device index of each key (binding index or LED index), with corrections
// per physical layout. -1 marks a key without an index on the device.
struct KeyIndexMapping
{
    QHash<DeviceKey::Id, int> base;
    QHash<DeviceProtocol::DeviceLayout::PhysicalLayout, QHash<DeviceKey::Id, int>> diff;
};

// The indexes of a device that reports `layout`: base, overwritten and
// extended by the diff of that layout. An unset layout (Unspecified) gets
// base alone; no key is ever removed.
[[nodiscard]] QHash<DeviceKey::Id, int> resolveKeyIndexes(const KeyIndexMapping &mapping,
                                                          DeviceProtocol::DeviceLayout::PhysicalLayout layout);

template <>
struct FeatureConfig<FeatureId::Enumeration>
{
    Enumeration::Flags flags;
    // Filled with the attached models' manifests once all are loaded.
    QHash<UsbId, Manifest> attachedProtocols;
};

template <>
struct FeatureConfig<FeatureId::Hid>
{
    uint16_t usage = 0; // on the vendor page 0xFF00
    std::optional<std::chrono::milliseconds> slowStartupDelay;
};

// The home and selector pictures of a device with only these of its modules
// attached.
struct ModulePictures
{
    QList<DeviceProtocol::DeviceLayout::ModuleId> modules;
    QString homeScreenIcon;
    QString deviceSelectorIcon;

    friend bool operator==(const ModulePictures &, const ModulePictures &) = default;
};

template <>
struct FeatureConfig<FeatureId::DeviceInfo>
{
    DeviceProtocol::DeviceInfo::DeviceType deviceType = DeviceProtocol::DeviceInfo::DeviceType::Keyboard;
    QString modelName;
    // The device with every module its layout names attached.
    QString homeScreenIcon;
    QString deviceSelectorIcon;
    QList<DeviceProtocol::DeviceInfo::DeviceSettingMenuItem> supportedSubscreens;
    QVersionNumber minimumSupportedFw;
    // Optional ("modulePictures"): the pictures for fewer modules.
    QList<ModulePictures> modulePictures;
};

template <>
struct FeatureConfig<FeatureId::OnDeviceLightings>
{
    QList<DeviceProtocol::Lightings::LightingEffect> availableEffects;
    OnDeviceLightings::FrameParameters frameParameters;
    KeyIndexMapping mapping;
    QColor mainColor;
};

template <>
struct FeatureConfig<FeatureId::DeviceLayout>
{
    QHash<DeviceProtocol::DeviceLayout::PhysicalLayout,
          QHash<DeviceProtocol::DeviceLayout::GeometryPurpose, LayoutGeometry>>
        main;
    QHash<DeviceProtocol::DeviceLayout::ModuleId,
          QHash<DeviceProtocol::DeviceLayout::GeometryPurpose, ModuleGeometry>>
        modules;
};

template <>
struct FeatureConfig<FeatureId::KeyBinding>
{
    QList<DeviceProtocol::Bindings::BindingLayer> availableBindingLayers;
    KeyIndexMapping mapping;
};

template <>
struct FeatureConfig<FeatureId::Macros>
{
    QList<DeviceProtocol::Macros::RecordedDevice> supportedInputDevices;
    int maxMacrosCount = 0;
    int maxEventsCount = 0;
};

template <>
struct FeatureConfig<FeatureId::FwUpdate>
{
    FwUpdate::Flags flags;
    QString productName;
    QString packageName;
    QList<FwUpdateUtils::McuTypeNs::McuType> mcuOrder;
    std::optional<UsbId> regularDeviceId;
    std::optional<UsbId> bootloaderDeviceId;
};

template <>
struct FeatureConfig<FeatureId::FactoryReset>
{
};

template <>
struct FeatureConfig<FeatureId::PollingRate>
{
    QList<int> pollingRates;
    QList<int> powerSavingModeLockedPollingRates;
};

template <>
struct FeatureConfig<FeatureId::Keyboard>
{
};

template <>
struct FeatureConfig<FeatureId::Mouse>
{
};

template <>
struct FeatureConfig<FeatureId::Battery>
{
};

template <>
struct FeatureConfig<FeatureId::Hub>
{
    QList<UsbId> supportedNodes;
    std::optional<std::chrono::milliseconds> initialNodesPollingInterval;
};

} // namespace DeviceManifest

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceManifest::Enumeration::Flags)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceManifest::FwUpdate::Flags)

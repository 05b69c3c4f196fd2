#include "protocol/emulation/EmulatedModels.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/values/MediaDockTypes.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

NV_STATIC_LOGGING_CATEGORY(lcModels, "tandem.emulated_models")

namespace Tandem {

namespace {

// The maker's USB vendor id, shared by every model.
constexpr uint16_t VendorId = 0x1F6B;


// Every feature the emulator has a module for.
constexpr TD_FeatureId EveryFeature[] = {
    TD_FeatureId_Root,          TD_FeatureId_DFU,           TD_FeatureId_DeviceInfo,
    TD_FeatureId_Storage,       TD_FeatureId_Hub,           TD_FeatureId_UsbDevice,
    TD_FeatureId_Keyboard,      TD_FeatureId_Lightings,     TD_FeatureId_Bindings,
    TD_FeatureId_Macros,        TD_FeatureId_MediaDockModule, TD_FeatureId_NumpadModule,
    TD_FeatureId_Mouse,         TD_FeatureId_Sensors,       TD_FeatureId_Controls,
    TD_FeatureId_DisplayUnit,   TD_FeatureId_ArgbDevice,    TD_FeatureId_Battery,
    TD_FeatureId_Pairing,       TD_FeatureId_KeyValueStorage, TD_FeatureId_OneCordDevice,
};

// Every model holds as many custom layers as the lighting editor offers a
// profile: a layout the editor makes is never refused for its length.
constexpr uint8_t CustomLayerCount = 7;

constexpr EmulatedDeviceDescription base(uint16_t modelId, const char *serialNumber)
{
    EmulatedDeviceDescription description {};
    description.modelId = modelId;
    description.hardwareRevision = 1;
    description.firmwareVersion = 0x01020003; // 1.2.3
    description.serialNumber = serialNumber;
    description.userDataStorageSize = 4096;
    description.lightingLayerCount = CustomLayerCount;
    return description;
}

constexpr EmulatedDeviceDescription keyboardDescription()
{
    EmulatedDeviceDescription d = base(0x1001, "KB00000000000001");
    d.physicalLayout = 1;    // ISO
    d.visualLayout = 1;      // DE
    d.numpadState = 1;       // connected
    d.numpadPosition = 2;    // right
    d.mediaDockState = 1;    // connected
    d.mediaDockPosition = 1; // left
    return d;
}

constexpr EmulatedNodeModel HubNodes[] = {
    {1, 1, "keyboard"},
    {2, 0, "mouse"},
};

// ---- Twins of the shipped models ----

// Above the keyboards' oldest supported firmware, 1.10.0.
constexpr uint32_t KeyboardFirmware = 0x01120000; // 1.12.0

// The numpad's and the media dock's, in the manifest's order.
constexpr uint32_t KestrelModuleFirmware[] = {0x01040000, 0x01030000}; // 1.4.0, 1.3.0
// The media dock's display.
constexpr uint16_t DockWidth = 640;
constexpr uint16_t DockHeight = 480;

constexpr TD_FeatureId KestrelFeatures[] = {
    TD_FeatureId_Root,     TD_FeatureId_DFU,       TD_FeatureId_DeviceInfo,   TD_FeatureId_UsbDevice,
    TD_FeatureId_Keyboard, TD_FeatureId_Lightings, TD_FeatureId_Bindings,     TD_FeatureId_Macros,
    TD_FeatureId_NumpadModule, TD_FeatureId_MediaDockModule,
};
constexpr TD_FeatureId MerlinFeatures[] = {
    TD_FeatureId_Root,     TD_FeatureId_DFU,       TD_FeatureId_DeviceInfo, TD_FeatureId_UsbDevice,
    TD_FeatureId_Keyboard, TD_FeatureId_Lightings, TD_FeatureId_Bindings,   TD_FeatureId_Macros,
};
constexpr TD_FeatureId FalconArcFeatures[] = {
    TD_FeatureId_Root,  TD_FeatureId_DFU,     TD_FeatureId_DeviceInfo, TD_FeatureId_UsbDevice,
    TD_FeatureId_Mouse, TD_FeatureId_Battery, TD_FeatureId_Lightings,  TD_FeatureId_Bindings,
    TD_FeatureId_Macros,
};
constexpr TD_FeatureId FalconEvenFeatures[] = {
    TD_FeatureId_Root,  TD_FeatureId_DFU,       TD_FeatureId_DeviceInfo, TD_FeatureId_UsbDevice,
    TD_FeatureId_Mouse, TD_FeatureId_Lightings, TD_FeatureId_Bindings,   TD_FeatureId_Macros,
};
// Both hubs are dongles: the host reads their pairing state.
constexpr TD_FeatureId DongleFeatures[] = {
    TD_FeatureId_Root, TD_FeatureId_DFU, TD_FeatureId_DeviceInfo, TD_FeatureId_Hub, TD_FeatureId_Pairing,
};

// ISO with German legends, numpad on the right, media dock on the left.
constexpr EmulatedDeviceDescription kestrelDescription()
{
    EmulatedDeviceDescription d = base(0x0210, "KE00000000000001");
    d.firmwareVersion = KeyboardFirmware;
    d.physicalLayout = 1;
    d.visualLayout = 1;
    d.numpadState = 1;
    d.numpadPosition = 2;
    d.mediaDockState = 1;
    d.mediaDockPosition = 1;
    return d;
}

// ANSI with US legends, no modules.
constexpr EmulatedDeviceDescription merlinDescription()
{
    EmulatedDeviceDescription d = base(0x0211, "ME00000000000001");
    d.firmwareVersion = KeyboardFirmware;
    return d;
}

constexpr EmulatedNodeModel FalconDongleNodes[] = {
    {1, 1, "falcon-arc"},
};
// Devices of their own beside those by cable, each with its serial number.
constexpr EmulatedNodeModel EyrieHubNodes[] = {
    {1, 1, "kestrel", "KE00000000000101"},
    {2, 0, "merlin", "ME00000000000101"},
    {3, 0, "falcon-even", "FE00000000000101"},
};

// The table. The test models answer every feature, so each module is
// reachable through each of them; the twins follow their manifests.
const EmulatedModel Models[] = {
    {"keyboard", VendorId, 0x1001, keyboardDescription(), EveryFeature, {}, 0, 0, {}, 0, 0},
    {"mouse", VendorId, 0x2001, base(0x2001, "MS00000000000001"), EveryFeature, {}, 0, 0, {}, 0, 0},
    {"hub", VendorId, 0x3001, base(0x3001, "HB00000000000001"), EveryFeature, HubNodes, 0, 0, {}, 0, 0},

    {"kestrel", VendorId, 0x0210, kestrelDescription(), KestrelFeatures, {}, 122, 155, KestrelModuleFirmware,
     DockWidth, DockHeight},
    {"merlin", VendorId, 0x0211, merlinDescription(), MerlinFeatures, {}, 109, 131, {}, 0, 0},
    {"falcon-arc", VendorId, 0x0005, base(0x0005, "FA00000000000001"), FalconArcFeatures, {}, 10, 2,
     {}, 0, 0},
    {"falcon-even", VendorId, 0x0216, base(0x0216, "FE00000000000001"), FalconEvenFeatures, {}, 10, 2,
     {}, 0, 0},
    {"falcon-dongle", VendorId, 0x0007, base(0x0007, "FD00000000000001"), DongleFeatures, FalconDongleNodes, 0, 0,
     {}, 0, 0},
    {"eyrie-hub", VendorId, 0x0220, base(0x0220, "EH00000000000001"), DongleFeatures, EyrieHubNodes, 0, 0, {}, 0, 0},
};

// Descriptions and hub configurations built from the table, kept for the
// life of the program (devices hold pointers into them).
struct Built
{
    std::mutex lock;
    std::map<std::string, EmulatedDeviceDescription> descriptions;
    std::map<std::string, QByteArray> pictureData;
    std::map<std::string, EmulatedPicture> pictures;
    std::map<std::string, std::vector<EmulatedHubNodeEntry>> nodeEntries;
    // The descriptions of nodes with a serial number of their own.
    std::map<std::string, std::vector<EmulatedDeviceDescription>> nodeDescriptions;
    std::map<std::string, EmulatedHubConfig> hubConfigs;
};

Built &built()
{
    static Built instance;
    return instance;
}

const EmulatedModel &model(const char *name)
{
    const EmulatedModel *found = EmulatedModels::find(name);
    NV_ASSERT(found, QStringLiteral("No emulated model %1").arg(QString::fromLatin1(name)));
    return *found;
}

// A picture of one colour, as a PNG: small on the wire, whatever its size.
QByteArray plainPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x2f, 0x80, 0xed));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

const EmulatedDeviceDescription &describe(Built &b, const EmulatedModel &m)
{
    auto [it, inserted] = b.descriptions.try_emplace(m.name, m.description);
    if (inserted) {
        EmulatedDeviceDescription &d = it->second;
        d.features = m.features.data();
        d.featureCount = uint8_t(m.features.size());
        d.moduleFirmwareVersions = m.moduleFirmware.data();
        d.moduleFirmwareCount = uint8_t(m.moduleFirmware.size());
        if (m.screensaverWidth > 0 && m.screensaverHeight > 0) {
            const QByteArray &data = b.pictureData[m.name] = plainPicture(m.screensaverWidth, m.screensaverHeight);
            d.mediaDockScreensaver = &(b.pictures[m.name] = EmulatedPicture {
                m.screensaverWidth, m.screensaverHeight, TD_MediaDock_ImageFormat_Png,
                reinterpret_cast<const uint8_t *>(data.constData()), uint32_t(data.size())});
        }
    }
    return it->second;
}

} // namespace

namespace EmulatedModels {

std::span<const EmulatedModel> all()
{
    return Models;
}

const EmulatedModel *find(const char *name)
{
    for (const EmulatedModel &m : Models) {
        if (name && std::strcmp(m.name, name) == 0)
            return &m;
    }
    return nullptr;
}

const EmulatedDeviceDescription &description(const char *name)
{
    Built &b = built();
    std::lock_guard guard(b.lock);
    return describe(b, model(name));
}

const EmulatedHubConfig &hubConfig(const char *name)
{
    Built &b = built();
    std::lock_guard guard(b.lock);
    const EmulatedModel &m = model(name);
    if (auto it = b.hubConfigs.find(m.name); it != b.hubConfigs.end())
        return it->second;
    std::vector<EmulatedHubNodeEntry> &entries = b.nodeEntries[m.name];
    std::vector<EmulatedDeviceDescription> &own = b.nodeDescriptions[m.name];
    // Reserved whole: the entries point into it.
    own.reserve(m.nodes.size());
    for (const EmulatedNodeModel &node : m.nodes) {
        const EmulatedDeviceDescription *description = &describe(b, model(node.model));
        if (node.serialNumber) {
            own.push_back(*description);
            own.back().serialNumber = node.serialNumber;
            description = &own.back();
        }
        entries.push_back(EmulatedHubNodeEntry {node.nodeId, node.paired, description});
    }
    return b.hubConfigs[m.name] = EmulatedHubConfig {entries.data(), uint16_t(entries.size())};
}

} // namespace EmulatedModels

namespace EmulatedDevices {

const EmulatedDeviceDescription &keyboard()
{
    return EmulatedModels::description("keyboard");
}

const EmulatedDeviceDescription &mouse()
{
    return EmulatedModels::description("mouse");
}

const EmulatedDeviceDescription &hub()
{
    return EmulatedModels::description("hub");
}

const EmulatedHubConfig &hubNodes()
{
    return EmulatedModels::hubConfig("hub");
}

} // namespace EmulatedDevices

} // namespace Tandem

#pragma once

// The emulated device models, as data.
//
// Each model is one EmulatedModel entry of the table in EmulatedModels.cpp:
//
//     { "keyboard", 0x1F6B, 0x1001,                // name, USB vendor and product id
//       { 0x1001, 1, 0x01020003, "KB0000...", ...   // EmulatedDeviceDescription: model id,
//         ... },                                   // revision, firmware, serial, layouts,
//                                                  // attached modules, sensors, ...
//       keyboardFeatures,                          // the feature ids it answers
//       {},                                        // hub nodes: other models by name
//                                                  // (with a serial of their own)
//       0, 0,                                      // keys and LEDs of the product (0: not modelled)
//       {}, 0, 0 },                                // module firmware, the dock's picture size
//
// The twins of the shipped models are named after their manifest folder
// ("kestrel", "falcon-arc", ...): their USB ids, features, modules, layouts,
// key and LED counts, firmware versions and nodes follow the model's
// manifest (the twins test holds them to it), their model id is the USB
// product id, and a media dock comes with its factory picture, as on the
// real devices. The test models ("keyboard", "mouse", "hub") answer every
// feature the emulator has.
//
// The feature list goes into the description (features / featureCount), so
// the emulator builds only those modules; every id must have a module in the
// emulator's module table, and node ids are unique within a model (the
// models test checks both). A new model is a new entry; nothing else changes.

#include "protocol/emulator/Emulator.h"
#include "protocol/wire/Types.h"

#include <cstdint>
#include <span>

namespace Tandem {

struct EmulatedNodeModel
{
    uint8_t nodeId = 0;
    uint8_t paired = 0;          // the pairing module starts paired to the first paired node
    const char *model = nullptr; // the name of another model of the table
    // The node's own serial number; null where the node is the model's
    // device by cable itself, as a mouse through its own dongle.
    const char *serialNumber = nullptr;
};

struct EmulatedModel
{
    const char *name = nullptr;
    uint16_t usbVendorId = 0;
    uint16_t usbProductId = 0;
    // The description's feature list is filled in from `features`.
    EmulatedDeviceDescription description {};
    std::span<const TD_FeatureId> features;
    std::span<const EmulatedNodeModel> nodes;
    // Keys with a binding index and LEDs with a lighting index in the
    // model's physical layout. The emulator takes any key or LED id; these
    // say what the modelled product has.
    uint16_t keyCount = 0;
    uint16_t ledCount = 0;
    // The firmware versions of the modules, listed after the main one in
    // the order of the manifest's microcontrollers.
    std::span<const uint32_t> moduleFirmware;
    // The size of the picture the media dock comes with (0: none).
    uint16_t screensaverWidth = 0;
    uint16_t screensaverHeight = 0;
};

namespace EmulatedModels {
// Every model, in table order.
std::span<const EmulatedModel> all();
// Null for an unknown name.
const EmulatedModel *find(const char *name);
// The description with its feature list; static, so it outlives any device.
// Ends the process for an unknown name.
const EmulatedDeviceDescription &description(const char *name);
// The hub configuration of a model's nodes (count 0 without nodes); static.
const EmulatedHubConfig &hubConfig(const char *name);
} // namespace EmulatedModels

// Ready-made devices for tests, from the table.
namespace EmulatedDevices {
// A keyboard with its numpad and media dock attached.
const EmulatedDeviceDescription &keyboard();
const EmulatedDeviceDescription &mouse();
// A wireless dongle; its nodes are hubNodes().
const EmulatedDeviceDescription &hub();
// Node 1: a keyboard, paired; node 2: a mouse.
const EmulatedHubConfig &hubNodes();
} // namespace EmulatedDevices

} // namespace Tandem

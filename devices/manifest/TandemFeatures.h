#pragma once

// Which Tandem protocol features a model's device is talked to through. The
// device factory attaches one adapter per device-layer feature of the
// manifest, and each adapter wraps one protocol feature; this is that pairing,
// kept in one place so the factory and the emulated twins of the shipped
// models agree on it.

#include "devices/manifest/Manifest.h"
#include "protocol/wire/Types.h"

#include <QList>

#include <optional>

namespace DeviceManifest {

// The protocol feature behind a device-layer feature; none for the features
// taken from the manifest alone (Enumeration, Hid, DeviceLayout: the layouts
// come from the Keyboard feature when the session is set up).
[[nodiscard]] std::optional<TD_FeatureId> tandemFeature(FeatureId id);

// Every protocol feature the device layer uses on a device of this model, in
// ascending order: Root and DeviceInfo for the session of every device, the
// protocol feature of each section the manifest itself holds, the numpad and
// media-dock modules its layout lists, and Pairing for a dongle with a Hub
// section (its nodes enumerator reads the pairing state).
[[nodiscard]] QList<TD_FeatureId> tandemFeatures(const Manifest &manifest);

} // namespace DeviceManifest

#pragma once

// Readers of device replies and notifications that several feature methods
// share, reachable without a device (the fuzz targets call them). Each reads
// one value and leaves the reader behind it; InvalidPacketSize when the
// parameters end early.

#include "protocol/features/BatteryFeature.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/DisplayUnitFeature.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/features/MacroRecords.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/features/PairingFeature.h"
#include "protocol/wire/Payload.h"

namespace Tandem::FeatureParsers {

BatteryStatus batteryStatus(PayloadReader &reader);
// Model id, hardware revision, then a counted list of firmware versions.
DeviceInfo deviceInfo(PayloadReader &reader);
// The hub's state, then a counted list of connected node ids.
HubInfo hubInfo(PayloadReader &reader);
NodeInfo hubNodeInfo(PayloadReader &reader);
MouseConfig mouseConfig(PayloadReader &reader);
// A counted list of DPI levels.
MouseDPIConfig mouseDpiLevels(PayloadReader &reader);
// The serial number is UTF-8; invalid sequences are replaced.
PairingState pairingState(PayloadReader &reader);
NumpadStateInfo numpadState(PayloadReader &reader);
MediaDockStateInfo mediaDockState(PayloadReader &reader);
MediaDockConfig mediaDockConfig(PayloadReader &reader);
// State, position and duration, then artist, album and track, each a
// length byte and UTF-8 bytes (invalid sequences replaced).
MediaDockPlaybackInfo mediaDockPlayback(PayloadReader &reader);
// The total, then the targets' count and availability mask (a mask shorter
// than the count needs reads as none available).
DisplayUnitInfo displayUnitInfo(PayloadReader &reader);
DisplayUnitConfig displayUnitConfig(PayloadReader &reader);

// Pages of the paged lists: the list's total, then items up to the end of
// the parameters. `offset` is the one the page was asked for.
BindingsPart bindingsPage(PayloadReader &reader, quint16 offset);
MacroIdsPart macroIdsPage(PayloadReader &reader, quint16 offset);
KeyValueEntriesPart keyValueEntriesPage(PayloadReader &reader, quint16 startIndex);
// ParsingFailed for an event type of unknown width.
MacroEventsPart macroEventsPage(const QByteArray &params, quint16 offset);

} // namespace Tandem::FeatureParsers

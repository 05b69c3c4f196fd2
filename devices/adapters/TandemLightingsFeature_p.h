#pragma once

// The private state of TandemLightingsFeature, shared by its source files.

#include "devices/adapters/TandemLightingsFeature.h"
#include "foundation/Logging.h"
#include "foundation/WorkTracker.h"
#include "protocol/features/LightingProtocolTypes.h"
#include "rendering/lighting/LightingPlayer.h"

#include <atomic>
#include <functional>
#include <optional>

NV_DECLARE_LOGGING_CATEGORY(lcLightingsAdapter)

namespace TandemLightings {

struct CustomLayerEntry
{
    TD_Lightings_LayerId id = 0;
    DeviceProtocol::Lightings::LightingLayer layer;
    friend bool operator==(const CustomLayerEntry &, const CustomLayerEntry &) = default;
};

// The custom layers as the device holds them: ids in device order, and the
// layer under each.
struct CustomLayersCache
{
    QList<TD_Lightings_LayerId> layout;
    QList<CustomLayerEntry> entries;
    friend bool operator==(const CustomLayersCache &, const CustomLayersCache &) = default;
};

using Frame = QHash<DeviceKey::Id, QColor>;

} // namespace TandemLightings

struct TandemLightingsFeature::Impl
{
    int columnWidth = 0;
    QHash<DeviceKey::Id, int> ledMapping;
    QColor mainColor;
    int maxLedIndex = -1;
    DeviceProtocol::Lightings::LightingMode mode = DeviceProtocol::Lightings::LightingMode::Off;
    DeviceProtocol::Lightings::LightingLayer generalLayer;
    TandemLightings::CustomLayersCache customLayersCache;
    Lightings::LightingPlayer player;
    Lightings::PlayerInput scene;
    QList<DeviceKey::Id> sceneKeys;
    TandemLightings::Frame lastWrittenFrame;
    bool useGeneralLayerFallback = false;
    bool customLayersLocalOnly = true;
    bool forceCustomLayersWrite = false;
    bool forceLightingModeWrite = false;
    std::function<int(int)> brightnessMapper;
    std::function<int(int)> brightnessToDevice;

    // Mode switches in flight and the last mode asked for.
    int modeRequests = 0;
    // Mode requests are numbered; an answer adopts its mode only when no
    // later request has been adopted, whatever order the answers run in.
    quint64 modeSerial = 0;
    quint64 adoptedModeSerial = 0;
    DeviceProtocol::Lightings::LightingMode requestedMode = DeviceProtocol::Lightings::LightingMode::Off;

    // General layer writes in flight and the last layer asked for, numbered
    // as the mode's: the device may be asked back for the layer it holds
    // while another is on its way.
    int generalLayerRequests = 0;
    quint64 generalLayerSerial = 0;
    quint64 adoptedGeneralLayerSerial = 0;
    DeviceProtocol::Lightings::LightingLayer requestedGeneralLayer;

    // One custom-layers write at a time; the newest request waits. The
    // tracker counts a write from its start until it has ended and the one
    // waiting behind it has started.
    bool customLayersWriting = false;
    std::optional<QList<DeviceProtocol::Lightings::LightingLayer>> pendingCustomLayers;
    FutureUtils::WorkTracker customLayersWrites;

    // One frame write at a time; the newest frame waits. A mode switch starts
    // a new epoch, so an older write's acknowledgement is not taken as the
    // device's state.
    bool frameWriting = false;
    std::optional<TandemLightings::Frame> pendingFrame;
    quint64 frameEpoch = 0;

    // Scenes handed to the player are numbered; frames of an older scene
    // still queued to this thread are dropped until the newest one's marker
    // arrives.
    quint64 sceneSerial = 0;
    quint64 framesOfScene = 0;
    // A frame came before the newest scene's marker and was dropped: a
    // scene that stays the same renders no other, so one is asked for when
    // the marker comes.
    bool droppedBeforeMarker = false;
    // A look at frameRendered's listeners is on its way to the adapter's thread.
    std::atomic<bool> demandUpdatePosted = false;
};

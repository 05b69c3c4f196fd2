#pragma once

#include "profiles/webimport/WebValues.h"

#include "foundation/JsonObject.h"

#include <QList>

#include <optional>

// The section readers of a device entry. Each reads one section into plain
// values and throws a JsonParsingError naming the element at the first fault;
// nothing is applied or stored here.
namespace WebProfiles::Sections {

// The program key that the model's device number `number` stands for; of
// several, the lowest. Empty for numbers the model does not have.
[[nodiscard]] std::optional<DeviceKey::Id> keyForNumber(const ModelSections &model, int number);

// "keyBindings": the enabled flag and both layers. A key number the model
// lacks, or bindings for a layer it lacks, fail.
[[nodiscard]] KeyBindingValues readKeyBindings(const CommonUtils::JsonObject &section, const ModelSections &model);
// One binding element; DefaultBinding for kinds that do not carry over.
[[nodiscard]] DeviceProtocol::Bindings::Binding readBinding(const CommonUtils::JsonObject &element);

// "lighting": the general lighting of "TOP".
[[nodiscard]] LightingValues readLighting(const CommonUtils::JsonObject &section);
[[nodiscard]] Profiles::Lightings::ColorData readColorData(const CommonUtils::JsonObject &colorData);
// "r", "g", "b" within 0..255, opaque.
[[nodiscard]] QColor readColor(const CommonUtils::JsonObject &color);

// "mediaDock": empty, after a warning, when any member is missing or wrong;
// the group then falls back to its defaults.
[[nodiscard]] std::optional<MediaDockSettings> readMediaDockSettings(const CommonUtils::JsonObject &section);

// The elements of "miceDPI", in document order, values within the model's
// range; past the model's number of levels they are dropped with a warning.
[[nodiscard]] QList<DpiLevelValue> readMiceDpi(const QList<CommonUtils::JsonObject> &levels, const ModelSections &model);

} // namespace WebProfiles::Sections

// The per-layer values of the custom lighting and their edits.

#include "profiles/properties/lighting/CustomLightingSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/LightingDataValidation.h"

// The category of CustomLightingSubproperty.cpp, for the assertions here.
NV_DECLARE_LOGGING_CATEGORY(lcCustomLighting)
namespace {
const QLoggingCategory &nvCurrentLogCategory()
{
    return lcCustomLighting();
}
} // namespace

namespace Profiles {

using namespace Lightings;

namespace {

template <class T>
QString debugText(const T &value)
{
    QString text;
    QDebug(&text).noquote().nospace() << value;
    return text;
}

} // namespace

Effect CustomLightingSubproperty::effect(const LayerId &id) const
{
    return layerRef(id).lightingData.effect;
}

Direction CustomLightingSubproperty::direction(const LayerId &id) const
{
    return layerRef(id).lightingData.direction;
}

ColorMode CustomLightingSubproperty::colorMode(const LayerId &id) const
{
    return layerRef(id).lightingData.colorMode;
}

ColorData CustomLightingSubproperty::colorData(const LayerId &id) const
{
    return layerRef(id).lightingData.colorData;
}

int CustomLightingSubproperty::speed(const LayerId &id) const
{
    return layerRef(id).lightingData.speed;
}

int CustomLightingSubproperty::brightness(const LayerId &id) const
{
    return layerRef(id).lightingData.brightness;
}

LightingLayerAssignments CustomLightingSubproperty::assignments(const LayerId &id) const
{
    return layerRef(id).assignments;
}

bool CustomLightingSubproperty::hasAssignments(const LayerId &id) const
{
    return !layerRef(id).assignments.isEmpty();
}

LightingData CustomLightingSubproperty::lightingData(const LayerId &id) const
{
    return layerRef(id).lightingData;
}

QSet<Effect> CustomLightingSubproperty::availableEffects() const
{
    return provider().availableEffects();
}

QSet<Direction> CustomLightingSubproperty::availableDirections(const LayerId &id) const
{
    return provider().availableDirections(layerRef(id).lightingData.effect);
}

QSet<ColorMode> CustomLightingSubproperty::availableColorModes(const LayerId &id) const
{
    return provider().availableColorModes(layerRef(id).lightingData.effect);
}

QSet<Effect> CustomLightingSubproperty::restrictedEffects(const LayerId &id) const
{
    return provider().restrictedEffects(layerRef(id).assignments);
}

bool CustomLightingSubproperty::isKeysOnlyEffect(const LayerId &id) const
{
    return LightingDataProvider::requiresKeys(layerRef(id).lightingData.effect);
}

template <class Edit>
LightingData CustomLightingSubproperty::edited(const LayerId &id, Edit edit) const
{
    LightingData data = layerRef(id).lightingData;
    edit(data);
    return validLightingData(data);
}

void CustomLightingSubproperty::setEffect(const LayerId &id, Effect effect)
{
    // A missing layer is reported before any value check.
    static_cast<void>(layerRef(id));
    NV_ASSERT(availableEffects().contains(effect), "Unsupported effect: " + debugText(effect));
    NV_ASSERT(!restrictedEffects(id).contains(effect), "Effect is disabled: " + debugText(effect));
    // The effect's defaults every time, also for the current effect.
    if (updateLightingData(id, validLightingData(provider().defaultLightingData(effect))))
        emit changed();
}

void CustomLightingSubproperty::setDirection(const LayerId &id, Direction direction)
{
    static_cast<void>(layerRef(id));
    NV_ASSERT(availableDirections(id).contains(direction), "Unsupported direction: " + debugText(direction));
    const LightingData valid = edited(id, [&](LightingData &data) { data.direction = direction; });
    if (updateDirection(id, valid.direction))
        emit changed();
}

void CustomLightingSubproperty::setColorMode(const LayerId &id, ColorMode mode)
{
    static_cast<void>(layerRef(id));
    NV_ASSERT(availableColorModes(id).contains(mode), "Unsupported color mode: " + debugText(mode));
    if (!updateColorMode(id, mode))
        return;
    const Effect current = layerRef(id).lightingData.effect;
    const LightingData valid =
        edited(id, [&](LightingData &data) { data.colorData = provider().defaultColorData(current, mode); });
    updateColorData(id, valid.colorData);
    emit changed();
}

void CustomLightingSubproperty::setColorData(const LayerId &id, const ColorData &colorData)
{
    const LightingData valid = edited(id, [&](LightingData &data) { data.colorData = colorData; });
    // The mode moves only when the colours had to change kind.
    const bool modeChanged = updateColorMode(id, valid.colorMode);
    if (updateColorData(id, valid.colorData) || modeChanged)
        emit changed();
}

void CustomLightingSubproperty::setSpeed(const LayerId &id, int speed)
{
    const LightingData valid = edited(id, [&](LightingData &data) { data.speed = speed; });
    if (updateSpeed(id, valid.speed))
        emit changed();
}

void CustomLightingSubproperty::setBrightness(const LayerId &id, int brightness)
{
    const LightingData valid = edited(id, [&](LightingData &data) { data.brightness = brightness; });
    if (updateBrightness(id, valid.brightness))
        emit changed();
}

void CustomLightingSubproperty::setAssignments(const LayerId &id, const LightingLayerAssignments &assignments)
{
    if (!updateAssignments(id, assignments))
        return;
    if (restrictedEffects(id).contains(layerRef(id).lightingData.effect))
        updateLightingData(id, provider().defaultLightingData(Effect::Unassigned));
    emit changed();
}

void CustomLightingSubproperty::setColorMode(const LayerId &id, ColorMode mode, const ColorData &colorData)
{
    const LightingData valid = edited(id, [&](LightingData &data) {
        data.colorMode = mode;
        data.colorData = colorData;
    });
    const bool modeChanged = updateColorMode(id, valid.colorMode);
    if (updateColorData(id, valid.colorData) || modeChanged)
        emit changed();
}

void CustomLightingSubproperty::setAssignments(const LayerId &id, const LightingLayerAssignments &assignments,
                                               const LightingData &data)
{
    const bool keysChanged = updateAssignments(id, assignments);
    if (updateLightingData(id, validLightingData(data)) || keysChanged)
        emit changed();
}

void CustomLightingSubproperty::setLightingData(const LayerId &id, const LightingData &data)
{
    static_cast<void>(layerRef(id));
    if (updateLightingData(id, validLightingData(data)))
        emit changed();
}

bool CustomLightingSubproperty::updateLightingData(const LayerId &id, const LightingData &data)
{
    bool any = false;
    if (updateEffect(id, data.effect)) {
        refreshName(id);
        any = true;
    }
    any = updateColorMode(id, data.colorMode) || any;
    any = updateColorData(id, data.colorData) || any;
    any = updateDirection(id, data.direction) || any;
    any = updateBrightness(id, data.brightness) || any;
    any = updateSpeed(id, data.speed) || any;
    return any;
}

bool CustomLightingSubproperty::updateEffect(const LayerId &id, Effect effect)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.effect == effect)
        return false;
    data.effect = effect;
    emit layerEffectChanged(id, effect);
    return true;
}

bool CustomLightingSubproperty::updateDirection(const LayerId &id, Direction direction)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.direction == direction)
        return false;
    data.direction = direction;
    emit layerDirectionChanged(id, direction);
    return true;
}

bool CustomLightingSubproperty::updateColorMode(const LayerId &id, ColorMode mode)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.colorMode == mode)
        return false;
    data.colorMode = mode;
    emit layerColorModeChanged(id, mode);
    return true;
}

bool CustomLightingSubproperty::updateColorData(const LayerId &id, const ColorData &colorData)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.colorData == colorData)
        return false;
    data.colorData = colorData;
    emit layerColorDataChanged(id, colorData);
    return true;
}

bool CustomLightingSubproperty::updateSpeed(const LayerId &id, int speed)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.speed == speed)
        return false;
    data.speed = speed;
    emit layerSpeedChanged(id, speed);
    return true;
}

bool CustomLightingSubproperty::updateBrightness(const LayerId &id, int brightness)
{
    LightingData &data = layerRef(id).lightingData;
    if (data.brightness == brightness)
        return false;
    data.brightness = brightness;
    emit layerBrightnessChanged(id, brightness);
    return true;
}

bool CustomLightingSubproperty::updateAssignments(const LayerId &id, const LightingLayerAssignments &assignments)
{
    Layer &layer = layerRef(id);
    if (layer.assignments == assignments)
        return false;
    const bool wasEmpty = layer.assignments.isEmpty();
    layer.assignments = assignments;
    emit layerAssignmentsChanged(id, assignments);
    if (wasEmpty || assignments.isEmpty())
        emit layerHasAssignmentsChanged(id, !assignments.isEmpty());
    return true;
}

} // namespace Profiles

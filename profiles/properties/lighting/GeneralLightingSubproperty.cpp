#include "profiles/properties/lighting/GeneralLightingSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/LightingDataValidation.h"

NV_LOGGING_CATEGORY(lcGeneralLighting, "profile.prop.general_lighting")

namespace Profiles {

using namespace Lightings;

struct GeneralLightingSubproperty::Impl
{
    LightingDataProviderPtr provider;
    LightingData data;
};

GeneralLightingSubproperty::GeneralLightingSubproperty(LightingDataProviderPtr provider, QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = std::move(provider);
    impl().data = validLightingData(impl().provider->defaultLightingData());
}

GeneralLightingSubproperty::GeneralLightingSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

GeneralLightingSubproperty::~GeneralLightingSubproperty() = default;

GeneralLightingSubproperty::Impl &GeneralLightingSubproperty::impl()
{
    return *m_impl;
}

const GeneralLightingSubproperty::Impl &GeneralLightingSubproperty::impl() const
{
    return *m_impl;
}

const LightingDataProvider &GeneralLightingSubproperty::provider() const
{
    NV_ASSERT(impl().provider, "Invalid data provider.");
    return *impl().provider;
}

void GeneralLightingSubproperty::resetToDefaults()
{
    setLightingData(provider().defaultLightingData());
}

std::shared_ptr<IProfileSubproperty> GeneralLightingSubproperty::clone() const
{
    auto copy = std::make_shared<GeneralLightingSubproperty>();
    copy->impl().provider = impl().provider;
    copy->impl().data = impl().data;
    return copy;
}

void GeneralLightingSubproperty::setDataProvider(const LightingDataProviderPtr &provider)
{
    NV_ASSERT(provider, "Invalid data provider.");
    impl().provider = provider;
    if (impl().data.effect == Effect::Unassigned) {
        // Only a document can leave the general lighting without an effect;
        // the device cannot show that.
        qCWarning(lcGeneralLighting) << "General lighting without an effect replaced by the model's default";
        impl().data = validLightingData(provider->defaultLightingData());
    }
}

LightingDataProviderPtr GeneralLightingSubproperty::dataProvider() const
{
    return impl().provider;
}

LightingData GeneralLightingSubproperty::lightingData() const
{
    return impl().data;
}

Effect GeneralLightingSubproperty::effect() const
{
    return impl().data.effect;
}

Direction GeneralLightingSubproperty::direction() const
{
    return impl().data.direction;
}

ColorMode GeneralLightingSubproperty::colorMode() const
{
    return impl().data.colorMode;
}

ColorData GeneralLightingSubproperty::colorData() const
{
    return impl().data.colorData;
}

int GeneralLightingSubproperty::speed() const
{
    return impl().data.speed;
}

int GeneralLightingSubproperty::brightness() const
{
    return impl().data.brightness;
}

QSet<Effect> GeneralLightingSubproperty::availableEffects() const
{
    return provider().availableEffects();
}

QSet<Direction> GeneralLightingSubproperty::availableDirections() const
{
    return provider().availableDirections(impl().data.effect);
}

QSet<ColorMode> GeneralLightingSubproperty::availableColorModes() const
{
    return provider().availableColorModes(impl().data.effect);
}

void GeneralLightingSubproperty::setEffect(Effect effect)
{
    if (!updateEffect(effect))
        return;
    const LightingData defaults = validLightingData(provider().defaultLightingData(effect));
    updateDirection(defaults.direction);
    updateColorMode(defaults.colorMode);
    updateColorData(defaults.colorData);
    updateBrightness(defaults.brightness);
    updateSpeed(defaults.speed);
    emit changed();
}

void GeneralLightingSubproperty::setDirection(Direction direction)
{
    LightingData candidate = impl().data;
    candidate.direction = direction;
    if (updateDirection(validLightingData(candidate).direction))
        emit changed();
}

void GeneralLightingSubproperty::setColorMode(ColorMode mode, const std::optional<ColorData> &colorData)
{
    if (mode == impl().data.colorMode)
        return;
    LightingData candidate = impl().data;
    candidate.colorMode = mode;
    candidate.colorData = colorData ? *colorData : provider().defaultColorData(impl().data.effect, mode);
    const LightingData valid = validLightingData(candidate);
    // Colours the effect cannot show may take the mode back to where it was.
    const bool modeChanged = updateColorMode(valid.colorMode);
    if (updateColorData(valid.colorData) || modeChanged)
        emit changed();
}

void GeneralLightingSubproperty::setColorData(const ColorData &colorData)
{
    LightingData candidate = impl().data;
    candidate.colorData = colorData;
    const LightingData valid = validLightingData(candidate);
    // The mode moves only when the colours had to change kind.
    const bool modeChanged = updateColorMode(valid.colorMode);
    if (updateColorData(valid.colorData) || modeChanged)
        emit changed();
}

void GeneralLightingSubproperty::setSpeed(int speed)
{
    LightingData candidate = impl().data;
    candidate.speed = speed;
    if (updateSpeed(validLightingData(candidate).speed))
        emit changed();
}

void GeneralLightingSubproperty::setBrightness(int brightness)
{
    LightingData candidate = impl().data;
    candidate.brightness = brightness;
    if (updateBrightness(validLightingData(candidate).brightness))
        emit changed();
}

void GeneralLightingSubproperty::setLightingData(const LightingData &data)
{
    NV_ASSERT(data.effect != Lightings::Effect::Unassigned, "General layer effect cannot be unassigned");
    if (updateAll(validLightingData(data)))
        emit changed();
}

void GeneralLightingSubproperty::loadLightingData(const LightingData &data)
{
    impl().data = validLightingData(data);
    if (impl().data != data)
        qCWarning(lcGeneralLighting) << "Stored general lighting repaired:" << data << "->" << impl().data;
}

bool GeneralLightingSubproperty::updateAll(const LightingData &data)
{
    bool any = updateEffect(data.effect);
    any = updateDirection(data.direction) || any;
    any = updateColorMode(data.colorMode) || any;
    any = updateColorData(data.colorData) || any;
    any = updateBrightness(data.brightness) || any;
    any = updateSpeed(data.speed) || any;
    return any;
}

bool GeneralLightingSubproperty::updateEffect(Effect effect)
{
    NV_ASSERT(effect != Lightings::Effect::Unassigned, "General layer effect cannot be unassigned");
    if (impl().data.effect == effect)
        return false;
    impl().data.effect = effect;
    emit effectChanged();
    return true;
}

bool GeneralLightingSubproperty::updateDirection(Direction direction)
{
    if (impl().data.direction == direction)
        return false;
    impl().data.direction = direction;
    emit directionChanged();
    return true;
}

bool GeneralLightingSubproperty::updateColorMode(ColorMode mode)
{
    if (impl().data.colorMode == mode)
        return false;
    impl().data.colorMode = mode;
    emit colorModeChanged();
    return true;
}

bool GeneralLightingSubproperty::updateColorData(const ColorData &colorData)
{
    if (impl().data.colorData == colorData)
        return false;
    impl().data.colorData = colorData;
    emit colorDataChanged();
    return true;
}

bool GeneralLightingSubproperty::updateBrightness(int brightness)
{
    if (impl().data.brightness == brightness)
        return false;
    impl().data.brightness = brightness;
    emit brightnessChanged();
    return true;
}

bool GeneralLightingSubproperty::updateSpeed(int speed)
{
    if (impl().data.speed == speed)
        return false;
    impl().data.speed = speed;
    emit speedChanged();
    return true;
}

} // namespace Profiles

#include "ui/illumination/LightingLayerModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/LayerCommands.h"
#include "ui/illumination/LightingValues.h"

#include <QUndoStack>

NV_LOGGING_CATEGORY(lcLayerModel, "ui.illumination.layer_model")

namespace Ui::Illumination {

using ::Profiles::CustomLightingSubproperty;

struct LightingLayerModel::Impl
{
    std::weak_ptr<UndoStackCommandsFactory> factory;
    std::weak_ptr<QUndoStack> undoStack;
    std::weak_ptr<CustomLightingSubproperty> subproperty;
    LayerId layerId;
    Directions availableDirections;
    ColorModes availableColorModes;
    Ui::ColorVariant colors;
    LightingEffectsListModel effects;
};

LightingLayerModel::LightingLayerModel(const std::shared_ptr<UndoStackCommandsFactory> &factory,
                                       const std::shared_ptr<QUndoStack> &undoStack,
                                       const std::shared_ptr<CustomLightingSubproperty> &sub, const LayerId &id,
                                       QObject *parent)
    : BaseLightingEffectModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(factory, "Invalid commands factory.");
    NV_ASSERT(undoStack, "Invalid undo stack.");
    NV_ASSERT(sub, "Invalid subproperty.");
    NV_ASSERT(!id.isNull(), "Invalid layer id.");
    impl().factory = factory;
    impl().undoStack = undoStack;
    impl().subproperty = sub;
    impl().layerId = id;
    impl().availableDirections = toQmlTypes(sub->availableDirections(id));
    impl().availableColorModes = toQmlTypes(sub->availableColorModes(id));
    impl().colors = toQmlType(sub->colorData(id));
    impl().effects.setEffects(toQmlTypes(sub->availableEffects()));
    impl().effects.setRestrictedEffects(toQmlTypes(sub->restrictedEffects(id)));

    const CustomLightingSubproperty *s = sub.get();
    connect(s, &CustomLightingSubproperty::layerEffectChanged, this,
            [this](const LayerId &changed) { onEffectChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerDirectionChanged, this,
            [this](const LayerId &changed) { onDirectionChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerColorModeChanged, this,
            [this](const LayerId &changed) { onColorModeChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerColorDataChanged, this,
            [this](const LayerId &changed) { onColorDataChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerSpeedChanged, this,
            [this](const LayerId &changed) { onSpeedChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerBrightnessChanged, this,
            [this](const LayerId &changed) { onBrightnessChanged(changed); });
    connect(s, &CustomLightingSubproperty::layerAssignmentsChanged, this,
            [this](const LayerId &changed) { onAssignmentsChanged(changed); });
}

LightingLayerModel::~LightingLayerModel() = default;

LayerId LightingLayerModel::layerId() const
{
    return impl().layerId;
}

std::shared_ptr<CustomLightingSubproperty> LightingLayerModel::layers() const
{
    auto sub = impl().subproperty.lock();
    if (!sub || !holdsLayer(*sub, impl().layerId))
        return nullptr;
    return sub;
}

std::shared_ptr<CustomLightingSubproperty> LightingLayerModel::editable(const char *what) const
{
    auto sub = layers();
    if (!sub)
        qCWarning(lcLayerModel) << "Layer" << impl().layerId << "is gone; its" << what << "is not written";
    return sub;
}

template <class Command, class Value>
void LightingLayerModel::push(const std::shared_ptr<CustomLightingSubproperty> &sub, const Value &value)
{
    Command *command = nullptr;
    {
        const auto factory = impl().factory.lock();
        NV_ASSERT(factory, "");
        command = factory->create<Command>(sub, impl().layerId, value);
    }
    const auto stack = impl().undoStack.lock();
    NV_ASSERT(stack, "");
    stack->push(command);
}

LightingEffectsListModel *LightingLayerModel::availableEffectsModel() const
{
    return &m_impl->effects;
}

Directions LightingLayerModel::availableDirections() const { return impl().availableDirections; }
ColorModes LightingLayerModel::availableColorModes() const { return impl().availableColorModes; }

Effect LightingLayerModel::effect() const
{
    const auto sub = layers();
    return sub ? toQmlType(sub->effect(impl().layerId)) : LightingEffect::Unknown;
}

Direction LightingLayerModel::direction() const
{
    const auto sub = layers();
    return sub ? toQmlType(sub->direction(impl().layerId)) : LightingDirection::Unknown;
}

ColorMode LightingLayerModel::colorMode() const
{
    const auto sub = layers();
    return sub ? toQmlType(sub->colorMode(impl().layerId)) : LightingColorMode::Unknown;
}

QColor LightingLayerModel::singleColor() const
{
    return impl().colors.type() == Ui::ColorType::SingleColor ? impl().colors.singleColor() : QColor();
}

QColor LightingLayerModel::dualColor1() const
{
    return impl().colors.type() == Ui::ColorType::DualColor ? impl().colors.dualColor1() : QColor();
}

QColor LightingLayerModel::dualColor2() const
{
    return impl().colors.type() == Ui::ColorType::DualColor ? impl().colors.dualColor2() : QColor();
}

Ui::Gradient LightingLayerModel::gradient() const
{
    return impl().colors.type() == Ui::ColorType::Gradient ? impl().colors.gradient() : Ui::Gradient();
}

int LightingLayerModel::speed() const
{
    const auto sub = layers();
    return sub ? sub->speed(impl().layerId) : 0;
}

int LightingLayerModel::brightness() const
{
    const auto sub = layers();
    return sub ? sub->brightness(impl().layerId) : 0;
}

void LightingLayerModel::setEffect(Effect effect)
{
    const auto sub = editable("effect");
    if (!sub)
        return;
    const LayerId &id = impl().layerId;
    if (!isDeclared(effect) || !sub->availableEffects().contains(toPropertyType(effect))
        || sub->restrictedEffects(id).contains(toPropertyType(effect))) {
        qCWarning(lcLayerModel) << "Effect" << int(effect) << "is not offered for layer" << id << "; ignored";
        return;
    }
    push<SetLayerEffect>(sub, toPropertyType(effect));
}

void LightingLayerModel::setDirection(Direction direction)
{
    const auto sub = editable("direction");
    if (!sub)
        return;
    if (!isDeclared(direction) || !sub->availableDirections(impl().layerId).contains(toPropertyType(direction))) {
        qCWarning(lcLayerModel) << "Direction" << int(direction) << "is not offered for layer" << impl().layerId
                                << "; ignored";
        return;
    }
    push<SetLayerDirection>(sub, toPropertyType(direction));
}

void LightingLayerModel::setColorMode(ColorMode colorMode)
{
    const auto sub = editable("colour mode");
    if (!sub)
        return;
    if (!isDeclared(colorMode) || !sub->availableColorModes(impl().layerId).contains(toPropertyType(colorMode))) {
        qCWarning(lcLayerModel) << "Colour mode" << int(colorMode) << "is not offered for layer" << impl().layerId
                                << "; ignored";
        return;
    }
    push<SetLayerColorMode>(sub, toPropertyType(colorMode));
}

void LightingLayerModel::pushColor(ColorMode mode, const Ui::ColorVariant &colors)
{
    const auto sub = editable("colour");
    if (!sub)
        return;
    if (colorMode() != mode) {
        qCWarning(lcLayerModel) << "A colour of" << mode << "written in" << colorMode() << "; ignored";
        return;
    }
    push<SetLayerColorData>(sub, toPropertyType(colors));
}

void LightingLayerModel::setSingleColor(const QColor &color)
{
    pushColor(LightingColorMode::SingleColor, Ui::ColorVariant(color));
}

void LightingLayerModel::setDualColor1(const QColor &color)
{
    pushColor(LightingColorMode::DualColor, Ui::ColorVariant(std::pair{color, impl().colors.dualColor2()}));
}

void LightingLayerModel::setDualColor2(const QColor &color)
{
    pushColor(LightingColorMode::DualColor, Ui::ColorVariant(std::pair{impl().colors.dualColor1(), color}));
}

void LightingLayerModel::setGradient(const Ui::Gradient &gradient)
{
    const auto sub = editable("gradient");
    if (!sub)
        return;
    if (colorMode() != LightingColorMode::Gradient) {
        qCWarning(lcLayerModel) << "A gradient written in" << colorMode() << "; ignored";
        return;
    }
    // A drag repeats the gradient it shows; an equal one is no step.
    const ::Profiles::Lightings::ColorData data = toPropertyType(Ui::ColorVariant(gradient));
    if (sub->colorData(impl().layerId) == data)
        return;
    push<SetLayerColorData>(sub, data);
}

void LightingLayerModel::setSpeed(int speed)
{
    if (const auto sub = editable("speed"))
        push<SetLayerSpeed>(sub, speed);
}

void LightingLayerModel::setBrightness(int brightness)
{
    if (const auto sub = editable("brightness"))
        push<SetLayerBrightness>(sub, brightness);
}

void LightingLayerModel::onEffectChanged(LayerId id)
{
    if (id != impl().layerId)
        return;
    if (const auto sub = layers()) {
        const Directions directions = toQmlTypes(sub->availableDirections(id));
        if (directions != impl().availableDirections) {
            impl().availableDirections = directions;
            emit availableDirectionsChanged();
        }
        const ColorModes modes = toQmlTypes(sub->availableColorModes(id));
        if (modes != impl().availableColorModes) {
            impl().availableColorModes = modes;
            emit availableColorModesChanged();
        }
    }
    emit effectChanged();
}

void LightingLayerModel::onDirectionChanged(LayerId id)
{
    if (id == impl().layerId)
        emit directionChanged();
}

void LightingLayerModel::onColorModeChanged(LayerId id)
{
    if (id == impl().layerId)
        emit colorModeChanged();
}

void LightingLayerModel::onColorDataChanged(LayerId id)
{
    if (id != impl().layerId)
        return;
    const auto sub = layers();
    if (!sub)
        return;
    const Ui::ColorVariant colors = toQmlType(sub->colorData(id));
    if (colors == impl().colors)
        return;
    const QColor single = singleColor();
    const QColor dual1 = dualColor1();
    const QColor dual2 = dualColor2();
    const Ui::Gradient oldGradient = gradient();
    impl().colors = colors;
    if (singleColor() != single)
        emit singleColorChanged();
    if (dualColor1() != dual1)
        emit dualColor1Changed();
    if (dualColor2() != dual2)
        emit dualColor2Changed();
    if (gradient() != oldGradient)
        emit gradientChanged();
}

void LightingLayerModel::onSpeedChanged(LayerId id)
{
    if (id == impl().layerId)
        emit speedChanged();
}

void LightingLayerModel::onBrightnessChanged(LayerId id)
{
    if (id == impl().layerId)
        emit brightnessChanged();
}

void LightingLayerModel::onAssignmentsChanged(LayerId id)
{
    if (id != impl().layerId)
        return;
    if (const auto sub = layers())
        impl().effects.setRestrictedEffects(toQmlTypes(sub->restrictedEffects(id)));
}

} // namespace Ui::Illumination

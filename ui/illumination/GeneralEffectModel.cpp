#include "ui/illumination/GeneralEffectModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/LightingValues.h"

NV_LOGGING_CATEGORY(lcGeneralEffectModel, "ui.illumination.general_effect_model")

namespace Ui::Illumination {

using ::Profiles::GeneralLightingSubproperty;

struct GeneralEffectModel::Impl
{
    std::weak_ptr<GeneralLightingSubproperty> subproperty;
    LightingEffectsListModel effects;
    Directions availableDirections;
    ColorModes availableColorModes;
    Effect effect = LightingEffect::Unknown;
    Direction direction = LightingDirection::Unknown;
    ColorMode colorMode = LightingColorMode::Unknown;
    Ui::ColorVariant colors;
    Ui::ColorTypeSet knownColorTypes = Ui::makeColorTypeSet();
    int speed = 0;
    int brightness = 0;
};

namespace {

template <class T, class Signal>
void store(GeneralEffectModel *model, T &member, const T &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(model->*signal)();
}

} // namespace

GeneralEffectModel::GeneralEffectModel(QObject *parent)
    : BaseLightingEffectModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

GeneralEffectModel::~GeneralEffectModel() = default;

void GeneralEffectModel::setSubproperty(const std::shared_ptr<GeneralLightingSubproperty> &sub)
{
    const auto old = impl().subproperty.lock();
    if (old == sub)
        return;
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    if (sub) {
        connect(sub.get(), &GeneralLightingSubproperty::effectChanged, this, &GeneralEffectModel::onEffectChanged);
        connect(sub.get(), &GeneralLightingSubproperty::directionChanged, this,
                &GeneralEffectModel::onDirectionChanged);
        connect(sub.get(), &GeneralLightingSubproperty::colorModeChanged, this,
                &GeneralEffectModel::onColorModeChanged);
        connect(sub.get(), &GeneralLightingSubproperty::colorDataChanged, this,
                &GeneralEffectModel::onColorDataChanged);
        connect(sub.get(), &GeneralLightingSubproperty::speedChanged, this, &GeneralEffectModel::onSpeedChanged);
        connect(sub.get(), &GeneralLightingSubproperty::brightnessChanged, this,
                &GeneralEffectModel::onBrightnessChanged);
    }
    refreshAll(sub.get());
}

void GeneralEffectModel::refreshAll(const GeneralLightingSubproperty *sub)
{
    if (sub) {
        impl().effects.setEffects(toQmlTypes(sub->availableEffects()));
        refreshAvailableDirections(*sub);
        refreshAvailableColorModes(*sub);
        refreshEffect(*sub);
        refreshDirection(*sub);
        refreshColorMode(*sub);
        applyColorData(*sub);
        refreshSpeed(*sub);
        refreshBrightness(*sub);
        return;
    }
    impl().effects.setEffects({});
    store(this, impl().availableDirections, Directions{}, &GeneralEffectModel::availableDirectionsChanged);
    store(this, impl().availableColorModes, ColorModes{}, &GeneralEffectModel::availableColorModesChanged);
    store(this, impl().effect, Effect(LightingEffect::Unknown), &GeneralEffectModel::effectChanged);
    store(this, impl().direction, Direction(LightingDirection::Unknown), &GeneralEffectModel::directionChanged);
    store(this, impl().colorMode, ColorMode(LightingColorMode::Unknown), &GeneralEffectModel::colorModeChanged);
    impl().colors.setType(Ui::ColorType::SingleColor);
    impl().knownColorTypes.clear();
    blankUnknownColors();
    store(this, impl().speed, 0, &GeneralEffectModel::speedChanged);
    store(this, impl().brightness, 0, &GeneralEffectModel::brightnessChanged);
}

std::shared_ptr<GeneralLightingSubproperty> GeneralEffectModel::attached() const
{
    auto sub = impl().subproperty.lock();
    NV_ASSERT(sub, "Subproperty is not available.");
    return sub;
}

std::shared_ptr<GeneralLightingSubproperty> GeneralEffectModel::writable(const char *what) const
{
    auto sub = impl().subproperty.lock();
    if (!sub)
        qCWarning(lcGeneralEffectModel) << "No general lighting to write" << what << "to; ignored";
    return sub;
}

void GeneralEffectModel::refreshAvailableDirections(const GeneralLightingSubproperty &sub)
{
    store(this, impl().availableDirections, toQmlTypes(sub.availableDirections()),
          &GeneralEffectModel::availableDirectionsChanged);
}

void GeneralEffectModel::refreshAvailableColorModes(const GeneralLightingSubproperty &sub)
{
    store(this, impl().availableColorModes, toQmlTypes(sub.availableColorModes()),
          &GeneralEffectModel::availableColorModesChanged);
}

void GeneralEffectModel::refreshEffect(const GeneralLightingSubproperty &sub)
{
    store(this, impl().effect, toQmlType(sub.effect()), &GeneralEffectModel::effectChanged);
}

void GeneralEffectModel::refreshDirection(const GeneralLightingSubproperty &sub)
{
    store(this, impl().direction, toQmlType(sub.direction()), &GeneralEffectModel::directionChanged);
}

void GeneralEffectModel::refreshColorMode(const GeneralLightingSubproperty &sub)
{
    store(this, impl().colorMode, toQmlType(sub.colorMode()), &GeneralEffectModel::colorModeChanged);
}

void GeneralEffectModel::refreshSpeed(const GeneralLightingSubproperty &sub)
{
    store(this, impl().speed, sub.speed(), &GeneralEffectModel::speedChanged);
}

void GeneralEffectModel::refreshBrightness(const GeneralLightingSubproperty &sub)
{
    store(this, impl().brightness, sub.brightness(), &GeneralEffectModel::brightnessChanged);
}

void GeneralEffectModel::applyColorData(const GeneralLightingSubproperty &sub)
{
    namespace P = Profiles::Lightings;
    const P::ColorData data = sub.colorData();
    Ui::ColorVariant &colors = impl().colors;
    if (const auto *single = std::get_if<QColor>(&data)) {
        colors.setType(Ui::ColorType::SingleColor);
        impl().knownColorTypes.insert(Ui::ColorType::SingleColor);
        if (colors.singleColor() != *single) {
            colors.setSingleColor(*single);
            emit singleColorChanged();
        }
    } else if (const auto *dual = std::get_if<P::DualColor>(&data)) {
        colors.setType(Ui::ColorType::DualColor);
        impl().knownColorTypes.insert(Ui::ColorType::DualColor);
        if (colors.dualColor1() != dual->first) {
            colors.setDualColor1(dual->first);
            emit dualColor1Changed();
        }
        if (colors.dualColor2() != dual->second) {
            colors.setDualColor2(dual->second);
            emit dualColor2Changed();
        }
    } else {
        colors.setType(Ui::ColorType::Gradient);
        impl().knownColorTypes.insert(Ui::ColorType::Gradient);
        const Ui::Gradient gradient = toQmlType(std::get<P::Gradient>(data));
        if (colors.gradient() != gradient) {
            colors.setGradient(gradient);
            emit gradientChanged();
        }
    }
}

void GeneralEffectModel::blankUnknownColors()
{
    Ui::ColorVariant &colors = impl().colors;
    const Ui::ColorTypeSet &known = impl().knownColorTypes;
    if (!known.contains(Ui::ColorType::SingleColor) && colors.singleColor() != QColor()) {
        colors.setSingleColor(QColor());
        emit singleColorChanged();
    }
    if (!known.contains(Ui::ColorType::DualColor)) {
        if (colors.dualColor1() != QColor()) {
            colors.setDualColor1(QColor());
            emit dualColor1Changed();
        }
        if (colors.dualColor2() != QColor()) {
            colors.setDualColor2(QColor());
            emit dualColor2Changed();
        }
    }
    if (!known.contains(Ui::ColorType::Gradient) && !colors.gradient().isEmpty()) {
        colors.setGradient({});
        emit gradientChanged();
    }
}

LightingEffectsListModel *GeneralEffectModel::availableEffectsModel() const
{
    return &m_impl->effects;
}

Directions GeneralEffectModel::availableDirections() const { return impl().availableDirections; }
ColorModes GeneralEffectModel::availableColorModes() const { return impl().availableColorModes; }
Effect GeneralEffectModel::effect() const { return impl().effect; }
Direction GeneralEffectModel::direction() const { return impl().direction; }
ColorMode GeneralEffectModel::colorMode() const { return impl().colorMode; }
QColor GeneralEffectModel::singleColor() const { return impl().colors.singleColor(); }
QColor GeneralEffectModel::dualColor1() const { return impl().colors.dualColor1(); }
QColor GeneralEffectModel::dualColor2() const { return impl().colors.dualColor2(); }
Ui::Gradient GeneralEffectModel::gradient() const { return impl().colors.gradient(); }
int GeneralEffectModel::speed() const { return impl().speed; }
int GeneralEffectModel::brightness() const { return impl().brightness; }

void GeneralEffectModel::setEffect(Effect effect)
{
    const auto sub = writable("an effect");
    // The whole device always shows an effect.
    if (!sub || !isDeclared(effect) || effect == LightingEffect::Unknown) {
        if (sub)
            qCWarning(lcGeneralEffectModel) << "No such effect for the whole device:" << int(effect) << "; ignored";
        return;
    }
    sub->setEffect(toPropertyType(effect));
    impl().knownColorTypes.clear();
    applyColorData(*sub);
    blankUnknownColors();
}

void GeneralEffectModel::setDirection(Direction direction)
{
    const auto sub = writable("a direction");
    if (!sub)
        return;
    if (!isDeclared(direction)) {
        qCWarning(lcGeneralEffectModel) << "No such direction:" << int(direction) << "; ignored";
        return;
    }
    sub->setDirection(toPropertyType(direction));
}

void GeneralEffectModel::setColorMode(ColorMode colorMode)
{
    const auto sub = writable("a colour mode");
    if (!sub)
        return;
    const std::optional<Ui::ColorType::EnumType> type = colorTypeOf(colorMode);
    if (!type && colorMode != LightingColorMode::Unknown) {
        qCWarning(lcGeneralEffectModel).noquote() << "ColorMode value" << int(colorMode) << "not handled.";
        return;
    }
    if (type && impl().knownColorTypes.contains(*type)) {
        Ui::ColorVariant remembered = impl().colors;
        remembered.setType(*type);
        sub->setColorMode(toPropertyType(colorMode), toPropertyType(remembered));
        return;
    }
    sub->setColorMode(toPropertyType(colorMode));
}

void GeneralEffectModel::pushColor(ColorMode mode, const Ui::ColorVariant &colors)
{
    const auto sub = writable("a colour");
    if (!sub)
        return;
    if (colorMode() != mode) {
        qCWarning(lcGeneralEffectModel) << "A colour of" << mode << "written in" << colorMode() << "; ignored";
        return;
    }
    sub->setColorData(toPropertyType(colors));
}

void GeneralEffectModel::setSingleColor(const QColor &color)
{
    pushColor(LightingColorMode::SingleColor, Ui::ColorVariant(color));
}

void GeneralEffectModel::setDualColor1(const QColor &color)
{
    pushColor(LightingColorMode::DualColor, Ui::ColorVariant(std::pair{color, impl().colors.dualColor2()}));
}

void GeneralEffectModel::setDualColor2(const QColor &color)
{
    pushColor(LightingColorMode::DualColor, Ui::ColorVariant(std::pair{impl().colors.dualColor1(), color}));
}

void GeneralEffectModel::setGradient(const Ui::Gradient &gradient)
{
    pushColor(LightingColorMode::Gradient, Ui::ColorVariant(gradient));
}

void GeneralEffectModel::setSpeed(int speed)
{
    if (const auto sub = writable("a speed"))
        sub->setSpeed(speed);
}

void GeneralEffectModel::setBrightness(int brightness)
{
    if (const auto sub = writable("a brightness"))
        sub->setBrightness(brightness);
}

void GeneralEffectModel::onEffectChanged()
{
    const auto sub = attached();
    refreshAvailableDirections(*sub);
    refreshAvailableColorModes(*sub);
    refreshEffect(*sub);
}

void GeneralEffectModel::onDirectionChanged() { refreshDirection(*attached()); }
void GeneralEffectModel::onColorModeChanged() { refreshColorMode(*attached()); }
void GeneralEffectModel::onColorDataChanged() { applyColorData(*attached()); }
void GeneralEffectModel::onSpeedChanged() { refreshSpeed(*attached()); }
void GeneralEffectModel::onBrightnessChanged() { refreshBrightness(*attached()); }

} // namespace Ui::Illumination

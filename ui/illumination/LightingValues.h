#pragma once

#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "ui/coloreditors/ColorVariant.h"
#include "ui/illumination/LightingEnums.h"

#include <QMetaEnum>

#include <optional>

// Checks for values that come from QML, where any number can arrive as an
// enumeration.
namespace Ui::Illumination {

template <class Enum>
[[nodiscard]] bool isDeclared(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(int(value)) != nullptr;
}

// The colour type a colour mode shows; none for Unknown and undeclared values.
[[nodiscard]] inline std::optional<Ui::ColorType::EnumType> colorTypeOf(ColorMode mode)
{
    switch (mode) {
    case LightingColorMode::SingleColor:
        return Ui::ColorType::SingleColor;
    case LightingColorMode::DualColor:
        return Ui::ColorType::DualColor;
    case LightingColorMode::Gradient:
        return Ui::ColorType::Gradient;
    default:
        return std::nullopt;
    }
}

// Whether the layers hold `id`, without the layers' own check of it.
[[nodiscard]] inline bool holdsLayer(const ::Profiles::CustomLightingSubproperty &sub, const LayerId &id)
{
    for (int index = 0; index < sub.count(); ++index) {
        if (sub.layerId(index) == id)
            return true;
    }
    return false;
}

} // namespace Ui::Illumination

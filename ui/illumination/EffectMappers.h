#pragma once

#include "profiles/properties/lighting/LightingRecords.h"
#include "ui/coloreditors/ColorVariant.h"
#include "ui/illumination/LightingEnums.h"

#include <QSet>

// Conversions between the profile's lighting values and the screen's. A value
// outside the declared enumerations is a broken invariant: profiles read
// their values by name, so none reaches here.
namespace Ui::Illumination::EffectMappers {

[[nodiscard]] Effect toQmlType(::Profiles::Lightings::Effect value);
[[nodiscard]] Direction toQmlType(::Profiles::Lightings::Direction value);
[[nodiscard]] ColorMode toQmlType(::Profiles::Lightings::ColorMode value);
[[nodiscard]] Mode toQmlType(::Profiles::Lightings::LightingMode value);
// Sorted by the screen's value.
[[nodiscard]] Effects toQmlTypes(const QSet<::Profiles::Lightings::Effect> &values);
[[nodiscard]] Directions toQmlTypes(const QSet<::Profiles::Lightings::Direction> &values);
[[nodiscard]] ColorModes toQmlTypes(const QSet<::Profiles::Lightings::ColorMode> &values);
[[nodiscard]] Ui::ColorVariant toQmlType(const ::Profiles::Lightings::ColorData &value);
[[nodiscard]] Ui::Gradient toQmlType(const ::Profiles::Lightings::Gradient &value);

[[nodiscard]] ::Profiles::Lightings::Effect toPropertyType(Effect value);
[[nodiscard]] ::Profiles::Lightings::Direction toPropertyType(Direction value);
[[nodiscard]] ::Profiles::Lightings::ColorMode toPropertyType(ColorMode value);
[[nodiscard]] ::Profiles::Lightings::LightingMode toPropertyType(Mode value);
[[nodiscard]] ::Profiles::Lightings::ColorData toPropertyType(const Ui::ColorVariant &value);
[[nodiscard]] ::Profiles::Lightings::Gradient toPropertyType(const Ui::Gradient &value);

} // namespace Ui::Illumination::EffectMappers

namespace Ui::Illumination {
using EffectMappers::toPropertyType;
using EffectMappers::toQmlType;
using EffectMappers::toQmlTypes;
} // namespace Ui::Illumination

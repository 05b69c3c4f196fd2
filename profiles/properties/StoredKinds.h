#pragma once

// The kinds' stored forms live in units of their static libraries that
// nothing else refers to; a program that reads or writes profiles includes
// this in one of its units, so that every kind can be read from a file.

#include <cereal/types/polymorphic.hpp>

CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_macros)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_key_bindings)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_lighting)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_dpi)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_numpad)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_mediadock)

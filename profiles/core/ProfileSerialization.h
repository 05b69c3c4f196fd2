#pragma once

#include "profiles/core/Profile.h"
#include "profiles/core/Serialization.h"

#include <cereal/archives/json.hpp>

CEREAL_CLASS_VERSION(Profiles::Profile, 1000)

namespace Profiles {

// A property entry that holds an empty pointer; has no text of its own.
struct EmptyPropertyEntry
{
};

extern template void Profile::save<cereal::JSONOutputArchive>(cereal::JSONOutputArchive &, std::uint32_t) const;
extern template void Profile::load<cereal::JSONInputArchive>(cereal::JSONInputArchive &, std::uint32_t);

} // namespace Profiles

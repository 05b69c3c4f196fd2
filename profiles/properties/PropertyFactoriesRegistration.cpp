#include "profiles/core/IProfileProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"

#include <cereal/types/polymorphic.hpp>

NV_STATIC_LOGGING_CATEGORY(lcFactoriesRegistration, "profile.factories_provider")

// The kinds' stored forms live in units nothing else refers to; the program
// links this one, so every kind can be read from a profile file.
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_macros)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_key_bindings)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_lighting)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_dpi)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_numpad)
CEREAL_FORCE_DYNAMIC_INIT(tavrin_profiles_properties_mediadock)

namespace Profiles {

void ProfilePropertyFactoriesProvider::registerFactories(
    const std::shared_ptr<ProfilesManager> &profilesManager,
    const std::shared_ptr<ActualizedProfileControllersManager> &controllersManager,
    const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssets)
{
    NV_ASSERT(m_factories.empty(), "Factories are already registered.");
    // Each factory keeps what it is given weakly.
    registerFactory(std::make_shared<MacrosPropertyFactory>(controllersManager));
    registerFactory(std::make_shared<KeyBindingsPropertyFactory>(controllersManager));
    registerFactory(std::make_shared<LightingsPropertyFactory>(controllersManager));
    registerFactory(std::make_shared<MouseDpiPropertyFactory>(controllersManager));
    registerFactory(std::make_shared<NumpadPropertyFactory>(controllersManager));
    registerFactory(std::make_shared<MediaDockPropertyFactory>(profilesManager, controllersManager, mediaDockAssets));
}

} // namespace Profiles

#include "profiles/core/IProfileProperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "profiles/properties/StoredKinds.h"

NV_STATIC_LOGGING_CATEGORY(lcFactoriesRegistration, "profile.factories_provider")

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

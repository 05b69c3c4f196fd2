#include "profiles/controllers/ProfileControllers.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcProfileControllers, "profile.controllers")

namespace Profiles {

ProfileControllers::ProfileControllers(DevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm)
    : m_devicesList(devicesList)
    , m_profilesManager(pm)
    , m_active(std::make_shared<ActiveProfileControllersManager>(devicesList, pm))
    , m_actualized(std::make_shared<ActualizedProfileControllersManager>(devicesList, pm))
{
}

// The followers go before the two views they look controllers up in.
ProfileControllers::~ProfileControllers()
{
    m_linkedActivation.reset();
    m_actualizing.reset();
    m_resolving.reset();
    m_listView.reset();
    m_actualized.reset();
    m_active.reset();
}

void ProfileControllers::start(const ProfilePropertyFactoriesProviderPtr &fp, ForegroundAppWatcher *watcher)
{
    start(fp);
    followForegroundApps(watcher);
}

void ProfileControllers::start(const ProfilePropertyFactoriesProviderPtr &fp)
{
    NV_ASSERT(!m_resolving, "Already started.");
    const std::shared_ptr<ProfilesManager> pm = m_profilesManager.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    // The view joins the list's listeners here, after the two managers.
    m_listView = std::make_unique<DevicesListView>(m_devicesList);
    m_resolving = std::make_shared<ProfileResolvingManager>(m_listView.get(), pm, fp);
    m_actualizing = std::make_shared<ProfileActualizingControllersManager>(m_devicesList, fp, m_resolving);
}

void ProfileControllers::followForegroundApps(ForegroundAppWatcher *watcher)
{
    NV_ASSERT(m_resolving && !m_linkedActivation, "Not started, or already following.");
    const std::shared_ptr<ProfilesManager> pm = m_profilesManager.lock();
    NV_ASSERT(pm, "Profiles manager is not available.");
    m_linkedActivation = std::make_unique<LinkedProfilesActivationController>(pm, watcher);
}

} // namespace Profiles

#pragma once

#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/controllers/DevicesListView.h"
#include "profiles/controllers/LinkedProfilesActivationController.h"
#include "profiles/controllers/ProfileActualizingControllersManager.h"
#include "profiles/core/ProfileResolvingManager.h"

#include <memory>

class DevicesList;
class ForegroundAppWatcher;

namespace Profiles {

// The profile side of every device, made in the order in which it must see
// each device: the devices list calls its listeners in connection order, so
// a device's active and applied-profile controllers exist before the
// conflict handling looks at it, and its conflict is known before the
// actualizing controllers decide whether to write.
class ProfileControllers
{
public:
    // Right after the profiles manager, before any other listener of the list.
    ProfileControllers(DevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm);
    ~ProfileControllers();

    // Once the factories are registered and the profiles are loaded: the
    // conflict handling, the actualizing controllers, then the activation
    // that follows the application in front (which starts the watcher).
    void start(const ProfilePropertyFactoriesProviderPtr &fp, ForegroundAppWatcher *watcher);
    // The same in two steps, for a collection still being read: the first
    // before any device is listed, the second once the profiles are there.
    void start(const ProfilePropertyFactoriesProviderPtr &fp);
    void followForegroundApps(ForegroundAppWatcher *watcher);

    [[nodiscard]] const ActiveProfileControllersManagerPtr &active() const { return m_active; }
    [[nodiscard]] const ActualizedProfileControllersManagerPtr &actualized() const { return m_actualized; }
    [[nodiscard]] const std::shared_ptr<ProfileResolvingManager> &resolving() const { return m_resolving; }
    [[nodiscard]] const ProfileActualizingControllersManagerPtr &actualizing() const { return m_actualizing; }

private:
    DevicesList *m_devicesList;
    std::weak_ptr<ProfilesManager> m_profilesManager;
    ActiveProfileControllersManagerPtr m_active;
    ActualizedProfileControllersManagerPtr m_actualized;
    std::unique_ptr<DevicesListView> m_listView;
    std::shared_ptr<ProfileResolvingManager> m_resolving;
    ProfileActualizingControllersManagerPtr m_actualizing;
    std::unique_ptr<LinkedProfilesActivationController> m_linkedActivation;
};

} // namespace Profiles

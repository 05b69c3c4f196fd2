#include "profiles/assignments/MacroAssignmentsControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/PerDeviceControllers.h"
#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"

NV_STATIC_LOGGING_CATEGORY(lcMacroAssignmentsManager, "profile.macro_assign.manager")

namespace Profiles {

namespace {
bool hasMacros(const DeviceControllerPtr &dev)
{
    const auto protocol = dev->protocol();
    return protocol && protocol->hasFeature(DeviceManifest::FeatureId::Macros);
}
} // namespace

struct MacroAssignmentsControllersManager::Impl
{
    std::weak_ptr<ActiveProfileControllersManager> apcm;
    PerDeviceControllers<MacroAssignmentsController> controllers {
        lcMacroAssignmentsManager, PerDeviceControllersLog::Repeat::DebugAlreadyExists};
};

MacroAssignmentsControllersManager::MacroAssignmentsControllersManager(
    DevicesList *list, const std::shared_ptr<ActiveProfileControllersManager> &apcm, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().apcm = apcm;
    connect(list, &DevicesList::deviceInitialized, this, &MacroAssignmentsControllersManager::onDeviceInitialized);
    connect(list, &DevicesList::deviceRemoved, this, &MacroAssignmentsControllersManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : list->devices(DevicesList::Initialized))
        onDeviceInitialized(dev);
}

MacroAssignmentsControllersManager::~MacroAssignmentsControllersManager() = default;

std::shared_ptr<MacroAssignmentsController> MacroAssignmentsControllersManager::controller(const DeviceControllerPtr &dev) const
{
    if (!hasMacros(dev))
        return {};
    return impl().controllers.at(dev);
}

void MacroAssignmentsControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!hasMacros(dev))
        return;
    // A repeated announcement for a device that has its controller is no news.
    impl().controllers.add(dev, [this, &dev] {
        const auto apcm = impl().apcm.lock();
        NV_ASSERT(apcm, "Active profile controllers manager is not available.");
        const auto apc = apcm->controller(dev);
        NV_ASSERT(apc, "Active profile controller is not available.");
        return std::make_shared<MacroAssignmentsController>(apc);
    });
}

void MacroAssignmentsControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev->isInitialized() || !hasMacros(dev))
        return;
    impl().controllers.remove(dev);
}

} // namespace Profiles

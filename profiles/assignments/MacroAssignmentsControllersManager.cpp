#include "profiles/assignments/MacroAssignmentsControllersManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"

#include <QHash>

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
    QHash<Global::DeviceId, std::shared_ptr<MacroAssignmentsController>> controllers;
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
    const auto found = impl().controllers.constFind(dev->id());
    NV_ASSERT(found != impl().controllers.cend(),
              QStringLiteral("Controller for device %1 is not available.").arg(QDebug::toString(dev)));
    return found.value();
}

void MacroAssignmentsControllersManager::onDeviceInitialized(const DeviceControllerPtr &dev)
{
    if (!hasMacros(dev))
        return;
    const Global::DeviceId id = dev->id();
    // A repeated announcement for a device that has its controller is no news.
    if (impl().controllers.contains(id)) {
        qCDebug(lcMacroAssignmentsManager) << "Controller for device" << dev << "already exists.";
        return;
    }
    const auto apcm = impl().apcm.lock();
    NV_ASSERT(apcm, "Active profile controllers manager is not available.");
    const auto apc = apcm->controller(dev);
    NV_ASSERT(apc, "Active profile controller is not available.");
    impl().controllers.insert(id, std::make_shared<MacroAssignmentsController>(apc));
    qCDebug(lcMacroAssignmentsManager).nospace() << "Controller for device " << dev << " created.";
}

void MacroAssignmentsControllersManager::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!dev->isInitialized() || !hasMacros(dev))
        return;
    impl().controllers.remove(dev->id());
    qCDebug(lcMacroAssignmentsManager).nospace() << "Controller for device " << dev << " removed.";
}

} // namespace Profiles

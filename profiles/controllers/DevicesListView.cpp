#include "profiles/controllers/DevicesListView.h"

#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDevicesListView, "profile.devices_list")

namespace Profiles {

DevicesListView::DevicesListView(DevicesList *devicesList, QObject *parent)
    : IDevicesList(parent)
    , m_list(devicesList)
{
    NV_ASSERT(m_list, "No devices list.");
    connect(m_list, &DevicesList::deviceInitialized, this, &IDevicesList::deviceInitialized);
    connect(m_list, &DevicesList::deviceRemoved, this, &IDevicesList::deviceRemoved);
}

DevicesListView::~DevicesListView() = default;

QList<DeviceControllerPtr> DevicesListView::initializedDevices() const
{
    return m_list->devices(DevicesList::Initialized);
}

} // namespace Profiles

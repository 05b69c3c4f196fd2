#pragma once

#include "profiles/core/IDevicesList.h"

class DevicesList;

namespace Profiles {

// The devices list as the conflict handling sees it. Its listeners run where
// this view was connected among the list's listeners, so it is made right
// before the first of them.
class DevicesListView : public IDevicesList
{
    Q_OBJECT

public:
    explicit DevicesListView(DevicesList *devicesList, QObject *parent = nullptr);
    ~DevicesListView() override;

    [[nodiscard]] QList<DeviceControllerPtr> initializedDevices() const override;

private:
    DevicesList *m_list;
};

} // namespace Profiles

#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Ui::Mimic {

// The LED preview of the active device's lighting. Until its screen is built it keeps what the core model gives it.
class MimicLightingModel : public QObject
{
    Q_OBJECT

public:
    MimicLightingModel();
    ~MimicLightingModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;

private:
    std::weak_ptr<DeviceController> m_device;
};

} // namespace Ui::Mimic

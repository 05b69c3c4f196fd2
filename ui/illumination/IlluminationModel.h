#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles

namespace Ui::Illumination {

// The lighting screen's root model, bound to the active device and its active profile. Until its screen is built it
// keeps what the core model gives it.
class IlluminationModel : public QObject
{
    Q_OBJECT

public:
    explicit IlluminationModel(QObject *parent = nullptr);
    ~IlluminationModel() override;

    void setDevice(const DeviceControllerPtr &dev);
    // The device given last, while it exists.
    [[nodiscard]] DeviceControllerPtr device() const;
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;

private:
    std::weak_ptr<DeviceController> m_device;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
};

} // namespace Ui::Illumination

#pragma once

#include "devices/abstraction/DeviceController.h"
#include "ui/illumination/LightingEnums.h"

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class LightingsSubproperty;
} // namespace Profiles

namespace Ui::Assignments {
class AssignmentController;
}

namespace Ui::Illumination {

class CustomEffectsAssignmentController;
class CustomEffectsModel;
class GeneralEffectModel;

// The lighting screen's root: whether the device's lighting is on and which
// mode the active profile uses, and the two effect models, each bound to its
// half of the profile's lighting record while that half is in force.
class IlluminationModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/assignments/AssignmentController.h")
    Q_MOC_INCLUDE("ui/illumination/CustomEffectsModel.h")
    Q_MOC_INCLUDE("ui/illumination/GeneralEffectModel.h")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
    Q_PROPERTY(Ui::Illumination::Mode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(QList<Ui::Illumination::Mode> supportedModes READ supportedModes CONSTANT FINAL)
    Q_PROPERTY(Ui::Illumination::GeneralEffectModel *generalModel READ generalModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Illumination::CustomEffectsModel *customModel READ customModel CONSTANT FINAL)
    Q_PROPERTY(Ui::Assignments::AssignmentController *assignmentController READ assignmentController NOTIFY
                   assignmentControllerChanged FINAL)

public:
    explicit IlluminationModel(QObject *parent = nullptr);
    ~IlluminationModel() override;

    // A new assignment controller for a device with lighting, none otherwise.
    void setDevice(const DeviceControllerPtr &device);
    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);

    // Caches of the record; writes go to the record, and the caches follow
    // its signals. Without a record a write is ignored.
    [[nodiscard]] bool enabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] Mode mode() const;
    void setMode(Mode mode);
    [[nodiscard]] QList<Mode> supportedModes() const;
    [[nodiscard]] GeneralEffectModel *generalModel() const;
    [[nodiscard]] CustomEffectsModel *customModel() const;
    [[nodiscard]] Ui::Assignments::AssignmentController *assignmentController() const;

signals:
    void enabledChanged();
    void modeChanged();
    void assignmentControllerChanged();

private slots:
    void onProfileChanged();
    void onEnabledChanged();
    void onModeChanged();

private:
    void attach(const std::shared_ptr<::Profiles::LightingsSubproperty> &sub);
    [[nodiscard]] std::shared_ptr<::Profiles::LightingsSubproperty> lightingOf(
            const std::shared_ptr<::Profiles::ActiveProfileController> &controller) const;
    void storeEnabled(bool enabled);
    void storeMode(Mode mode);
    void rebind();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination

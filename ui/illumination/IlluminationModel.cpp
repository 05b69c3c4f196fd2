#include "ui/illumination/IlluminationModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "services/system/DynamicLightings.h"
#include "ui/illumination/CustomEffectsAssignmentController.h"
#include "ui/illumination/CustomEffectsModel.h"
#include "ui/illumination/EffectMappers.h"
#include "ui/illumination/GeneralEffectModel.h"
#include "ui/illumination/LightingValues.h"

NV_LOGGING_CATEGORY(lcIlluminationModel, "ui.illumination.model")

namespace Ui::Illumination {

using DeviceManifest::FeatureId;
using ::Profiles::LightingsSubproperty;

struct IlluminationModel::Impl
{
    std::weak_ptr<::Profiles::ActiveProfileController> profileController;
    std::weak_ptr<LightingsSubproperty> subproperty;
    std::shared_ptr<CustomEffectsAssignmentController> assignmentController;
    GeneralEffectModel generalModel;
    CustomEffectsModel customModel;
    Mode mode = LightingMode::General;
    bool enabled = true;
};

IlluminationModel::IlluminationModel(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    registerLightingMetaTypes();
}

IlluminationModel::~IlluminationModel() = default;

void IlluminationModel::setDevice(const DeviceControllerPtr &device)
{
    std::shared_ptr<CustomEffectsAssignmentController> next;
    if (device && device->protocol() && device->protocol()->hasFeature(FeatureId::OnDeviceLightings))
        next = std::make_shared<CustomEffectsAssignmentController>(device);
    // The previous controller goes only once QML has heard of the next.
    const std::shared_ptr<CustomEffectsAssignmentController> previous =
            std::exchange(impl().assignmentController, next);
    impl().customModel.setAssignmentController(next);
    emit assignmentControllerChanged();
}

void IlluminationModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    const auto old = impl().profileController.lock();
    // A controller that went with its device still leaves its record to let go.
    if (old == controller && (controller || impl().subproperty.expired()))
        return;
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().profileController = controller;
    if (controller)
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this,
                &IlluminationModel::onProfileChanged);
    attach(lightingOf(controller));
}

std::shared_ptr<LightingsSubproperty> IlluminationModel::lightingOf(
        const std::shared_ptr<::Profiles::ActiveProfileController> &controller) const
{
    if (!controller)
        return nullptr;
    // Empty where the device's model has no lighting.
    return std::dynamic_pointer_cast<LightingsSubproperty>(controller->subproperty<::Profiles::LightingsProperty>());
}

void IlluminationModel::attach(const std::shared_ptr<LightingsSubproperty> &sub)
{
    const auto old = impl().subproperty.lock();
    // Without a record lighting reads off, also when there was none before.
    if (old == sub && sub)
        return;
    if (old)
        disconnect(old.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    if (sub) {
        connect(sub.get(), &LightingsSubproperty::enabledChanged, this, &IlluminationModel::onEnabledChanged);
        connect(sub.get(), &LightingsSubproperty::modeChanged, this, &IlluminationModel::onModeChanged);
        storeEnabled(sub->isEnabled());
        storeMode(toQmlType(sub->mode()));
    } else {
        storeEnabled(false);
    }
    rebind();
}

void IlluminationModel::onProfileChanged()
{
    const auto controller = impl().profileController.lock();
    NV_ASSERT(controller, "Active profile controller is not available.");
    attach(lightingOf(controller));
}

void IlluminationModel::onEnabledChanged()
{
    const auto sub = impl().subproperty.lock();
    NV_ASSERT(sub, "Subproperty is not available.");
    storeEnabled(sub->isEnabled());
    rebind();
}

void IlluminationModel::onModeChanged()
{
    const auto sub = impl().subproperty.lock();
    NV_ASSERT(sub, "Subproperty is not available.");
    storeMode(toQmlType(sub->mode()));
    rebind();
}

void IlluminationModel::storeEnabled(bool enabled)
{
    if (enabled == impl().enabled)
        return;
    impl().enabled = enabled;
    emit enabledChanged();
}

void IlluminationModel::storeMode(Mode mode)
{
    if (mode == impl().mode)
        return;
    impl().mode = mode;
    emit modeChanged();
}

void IlluminationModel::rebind()
{
    const auto sub = impl().subproperty.lock();
    const bool on = impl().enabled && sub;
    impl().generalModel.setSubproperty(on && impl().mode == LightingMode::General ? sub->generalLighting() : nullptr);
    impl().customModel.setSubproperty(on && impl().mode == LightingMode::Custom ? sub->customLighting() : nullptr);
}

bool IlluminationModel::enabled() const
{
    return impl().enabled;
}

void IlluminationModel::setEnabled(bool enabled)
{
    const auto sub = impl().subproperty.lock();
    // The screen of an unplugged device may still be open.
    if (!sub) {
        qCWarning(lcIlluminationModel) << "No lighting record to switch" << (enabled ? "on" : "off") << "; ignored";
        return;
    }
    sub->setEnabled(enabled);
}

Mode IlluminationModel::mode() const
{
    return impl().mode;
}

void IlluminationModel::setMode(Mode mode)
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        qCWarning(lcIlluminationModel) << "No lighting record to set the mode" << mode << "in; ignored";
        return;
    }
    if (!isDeclared(mode)) {
        qCWarning(lcIlluminationModel) << "No such lighting mode:" << int(mode) << "; ignored";
        return;
    }
    sub->setMode(toPropertyType(mode));
}

QList<Mode> IlluminationModel::supportedModes() const
{
    QList<Mode> modes{LightingMode::General, LightingMode::Custom};
    if (DynamicLightings::isSupported())
        modes.append(LightingMode::DynamicLighting);
    return modes;
}

GeneralEffectModel *IlluminationModel::generalModel() const
{
    return &m_impl->generalModel;
}

CustomEffectsModel *IlluminationModel::customModel() const
{
    return &m_impl->customModel;
}

Ui::Assignments::AssignmentController *IlluminationModel::assignmentController() const
{
    return impl().assignmentController.get();
}

} // namespace Ui::Illumination

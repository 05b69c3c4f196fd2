#include "profiles/controllers/PropertyActualizerBase.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileController.h"

NV_STATIC_LOGGING_CATEGORY(lcPropertyActualizer, "profile.prop_actualizer")

namespace Profiles {

PropertyActualizerBase::PropertyActualizerBase(const DeviceControllerPtr &dev,
                                               const std::shared_ptr<ActualizedProfileController> &apc,
                                               std::type_index propertyType, QObject *parent)
    : IProfilePropertyActualizer(parent)
    , m_device(dev)
    , m_controller(apc)
    , m_propertyType(propertyType)
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(apc, QString());
    connect(apc.get(), &ActualizedProfileController::aboutToChange, this, &PropertyActualizerBase::detach);
    connect(apc.get(), &ActualizedProfileController::changed, this, &PropertyActualizerBase::attach);
}

PropertyActualizerBase::~PropertyActualizerBase() = default;

void PropertyActualizerBase::attach()
{
    cutOff();
    const auto sub = appliedSubproperty();
    NV_ASSERT(sub, "Failed to attach, subproperty is not available.");
    if (!canAttach())
        return;
    m_attached = sub;
    connectSubproperty();
    actualize();
}

void PropertyActualizerBase::detach()
{
    aboutToDetach();
    cutOff();
}

void PropertyActualizerBase::cutOff()
{
    if (const auto sub = m_attached.lock())
        disconnect(sub.get(), nullptr, this, nullptr);
    m_attached.reset();
    for (const QMetaObject::Connection &connection : std::as_const(m_kept))
        disconnect(connection);
    m_kept.clear();
}

void PropertyActualizerBase::keep(const QMetaObject::Connection &connection)
{
    m_kept.append(connection);
}

DeviceControllerPtr PropertyActualizerBase::device() const
{
    DeviceControllerPtr dev = m_device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    return dev;
}

std::shared_ptr<IProfileSubproperty> PropertyActualizerBase::appliedSubproperty() const
{
    const auto apc = m_controller.lock();
    NV_ASSERT(apc, "Failed to get subproperty, controller is not available.");
    return apc->subproperty(m_propertyType);
}

} // namespace Profiles

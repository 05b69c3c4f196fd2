#include "profiles/properties/macros/MacrosPropertyActualizer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/properties/macros/MacrosProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcMacrosActualizer, "profile.prop_actualizer.macro")

namespace Profiles {

struct MacrosPropertyActualizer::Impl
{
    std::weak_ptr<DeviceController> device;
    std::weak_ptr<ActualizedProfileController> controller;
    // What `attach` connected, so `detach` needs no lookup in a profile
    // that may be on its way out.
    std::weak_ptr<MacrosSubproperty> attached;
};

MacrosPropertyActualizer::MacrosPropertyActualizer(const DeviceControllerPtr &dev,
                                                   const std::shared_ptr<ActualizedProfileController> &apc,
                                                   QObject *parent)
    : IProfilePropertyActualizer(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(apc, QString());
    connect(apc.get(), &ActualizedProfileController::aboutToChange, this, &MacrosPropertyActualizer::detach);
    connect(apc.get(), &ActualizedProfileController::changed, this, &MacrosPropertyActualizer::attach);
    impl().device = dev;
    impl().controller = apc;
    attach();
}

MacrosPropertyActualizer::~MacrosPropertyActualizer() = default;

std::shared_ptr<DeviceProtocol::IMacros> MacrosPropertyActualizer::feature() const
{
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    if (!protocol)
        return {};
    return std::dynamic_pointer_cast<DeviceProtocol::IMacros>(protocol->feature(DeviceManifest::FeatureId::Macros));
}

std::shared_ptr<MacrosSubproperty> MacrosPropertyActualizer::subproperty() const
{
    const auto apc = impl().controller.lock();
    NV_ASSERT(apc, "Failed to get subproperty, controller is not available.");
    return apc->subproperty<MacrosProperty>();
}

void MacrosPropertyActualizer::attach()
{
    // The manifest may promise macros that the firmware did not attach.
    if (!feature()) {
        qCWarning(lcMacrosActualizer).noquote().nospace()
            << "Macros not written: " << impl().device.lock() << " has no macros feature";
        return;
    }
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to attach, subproperty is not available.");
    connect(sub.get(), &IProfileSubproperty::changed, this, &MacrosPropertyActualizer::actualize);
    impl().attached = sub;
    actualize();
}

void MacrosPropertyActualizer::detach()
{
    const auto feature = this->feature();
    if (!feature)
        return;
    // A macro still playing belongs to the profile being left.
    feature->abortPlayback();
    if (const auto sub = impl().attached.lock())
        disconnect(sub.get(), nullptr, this, nullptr);
    impl().attached.reset();
}

void MacrosPropertyActualizer::actualize()
{
    const auto feature = this->feature();
    if (!feature)
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize, subproperty is not available.");
    if (sub->exceedsLimits()) {
        qCWarning(lcMacrosActualizer).noquote().nospace()
            << "Macros beyond the limits of " << impl().device.lock() << " left out: at most " << sub->maxMacrosCount()
            << " macros of " << sub->maxEventsCount() << " events";
    }
    feature->setMacros(sub->writableMacros());
}

} // namespace Profiles

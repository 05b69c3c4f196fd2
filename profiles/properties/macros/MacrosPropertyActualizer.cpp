#include "profiles/properties/macros/MacrosPropertyActualizer.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/macros/MacrosProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcMacrosActualizer, "profile.prop_actualizer.macro")

namespace Profiles {

MacrosPropertyActualizer::MacrosPropertyActualizer(const DeviceControllerPtr &dev,
                                                   const std::shared_ptr<ActualizedProfileController> &apc,
                                                   QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(MacrosProperty), parent)
{
    attach();
}

MacrosPropertyActualizer::~MacrosPropertyActualizer() = default;

std::shared_ptr<DeviceProtocol::IMacros> MacrosPropertyActualizer::feature() const
{
    return deviceFeature<DeviceProtocol::IMacros>(DeviceManifest::FeatureId::Macros);
}

std::shared_ptr<MacrosSubproperty> MacrosPropertyActualizer::subproperty() const
{
    return appliedSubproperty<MacrosSubproperty>();
}

bool MacrosPropertyActualizer::canAttach()
{
    // The manifest may promise macros that the firmware did not attach.
    if (feature())
        return true;
    qCWarning(lcMacrosActualizer).noquote().nospace() << "Macros not written: " << device() << " has no macros feature";
    return false;
}

void MacrosPropertyActualizer::connectSubproperty()
{
    connect(subproperty().get(), &IProfileSubproperty::changed, this, &MacrosPropertyActualizer::actualize);
}

void MacrosPropertyActualizer::aboutToDetach()
{
    // A macro still playing belongs to the profile being left.
    if (const auto feature = this->feature())
        feature->abortPlayback();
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
            << "Macros beyond the limits of " << device() << " left out: at most " << sub->maxMacrosCount()
            << " macros of " << sub->maxEventsCount() << " events";
    }
    feature->setMacros(sub->writableMacros());
}

} // namespace Profiles

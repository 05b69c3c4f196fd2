#include "profiles/properties/dpi/MouseDpiPropertyActualizer.h"

#include "devices/abstraction/IMouse.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcDpiActualizer, "profile.prop_actualizer.dpi")

namespace Profiles {

struct MouseDpiPropertyActualizer::Impl
{
    // Lists written and not yet reported back by the mouse, oldest first.
    // The mouse reports each of them later (twice: the confirmation and its
    // own notice); such a report is no change of the mouse's own and must
    // not reach the profile, which may be another one by then.
    QList<DeviceProtocol::Mouse::DpiConfig> inFlight;
};

MouseDpiPropertyActualizer::MouseDpiPropertyActualizer(const DeviceControllerPtr &dev,
                                                       const std::shared_ptr<ActualizedProfileController> &apc,
                                                       QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(MouseDpiProperty), parent)
    , m_impl(std::make_unique<Impl>())
{
    attach();
}

MouseDpiPropertyActualizer::~MouseDpiPropertyActualizer() = default;

void MouseDpiPropertyActualizer::actualize()
{
    // The protocol may not have attached the feature the manifest promises.
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcDpiActualizer) << device() << "has no mouse feature, DPI levels not written.";
        return;
    }
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize config, subproperty is not available.");
    // The whole list every time; the mouse drops a list equal to its own.
    const DeviceProtocol::Mouse::DpiConfig config = MouseDpi::toDeviceDpiConfig(sub->dpiConfig());
    if (config != feature->dpiConfig()) {
        // Failed writes are never reported back; keep the list short.
        if (impl().inFlight.size() >= 16)
            impl().inFlight.removeFirst();
        impl().inFlight.append(config);
    }
    feature->setDpiConfig(config);
}

void MouseDpiPropertyActualizer::onConfigChanged()
{
    actualize();
}

void MouseDpiPropertyActualizer::onDpiConfigChanged()
{
    const auto feature = activeFeature();
    const auto sub = subproperty();
    if (!feature || !sub)
        return;
    // The current list rather than the signal's: it is what the mouse holds now.
    const DeviceProtocol::Mouse::DpiConfig reported = feature->dpiConfig();
    QList<DeviceProtocol::Mouse::DpiConfig> &inFlight = impl().inFlight;
    if (const qsizetype written = inFlight.indexOf(reported); written >= 0) {
        // One of our writes arrived; if it was meant for a profile applied
        // before, the mouse still needs this one's list.
        inFlight.remove(0, written + 1);
        if (MouseDpi::fromDeviceDpiConfig(reported) != sub->dpiConfig())
            actualize();
        return;
    }
    if (!inFlight.isEmpty()) {
        // A later echo of a superseded write, or a write that failed: the
        // profile's list is what the mouse must hold.
        inFlight.clear();
        actualize();
        return;
    }
    sub->setDpiConfig(MouseDpi::fromDeviceDpiConfig(reported));
}

std::shared_ptr<DeviceProtocol::IMouse> MouseDpiPropertyActualizer::activeFeature() const
{
    return deviceFeature<DeviceProtocol::IMouse>(DeviceManifest::FeatureId::Mouse);
}

std::shared_ptr<MouseDpiSubproperty> MouseDpiPropertyActualizer::subproperty() const
{
    return appliedSubproperty<MouseDpiSubproperty>();
}

bool MouseDpiPropertyActualizer::canAttach()
{
    if (activeFeature())
        return true;
    qCWarning(lcDpiActualizer) << device() << "has no mouse feature, DPI levels not actualized.";
    return false;
}

void MouseDpiPropertyActualizer::connectSubproperty()
{
    keep(connect(activeFeature().get(), &DeviceProtocol::IMouse::dpiConfigChanged, this,
                 &MouseDpiPropertyActualizer::onDpiConfigChanged));
    connect(subproperty().get(), &MouseDpiSubproperty::dpiConfigChanged, this,
            &MouseDpiPropertyActualizer::onConfigChanged);
}

} // namespace Profiles

#include "profiles/properties/numpad/NumpadPropertyActualizer.h"

#include "devices/abstraction/INumpadModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcNumpadActualizer, "profile.prop_actualizer.numpad")

namespace Profiles {

NumpadPropertyActualizer::NumpadPropertyActualizer(const DeviceControllerPtr &dev,
                                                   const std::shared_ptr<ActualizedProfileController> &apc,
                                                   QObject *parent)
    : PropertyActualizerBase(dev, apc, typeid(NumpadProperty), parent)
{
    if (const auto feature = activeFeature()) {
        connect(feature.get(), &DeviceProtocol::INumpadModule::isConnectedChanged, this, [this](bool connected) {
            if (connected)
                actualize();
        });
    }
    attach();
}

NumpadPropertyActualizer::~NumpadPropertyActualizer() = default;

void NumpadPropertyActualizer::actualize()
{
    actualizeImages();
}

void NumpadPropertyActualizer::onImageChanged(DeviceKey::Id key, const Numpad::Image &image)
{
    actualizeImage(key, image);
}

std::shared_ptr<DeviceProtocol::INumpadModule> NumpadPropertyActualizer::activeFeature() const
{
    return deviceFeature<DeviceProtocol::INumpadModule>(DeviceManifest::FeatureId::Numpad);
}

std::shared_ptr<NumpadSubproperty> NumpadPropertyActualizer::subproperty() const
{
    return appliedSubproperty<NumpadSubproperty>();
}

bool NumpadPropertyActualizer::canAttach()
{
    // The protocol may not have attached the module the manifest lists.
    if (activeFeature())
        return true;
    qCWarning(lcNumpadActualizer) << device() << "has no numpad feature, images not actualized.";
    return false;
}

void NumpadPropertyActualizer::connectSubproperty()
{
    connect(subproperty().get(), &NumpadSubproperty::imageChanged, this, &NumpadPropertyActualizer::onImageChanged);
}

void NumpadPropertyActualizer::actualizeImages()
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcNumpadActualizer) << device() << "has no numpad feature, images not written.";
        return;
    }
    if (!feature->isConnected())
        return;
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to actualize images, subproperty is not available.");
    const QSet<DeviceKey::Id> offered = feature->imageKeys();
    const NumpadSubproperty::Images images = sub->images();
    DeviceProtocol::INumpadModule::Images converted;
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        if (!offered.contains(it.key())) {
            qCWarning(lcNumpadActualizer).noquote() << "The numpad module has no image key" << DeviceKey::toString(it.key());
            continue;
        }
        converted.insert(it.key(), Numpad::toDeviceImage(it.value()));
    }
    feature->setImages(converted);
}

void NumpadPropertyActualizer::actualizeImage(DeviceKey::Id key, const Numpad::Image &image)
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcNumpadActualizer) << device() << "has no numpad feature, image not written.";
        return;
    }
    if (!feature->isConnected())
        return;
    if (!feature->imageKeys().contains(key)) {
        qCWarning(lcNumpadActualizer).noquote() << "The numpad module has no image key" << DeviceKey::toString(key);
        return;
    }
    feature->setImage(key, Numpad::toDeviceImage(image));
}

} // namespace Profiles

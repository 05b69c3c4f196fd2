#include "profiles/properties/numpad/NumpadPropertyActualizer.h"

#include "devices/abstraction/INumpadModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadProperty.h"

NV_STATIC_LOGGING_CATEGORY(lcNumpadActualizer, "profile.prop_actualizer.numpad")

namespace Profiles {

struct NumpadPropertyActualizer::Impl
{
    std::weak_ptr<DeviceController> device;
    std::weak_ptr<ActualizedProfileController> controller;
};

NumpadPropertyActualizer::NumpadPropertyActualizer(const DeviceControllerPtr &dev,
                                                   const std::shared_ptr<ActualizedProfileController> &apc,
                                                   QObject *parent)
    : IProfilePropertyActualizer(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(apc, QString());
    impl().device = dev;
    impl().controller = apc;
    connect(apc.get(), &ActualizedProfileController::aboutToChange, this, &NumpadPropertyActualizer::detach);
    connect(apc.get(), &ActualizedProfileController::changed, this, &NumpadPropertyActualizer::attach);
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
    const DeviceControllerPtr dev = impl().device.lock();
    NV_ASSERT(dev, "Failed to get active feature, device is not available.");
    return std::dynamic_pointer_cast<DeviceProtocol::INumpadModule>(
            dev->protocol()->feature(DeviceManifest::FeatureId::Numpad));
}

std::shared_ptr<NumpadSubproperty> NumpadPropertyActualizer::subproperty() const
{
    const auto apc = impl().controller.lock();
    NV_ASSERT(apc, "Failed to get subproperty, controller is not available.");
    return std::dynamic_pointer_cast<NumpadSubproperty>(apc->subproperty(typeid(NumpadProperty)));
}

void NumpadPropertyActualizer::attach()
{
    const auto sub = subproperty();
    NV_ASSERT(sub, "Failed to attach, subproperty is not available.");
    // The protocol may not have attached the module the manifest lists.
    if (!activeFeature()) {
        qCWarning(lcNumpadActualizer) << impl().device.lock() << "has no numpad feature, images not actualized.";
        return;
    }
    connect(sub.get(), &NumpadSubproperty::imageChanged, this, &NumpadPropertyActualizer::onImageChanged,
            Qt::UniqueConnection);
    actualize();
}

void NumpadPropertyActualizer::detach()
{
    if (const auto sub = subproperty())
        disconnect(sub.get(), nullptr, this, nullptr);
}

void NumpadPropertyActualizer::actualizeImages()
{
    const auto feature = activeFeature();
    if (!feature) {
        qCWarning(lcNumpadActualizer) << impl().device.lock() << "has no numpad feature, images not written.";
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
        qCWarning(lcNumpadActualizer) << impl().device.lock() << "has no numpad feature, image not written.";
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

#include "profiles/webimport/WebProfileFilling.h"

#include "profiles/webimport/WebConversions.h"

#include "foundation/JsonErrors.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfileIo.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsSubproperty.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadSubproperty.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiSubproperty.h"

#include <chrono>
#include <typeindex>

namespace WebProfiles::Filling {

namespace {

template <typename Property>
bool supports(const Profiles::ProfilePropertyFactoriesProvider &provider, const DeviceManifest::Manifest &manifest)
{
    for (const Profiles::IProfilePropertyFactoryPtr &factory : provider.factories()) {
        if (factory->propertyType() == std::type_index(typeid(Property)))
            return factory->supportsProperty(manifest);
    }
    return false;
}

// The asset's URL once the import is taken; empty for an empty picture. The
// store takes its own lock, so this is safe from the pool, but it must have
// finished loading.
QUrl storePicture(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage, const Picture &picture,
                  AssetsStorage::StagedPictures &pictures)
{
    using Cause = Profiles::IoError::Cause;
    if (picture.webp.isEmpty())
        return {};
    if (!storage || !storage->isReady())
        throw Profiles::IoError(Cause::PicturesNotStored, u"Assets storage is not ready for "_qs + picture.element);
    const QUrl url = pictures.add(storage, picture.webp);
    if (url.isEmpty())
        throw Profiles::IoError(Cause::PicturesNotStored, u"Cannot store the picture of "_qs + picture.element);
    return url;
}

void fillLighting(Profiles::LightingsSubproperty &sub, const LightingValues &values)
{
    sub.setEnabled(values.enabled);
    sub.setMode(Lightings::toLightingMode(values.mode));
    const auto general = sub.generalLighting();
    // A new effect loads its defaults, which the values below then replace.
    general->setEffect(Lightings::toEffect(values.effect));
    general->setColorMode(Lightings::toColorMode(values.colorMode));
    general->setColorData(values.colorData);
    general->setDirection(Lightings::toDirection(values.direction));
    general->setSpeed(values.speed);
    general->setBrightness(values.brightness);
}

void fillKeyBindings(Profiles::KeyBindingsSubproperty &sub, const KeyBindingValues &values, const QString &modelName)
{
    sub.setEnabled(values.enabled);
    const QList<DeviceProtocol::Bindings::BindingLayer> supported = sub.supportedLayers();
    for (const auto &[layer, bindings] : values.layers) {
        // The manifest's layers decided what was read; the model's default
        // data has the last word.
        if (!supported.contains(layer)) {
            if (bindings.isEmpty())
                continue;
            throw CommonUtils::JsonParsingError(QStringLiteral("Layer %1 is not supported by %2")
                                                        .arg(int(layer))
                                                        .arg(modelName));
        }
        sub.setBindings(layer, bindings);
    }
}

void fillMediaDock(Profiles::MediaDockSubproperty &sub, const MediaDockValues &values, const Storages &storages)
{
    using std::chrono::seconds;
    if (const auto &settings = values.settings) {
        sub.setMenuColor(settings->menuColor);
        sub.setScreenTurnOffEnabled(settings->screenTurnOffEnabled);
        sub.setScreenTurnOffTimeout(seconds(settings->screenTurnOffTimeout));
        sub.setScreensaverEnabled(settings->screensaverEnabled);
        sub.setScreensaverMode(MediaDock::toScreensaverMode(settings->screensaverMode));
        sub.setScreensaverTimeout(seconds(settings->screensaverTimeout));
        sub.setScreensaverClockMode(MediaDock::toClockMode(settings->clockMode));
    } else {
        sub.resetToDefaults();
    }
    sub.setScreensaverImage(Profiles::MediaDock::Image {
            storePicture(storages.mediaDock, values.screensaver, *storages.pictures), QRectF(0, 0, 1, 1)});
}

void fillNumpad(Profiles::NumpadSubproperty &sub, const NumpadValues &values, const Storages &storages)
{
    const QSet<DeviceKey::Id> keys = Profiles::NumpadSubproperty::supportedKeys();
    for (const auto &[key, picture] : values.images) {
        if (!keys.contains(key))
            throw CommonUtils::JsonParsingError(QStringLiteral("Key %1 has no numpad picture").arg(int(key)));
        const Profiles::Numpad::CustomImage image {storePicture(storages.numpad, picture, *storages.pictures),
                                                   QRectF(0, 0, 1, 1)};
        sub.setImage(key, Profiles::Numpad::Image {image});
    }
}

void fillMouseDpi(Profiles::MouseDpiSubproperty &sub, const QList<DpiLevelValue> &levels)
{
    Profiles::MouseDpi::DpiConfig config;
    config.reserve(levels.size());
    for (const DpiLevelValue &level : levels)
        config.append(Profiles::MouseDpi::DpiLevel {level.value, level.enabled, false});
    sub.setDpiConfig(config);
}

} // namespace

ModelSections sectionsOf(const Profiles::ProfilePropertyFactoriesProvider &provider, const QString &key,
                         const DeviceManifest::Manifest &manifest)
{
    ModelSections sections;
    sections.settingsKey = key;
    sections.modelName = manifest.modelName();
    // Keys are named by the model's own numbers: without them neither keys
    // nor numpad pictures can be placed.
    const auto bindingConfig = manifest.config<DeviceManifest::FeatureId::KeyBinding>();
    if (bindingConfig) {
        sections.keyMapping = bindingConfig->mapping.base;
        sections.layers = bindingConfig->availableBindingLayers;
    }
    sections.lighting = supports<Profiles::LightingsProperty>(provider, manifest);
    sections.keyBindings = bindingConfig && supports<Profiles::KeyBindingsProperty>(provider, manifest);
    sections.mediaDock = supports<Profiles::MediaDockProperty>(provider, manifest);
    sections.numpad = bindingConfig && supports<Profiles::NumpadProperty>(provider, manifest);
    sections.mouseDpi = supports<Profiles::MouseDpiProperty>(provider, manifest);
    sections.minDpi = Profiles::MouseDpiSubproperty::minDpi();
    sections.maxDpi = Profiles::MouseDpiSubproperty::maxDpi();
    sections.maxDpiLevels = Profiles::MouseDpiSubproperty::maxLevels();
    return sections;
}

void fill(Profiles::Profile &profile, const DeviceManifest::Manifest &manifest, const DeviceValues &device,
          const Storages &storages)
{
    if (device.lighting)
        fillLighting(*profile.subproperty<Profiles::LightingsProperty>(manifest), *device.lighting);
    if (device.keyBindings)
        fillKeyBindings(*profile.subproperty<Profiles::KeyBindingsProperty>(manifest), *device.keyBindings,
                        device.modelName);
    if (device.mediaDock)
        fillMediaDock(*profile.subproperty<Profiles::MediaDockProperty>(manifest), *device.mediaDock, storages);
    if (device.numpad)
        fillNumpad(*profile.subproperty<Profiles::NumpadProperty>(manifest), *device.numpad, storages);
    if (device.mouseDpi)
        fillMouseDpi(*profile.subproperty<Profiles::MouseDpiProperty>(manifest), *device.mouseDpi);
}

} // namespace WebProfiles::Filling

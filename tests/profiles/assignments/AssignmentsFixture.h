#pragma once

// A devices list with fake devices of the made-up models "Kestrel" (key
// bindings in both layers, macros, lighting) and "Solo" (macros and lighting,
// no key bindings), over a profile collection with the real key-binding,
// macro and lighting kinds.

#include "profiles/controllers/common/ControllersFixture.h"
#include "profiles/properties/bindings/BindingsFixtures.h"

#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "profiles/properties/macros/MacrosDataProvider.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"

namespace AssignmentsTest {

using DeviceManifest::FeatureId;
using Layer = DeviceProtocol::Bindings::BindingLayer;

inline DeviceManifest::Manifest manifest(const QString &model)
{
    BindingsTest::Model shape;
    shape.name = model;
    shape.keyBinding = model != u"Solo"_qs;
    DeviceManifest::Manifest result = BindingsTest::manifest(shape);
    DeviceManifest::FeatureConfig<FeatureId::Macros> macros;
    macros.maxMacrosCount = 8;
    macros.maxEventsCount = 100;
    result.setConfig<FeatureId::Macros>(macros);
    DeviceManifest::FeatureConfig<FeatureId::OnDeviceLightings> lighting;
    lighting.availableEffects = {DeviceProtocol::Lightings::LightingEffect::Static,
                                 DeviceProtocol::Lightings::LightingEffect::ColorWave};
    lighting.mainColor = QColor(0, 128, 128);
    result.setConfig<FeatureId::OnDeviceLightings>(lighting);
    return result;
}

inline void registerModels()
{
    const QList<DeviceManifest::Manifest> manifests{manifest(u"Kestrel"_qs), manifest(u"Solo"_qs)};
    Profiles::KeyBindingDataProvider::clearProviders();
    Profiles::KeyBindingDataProvider::registerProviders({manifests.first()});
    Profiles::MacrosDataProvider::registerProviders(manifests);
    Profiles::LightingDataProvider::registerProviders(manifests);
}

inline QList<Profiles::IProfilePropertyFactoryPtr> factories()
{
    // Only properties are made here; the actualized-profile manager is not needed.
    return {std::make_shared<Profiles::KeyBindingsPropertyFactory>(nullptr),
            std::make_shared<Profiles::MacrosPropertyFactory>(nullptr),
            std::make_shared<Profiles::LightingsPropertyFactory>(nullptr)};
}

// A device of `model` with the features its manifest lists, or only those in
// `features` when given.
inline DeviceControllerPtr makeDevice(const QString &model, const QString &serial, ControllersTest::Keep &keep,
                                      QList<FeatureId> features = {FeatureId::KeyBinding, FeatureId::Macros,
                                                                   FeatureId::OnDeviceLightings})
{
    auto protocol = Fakes::FakeProtocol::create(manifest(model));
    protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
    if (model == u"Solo"_qs)
        features.removeAll(FeatureId::KeyBinding);
    if (features.contains(FeatureId::KeyBinding))
        protocol->addFeature(std::make_shared<Fakes::FakeBindings>(protocol));
    if (features.contains(FeatureId::Macros))
        protocol->addFeature(std::make_shared<Fakes::FakeMacros>(protocol));
    if (features.contains(FeatureId::OnDeviceLightings))
        protocol->addFeature(std::make_shared<Fakes::FakeLightings>(protocol));
    protocol->setSerialNumber(serial);
    protocol->setStatus(DeviceProtocol::IProtocol::Status::Ok);
    auto dev = DeviceController::create(protocol);
    keep << protocol << dev;
    return dev;
}

// The collection, the list and the active-profile controllers every
// assignment manager builds on.
struct Bed
{
    Bed()
        : collection((registerModels(), factories()))
        , activeControllers(std::make_shared<Profiles::ActiveProfileControllersManager>(&list, collection.manager))
    {
        list.addEnumerator(&enumerator);
    }

    DeviceControllerPtr plug(const QString &model, const QString &serial = u"1"_qs)
    {
        const auto dev = makeDevice(model, serial, keep);
        enumerator.plug(dev);
        return dev;
    }

    std::shared_ptr<Profiles::KeyBindingsSubproperty> bindings(const Global::ProfileId &id, const DeviceControllerPtr &dev)
    {
        return collection.profile(id)->subproperty<Profiles::KeyBindingsProperty>(dev);
    }
    std::shared_ptr<Profiles::MacrosSubproperty> macros(const Global::ProfileId &id, const DeviceControllerPtr &dev)
    {
        return collection.profile(id)->subproperty<Profiles::MacrosProperty>(dev);
    }
    // A new macro in the profile's list of the device's model.
    Profiles::Macros::MacroId newMacro(const Global::ProfileId &id, const DeviceControllerPtr &dev)
    {
        const auto sub = macros(id, dev);
        sub->createMacro();
        return sub->macros().last().id;
    }

    ControllersTest::Keep keep;
    ControllersTest::Collection collection;
    DevicesList list;
    ControllersTest::ScriptedEnumerator enumerator;
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers;
};

inline DeviceProtocol::Bindings::Binding macroBinding(const QUuid &id)
{
    return {DeviceProtocol::Bindings::MacroBinding{id}};
}

inline DeviceProtocol::Bindings::Binding profileBinding(const QUuid &id)
{
    return {DeviceProtocol::Bindings::ProfileBinding{DeviceProtocol::Bindings::ProfileAction::SelectSpecific, id}};
}

} // namespace AssignmentsTest

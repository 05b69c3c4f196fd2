#pragma once

// A profile collection with the real lighting kind and one device of a code-made
// lighting model, seen through an active-profile controller as the screen
// sees it; and layers on their own, for the models that need no device.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/lighting/LightingTestModels.h"
#include "profiles/properties/lighting/LightingTestSupport.h"

#include <QObject>
#include <QStringList>

namespace IlluminationTest {

namespace L = Profiles::Lightings;

struct Bench
{
    Bench()
        : manifest(LightingTest::lightingManifest(QStringLiteral("Illumination Board"), LightingTest::allEffects(),
                                                 QColor(0x00, 0x80, 0x80), 0x0042))
    {
        Profiles::LightingDataProvider::registerProviders(QList<DeviceManifest::Manifest>{manifest});
        protocol->addFeature(std::make_shared<Fakes::FakeLightings>(protocol));
    }

    std::shared_ptr<Profiles::LightingsSubproperty> lighting() { return collection.lighting(profile, device); }

    DeviceManifest::Manifest manifest;
    LightingTest::Collection collection;
    Profiles::ProfilePtr profile = collection.addProfile(true);
    std::shared_ptr<Fakes::FakeProtocol> protocol = Fakes::FakeProtocol::create(manifest);
    DeviceControllerPtr device = DeviceController::create(protocol);
    std::shared_ptr<Profiles::ActiveProfileController> controller =
            std::make_shared<Profiles::ActiveProfileController>(device, collection.pm);
};

// Layers of the full test board with `count` layers named A, B, C...
inline Profiles::CustomLightingSubpropertyPtr layers(int count)
{
    auto sub = std::make_shared<Profiles::CustomLightingSubproperty>(LightingTest::fullProvider());
    for (int i = 0; i < count; ++i) {
        L::Layer layer = sub->createLayer();
        layer.name = QString(QChar(u'A' + i));
        layer.hasCustomName = true;
        sub->insertLayer(layer, sub->count());
    }
    return sub;
}

inline QStringList names(const Profiles::CustomLightingSubproperty &sub)
{
    QStringList result;
    for (const L::Layer &layer : sub.layers())
        result.append(layer.name);
    return result;
}

} // namespace IlluminationTest

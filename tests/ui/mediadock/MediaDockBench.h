#pragma once

// The media-dock screen model over the real profile machinery with an
// emulated Kestrel (its dock attached) plugged in: the dock's kind of the
// shipped models, the active-profile controllers and the actualizer that
// writes the active profile's dock settings to the device.

#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "ui/mediadock/MediaDockModel.h"

namespace MediaDockTest {

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        provider->registerFactory(factory);
    }
    ~Bench()
    {
        model.setProfileController(nullptr);
        model.setDevice(nullptr);
        actualizer.reset();
        unplug();
    }

    // Plugged in and shown as the core model shows the active device.
    bool open()
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        actualizer = factory->createActualizer(device);
        show();
        return bool(apc());
    }

    void show()
    {
        model.setDevice(device);
        model.setProfileController(apc());
    }

    std::shared_ptr<Profiles::ActiveProfileController> apc() const
    {
        return device ? activeControllers->controller(device) : nullptr;
    }
    // The active profile's, as the screen model fetches it.
    std::shared_ptr<Profiles::MediaDockSubproperty> sub() const
    {
        const auto controller = apc();
        return controller ? controller->subproperty<Profiles::MediaDockProperty>() : nullptr;
    }
    std::shared_ptr<TandemMediaDockModuleFeature> dock() const
    {
        return feature<TandemMediaDockModuleFeature>(DeviceManifest::FeatureId::MediaDock);
    }

    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> storage =
        std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
    std::shared_ptr<Profiles::MediaDockPropertyFactory> factory =
        std::make_shared<Profiles::MediaDockPropertyFactory>(profiles, controllers, storage);
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers =
        std::make_shared<Profiles::ActiveProfileControllersManager>(&list(), profiles);
    std::unique_ptr<Profiles::IProfilePropertyActualizer> actualizer;
    Ui::MediaDock::MediaDockModel model{storage};
};

} // namespace MediaDockTest

#pragma once

// The DPI model over a fake mouse and keyboard with a real profile collection
// of two profiles, the first active.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/dpi/MouseDpiProperty.h"
#include "profiles/properties/dpi/MouseDpiPropertyFactory.h"
#include "ui/dpi/DpiModel.h"

#include <QStandardPaths>

namespace DpiTest {

using namespace Profiles;

// A profile collection with one active profile and a fake mouse and keyboard
// whose controllers the model is bound to.
struct DpiBench
{
    DpiBench()
    {
        QStandardPaths::setTestModeEnabled(true);
        provider->registerFactory(std::make_shared<MouseDpiPropertyFactory>(nullptr));
        profiles->add(first, true);
        profiles->add(second, false);
    }

    static DeviceControllerPtr device(DeviceProtocol::DeviceInfo::DeviceType type)
    {
        const bool mouse = type == DeviceProtocol::DeviceInfo::DeviceType::Mouse;
        auto manifest = Fakes::manifest(mouse ? QStringLiteral("Falcon Arc") : QStringLiteral("Kestrel"), type);
        manifest.setConfig<DeviceManifest::FeatureId::Enumeration>({});
        if (mouse)
            manifest.setConfig<DeviceManifest::FeatureId::Mouse>({});
        return DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
    }

    // Kept by the bench: the model holds it weakly, as the manager keeps it
    // in the program.
    std::shared_ptr<ActiveProfileController> controller(const DeviceControllerPtr &dev)
    {
        controllers.append(std::make_shared<ActiveProfileController>(dev, profiles));
        return controllers.constLast();
    }

    std::shared_ptr<MouseDpiSubproperty> sub(const ProfilePtr &profile) const
    {
        return profile->subproperty<MouseDpiProperty>(mouse);
    }

    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfileIoPtr io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
    std::shared_ptr<ProfilesManager> profiles =
        std::make_shared<ProfilesManager>(provider, io, nullptr, std::make_shared<ProfileFakes::RecordingToasts>());
    ProfilePtr first = io->createProfile();
    ProfilePtr second = io->createProfile();
    DeviceControllerPtr mouse = device(DeviceProtocol::DeviceInfo::DeviceType::Mouse);
    DeviceControllerPtr keyboard = device(DeviceProtocol::DeviceInfo::DeviceType::Keyboard);
    QList<std::shared_ptr<ActiveProfileController>> controllers;
    Ui::Dpi::DpiModel model;
};

} // namespace DpiTest

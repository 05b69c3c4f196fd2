#pragma once

#include "devices/list/DevicesList.h"
#include "profiles/controllers/ProfileControllers.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QThreadPool>

#include <memory>

namespace ProfileTest {

// The program's profile side as a start makes it, in the program's order,
// with property factories of its own; `start` reads what the profiles
// folder holds. The models' data providers are registered beforehand.
struct ProfileSide
{
    ProfileSide() = default;
    ProfileSide(const ProfileSide &) = delete;
    ProfileSide &operator=(const ProfileSide &) = delete;
    ~ProfileSide()
    {
        controllers.reset();
        manager.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    void start()
    {
        mediaDock = std::make_shared<AssetsStorage::MediaDockAssetsStorage>();
        numpad = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
        io = std::make_shared<Profiles::ProfileIo>(provider, mediaDock, numpad);
        manager = std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, toasts);
        controllers = std::make_unique<Profiles::ProfileControllers>(&devices, manager);
        provider->registerFactories(manager, controllers->actualized(), mediaDock);
        manager->init();
    }

    // Kept by the profiles made here, which reach it weakly.
    Profiles::ProfilePropertyFactoriesProviderPtr provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    DevicesList devices;
    std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDock;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> numpad;
    Profiles::ProfileIoPtr io;
    std::shared_ptr<Profiles::ProfilesManager> manager;
    std::unique_ptr<Profiles::ProfileControllers> controllers;
};

} // namespace ProfileTest

#pragma once

// A profile collection whose profiles hold real macros properties, and the
// applied-profile controller of one device over it.

#include "profiles/core/common/RecordingToasts.h"

#include "profiles/controllers/ActualizedProfileController.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"

#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>

namespace MacrosTest {

struct Collection
{
    Collection()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        provider->registerFactory(std::make_shared<Profiles::MacrosPropertyFactory>(nullptr));
        io = std::make_shared<Profiles::ProfileIo>(provider, nullptr, nullptr);
        manager = std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, toasts);
        manager->init();
    }
    ~Collection() { QThreadPool::globalInstance()->waitForDone(); }

    Global::ProfileId first() const { return manager->defaultProfileId(); }
    Global::ProfileId create(const QString &name) { return manager->create(first(), name); }
    std::shared_ptr<Profiles::MacrosSubproperty> sub(const Global::ProfileId &id, const DeviceControllerPtr &dev) const
    {
        return manager->profile(id)->subproperty<Profiles::MacrosProperty>(dev);
    }

    Profiles::ProfilePropertyFactoriesProviderPtr provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    Profiles::ProfileIoPtr io;
    // The manager holds it weakly.
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<Profiles::ProfilesManager> manager;
};

} // namespace MacrosTest

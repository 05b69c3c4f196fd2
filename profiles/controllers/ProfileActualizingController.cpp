#include "profiles/controllers/ProfileActualizingController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcProfileActualizingController, "profile.actualizing.controller")

namespace Profiles {

struct ProfileActualizingController::Impl
{
    std::weak_ptr<DeviceController> dev;
    std::weak_ptr<ProfilePropertyFactoriesProvider> fp;
    std::vector<std::unique_ptr<IProfilePropertyActualizer>> actualizers;
    bool started = false;
};

ProfileActualizingController::ProfileActualizingController(const DeviceControllerPtr &dev,
                                                           const ProfilePropertyFactoriesProviderPtr &fp, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(fp, QString());
    impl().dev = dev;
    impl().fp = fp;
}

ProfileActualizingController::~ProfileActualizingController()
{
    // First to last, before the weak references go.
    for (auto &actualizer : impl().actualizers)
        actualizer.reset();
    impl().actualizers.clear();
}

void ProfileActualizingController::start()
{
    NV_ASSERT(impl().actualizers.empty(), "Already started.");
    impl().started = true;
    const ProfilePropertyFactoriesProviderPtr fp = impl().fp.lock();
    const DeviceControllerPtr dev = impl().dev.lock();
    NV_ASSERT(dev, QString());
    NV_ASSERT(fp, QString());
    for (const IProfilePropertyFactoryPtr &factory : fp->factories()) {
        if (!factory->supportsProperty(dev->manifest()))
            continue;
        // Each actualizer writes its kind to the device as it is made.
        if (auto actualizer = factory->createActualizer(dev))
            impl().actualizers.push_back(std::move(actualizer));
    }
}

bool ProfileActualizingController::isStarted() const
{
    return impl().started;
}

std::size_t ProfileActualizingController::actualizerCount() const
{
    return impl().actualizers.size();
}

} // namespace Profiles

#include "profiles/core/ProfileResolvingController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"

#include <QMetaEnum>

#include <vector>

NV_LOGGING_CATEGORY(lcProfileResolvingController, "profile.resolving.controller")

namespace Profiles {

struct ProfileResolvingController::Impl
{
    Global::DeviceId deviceId;
    QString deviceName;
    DeviceProtocol::DeviceInfo::DeviceType deviceType = DeviceProtocol::DeviceInfo::DeviceType::Keyboard;
    std::weak_ptr<ProfilesManager> profilesManager;
    std::vector<std::unique_ptr<IProfilePropertyResolver>> resolvers;

    std::shared_ptr<ProfilesManager> manager() const
    {
        auto m = profilesManager.lock();
        NV_ASSERT_CAT(lcProfileResolvingController(), m, "Profiles manager is not available.");
        return m;
    }
};

ProfileResolvingController::ProfileResolvingController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                                                       const ProfilePropertyFactoriesProviderPtr &fp, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(dev, QString());
    NV_ASSERT(pm, QString());
    NV_ASSERT(fp, QString());
    const auto protocol = dev->protocol();
    QString device;
    QDebug(&device) << dev;
    NV_ASSERT(protocol, u"Invalid protocol for "_qs + device);
    NV_ASSERT(protocol->status() == DeviceProtocol::IProtocol::Status::Ok,
              u"Invalid status "_qs + QLatin1StringView(QMetaEnum::fromType<DeviceProtocol::IProtocol::Status>().valueToKey(int(protocol->status())))
                  + u" for "_qs + device);
    impl().deviceId = dev->id();
    impl().profilesManager = pm;
    // A device without its DeviceInfo is taken as one without conflicts.
    const auto info = std::dynamic_pointer_cast<DeviceProtocol::IDeviceInfo>(protocol->feature(DeviceManifest::FeatureId::DeviceInfo));
    if (!info) {
        qCWarning(lcProfileResolvingController) << dev << "has no device info, skip profile resolving";
        return;
    }
    impl().deviceName = info->deviceModelName();
    impl().deviceType = info->deviceType();
    const ProfilePtr active = pm->profile(pm->activeProfileId());
    for (const auto &factory : fp->factories()) {
        if (!factory->supportsProperty(dev->manifest()))
            continue;
        std::unique_ptr<IProfilePropertyResolver> resolver = factory->createResolver(dev);
        if (!resolver || !resolver->hasConflict(*active))
            continue;
        qCInfo(lcProfileResolvingController).noquote() << device.trimmed() << "has conflict in" << resolver->propertyName();
        impl().resolvers.push_back(std::move(resolver));
    }
}

ProfileResolvingController::~ProfileResolvingController() = default;

bool ProfileResolvingController::hasConflicts() const
{
    return !impl().resolvers.empty();
}

Global::DeviceId ProfileResolvingController::deviceId() const
{
    return impl().deviceId;
}

QString ProfileResolvingController::deviceName() const
{
    return impl().deviceName;
}

DeviceProtocol::DeviceInfo::DeviceType ProfileResolvingController::deviceType() const
{
    return impl().deviceType;
}

void ProfileResolvingController::resolve(ResolveAction action)
{
    switch (action) {
    case ResolveAction::Ignore: {
        const auto m = impl().manager();
        qCInfo(lcProfileResolvingController).noquote()
            << "Set profile" << m->activeProfileId().toString(QUuid::WithBraces) << "settings to" << impl().deviceName;
        break;
    }
    case ResolveAction::Apply: {
        const auto m = impl().manager();
        const ProfilePtr active = m->profile(m->activeProfileId());
        qCInfo(lcProfileResolvingController).noquote()
            << "Apply" << impl().deviceName << "settings to profile" << active->id().toString(QUuid::WithBraces);
        for (const auto &resolver : impl().resolvers)
            resolver->importFromDevice(*active);
        break;
    }
    case ResolveAction::Import: {
        const auto m = impl().manager();
        const Global::ProfileId created = m->create(m->activeProfileId(), tr("Imported"));
        qCInfo(lcProfileResolvingController).noquote()
            << "Import" << impl().deviceName << "settings to new profile" << created.toString(QUuid::WithBraces);
        const ProfilePtr target = m->profile(created);
        for (const auto &resolver : impl().resolvers)
            resolver->importFromDevice(*target);
        break;
    }
    }
    impl().resolvers.clear();
}

} // namespace Profiles

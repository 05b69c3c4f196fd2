#include "profiles/core/ProfileResolvingManager.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "profiles/core/ProfilesManager.h"

#include <QMetaEnum>

NV_LOGGING_CATEGORY(lcProfileResolvingManager, "profile.resolving.manager")

namespace Profiles {

IDevicesList::~IDevicesList() = default;

namespace {

constexpr auto resolveActionKey = "Profiles/resolveAction";

const char *actionName(ResolveAction action)
{
    return QMetaEnum::fromType<ResolveAction>().valueToKey(int(action));
}

ProfileResolvingManager::ConflictInfo infoOf(const ProfileResolvingController &controller)
{
    return {controller.deviceId(), controller.deviceName(), controller.deviceType()};
}

} // namespace

struct ProfileResolvingManager::Impl
{
    std::weak_ptr<ProfilesManager> profilesManager;
    std::weak_ptr<ProfilePropertyFactoriesProvider> factoriesProvider;
    QList<std::shared_ptr<ProfileResolvingController>> queue;
    std::optional<ResolveAction> rememberedAction;
    // A test seam: with TAVRIN_RESOLVE_EMULATED set, emulated devices are
    // checked as real ones are, so that the running program can be driven
    // through a conflict.
    bool resolveEmulated = qEnvironmentVariableIsSet("TAVRIN_RESOLVE_EMULATED");
};

ProfileResolvingManager::ProfileResolvingManager(IDevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm,
                                                 const ProfilePropertyFactoriesProviderPtr &fp, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, "No devices list.");
    impl().profilesManager = pm;
    impl().factoriesProvider = fp;
    const QByteArray stored = CommonUtils::readSetting(QLatin1StringView(resolveActionKey)).toString().toLatin1();
    bool ok = false;
    const int value = QMetaEnum::fromType<ResolveAction>().keyToValue(stored.constData(), &ok);
    if (!stored.isEmpty() && ok)
        impl().rememberedAction = ResolveAction(value);
    connect(devicesList, &IDevicesList::deviceInitialized, this, &ProfileResolvingManager::onDeviceInitialized);
    connect(devicesList, &IDevicesList::deviceRemoved, this, &ProfileResolvingManager::onDeviceRemoved);
    for (const DeviceControllerPtr &dev : devicesList->initializedDevices())
        onDeviceInitialized(dev);
}

ProfileResolvingManager::~ProfileResolvingManager() = default;

bool ProfileResolvingManager::hasConflicts() const
{
    return !impl().queue.isEmpty();
}

bool ProfileResolvingManager::hasConflicts(const Global::DeviceId &id) const
{
    return std::any_of(impl().queue.cbegin(), impl().queue.cend(), [&id](const auto &c) { return c->deviceId() == id; });
}

std::optional<ProfileResolvingManager::ConflictInfo> ProfileResolvingManager::currentConflict() const
{
    if (impl().queue.isEmpty())
        return std::nullopt;
    return infoOf(*impl().queue.constFirst());
}

void ProfileResolvingManager::onDeviceInitialized(DeviceControllerPtr dev)
{
    if (!dev)
        return;
    // The list may announce a device twice; its pending conflict stays as it is.
    if (hasConflicts(dev->id())) {
        qCInfo(lcProfileResolvingManager) << dev << "is already queued for profile resolving";
        return;
    }
    const auto protocol = dev->protocol();
    QString device;
    QDebug(&device) << dev;
    NV_ASSERT(protocol, u"Invalid protocol for "_qs + device);
    if ((protocol->isEmulated() && !impl().resolveEmulated) || protocol->isDummy()) {
        qCInfo(lcProfileResolvingManager) << "Skip profile resolving for emulated or dummy" << dev;
        return;
    }
    if (protocol->status() != DeviceProtocol::IProtocol::Status::Ok) {
        qCWarning(lcProfileResolvingManager) << "Skip profile resolving for" << dev << "with"
                                              << QMetaEnum::fromType<DeviceProtocol::IProtocol::Status>().valueToKey(int(protocol->status()));
        return;
    }
    auto controller = std::make_shared<ProfileResolvingController>(dev, impl().profilesManager.lock(), impl().factoriesProvider.lock());
    if (!controller->hasConflicts())
        return;
    if (impl().rememberedAction) {
        qCInfo(lcProfileResolvingManager) << "Implicitly use" << actionName(*impl().rememberedAction) << "action";
        controller->resolve(*impl().rememberedAction);
        return;
    }
    impl().queue.append(controller);
    emit conflictQueued(infoOf(*controller));
}

void ProfileResolvingManager::onDeviceRemoved(DeviceControllerPtr dev)
{
    if (!dev)
        return;
    for (qsizetype i = 0; i < impl().queue.size(); ++i) {
        if (impl().queue[i]->deviceId() == dev->id()) {
            const ConflictInfo info = infoOf(*impl().queue[i]);
            impl().queue.removeAt(i);
            emit conflictDiscarded(info);
            return;
        }
    }
}

void ProfileResolvingManager::resolve(ResolveAction action, bool rememberChoice)
{
    NV_ASSERT(hasConflicts(), "No pending conflicts to resolve.");
    const auto head = impl().queue.takeFirst();
    head->resolve(action);
    QList<ConflictInfo> alsoResolved;
    if (rememberChoice) {
        qCInfo(lcProfileResolvingManager) << "Remember" << actionName(action) << "action";
        CommonUtils::writeSetting(resolveActionKey, QString::fromLatin1(actionName(action)));
        impl().rememberedAction = action;
        for (const auto &controller : std::as_const(impl().queue)) {
            controller->resolve(action);
            alsoResolved.append(infoOf(*controller));
        }
        impl().queue.clear();
    }
    emit conflictResolved(infoOf(*head));
    for (const ConflictInfo &info : std::as_const(alsoResolved))
        emit conflictResolved(info);
}

void ProfileResolvingManager::resetRememberedAction()
{
    qCInfo(lcProfileResolvingManager) << "Reset remembered action";
    CommonUtils::removeSetting(QLatin1StringView(resolveActionKey));
    impl().rememberedAction.reset();
}

} // namespace Profiles

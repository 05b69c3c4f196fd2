#include "ui/profiles/ProfileModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ProgramFile.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfilesManager.h"
#include "ui/profiles/ProfileDevicesListModel.h"

NV_STATIC_LOGGING_CATEGORY(lcProfileModel, "ui.profile.model")

namespace Ui::Profiles {

struct ProfileModel::Impl
{
    std::weak_ptr<::Profiles::ProfilesManager> manager;
    std::unique_ptr<ProfileDevicesListModel> devices;
    std::weak_ptr<::Profiles::Profile> profile;
    bool isDefault = false;
};

ProfileModel::ProfileModel(const std::shared_ptr<::Profiles::ProfilesManager> &profilesManager,
                           DevicesList *devicesList, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().manager = profilesManager;
    impl().devices = std::make_unique<ProfileDevicesListModel>(devicesList);
    connect(profilesManager.get(), &::Profiles::ProfilesManager::defaultIdChanged, this,
            &ProfileModel::updateDefaultState);
}

ProfileModel::~ProfileModel() = default;

bool ProfileModel::isDefault() const { return impl().isDefault; }

QUrl ProfileModel::linkedAppPath() const
{
    // None before the collection's first load.
    const auto p = impl().profile.lock();
    return p ? p->linkedAppPath() : QUrl();
}

void ProfileModel::setLinkedAppPath(const QUrl &url)
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to set linked app, profiles manager is not available.");
    const auto p = impl().profile.lock();
    if (!p) {
        qCWarning(lcProfileModel) << "Linking refused, no profile yet";
        return;
    }
    // An empty URL clears the link; anything else has to name a local program.
    if (!url.isEmpty() && !url.isLocalFile()) {
        qCWarning(lcProfileModel).noquote() << "Linking refused, not a local file:" << url.toDisplayString();
        return;
    }
    pm->setLinkedApp(p->id(), url);
}

QString ProfileModel::name() const
{
    const auto p = impl().profile.lock();
    return p ? p->name() : QString();
}

ProfileDevicesListModel *ProfileModel::profileDevicesModel() const { return impl().devices.get(); }

void ProfileModel::setProfileId(const QUuid &id)
{
    if (const auto previous = impl().profile.lock())
        disconnect(previous.get(), nullptr, this, nullptr);
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to set profile id, profiles manager is not available.");
    // The collection has no active profile until its first load.
    if (id.isNull() && pm->isLoading())
        return;
    const ::Profiles::ProfilePtr p = pm->profile(id);
    NV_ASSERT(p, QStringLiteral("Failed to set profile id, profile with id %1 is not available.").arg(id.toString()));
    impl().profile = p;
    impl().devices->setProfile(p);
    connect(p.get(), &::Profiles::Profile::linkedAppPathChanged, this, &ProfileModel::linkedAppPathChanged);
    connect(p.get(), &::Profiles::Profile::nameChanged, this, &ProfileModel::nameChanged);
    updateDefaultState();
    emit nameChanged();
    emit linkedAppPathChanged();
}

void ProfileModel::makeDefault()
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to make profile default, profiles manager is not available.");
    const auto p = impl().profile.lock();
    if (!p) {
        qCWarning(lcProfileModel) << "Making default refused, no profile yet";
        return;
    }
    pm->setDefault(p->id());
}

void ProfileModel::reset()
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to reset profile, profiles manager is not available.");
    const auto p = impl().profile.lock();
    if (!p) {
        qCWarning(lcProfileModel) << "Reset refused, no profile yet";
        return;
    }
    pm->resetToDefault(p->id());
}

bool ProfileModel::isAppLinked(const QUrl &url) const
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to get is app linked, profiles manager is not available.");
    return pm->isAppLinked(url);
}

QString ProfileModel::linkedProfileName(const QUrl &url) const
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to get linked profile name, profiles manager is not available.");
    const auto linked = pm->linkedProfile(url);
    return linked && *linked ? (*linked)->name() : QString();
}

ProfileModel::LinkTarget ProfileModel::linkTargetOf(const QUrl &url) const
{
    if (!url.isLocalFile())
        return NotAProgram;
    switch (CommonUtils::programKindOf(url.toLocalFile())) {
    case CommonUtils::ProgramKind::Program:
        return Program;
    case CommonUtils::ProgramKind::Script:
        return Script;
    case CommonUtils::ProgramKind::Unreadable:
        return Unreadable;
    case CommonUtils::ProgramKind::None:
        break;
    }
    return NotAProgram;
}

void ProfileModel::updateDefaultState()
{
    const auto pm = impl().manager.lock();
    NV_ASSERT(pm, "Failed to update default state, profiles manager is not available.");
    const auto p = impl().profile.lock();
    const bool isDefault = p && pm->defaultProfileId() == p->id();
    if (isDefault == impl().isDefault)
        return;
    impl().isDefault = isDefault;
    emit isDefaultChanged();
}

} // namespace Ui::Profiles

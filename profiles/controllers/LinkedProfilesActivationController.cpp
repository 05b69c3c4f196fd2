#include "profiles/controllers/LinkedProfilesActivationController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/ProfilesManager.h"
#include "services/system/ForegroundAppWatcher.h"

#include <QFileInfo>

#include <optional>

NV_LOGGING_CATEGORY(lcLinkedProfilesActivation, "profile.activation_contoller")

namespace Profiles {

struct LinkedProfilesActivationController::Impl
{
    std::weak_ptr<ProfilesManager> pm;
    std::optional<Global::ProfileId> linkedProfileId;
    Global::ProfileId previousProfileId;
};

LinkedProfilesActivationController::LinkedProfilesActivationController(const std::shared_ptr<ProfilesManager> &pm,
                                                                       ForegroundAppWatcher *watcher, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().pm = pm;
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    NV_ASSERT(watcher, "Foreground application watcher is not available.");
    impl().previousProfileId = pm->activeProfileId();
    connect(watcher, &ForegroundAppWatcher::appChanged, this, &LinkedProfilesActivationController::onForegroundAppPathChanged);
    // Reports the application in front at once, so a linked one is
    // activated before this returns.
    watcher->start();
}

LinkedProfilesActivationController::~LinkedProfilesActivationController() = default;

void LinkedProfilesActivationController::onForegroundAppPathChanged(const QString &path, const QStringList &launchers)
{
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    qCDebug(lcLinkedProfilesActivation).noquote() << u"Foreground app path changed: "_qs + path;
    if (!launchers.isEmpty())
        qCDebug(lcLinkedProfilesActivation).noquote() << u"Foreground app started by: "_qs + launchers.join(u", "_qs);
    struct Link
    {
        Global::ProfileId id;
        QString path;
        QString resolved;
    };
    QList<Link> links;
    for (const ProfilePtr &profile : pm->profiles()) {
        const QString linked = profile->linkedAppPath().toLocalFile();
        // The watcher reports files as the system resolved them: a link made
        // through a symbolic link matches by its target too.
        if (!linked.isEmpty())
            links.append({profile->id(), linked, QFileInfo(linked).canonicalFilePath()});
    }
    const auto linkedTo = [&](const QString &file) -> std::optional<Global::ProfileId> {
        for (const Link &link : std::as_const(links)) {
            if (link.path == file || (!file.isEmpty() && link.resolved == file))
                return link.id;
        }
        return std::nullopt;
    };
    // The program itself first, then the script nearest to it.
    std::optional<Global::ProfileId> match = linkedTo(path);
    for (qsizetype i = 0; !match && i < launchers.size(); ++i)
        match = linkedTo(launchers[i]);
    if (match)
        activateLinkedProfile(*match);
    else
        restorePreviousProfile();
}

void LinkedProfilesActivationController::activateLinkedProfile(const Global::ProfileId &id)
{
    // Already in force: a profile the user chose by hand since then stays.
    if (impl().linkedProfileId == id)
        return;
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    const Global::ProfileId active = pm->activeProfileId();
    // Going from one linked application straight to another keeps the
    // profile from before the first.
    if (!impl().linkedProfileId || active != *impl().linkedProfileId)
        impl().previousProfileId = active;
    impl().linkedProfileId = id;
    pm->activate(id);
}

void LinkedProfilesActivationController::restorePreviousProfile()
{
    if (!impl().linkedProfileId)
        return;
    const std::shared_ptr<ProfilesManager> pm = impl().pm.lock();
    NV_ASSERT(pm, "Profiles manager is not avalable.");
    impl().linkedProfileId.reset();
    // The profile to return to may have been removed meanwhile.
    if (!pm->hasProfile(impl().previousProfileId)) {
        qCInfo(lcLinkedProfilesActivation).noquote()
            << "Previous profile" << impl().previousProfileId.toString() << "no longer exists, activating the default profile";
        impl().previousProfileId = pm->defaultProfileId();
    }
    pm->activate(impl().previousProfileId);
}

} // namespace Profiles

#pragma once

#include "profiles/core/ProfileId.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ForegroundAppWatcher;

namespace Profiles {

class ProfilesManager;

// Makes the collection follow the application in front: a linked
// application's profile becomes active, and the profile active before the
// first linked one comes back when an unlinked application takes the front.
// A profile linked to a launcher script is one of the programs it started,
// where no profile is linked to the program itself. Starts the watcher,
// which nobody else starts.
class LinkedProfilesActivationController : public QObject
{
    Q_OBJECT

public:
    LinkedProfilesActivationController(const std::shared_ptr<ProfilesManager> &pm, ForegroundAppWatcher *watcher,
                                       QObject *parent = nullptr);
    ~LinkedProfilesActivationController() override;

public slots:
    // An absolute path with forward slashes, or empty when unreadable; the
    // scripts its process and its ancestors were started to run, nearest
    // first.
    void onForegroundAppPathChanged(const QString &path, const QStringList &launchers = {});

private:
    void activateLinkedProfile(const Global::ProfileId &id);
    void restorePreviousProfile();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

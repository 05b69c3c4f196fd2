#pragma once

#include "profiles/core/ProfileId.h"

#include <QObject>
#include <QString>

#include <memory>

class ForegroundAppWatcher;

namespace Profiles {

class ProfilesManager;

// Makes the collection follow the application in front: a linked
// application's profile becomes active, and the profile active before the
// first linked one comes back when an unlinked application takes the front.
// Starts the watcher, which nobody else starts.
class LinkedProfilesActivationController : public QObject
{
    Q_OBJECT

public:
    LinkedProfilesActivationController(const std::shared_ptr<ProfilesManager> &pm, ForegroundAppWatcher *watcher,
                                       QObject *parent = nullptr);
    ~LinkedProfilesActivationController() override;

public slots:
    // An absolute path with forward slashes, or empty when unreadable.
    void onForegroundAppPathChanged(const QString &path);

private:
    void activateLinkedProfile(const Global::ProfileId &id);
    void restorePreviousProfile();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

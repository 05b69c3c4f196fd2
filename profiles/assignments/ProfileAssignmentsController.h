#pragma once

#include "devices/abstraction/DeviceController.h"
#include "profiles/core/ProfileId.h"

#include <QObject>

#include <functional>
#include <memory>

namespace Profiles {

class ProfilesManager;

// Keeps the profile bindings of one device model valid: a binding to a
// profile that is gone returns to the key's default, in every profile.
class ProfileAssignmentsController : public QObject
{
    Q_OBJECT

public:
    ProfileAssignmentsController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                                 QObject *parent = nullptr);
    ~ProfileAssignmentsController() override;

public slots:
    void onProfileRemoved(Global::ProfileId id);

private:
    void resetUnknownProfileBindings();
    void resetBindings(const std::function<bool(const Global::ProfileId &)> &names);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

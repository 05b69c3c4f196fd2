#pragma once

#include "profiles/core/IDevicesList.h"
#include "profiles/core/ProfileResolvingController.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Profiles {

class ProfilesManager;

// Checks every device that comes up against the active profile, queues the
// devices that differ and settles them with the user's choice.
class ProfileResolvingManager : public QObject
{
    Q_OBJECT

public:
    struct ConflictInfo
    {
        Global::DeviceId deviceId;
        QString deviceName;
        DeviceProtocol::DeviceInfo::DeviceType deviceType = DeviceProtocol::DeviceInfo::DeviceType::Keyboard;

        bool operator==(const ConflictInfo &) const = default;
    };

    ProfileResolvingManager(IDevicesList *devicesList, const std::shared_ptr<ProfilesManager> &pm,
                            const ProfilePropertyFactoriesProviderPtr &fp, QObject *parent = nullptr);
    ~ProfileResolvingManager() override;

    [[nodiscard]] bool hasConflicts() const;
    [[nodiscard]] bool hasConflicts(const Global::DeviceId &id) const;
    [[nodiscard]] std::optional<ConflictInfo> currentConflict() const;
    void resolve(ResolveAction action, bool rememberChoice);
    void resetRememberedAction();

public slots:
    void onDeviceInitialized(DeviceControllerPtr dev);
    void onDeviceRemoved(DeviceControllerPtr dev);

signals:
    void conflictQueued(const Profiles::ProfileResolvingManager::ConflictInfo &info);
    void conflictResolved(const Profiles::ProfileResolvingManager::ConflictInfo &info);
    void conflictDiscarded(const Profiles::ProfileResolvingManager::ConflictInfo &info);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

Q_DECLARE_METATYPE(Profiles::ProfileResolvingManager::ConflictInfo)

#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "profiles/core/IProfileProperty.h"

#include <QObject>

#include <memory>

namespace Profiles {

class ProfilesManager;

namespace ResolveActionNs {
Q_NAMESPACE
// What wins when a device's own settings differ from the active profile.
enum class ResolveAction { Ignore = 0, Apply = 1, Import = 2 };
Q_ENUM_NS(ResolveAction)
} // namespace ResolveActionNs

using ResolveActionNs::ResolveAction;

// Compares one device with the active profile and settles the differences.
class ProfileResolvingController : public QObject
{
    Q_OBJECT

public:
    // Runs the check; the device's protocol must be at status Ok.
    ProfileResolvingController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                               const ProfilePropertyFactoriesProviderPtr &fp, QObject *parent = nullptr);
    ~ProfileResolvingController() override;

    [[nodiscard]] bool hasConflicts() const;
    [[nodiscard]] Global::DeviceId deviceId() const;
    [[nodiscard]] QString deviceName() const;
    [[nodiscard]] DeviceProtocol::DeviceInfo::DeviceType deviceType() const;

    void resolve(ResolveAction action);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Profiles

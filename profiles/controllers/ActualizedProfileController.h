#pragma once

#include "devices/abstraction/DeviceController.h"
#include "profiles/core/IProfileProperty.h"
#include "profiles/core/ProfileId.h"

#include <QObject>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Profiles {

class ProfilesManager;

// The profile really applied to one device: the active profile, or the
// default one while the active profile leaves the device alone. Announces a
// change only when the device moves to another profile.
class ActualizedProfileController : public QObject
{
    Q_OBJECT

public:
    ActualizedProfileController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                                QObject *parent = nullptr);
    ~ActualizedProfileController() override;

    // The applied profile's property; the device's model must support the kind.
    [[nodiscard]] std::shared_ptr<IProfileProperty> property(std::type_index type) const;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> subproperty(std::type_index type) const;

    template <class T>
    [[nodiscard]] std::shared_ptr<T> property() const
    {
        return std::dynamic_pointer_cast<T>(property(std::type_index(typeid(T))));
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<typename T::Subproperty> subproperty() const
    {
        return std::dynamic_pointer_cast<typename T::Subproperty>(subproperty(std::type_index(typeid(T))));
    }

    // The applied profile's id.
    [[nodiscard]] Global::ProfileId profileId() const;

public slots:
    void onActiveProfileAboutToChange();
    void onActiveProfileChanged();
    void onDefaultProfileChanged();
    void onDeviceDisabledStateChanged(Global::DeviceSerialNumber sn, bool state);
    void updateActualizedProfile();

signals:
    // The old profile is still answered.
    void aboutToChange();
    // The new profile is answered.
    void changed();

private:
    Global::ProfileId chooseActualizedProfile() const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

using ActualizedProfileControllerPtr = std::shared_ptr<ActualizedProfileController>;

} // namespace Profiles

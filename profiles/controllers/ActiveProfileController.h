#pragma once

#include "devices/abstraction/DeviceController.h"
#include "profiles/core/IProfileProperty.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Profiles {

class ProfilesManager;

// The active profile as one device sees it. Every answer is computed from the
// collection's active profile at the time of the call; the device's disabled
// state plays no part here.
class ActiveProfileController : public QObject
{
    Q_OBJECT

public:
    ActiveProfileController(const DeviceControllerPtr &dev, const std::shared_ptr<ProfilesManager> &pm,
                            QObject *parent = nullptr);
    ~ActiveProfileController() override;

    // Empty when the device's model cannot hold the kind.
    [[nodiscard]] std::shared_ptr<IProfileProperty> property(std::type_index type) const;
    // Empty exactly when `property` is empty.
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

    // A new watcher of the kind, not kept by the controller.
    [[nodiscard]] std::unique_ptr<IActiveProfilePropertyWatcher> createWatcher(std::type_index type);
    template <class T>
    [[nodiscard]] std::unique_ptr<IActiveProfilePropertyWatcher> createWatcher()
    {
        return createWatcher(std::type_index(typeid(T)));
    }
    // Keeps the watcher under its kind; a second one for a kind is dropped.
    void addWatcher(std::unique_ptr<IActiveProfilePropertyWatcher> watcher);
    [[nodiscard]] bool hasWatcher(std::type_index type) const;
    [[nodiscard]] std::shared_ptr<IActiveProfilePropertyWatcher> watcher(std::type_index type) const;

signals:
    // The old profile's objects are still answered.
    void aboutToChange();
    // The new profile's objects are answered.
    void changed();

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// One kind of the active profile for one device; forwards its controller's
// announcements and answers for its kind while the controller lives.
class WatcherImpl : public IActiveProfilePropertyWatcher
{
public:
    WatcherImpl(ActiveProfileController *controller, std::type_index type);
    ~WatcherImpl() override;

    [[nodiscard]] std::shared_ptr<IProfileProperty> activeProperty() const override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> activeSubproperty() const override;
    [[nodiscard]] std::type_index propertyType() const override;

private:
    std::type_index m_type;
    QPointer<ActiveProfileController> m_controller;
};

using ActiveProfileControllerPtr = std::shared_ptr<ActiveProfileController>;

} // namespace Profiles

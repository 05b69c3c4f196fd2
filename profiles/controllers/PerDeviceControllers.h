#pragma once

#include "devices/abstraction/DeviceController.h"
#include "foundation/NvAssert.h"

#include <QHash>
#include <QLoggingCategory>

#include <memory>
#include <utility>

namespace Profiles {

// The bookkeeping every per-device controllers manager shares: which device
// has which controller, and the lines written as they come and go. Which
// devices get one, and when, stays with the manager.
class PerDeviceControllersLog
{
public:
    using Category = const QLoggingCategory &(*)();

    // How a manager words a device announced again while it has a controller.
    enum class Repeat {
        InfoAlreadyCreated, // "… is already created." as info
        DebugAlreadyExists, // "… already exists." as debug
    };

    PerDeviceControllersLog(Category category, Repeat repeat);

    [[nodiscard]] const QLoggingCategory &category() const { return m_category(); }

    void created(const DeviceControllerPtr &dev) const;
    void removed(const DeviceControllerPtr &dev) const;
    void repeated(const DeviceControllerPtr &dev) const;
    // The fatal text for a device the manager should serve but has no controller for.
    [[nodiscard]] static QString missing(const DeviceControllerPtr &dev);

private:
    Category m_category;
    Repeat m_repeat;
};

template <class Controller>
class PerDeviceControllers
{
public:
    using ControllerPtr = std::shared_ptr<Controller>;

    PerDeviceControllers(PerDeviceControllersLog::Category category, PerDeviceControllersLog::Repeat repeat)
        : m_log(category, repeat)
    {
    }

    [[nodiscard]] bool contains(const Global::DeviceId &id) const { return m_controllers.contains(id); }

    // Null when the device has none.
    [[nodiscard]] ControllerPtr find(const Global::DeviceId &id) const { return m_controllers.value(id); }

    // The device must have one.
    [[nodiscard]] ControllerPtr at(const DeviceControllerPtr &dev) const
    {
        NV_ASSERT_CAT(m_log.category(), dev, "No device.");
        const auto found = m_controllers.constFind(dev->id());
        NV_ASSERT_CAT(m_log.category(), found != m_controllers.cend(), PerDeviceControllersLog::missing(dev));
        return found.value();
    }

    // Makes the device's controller with make() unless it has one: a device
    // announced twice keeps the controller its users already hold. Null
    // when it had one.
    template <class Make>
    ControllerPtr add(const DeviceControllerPtr &dev, Make &&make)
    {
        const Global::DeviceId id = dev->id();
        if (m_controllers.contains(id)) {
            m_log.repeated(dev);
            return {};
        }
        ControllerPtr controller = std::forward<Make>(make)();
        m_controllers.insert(id, controller);
        m_log.created(dev);
        return controller;
    }

    // Writes the line whether or not the device had one.
    void remove(const DeviceControllerPtr &dev)
    {
        m_controllers.remove(dev->id());
        m_log.removed(dev);
    }

private:
    PerDeviceControllersLog m_log;
    QHash<Global::DeviceId, ControllerPtr> m_controllers;
};

} // namespace Profiles

#pragma once

#include "services/actions/ActionsFactory.h"
#include "services/actions/IActionsSource.h"

#include <QObject>

#include <cstdint>
#include <memory>

class DevicesList;

namespace Profiles {
class ActualizedProfileControllersManager;
} // namespace Profiles

namespace Actions {

// On which of a device's two events an action runs.
enum class ExecutionOption : int32_t { OnKeyPressed = 0, OnExecutionRequest = 1 };

// Makes bound keys act on the computer. Follows every initialised device:
// a key press seen by its layout feature runs what the sources ask for, an
// execution request from its key-binding feature runs the binding that the
// profile applied to the device holds for the key. Each action says on
// which of the two it runs.
class ActionsExecutor : public QObject
{
    Q_OBJECT

public:
    ActionsExecutor(DevicesList *devicesList, const ActionsFactoryPtr &factory,
                    const std::shared_ptr<Profiles::ActualizedProfileControllersManager> &apcManager,
                    QObject *parent = nullptr);
    ~ActionsExecutor() override;

    void addSource(std::unique_ptr<IActionsSource> source);

private:
    void onDeviceInitialized(const DeviceControllerPtr &device);
    void onDevicePreRemoved(const DeviceControllerPtr &device);
    void onExecutionRequested(const std::weak_ptr<DeviceController> &device, const QString &modelName,
                              DeviceProtocol::Bindings::BindingLayer layer, DeviceKey::Id key);
    void onKeyPressed(const std::weak_ptr<DeviceController> &device, DeviceKey::Id key,
                      DeviceProtocol::Bindings::BindingLayer layer);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Actions

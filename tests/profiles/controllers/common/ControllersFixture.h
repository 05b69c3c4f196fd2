#pragma once

// A devices list fed by a scripted enumerator, fake devices of named models,
// and a real profile collection over the fake property kinds.

#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"

#include "devices/abstraction/common/Fakes.h"
#include "devices/list/DevicesList.h"
#include "devices/list/IDeviceEnumerator.h"
#include "foundation/FutureUtils.h"
#include "profiles/core/ProfilesManager.h"

#include <QDir>
#include <QStandardPaths>
#include <QThreadPool>

namespace ControllersTest {

// Announces devices the way the real enumerators do.
class ScriptedEnumerator : public IDeviceEnumerator
{
    Q_OBJECT

public:
    QList<DeviceControllerPtr> devices(DevicesList::DeviceFilter filter) const override
    {
        return DevicesList::select(m_devices, filter);
    }
    QFuture<std::true_type> cleanup() override { return FutureUtils::makeCompletionFuture(); }

    // Held without announcement, as if present before the list took the enumerator.
    void hold(const DeviceControllerPtr &dev, bool initialized)
    {
        dev->setInitialized(initialized);
        m_devices.append(dev);
    }
    void add(const DeviceControllerPtr &dev)
    {
        emit devicePreAdded(dev);
        m_devices.append(dev);
        emit deviceAdded(dev);
    }
    void initialize(const DeviceControllerPtr &dev)
    {
        dev->setInitialized(true);
        emit deviceInitialized(dev);
    }
    void remove(const DeviceControllerPtr &dev)
    {
        emit devicePreRemoved(dev);
        m_devices.removeOne(dev);
        emit deviceRemoved(dev);
    }
    // A wireless device losing its link: removed, then added again uninitialised.
    void fallBack(const DeviceControllerPtr &dev)
    {
        remove(dev);
        dev->setInitialized(false);
        add(dev);
    }
    void plug(const DeviceControllerPtr &dev)
    {
        add(dev);
        initialize(dev);
    }

private:
    QList<DeviceControllerPtr> m_devices;
};

// What a test keeps alive: controllers hold their devices weakly.
using Keep = QList<std::shared_ptr<void>>;

// Devices of the model "Unsupported" hold none of the fake kinds.
inline DeviceControllerPtr makeDevice(const QString &model, const QString &serial, Keep &keep,
                                      DeviceProtocol::IProtocol::Status status = DeviceProtocol::IProtocol::Status::Ok)
{
    auto protocol = Fakes::FakeProtocol::create(Fakes::manifest(model));
    protocol->setSerialNumber(serial);
    protocol->setStatus(status);
    auto dev = DeviceController::create(protocol);
    keep << protocol << dev;
    return dev;
}

// A fresh collection with one profile, which is active and default.
struct Collection
{
    Collection()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        provider = ProfileFakes::makeProvider();
        io = std::make_shared<Profiles::ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, toasts);
        manager->init();
    }
    ~Collection() { QThreadPool::globalInstance()->waitForDone(); }

    Global::ProfileId first() const { return manager->defaultProfileId(); }
    Global::ProfileId create(const QString &name) { return manager->create(first(), name); }
    Profiles::ProfilePtr profile(const Global::ProfileId &id) const { return manager->profile(id); }

    Profiles::ProfilePropertyFactoriesProviderPtr provider;
    Profiles::ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::shared_ptr<Profiles::ProfilesManager> manager;
};

} // namespace ControllersTest

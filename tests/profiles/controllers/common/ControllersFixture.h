#pragma once

// A devices list fed by a scripted enumerator, fake devices of named models,
// and a real profile collection over the fake property kinds.

#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"

#include "devices/abstraction/common/Fakes.h"
#include "devices/list/DevicesList.h"
#include "devices/list/IDeviceEnumerator.h"
#include "foundation/FutureUtils.h"
#include "devices/abstraction/IDeviceInfo.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfilesManager.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSet>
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

// A placeholder device standing in for a hub node without a usable device.
class DummyProtocol : public Fakes::FakeProtocol
{
    Q_OBJECT
public:
    using FakeProtocol::FakeProtocol;
    bool isDummy() const override { return true; }
};

// What a test keeps alive: controllers hold their devices weakly.
using Keep = QList<std::shared_ptr<void>>;

// Devices of the model "Unsupported" hold none of the fake kinds.
inline DeviceControllerPtr makeDevice(const QString &model, const QString &serial, Keep &keep,
                                      DeviceProtocol::IProtocol::Status status = DeviceProtocol::IProtocol::Status::Ok)
{
    auto protocol = model == u"Dummy"_qs ? std::make_shared<DummyProtocol>(Fakes::manifest(model))
                                         : Fakes::FakeProtocol::create(Fakes::manifest(model));
    protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
    protocol->setSerialNumber(serial);
    protocol->setStatus(status);
    auto dev = DeviceController::create(protocol);
    keep << protocol << dev;
    return dev;
}

// What reaches the fake devices, in order: "write <serial> <kind> <level>"
// when an actualizer writes, "gone <serial> <kind>" when it is destroyed,
// "resolver <serial>" when the resolving manager looks at a device.
using Events = QStringList;
// Models listed here differ from every profile in the kinds given.
using Differences = QHash<QString, QSet<QString>>;

// Writes the fake subproperty's level of the device's applied profile; takes
// its controller from the manager, as the real actualizers do.
template <class T>
class FakeActualizer : public Profiles::IProfilePropertyActualizer
{
public:
    FakeActualizer(const DeviceControllerPtr &dev, Profiles::ActualizedProfileControllerPtr controller, QString kind,
                   Events &events)
        : m_serial(dev->serialNumber())
        , m_controller(std::move(controller))
        , m_kind(std::move(kind))
        , m_events(events)
    {
        connect(m_controller.get(), &Profiles::ActualizedProfileController::aboutToChange, this, [this] { detach(); });
        connect(m_controller.get(), &Profiles::ActualizedProfileController::changed, this, [this] { attach(); });
        attach();
    }
    ~FakeActualizer() override { m_events << u"gone %1 %2"_qs.arg(m_serial, m_kind); }

    void actualize() override
    {
        m_events << u"write %1 %2 %3"_qs.arg(m_serial, m_kind).arg(m_sub->level);
    }

private:
    void attach()
    {
        m_sub = m_controller->subproperty<T>();
        connect(m_sub.get(), &Profiles::IProfileSubproperty::changed, this, [this] { actualize(); });
        actualize();
    }
    void detach()
    {
        disconnect(m_sub.get(), nullptr, this, nullptr);
        m_sub.reset();
    }

    QString m_serial;
    Profiles::ActualizedProfileControllerPtr m_controller;
    std::shared_ptr<typename T::Subproperty> m_sub;
    QString m_kind;
    Events &m_events;
};

class FakeResolver : public Profiles::IProfilePropertyResolver
{
public:
    FakeResolver(QString kind, QString model, const Differences &differences)
        : m_kind(std::move(kind))
        , m_model(std::move(model))
        , m_differences(differences)
    {
    }
    QString propertyName() const override { return m_kind; }
    bool hasConflict(const Profiles::Profile &) const override { return m_differences.value(m_model).contains(m_kind); }
    void importFromDevice(Profiles::Profile &) override {}

private:
    QString m_kind;
    QString m_model;
    const Differences &m_differences;
};

// A fake kind with an actualizer and a resolver.
template <class T>
class ActualizingFactory : public ProfileFakes::Factory<T>
{
public:
    ActualizingFactory(QString kind, Events &events, const Differences &differences)
        : m_kind(std::move(kind))
        , m_events(events)
        , m_differences(differences)
    {
    }
    std::unique_ptr<Profiles::IProfilePropertyActualizer> createActualizer(const DeviceControllerPtr &dev) const override
    {
        const auto manager = controllers.lock();
        if (!manager)
            qFatal("Actualized profile controllers manager is not available.");
        return std::make_unique<FakeActualizer<T>>(dev, manager->controller(dev), m_kind, m_events);
    }
    std::unique_ptr<Profiles::IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override
    {
        // The device's controllers exist before it is checked.
        if (const auto manager = controllers.lock())
            (void)manager->controller(dev);
        m_events << u"resolver %1 %2"_qs.arg(dev->serialNumber(), m_kind);
        return std::make_unique<FakeResolver>(m_kind, dev->modelName(), m_differences);
    }

    std::weak_ptr<Profiles::ActualizedProfileControllersManager> controllers;

private:
    QString m_kind;
    Events &m_events;
    const Differences &m_differences;
};

// A fresh collection with one profile, which is active and default.
struct Collection
{
    // Over the three plain fake kinds, or over `factories`.
    explicit Collection(const QList<Profiles::IProfilePropertyFactoryPtr> &factories = {})
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        if (factories.isEmpty()) {
            provider = ProfileFakes::makeProvider();
        } else {
            provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
            for (const auto &factory : factories)
                provider->registerFactory(factory);
        }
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

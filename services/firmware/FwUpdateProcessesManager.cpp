#include "services/firmware/FwUpdateProcessesManager.h"

#include "devices/abstraction/ProtocolCollection.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QPromise>

NV_LOGGING_CATEGORY(lcFwManager, "fw_upd.manager")

namespace FwUpdateUtils {

using State = DeviceProtocol::IFwUpdateProcess::State;

namespace {

// A process may be inside its own call or signal when it is given up.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        object->disconnect();
        object->deleteLater();
    }
};

} // namespace

struct CurrentProcess
{
    std::unique_ptr<DeviceProtocol::IFwUpdateProcess, DeleteLater> process;
    QPromise<void> promise;
    QString deviceName;
};

struct FwUpdateProcessesManager::Impl
{
    // Released, its unfinished future ends canceled (QPromise's destructor).
    std::unique_ptr<CurrentProcess> current;
};

FwUpdateProcessesManager::FwUpdateProcessesManager(DeviceProtocol::ProtocolCollection *protocols)
    : m_impl(std::make_unique<Impl>())
{
    connect(protocols, &DeviceProtocol::ProtocolCollection::protocolAdded, this, &FwUpdateProcessesManager::onProtocolAdded);
    connect(protocols, &DeviceProtocol::ProtocolCollection::protocolRemoved, this,
            &FwUpdateProcessesManager::onProtocolRemoved);
}

FwUpdateProcessesManager::~FwUpdateProcessesManager()
{
    releaseProcess();
}

QString FwUpdateProcessesManager::stageText(State state)
{
    switch (state) {
    case State::PrepareToUpdate: return tr("Preparation for Installation");
    case State::Updating: return tr("Firmware Installation");
    case State::DeviceRestart: return tr("Device Restart");
    case State::Idle: break;
    }
    return QString();
}

void FwUpdateProcessesManager::releaseProcess()
{
    impl().current.reset();
}

void FwUpdateProcessesManager::reportProgress()
{
    CurrentProcess *current = impl().current.get();
    NV_ASSERT(current && current->process, "process");
    current->promise.setProgressValueAndText(current->process->progress(), stageText(current->process->state()));
}

QFuture<void> FwUpdateProcessesManager::startUpdate(const DeviceProtocol::IProtocolPtr &protocol,
                                                    const DeviceProtocol::IFwUpdateProcess::Firmware &firmwares)
{
    releaseProcess();
    NV_ASSERT(protocol, "protocol");
    const auto feature = std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        protocol->feature(DeviceManifest::FeatureId::FwUpdate));
    DeviceProtocol::IFwUpdateProcess *created = feature ? feature->createUpdateProcess(firmwares.keys()) : nullptr;
    if (!created) {
        qCWarning(lcFwManager) << "No firmware update for" << protocol;
        return FutureUtils::makeExceptionalFuture<void>(DeviceProtocol::FwUpdateError(QStringLiteral("NoFwUpdate")));
    }

    auto record = std::make_unique<CurrentProcess>();
    record->process.reset(created);
    record->deviceName = protocol->modelName();
    record->promise.start();
    record->promise.setProgressRange(created->minProgress(), created->maxProgress());
    record->promise.setProgressValueAndText(created->progress(), stageText(created->state()));
    connect(created, &DeviceProtocol::IFwUpdateProcess::stateChanged, this, [this] { reportProgress(); });
    connect(created, &DeviceProtocol::IFwUpdateProcess::progressChanged, this, [this] { reportProgress(); });
    connect(created, &DeviceProtocol::IFwUpdateProcess::finished, this, [this] {
        impl().current->promise.finish();
        emit stateChanged();
    });
    connect(created, &DeviceProtocol::IFwUpdateProcess::failed, this, [this](const DeviceProtocol::FwUpdateError &error) {
        // The signal carries the error by value, which keeps its message
        // only: an unplug becomes one again, so that callers can tell it.
        if (qstrcmp(error.what(), DeviceProtocol::UnexpectedDeviceUnplugError().what()) == 0)
            impl().current->promise.setException(DeviceProtocol::UnexpectedDeviceUnplugError());
        else
            impl().current->promise.setException(error);
        impl().current->promise.finish();
        const QString device = impl().current->deviceName;
        releaseProcess();
        emit failed(device);
        emit stateChanged();
    });
    // Taken before the start: a process may fail from inside it.
    QFuture<void> future = record->promise.future();
    impl().current = std::move(record);
    created->start(firmwares);
    emit stateChanged();
    return future;
}

bool FwUpdateProcessesManager::isUpdateRunning() const
{
    return impl().current && impl().current->promise.future().isRunning();
}

QString FwUpdateProcessesManager::installingDevice() const
{
    return isUpdateRunning() ? impl().current->deviceName : QString();
}

void FwUpdateProcessesManager::onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (impl().current)
        impl().current->process->onProtocolAdded(protocol);
}

void FwUpdateProcessesManager::onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (impl().current)
        impl().current->process->onProtocolRemoved(protocol);
}

} // namespace FwUpdateUtils

#include "devices/enumerators/TandemHidProtocolEnumerator.h"

#include "devices/manifest/FeatureConfigs.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "hid/DeviceDetector.h"
#include "protocol/transport/UsbHidTransport.h"

#include <QException>
#include <QHash>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

NV_LOGGING_CATEGORY(lcHidEnumerator, "tandem_protocol.enumerator.hid")

using Status = DeviceProtocol::IProtocol::Status;

namespace {

constexpr quint16 VendorDefinedUsagePage = 0xFF00;
constexpr std::chrono::milliseconds CheckerInterval{1000};

class DeviceOpenFailed : public QException
{
public:
    explicit DeviceOpenFailed(const QString &path)
        : m_message(QStringLiteral("Cannot open HID device %1").arg(path).toUtf8())
    {
    }
    void raise() const override { throw *this; }
    DeviceOpenFailed *clone() const override { return new DeviceOpenFailed(*this); }
    const char *what() const noexcept override { return m_message.constData(); }

private:
    QByteArray m_message;
};

struct PendingCollection
{
    NvHid::DeviceInstance deviceInstance;
    quint16 usage = 0;
    std::chrono::steady_clock::time_point dueTime;
};

// A start-up chain in flight for one device.
struct StartingDevice
{
    quint64 generation = 0;
    QFuture<std::true_type> chain;
};

} // namespace

struct TandemHidProtocolEnumerator::Impl
{
    std::weak_ptr<TandemDeviceFactory> factory;
    std::weak_ptr<NvHid::DeviceDetector> detector;
    QHash<QUuid, std::shared_ptr<ITandemProtocol>> protocols;
    QList<PendingCollection> pendingCollections;
    std::unique_ptr<QTimer> pendingCollectionsChecker;
    TransportOpener opener;
    // A chain may enter its protocol only while its generation is the one
    // recorded for its device: a disconnection or a later chain supersedes it.
    QHash<QUuid, StartingDevice> starting;
    quint64 lastGeneration = 0;
    // Cleanups running (a session lock's and the quit's may overlap): while
    // one runs no device is started, and the held ones are its to remove.
    int cleanups = 0;
    bool cleaningUp() const { return cleanups > 0; }
    // Protocols a cleanup is closing; a cleanup that comes to one of them
    // after it waits for that close instead of closing it again.
    QHash<QUuid, std::shared_ptr<FutureUtils::CompletionWaiters>> closing;

    std::shared_ptr<TandemDeviceFactory> lockFactory() const
    {
        auto locked = factory.lock();
        NV_ASSERT(locked, "factory");
        return locked;
    }
};

TandemHidProtocolEnumerator::TandemHidProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                                         const std::shared_ptr<NvHid::DeviceDetector> &detector)
    : TandemHidProtocolEnumerator(factory, detector, &TandemHidProtocolEnumerator::openHidTransport)
{
}

TandemHidProtocolEnumerator::TandemHidProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                                         const std::shared_ptr<NvHid::DeviceDetector> &detector,
                                                         TransportOpener opener)
    : m_impl(std::make_unique<Impl>())
{
    impl().factory = factory;
    impl().detector = detector;
    impl().opener = std::move(opener);
    connect(detector.get(), &NvHid::DeviceDetector::connected, this,
            &TandemHidProtocolEnumerator::onDeviceConnected);
    connect(detector.get(), &NvHid::DeviceDetector::disconnected, this,
            &TandemHidProtocolEnumerator::onDeviceDisconnected);
    impl().pendingCollectionsChecker = std::make_unique<QTimer>();
    impl().pendingCollectionsChecker->setInterval(CheckerInterval);
    connect(impl().pendingCollectionsChecker.get(), &QTimer::timeout, this,
            &TandemHidProtocolEnumerator::checkPendingCollections);
}

TandemHidProtocolEnumerator::~TandemHidProtocolEnumerator()
{
    NV_ASSERT(impl().protocols.empty(),
              QStringLiteral("Not all protocols were removed ") + QDebug::toString(impl().protocols));
}

std::shared_ptr<Tandem::Transport> TandemHidProtocolEnumerator::openHidTransport(
    const NvHid::UsbEndpoint &endpoint, const NvHid::HidDeviceParameters &parameters)
{
    auto device = NvHid::HidDevice::open(endpoint, parameters);
    if (!device)
        return nullptr;
    return std::make_shared<Tandem::UsbHidTransport>(std::move(device));
}

QList<DeviceProtocol::IProtocolPtr> TandemHidProtocolEnumerator::protocols() const
{
    QList<DeviceProtocol::IProtocolPtr> result;
    result.reserve(impl().protocols.size());
    for (const auto &protocol : impl().protocols)
        result.append(protocol);
    return result;
}

void TandemHidProtocolEnumerator::onDeviceConnected(const NvHid::DeviceInstance &deviceInstance)
{
    const DeviceManifest::UsbId id{deviceInstance.vendorId, deviceInstance.productId};
    const auto manifest = impl().lockFactory()->manifest(id);
    if (!manifest)
        return;
    const auto hidConfigOpt = manifest->config<DeviceManifest::FeatureId::Hid>();
    if (!hidConfigOpt)
        return;
    NV_ASSERT(hidConfigOpt->usage == Tandem::ShortFrameUsage || hidConfigOpt->usage == Tandem::LongFrameUsage,
              QStringLiteral("Invalid HID usage: %1").arg(hidConfigOpt->usage));
    if (!hidConfigOpt->slowStartupDelay) {
        processDevice(deviceInstance, hidConfigOpt->usage);
        return;
    }
    const std::chrono::milliseconds delay(*hidConfigOpt->slowStartupDelay);
    qCInfo(lcHidEnumerator) << "Schedule" << deviceInstance << "processing after"
                            << qUtf8Printable(QStringLiteral("%1ms").arg(delay.count()));
    impl().pendingCollections.append({deviceInstance, quint16(hidConfigOpt->usage),
                                      std::chrono::steady_clock::now() + delay});
    if (impl().pendingCollectionsChecker->isActive())
        return;
    qCDebug(lcHidEnumerator) << "Start pending HID collections checker";
    impl().pendingCollectionsChecker->start();
}

void TandemHidProtocolEnumerator::onDeviceDisconnected(const NvHid::DeviceInstance &deviceInstance)
{
    impl().pendingCollections.removeIf([&](const PendingCollection &pending) {
        return pending.deviceInstance.containerId == deviceInstance.containerId;
    });
    // A chain still running for the device no longer enters its protocol.
    impl().starting.remove(deviceInstance.containerId);
    // The detector stopped at a session lock reports every device gone: a
    // cleanup removes the device once its writes have ended (quickly, when
    // it is gone indeed).
    if (!impl().cleaningUp())
        removeProtocol(deviceInstance.containerId);
}

void TandemHidProtocolEnumerator::checkPendingCollections()
{
    auto &pending = impl().pendingCollections;
    for (qsizetype i = 0; i < pending.size();) {
        if (pending.at(i).dueTime <= std::chrono::steady_clock::now()) {
            const PendingCollection due = pending.at(i);
            processDevice(due.deviceInstance, due.usage);
            pending.removeAt(i);
        } else {
            ++i;
        }
    }
    if (pending.isEmpty()) {
        qCDebug(lcHidEnumerator) << "Stop pending HID collections checker";
        impl().pendingCollectionsChecker->stop();
    }
}

void TandemHidProtocolEnumerator::processDevice(const NvHid::DeviceInstance &deviceInstance, quint16 usage)
{
    qCInfo(lcHidEnumerator) << "Process" << deviceInstance;
    NV_ASSERT(!impl().detector.expired(), "detector");
    const QUuid id = deviceInstance.containerId;
    if (impl().cleaningUp()) {
        qCInfo(lcHidEnumerator) << "Ignore" << deviceInstance << "during cleanup";
        return;
    }
    if (impl().protocols.contains(id)) {
        qCWarning(lcHidEnumerator) << "Ignore" << deviceInstance << "already started";
        return;
    }
    // The device's own interface: another device of the same model has
    // interfaces of its own.
    const auto found = std::find_if(deviceInstance.interfaces.cbegin(), deviceInstance.interfaces.cend(),
                                    [usage](const NvHid::UsbEndpoint &endpoint) {
                                        return endpoint.usagePage == VendorDefinedUsagePage && endpoint.usage == usage;
                                    });
    if (found == deviceInstance.interfaces.cend())
        return;

    NvHid::HidDeviceParameters parameters;
    parameters.outputReportSize = usage == Tandem::ShortFrameUsage ? 64 : 512;
    parameters.inputReportSize = parameters.outputReportSize;
    parameters.sizesFromDevice = false;

    const quint64 generation = ++impl().lastGeneration;
    impl().starting.insert(id, {generation, {}});
    auto chain = startDevice(*found, parameters, deviceInstance, generation);
    // The chain may already be over (a failure to open that came back at once).
    const auto entry = impl().starting.find(id);
    if (entry != impl().starting.end() && entry->generation == generation)
        entry->chain = chain;
}

QFuture<std::true_type> TandemHidProtocolEnumerator::startDevice(const NvHid::UsbEndpoint &endpoint,
                                                                 const NvHid::HidDeviceParameters &parameters,
                                                                 const NvHid::DeviceInstance &deviceInstance,
                                                                 quint64 generation)
{
    TransportOpener opener = impl().opener;
    auto opened = QtConcurrent::run(QThreadPool::globalInstance(), [opener, endpoint, parameters] {
        auto transport = opener(endpoint, parameters);
        if (!transport)
            throw DeviceOpenFailed(endpoint.path);
        return transport;
    });

    auto initialized =
        FutureUtils::unwrap(FutureUtils::then(opened, this, [this, deviceInstance](std::shared_ptr<Tandem::Transport> transport) {
            connect(transport.get(), &Tandem::Transport::readFailed, this, [this, id = deviceInstance.containerId] {
                auto detector = impl().detector.lock();
                NV_ASSERT(detector, "detector");
                detector->markInvalid(id);
            });
            const auto manifestOpt =
                impl().lockFactory()->manifest(DeviceManifest::UsbId{deviceInstance.vendorId, deviceInstance.productId});
            NV_ASSERT(manifestOpt, "manifestOpt");
            auto protocol = std::make_shared<TandemHidProtocol>(std::move(transport), *manifestOpt,
                                                                deviceInstance.containerId);
            return FutureUtils::then(protocol->init(), this, [protocol](std::true_type) {
                return std::static_pointer_cast<ITandemProtocol>(protocol);
            });
        }));

    auto added = FutureUtils::unwrap(FutureUtils::then(initialized, this,
                                   [this, deviceInstance, generation](std::shared_ptr<ITandemProtocol> protocol) {
                                       return attach(protocol, deviceInstance, generation);
                                   }));

    auto handled = FutureUtils::onFailed(added, this, [](const QException &error) {
        qCWarning(lcHidEnumerator).noquote() << error.what();
        return std::true_type{};
    });
    // However the chain ends, its device is no longer starting.
    return FutureUtils::then(handled, this, [this, id = deviceInstance.containerId, generation](QFuture<std::true_type> done) {
        const auto entry = impl().starting.find(id);
        if (entry != impl().starting.end() && entry->generation == generation)
            impl().starting.erase(entry);
        done.waitForFinished();
        return std::true_type{};
    });
}

QFuture<std::true_type> TandemHidProtocolEnumerator::attach(const std::shared_ptr<ITandemProtocol> &protocol,
                                                            const NvHid::DeviceInstance &deviceInstance,
                                                            quint64 generation)
{
    auto factory = impl().lockFactory();
    const Status status = protocol->status();
    if (protocol->serialNumber().isNull()) {
        if (auto *hidProtocol = qobject_cast<TandemHidProtocol *>(protocol.get()))
            hidProtocol->initSerialNumber(deviceInstance.serialNumber);
    }
    const bool pending =
        !(status == Status::ReadyToAttachFeatures || status == Status::FwVersionTooOld || status == Status::Bootloader);
    return FutureUtils::unwrap(FutureUtils::then(factory->attachFeatures(protocol), this, [this, protocol, pending, generation](std::true_type) {
               return enter(protocol, pending, generation);
           }));
}

QFuture<std::true_type> TandemHidProtocolEnumerator::enter(const std::shared_ptr<ITandemProtocol> &protocol, bool pending,
                                                           quint64 generation)
{
    const auto entry = impl().starting.constFind(protocol->id());
    const bool current = entry != impl().starting.cend() && entry->generation == generation;
    if (current && !impl().cleaningUp()) {
        if (pending)
            addPendingProtocol(protocol);
        else
            addProtocol(protocol);
        return FutureUtils::makeCompletionFuture();
    }
    if (!current) {
        // Unplugged, or superseded by a later chain for the same device.
        qCInfo(lcHidEnumerator) << "Drop" << protocol << "its device has gone";
        return FutureUtils::makeCompletionFuture();
    }
    // Quitting: close the session the chain opened, announce nothing.
    qCInfo(lcHidEnumerator) << "Drop" << protocol << "during cleanup";
    return FutureUtils::onFailed(protocol->deinit(), this, [](const QException &) { return std::true_type{}; });
}

void TandemHidProtocolEnumerator::addProtocol(const std::shared_ptr<ITandemProtocol> &protocol)
{
    NV_ASSERT(!impl().protocols.contains(protocol->id()), QString());
    impl().protocols.insert(protocol->id(), protocol);
    qCDebug(lcHidEnumerator) << "Add" << protocol;
    emit protocolAdded(protocol);
    emit protocolInitialized(protocol);
}

void TandemHidProtocolEnumerator::addPendingProtocol(const std::shared_ptr<ITandemProtocol> &protocol)
{
    NV_ASSERT(!impl().protocols.contains(protocol->id()), QString());
    connect(protocol.get(), &DeviceProtocol::IProtocol::statusChanged, this,
            [this, weakProtocol = std::weak_ptr<ITandemProtocol>(protocol)](Status status) {
                if (status == Status::ReadyToAttachFeatures)
                    onPendingStatusChanged(weakProtocol);
            });
    impl().protocols.insert(protocol->id(), protocol);
    qCDebug(lcHidEnumerator) << "Add pending" << protocol;
    emit protocolAdded(protocol);
}

void TandemHidProtocolEnumerator::onPendingStatusChanged(const std::weak_ptr<ITandemProtocol> &weakProtocol)
{
    auto protocol = weakProtocol.lock();
    if (!protocol)
        return;
    FutureUtils::then(impl().lockFactory()->attachFeatures(protocol), this, [this, weakProtocol](std::true_type) {
        // The device may have gone while its features were attached.
        auto protocol = weakProtocol.lock();
        if (!protocol || impl().protocols.value(protocol->id()) != protocol)
            return std::true_type{};
        qCDebug(lcHidEnumerator) << protocol << "initialized";
        emit protocolInitialized(protocol);
        return std::true_type{};
    });
}

void TandemHidProtocolEnumerator::removeProtocol(const QUuid &id)
{
    const auto found = impl().protocols.find(id);
    if (found == impl().protocols.end())
        return;
    const std::shared_ptr<ITandemProtocol> protocol = found.value();
    qCDebug(lcHidEnumerator) << "Remove" << protocol;
    impl().protocols.erase(found);
    emit protocolRemoved(protocol);
}

QFuture<std::true_type> TandemHidProtocolEnumerator::cleanupProtocol(const QUuid &id)
{
    const auto protocol = impl().protocols.value(id);
    if (!protocol)
        return FutureUtils::makeCompletionFuture(); // unplugged meanwhile
    if (const auto other = impl().closing.constFind(id); other != impl().closing.cend())
        return (*other)->add();
    const auto waiters = std::make_shared<FutureUtils::CompletionWaiters>();
    impl().closing.insert(id, waiters);
    const QFuture<std::true_type> done = waiters->add();
    qCDebug(lcHidEnumerator) << "Cleanup" << protocol;
    const auto removed = [this, id, waiters] {
        removeProtocol(id);
        impl().closing.remove(id);
        waiters->finish();
        return std::true_type{};
    };
    // However the close ends: removed, and whoever waits for it goes on.
    auto closed = FutureUtils::then(protocol->deinitAfterWrites(), this, [removed](std::true_type) { return removed(); });
    auto handled = FutureUtils::onFailed(closed, this, [id, removed](const QException &error) {
        qCWarning(lcHidEnumerator) << "Cleanup" << id << "failed:" << error.what();
        return removed();
    });
    FutureUtils::onCanceled(handled, this, removed);
    return done;
}

QFuture<std::true_type> TandemHidProtocolEnumerator::cleanupProtocols()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Cleanup HID protocols"));
    const QList<QUuid> ids = impl().protocols.keys();
    for (const QUuid &id : ids)
        sequence->addTask([this, id] { return cleanupProtocol(id); }, QStringLiteral("Cleanup %1").arg(id.toString()));
    return FutureUtils::TaskSequence::process(this, sequence);
}

QFuture<std::true_type> TandemHidProtocolEnumerator::cleanup()
{
    qCDebug(lcHidEnumerator) << "Cleanup...";
    ++impl().cleanups;
    // All devices' writes end side by side, within one bound, while the
    // protocols below are closed one after another.
    for (const auto &protocol : std::as_const(impl().protocols))
        (void)protocol->finishWrites();
    // Chains still running end first: each closes and drops what it opened.
    QList<QFuture<std::true_type>> chains;
    for (const StartingDevice &device : std::as_const(impl().starting))
        chains.append(device.chain);
    auto chainsDone = FutureUtils::whenAll(chains.begin(), chains.end());
    auto cleaned = FutureUtils::unwrap(FutureUtils::then(chainsDone, this, [this](const QList<QFuture<std::true_type>> &) {
                       return cleanupProtocols();
                   }));
    auto finished = FutureUtils::then(cleaned, this, [this](std::true_type) {
        qCDebug(lcHidEnumerator) << "Cleanup finished";
        NV_ASSERT(impl().protocols.empty(),
                  QStringLiteral("Not all protocols were removed ") + QDebug::toString(impl().protocols));
        return std::true_type{};
    });
    auto handled = FutureUtils::onFailed(finished, this, [](const QException &error) {
        qCWarning(lcHidEnumerator) << "Cleanup failed" << error.what();
        return std::true_type{};
    });
    // Devices detected after it, as at a session's unlock, are started
    // again, also where a step of it was canceled.
    const auto ended = [this] {
        --impl().cleanups;
        return std::true_type{};
    };
    return FutureUtils::onCanceled(FutureUtils::then(handled, this, [ended](std::true_type) { return ended(); }), this,
                                   ended);
}

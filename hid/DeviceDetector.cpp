#include "hid/DeviceDetector.h"

#include "hid/IHidApi.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QEventLoop>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace NvHid {

NV_LOGGING_CATEGORY(lcDeviceDetector, "nv_hid.dd")

namespace {

// Windows gives this id to devices that belong to the computer itself.
constexpr QUuid builtInContainerId{0x00000000, 0x0000, 0x0000, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The vendor whose hidraw nodes the shipped udev rule hands to the user.
constexpr quint16 ruleVendorId = 0x1F6B;
constexpr auto udevRuleName = "70-tavrin.rules";

// A node path with the kernel device seen behind it and that device's id.
// Nodes are reused, so an id is only reused while the same device sits there.
struct CachedId
{
    QString nodeIdentity;
    QUuid id;
    // The process may not open the node; it is looked at again every pass, so
    // the device comes in as soon as a udev rule makes the node accessible.
    bool denied = false;
    // Passes in a row whose look at the node failed (it did not open, or its
    // id could not be read), up to quickRetries: a node can show before it
    // is ready, so it is looked at again every pass while it stays.
    int failures = 0;

    friend bool operator==(const CachedId &, const CachedId &) = default;
};

QDebug operator<<(QDebug debug, const CachedId &entry)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << entry.id << " @" << entry.nodeIdentity;
    if (entry.denied)
        debug << " (denied)";
    if (entry.failures > 0)
        debug << " (failed " << entry.failures << ')';
    return debug;
}

using PathCache = QHash<QString, CachedId>;

// With udev, passes come only with its events: this many passes, one pause
// apart, look again at a node whose look failed; later events look on.
constexpr int quickRetries = 5;

// What names one physical device before its node could be opened.
QString deviceKey(const HidDeviceInfo &element)
{
    return QStringLiteral("%1:%2:%3")
        .arg(element.vendorId, 4, 16, QLatin1Char('0'))
        .arg(element.productId, 4, 16, QLatin1Char('0'))
        .arg(element.serialNumber);
}

qint64 elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

struct DeviceDetector::Impl
{
    Impl(IHidApi &api, std::chrono::milliseconds pause)
        : api(api)
        , pause(pause)
    {
    }

    IHidApi &api;
    const std::chrono::milliseconds pause;

    quint16 vendorIdFilter = 0;
    quint16 productIdFilter = 0;

    QHash<QUuid, DeviceInstance> detectedDevices;
    PathCache pathCache;
    // Devices with a node this process may not open, already logged once.
    QSet<QString> deniedDevices;
    std::unique_ptr<QThread> thread;

    QSet<QUuid> invalidDevices;
    std::mutex invalidLock;

    std::atomic<bool> suspended = false;
    std::atomic<bool> detectionRequested = false;

    mutable std::mutex tableLock;

    // Made on the detection thread, which runs its own event loop: what
    // comes from other threads is posted to `worker`. Passes run when udev
    // says a node came or went; with no udev, one pause after the last.
    std::mutex workerLock;
    std::unique_ptr<QObject> worker; // under workerLock
    std::unique_ptr<IHidMonitor> monitor;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> passTimer;

    // Runs `work` on the detection thread; dropped while it does not run.
    template <typename Work>
    void post(Work &&work)
    {
        const std::lock_guard guard(workerLock);
        if (worker)
            QMetaObject::invokeMethod(worker.get(), std::forward<Work>(work), Qt::QueuedConnection);
    }
};

DeviceDetector::DeviceDetector(std::optional<Filter> filter, QObject *parent)
    : DeviceDetector(systemHidApi(), filter, defaultPause, parent)
{
}

DeviceDetector::DeviceDetector(IHidApi &api, std::optional<Filter> filter, std::chrono::milliseconds pause,
                               QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(api, pause))
{
    qRegisterMetaType<NvHid::DeviceInstance>();
    if (filter) {
        impl().vendorIdFilter = filter->first;
        impl().productIdFilter = filter->second;
    }
    start();
}

DeviceDetector::~DeviceDetector()
{
    if (isRunning())
        stop();
}

void DeviceDetector::start()
{
    if (impl().thread) {
        qCDebug(lcDeviceDetector) << "DeviceDetector already running";
        return;
    }
    impl().thread.reset(QThread::create([this] { threadLoop(); }));
    impl().thread->setObjectName(QStringLiteral("DeviceDetector"));
    impl().thread->start(QThread::InheritPriority);
}

void DeviceDetector::stop()
{
    if (!impl().thread) {
        qCDebug(lcDeviceDetector) << "DeviceDetector already stopped";
        return;
    }
    impl().thread->requestInterruption();
    // Ends the thread's event loop, so stopping waits at most for the pass
    // in progress.
    impl().thread->quit();
    impl().thread->wait();
    impl().thread.reset();
}

void DeviceDetector::suspend()
{
    impl().suspended = true;
    impl().post([this] {
        qCDebug(lcDeviceDetector) << "Suspend DeviceDetector";
        impl().passTimer->stop();
    });
}

void DeviceDetector::resume()
{
    impl().suspended = false;
    impl().post([this] {
        qCDebug(lcDeviceDetector) << "Resume DeviceDetector";
        // What changed meanwhile.
        runPass();
    });
}

void DeviceDetector::requestDetection()
{
    impl().detectionRequested = true;
    impl().post([this] { runPass(); });
}

bool DeviceDetector::isRunning() const
{
    return impl().thread != nullptr;
}

bool DeviceDetector::isSuspended() const
{
    return impl().suspended;
}

std::optional<UsbEndpoint> DeviceDetector::findInterface(quint16 vendorId, quint16 productId, quint16 usagePage,
                                                         quint16 usage, std::optional<QString> serialNumber) const
{
    const std::lock_guard guard(impl().tableLock);
    for (const DeviceInstance &instance : impl().detectedDevices) {
        if (instance.vendorId != vendorId || instance.productId != productId)
            continue;
        if (serialNumber && instance.serialNumber != *serialNumber)
            continue;
        for (const UsbEndpoint &endpoint : instance.interfaces) {
            if (endpoint.usagePage == usagePage && endpoint.usage == usage)
                return endpoint;
        }
    }
    return std::nullopt;
}

void DeviceDetector::markInvalid(const QUuid &containerId)
{
    {
        const std::lock_guard guard(impl().invalidLock);
        qCWarning(lcDeviceDetector) << "Add invalid device" << containerId;
        impl().invalidDevices.insert(containerId);
    }
    // Without udev the next timed pass takes the mark; with it, no pass
    // might come for a long time.
    impl().post([this] {
        if (impl().monitor)
            runPass();
    });
}

void DeviceDetector::threadLoop()
{
    qCDebug(lcDeviceDetector) << "Start DeviceDetector thread";
    Impl &d = impl();
    QString reason;
    d.monitor = d.api.createMonitor(&reason);
    d.passTimer = std::make_unique<QTimer>();
    d.passTimer->setSingleShot(true);
    d.passTimer->setInterval(d.pause);
    QObject::connect(d.passTimer.get(), &QTimer::timeout, d.passTimer.get(), [this] { runPass(); });
    if (d.monitor) {
        qCDebug(lcDeviceDetector) << "Watching udev for HID devices";
        d.notifier = std::make_unique<QSocketNotifier>(d.monitor->descriptor(), QSocketNotifier::Read);
        QObject::connect(d.notifier.get(), &QSocketNotifier::activated, d.notifier.get(), [this] {
            // One pass for however many events came together; while
            // suspended none, the pass at resume sees what changed.
            if (impl().monitor->takeEvents())
                runPass();
        });
    } else {
        qCInfo(lcDeviceDetector).noquote()
            << "No udev monitor (" + reason + "): looking for HID devices every" << d.pause.count() << "ms";
    }
    {
        const std::lock_guard guard(d.workerLock);
        d.worker = std::make_unique<QObject>();
    }

    if (d.suspended)
        qCDebug(lcDeviceDetector) << "Suspend DeviceDetector";
    else
        runPass();
    QEventLoop loop;
    // A stop that came before the loop ran has ended it already.
    if (!QThread::currentThread()->isInterruptionRequested())
        loop.exec();

    std::unique_ptr<QObject> worker;
    {
        const std::lock_guard guard(d.workerLock);
        worker = std::move(d.worker);
    }
    worker.reset();
    d.notifier.reset();
    d.monitor.reset();
    d.passTimer.reset();
    removeAllDevices();
    qCDebug(lcDeviceDetector) << "Stop DeviceDetector thread";
}

void DeviceDetector::runPass()
{
    Impl &d = impl();
    if (d.suspended && !d.detectionRequested.exchange(false))
        return;
    d.detectionRequested = false;
    d.passTimer->stop();
    const bool again = detectDevices();
    // Without udev the passes follow one another; with it, a device taken
    // off by a mark, or a node whose look failed, is looked at again one
    // pause later.
    if (!d.suspended && (!d.monitor || again))
        d.passTimer->start();
}

QUuid DeviceDetector::extractSysUid(const QString &path, Look &look, bool retry)
{
    // A failure is told once per node and device, not on every retry.
    const auto failed = [&](const char *what, const QString &detail) {
        look = Look::Failed;
        if (retry)
            qCDebug(lcDeviceDetector) << what << detail << "(again)";
        else
            qCWarning(lcDeviceDetector) << what << detail;
        return QUuid();
    };
    const std::unique_ptr<IHidHandle> handle = impl().api.openPath(path.toLatin1());
    if (!handle) {
        if (impl().api.accessDenied(path.toLatin1())) {
            look = Look::Denied;
            return {};
        }
        return failed("Failed to open hid device with path", path);
    }
    const Result<QUuid, QString> id = handle->containerId();
    if (!id)
        return failed("Failed to get id", id.error());
    look = Look::Found;
    return *id;
}

bool DeviceDetector::detectDevices()
{
    NV_ASSERT(QThread::currentThread() == impl().thread.get(), "");

    const QList<QUuid> oldKeys = impl().detectedDevices.keys();
    const QSet<QUuid> oldIds(oldKeys.cbegin(), oldKeys.cend());
    QSet<QUuid> newIds;
    PathCache newCache;
    const PathCache cache = impl().pathCache;
    QSet<QString> deniedDevices;
    // A look failed, and the node has not been looked at quickRetries times.
    bool retryFailed = false;

    // The cache is refreshed however the pass ends.
    struct CacheRefresh
    {
        Impl &impl;
        PathCache &newCache;
        ~CacheRefresh()
        {
            if (newCache == impl.pathCache)
                return;
            qCDebug(lcDeviceDetector) << "Update cached pathes";
            qCDebug(lcDeviceDetector) << "Old:" << impl.pathCache;
            qCDebug(lcDeviceDetector) << "New:" << newCache;
            impl.pathCache = newCache;
        }
    } cacheRefresh{impl(), newCache};

    const auto enumerateStart = std::chrono::steady_clock::now();
    const QList<HidDeviceInfo> elements = impl().api.enumerate(impl().vendorIdFilter, impl().productIdFilter);
    if (const qint64 ms = elapsedMs(enumerateStart); ms > 1000)
        qCWarning(lcDeviceDetector).noquote() << "Too slow. hid_enumerate took:" << QStringLiteral("%1ms").arg(ms);

    for (const HidDeviceInfo &element : elements) {
        const QString &path = element.path;

        const auto cached = cache.constFind(path);
        const bool sameNode = cached != cache.cend() && cached->nodeIdentity == element.nodeIdentity;
        // Still denied: checked without opening, and not logged again.
        if (sameNode && cached->denied && impl().api.accessDenied(path.toLatin1())) {
            newCache.insert(path, *cached);
            deniedDevices.insert(deviceKey(element));
            continue;
        }
        if (sameNode && !cached->denied && cached->failures == 0) {
            newCache.insert(path, *cached);
            const QUuid id = cached->id;
            if (id.isNull())
                continue;
            newIds.insert(id);
            NV_ASSERT(impl().detectedDevices.constFind(id) != impl().detectedDevices.cend(),
                      QStringLiteral("Cannot find id %1").arg(id.toString()));
            continue;
        }

        if (element.busType != HidDeviceInfo::UsbBus)
            continue;

        const auto extractStart = std::chrono::steady_clock::now();
        const int failures = sameNode ? cached->failures : 0;
        Look look = Look::Found;
        const QUuid id = extractSysUid(path, look, failures > 0);
        if (look == Look::Failed) {
            newCache.insert(path, CachedId{element.nodeIdentity, QUuid(), false, std::min(failures + 1, quickRetries)});
            retryFailed = retryFailed || failures < quickRetries;
            continue;
        }
        if (look == Look::Denied) {
            newCache.insert(path, CachedId{element.nodeIdentity, QUuid(), true});
            const QString key = deviceKey(element);
            if (!deniedDevices.contains(key) && !impl().deniedDevices.contains(key))
                logDenied(element);
            deniedDevices.insert(key);
            continue;
        }
        if (id.isNull() || id == builtInContainerId) {
            newCache.insert(path, CachedId{element.nodeIdentity, QUuid()});
            continue;
        }
        if (const qint64 ms = elapsedMs(extractStart); ms > 200)
            qCWarning(lcDeviceDetector).noquote()
                << "Too slow. Extract id for" << path << "took:" << QStringLiteral("%1ms").arg(ms);

        newCache.insert(path, CachedId{element.nodeIdentity, id});
        newIds.insert(id);

        const UsbEndpoint endpoint{element.usagePage, element.usage, path};
        const std::lock_guard guard(impl().tableLock);
        const auto found = impl().detectedDevices.find(id);
        if (found != impl().detectedDevices.end()) {
            DeviceInstance &instance = *found;
            if (instance.interfaces.contains(endpoint))
                continue;
            if (instance.vendorId != element.vendorId)
                qCWarning(lcDeviceDetector) << instance.vendorId << "!=" << element.vendorId << "for" << id;
            if (instance.productId != element.productId)
                qCWarning(lcDeviceDetector) << instance.productId << "!=" << element.productId << "for" << id;
            if (instance.product != element.product)
                qCWarning(lcDeviceDetector) << instance.product << "!=" << element.product << "for" << id;
            if (instance.manufacturer != element.manufacturer)
                qCWarning(lcDeviceDetector) << instance.manufacturer << "!=" << element.manufacturer << "for" << id;
            if (instance.serialNumber != element.serialNumber)
                qCWarning(lcDeviceDetector) << instance.serialNumber << "!=" << element.serialNumber << "for" << id;
            instance.interfaces.append(endpoint);
        } else {
            DeviceInstance instance;
            instance.containerId = id;
            instance.vendorId = element.vendorId;
            instance.productId = element.productId;
            instance.product = element.product;
            instance.manufacturer = element.manufacturer;
            instance.serialNumber = element.serialNumber;
            instance.interfaces = {endpoint};
            impl().detectedDevices.insert(id, instance);
        }
    }

    // A device that was unplugged, or whose nodes became accessible, is
    // logged again should it be denied later.
    impl().deniedDevices = deniedDevices;

    QSet<QUuid> taken;
    {
        const std::lock_guard guard(impl().invalidLock);
        for (const QUuid &id : std::as_const(impl().invalidDevices)) {
            if (impl().detectedDevices.contains(id))
                taken.insert(id);
        }
        newCache.removeIf([&](const PathCache::iterator &entry) {
            return impl().invalidDevices.contains(entry.value().id);
        });
        impl().invalidDevices.clear();
    }

    qCDebug(lcDeviceDetector) << "Old:" << oldIds;
    qCDebug(lcDeviceDetector) << "New:" << newIds;
    qCDebug(lcDeviceDetector) << "Invalid:" << taken;

    const QSet<QUuid> removed = (oldIds - newIds) | taken;
    for (const QUuid &id : removed) {
        announceRemoved(id);
    }

    for (const QUuid &id : newIds - oldIds) {
        if (taken.contains(id))
            continue;
        DeviceInstance instance;
        {
            const std::lock_guard guard(impl().tableLock);
            const auto found = impl().detectedDevices.constFind(id);
            NV_ASSERT(found != impl().detectedDevices.cend(), QStringLiteral("%1 not found").arg(id.toString()));
            instance = *found;
        }
        qCInfo(lcDeviceDetector) << "Inserted" << instance;
        emit connected(instance);
    }
    return !taken.isEmpty() || retryFailed;
}

void DeviceDetector::logDenied(const HidDeviceInfo &element)
{
    const QString device = QStringLiteral("VID:0x%1 PID:0x%2")
                               .arg(element.vendorId, 4, 16, QLatin1Char('0'))
                               .arg(element.productId, 4, 16, QLatin1Char('0'));
    if (element.vendorId != ruleVendorId) {
        qCDebug(lcDeviceDetector).noquote() << "No access to" << element.path << "of" << device;
        return;
    }
    qCWarning(lcDeviceDetector).noquote()
        << "Permission denied to open" << element.path << "of" << device << "- install the udev rule" << udevRuleName
        << "into /etc/udev/rules.d (or lib/udev/rules.d of the install prefix) and run"
        << "\"udevadm control --reload-rules && udevadm trigger\"";
}

void DeviceDetector::announceRemoved(const QUuid &id)
{
    DeviceInstance instance;
    {
        const std::lock_guard guard(impl().tableLock);
        const auto found = impl().detectedDevices.constFind(id);
        NV_ASSERT(found != impl().detectedDevices.cend(), QStringLiteral("%1 not found").arg(id.toString()));
        instance = *found;
        impl().detectedDevices.erase(found);
    }
    qCInfo(lcDeviceDetector) << "Removed " << instance;
    emit disconnected(instance);
}

void DeviceDetector::removeAllDevices()
{
    NV_ASSERT(QThread::currentThread() == impl().thread.get(), "");

    impl().pathCache.clear();
    impl().deniedDevices.clear();
    const QList<QUuid> ids = impl().detectedDevices.keys();
    for (const QUuid &id : ids) {
        announceRemoved(id);
    }
}

} // namespace NvHid

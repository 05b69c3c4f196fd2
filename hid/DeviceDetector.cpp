#include "hid/DeviceDetector.h"

#include "hid/IHidApi.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>
#include <QSet>
#include <QThread>

#include <atomic>
#include <condition_variable>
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

    friend bool operator==(const CachedId &, const CachedId &) = default;
};

QDebug operator<<(QDebug debug, const CachedId &entry)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << entry.id << " @" << entry.nodeIdentity;
    if (entry.denied)
        debug << " (denied)";
    return debug;
}

using PathCache = QHash<QString, CachedId>;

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
    std::condition_variable wakeCondition;
    std::mutex wakeLock;

    mutable std::mutex tableLock;

    void notify()
    {
        const std::lock_guard guard(wakeLock);
        wakeCondition.notify_all();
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
    impl().thread->start(QThread::InheritPriority);
}

void DeviceDetector::stop()
{
    if (!impl().thread) {
        qCDebug(lcDeviceDetector) << "DeviceDetector already stopped";
        return;
    }
    impl().thread->requestInterruption();
    // Ends the pause between passes as well, so stopping waits at most for
    // the pass in progress.
    impl().notify();
    impl().thread->quit();
    impl().thread->wait();
    impl().thread.reset();
}

void DeviceDetector::suspend()
{
    impl().suspended = true;
    impl().notify();
}

void DeviceDetector::resume()
{
    impl().suspended = false;
    impl().notify();
}

void DeviceDetector::requestDetection()
{
    impl().detectionRequested = true;
    impl().notify();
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
    const std::lock_guard guard(impl().invalidLock);
    qCWarning(lcDeviceDetector) << "Add invalid device" << containerId;
    impl().invalidDevices.insert(containerId);
}

void DeviceDetector::threadLoop()
{
    qCDebug(lcDeviceDetector) << "Start DeviceDetector thread";
    QThread *const self = QThread::currentThread();
    while (!self->isInterruptionRequested()) {
        if (impl().suspended) {
            qCDebug(lcDeviceDetector) << "Suspend DeviceDetector";
            std::unique_lock lock(impl().wakeLock);
            impl().wakeCondition.wait(lock, [&] {
                return !impl().suspended || impl().detectionRequested || self->isInterruptionRequested();
            });
            if (self->isInterruptionRequested())
                break;
            qCDebug(lcDeviceDetector) << "Resume DeviceDetector";
        }
        impl().detectionRequested = false;
        detectDevices();

        std::unique_lock lock(impl().wakeLock);
        impl().wakeCondition.wait_for(lock, impl().pause, [&] { return self->isInterruptionRequested(); });
    }
    removeAllDevices();
    qCDebug(lcDeviceDetector) << "Stop DeviceDetector thread";
}

QUuid DeviceDetector::extractSysUid(const QString &path, bool &denied)
{
    denied = false;
    const std::unique_ptr<IHidHandle> handle = impl().api.openPath(path.toLatin1());
    if (!handle) {
        denied = impl().api.accessDenied(path.toLatin1());
        if (!denied)
            qCWarning(lcDeviceDetector) << "Failed to open hid device with path" << path;
        return {};
    }
    const Result<QUuid, QString> id = handle->containerId();
    if (!id) {
        qCWarning(lcDeviceDetector) << "Failed to get id" << id.error();
        return {};
    }
    return *id;
}

void DeviceDetector::detectDevices()
{
    NV_ASSERT(QThread::currentThread() == impl().thread.get(), "");

    const QList<QUuid> oldKeys = impl().detectedDevices.keys();
    const QSet<QUuid> oldIds(oldKeys.cbegin(), oldKeys.cend());
    QSet<QUuid> newIds;
    PathCache newCache;
    const PathCache cache = impl().pathCache;
    QSet<QString> deniedDevices;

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
        if (sameNode && !cached->denied) {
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
        bool denied = false;
        const QUuid id = extractSysUid(path, denied);
        if (denied) {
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

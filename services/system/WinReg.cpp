#include "services/system/WinReg.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtEndian>

#include <condition_variable>
#include <cstring>
#include <optional>
#include <mutex>
#include <stop_token>

namespace WinReg {

// Three pieces, three categories; the readers' one is the unit's own.
NV_STATIC_LOGGING_CATEGORY(lcHelpers, "win_reg.helpers")
namespace {
Q_LOGGING_CATEGORY(lcKey, "win_reg.key", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWatcher, "win_reg.watcher", QtInfoMsg)
} // namespace

RegKey::RegKey(std::shared_ptr<Platform::IRegistryBackend> backend, QString path)
    : m_backend(std::move(backend))
    , m_path(std::move(path))
{
    const int code = m_backend->openKey(m_path);
    if (code != Platform::RegError::Success) {
        qCWarning(lcKey) << "Failed to open registry key: " << m_path << ". Error code: " << code;
        return;
    }
    m_open = true;
}

RegKey::~RegKey() { close(); }

QStringList readSubkeys(const RegKey &key)
{
    NV_ASSERT(key.isValid(), QString());
    QStringList names;
    const int code = key.backend().subkeys(key.path(), &names);
    if (code != Platform::RegError::Success) {
        qCWarning(lcHelpers) << "Failed to query subkeys at path" << key.path() << ". Error code:" << code;
        return {};
    }
    return names;
}

namespace {

std::optional<QVariant> convert(const Platform::RegistryValue &value)
{
    using namespace Platform::RegType;
    switch (value.type) {
    case String: {
        const qsizetype units = value.data.size() / 2;
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(value.data.constData() + 2 * i));
        const qsizetype nul = text.indexOf(QChar(0));
        return QVariant(nul < 0 ? text : text.left(nul));
    }
    case Binary:
        return QVariant(value.data);
    case Dword: {
        // Short data is read as far as it goes; nothing beyond it.
        uchar bytes[4] = {0, 0, 0, 0};
        std::memcpy(bytes, value.data.constData(), size_t(std::min<qsizetype>(value.data.size(), 4)));
        return QVariant(uint(qFromLittleEndian<quint32>(bytes)));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QVariantHash readValues(const RegKey &key)
{
    NV_ASSERT(key.isValid(), QString());
    QList<Platform::RegistryValue> values;
    const int code = key.backend().values(key.path(), &values);
    if (code != Platform::RegError::Success) {
        qCWarning(lcHelpers) << "Failed to query key information at path " << key.path() << ". Error code: " << code;
        return {};
    }
    QVariantHash result;
    for (const Platform::RegistryValue &value : values) {
        const std::optional<QVariant> converted = convert(value);
        if (!converted) {
            qCWarning(lcHelpers) << "Unsupported registry value type: " << value.type;
            continue;
        }
        result.insert(value.name, *converted);
    }
    return result;
}

struct WinRegWatcher::Impl
{
    std::unique_ptr<RegKey> regKey;
    std::chrono::milliseconds delay;
    std::unique_ptr<QThread> thread;
    mutable QMutex mutex;  // guards knownSubkeys and snapshot
    QSet<QString> knownSubkeys;
    QHash<QString, QVariantHash> snapshot;

    std::stop_source stop;
    std::mutex readMutex;  // a read and the closing of the key exclude each other
    std::mutex sleepMutex;
    std::condition_variable_any sleepWake;
    quint64 seenChanges = 0;
};

WinRegWatcher::WinRegWatcher(std::shared_ptr<Platform::IRegistryBackend> backend, const QString &path,
                             std::chrono::milliseconds delay)
    : m_impl(std::make_unique<Impl>())
{
    qRegisterMetaType<QSet<QString>>();
    qRegisterMetaType<QVariantHash>();
    impl().seenChanges = backend->changeCount(path);
    impl().regKey = std::make_unique<RegKey>(std::move(backend), path);
    impl().delay = delay;
    if (!impl().regKey->isValid())
        return;  // inert for good
    startWatching();
    rescan();
}

WinRegWatcher::~WinRegWatcher()
{
    if (impl().thread)
        stopWatching();
}

QSet<QString> WinRegWatcher::currentSubkeys() const
{
    QMutexLocker locker(&impl().mutex);
    return impl().knownSubkeys;
}

QVariantHash WinRegWatcher::currentValues(const QString &subkey) const
{
    QMutexLocker locker(&impl().mutex);
    return impl().snapshot.value(subkey);
}

void WinRegWatcher::startWatching()
{
    NV_ASSERT_CAT(lcWatcher(), impl().regKey->isValid(), QString());
    impl().thread.reset(QThread::create([this] { watchLoop(); }));
    impl().thread->start(QThread::InheritPriority);
}

void WinRegWatcher::stopWatching()
{
    NV_ASSERT_CAT(lcWatcher(), impl().regKey->isValid(), QString());
    impl().stop.request_stop();
    {
        std::lock_guard lock(impl().readMutex);
        impl().regKey->close();
    }
    impl().thread->requestInterruption();
    impl().thread->quit();
    impl().thread->wait();
    impl().thread.reset();
}

void WinRegWatcher::watchLoop()
{
    const std::stop_token stop = impl().stop.get_token();
    RegKey &key = *impl().regKey;
    while (!QThread::currentThread()->isInterruptionRequested()) {
        const int code = key.backend().waitForChange(key.path(), &impl().seenChanges, stop);
        if (code != Platform::RegError::Success) {
            qCInfo(lcWatcher) << "Failed to monitor registry changes. Error code:" << code;
            return;
        }
        if (stop.stop_requested() || !key.isValid())
            return;
        // Bursts of changes within the delay come as one read.
        {
            std::unique_lock lock(impl().sleepMutex);
            impl().sleepWake.wait_for(lock, stop, impl().delay, [] { return false; });
        }
        std::lock_guard lock(impl().readMutex);
        if (stop.stop_requested() || !key.isValid())
            return;
        rescan();
    }
}

void WinRegWatcher::rescan()
{
    const RegKey &key = *impl().regKey;
    QHash<QString, QVariantHash> newSnapshot;
    newSnapshot.insert(QString(), readValues(key));
    for (const QString &name : readSubkeys(key)) {
        // A subkey that vanished since it was listed counts as absent.
        RegKey subkey(key.sharedBackend(), key.path() + QLatin1Char('\\') + name);
        if (subkey.isValid())
            newSnapshot.insert(name, readValues(subkey));
    }
    applySnapshot(std::move(newSnapshot));
}

void WinRegWatcher::applySnapshot(QHash<QString, QVariantHash> newSnapshot)
{
    QSet<QString> added;
    QSet<QString> removed;
    QSet<QString> newSubkeys;
    QList<std::pair<QString, QVariantHash>> changed;
    {
        QMutexLocker locker(&impl().mutex);
        for (auto it = newSnapshot.cbegin(); it != newSnapshot.cend(); ++it) {
            if (!it.key().isEmpty())
                newSubkeys.insert(it.key());
            if (impl().snapshot.value(it.key()) != it.value())
                changed.append({it.key(), it.value()});
        }
        added = newSubkeys - impl().knownSubkeys;
        removed = impl().knownSubkeys - newSubkeys;
        impl().knownSubkeys = newSubkeys;
        impl().snapshot = std::move(newSnapshot);
    }
    for (const QString &name : std::as_const(added))
        emit subkeyAdded(name);
    for (const QString &name : std::as_const(removed))
        emit subkeyRemoved(name);
    if (!added.isEmpty() || !removed.isEmpty())
        emit subkeysChanged(newSubkeys);
    for (const auto &[name, values] : std::as_const(changed))
        emit valuesChanged(name, values);
}

} // namespace WinReg

#include "platform/InMemoryRegistry.h"

#include <QtEndian>

namespace Platform {

struct InMemoryRegistry::Node
{
    QString name;
    std::map<QString, RegistryValue> values;           // lower-case name -> value
    std::map<QString, std::unique_ptr<Node>> children;  // lower-case name -> key
    QStringList order;                                   // children in creation order
};

namespace {

QStringList split(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts;
}

QString lowerJoin(const QStringList &parts, qsizetype count)
{
    return parts.mid(0, count).join(QLatin1Char('\\')).toLower();
}

} // namespace

std::shared_ptr<IRegistryBackend> systemRegistry()
{
    static const std::shared_ptr<IRegistryBackend> registry = std::make_shared<InMemoryRegistry>();
    return registry;
}

QByteArray dwordData(quint32 value)
{
    QByteArray data(4, '\0');
    qToLittleEndian(value, data.data());
    return data;
}

InMemoryRegistry::InMemoryRegistry()
    : m_root(std::make_unique<Node>())
{
}

InMemoryRegistry::~InMemoryRegistry() = default;

InMemoryRegistry::Node *InMemoryRegistry::find(const QStringList &parts)
{
    Node *node = m_root.get();
    for (const QString &part : parts) {
        const auto it = node->children.find(part.toLower());
        if (it == node->children.end())
            return nullptr;
        node = it->second.get();
    }
    return node;
}

InMemoryRegistry::Node *InMemoryRegistry::findOrCreate(const QStringList &parts)
{
    Node *node = m_root.get();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto &child = node->children[parts[i].toLower()];
        if (!child) {
            child = std::make_unique<Node>();
            child->name = parts[i];
            node->order.append(parts[i]);
            touch(parts.mid(0, i + 1));
        }
        node = child.get();
    }
    return node;
}

void InMemoryRegistry::touch(const QStringList &parts)
{
    ++m_clock;
    for (qsizetype count = 0; count <= parts.size(); ++count)
        m_changeCounts[lowerJoin(parts, count)] = m_clock;
    m_changed.notify_all();
    m_blockedChanged.notify_all();
}

int InMemoryRegistry::openKey(const QString &path)
{
    std::lock_guard lock(m_mutex);
    return find(split(path)) ? RegError::Success : RegError::FileNotFound;
}

int InMemoryRegistry::subkeys(const QString &path, QStringList *names)
{
    std::lock_guard lock(m_mutex);
    const Node *node = find(split(path));
    if (!node)
        return RegError::FileNotFound;
    *names = node->order;
    return RegError::Success;
}

int InMemoryRegistry::values(const QString &path, QList<RegistryValue> *values)
{
    std::lock_guard lock(m_mutex);
    const Node *node = find(split(path));
    if (!node)
        return RegError::FileNotFound;
    values->clear();
    for (const auto &[key, value] : node->values)
        values->append(value);
    return RegError::Success;
}

int InMemoryRegistry::createKey(const QString &path)
{
    std::lock_guard lock(m_mutex);
    const QStringList parts = split(path);
    if (parts.isEmpty())
        return RegError::InvalidParameter;
    findOrCreate(parts);
    return RegError::Success;
}

int InMemoryRegistry::setValue(const QString &path, const RegistryValue &value)
{
    std::lock_guard lock(m_mutex);
    const QStringList parts = split(path);
    Node *node = findOrCreate(parts);
    const auto [it, added] = node->values.try_emplace(value.name.toLower(), value);
    if (!added) {
        if (it->second == value)
            return RegError::Success;  // the registry sees no change either
        it->second = value;
    }
    touch(parts);
    return RegError::Success;
}

int InMemoryRegistry::deleteValue(const QString &path, const QString &name)
{
    std::lock_guard lock(m_mutex);
    const QStringList parts = split(path);
    Node *node = find(parts);
    if (!node || node->values.erase(name.toLower()) == 0)
        return RegError::FileNotFound;
    touch(parts);
    return RegError::Success;
}

int InMemoryRegistry::deleteKey(const QString &path)
{
    std::lock_guard lock(m_mutex);
    const QStringList parts = split(path);
    if (parts.isEmpty())
        return RegError::InvalidParameter;
    Node *parent = find(parts.mid(0, parts.size() - 1));
    if (!parent)
        return RegError::FileNotFound;
    const auto it = parent->children.find(parts.last().toLower());
    if (it == parent->children.end())
        return RegError::FileNotFound;
    parent->order.removeIf([&](const QString &name) { return name.compare(parts.last(), Qt::CaseInsensitive) == 0; });
    parent->children.erase(it);
    // Watchers of the deleted keys wake up too.
    const QString prefix = lowerJoin(parts, parts.size());
    ++m_clock;
    for (auto &[key, count] : m_changeCounts) {
        if (key == prefix || key.startsWith(prefix + QLatin1Char('\\')))
            count = m_clock;
    }
    touch(parts.mid(0, parts.size() - 1));
    return RegError::Success;
}

quint64 InMemoryRegistry::changeCount(const QString &path)
{
    std::lock_guard lock(m_mutex);
    const QStringList parts = split(path);
    return m_changeCounts[lowerJoin(parts, parts.size())];
}

int InMemoryRegistry::waitForChange(const QString &path, quint64 *seen, std::stop_token stop)
{
    const QStringList parts = split(path);
    const QString key = lowerJoin(parts, parts.size());
    std::unique_lock lock(m_mutex);
    m_blocked[seen] = {key, *seen};
    m_blockedChanged.notify_all();
    const bool woke = m_changed.wait(lock, stop, [&] { return m_failNextWait != 0 || m_changeCounts[key] > *seen; });
    m_blocked.erase(seen);
    m_blockedChanged.notify_all();
    if (!woke)
        return RegError::Success;
    if (m_failNextWait != 0)
        return std::exchange(m_failNextWait, 0);
    *seen = m_changeCounts[key];
    ++m_woken;
    return RegError::Success;
}

int InMemoryRegistry::caughtUpLocked()
{
    int count = 0;
    for (const auto &[wait, state] : m_blocked)
        count += m_changeCounts[state.first] <= state.second ? 1 : 0;
    return count;
}

int InMemoryRegistry::caughtUpWaits()
{
    std::lock_guard lock(m_mutex);
    return caughtUpLocked();
}

quint64 InMemoryRegistry::wokenWaits()
{
    std::lock_guard lock(m_mutex);
    return m_woken;
}

bool InMemoryRegistry::waitForCaughtUpWaits(int count, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_blockedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return caughtUpLocked() == count; });
}

void InMemoryRegistry::failNextWait(int code)
{
    {
        std::lock_guard lock(m_mutex);
        m_failNextWait = code;
    }
    m_changed.notify_all();
}

} // namespace Platform

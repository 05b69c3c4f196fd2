#pragma once

#include "platform/IRegistryBackend.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace Platform {

class InMemoryRegistry : public IRegistryBackend
{
public:
    InMemoryRegistry();
    ~InMemoryRegistry() override;

    int openKey(const QString &path) override;
    int subkeys(const QString &path, QStringList *names) override;
    int values(const QString &path, QList<RegistryValue> *values) override;
    int createKey(const QString &path) override;
    int setValue(const QString &path, const RegistryValue &value) override;
    int deleteValue(const QString &path, const QString &name) override;
    int deleteKey(const QString &path) override;
    quint64 changeCount(const QString &path) override;
    int waitForChange(const QString &path, quint64 *seen, std::stop_token stop) override;

    // Lets a waiting watcher see the next wait fail with `code` (tests).
    void failNextWait(int code);
    // For tests, which wait on these instead of for a time: how many waits
    // are blocked with every change of their key seen, and how many waits
    // have ended with a change.
    [[nodiscard]] int caughtUpWaits();
    [[nodiscard]] quint64 wokenWaits();
    // Until `count` waits are caught up (false after `timeoutMs`): the
    // watchers have read every change made so far.
    bool waitForCaughtUpWaits(int count, int timeoutMs = 5000);

private:
    struct Node;
    int caughtUpLocked();

    Node *find(const QStringList &parts);
    Node *findOrCreate(const QStringList &parts);
    void touch(const QStringList &parts);  // the key itself and every ancestor

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::unique_ptr<Node> m_root;
    std::map<QString, quint64> m_changeCounts;  // lower-case path -> count
    quint64 m_clock = 0;
    int m_failNextWait = 0;
    // The blocked waits: their key and the last change they saw.
    std::map<const void *, std::pair<QString, quint64>> m_blocked;
    quint64 m_woken = 0;
    std::condition_variable_any m_blockedChanged;
};

} // namespace Platform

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

private:
    struct Node;

    Node *find(const QStringList &parts);
    Node *findOrCreate(const QStringList &parts);
    void touch(const QStringList &parts);  // the key itself and every ancestor

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::unique_ptr<Node> m_root;
    std::map<QString, quint64> m_changeCounts;  // lower-case path -> count
    quint64 m_clock = 0;
    int m_failNextWait = 0;
};

} // namespace Platform

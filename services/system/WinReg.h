#pragma once

#include "platform/IRegistryBackend.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <atomic>
#include <chrono>
#include <memory>

namespace WinReg {

// One opened key below the current user's hive.
class RegKey
{
public:
    RegKey(std::shared_ptr<Platform::IRegistryBackend> backend, QString path);
    ~RegKey();
    RegKey(const RegKey &) = delete;
    RegKey &operator=(const RegKey &) = delete;

    bool isValid() const { return m_open; }
    QString path() const { return m_path; }
    Platform::IRegistryBackend &backend() const { return *m_backend; }
    std::shared_ptr<Platform::IRegistryBackend> sharedBackend() const { return m_backend; }
    void close() { m_open = false; }

private:
    std::shared_ptr<Platform::IRegistryBackend> m_backend;
    QString m_path;
    std::atomic_bool m_open = false;
};

// The names of the key's direct subkeys.
QStringList readSubkeys(const RegKey &key);
// The key's values: strings, binary data and 32-bit numbers; other types are
// left out.
QVariantHash readValues(const RegKey &key);

// Watches a key and its subtree on a worker thread and reports, after each
// change, which direct subkeys came or went and whose values changed.
// Signals come from the worker thread (the first scan's from the creator).
class WinRegWatcher : public QObject
{
    Q_OBJECT

public:
    WinRegWatcher(std::shared_ptr<Platform::IRegistryBackend> backend, const QString &path,
                  std::chrono::milliseconds delay);
    ~WinRegWatcher() override;

    QSet<QString> currentSubkeys() const;
    QVariantHash currentValues(const QString &subkey) const;

signals:
    void subkeyAdded(QString subkey);
    void subkeyRemoved(QString subkey);
    void subkeysChanged(QSet<QString> subkeys);
    void valuesChanged(QString subkey, QVariantHash values);

private:
    struct Impl;

    void startWatching();
    void stopWatching();
    void watchLoop();
    void rescan();
    void applySnapshot(QHash<QString, QVariantHash> newSnapshot);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace WinReg

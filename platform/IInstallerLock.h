#pragma once

#include <QString>

#include <memory>

namespace Platform {

// Tells whether the program's installer runs: it holds a lock while it does.
class IInstallerLock
{
public:
    virtual ~IInstallerLock() = default;

    // True exactly when a live process holds the lock; the check itself
    // keeps nothing.
    virtual bool isInstallerRunning() = 0;
};

// "Tavrin-installer.lock" in the user's runtime folder; empty when there is
// no such folder. The software update hands it, locked, to the installer.
[[nodiscard]] QString installerLockPath();

// A non-blocking exclusive flock on the file, released at once. The kernel
// drops a lock when its holder dies, so a dead installer leaves it free.
class FlockInstallerLock : public IInstallerLock
{
public:
    explicit FlockInstallerLock(QString path = installerLockPath());

    bool isInstallerRunning() override;

private:
    QString m_path;
};

std::unique_ptr<IInstallerLock> createInstallerLock();

} // namespace Platform

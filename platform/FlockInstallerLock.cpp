#include "platform/IInstallerLock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

QString installerLockPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("Tavrin-installer.lock"));
}

FlockInstallerLock::FlockInstallerLock(QString path)
    : m_path(std::move(path))
{
}

bool FlockInstallerLock::isInstallerRunning()
{
    if (m_path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Anything but a lock held elsewhere counts as no installer, as a failed
    // check of the named mutex does.
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Closing drops our own lock, if we got it.
    ::close(fd);
    return held;
}

std::unique_ptr<IInstallerLock> createInstallerLock()
{
    return std::make_unique<FlockInstallerLock>();
}

} // namespace Platform

#include "platform/FlockInstallerLock.h"

#include "foundation/Logging.h"
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

NV_LOGGING_CATEGORY(lcInstallerLock, "platform.installer_lock")

namespace Platform {

namespace {

class FlockHold : public IInstallerLock::Hold
{
public:
    explicit FlockHold(int descriptor) : m_descriptor(descriptor) {}
    ~FlockHold() override { ::close(m_descriptor); }

    void passToChild() const noexcept override
    {
        // The child's own copy of the descriptor table: the starter's stays close-on-exec.
        const int flags = ::fcntl(m_descriptor, F_GETFD);
        if (flags >= 0)
            ::fcntl(m_descriptor, F_SETFD, flags & ~FD_CLOEXEC);
    }

private:
    int m_descriptor;
};

} // namespace

FlockInstallerLock::FlockInstallerLock(const QString &folder)
{
    const QString chosen = folder.isEmpty() ? defaultFolder() : folder;
    // Never a relative path: that would be a lock per working folder.
    if (QDir::isAbsolutePath(chosen))
        m_filePath = QDir(chosen).filePath(QStringLiteral("Tavrin-installer.lock"));
}

QString FlockInstallerLock::defaultFolder()
{
    return runtimeFolder();
}

int FlockInstallerLock::openFile() const
{
    if (m_filePath.isEmpty()) {
        qCWarning(lcInstallerLock) << "No runtime folder for the installer lock";
        return -1;
    }
    const QByteArray path = QFile::encodeName(m_filePath);
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        qCWarning(lcInstallerLock).noquote() << "Cannot open" << m_filePath << "-" << std::strerror(errno);
    return descriptor;
}

bool FlockInstallerLock::isHeld()
{
    const int descriptor = openFile();
    // Without the file nobody can hold it.
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Closing the only descriptor of this open file releases a lock taken just now.
    ::close(descriptor);
    return held;
}

std::unique_ptr<IInstallerLock::Hold> FlockInstallerLock::take()
{
    const int descriptor = openFile();
    if (descriptor < 0)
        return nullptr;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            qCWarning(lcInstallerLock).noquote() << "Cannot lock" << m_filePath << "-" << std::strerror(errno);
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<FlockHold>(descriptor);
}

} // namespace Platform

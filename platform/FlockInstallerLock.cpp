#include "platform/FlockInstallerLock.h"

#include "foundation/Logging.h"
#include "platform/LockFile.h"
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

NV_LOGGING_CATEGORY(lcInstallerLock, "platform.installer_lock")

namespace Platform {

namespace {

const QString kFileName = QStringLiteral("Tavrin-installer.lock");

class FlockHold : public IInstallerLock::Hold
{
public:
    explicit FlockHold(std::vector<int> descriptors) : m_descriptors(std::move(descriptors)) {}
    ~FlockHold() override
    {
        for (const int descriptor : m_descriptors)
            ::close(descriptor);
    }

    void passToChild() const noexcept override
    {
        // The child's own copy of the descriptor table: the starter's stays close-on-exec.
        for (const int descriptor : m_descriptors) {
            const int flags = ::fcntl(descriptor, F_GETFD);
            if (flags >= 0)
                ::fcntl(descriptor, F_SETFD, flags & ~FD_CLOEXEC);
        }
    }

private:
    std::vector<int> m_descriptors;
};

} // namespace

FlockInstallerLock::FlockInstallerLock(const QString &dataFolder, const QString &runtimeFolder)
    // Never a relative path: that would be a lock per working folder.
    : m_dataFolder(QDir::isAbsolutePath(dataFolder) ? dataFolder : QString())
    , m_runtimeFolder(QDir::isAbsolutePath(runtimeFolder) ? runtimeFolder : QString())
{
}

FlockInstallerLock::FlockInstallerLock()
    : FlockInstallerLock(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), runtimeFolder())
{
}

QStringList FlockInstallerLock::filePaths() const
{
    QStringList paths;
    for (const QString &folder : {m_dataFolder, m_runtimeFolder}) {
        if (!folder.isEmpty())
            paths.append(QDir(folder).filePath(kFileName));
    }
    return paths;
}

namespace {

// The lock files of both places that can be opened; the others warned.
std::vector<LockFile> openAll(const QString &dataFolder, const QString &runtimeFolder)
{
    using CommonUtils::OwnFolder;
    std::vector<LockFile> files;
    const std::pair<QString, OwnFolder::OwnPlace> places[] = {
        {dataFolder, OwnFolder::OwnPlace::LinkFollowed},
        {runtimeFolder, OwnFolder::OwnPlace::LinkRefused},
    };
    for (const auto &[folder, place] : places) {
        if (folder.isEmpty())
            continue;
        LockFile file = LockFile::open(folder, kFileName, place);
        if (file.isOpen())
            files.push_back(std::move(file));
        else
            qCWarning(lcInstallerLock).noquote() << "Cannot open the installer lock" << file.error();
    }
    if (dataFolder.isEmpty() && runtimeFolder.isEmpty())
        qCWarning(lcInstallerLock) << "No folder for the installer lock";
    return files;
}

} // namespace

bool FlockInstallerLock::isHeld()
{
    // Closing the only descriptor of an open file releases a lock taken just now.
    for (LockFile &file : openAll(m_dataFolder, m_runtimeFolder)) {
        if (!file.tryLock() && errno == EWOULDBLOCK)
            return true;
    }
    return false;
}

std::unique_ptr<IInstallerLock::Hold> FlockInstallerLock::take()
{
    std::vector<LockFile> files = openAll(m_dataFolder, m_runtimeFolder);
    if (files.empty())
        return nullptr;
    std::vector<int> descriptors;
    for (LockFile &file : files) {
        if (!file.tryLock()) {
            if (errno != EWOULDBLOCK)
                qCWarning(lcInstallerLock).noquote() << "Cannot lock" << file.path() << "-" << std::strerror(errno);
            // Those taken so far go with `files`.
            return nullptr;
        }
    }
    for (LockFile &file : files)
        descriptors.push_back(file.release());
    return std::make_unique<FlockHold>(std::move(descriptors));
}

} // namespace Platform

#include "platform/RuntimeFolder.h"

#include "foundation/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcRuntimeFolder, "platform.runtime_folder")

namespace Platform {

namespace {

enum class Loose { Refuse, Tighten };

// Whether `path` is a folder only this user can enter. Looked at through a
// descriptor opened without following a link, so what is checked (and
// tightened) is the folder itself, not what a link points to. `why` tells
// what is wrong otherwise.
bool isPrivateFolder(const QString &path, Loose loose, QString &why)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        why = QStringLiteral("not an absolute path");
        return false;
    }
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        struct stat link {};
        if (::lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode))
            why = QStringLiteral("a symbolic link");
        return false;
    }
    struct stat status {};
    bool usable = false;
    if (::fstat(descriptor, &status) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
    } else if (status.st_uid != ::geteuid()) {
        why = QStringLiteral("owned by another user");
    } else if ((status.st_mode & 0077) == 0) {
        usable = true;
    } else if (loose == Loose::Refuse) {
        why = QStringLiteral("open to other users");
    } else if (::fchmod(descriptor, 0700) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        usable = true;
    }
    ::close(descriptor);
    return usable;
}

// Makes `path` a private folder: created 0700 where it is missing (with its
// parents), else taken when it is this user's own.
bool makePrivateFolder(const QString &path, QString &why)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        why = QStringLiteral("not an absolute path");
        return false;
    }
    QDir().mkpath(QFileInfo(path).path());
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return isPrivateFolder(path, Loose::Tighten, why);
}

} // namespace

QString runtimeFolder()
{
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString why;
    if (!given.isEmpty() && isPrivateFolder(given, Loose::Refuse, why))
        return given;
    if (!given.isEmpty())
        qCWarning(lcRuntimeFolder).noquote() << "XDG_RUNTIME_DIR" << given << "is no private folder of this user:"
                                             << why;

    // The temporary folder first: it is this machine's own where the home
    // may be shared with others.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QStringList fallbacks = {
        QDir(QDir::tempPath()).filePath(QStringLiteral("tavrin-runtime-%1").arg(::geteuid())),
        QDir(cache).filePath(QStringLiteral("tavrin-runtime")),
    };
    QStringList refused;
    for (const QString &candidate : fallbacks) {
        if (makePrivateFolder(candidate, why)) {
            qCDebug(lcRuntimeFolder).noquote() << "Runtime folder" << candidate;
            return candidate;
        }
        qCWarning(lcRuntimeFolder).noquote() << "Cannot use" << candidate << "as the runtime folder:" << why;
        refused.append(candidate);
    }
    qCWarning(lcRuntimeFolder).noquote() << "No private runtime folder: tried" << refused.join(QStringLiteral(", "));
    return {};
}

} // namespace Platform

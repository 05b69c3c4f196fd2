#include "platform/LockFile.h"

#include "foundation/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A lock file of this user's that this user may not open: no holder can
// have it, so it is made openable again, through a descriptor of the file
// itself (never its path, which may be swapped meanwhile).
bool makeOpenable(int folder, const char *name)
{
    const int file = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat found {};
    const bool own = ::fstat(file, &found) == 0 && S_ISREG(found.st_mode) && found.st_uid == ::geteuid();
    const bool made = own && ::chmod(("/proc/self/fd/" + QByteArray::number(file)).constData(), 0600) == 0;
    ::close(file);
    return made;
}

} // namespace

LockFile LockFile::open(const QString &folder, const QString &name, CommonUtils::OwnFolder::OwnPlace place)
{
    return LockFile(CommonUtils::OwnFolder::make(folder, place), name);
}

LockFile::LockFile(CommonUtils::OwnFolder folder, const QString &name)
    : m_folder(std::move(folder))
    , m_name(QFile::encodeName(name))
{
    if (!m_folder) {
        m_error = QStringLiteral("%1: %2").arg(path(), m_folder.refusal());
        return;
    }
    // What another user left there while the folder stood open, or a link,
    // FIFO or socket, would keep the lock from every start: out of the way.
    // A folder its user made read-only is left as it is.
    const bool mayChange = (m_folder.mode() & S_IWUSR) != 0;
    if (const CommonUtils::StrayPutAside stray =
            mayChange ? CommonUtils::putAsideStray(m_folder, QFile::decodeName(m_name)) : CommonUtils::StrayPutAside{};
        !stray) {
        m_error = QStringLiteral("%1: %2 is in its place and cannot be put aside - %3")
                      .arg(path(), stray.what, stray.error);
        return;
    }
    openFile();
}

void LockFile::openFile()
{
    const int at = m_folder.descriptor();
    // A folder its user made read-only gets nothing new, from root neither.
    const bool mayMake = (m_folder.mode() & S_IWUSR) != 0;
    m_fd = ::openat(at, m_name.constData(), kOpenFlags | (mayMake ? O_CREAT : 0), 0600);
    if (m_fd < 0 && errno == EACCES && makeOpenable(at, m_name.constData()))
        m_fd = ::openat(at, m_name.constData(), kOpenFlags, 0600);
    if (m_fd < 0) {
        const int error = errno;
        m_error = QStringLiteral("%1: %2").arg(path(), error == ENOENT && !mayMake
                                                            ? QStringLiteral("its folder is read-only")
                                                            : errnoText(error));
        return;
    }
    struct stat found {};
    QString why;
    if (::fstat(m_fd, &found) != 0)
        why = errnoText(errno);
    else if (!S_ISREG(found.st_mode))
        why = QStringLiteral("it is not a regular file");
    else if (found.st_uid != ::geteuid())
        why = QStringLiteral("it is owned by another user");
    else if ((found.st_mode & 0077) != 0 && ::fchmod(m_fd, 0600) != 0)
        why = errnoText(errno);
    if (!why.isEmpty()) {
        ::close(std::exchange(m_fd, -1));
        m_error = QStringLiteral("%1: %2").arg(path(), why);
    }
}

LockFile::LockFile(LockFile &&other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_name(std::move(other.m_name))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_error(std::move(other.m_error))
{
}

LockFile::~LockFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString LockFile::path() const
{
    return QDir(m_folder.path()).filePath(QFile::decodeName(m_name));
}

bool LockFile::tryLock()
{
    // Removed by its holder between the open and the flock (a runtime
    // lock at its end): a lock on a file nobody else sees holds nobody out.
    for (int tries = 0; tries < 3 && m_fd >= 0; ++tries) {
        int locked = 0;
        while ((locked = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            return false;
        if (isNamed())
            return true;
        ::close(std::exchange(m_fd, -1));
        openFile();
    }
    errno = m_fd >= 0 ? EWOULDBLOCK : EIO;
    return false;
}

bool LockFile::isNamed() const
{
    struct stat held {};
    struct stat there {};
    return m_fd >= 0 && ::fstat(m_fd, &held) == 0
           && ::fstatat(m_folder.descriptor(), m_name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
           && held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

QByteArray LockFile::read(qsizetype maximum) const
{
    QByteArray contents(maximum, Qt::Uninitialized);
    const ssize_t size = m_fd >= 0 ? ::pread(m_fd, contents.data(), size_t(maximum), 0) : -1;
    contents.resize(size > 0 ? qsizetype(size) : 0);
    return contents;
}

bool LockFile::write(const QByteArray &contents)
{
    return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0
           && ::pwrite(m_fd, contents.constData(), size_t(contents.size()), 0) == contents.size();
}

bool LockFile::removeFromFolder()
{
    return isNamed() && ::unlinkat(m_folder.descriptor(), m_name.constData(), 0) == 0;
}

int LockFile::release()
{
    return std::exchange(m_fd, -1);
}

} // namespace Platform

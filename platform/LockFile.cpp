#include "platform/LockFile.h"

#include "foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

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
    openFile();
}

void LockFile::openFile()
{
    // What another user left there while the folder stood open, or a link,
    // FIFO or socket, would keep the lock from every start: out of the way,
    // and only a file of this user's taken, however often another puts
    // theirs there meanwhile.
    const CommonUtils::OwnLockFile lock = CommonUtils::openOwnLockFile(m_folder, QFile::decodeName(m_name));
    m_fd = lock.fd;
    if (m_fd >= 0)
        return;
    if (lock.stray.status == CommonUtils::StrayPutAside::Status::Failed)
        m_error = QStringLiteral("%1: %2 is in its place and cannot be put aside - %3")
                      .arg(path(), lock.stray.what, lock.stray.error);
    else
        m_error = QStringLiteral("%1: %2").arg(path(), lock.error);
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
    struct stat held {};
    if (m_fd < 0 || ::fstat(m_fd, &held) != 0)
        return false;
    // Looked at again each time: one given another name while held (a
    // hard-link snapshot of the home) is never written through.
    if (held.st_nlink > 1 && !takeNameAnew())
        return false;
    return ::ftruncate(m_fd, 0) == 0
           && ::pwrite(m_fd, contents.constData(), size_t(contents.size()), 0) == contents.size();
}

bool LockFile::takeNameAnew()
{
    if (!isNamed()) {
        errno = EMLINK;
        return false;
    }
    const int at = m_folder.descriptor();
    for (int tries = 0; tries < 10; ++tries) {
        const QByteArray aside =
            '.' + m_name + ".new-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::openat(at, aside.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        // Held before it has the name, so that no later start takes it
        // meanwhile; the other name keeps the file as it was.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::renameat(at, aside.constData(), at, m_name.constData()) != 0) {
            const int error = errno;
            ::unlinkat(at, aside.constData(), 0);
            ::close(fd);
            errno = error;
            return false;
        }
        ::close(std::exchange(m_fd, fd));
        return true;
    }
    return false;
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

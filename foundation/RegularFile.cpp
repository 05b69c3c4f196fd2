#include "foundation/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommonUtils {

namespace {

FileIdentity identityOf(const struct stat &status)
{
    FileIdentity identity;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return identity;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void describe(RegularFileRead &read, const struct stat &status)
{
    read.identity = identityOf(status);
    read.owner = uint(status.st_uid);
    if (S_ISREG(status.st_mode)) {
        read.status = RegularFileRead::Status::Read;
        return;
    }
    read.status = RegularFileRead::Status::NotRegular;
    read.error = S_ISDIR(status.st_mode) ? QStringLiteral("a folder is in its place")
                                         : QStringLiteral("it is not a regular file");
}

void failed(RegularFileRead &read, int error)
{
    read.status = error == ENOENT ? RegularFileRead::Status::Missing : RegularFileRead::Status::Failed;
    read.error = errnoText(error);
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opened without blocking (opening a FIFO for reading would wait for a
// writer), and told: the descriptor where a regular file within the bound
// lies there, else -1 with `read` saying why.
int openWithin(const QString &path, qint64 maxSize, RegularFileRead &read)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failed(read, errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        failed(read, errno);
    else
        describe(read, status);
    if (read && read.identity.size > maxSize) {
        read.status = RegularFileRead::Status::TooLarge;
        read.error = QStringLiteral("larger than %1 bytes").arg(maxSize);
    }
    if (!read) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

RegularFileRead readRegularFile(const QString &path, qint64 maxSize)
{
    RegularFileRead read;
    const Descriptor file(openWithin(path, maxSize, read));
    if (file.get() < 0)
        return read;
    // The size may change while it is read: never more than the bound.
    QByteArray data(qsizetype(read.identity.size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (true) {
        if (filled == data.size()) {
            if (data.size() > maxSize)
                break;
            data.resize(std::min<qsizetype>(qsizetype(maxSize) + 1, data.size() + 4096));
            if (filled == data.size())
                break;
        }
        const ssize_t got = ::read(file.get(), data.data() + filled, size_t(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed(read, errno);
            read.status = RegularFileRead::Status::Failed;
            return read;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxSize) {
        read.status = RegularFileRead::Status::TooLarge;
        read.error = QStringLiteral("larger than %1 bytes").arg(maxSize);
        return read;
    }
    data.truncate(filled);
    read.data = std::move(data);
    return read;
}

RegularFileRead openRegularFile(const QString &path, qint64 maxSize, QFile &file)
{
    RegularFileRead read;
    const int fd = openWithin(path, maxSize, read);
    if (fd < 0)
        return read;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        read.status = RegularFileRead::Status::Failed;
        read.error = file.errorString();
    }
    return read;
}

RegularFileRead statRegularFile(const QString &path)
{
    RegularFileRead read;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        failed(read, errno);
        return read;
    }
    describe(read, status);
    return read;
}

} // namespace CommonUtils

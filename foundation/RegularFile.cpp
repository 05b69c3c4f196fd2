#include "foundation/RegularFile.h"

#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcOwnFiles, "common.own_files")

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
    read.folder = S_ISDIR(status.st_mode);
    read.error = read.folder ? QStringLiteral("a folder is in its place") : QStringLiteral("it is not a regular file");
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

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// `fd`, just opened, told: the descriptor where a regular file within the
// bound (and this user's, where `own`) lies there, else -1 with `read`
// saying why.
int checkOpened(int fd, qint64 maxSize, bool own, RegularFileRead &read)
{
    if (fd < 0) {
        failed(read, errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        failed(read, errno);
    else
        describe(read, status);
    if (own && read && read.owner != ::geteuid()) {
        read.status = RegularFileRead::Status::OtherUsers;
        read.error = QStringLiteral("it is owned by another user");
    }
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

// Opened without blocking (opening a FIFO for reading would wait for a
// writer).
int openWithin(const QString &path, qint64 maxSize, RegularFileRead &read)
{
    return checkOpened(::open(QFile::encodeName(path).constData(), kReadFlags), maxSize, false, read);
}

// The whole of `fd` into `read`, never more than the bound.
void readAll(int fd, qint64 maxSize, RegularFileRead &read)
{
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
        const ssize_t got = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed(read, errno);
            read.status = RegularFileRead::Status::Failed;
            return;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxSize) {
        read.status = RegularFileRead::Status::TooLarge;
        read.error = QStringLiteral("larger than %1 bytes").arg(maxSize);
        return;
    }
    data.truncate(filled);
    read.data = std::move(data);
}

} // namespace

RegularFileRead readRegularFile(const QString &path, qint64 maxSize)
{
    RegularFileRead read;
    const Descriptor file(openWithin(path, maxSize, read));
    if (file.get() >= 0)
        readAll(file.get(), maxSize, read);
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

namespace {

void refuse(RegularFileRead &read, RegularFileRead::Status status, const QString &why)
{
    read.status = status;
    read.error = why;
}

// The file `name` of `folder` as readOwnFile takes it: opened (`open`), the
// descriptor returned, or only looked at, -1 returned either way where it
// is not to be read.
int openOwn(const OwnFolder &folder, const QString &name, qint64 maxSize, bool open, RegularFileRead &read)
{
    using Status = RegularFileRead::Status;
    // Put in place of another meanwhile: looked at again.
    for (int tries = 0; tries < 5; ++tries) {
        const OwnFilePlace place = OwnFilePlace::find(folder, QFile::encodeName(name));
        read = {};
        read.linked = place.links() > 0;
        switch (place.found()) {
        case OwnFilePlace::Found::Nothing:
            failed(read, ENOENT);
            return -1;
        case OwnFilePlace::Found::Unreachable:
            // A link to nothing, as a path read tells it.
            if (place.folderMissing())
                failed(read, ENOENT);
            else
                refuse(read, place.errorCode() == EPERM ? Status::OtherUsers : Status::Failed, place.error());
            return -1;
        case OwnFilePlace::Found::OtherUsersLink:
            read.identity = identityOf(place.status());
            read.owner = uint(place.status().st_uid);
            refuse(read, Status::OtherUsers,
                   read.linked ? QStringLiteral("its link leads to a link of another user's")
                               : QStringLiteral("it is a link of another user's"));
            return -1;
        case OwnFilePlace::Found::Entry:
            break;
        }
        // Judged as it was looked at before anything is opened: another
        // user's FIFO is never opened, nor this user's.
        describe(read, place.status());
        if (read.owner != ::geteuid())
            refuse(read, Status::OtherUsers, QStringLiteral("it is owned by another user"));
        if (!open || !read)
            return -1;
        // Its size is told once it is open.
        read = {};
        read.linked = place.links() > 0;
        const int fd = ::openat(place.descriptor(), place.name().constData(), kReadFlags | O_NOFOLLOW);
        if (fd < 0 && (errno == ELOOP || errno == ENOENT))
            continue;
        const bool linked = read.linked;
        const int checked = checkOpened(fd, maxSize, true, read);
        read.linked = linked;
        return checked;
    }
    refuse(read, Status::Failed, QStringLiteral("it changed each time it was looked at"));
    return -1;
}

// `path`'s folder judged, for the readers at a path.
template<typename Use>
RegularFileRead inOwnFolder(const QString &path, Use use)
{
    const QFileInfo file(path);
    const OwnFolder folder = OwnFolder::find(QDir::cleanPath(file.absolutePath()));
    if (folder)
        return use(folder, file.fileName());
    RegularFileRead read;
    if (folder.state() == OwnFolder::State::Missing)
        failed(read, ENOENT);
    else
        refuse(read, folder.state() == OwnFolder::State::OtherUsers ? RegularFileRead::Status::OtherUsers
                                                                   : RegularFileRead::Status::Failed,
               folder.refusal());
    return read;
}

} // namespace

RegularFileRead readOwnFile(const OwnFolder &folder, const QString &name, qint64 maxSize)
{
    RegularFileRead read;
    const Descriptor file(openOwn(folder, name, maxSize, true, read));
    if (file.get() >= 0)
        readAll(file.get(), maxSize, read);
    return read;
}

RegularFileRead openOwnFile(const OwnFolder &folder, const QString &name, qint64 maxSize, QFile &file)
{
    RegularFileRead read;
    const int fd = openOwn(folder, name, maxSize, true, read);
    if (fd >= 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(read, RegularFileRead::Status::Failed, file.errorString());
    }
    return read;
}

RegularFileRead statOwnFile(const OwnFolder &folder, const QString &name)
{
    RegularFileRead read;
    openOwn(folder, name, 0, false, read);
    return read;
}

RegularFileRead readOwnFile(const QString &path, qint64 maxSize)
{
    return inOwnFolder(path, [maxSize](const OwnFolder &folder, const QString &name) {
        return readOwnFile(folder, name, maxSize);
    });
}

RegularFileRead openOwnFile(const QString &path, qint64 maxSize, QFile &file)
{
    return inOwnFolder(path, [maxSize, &file](const OwnFolder &folder, const QString &name) {
        return openOwnFile(folder, name, maxSize, file);
    });
}

RegularFileRead statOwnFile(const QString &path)
{
    return inOwnFolder(path, [](const OwnFolder &folder, const QString &name) { return statOwnFile(folder, name); });
}

bool removeOwnFile(const OwnFolder &folder, const QString &name, QString *error)
{
    const auto refused = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray entry = QFile::encodeName(name);
    struct stat status {};
    if (folder.descriptor() < 0)
        return refused(folder.refusal());
    if (entry.isEmpty() || entry.contains('/') || entry == "." || entry == "..")
        return refused(QStringLiteral("it is no name of a file"));
    if (::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return refused(errno == ENOENT ? QString() : errnoText(errno));
    if (S_ISDIR(status.st_mode))
        return refused(QStringLiteral("a folder is in its place"));
    // Put there while the folder stood open to others: theirs to remove.
    if (status.st_uid != ::geteuid())
        return refused(S_ISLNK(status.st_mode) ? QStringLiteral("it is a link of another user's")
                                                : QStringLiteral("it is owned by another user"));
    if (::unlinkat(folder.descriptor(), entry.constData(), 0) != 0)
        return refused(errno == ENOENT ? QString() : errnoText(errno));
    return true;
}

bool removeOwnFile(const QString &path, QString *error)
{
    const QFileInfo file(path);
    const OwnFolder folder = OwnFolder::find(QDir::cleanPath(file.absolutePath()));
    if (!folder) {
        if (error)
            *error = folder.state() == OwnFolder::State::Missing ? QString() : folder.refusal();
        return false;
    }
    return removeOwnFile(folder, file.fileName(), error);
}

QStringList ownFolderEntries(const OwnFolder &folder, bool folders)
{
    QStringList names;
    if (folder.descriptor() < 0)
        return names;
    const int listed = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return names;
    DIR *entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return names;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = ::fstatat(listed, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        if (folders || !isFolder)
            names.append(QFile::decodeName(name));
    }
    ::closedir(entries);
    return names;
}

namespace {

QString strayKind(const struct stat &status)
{
    const QString whose = status.st_uid == ::geteuid() ? QStringLiteral("this user's") : QStringLiteral("another user's");
    const QString kind = S_ISLNK(status.st_mode)    ? QStringLiteral("link")
                         : S_ISFIFO(status.st_mode) ? QStringLiteral("FIFO")
                         : S_ISSOCK(status.st_mode) ? QStringLiteral("socket")
                         : S_ISREG(status.st_mode)  ? QStringLiteral("file")
                                                    : QStringLiteral("device");
    return whose + u' ' + kind;
}

} // namespace

StrayPutAside putAsideStray(const OwnFolder &folder, const QString &name)
{
    StrayPutAside stray;
    const QByteArray entry = QFile::encodeName(name);
    const QString path = QDir(folder.path()).filePath(name);
    struct stat status {};
    if (folder.descriptor() < 0) {
        stray.status = StrayPutAside::Status::Failed;
        stray.error = folder.refusal();
        return stray;
    }
    if (::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
        || (S_ISREG(status.st_mode) && status.st_uid == ::geteuid()))
        return stray;
    stray.what = strayKind(status);
    if (S_ISDIR(status.st_mode)) {
        // Whatever is in it may be the user's: neither moved nor looked into.
        stray.status = StrayPutAside::Status::Failed;
        stray.folder = true;
        stray.what = QStringLiteral("a folder");
        stray.error = QStringLiteral("a folder is in its place");
        return stray;
    }
    // The folder is this user's: another user's entry in it is renamed or
    // removed as any, without being opened.
    constexpr int kMaxKeptNames = 100;
    for (int number = 1; number <= kMaxKeptNames; ++number) {
        const QString kept = number == 1 ? name + QStringLiteral(".refused")
                                         : name + QStringLiteral(".refused.%1").arg(number);
        if (::renameat2(folder.descriptor(), entry.constData(), folder.descriptor(),
                        QFile::encodeName(kept).constData(), RENAME_NOREPLACE)
            == 0) {
            stray.status = StrayPutAside::Status::PutAside;
            stray.kept = kept;
            qCWarning(lcOwnFiles).noquote() << QStringLiteral("Put aside %1, %2 at the place of a file of the "
                                                              "program's own: kept as %3, and a file of this "
                                                              "user's made there")
                                                   .arg(path, stray.what, kept);
            return stray;
        }
        if (errno != EEXIST)
            break;
    }
    if (errno == EEXIST || errno == EINVAL) {
        if (::unlinkat(folder.descriptor(), entry.constData(), 0) == 0) {
            stray.status = StrayPutAside::Status::Removed;
            qCWarning(lcOwnFiles).noquote() << QStringLiteral("Removed %1, %2 at the place of a file of the "
                                                              "program's own: no free name to keep it by")
                                                   .arg(path, stray.what);
            return stray;
        }
    }
    stray.status = errno == ENOENT ? StrayPutAside::Status::None : StrayPutAside::Status::Failed;
    stray.error = errnoText(errno);
    if (stray.status == StrayPutAside::Status::Failed)
        qCWarning(lcOwnFiles).noquote() << QStringLiteral("Cannot put aside %1, %2 at the place of a file of the "
                                                          "program's own - %3")
                                               .arg(path, stray.what, stray.error);
    return stray;
}

} // namespace CommonUtils

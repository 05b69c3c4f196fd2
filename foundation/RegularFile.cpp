#include "foundation/RegularFile.h"

#include "foundation/EntryRename.h"
#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"
#include "foundation/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
                         : S_ISREG(status.st_mode)  ? (status.st_nlink > 1 ? QStringLiteral("file with other names")
                                                                             : QStringLiteral("file"))
                         : S_ISDIR(status.st_mode)  ? QStringLiteral("folder")
                                                    : QStringLiteral("device");
    return whose + u' ' + kind;
}

bool isOwnRegular(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// A lock is written into: a file with another name too (a hard link to the
// user's notes) would be written through, so only a file named once is one.
bool isOwnLock(const struct stat &status)
{
    return isOwnRegular(status) && status.st_nlink <= 1;
}

// Whatever is in it may be the user's: neither moved nor looked into.
bool isOwnFolder(const struct stat &status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

bool sameEntry(const struct stat &first, const struct stat &second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

StrayPutAside ownFolderInTheWay()
{
    StrayPutAside stray;
    stray.status = StrayPutAside::Status::Failed;
    stray.folder = true;
    stray.what = QStringLiteral("a folder");
    stray.error = QStringLiteral("a folder is in its place");
    return stray;
}

// `from` of `folder`, which `status` tells (a stray found at `name`, or put
// out of its way under `from`), renamed to "<name>.refused" (then
// ".refused.2" and on), or where no such name is free removed or left as
// `unkept` says, and said. The folder is this user's: another user's entry
// in it is renamed or removed as any, without being opened; of another
// user's folder only its own entry moves. Nothing that holds anything is
// ever removed: a file with content, or a folder with anything in it,
// stays where no name is free.
StrayPutAside keepAside(const OwnFolder &folder, const QByteArray &from, const QString &name, const struct stat &status,
                        UnkeptStray unkept = UnkeptStray::Removed)
{
    StrayPutAside stray;
    stray.what = strayKind(status);
    stray.folder = S_ISDIR(status.st_mode);
    const QString path = QDir(folder.path()).filePath(name);
    constexpr int kMaxKeptNames = 100;
    int error = 0;
    for (int number = 1; number <= kMaxKeptNames; ++number) {
        const QString kept = number == 1 ? name + QStringLiteral(".refused")
                                         : name + QStringLiteral(".refused.%1").arg(number);
        if (renameNoReplace(folder.descriptor(), from.constData(), folder.descriptor(),
                            QFile::encodeName(kept).constData())
            == 0) {
            stray.status = StrayPutAside::Status::PutAside;
            stray.kept = kept;
            qCWarning(lcOwnFiles).noquote() << QStringLiteral("Put aside %1, %2 at the place of a file of the "
                                                              "program's own: kept as %3, and a file of this "
                                                              "user's made there")
                                                   .arg(path, stray.what, kept);
            return stray;
        }
        error = errno;
        if (error != EEXIST)
            break;
    }
    if (error == EEXIST && unkept == UnkeptStray::Removed) {
        // Looked at again just before: what holds anything is never removed.
        struct stat now {};
        if (::fstatat(folder.descriptor(), from.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
            error = errno;
        } else if (sameEntry(now, status) && !(S_ISREG(now.st_mode) && now.st_size > 0)) {
            if (::unlinkat(folder.descriptor(), from.constData(), stray.folder ? AT_REMOVEDIR : 0) == 0) {
                stray.status = StrayPutAside::Status::Removed;
                qCWarning(lcOwnFiles).noquote() << QStringLiteral("Removed %1, %2 at the place of a file of the "
                                                                  "program's own, which held nothing: no free name "
                                                                  "to keep it by")
                                                       .arg(path, stray.what);
                return stray;
            }
            // A folder with anything in it stays.
            if (errno != ENOTEMPTY && errno != EEXIST)
                error = errno;
        }
    }
    stray.status = error == ENOENT ? StrayPutAside::Status::None : StrayPutAside::Status::Failed;
    stray.error = error == EEXIST ? QStringLiteral("no free name to keep it by") : errnoText(error);
    if (stray.status == StrayPutAside::Status::Failed)
        qCWarning(lcOwnFiles).noquote() << QStringLiteral("Cannot put aside %1, %2 at the place of a file of the "
                                                          "program's own - %3: it is left there, and the place "
                                                          "is not used")
                                               .arg(path, stray.what, stray.error);
    return stray;
}

} // namespace

namespace {

// What lies at `name`, unless `isKept` takes it, put aside as putAsideStray says.
StrayPutAside putAsideUnless(const OwnFolder &folder, const QString &name, UnkeptStray unkept,
                             bool (*isKept)(const struct stat &))
{
    const QByteArray entry = QFile::encodeName(name);
    struct stat status {};
    if (folder.descriptor() < 0) {
        StrayPutAside stray;
        stray.status = StrayPutAside::Status::Failed;
        stray.error = folder.refusal();
        return stray;
    }
    if (::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || isKept(status))
        return {};
    if (isOwnFolder(status))
        return ownFolderInTheWay();
    return keepAside(folder, entry, name, status, unkept);
}

} // namespace

StrayPutAside putAsideStray(const OwnFolder &folder, const QString &name, UnkeptStray unkept)
{
    return putAsideUnless(folder, name, unkept, isOwnRegular);
}

StrayPutAside clearSocketPlace(const OwnFolder &folder, const QString &name)
{
    const QByteArray entry = QFile::encodeName(name);
    struct stat status {};
    if (folder.descriptor() < 0 || ::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return putAsideStray(folder, name);
    if (S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid()) {
        // What a run before bound there: nothing in it to keep.
        StrayPutAside stray;
        if (::unlinkat(folder.descriptor(), entry.constData(), 0) != 0 && errno != ENOENT) {
            stray.status = StrayPutAside::Status::Failed;
            stray.what = strayKind(status);
            stray.error = errnoText(errno);
        }
        return stray;
    }
    if (isOwnFolder(status))
        return ownFolderInTheWay();
    // The user's own file too: a bind would fail on it, a rename replace it.
    return keepAside(folder, entry, name, status, UnkeptStray::Left);
}

namespace {

constexpr int kLockFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Looked at again: what lay there went or changed meanwhile.
constexpr int kChanged = -2;

// A lock file of this user's that this user may not open: no holder can
// have it, so it is made openable again, through a descriptor of the file
// itself (never its path, which may be swapped meanwhile), and opened. The
// descriptor, kChanged where it is no longer a lock of this user's alone
// (linked meanwhile), or -1 with errno set.
int openMadeOpenable(int folder, const char *name)
{
    const int file = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return -1;
    struct stat found {};
    if (::fstat(file, &found) != 0 || !isOwnLock(found)) {
        ::close(file);
        return isOwnRegular(found) ? kChanged : -1;
    }
    const bool made = chmodDescriptor(file, 0600);
    const int error = errno;
    ::close(file);
    if (!made) {
        errno = error;
        return -1;
    }
    return ::openat(folder, name, kLockFlags);
}

// The user's own file `name` of `folder`, which `seen` tells, opened: the
// descriptor, kChanged where another lies there by now, or -1 with `lock`
// saying why.
int openOwnLock(const OwnFolder &folder, const QByteArray &name, const struct stat &seen, OwnLockFile &lock)
{
    int fd = ::openat(folder.descriptor(), name.constData(), kLockFlags);
    if (fd < 0 && errno == EACCES) {
        const int opened = openMadeOpenable(folder.descriptor(), name.constData());
        if (opened == kChanged)
            return kChanged;
        fd = opened;
    }
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO)
            return kChanged;
        lock.error = errnoText(errno);
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        lock.error = errnoText(errno);
        ::close(fd);
        return -1;
    }
    // Only what was judged this user's own lock is taken: one linked
    // meanwhile is judged again, before anything is changed in it.
    if (!sameEntry(opened, seen) || !isOwnLock(opened)) {
        ::close(fd);
        return kChanged;
    }
    if ((opened.st_mode & 0077) != 0 && ::fchmod(fd, 0600) != 0) {
        lock.error = errnoText(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// The user's own file at `name` that has other names too, which `seen`
// tells, opened where a live holder flocks it: a lock that gained a name
// while held (a hard-link snapshot of the home) stays its holder's, never
// put aside under it, and is never written through. kChanged where another
// lies there by now, or it has one name again; -1 where nobody holds it.
int openHeldLinkedLock(int folder, const QByteArray &name, const struct stat &seen)
{
    const int fd = ::openat(folder, name.constData(), kLockFlags);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP || errno == ENXIO ? kChanged : -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !sameEntry(opened, seen) || !isOwnRegular(opened)) {
        ::close(fd);
        return kChanged;
    }
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK)
        return fd;
    ::close(fd);
    return opened.st_nlink > 1 ? -1 : kChanged;
}

// A new file of this user's, 0600, under a name of its own beside `name`;
// held by a flock of its own until it is handed over.
int makeAside(const OwnFolder &folder, const QByteArray &name, QByteArray &aside, OwnLockFile &lock)
{
    for (int tries = 0; tries < 10; ++tries) {
        aside = '.' + name + ".new-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::openat(folder.descriptor(), aside.constData(), kLockFlags | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    lock.error = errnoText(errno);
    return -1;
}

// A new file of this user's put in the place of the stray at `name` in one
// step (exchanged with it), so that nothing of another user's can come
// between the put-aside and the open; what it took the place of then kept
// aside as putAsideStray keeps it. kChanged where the user's own came there
// meanwhile: that one is judged again.
int replaceStray(const OwnFolder &folder, const QString &name, OwnLockFile &lock)
{
    const int at = folder.descriptor();
    const QByteArray entry = QFile::encodeName(name);
    QByteArray aside;
    const int fd = makeAside(folder, entry, aside, lock);
    if (fd < 0)
        return -1;
    const auto dropAside = [&] {
        ::unlinkat(at, aside.constData(), 0);
        ::close(fd);
    };
    if (exchangeEntries(at, aside.constData(), entry.constData()) != 0) {
        const int error = errno;
        dropAside();
        if (error == ENOENT)
            return kChanged;
        // No exchange on this file system: put aside, then made new, where
        // only a file made now is taken.
        if (isFlagRefused(error)) {
            lock.stray = putAsideUnless(folder, name, UnkeptStray::Removed, isOwnLock);
            return lock.stray ? kChanged : -1;
        }
        lock.error = errnoText(error);
        return -1;
    }
    struct stat displaced {};
    if (::fstatat(at, aside.constData(), &displaced, AT_SYMLINK_NOFOLLOW) != 0) {
        // Taken away from there meanwhile: nothing is left to keep aside.
        ::flock(fd, LOCK_UN);
        return fd;
    }
    if (isOwnLock(displaced) || isOwnFolder(displaced)) {
        // The user's own came there after the look (another start of theirs
        // made its lock): given back as it was. The file made here was
        // locked throughout, so nobody took it for theirs meanwhile.
        exchangeEntries(at, aside.constData(), entry.constData());
        dropAside();
        return kChanged;
    }
    lock.stray = keepAside(folder, aside, name, displaced);
    if (!lock.stray) {
        // Where it cannot be kept aside, it is left at its place, as found.
        exchangeEntries(at, aside.constData(), entry.constData());
        dropAside();
        return -1;
    }
    ::flock(fd, LOCK_UN);
    return fd;
}

} // namespace

OwnLockFile openOwnLockFile(const OwnFolder &folder, const QString &name)
{
    OwnLockFile lock;
    const int at = folder.descriptor();
    const QByteArray entry = QFile::encodeName(name);
    if (at < 0) {
        lock.error = folder.refusal();
        return lock;
    }
    // A folder its user made read-only gets nothing new, from root neither,
    // and what lies in it stays.
    const bool mayChange = (folder.mode() & S_IWUSR) != 0;
    for (int tries = 0; tries < 5; ++tries) {
        struct stat seen {};
        int fd = -1;
        if (::fstatat(at, entry.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                lock.error = errnoText(errno);
                return lock;
            }
            if (!mayChange) {
                lock.error = QStringLiteral("its folder is read-only");
                return lock;
            }
            // Only a file made now: one put there meanwhile is judged.
            fd = ::openat(at, entry.constData(), kLockFlags | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno != EEXIST) {
                lock.error = errnoText(errno);
                return lock;
            }
            fd = fd < 0 ? kChanged : fd;
        } else if (isOwnLock(seen)) {
            fd = openOwnLock(folder, entry, seen, lock);
        } else if (const int held = isOwnRegular(seen) ? openHeldLinkedLock(at, entry, seen) : -1; held != -1) {
            fd = held;
        } else if (isOwnFolder(seen)) {
            lock.stray = ownFolderInTheWay();
            lock.error = lock.stray.error;
            return lock;
        } else if (!mayChange) {
            lock.error = S_ISREG(seen.st_mode) ? QStringLiteral("it is owned by another user")
                                               : QStringLiteral("it is not a regular file");
            return lock;
        } else {
            fd = replaceStray(folder, name, lock);
        }
        if (fd >= 0) {
            lock.fd = fd;
            return lock;
        }
        if (fd != kChanged) {
            if (lock.error.isEmpty())
                lock.error = lock.stray.error;
            return lock;
        }
    }
    lock.error = QStringLiteral("it changed each time it was looked at");
    return lock;
}

} // namespace CommonUtils

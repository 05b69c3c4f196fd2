#include "foundation/SaveFile.h"

#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

NV_LOGGING_CATEGORY(lcSaveFile, "common.savefile")

namespace CommonUtils {

namespace {

constexpr QLatin1StringView kMark(".tvsave-");
constexpr int kSuffixLength = 6;
// A name longer than a folder entry takes is cut: the mark and suffix stay.
constexpr qsizetype kMaxNameBytes = 255;

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    if (permissions & QFileDevice::ReadOwner)
        mode |= S_IRUSR;
    if (permissions & QFileDevice::WriteOwner)
        mode |= S_IWUSR;
    if (permissions & QFileDevice::ExeOwner)
        mode |= S_IXUSR;
    if (permissions & QFileDevice::ReadGroup)
        mode |= S_IRGRP;
    if (permissions & QFileDevice::WriteGroup)
        mode |= S_IWGRP;
    if (permissions & QFileDevice::ExeGroup)
        mode |= S_IXGRP;
    if (permissions & QFileDevice::ReadOther)
        mode |= S_IROTH;
    if (permissions & QFileDevice::WriteOther)
        mode |= S_IWOTH;
    if (permissions & QFileDevice::ExeOther)
        mode |= S_IXOTH;
    return mode;
}

QString leftoverName(const QString &target)
{
    QString suffix;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = 0; i < kSuffixLength; ++i)
        suffix.append(QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]));
    QString base = target;
    const qsizetype fixed = 1 + kMark.size() + kSuffixLength;
    while (QFile::encodeName(base).size() + fixed > kMaxNameBytes)
        base.chop(1);
    return u'.' + base + kMark + suffix;
}

// Why an existing regular file `name` of the folder `folder` is not to be
// replaced, 0 where it may be: the replace needs only the folder's write
// permission, so the file's own is asked for here. Root may write any file;
// a file without a write permission for anyone is one its user made
// read-only, for root too.
int replaceRefusal(int folder, const QByteArray &name, const struct stat &existing)
{
    // Another cause (a program running from it) is the replace's to judge.
    if (::faccessat(folder, name.constData(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
    return (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// Why no file is to be made in the folder `folder` (a descriptor of it), 0
// where one may be: one its user cannot write, or one without a write
// permission for anyone, which its user made read-only, for root too.
int folderRefusal(int folder)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode))
        return 0;
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

int openFolder(const QString &folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int duplicate(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// The refusal as a save tells it: `what` is "the file" or "its folder".
QString refusalText(const QString &what, int refusal)
{
    return refusal == EACCES || refusal == EPERM ? QStringLiteral("%1 is read-only").arg(what)
                                                 : QStringLiteral("cannot write %1: %2").arg(what, errnoText(refusal));
}

// The umask the program was started with, for the programs it starts; none
// before keepOwnerAccessUnderUmask.
constexpr mode_t kNoUmask = mode_t(-1);
mode_t startUmask = kNoUmask;

bool writeAll(int fd, const char *data, qint64 size, int &error)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (written == 0) {
            error = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

// Folders made missing on the way to a file are the user's alone, as the
// data folders are at a start.
bool makePrivateFolders(const QString &folder, QString &error)
{
    const OwnFolder made = OwnFolder::make(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (made)
        return true;
    error = made.refusal();
    errno = made.errorCode();
    return false;
}

SaveFile::SaveFile(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
{
}

SaveFile::~SaveFile()
{
    discard();
}

QString SaveFile::fileName() const
{
    return m_path;
}

void SaveFile::setPermissions(QFileDevice::Permissions permissions)
{
    m_permissions = permissions;
}

void SaveFile::setSynced(bool synced)
{
    m_synced = synced;
}

void SaveFile::setAnyUsersFolder(bool any)
{
    m_anyUsersFolder = any;
}

bool SaveFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly) || (mode & (Append | NewOnly | ExistingOnly))) {
        setErrorString(QStringLiteral("a save file opens for writing only"));
        return false;
    }
    discard();
    m_error = 0;
    m_fileReadOnly = false;
    m_replaced.clear();
    const QString folder = QFileInfo(m_path).path();
    const OwnFolder own = OwnFolder::make(folder);
    // Another user's folder that lies there is told after a read-only one,
    // which its user sees.
    const bool othersFolder = own.state() == OwnFolder::State::OtherUsers && QFileInfo(folder).isDir();
    if (!own && !othersFolder) {
        m_error = own.errorCode() ? own.errorCode() : EIO;
        setErrorString(own.refusal());
        return false;
    }
    const bool placed = own ? placeInOwnFolder(own) : placeAnywhere(folder);
    if (!placed) {
        if (m_error == 0)
            fail(QStringLiteral("cannot open its folder"), errno ? errno : EIO);
        discard();
        return false;
    }
    // The folder is judged before the file: a read-only file in a folder
    // that takes none is the folder's failure.
    if (refusesTarget()) {
        discard();
        return false;
    }
    if (!own && !m_anyUsersFolder) {
        m_error = own.errorCode();
        setErrorString(own.refusal());
        discard();
        return false;
    }
    // Unnamed until the replace, so that nothing is left of a save killed
    // while it writes. A new file's permissions are those asked for under
    // the umask, as a plain create makes them.
    const mode_t created = modeOf(m_permissions);
    int fd = ::openat(m_folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, created);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)) {
        // A file system without unnamed files: a named one, locked at once.
        for (int tries = 0; tries < 100 && fd < 0; ++tries) {
            const QByteArray name = QFile::encodeName(leftoverName(QFile::decodeName(m_name)));
            fd = ::openat(m_folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, created);
            if (fd >= 0) {
                ::flock(fd, LOCK_EX | LOCK_NB);
                m_namedTemporary = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    if (fd < 0) {
        m_error = errno;
        setErrorString(QStringLiteral("cannot make a file in %1 - %2").arg(m_folderPath, errnoText(errno)));
        discard();
        return false;
    }
    // Held to the end: a leftover whose lock is free is one no save writes.
    ::flock(fd, LOCK_EX | LOCK_NB);
    m_fd = fd;
    return QIODevice::open(WriteOnly | Unbuffered);
}

// The place in a folder of this user's own: a link of this user's there to
// a file of this user's, in a folder of theirs, stays a link, and that file
// is what is saved, in its own folder, as an editor saves it; a link there
// to anything else but a file, or round in a circle, is replaced itself.
// Another user's file or link there is never followed nor written: the
// save puts the user's own file in its place. A link of this user's that
// leads into a folder not theirs, or to another user's file, is refused.
bool SaveFile::placeInOwnFolder(const OwnFolder &own)
{
    const QByteArray name = QFile::encodeName(QFileInfo(m_path).fileName());
    const OwnFilePlace place = OwnFilePlace::find(own, name);
    const auto here = [&] {
        m_folderFd = duplicate(own.descriptor());
        m_folderPath = own.path();
        m_name = name;
        return m_folderFd >= 0;
    };
    const auto refused = [this](const QString &why, int code) {
        m_error = code;
        setErrorString(why);
        return false;
    };
    const bool linked = place.links() > 0;
    switch (place.found()) {
    case OwnFilePlace::Found::Nothing:
        break;
    case OwnFilePlace::Found::Entry:
        if (linked && !S_ISREG(place.status().st_mode))
            return here();
        if (S_ISREG(place.status().st_mode) && place.status().st_uid != ::geteuid()) {
            if (linked)
                return refused(QStringLiteral("its link leads to a file of another user's"), EPERM);
            // Put there while the folder stood open to others.
            if (!m_anyUsersFolder)
                m_replaced = QStringLiteral("another user's file");
        }
        break;
    case OwnFilePlace::Found::OtherUsersLink:
        if (linked)
            return refused(QStringLiteral("its link leads to a link of another user's"), EPERM);
        m_replaced = QStringLiteral("another user's link");
        return here();
    case OwnFilePlace::Found::Unreachable:
        if (place.errorCode() == ELOOP)
            return here();
        return refused(place.error(), place.folderMissing() ? ENOENT : place.errorCode());
    }
    m_folderFd = duplicate(place.descriptor());
    m_folderPath = place.folderPath();
    m_name = place.name();
    return m_folderFd >= 0;
}

// The place in a folder the user hands the file on in (setAnyUsersFolder):
// only a link of this user's to a regular file of theirs is followed, any
// other link at the place is replaced itself.
bool SaveFile::placeAnywhere(const QString &folder)
{
    const QString place = QDir::cleanPath(QFileInfo(folder).absoluteFilePath() + u'/' + QFileInfo(m_path).fileName());
    QString at = place;
    for (int depth = 0; depth < 40; ++depth) {
        const QByteArray name = QFile::encodeName(at);
        struct stat link {};
        struct stat target {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != ::geteuid()
            || ::stat(name.constData(), &target) != 0 || !S_ISREG(target.st_mode) || target.st_uid != ::geteuid())
            break;
        const QString next = QFileInfo(at).symLinkTarget();
        if (next.isEmpty())
            break;
        at = QDir::cleanPath(next);
    }
    // A chain of this user's links that ends in one not followed: the first
    // link is replaced itself.
    if (QFileInfo(at).isSymLink())
        at = place;
    m_folderPath = QFileInfo(at).path();
    m_name = QFile::encodeName(QFileInfo(at).fileName());
    m_folderFd = openFolder(m_folderPath);
    return m_folderFd >= 0;
}

bool SaveFile::commit()
{
    if (!isOpen() || m_fd < 0) {
        if (m_error == 0)
            setErrorString(QStringLiteral("the save file is not open"));
        discard();
        return false;
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    // Made read-only while it was written: still left as it is.
    if (refusesTarget()) {
        discard();
        return false;
    }
    struct stat existing {};
    // A file of this user's replaced keeps its own permissions, unless an
    // earlier version left it writable by others: then, and for what
    // another user left at the place, those asked for.
    const bool keep = ::fstatat(m_folderFd, m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(existing.st_mode) && existing.st_uid == ::geteuid() && (existing.st_mode & 022) == 0;
    if (keep && ::fchmod(m_fd, existing.st_mode & 07777) != 0) {
        fail(QStringLiteral("cannot set its permissions"), errno);
        discard();
        return false;
    }
    if (m_synced && ::fsync(m_fd) != 0) {
        fail(QStringLiteral("cannot write it to the disk"), errno);
        discard();
        return false;
    }
    if (m_namedTemporary.isEmpty()) {
        // Named for the replace only; locked, since the lock came with the file.
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int tries = 0; tries < 100 && m_namedTemporary.isEmpty(); ++tries) {
            const QByteArray name = QFile::encodeName(leftoverName(QFile::decodeName(m_name)));
            if (::linkat(AT_FDCWD, procPath.constData(), m_folderFd, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_namedTemporary = name;
            else if (errno != EEXIST)
                break;
        }
        if (m_namedTemporary.isEmpty()) {
            fail(QStringLiteral("cannot name it"), errno ? errno : EEXIST);
            discard();
            return false;
        }
    }
    if (::renameat(m_folderFd, m_namedTemporary.constData(), m_folderFd, m_name.constData()) != 0) {
        fail(QStringLiteral("cannot put it in place"), errno);
        discard();
        return false;
    }
    m_namedTemporary.clear();
    if (m_synced) {
        // The replace itself made lasting; the data already is, so a folder
        // that cannot be synced takes nothing back.
        const int folderFd = ::openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd >= 0) {
            ::fsync(folderFd);
            ::close(folderFd);
        }
    }
    const int fd = m_fd;
    m_fd = -1;
    QIODevice::close();
    if (::close(fd) != 0 && errno != EINTR)
        qCWarning(lcSaveFile).noquote() << "Closing" << m_path << "after its save -" << errnoText(errno);
    discard();
    return true;
}

void SaveFile::cancelWriting()
{
    discard();
}

int SaveFile::errorCode() const
{
    return m_error;
}

bool SaveFile::lackedRoom() const
{
    return m_error == ENOSPC || m_error == EFBIG || m_error == EDQUOT;
}

bool SaveFile::fileReadOnly() const
{
    return m_fileReadOnly;
}

bool SaveFile::isSequential() const
{
    return false;
}

bool SaveFile::seek(qint64 pos)
{
    if (m_fd < 0 || pos < 0 || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(pos);
}

qint64 SaveFile::size() const
{
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        return 0;
    return qint64(status.st_size);
}

void SaveFile::close()
{
    // Closing is no commit: what was written is dropped.
    discard();
}

qint64 SaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_error != 0)
        return -1;
    int error = 0;
    if (!writeAll(m_fd, data, size, error)) {
        fail(QStringLiteral("cannot write it"), error);
        return -1;
    }
    return size;
}

bool SaveFile::refusesTarget()
{
    if (const int refusal = folderRefusal(m_folderFd)) {
        m_error = refusal;
        setErrorString(refusalText(QStringLiteral("its folder"), refusal));
        return true;
    }
    struct stat existing {};
    if (::fstatat(m_folderFd, m_name.constData(), &existing, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(existing.st_mode))
        return false;
    // What another user left in a folder of this user's own is replaced
    // whatever its mode; a file the user hands on is theirs to judge.
    if (existing.st_uid != ::geteuid() && !m_replaced.isEmpty())
        return false;
    const int refusal = replaceRefusal(m_folderFd, m_name, existing);
    if (refusal == 0)
        return false;
    m_error = refusal;
    m_fileReadOnly = refusal == EACCES || refusal == EPERM;
    setErrorString(m_fileReadOnly
                           ? QStringLiteral("the file is read-only")
                           : QStringLiteral("cannot write it: %1").arg(errnoText(refusal)));
    return true;
}

SaveResult folderTakesSaves(const QString &folder)
{
    SaveResult result;
    const int fd = openFolder(folder);
    if (fd < 0)
        return result;
    if (const int refusal = folderRefusal(fd)) {
        result.error = refusalText(QStringLiteral("its folder"), refusal);
        result.code = refusal;
    }
    ::close(fd);
    return result;
}

void SaveFile::fail(const QString &what, int error)
{
    if (m_error != 0)
        return;
    m_error = error;
    setErrorString(QStringLiteral("%1: %2").arg(what, errnoText(error)));
}

void SaveFile::discard()
{
    if (!m_namedTemporary.isEmpty()) {
        ::unlinkat(m_folderFd, m_namedTemporary.constData(), 0);
        m_namedTemporary.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_folderFd >= 0) {
        ::close(m_folderFd);
        m_folderFd = -1;
    }
    if (isOpen())
        QIODevice::close();
}

QString SaveFile::replacedOtherUsers() const
{
    return m_replaced;
}

SaveResult saveFile(const QString &path, QByteArrayView bytes, QFileDevice::Permissions permissions, bool synced)
{
    SaveFile file(path);
    file.setPermissions(permissions);
    file.setSynced(synced);
    SaveResult result;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit()) {
        result.replaced = file.replacedOtherUsers();
        return result;
    }
    result.error = file.errorString();
    result.code = file.errorCode();
    result.lackedRoom = file.lackedRoom();
    if (result.error.isEmpty())
        result.error = QStringLiteral("unknown error");
    return result;
}

namespace {

// The write that raised it fails on its own: EFBIG past the file size
// limit, EPIPE to a reader that has gone.
void onWriteSignal(int)
{
}

void failWritesOn(int signal)
{
    struct sigaction action {};
    action.sa_handler = onWriteSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void keepOwnerAccessUnderUmask()
{
    const mode_t given = ::umask(0);
    ::umask(given & 077);
    if (startUmask != kNoUmask)
        return;
    startUmask = given;
    // A program started by a fork (QProcess::startDetached, the desktop's
    // opener of files and links) gets the user's own umask back;
    // QProcess::start does not fork, and needs restoreStartUmask as its
    // child modifier.
    ::pthread_atfork(nullptr, nullptr, restoreStartUmask);
}

void restoreStartUmask()
{
    if (startUmask != kNoUmask)
        ::umask(startUmask);
}

void failWritesPastFileSizeLimit()
{
    failWritesOn(SIGXFSZ);
}

void failWritesToGoneReaders()
{
    failWritesOn(SIGPIPE);
}

void openClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free descriptor: this one, the lower ones being open.
        // Without close-on-exec: a program started later gets its standard
        // descriptors as every program does.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
            ::close(opened);
    }
}

bool isSaveLeftover(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.tvsave-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

int removeSaveLeftovers(const QString &folder)
{
    // Nothing is removed from a folder not this user's own, and all is done
    // through the folder judged.
    const OwnFolder own = OwnFolder::find(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (!own)
        return 0;
    const int at = own.descriptor();
    int removed = 0;
    for (const QString &name : ownFolderEntries(own)) {
        if (!isSaveLeftover(name))
            continue;
        const QByteArray entry = QFile::encodeName(name);
        const QString path = own.path() + u'/' + name;
        const int fd = ::openat(at, entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // A save that still runs holds its lock; one whose writer ended,
        // nobody. Another user's file by such a name is theirs.
        const bool ended = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid()
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                && ::fstatat(at, entry.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
                && named.st_ino == held.st_ino;
        if (ended && ::unlinkat(at, entry.constData(), 0) == 0) {
            ++removed;
            qCInfo(lcSaveFile).noquote() << "Removed the leftover of an interrupted save:" << path;
        } else if (ended) {
            qCWarning(lcSaveFile).noquote() << "Cannot remove the leftover of an interrupted save" << path << "-"
                                            << errnoText(errno);
        }
        ::close(fd);
    }
    return removed;
}

} // namespace CommonUtils

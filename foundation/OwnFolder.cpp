#include "foundation/OwnFolder.h"

#include "foundation/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommonUtils {

namespace {

// As many as the kernel follows on one path.
constexpr int kMaxLinks = 40;

int openFolderAt(int at, const char *name)
{
    return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

// One path walked folder by folder from "/", as the kernel would resolve
// it, with the real folders reached so far held open.
class FolderWalk
{
public:
    explicit FolderWalk(bool make)
        : m_make(make)
    {
    }
    ~FolderWalk()
    {
        for (const Step &step : std::as_const(m_stack))
            ::close(step.fd);
    }
    FolderWalk(const FolderWalk &) = delete;
    FolderWalk &operator=(const FolderWalk &) = delete;

    OwnFolder run(const QString &path, OwnFolder::OwnPlace place)
    {
        OwnFolder result;
        result.m_path = path;
        if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
            fail(OwnFolder::State::NotFolder, QStringLiteral("it is not an absolute path"), EINVAL);
        } else if (const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC); root < 0 || !push(root, "/")) {
            fail(OwnFolder::State::Failed, errnoText(errno), errno);
        } else {
            const QList<QByteArray> names = QFile::encodeName(QDir::cleanPath(path)).split('/');
            bool walked = true;
            for (qsizetype i = 0; walked && i < names.size(); ++i) {
                const bool last = i == names.size() - 1;
                if (last && place == OwnFolder::OwnPlace::LinkRefused && isLink(names[i]))
                    walked = fail(OwnFolder::State::OtherUsers, QStringLiteral("it is a symbolic link"), ELOOP);
                else
                    walked = step(names[i], last, nullptr);
            }
            if (walked && m_stack.constLast().owner != m_user)
                fail(OwnFolder::State::OtherUsers, QStringLiteral("it is owned by another user"), EPERM);
        }
        result.m_state = m_state;
        result.m_error = m_error;
        result.m_code = m_code;
        result.m_making = m_making;
        if (m_state == OwnFolder::State::Own) {
            const Step held = m_stack.takeLast();
            result.m_fd = held.fd;
            result.m_mode = held.mode & 07777;
        }
        return result;
    }

private:
    struct Step
    {
        int fd = -1;
        uid_t owner = 0;
        mode_t mode = 0;
        // This folder or one above it is this user's.
        bool belowOwn = false;
        // The real path, for the log.
        QByteArray path;
    };

    bool fail(OwnFolder::State state, const QString &error, int code)
    {
        m_state = state;
        m_error = error;
        m_code = code;
        return false;
    }

    QByteArray pathOf(const QByteArray &name) const
    {
        const QByteArray &folder = m_stack.constLast().path;
        return folder == "/" ? folder + name : folder + '/' + name;
    }

    // How a log line names what it is about: the folder asked for, or one
    // on the way to it.
    static QString named(const QByteArray &path, bool last)
    {
        return last ? QStringLiteral("it") : QStringLiteral("%1 on the way to it").arg(QFile::decodeName(path));
    }

    bool isLink(const QByteArray &name) const
    {
        struct stat status {};
        return ::fstatat(m_stack.constLast().fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
               && S_ISLNK(status.st_mode);
    }

    // Takes `fd`, a folder's, as the next one on the way.
    bool push(int fd, const QByteArray &path)
    {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) {
            ::close(fd);
            return false;
        }
        const bool belowOwn = (!m_stack.isEmpty() && m_stack.constLast().belowOwn) || status.st_uid == m_user;
        m_stack.append({fd, status.st_uid, status.st_mode, belowOwn, path});
        return true;
    }

    // `path` from the folder reached, or from "/" where it is absolute.
    bool walk(const QByteArray &path, const QString &link)
    {
        if (path.startsWith('/')) {
            while (m_stack.size() > 1)
                ::close(m_stack.takeLast().fd);
        }
        for (const QByteArray &name : path.split('/')) {
            if (!step(name, false, &link))
                return false;
        }
        return true;
    }

    // One name from the folder reached; `link` names the link being
    // followed, if any: nothing is made through it.
    bool step(const QByteArray &name, bool last, const QString *link)
    {
        if (name.isEmpty() || name == ".")
            return true;
        if (name == "..") {
            if (m_stack.size() > 1)
                ::close(m_stack.takeLast().fd);
            return true;
        }
        const QByteArray here = pathOf(name);
        // Made, or put in place of another, meanwhile: looked at again.
        for (int tries = 0; tries < 5; ++tries) {
            const Step &folder = m_stack.constLast();
            struct stat status {};
            if (::fstatat(folder.fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT)
                    return fail(OwnFolder::State::Failed,
                                QStringLiteral("cannot look at %1: %2").arg(QFile::decodeName(here), errnoText(errno)),
                                errno);
                if (link)
                    return fail(OwnFolder::State::NotFolder,
                                QStringLiteral("%1 is a link to nothing").arg(*link), ENOTDIR);
                if (!m_make)
                    return fail(OwnFolder::State::Missing, QStringLiteral("it is missing"), ENOENT);
                if (!makeIn(name, here))
                    return false;
                continue;
            }
            if (S_ISLNK(status.st_mode))
                return follow(name, here, status, last);
            if (!S_ISDIR(status.st_mode))
                return fail(OwnFolder::State::NotFolder,
                            last ? QStringLiteral("something else is in its place")
                                 : QStringLiteral("something else is in the place of %1").arg(QFile::decodeName(here)),
                            ENOTDIR);
            const int fd = openFolderAt(folder.fd, name.constData());
            if (fd < 0) {
                if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
                    continue;
                return fail(OwnFolder::State::Failed,
                            QStringLiteral("cannot open %1: %2").arg(QFile::decodeName(here), errnoText(errno)), errno);
            }
            const bool belowOwn = folder.belowOwn;
            if (!push(fd, here))
                continue;
            if (belowOwn && m_stack.constLast().owner != m_user)
                return fail(OwnFolder::State::OtherUsers,
                            QStringLiteral("%1 is owned by another user").arg(named(here, last && !link)), EPERM);
            return true;
        }
        return fail(OwnFolder::State::Failed,
                    QStringLiteral("%1 changed each time it was looked at").arg(QFile::decodeName(here)), EAGAIN);
    }

    bool follow(const QByteArray &name, const QByteArray &here, const struct stat &status, bool last)
    {
        const QString through = last ? QStringLiteral("it is a link") : QStringLiteral("it is reached through %1, a link")
                                                                             .arg(QFile::decodeName(here));
        if (status.st_uid != m_user && status.st_uid != 0)
            return fail(OwnFolder::State::OtherUsers, through + QStringLiteral(" of another user's"), EPERM);
        if (++m_links > kMaxLinks)
            return fail(OwnFolder::State::NotFolder, QStringLiteral("the links on the way to it go round in a circle"),
                        ELOOP);
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(m_stack.constLast().fd, name.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return fail(OwnFolder::State::Failed,
                        QStringLiteral("cannot read the link %1: %2")
                            .arg(QFile::decodeName(here), errnoText(length < 0 ? errno : ENAMETOOLONG)),
                        length < 0 ? errno : ENAMETOOLONG);
        target.truncate(length);
        // Below a folder of this user's, the link's own folder may be none
        // but this user's; elsewhere root's system folders are taken too.
        const bool belowOwn = m_stack.constLast().belowOwn;
        if (!walk(target, named(here, last)))
            return false;
        const uid_t owner = m_stack.constLast().owner;
        if (owner != m_user && (belowOwn || owner != 0))
            return fail(OwnFolder::State::OtherUsers, through + QStringLiteral(" to a folder of another user's"), EPERM);
        return true;
    }

    // A folder of this user's alone, whatever the umask, in the folder
    // reached: false, having failed, where it is not to be made there.
    bool makeIn(const QByteArray &name, const QByteArray &here)
    {
        m_making = true;
        const Step &folder = m_stack.constLast();
        const QString made = QFile::decodeName(here);
        const QString parent = QFile::decodeName(folder.path);
        // Made read-only by its user: left so, for root too; told first, as
        // the user sees it.
        if ((folder.mode & 0222) == 0)
            return fail(OwnFolder::State::Failed,
                        QStringLiteral("cannot make the folder %1 - %2 is read-only").arg(made, parent), EACCES);
        if (folder.owner != m_user && folder.owner != 0)
            return fail(OwnFolder::State::OtherUsers,
                        QStringLiteral("cannot make the folder %1 - %2 is another user's").arg(made, parent), EPERM);
        if (::mkdirat(folder.fd, name.constData(), 0700) != 0) {
            const int error = errno;
            if (error == EEXIST) {
                m_making = false;
                return true;
            }
            return fail(OwnFolder::State::Failed,
                        (error == EACCES || error == EPERM) && folder.owner == m_user
                            ? QStringLiteral("cannot make the folder %1 - %2 is read-only").arg(made, parent)
                            : QStringLiteral("cannot make the folder %1 - %2").arg(made, errnoText(error)),
                        error);
        }
        // A umask taking the owner's own bits took them from it too.
        const int fd = openFolderAt(folder.fd, name.constData());
        if (fd >= 0) {
            struct stat status {};
            if (::fstat(fd, &status) == 0 && status.st_uid == m_user && (status.st_mode & 07777) != 0700)
                chmodDescriptor(fd, 0700);
            ::close(fd);
        }
        m_making = false;
        return true;
    }

    const bool m_make;
    const uid_t m_user = ::geteuid();
    QList<Step> m_stack;
    int m_links = 0;
    OwnFolder::State m_state = OwnFolder::State::Own;
    QString m_error;
    int m_code = 0;
    bool m_making = false;
};

OwnFolder OwnFolder::find(const QString &path, OwnPlace place)
{
    return FolderWalk(false).run(path, place);
}

OwnFolder OwnFolder::make(const QString &path, OwnPlace place)
{
    return FolderWalk(true).run(path, place);
}

OwnFolder::OwnFolder(OwnFolder &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_state(other.m_state)
    , m_error(std::move(other.m_error))
    , m_code(other.m_code)
    , m_making(other.m_making)
    , m_mode(other.m_mode)
    , m_fd(std::exchange(other.m_fd, -1))
{
}

OwnFolder &OwnFolder::operator=(OwnFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_state = other.m_state;
        m_error = std::move(other.m_error);
        m_code = other.m_code;
        m_making = other.m_making;
        m_mode = other.m_mode;
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

OwnFolder::~OwnFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString OwnFolder::refusal() const
{
    if (m_state == State::Own)
        return {};
    return m_making ? m_error : QStringLiteral("cannot use the folder %1 - %2").arg(m_path, m_error);
}

bool OwnFolder::setMode(mode_t mode)
{
    if (m_fd < 0 || !chmodDescriptor(m_fd, mode))
        return false;
    m_mode = mode & 07777;
    return true;
}

OwnFilePlace OwnFilePlace::find(const OwnFolder &folder, const QByteArray &name)
{
    OwnFilePlace place(folder);
    place.m_name = name;
    const uid_t user = ::geteuid();
    while (true) {
        const int at = place.descriptor();
        if (at < 0 || name.isEmpty() || name.contains('/')) {
            place.m_found = Found::Unreachable;
            place.m_error = QStringLiteral("its folder is not a folder of this user's own");
            place.m_code = EPERM;
            return place;
        }
        if (::fstatat(at, place.m_name.constData(), &place.m_status, AT_SYMLINK_NOFOLLOW) != 0) {
            place.m_found = errno == ENOENT ? Found::Nothing : Found::Unreachable;
            place.m_code = errno;
            if (errno != ENOENT)
                place.m_error = QStringLiteral("cannot look at it: %1").arg(errnoText(errno));
            return place;
        }
        if (!S_ISLNK(place.m_status.st_mode)) {
            place.m_found = Found::Entry;
            return place;
        }
        if (place.m_status.st_uid != user) {
            place.m_found = Found::OtherUsersLink;
            return place;
        }
        const auto unreachable = [&place](const QString &why, int code) {
            place.m_found = Found::Unreachable;
            place.m_error = why;
            place.m_code = code;
            return std::move(place);
        };
        if (++place.m_links > kMaxLinks)
            return unreachable(QStringLiteral("the links at its place go round in a circle"), ELOOP);
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(at, place.m_name.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return unreachable(QStringLiteral("cannot read the link at its place: %1")
                                   .arg(errnoText(length < 0 ? errno : ENAMETOOLONG)),
                               length < 0 ? errno : ENAMETOOLONG);
        target.truncate(length);
        const QString named = QDir::cleanPath(target.startsWith('/') ? QFile::decodeName(target)
                                                                     : place.folderPath() + u'/' + QFile::decodeName(target));
        const QFileInfo file(named);
        const QByteArray fileName = QFile::encodeName(file.fileName());
        if (fileName.isEmpty() || fileName == "." || fileName == "..") {
            // A link to "/" or the like: no file of a folder.
            place.m_found = Found::Entry;
            place.m_status = {};
            place.m_status.st_mode = S_IFDIR;
            return place;
        }
        OwnFolder next = OwnFolder::find(file.path());
        if (!next) {
            place.m_folderMissing = next.state() == OwnFolder::State::Missing;
            return unreachable(place.m_folderMissing
                                   ? QStringLiteral("the folder of the file its link names, %1, is missing").arg(file.path())
                                   : QStringLiteral("it is a link to a file of %1, which is not a folder of this "
                                                    "user's own - %2")
                                         .arg(file.path(), next.error()),
                               next.errorCode() ? next.errorCode() : EPERM);
        }
        place.m_folder.emplace(std::move(next));
        place.m_name = fileName;
    }
}

namespace {

// `fd`'s folder left to this user alone where it is theirs and open to
// others; `path` is its name for the caller.
void closeFolder(int fd, const QString &path, QStringList &closed)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return;
    const mode_t mode = status.st_mode & 07777;
    if ((mode & 0077) != 0 && (mode & S_IWUSR) != 0 && chmodDescriptor(fd, mode & 07700))
        closed.append(path);
}

} // namespace

bool chmodDescriptor(int fd, mode_t mode)
{
    return ::chmod(("/proc/self/fd/" + QByteArray::number(fd)).constData(), mode) == 0;
}

QStringList closeFolders(const OwnFolder &top, const QStringList &below)
{
    QStringList closed;
    if (top.descriptor() < 0)
        return closed;
    closeFolder(top.descriptor(), top.path(), closed);
    for (const QString &relative : below) {
        // Each folder on the way in turn, never through a link: one missing,
        // another user's or a link ends that way.
        int at = ::fcntl(top.descriptor(), F_DUPFD_CLOEXEC, 0);
        QString path = top.path();
        for (const QString &name : relative.split(u'/', Qt::SkipEmptyParts)) {
            const int next = at < 0 ? -1 : openFolderAt(at, QFile::encodeName(name).constData());
            if (at >= 0)
                ::close(at);
            at = next;
            struct stat status {};
            if (at < 0 || ::fstat(at, &status) != 0 || status.st_uid != ::geteuid())
                break;
            path += u'/' + name;
            if (!closed.contains(path))
                closeFolder(at, path, closed);
        }
        if (at >= 0)
            ::close(at);
    }
    return closed;
}

} // namespace CommonUtils

#include "foundation/ProgramFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CommonUtils {

namespace {

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ProgramKind programKindOf(const QString &path, ProgramOwners owners)
{
    // An O_PATH descriptor opens nothing: a FIFO's writer is not let go, a
    // device not woken. What it names is judged, and then that same file,
    // not whatever lies at the path by then, is opened for its first bytes.
    const int place = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (place < 0)
        return errno == EACCES ? ProgramKind::Unreadable : ProgramKind::None;
    const auto closePlace = qScopeGuard([place] { ::close(place); });
    struct stat looked {};
    if (::fstat(place, &looked) != 0 || !S_ISREG(looked.st_mode))
        return ProgramKind::None;
    if (owners == ProgramOwners::UserOrRoot && looked.st_uid != ::geteuid() && looked.st_uid != 0)
        return ProgramKind::None;
    const QByteArray reopened = "/proc/self/fd/" + QByteArray::number(place);
    const int file = ::open(reopened.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A program may be started by a user who cannot read it.
    if (file < 0)
        return QFileInfo(path).isExecutable() ? ProgramKind::Program : ProgramKind::Unreadable;
    const auto closeFile = qScopeGuard([file] { ::close(file); });
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, looked))
        return ProgramKind::None;
    char head[4] = {};
    ssize_t got = 0;
    do
        got = ::read(file, head, sizeof head);
    while (got < 0 && errno == EINTR);
    const QByteArray start(head, got > 0 ? qsizetype(got) : 0);
    if (start == QByteArrayLiteral("\x7f" "ELF"))
        return ProgramKind::Program;
    if (start.startsWith("#!"))
        return ProgramKind::Script;
    return ProgramKind::None;
}

} // namespace CommonUtils

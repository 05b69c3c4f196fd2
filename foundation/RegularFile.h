#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Reading a file of the user's folders that anyone may have put there: only a
// regular file is read, and only up to a bound of the reader's own. The file
// is opened without blocking, so a FIFO, a device or a socket at its place is
// refused at once rather than waited on, and a file larger than the bound
// (a sparse one too) is refused before a byte of it is read.
namespace CommonUtils {

// Which file was read: the same identity, size and times again tell the
// same file unchanged, without reading it.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

struct RegularFileRead
{
    enum class Status {
        Read,
        Missing,    // nothing at the path (or a link to nothing)
        NotRegular, // a folder, FIFO, device or socket
        TooLarge,   // larger than the bound
        Failed,     // it could not be opened or read: `error` says why
    };
    Status status = Status::Failed;
    QByteArray data;
    FileIdentity identity;
    // The user id of its owner, where it was looked at.
    uint owner = 0;
    // Why it was not read, for the log: empty when read.
    QString error;

    explicit operator bool() const { return status == Status::Read; }
};

// The whole file at `path` (links followed), where it is a regular file of
// at most `maxSize` bytes.
[[nodiscard]] RegularFileRead readRegularFile(const QString &path, qint64 maxSize);

// The same, opened into `file` to be read as a stream rather than read:
// Read (with no data) where `file` is open.
[[nodiscard]] RegularFileRead openRegularFile(const QString &path, qint64 maxSize, QFile &file);

// What lies at `path` now (links followed), without opening it: Read with
// its identity for a regular file, else as readRegularFile tells; the bound
// is not checked and nothing is read.
[[nodiscard]] RegularFileRead statRegularFile(const QString &path);

} // namespace CommonUtils

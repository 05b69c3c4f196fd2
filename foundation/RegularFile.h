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
        // Another user's file, or a link of another user's, at its place, or
        // a link of this user's to one of those or into a folder not this
        // user's own (the own-file readers below only): neither read nor
        // followed.
        OtherUsers,
    };
    Status status = Status::Failed;
    QByteArray data;
    FileIdentity identity;
    // The user id of its owner, where it was looked at.
    uint owner = 0;
    // Through a link of this user's at its place (the own-file readers).
    bool linked = false;
    // NotRegular: a folder, which may hold what the user keeps.
    bool folder = false;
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

class OwnFolder;

// A file of the program's own folders (settings, profiles, pictures, the
// autostart entry), read as above but taken only where it is this user's
// own regular file, or reached through links of this user's to one in a
// folder of this user's own (a dotfile kept elsewhere): everything goes
// through the descriptor of the folder judged (OwnFolder.h), never through
// a path again. Anything else of another user's there is OtherUsers, its
// identity that of the entry refused; a link of this user's whose file's
// folder is missing reads as Missing.
[[nodiscard]] RegularFileRead readOwnFile(const OwnFolder &folder, const QString &name, qint64 maxSize);
[[nodiscard]] RegularFileRead openOwnFile(const OwnFolder &folder, const QString &name, qint64 maxSize, QFile &file);
[[nodiscard]] RegularFileRead statOwnFile(const OwnFolder &folder, const QString &name);
// The same at `path`, its folder judged first (OwnFolder::find): one that is
// missing reads as Missing, one not this user's own as OtherUsers.
[[nodiscard]] RegularFileRead readOwnFile(const QString &path, qint64 maxSize);
[[nodiscard]] RegularFileRead openOwnFile(const QString &path, qint64 maxSize, QFile &file);
[[nodiscard]] RegularFileRead statOwnFile(const QString &path);

// Removes the file or link `name` of `folder` where it is this user's; a
// folder, or anything of another user's, is left: false, with why in `error`
// (empty where nothing lay there).
bool removeOwnFile(const OwnFolder &folder, const QString &name, QString *error = nullptr);
// The same at `path`, its folder judged first.
bool removeOwnFile(const QString &path, QString *error = nullptr);

// What putAsideStray did with what lay at a file's place.
struct StrayPutAside
{
    enum class Status {
        // Nothing there, or a regular file of this user's own: left.
        None,
        // Renamed to `kept` beside it.
        PutAside,
        // Removed: no name was free to keep it by, and it held nothing
        // (a link, FIFO, socket or device, an empty file or folder).
        Removed,
        // Still there (a folder, the rename failed, or no name was free to
        // keep it by where it holds anything or is not to be removed):
        // `error` says why, and the place is not to be used.
        Failed,
    };
    Status status = Status::None;
    // Failed because a folder is there.
    bool folder = false;
    QString kept;
    // What it was ("another user's FIFO", "this user's link").
    QString what;
    QString error;

    // Nothing is in the way of a file of this user's there.
    explicit operator bool() const { return status != Status::Failed; }
};

// What becomes of a stray where no name is free to keep it by; one that
// holds anything (a file with content, a folder with anything in it) is
// left either way.
enum class UnkeptStray {
    Removed,
    // Left where it is: what another user may want back (their settings).
    Left,
};

// What lies at `name` in `folder` (a folder judged this user's own), where
// it is not this user's own regular file (anything of another user's, their
// folder too, a link, a FIFO, a socket, a device): put out of the way,
// renamed to "<name>.refused" (then ".refused.2" and on), or where no such
// name is free removed where it holds nothing, or left as `unkept` says,
// and said in the log. Where the file system refuses renameat2's flags the
// renames keep their promise another way (EntryRename.h). Nothing is opened or followed,
// nor looked at in a folder; a folder of this user's own there is left,
// whatever is in it may be the user's.
StrayPutAside putAsideStray(const OwnFolder &folder, const QString &name,
                            UnkeptStray unkept = UnkeptStray::Removed);
// The place `name` of `folder` cleared for a socket to be bound there: a
// socket of this user's (one a run before left) removed; anything else, this
// user's own file too, put aside as putAsideStray puts it, and left where no
// name is free to keep it by; a folder of this user's own left (Failed).
StrayPutAside clearSocketPlace(const OwnFolder &folder, const QString &name);

// A lock file opened by openOwnLockFile.
struct OwnLockFile
{
    // Open read and write, close-on-exec, never blocking: the caller's to
    // close. -1 where none is open.
    int fd = -1;
    // Why none is open, for the log.
    QString error;
    // What lay at its place: put aside, or Failed where it could not be (a
    // folder of this user's, which is not moved).
    StrayPutAside stray;
};

// The file `name` of `folder` (a folder judged this user's own) opened to be
// flocked: this user's own regular file found there (made 0600 where others
// may write it or its user may not open it), else a new one of this user's
// made there, 0600. Only a file judged or made so is ever opened: what lies
// there else is put aside as putAsideStray does, a new file exchanged with
// it in one step, so that nothing anyone puts there meanwhile is taken; but
// the user's own file with other names that a live process flocks is a held
// lock that gained a name (a hard-link snapshot of the home): opened as it
// is, never put aside under its holder, and never to be written through. A
// folder its user made read-only is left as it is: nothing is made or put
// aside there, from root neither.
[[nodiscard]] OwnLockFile openOwnLockFile(const OwnFolder &folder, const QString &name);

// The names in `folder` (a folder judged this user's own), without "." and
// "..", listed through its descriptor; `folders` with the folders in it.
[[nodiscard]] QStringList ownFolderEntries(const OwnFolder &folder, bool folders = false);

} // namespace CommonUtils

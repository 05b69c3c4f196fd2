#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

namespace CommonUtils {

// A folder the program keeps its own files in (its data, settings,
// profiles, pictures, logs, caches, the autostart entry, the runtime
// folder's fallback): used only where it is a folder of this user's (the
// process's effective user), and made, where missing, this user's alone
// (0700) whatever the umask, the folders above it too.
//
// What lies there is judged through descriptors opened without following
// a link, one folder after the other, so that what is judged is what is
// used:
// - a link on the way is followed only where it is this user's or root's
//   and leads to a folder of this user's or root's; below a folder of this
//   user's, only to a folder of this user's (a home on another disk). A
//   link to nothing is never made through;
// - below a folder of this user's, every folder is this user's: another
//   user's folder there was put there while it stood open to them;
// - the folder itself is this user's;
// - a missing folder is made only in a folder of this user's or root's, and
//   not in one without a write permission for anyone, which its user made
//   read-only: left so, for root too.
class OwnFolder
{
public:
    enum class State {
        Own,
        // Nothing at its place or on the way to it (find only).
        Missing,
        // A file or anything else but a folder at its place or on the way.
        NotFolder,
        // Another user's folder or link at its place or on the way.
        OtherUsers,
        // It could not be looked at, or what is missing of it made.
        Failed,
    };
    // A link at the folder's own place: followed as any on the way, or
    // refused (a folder the program holds locks in).
    enum class OwnPlace { LinkFollowed, LinkRefused };

    // The folder at `path` as it lies: nothing is made.
    [[nodiscard]] static OwnFolder find(const QString &path, OwnPlace place = OwnPlace::LinkFollowed);
    // The same, with what is missing of it made.
    [[nodiscard]] static OwnFolder make(const QString &path, OwnPlace place = OwnPlace::LinkFollowed);

    OwnFolder(OwnFolder &&other) noexcept;
    OwnFolder &operator=(OwnFolder &&other) noexcept;
    OwnFolder(const OwnFolder &) = delete;
    OwnFolder &operator=(const OwnFolder &) = delete;
    ~OwnFolder();

    // A folder of this user's lies there, reached as above.
    explicit operator bool() const { return m_state == State::Own; }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString path() const { return m_path; }
    // Why it is not to be used, for the log ("it is owned by another user"):
    // empty where it is.
    [[nodiscard]] QString error() const { return m_error; }
    // The same as a line of the log tells it: "cannot make the folder ... -
    // ..." or "cannot use the folder ... - ...".
    [[nodiscard]] QString refusal() const;
    // errno of the cause: ENOENT, ENOTDIR (a link to nothing too), EPERM
    // (another user's), ELOOP, EACCES (a folder nobody may write), or what a
    // call failed with.
    [[nodiscard]] int errorCode() const { return m_code; }

    // The folder's permission bits as found.
    [[nodiscard]] mode_t mode() const { return m_mode; }
    // Sets them on the folder judged, never through its path again.
    bool setMode(mode_t mode);

    // The folder judged, held open (O_PATH) for as long as this object
    // lives: what is read, saved, renamed or removed in it goes through
    // this (openat, renameat, unlinkat), never through the path again, so
    // that a folder put in its place since is never used. -1 unless Own.
    [[nodiscard]] int descriptor() const { return m_fd; }

private:
    OwnFolder() = default;
    friend class FolderWalk;

    QString m_path;
    State m_state = State::Missing;
    QString m_error;
    int m_code = 0;
    // It failed while a missing folder was made: the error names that one.
    bool m_making = false;
    mode_t m_mode = 0;
    // O_PATH, of the folder judged; -1 unless it is this user's.
    int m_fd = -1;
};

// Where the file named `name` in a folder of this user's own lies: at that
// name, or, where a link of this user's lies there, in the folder its
// target names, where that one is judged this user's own too (as find
// judges it), and on through further links of this user's. Nothing is
// opened but folders; what lies at the end is only looked at (lstat).
class OwnFilePlace
{
public:
    enum class Found {
        // Nothing there: a file may be made at the place.
        Nothing,
        // Something that is no link (a regular file, a folder, a FIFO...).
        Entry,
        // A link of another user's: not followed.
        OtherUsersLink,
        // A link of this user's whose file is not to be reached: its folder
        // is missing, not this user's own, or the links go round in a
        // circle. `error` says why.
        Unreachable,
    };

    [[nodiscard]] static OwnFilePlace find(const OwnFolder &folder, const QByteArray &name);

    [[nodiscard]] Found found() const { return m_found; }
    // How many links of this user's were followed to get there.
    [[nodiscard]] int links() const { return m_links; }
    // The folder the place lies in, and its name there.
    [[nodiscard]] int descriptor() const { return m_folder ? m_folder->descriptor() : m_start->descriptor(); }
    [[nodiscard]] QString folderPath() const { return m_folder ? m_folder->path() : m_start->path(); }
    [[nodiscard]] const QByteArray &name() const { return m_name; }
    // What lies there (Entry, OtherUsersLink), links not followed.
    [[nodiscard]] const struct stat &status() const { return m_status; }
    // Why it is Unreachable, for the log; its errno.
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] int errorCode() const { return m_code; }
    // The followed link's folder is missing (Unreachable).
    [[nodiscard]] bool folderMissing() const { return m_folderMissing; }

private:
    explicit OwnFilePlace(const OwnFolder &start) : m_start(&start) {}

    const OwnFolder *m_start;
    std::optional<OwnFolder> m_folder;
    QByteArray m_name;
    Found m_found = Found::Nothing;
    int m_links = 0;
    struct stat m_status {};
    QString m_error;
    int m_code = 0;
    bool m_folderMissing = false;
};

// Takes the group's and others' bits from `top` and from each folder on the
// way to each of `below` (paths relative to it: the folders the program
// makes, by their names), where an earlier version left one open to them.
// Only folders of this user's reached without a link are changed, and
// nothing else in them is looked at: a folder the user keeps there, or
// another user's, is left as it is. The owner's bits stay as the user set
// them, and a folder its user made read-only is left so. Returns the paths
// of those it closed.
QStringList closeFolders(const OwnFolder &top, const QStringList &below);

// Sets the mode of what `fd` names through the descriptor itself, never a
// path that may be swapped meanwhile; an O_PATH descriptor takes no fchmod.
bool chmodDescriptor(int fd, mode_t mode);

} // namespace CommonUtils

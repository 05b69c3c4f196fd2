#pragma once

#include "foundation/OwnFolder.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// A file of this user's to flock, "<name>" in a folder of this user's
// (OwnFolder, made where missing), opened through the folder's descriptor,
// close-on-exec, without following a link at its place
// (CommonUtils::openOwnLockFile): another user's file or folder, a link or
// anything but a regular file there is put aside, never opened, and only
// this user's own file is taken, however often another user puts theirs
// there meanwhile; one of this user's with other names that a live process
// holds is that holder's lock that gained a name, opened as it is and never
// taken from it. Made 0600 where missing, but not in a folder its user
// made read-only (no owner's write bit), where only one found there is
// used; one of this user's that this user may not open, or that others may
// write, is made 0600. Closed, and any lock on it with it, when this object
// goes (release() hands the descriptor over instead).
class LockFile
{
public:
    static LockFile open(const QString &folder, const QString &name,
                         CommonUtils::OwnFolder::OwnPlace place = CommonUtils::OwnFolder::OwnPlace::LinkFollowed);

    LockFile(LockFile &&other) noexcept;
    LockFile &operator=(LockFile &&other) = delete;
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;
    ~LockFile();

    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
    // Why it is not open, for the log: "<path>: <why>".
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString path() const;
    // The folder it is in, as judged.
    [[nodiscard]] const CommonUtils::OwnFolder &folder() const { return m_folder; }

    // An exclusive flock, never waited for, on the file its name holds
    // still: false, errno EWOULDBLOCK, where another open file holds it.
    bool tryLock();
    // What it holds, up to `maximum` bytes.
    [[nodiscard]] QByteArray read(qsizetype maximum) const;
    // Holds `contents` alone; false where it cannot be written. Held, it is
    // looked at again first: one that gained a name meanwhile (a hard-link
    // snapshot of the home) is left as it is to that name, and a lock of
    // its own, held, takes its name and the contents.
    bool write(const QByteArray &contents);
    // Removes it from its folder where that entry is still this file (one
    // left by nobody, taken over); false otherwise.
    bool removeFromFolder();
    // The descriptor, now the caller's to close.
    int release();

private:
    LockFile(CommonUtils::OwnFolder folder, const QString &name);
    void openFile();
    // Its name in the folder is still this open file.
    [[nodiscard]] bool isNamed() const;
    // A new file of its own, flocked, put at its name in one step in place
    // of the open one, which its other names keep.
    bool takeNameAnew();

    CommonUtils::OwnFolder m_folder;
    QByteArray m_name;
    int m_fd = -1;
    QString m_error;
};

} // namespace Platform

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

// Saving a file whole or not at all. The bytes go to a file of their own in
// the target's folder, and replace the target only once every write, the
// flush and (where asked) the sync to the disk succeeded: a save that fails
// at any step (a full disk, a file size limit, an I/O error) leaves the
// target as it was and says why. QSaveFile is not enough: it reports a
// commit whose flush failed as done and puts the cut file in place.
//
// A link of this user's at the path to a regular file of theirs stays a
// link: that file is replaced, in its own folder, which must be one of this
// user's own too; a link there into a folder that is not (a slip would
// write into another user's folder) or to another user's file is refused.
// Another user's file or link at the path is never followed nor written:
// the save puts this user's own file in its place (replacedOtherUsers). An
// existing file its user cannot write, or one of this user's without a
// write permission for anyone (for root too), is left as it is: the save
// fails. So is a folder its user made read-only: nothing is made in it. The
// folder is one of this user's own (OwnFolder.h), made where missing,
// unless the file is one the user hands on (setAnyUsersFolder). Every step
// goes through the descriptor of the folder judged at the open, never
// through its path again: a folder put in its place since (another user's,
// swapped in by a link) gets nothing.
//
// Until it replaces its target, the file is unnamed (O_TMPFILE) and then,
// for the moment of the replace, named ".<target name>.tvsave-XXXXXX",
// locked by its writer. A writer killed in that moment leaves it behind;
// removeSaveLeftovers() removes such files, never one still being written,
// and never anything a user may have named.
namespace CommonUtils {

class OwnFolder;

class SaveFile : public QIODevice
{
    Q_OBJECT

public:
    explicit SaveFile(const QString &path, QObject *parent = nullptr);
    // Cancels a save not committed.
    ~SaveFile() override;

    [[nodiscard]] QString fileName() const;

    // The permissions of a file the save makes, under the umask as for any
    // new file; a file it replaces keeps its own. Owner read and write by
    // default.
    void setPermissions(QFileDevice::Permissions permissions);
    // The bytes synced to the disk before the replace (the default): for the
    // user's data, which a crash right after must not leave empty.
    void setSynced(bool synced);
    // For a file the user hands on (an export): its folder may be another
    // user's, a shared one or the temporary folder. Folders missing on the
    // way are still made only as OwnFolder::make makes them.
    void setAnyUsersFolder(bool any);

    // WriteOnly (Text and Truncate are accepted and change nothing). Makes
    // nothing at the target's path.
    bool open(OpenMode mode) override;
    // Puts the written bytes in the target's place: false, with the target
    // as it was, where any step of the save failed.
    bool commit();
    void cancelWriting();

    // errno of the first failure, 0 without one.
    [[nodiscard]] int errorCode() const;
    // The failure was a lack of room: a full disk, a quota or a file size limit.
    [[nodiscard]] bool lackedRoom() const;
    // The failure was the existing file's own: its user cannot write it,
    // while its folder would have taken the new file.
    [[nodiscard]] bool fileReadOnly() const;
    // What of another user's the save replaces, or replaced, at its place
    // ("another user's link", "another user's file"): empty for none.
    [[nodiscard]] QString replacedOtherUsers() const;

    bool isSequential() const override;
    bool seek(qint64 pos) override;
    [[nodiscard]] qint64 size() const override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Where the bytes go (m_folderFd, m_name), as the open finds it; false,
    // with the cause where known, where they are not to go anywhere.
    bool placeInOwnFolder(const OwnFolder &own);
    bool placeAnywhere(const QString &folder);
    // True, with the cause, where the existing target is not to be replaced.
    bool refusesTarget();
    void fail(const QString &what, int error);
    void discard();

    QString m_path;
    // What is saved: the file `m_name` of the folder held open (O_PATH) in
    // `m_folderFd`, the path's own folder or that of the file a link there
    // names.
    int m_folderFd = -1;
    QString m_folderPath;
    QByteArray m_name;
    QString m_replaced;
    QFileDevice::Permissions m_permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    bool m_synced = true;
    bool m_anyUsersFolder = false;
    int m_fd = -1;
    int m_error = 0;
    bool m_fileReadOnly = false;
    // The name it has for the replace, once it has one.
    QByteArray m_namedTemporary;
};

struct SaveResult
{
    // Why the save failed, for the log: empty when saved.
    QString error;
    int code = 0;
    bool lackedRoom = false;
    // What of another user's the save replaced (SaveFile::replacedOtherUsers).
    QString replaced;

    explicit operator bool() const { return error.isEmpty(); }
};

// For a file other programs read too (the desktop, an installer, whoever
// the user hands it to): what a plain create asks for, less the umask.
inline constexpr QFileDevice::Permissions ReadableByOthers =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// `bytes` saved whole at `path` (SaveFile); its folder is made where missing.
[[nodiscard]] SaveResult saveFile(const QString &path, QByteArrayView bytes,
                                  QFileDevice::Permissions permissions = QFileDevice::ReadOwner
                                                                         | QFileDevice::WriteOwner,
                                  bool synced = true);

// Makes `folder` and those above it where missing, each this user's alone
// (0700), as a save does (OwnFolder::make): false with `error` where one
// cannot be made, its folder takes no saves, or what lies there is not a
// folder of this user's own.
bool makePrivateFolders(const QString &folder, QString &error);

// Empty where a save may make its file in the folder `folder`, else why
// not: one its user cannot write, or one without a write permission for
// anyone (for root too), is left as it is. A missing folder may be made.
[[nodiscard]] SaveResult folderTakesSaves(const QString &folder);

// From now on the umask takes only the group's and others' bits from what
// the process makes: its own files (settings, profiles, pictures, logs,
// caches, locks) stay readable and writable by their user, and its folders
// searchable, where a umask taking the owner's bits would make each new one
// read-only to the program's own next save. The programs it starts get the
// umask it was given. Once at the program's start, before any thread.
void keepOwnerAccessUnderUmask();
// In a process started from this one, the umask this one was given (for
// QProcess::setChildProcessModifier: QProcess::start does not fork). Does
// nothing before keepOwnerAccessUnderUmask.
void restoreStartUmask();

// From now on a write past the file size limit (RLIMIT_FSIZE: ulimit -f)
// fails with EFBIG, which a save takes for a lack of room, instead of ending
// the process by SIGXFSZ. Once at the program's start, before any file is
// written. The signal is caught, not ignored, so that a program started
// from this one gets the default again.
void failWritesPastFileSizeLimit();

// Likewise a write to a pipe or socket whose reader has gone (a terminal's
// `tee` that ended first at a logout) fails with EPIPE instead of ending the
// process by SIGPIPE, midway through its quit.
void failWritesToGoneReaders();

// Each of the standard descriptors 0, 1 and 2 that is closed (a launcher's
// `2>&-`) opened on /dev/null, so that the next file, socket or display
// connection opened is never taken for one of them. First thing at the
// program's start.
void openClosedStandardDescriptors();

// Whether `fileName` is a name SaveFile gives its file for the replace.
[[nodiscard]] bool isSaveLeftover(const QString &fileName);

// Removes from `folder` (not below it), where it is a folder of this
// user's own, what saves of this user's killed during their replace left
// there, passing over a file whose save is still running. Each removal is
// logged; returns how many were removed.
int removeSaveLeftovers(const QString &folder);

} // namespace CommonUtils

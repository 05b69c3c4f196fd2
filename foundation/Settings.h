#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

namespace CommonUtils {

// The per-user INI file: "<app data>/Tavrin.ini".
[[nodiscard]] QString settingsFilePath();

// Makes the application's data folders (settings, profiles, logs) where they
// are missing and leaves them, new or found, to this user alone: a new one
// 0700, a found one without the group's and others' bits, its owner's as
// the user set them; one its user made read-only is left as it is. Warns
// and returns false where one cannot be made or tightened; `closed` gets
// those it tightened.
bool makeDataFoldersPrivate(QStringList *closed = nullptr);

// Does the same for the maker's folder (the organization's name) in the
// data, cache and configuration folders and for the folders the program
// makes in it, by their names, where an earlier version left one open; a
// folder the user put there and the folders above are left as they are.
// What it tightened and `closed` (makeDataFoldersPrivate's) are said once,
// in one line: once the log is written, at a start.
void closeProgramFolders(QStringList closed = {});

// Whether `path` names the settings file (settingsFilePath).
[[nodiscard]] bool isSettingsFile(const QString &path);

// One settings file as the process holds it: read whole into memory, parsed
// once for each change on disk (told by the file's identity, size and
// times, looked at on each access) and written whole by code of ours in the
// settings library's INI format (IniText.h), through a file that replaces
// it only once complete. A change is read back at once; the file is written
// on a pool thread, never on the thread that made the change, each write
// after the one before, so the newest changes land last.
//
// Only a regular file of this user's own is read (or one a link of theirs
// names in a folder of theirs), through the folder as judged (OwnFolder.h),
// without blocking and up to the bounds (SettingsFileCheck.h); another
// user's file or link at its place is not read, said once, and the next
// write keeps it aside (putAsideStray) and puts a file of this user's own
// there; what the library would
// decode as a serialized variant is taken out as it is read, and a file
// beyond the bounds put aside whole, each original kept beside the file
// ("Tavrin.ini.refused", then ".refused.2" and on). Nothing is written without the file's lock
// ("<name>.lock" beside it), tried once and never waited for: a write
// reads the file again where another process changed it and sets only its
// own changes over what that one wrote. A value set to what the file holds
// writes nothing; a write that would take the file past the bounds its
// next read takes is not made. A write lands whole (SaveFile.h) or leaves
// the file as it was.
//
// Changes that cannot be written now (the lock held by another process,
// a full disk, a file or folder that cannot be written) stay in memory,
// read as the run set them, and are written again on a thread of their own
// until a write lands, and at the process's end (flush); where another
// user's file at its place cannot be kept aside, the next write tries
// again, without a retry of its own. A failed write is
// logged and said once until one lands, which is said too (SettingsNotices).
// Where the file cannot be read (a folder or FIFO in its place), nothing
// is written over it: the process goes on with what it read, in memory,
// and says once that changed settings are not kept. Nothing of it is ever
// written outside the file's own folder, but where a link in its place
// names a file elsewhere.
//
// Thread-safe; one store for each file in the process.
class SettingsStore
{
public:
    [[nodiscard]] static SettingsStore &of(const QString &path);
    // The settings file's (settingsFilePath() at the call).
    [[nodiscard]] static SettingsStore &settingsFile();

    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    [[nodiscard]] QString path() const;

    [[nodiscard]] QVariant value(QAnyStringView key, const QVariant &defaultValue = {}) const;
    [[nodiscard]] bool contains(QAnyStringView key) const;
    [[nodiscard]] QStringList keys() const;

    // Sets `values` and removes `removed` (each a key or a group: its keys
    // go too), in one write.
    void change(const QVariantMap &values, const QStringList &removed = {});

    // Reads the file where it changed since. False where the process holds
    // it in memory only: changed settings are not kept.
    bool refresh();
    // As at a start: forgets what the run held and said, and reads the file.
    // False where the process holds it in memory only, or where another
    // user's file or link lay at its place, refused: the run's changes are
    // not kept until a write puts the user's own file there, which
    // SettingsNotices::changesKept then tells.
    bool reload();
    // False while a write fails, beyond the bounds or in memory only; a
    // write that only waits for the lock still counts as kept.
    [[nodiscard]] bool changesKept() const;
    // The last read refused another user's file or link at the file's
    // place, and no write has put the user's own file there since.
    [[nodiscard]] bool refusedOthersFile() const;
    [[nodiscard]] bool hasPendingChanges() const;
    // The path of what lies at the lock's place and cannot be put aside (a
    // folder, a file of another user's with every name to keep it by
    // taken), or the file's own where another user's file there cannot be,
    // while the writes fail for it: for the user to move or remove.
    [[nodiscard]] QString blockedBy() const;
    // The writes fail for want of room on the disk (a full disk or quota),
    // and are tried again until there is room.
    [[nodiscard]] bool lacksRoom() const;

    // Waits for the write of the changes made so far, which runs on a pool
    // thread, to have been tried: at once where none is queued. A write that
    // failed or waits for the lock is then tried again as said above.
    void waitForWrite() const;
    // Writes the changes that wait, waiting up to `timeout` for the lock
    // (a write that fails otherwise is not tried again): false, after a
    // warning (one for the same changes), where they stay unwritten.
    bool flush(std::chrono::milliseconds timeout);
    // Every store's, within `timeout` for them all: at the program's quit.
    // The process's end then waits only for what is left of its own wait
    // (2 s), so that a change made after it is still tried.
    static bool flushAll(std::chrono::milliseconds timeout);

private:
    explicit SettingsStore(const QString &path);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The settings file's value at `key`, `defaultValue` where absent.
[[nodiscard]] QVariant readSetting(QAnyStringView key, const QVariant &defaultValue = {});
[[nodiscard]] bool hasSetting(QAnyStringView key);

void writeSetting(QAnyStringView key, const QVariant &value);
// The key and, for a group, every key in it.
void removeSetting(QAnyStringView key);
// Several values of the file at `path` at once.
void writeSettings(const QString &path, const QVariantMap &values);

// Tells that the settings file could not be read, written or mended, so that
// settings changed in the run will not be kept, once until a write lands
// again, and then that they are kept. Emitted on the thread that found it,
// while settings are read or written: connect them queued.
class SettingsNotices : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static SettingsNotices &instance();

    // Whether anything listens: a loss found before the program listens
    // (while it starts) is told at its next sign, a failed write's retry.
    [[nodiscard]] bool heard() const;

signals:
    void changesNotKept();
    // After changesNotKept: the changes that waited are written now.
    void changesKept();

private:
    SettingsNotices() = default;
};

// A JSON object stored as one value: its compact text, byte for byte as
// Latin-1 characters. Read through readDocumentSetting (SettingsValues.h):
// nothing when absent, refused or no object.
void writeJsonSetting(QAnyStringView key, const QJsonObject &object);
[[nodiscard]] std::optional<QJsonObject> readJsonSetting(QAnyStringView key);

} // namespace CommonUtils

#include "foundation/Settings.h"

#include "foundation/EntryRename.h"
#include "foundation/IniText.h"
#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/SerialTasks.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/SettingsValues.h"
#include "foundation/SystemError.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

NV_LOGGING_CATEGORY(lcSettings, "common.settings")

namespace CommonUtils {

QString settingsFilePath()
{
    // The literal product name: the file must not move when the application
    // name set at run time differs.
    return QStringLiteral("%1/%2.ini")
            .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                 QStringLiteral("Tavrin"));
}

bool makeDataFoldersPrivate(QStringList *closed)
{
    QStringList folders = {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
    folders.removeDuplicates();
    bool made = true;
    for (const QString &folder : std::as_const(folders)) {
        // Made private from the start, the folders above it too, so that
        // nothing in it was ever open to others. One not this user's own
        // is left as it is: nothing of the program is read or written there.
        OwnFolder own = OwnFolder::make(folder);
        if (!own) {
            qCWarning(lcSettings).noquote() << "Cannot use the data folder:" << own.refusal()
                                            << "- nothing is read from or written to it in this run";
            made = false;
            continue;
        }
        // A folder of an earlier run may be open to others: only its own
        // entry needs closing, what is inside is then out of their reach.
        // The owner's bits stay as the user set them, and a folder its user
        // made read-only is left as it is: its saves are refused.
        const mode_t mode = own.mode();
        if ((mode & 0077) == 0 || (mode & S_IWUSR) == 0)
            continue;
        if (own.setMode(mode & 07700)) {
            if (closed)
                closed->append(folder);
        } else {
            qCWarning(lcSettings).noquote() << "Cannot leave the data folder" << folder << "to this user alone -"
                                            << errnoText(errno);
            made = false;
        }
    }
    return made;
}

void closeProgramFolders(QStringList closed)
{
    // The folders the program makes below the maker's folder, by their
    // names, in the data, cache and configuration folders: a folder the
    // user keeps among them is the user's to open. The folders above the
    // maker's are shared with other programs and keep their modes.
    const QString program = QStringLiteral("Tavrin");
    QStringList made = {program,
                        program + QStringLiteral("/profiles"),
                        program + QStringLiteral("/logs"),
                        program + QStringLiteral("/assets/numpad"),
                        program + QStringLiteral("/assets/media_dock"),
                        program + QStringLiteral("/banner/pictures")};
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr")})
        made.append(program + QStringLiteral("/banner/") + language);
    const QString maker = QCoreApplication::organizationName();
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::GenericDataLocation, QStandardPaths::GenericCacheLocation,
          QStandardPaths::GenericConfigLocation}) {
        const QString base = QStandardPaths::writableLocation(location);
        if (maker.isEmpty() || base.isEmpty())
            continue;
        // Missing, or not this user's own: nothing of it is touched.
        if (const OwnFolder own = OwnFolder::find(base + u'/' + maker))
            closed += closeFolders(own, made);
    }
    closed.removeDuplicates();
    if (!closed.isEmpty())
        qCWarning(lcSettings).noquote() << "Left to this user alone the folders of the program that were open to "
                                           "others:"
                                        << closed.join(QStringLiteral(", "));
}

bool isSettingsFile(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == QDir::cleanPath(settingsFilePath());
}

SettingsNotices &SettingsNotices::instance()
{
    static SettingsNotices notices;
    return notices;
}

bool SettingsNotices::heard() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&SettingsNotices::changesNotKept));
}

namespace {

// "a//b/" as "a/b": the keys as the settings library takes them.
QString normalizedKey(QAnyStringView key)
{
    const QStringList parts = key.toString().split(u'/', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

// The file's lock: a file of its own beside it, locked with flock, so that
// two processes never write the file at once. Tried once and never waited
// for: a write that cannot have it now waits in memory for a retry.
// Removed when released, so that none is left behind.
class FileLock
{
public:
    enum class State { Held, Busy, Failed };

    explicit FileLock(const QString &path)
        : m_folder(OwnFolder::find(QFileInfo(path).path()))
        , m_name(QFile::encodeName(QFileInfo(path).fileName() + QStringLiteral(".lock")))
    {
        if (!m_folder) {
            m_error = m_folder.refusal();
            return;
        }
        const int at = m_folder.descriptor();
        // Removed by its last holder between the open and the flock: the
        // next one is opened.
        for (int tries = 0; tries < 3; ++tries) {
            // What another user left there while the folder stood open, or a
            // link, FIFO or socket, would refuse every write of every run:
            // out of the way, and only a file of this user's taken. A folder
            // of the user's there is left, and one its user made read-only
            // is not changed.
            const OwnLockFile opened = openOwnLockFile(m_folder, QFile::decodeName(m_name));
            const int fd = opened.fd;
            if (fd < 0) {
                if (opened.stray.status == StrayPutAside::Status::Failed) {
                    m_error = opened.stray.folder ? QStringLiteral("it is not a regular file")
                                                  : QStringLiteral("%1 in its place cannot be put aside - %2")
                                                        .arg(opened.stray.what, opened.stray.error);
                    m_blocked = QDir(m_folder.path()).filePath(QFile::decodeName(m_name));
                } else {
                    m_error = opened.error;
                }
                return;
            }
            struct stat held {};
            if (::fstat(fd, &held) != 0) {
                m_error = errnoText(errno);
                ::close(fd);
                return;
            }
            int locked = 0;
            while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
            }
            if (locked != 0) {
                const int error = errno;
                m_state = error == EWOULDBLOCK ? State::Busy : State::Failed;
                m_error = error == EWOULDBLOCK ? QStringLiteral("another process holds it")
                                               : errnoText(error);
                ::close(fd);
                return;
            }
            // The lock is on a file nobody else sees where it was removed meanwhile.
            struct stat named {};
            if (::fstatat(at, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
                && named.st_ino == held.st_ino) {
                m_fd = fd;
                m_state = State::Held;
                return;
            }
            ::close(fd);
        }
        m_state = State::Busy;
        m_error = QStringLiteral("another process replaces it");
    }
    ~FileLock()
    {
        if (m_fd < 0)
            return;
        ::unlinkat(m_folder.descriptor(), m_name.constData(), 0);
        ::close(m_fd);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    [[nodiscard]] State state() const { return m_state; }
    // Why it is not held: empty when held.
    [[nodiscard]] QString error() const { return m_error; }
    // The lock's path, where what lies there could not be put aside.
    [[nodiscard]] QString blocked() const { return m_blocked; }

private:
    const OwnFolder m_folder;
    const QByteArray m_name;
    QString m_blocked;
    int m_fd = -1;
    State m_state = State::Failed;
    QString m_error;
};

QString logKey(const QString &key)
{
    constexpr qsizetype kMaxLogged = 120;
    return key.size() > kMaxLogged ? key.first(kMaxLogged) + QStringLiteral("...") : key;
}

// A link of this user's at its place stays a link, and the file it names
// is written, where its folder is one of this user's; what another user
// left there is replaced (SaveFile.h).
bool writeWhole(const QString &path, QByteArrayView bytes, QString &error, bool *noRoom = nullptr)
{
    const SaveResult saved = saveFile(path, bytes);
    error = saved.error;
    // No room on the disk (or in the quota) comes back; a file size limit
    // lasts as long as the process.
    if (noRoom)
        *noRoom = saved.code == ENOSPC || saved.code == EDQUOT;
    return bool(saved);
}

// The settings files' writes, each file's one after the other, on the
// global pool: a change never waits for the disk on the thread that made it.
Foundation::SerialTasks &fileWrites()
{
    static Foundation::SerialTasks writes;
    return writes;
}

// What the quit's flushes (flushAll) waited, in milliseconds: the process's
// end waits only for what is left of the same wait.
std::atomic<qint64> quitWaitedMs{0};

// Writes that wait in memory (for the lock, or for room on the disk) are
// tried again on a thread of their own, never on the thread that changed
// them, less often the longer they wait. What still waits at the process's
// end is written then.
class Retries
{
public:
    // True where the write is done, or needs no retry.
    using Retry = std::function<bool()>;
    using Flush = std::function<void(std::chrono::milliseconds)>;

    static Retries &instance()
    {
        static Retries retries;
        return retries;
    }

    // Once for `owner` until its retry returns true; later calls change nothing.
    void schedule(const void *owner, Retry retry, Flush flush)
    {
        const std::lock_guard lock(m_mutex);
        if (m_entries.contains(owner))
            return;
        m_entries.insert(owner, {std::move(retry), std::move(flush), Clock::now() + kFirstInterval, kFirstInterval});
        m_wake.notify_one();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstInterval{10};
    static constexpr std::chrono::milliseconds kLongestInterval{2000};
    static constexpr std::chrono::milliseconds kFlushAtEnd{2000};

    struct Entry
    {
        Retry retry;
        Flush flush;
        Clock::time_point due;
        std::chrono::milliseconds interval;
    };

    Retries()
    {
        // Made before this, so that the lines of the end's flush still have it.
        (void)lcSettings();
        m_thread = std::make_unique<std::thread>([this] { run(); });
    }
    ~Retries()
    {
        // A child forked from this process has no such thread, nor what waits.
        if (::getpid() != m_process) {
            (void)m_thread.release();
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        m_thread->join();
        // One wait for the quit and the end together.
        const QDeadlineTimer deadline(std::max<qint64>(kFlushAtEnd.count() - quitWaitedMs.load(), 0));
        for (const Entry &entry : std::as_const(m_entries))
            entry.flush(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)));
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_entries.isEmpty()) {
                m_wake.wait(lock);
                continue;
            }
            Clock::time_point next = Clock::time_point::max();
            for (const Entry &entry : std::as_const(m_entries))
                next = std::min(next, entry.due);
            if (m_wake.wait_until(lock, next) == std::cv_status::no_timeout && Clock::now() < next)
                continue;
            QList<std::pair<const void *, Retry>> due;
            for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
                if (entry->due <= Clock::now())
                    due.append({entry.key(), entry->retry});
            }
            lock.unlock();
            QList<std::pair<const void *, bool>> done;
            for (const auto &[owner, retry] : std::as_const(due))
                done.append({owner, retry()});
            lock.lock();
            for (const auto &[owner, finished] : std::as_const(done)) {
                const auto entry = m_entries.find(owner);
                if (entry == m_entries.end())
                    continue;
                if (finished) {
                    m_entries.erase(entry);
                    continue;
                }
                entry->interval = std::min(entry->interval * 2, kLongestInterval);
                // Apart from another process retrying beside it.
                const auto spread = std::chrono::milliseconds(QRandomGenerator::global()->bounded(
                    int(entry->interval.count() / 4 + 1)));
                entry->due = Clock::now() + entry->interval + spread;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QHash<const void *, Entry> m_entries;
    bool m_stopping = false;
    const pid_t m_process = ::getpid();
    std::unique_ptr<std::thread> m_thread;
};

} // namespace

struct SettingsStore::Impl
{
    // A key's value as the file spells it, or as the library writes it back
    // once `respelled`.
    struct Entry
    {
        QByteArray text;
        bool respelled = false;
        friend bool operator==(const Entry &, const Entry &) = default;
    };
    using Values = QMap<QString, Entry>;

    enum class Access { Read, Write };
    // What an attempt to write the changes that wait came to.
    // Blocked: what lies at the file's place cannot be put aside; tried
    // again by the next write, not by a retry of its own.
    enum class Written { Nothing, Landed, Busy, Failed, Refused, Blocked };

    QString path;
    // One write of the file at a time (a change's, a retry's, a flush's), and
    // no reload beside one; taken before `mutex`. The file is saved without
    // `mutex`, so that readers and changes never wait for the disk.
    std::mutex writing;
    mutable std::mutex mutex;
    // The file's values as last read or written.
    Values onDisk;
    // The run's: the file's with the changes not written yet over them.
    Values values;
    // Those changes, written with the next write that lands.
    QMap<QString, QByteArray> pendingSet;
    QStringList pendingRemoved;
    // Of the file as last read or written; none where nothing lay there.
    std::optional<FileIdentity> identity;
    // Nothing is read from or written to the file any more.
    bool inMemory = false;
    // The changes that wait would take the file past the bounds: written
    // with the next write that fits.
    bool unwritten = false;
    // The last write failed (not for want of the lock): said once until one lands.
    bool failing = false;
    QString failure;
    // What was read must be mended or put aside, which waits for the lock.
    bool rereadDue = false;
    // The lock while the file is written.
    const FileLock *held = nullptr;
    // The file is being saved, its lock held by this process: nothing else
    // writes it meanwhile, so it is not read again.
    bool saving = false;
    // A write is queued that has not taken the changes yet; the last one
    // queued, which waitForWrite waits for.
    bool writeQueued = false;
    QFuture<void> lastWrite;
    // Counts the changes that came to wait; the loss of those counted when a
    // flush gave up on them is said once.
    quint64 changesWaited = 0;
    std::optional<quint64> lossSaidAt;
    QSet<QString> saidOnce;
    bool toldNotKept = false;
    // What lies at the file's place was refused as another user's (or as
    // reached through a link of the user's to a file not to be used).
    bool refusedOthers = false;
    // The file's folder was found this user's own: a refusal on the way met
    // since (another user swapping a folder above it that stands open to
    // them) lasts only until a write finds the way this user's again.
    bool folderSeenOwn = false;
    bool wayRefused = false;
    // What lies at the lock's place, or another user's file at the file's
    // own, and cannot be put aside, while it keeps the writes out.
    QString blockedBy;
    // The last write failed for want of room on the disk.
    bool noRoom = false;

    void sayOnce(const QString &what, const QString &line)
    {
        if (saidOnce.contains(what))
            return;
        saidOnce.insert(what);
        qCWarning(lcSettings).noquote() << line;
    }

    // Once until the changes are written again, to a listener; again where
    // what keeps them out changed, so that what it says is the news.
    void tellNotKept(bool news = false)
    {
        if ((toldNotKept && !news) || !isSettingsFile(path) || !SettingsNotices::instance().heard())
            return;
        toldNotKept = true;
        emit SettingsNotices::instance().changesNotKept();
    }

    // The changes that waited are in the file: what was said of their loss
    // is over, and a later failure is said again.
    void landed()
    {
        blockedBy.clear();
        noRoom = false;
        if (std::exchange(failing, false))
            qCInfo(lcSettings).noquote() << "Settings file" << path << "written: the changes of the run are kept";
        // A write that lands while the program starts, before it listens,
        // ends what the start said at the next one that lands.
        if (toldNotKept && SettingsNotices::instance().heard()) {
            toldNotKept = false;
            emit SettingsNotices::instance().changesKept();
        }
    }

    bool hasPending() const { return !pendingSet.isEmpty() || !pendingRemoved.isEmpty(); }

    void clearPending()
    {
        pendingSet.clear();
        pendingRemoved.clear();
        unwritten = false;
    }

    // From now on the run holds the settings in memory: what it read, with
    // its changes.
    void goInMemory(const QString &line)
    {
        if (inMemory)
            return;
        inMemory = true;
        clearPending();
        rereadDue = false;
        qCWarning(lcSettings).noquote() << line;
        tellNotKept();
    }

    QString continuing() const
    {
        return values.isEmpty() ? QStringLiteral("the default settings") : QStringLiteral("a copy of it");
    }

    void cannotUse(Access access, const QString &why)
    {
        goInMemory(QStringLiteral("Cannot %1 the settings file %2 - %3: this run goes on with %4, and no setting "
                                  "changed from now on is kept")
                       .arg(access == Access::Read ? QStringLiteral("read") : QStringLiteral("write"), path, why,
                            continuing()));
    }

    // The file's values as read, with the changes that wait over them.
    void takeFromDisk(Values read, std::optional<FileIdentity> readIdentity)
    {
        refusedOthers = false;
        onDisk = std::move(read);
        identity = readIdentity;
        values = onDisk;
        apply(values, pendingSet, pendingRemoved);
    }

    // `mend`, which changes the file a read found, with the lock. Where
    // another process holds it, a retry reads the file again with it; where
    // it cannot be had at all, `cannot` is told why.
    void withLock(const std::function<void()> &mend, const std::function<void(const QString &)> &cannot)
    {
        if (held) {
            mend();
            return;
        }
        const FileLock lock(path);
        if (lock.state() == FileLock::State::Busy) {
            rereadDue = true;
            scheduleRetry();
            return;
        }
        if (lock.state() == FileLock::State::Failed) {
            cannot(QStringLiteral("cannot lock it: %1").arg(lock.error()));
            return;
        }
        held = &lock;
        const auto release = qScopeGuard([this] { held = nullptr; });
        mend();
    }

    // The file put aside whole, unread: the run goes on with the defaults.
    void putAside(const QString &why, const FileIdentity &seen)
    {
        // Not read again until it changes, or until the lock can be had.
        takeFromDisk({}, seen);
        const auto aside = [this, &why, &seen] {
            // Another process may have replaced it meanwhile: that one is read.
            const OwnFolder folder = OwnFolder::find(QFileInfo(path).path());
            const RegularFileRead now = statOwnFile(folder, QFileInfo(path).fileName());
            if (!now || now.identity != seen) {
                identity.reset();
                read(Access::Read);
                return;
            }
            const QString kept = freeKeptPath(path);
            // The file itself, in the folder judged: a link of the user's at
            // its place is put aside as a link, the file it names kept as it is.
            const bool done =
                renameNoReplace(folder.descriptor(), QFile::encodeName(QFileInfo(path).fileName()).constData(),
                                folder.descriptor(), QFile::encodeName(QFileInfo(kept).fileName()).constData())
                == 0;
            const QString movedError = done ? QString() : errnoText(errno);
            takeFromDisk({}, std::nullopt);
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Settings file %1 refused, read as empty: %2, far more than the program writes (%3)")
                       .arg(path, why,
                            done ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                                 : QStringLiteral("the file stays as it was"));
            if (!done)
                goInMemory(QStringLiteral("Cannot put the settings file %1 aside - %2: this run uses the default "
                                          "settings, and no setting changed in it is kept")
                               .arg(path, movedError));
        };
        withLock(aside, [this](const QString &error) {
            goInMemory(QStringLiteral("Cannot put the settings file %1 aside - %2: this run uses the default "
                                      "settings, and no setting changed in it is kept")
                           .arg(path, error));
        });
    }

    // What is no regular file at the file's place, put aside unread: the
    // run goes on with the defaults, written there with its first write.
    void setAside(Access access)
    {
        // What the run read before it came there is written there again.
        Values copy = values;
        takeFromDisk({}, std::nullopt);
        for (auto entry = copy.begin(); entry != copy.end(); ++entry) {
            if (!pendingSet.contains(entry.key()))
                pendingSet.insert(entry.key(), respelled(*entry));
        }
        values = copy;
        if (hasPending())
            queueWrite();
        withLock(
            [this, access] {
                const StrayPutAside stray =
                    putAsideStray(OwnFolder::find(QFileInfo(path).path()), QFileInfo(path).fileName());
                if (!stray)
                    cannotUse(access, stray.error);
            },
            [this, access](const QString &error) { cannotUse(access, error); });
    }

    static Values valuesOf(const Ini::Parsed &parsed)
    {
        Values read;
        for (auto value = parsed.values.cbegin(); value != parsed.values.cend(); ++value)
            read.insert(value.key(), {value.value(), false});
        return read;
    }

    // What the library would decode is taken out of the file itself, its
    // original kept beside it: any other reader of the file (an earlier
    // version) would decode it.
    void mend(const RegularFileRead &file, const Ini::Parsed &parsed)
    {
        const RegularFileRead now = statOwnFile(path);
        if (!now || now.identity != file.identity) {
            // Replaced by another process before the lock was had: that one is read.
            identity.reset();
            read(Access::Read);
            return;
        }
        const QString kept = freeKeptPath(path);
        QString error;
        const bool keptWritten = writeWhole(kept, file.data, error);
        const bool mended = keptWritten && writeWhole(path, withoutLines(file.data, parsed.refused), error);
        // Unmended, the file itself is the original: a copy beside it would
        // only pile up, one more at each reading.
        if (keptWritten && !mended)
            removeOwnFile(kept);
        if (mended) {
            const RegularFileRead written = statOwnFile(path);
            if (written)
                identity = written.identity;
        }
        sayRefused(parsed, mended ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                                  : QStringLiteral("the file stays as it was"));
        if (!mended)
            cannotMend(error);
    }

    static void sayRefused(const Ini::Parsed &parsed, const QString &where)
    {
        for (const RefusedSettingsLine &line : parsed.refused)
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Settings value \"%1\" refused, read as absent: a serialized variant, which the "
                                  "program never writes (%2)")
                       .arg(logKey(line.key), where);
    }

    void cannotMend(const QString &error)
    {
        goInMemory(QStringLiteral("Cannot rewrite the settings file %1 - %2: this run uses %3, and no setting "
                                  "changed in it is kept")
                       .arg(path, error,
                            values.isEmpty() ? QStringLiteral("the default settings")
                                             : QStringLiteral("a copy without the refused values")));
    }

    // Another user's file or link at the file's place (put there while its
    // folder stood open to them), or a link of the user's to a file not to
    // be used: none of it is read; the run starts from the defaults, and
    // its first write keeps it aside and puts a file of the user's own in
    // its place.
    void refuseOthers(const RegularFileRead &file)
    {
        sayOnce(QStringLiteral("others"),
                QStringLiteral("Settings file %1 not read: %2. This run uses the default settings, and its first "
                               "write puts a file of this user's own in its place")
                    .arg(path, file.error));
        takeFromDisk({}, file.identity);
        refusedOthers = true;
        tellNotKept();
    }

    // The file as it lies there now, screened, read through its folder as
    // judged; nothing is read from a folder not this user's own.
    void read(Access access)
    {
        const OwnFolder folder = OwnFolder::find(QFileInfo(path).path());
        wayRefused = !folder && folder.state() != OwnFolder::State::Missing && folderSeenOwn;
        if (wayRefused) {
            // What was read stays; the write waits for the way.
            rereadDue = true;
            if (access == Access::Write)
                failed(folder.refusal());
            return;
        }
        if (!folder && folder.state() != OwnFolder::State::Missing) {
            cannotUse(access, folder.refusal());
            return;
        }
        folderSeenOwn = folderSeenOwn || bool(folder);
        RegularFileRead file;
        file.status = RegularFileRead::Status::Missing;
        if (folder)
            file = readOwnFile(folder, QFileInfo(path).fileName(), kMaxSettingsFileSize);
        switch (file.status) {
        case RegularFileRead::Status::OtherUsers:
            refuseOthers(file);
            return;
        case RegularFileRead::Status::Missing:
            takeFromDisk({}, std::nullopt);
            return;
        case RegularFileRead::Status::TooLarge:
            putAside(QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileSize), file.identity);
            return;
        case RegularFileRead::Status::NotRegular:
            // A FIFO or socket of the user's own is never read, and would
            // keep every setting from being kept: out of the way. A folder
            // may hold what the user keeps.
            if (!file.folder) {
                setAside(access);
                return;
            }
            cannotUse(access, file.error);
            return;
        case RegularFileRead::Status::Failed:
            cannotUse(access, file.error);
            return;
        case RegularFileRead::Status::Read:
            break;
        }
        const Ini::Parsed parsed = Ini::parse(file.data, kMaxSettingsFileKeys);
        if (parsed.tooManyKeys) {
            putAside(QStringLiteral("more than %1 keys").arg(kMaxSettingsFileKeys), file.identity);
            return;
        }
        takeFromDisk(valuesOf(parsed), file.identity);
        if (parsed.refused.isEmpty())
            return;
        withLock([&] { mend(file, parsed); },
                 [&](const QString &error) {
                     sayRefused(parsed, QStringLiteral("the file stays as it was"));
                     cannotMend(error);
                 });
    }

    // Reads the file where it changed since it was last read or written.
    void refresh(Access access)
    {
        if (inMemory || saving)
            return;
        const RegularFileRead now = statOwnFile(path);
        if (now.status == RegularFileRead::Status::Missing && !identity) {
            // Nothing there, as before.
            return;
        }
        // What was refused is not looked at again until it changes.
        const bool seen = now || (now.status == RegularFileRead::Status::OtherUsers && refusedOthers);
        if (seen && identity && now.identity == *identity)
            return;
        read(access);
    }

    const QByteArray &respelled(Entry &entry)
    {
        if (!entry.respelled) {
            entry.text = Ini::respell(entry.text);
            entry.respelled = true;
        }
        return entry.text;
    }

    // `changes` over `base`: false where that changes nothing the file would hold.
    bool apply(Values &base, const QMap<QString, QByteArray> &set, const QStringList &removed)
    {
        bool changed = false;
        for (const QString &group : removed) {
            changed = base.remove(group) > 0 || changed;
            const QString prefix = group + u'/';
            for (auto entry = base.lowerBound(prefix); entry != base.end() && entry.key().startsWith(prefix);) {
                entry = base.erase(entry);
                changed = true;
            }
        }
        for (auto value = set.cbegin(); value != set.cend(); ++value) {
            const auto found = base.find(value.key());
            if (found != base.end() && respelled(*found) == value.value())
                continue;
            base.insert(value.key(), {value.value(), true});
            changed = true;
        }
        return changed;
    }

    // One more change among those that wait: a removal drops what waited to
    // be set below it, and goes before what is set after it.
    void addPending(const QMap<QString, QByteArray> &set, const QStringList &removed)
    {
        for (const QString &group : removed) {
            pendingSet.remove(group);
            const QString prefix = group + u'/';
            for (auto entry = pendingSet.lowerBound(prefix); entry != pendingSet.end() && entry.key().startsWith(prefix);)
                entry = pendingSet.erase(entry);
            if (!pendingRemoved.contains(group))
                pendingRemoved.append(group);
        }
        for (auto value = set.cbegin(); value != set.cend(); ++value)
            pendingSet.insert(value.key(), value.value());
        ++changesWaited;
    }

    void change(const QMap<QString, QByteArray> &set, const QStringList &removed)
    {
        refresh(Access::Write);
        Values changed = values;
        if (!apply(changed, set, removed))
            return;
        values = changed;
        if (inMemory)
            return;
        addPending(set, removed);
        queueWrite();
    }

    // The changes that wait written off this thread, after the writes of the
    // file queued before: the newest changes land last.
    void queueWrite()
    {
        if (std::exchange(writeQueued, true))
            return;
        lastWrite = fileWrites().enqueue(path, [this] {
            const std::lock_guard one(writing);
            std::unique_lock guard(mutex);
            writeQueued = false;
            const Written written = write(guard);
            if (written == Written::Busy || written == Written::Failed)
                scheduleRetry();
        });
    }

    // `blocked`: what lies in the way and cannot be put aside, for the toast.
    Written failed(const QString &why, const QString &blocked = QString(), bool full = false)
    {
        const bool news = blocked != blockedBy || full != noRoom;
        blockedBy = blocked;
        noRoom = full;
        failure = why;
        if (!failing) {
            failing = true;
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Cannot write the settings file %1 - %2: the run keeps its changes, and writes "
                                  "them once the file can be written")
                       .arg(path, why);
        }
        tellNotKept(news);
        return Written::Failed;
    }

    // The changes that wait, over what the file holds now, with its lock
    // (tried once): another process's keys stay. With `writing` held and
    // `guard` locked; `guard` is let go while the file is saved, so changes
    // made meanwhile wait for the next write.
    Written write(std::unique_lock<std::mutex> &guard)
    {
        if (inMemory || (!hasPending() && !rereadDue))
            return Written::Nothing;
        // The lock lies beside the file: the folder, gone or never made, is
        // made first, as at a start.
        QString error;
        if (!makePrivateFolders(QFileInfo(path).path(), error))
            return failed(error);
        // Nor is its lock made in a folder its user made read-only.
        if (const SaveResult open = folderTakesSaves(QFileInfo(path).path()); !open)
            return failed(open.error);
        const FileLock lock(path);
        if (lock.state() == FileLock::State::Busy)
            return Written::Busy;
        if (lock.state() == FileLock::State::Failed)
            return failed(QStringLiteral("cannot lock it: %1").arg(lock.error()), lock.blocked());
        held = &lock;
        const auto release = qScopeGuard([this] { held = nullptr; });
        if (std::exchange(rereadDue, false))
            identity.reset();
        refresh(Access::Write);
        if (inMemory)
            return Written::Nothing;
        if (wayRefused)
            return Written::Failed;
        Values changed = onDisk;
        if (!apply(changed, pendingSet, pendingRemoved)) {
            // The file holds them already.
            clearPending();
            landed();
            return Written::Nothing;
        }
        QMap<QString, QByteArray> spelled;
        for (auto entry = changed.begin(); entry != changed.end(); ++entry)
            spelled.insert(entry.key(), respelled(*entry));
        const QByteArray text = Ini::write(spelled);
        if (spelled.size() > kMaxSettingsFileKeys || text.size() > kMaxSettingsFileSize) {
            // Its next start would put the whole file aside: it stays as it
            // is, and the changes wait for a write that fits.
            unwritten = true;
            sayOnce(QStringLiteral("bounds"),
                    QStringLiteral("Settings file %1 not written: it would hold %2 keys in %3 bytes, more than its "
                                   "next start reads (%4 keys, %5 bytes), so settings changed from now on are not "
                                   "kept")
                        .arg(path)
                        .arg(spelled.size())
                        .arg(text.size())
                        .arg(kMaxSettingsFileKeys)
                        .arg(kMaxSettingsFileSize));
            tellNotKept();
            return Written::Refused;
        }
        const quint64 taken = changesWaited;
        // What another user left at its place is kept beside it, as at the
        // places of the locks, before the user's own file goes there.
        const bool othersThere = refusedOthers;
        held = nullptr;
        saving = true;
        guard.unlock();
        if (othersThere) {
            // Never replaced unkept: where it cannot be kept aside, nothing
            // of the run is written; the changes wait for the next write,
            // which tries again.
            const StrayPutAside stray = putAsideStray(OwnFolder::find(QFileInfo(path).path()),
                                                      QFileInfo(path).fileName(), UnkeptStray::Left);
            if (!stray) {
                guard.lock();
                saving = false;
                failed(QStringLiteral("another user's file there cannot be kept aside: %1").arg(stray.error), path);
                return Written::Blocked;
            }
        }
        bool full = false;
        const bool saved = writeWhole(path, text, error, &full);
        const RegularFileRead now = saved ? statOwnFile(path) : RegularFileRead {};
        guard.lock();
        saving = false;
        if (!saved)
            return failed(error, QString(), full);
        takeFromDisk(changed, now ? std::optional(now.identity) : std::nullopt);
        // Changes made during the save wait for the next write, with those
        // it wrote, which set again change nothing.
        if (changesWaited == taken)
            clearPending();
        landed();
        return Written::Landed;
    }

    void scheduleRetry()
    {
        Retries::instance().schedule(
            this,
            [this] {
                const std::lock_guard one(writing);
                std::unique_lock guard(mutex);
                const Written written = write(guard);
                if (written == Written::Busy)
                    qCDebug(lcSettings).noquote() << "Settings file" << path
                                                  << "not written yet - another process holds its lock";
                return written != Written::Busy && written != Written::Failed;
            },
            [this](std::chrono::milliseconds timeout) {
                // What the quit's flush gave up on is tried once more, not
                // waited for again; a change made after it has the wait.
                bool gaveUp = false;
                {
                    const std::lock_guard lock(mutex);
                    gaveUp = lossSaidAt == changesWaited;
                }
                flush(gaveUp ? std::chrono::milliseconds(0) : timeout);
            });
    }

    // The changes that wait written, the lock waited for up to `timeout`:
    // false, after a warning, where they stay unwritten. A write that fails
    // for another cause ends it at once.
    bool flush(std::chrono::milliseconds timeout)
    {
        const QDeadlineTimer deadline(timeout);
        // After the write under way, if any.
        const std::lock_guard one(writing);
        while (true) {
            {
                std::unique_lock guard(mutex);
                const Written written = write(guard);
                if (!hasPending() || inMemory)
                    return true;
                if (written != Written::Busy || deadline.hasExpired()) {
                    if (lossSaidAt != changesWaited)
                        qCWarning(lcSettings).noquote()
                            << QStringLiteral("Settings file %1 not written before the end - %2: settings changed in "
                                              "this run are not kept")
                                   .arg(path,
                                        written == Written::Busy      ? QStringLiteral("another process holds its lock")
                                        : written == Written::Refused ? QStringLiteral("it would be past its bounds")
                                                                      : failure);
                    lossSaidAt = changesWaited;
                    return false;
                }
            }
            // Another process writes it: a moment.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

SettingsStore::SettingsStore(const QString &path)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->path = path;
}

SettingsStore::~SettingsStore() = default;

namespace {

struct Stores
{
    std::mutex mutex;
    // Kept to the process's end: readers on any thread may hold one.
    QHash<QString, SettingsStore *> byPath;
};

Stores &stores()
{
    static Stores stores;
    return stores;
}

} // namespace

SettingsStore &SettingsStore::of(const QString &path)
{
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    Stores &all = stores();
    const std::lock_guard lock(all.mutex);
    SettingsStore *&store = all.byPath[key];
    if (!store)
        store = new SettingsStore(key);
    return *store;
}

SettingsStore &SettingsStore::settingsFile()
{
    return of(settingsFilePath());
}

QString SettingsStore::path() const
{
    return m_impl->path;
}

QVariant SettingsStore::value(QAnyStringView key, const QVariant &defaultValue) const
{
    const QString name = normalizedKey(key);
    QByteArray text;
    {
        const std::lock_guard lock(m_impl->mutex);
        m_impl->refresh(Impl::Access::Read);
        const auto found = m_impl->values.constFind(name);
        if (found == m_impl->values.cend())
            return defaultValue;
        text = found->text;
    }
    return Ini::decode(text);
}

bool SettingsStore::contains(QAnyStringView key) const
{
    const QString name = normalizedKey(key);
    const std::lock_guard lock(m_impl->mutex);
    m_impl->refresh(Impl::Access::Read);
    return m_impl->values.contains(name);
}

QStringList SettingsStore::keys() const
{
    const std::lock_guard lock(m_impl->mutex);
    m_impl->refresh(Impl::Access::Read);
    return m_impl->values.keys();
}

void SettingsStore::change(const QVariantMap &values, const QStringList &removed)
{
    QMap<QString, QByteArray> set;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        const QString key = normalizedKey(value.key());
        std::optional<QByteArray> spelled = Ini::spell(value.value());
        if (key.isEmpty() || !spelled) {
            qCWarning(lcSettings).noquote() << "Setting" << logKey(value.key()) << "not written: a value of the type"
                                            << value.value().typeName() << "is none the settings file holds";
            continue;
        }
        set.insert(key, std::move(*spelled));
    }
    QStringList groups;
    for (const QString &group : removed) {
        if (const QString key = normalizedKey(group); !key.isEmpty())
            groups.append(key);
    }
    const std::lock_guard lock(m_impl->mutex);
    m_impl->change(set, groups);
}

bool SettingsStore::refresh()
{
    const std::lock_guard lock(m_impl->mutex);
    m_impl->refresh(Impl::Access::Read);
    return !m_impl->inMemory;
}

bool SettingsStore::reload()
{
    // Not beside a write, which would put back what it forgets.
    const std::lock_guard one(m_impl->writing);
    std::unique_lock guard(m_impl->mutex);
    // Changes still queued are written first, as they were before the
    // writes left the changing thread: what is read back holds them.
    if (m_impl->hasPending())
        m_impl->write(guard);
    m_impl->onDisk.clear();
    m_impl->values.clear();
    m_impl->clearPending();
    m_impl->identity.reset();
    m_impl->inMemory = false;
    m_impl->failing = false;
    m_impl->rereadDue = false;
    m_impl->saidOnce.clear();
    m_impl->toldNotKept = false;
    m_impl->blockedBy.clear();
    m_impl->lossSaidAt.reset();
    m_impl->read(Impl::Access::Read);
    // The caller tells a refused file's loss; the write that puts the
    // user's own file in its place tells its end.
    if (m_impl->refusedOthers)
        m_impl->toldNotKept = true;
    return !m_impl->inMemory && !m_impl->refusedOthers;
}

bool SettingsStore::flush(std::chrono::milliseconds timeout)
{
    return m_impl->flush(timeout);
}

void SettingsStore::waitForWrite() const
{
    QFuture<void> last;
    {
        const std::lock_guard lock(m_impl->mutex);
        last = m_impl->lastWrite;
    }
    last.waitForFinished();
}

bool SettingsStore::flushAll(std::chrono::milliseconds timeout)
{
    QList<SettingsStore *> all;
    {
        Stores &known = stores();
        const std::lock_guard lock(known.mutex);
        all = known.byPath.values();
    }
    const QDeadlineTimer deadline(timeout);
    QElapsedTimer waited;
    waited.start();
    bool flushed = true;
    for (SettingsStore *store : std::as_const(all))
        flushed = store->flush(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0))) && flushed;
    quitWaitedMs += waited.elapsed();
    return flushed;
}

QString SettingsStore::blockedBy() const
{
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->blockedBy;
}

bool SettingsStore::lacksRoom() const
{
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->noRoom;
}

bool SettingsStore::hasPendingChanges() const
{
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->hasPending();
}

bool SettingsStore::changesKept() const
{
    const std::lock_guard lock(m_impl->mutex);
    return !m_impl->inMemory && !m_impl->unwritten && !m_impl->failing;
}

bool SettingsStore::refusedOthersFile() const
{
    const std::lock_guard lock(m_impl->mutex);
    return m_impl->refusedOthers;
}

QVariant readSetting(QAnyStringView key, const QVariant &defaultValue)
{
    return SettingsStore::settingsFile().value(key, defaultValue);
}

bool hasSetting(QAnyStringView key)
{
    return SettingsStore::settingsFile().contains(key);
}

void writeSetting(QAnyStringView key, const QVariant &value)
{
    SettingsStore::settingsFile().change({{key.toString(), value}});
}

void removeSetting(QAnyStringView key)
{
    SettingsStore::settingsFile().change({}, {key.toString()});
}

void writeSettings(const QString &path, const QVariantMap &values)
{
    SettingsStore::of(path).change(values);
}

void writeJsonSetting(QAnyStringView key, const QJsonObject &object)
{
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    writeSetting(key, QString::fromLatin1(json));
}

std::optional<QJsonObject> readJsonSetting(QAnyStringView key)
{
    const std::optional<QString> text = readDocumentSetting(key);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toLatin1());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace CommonUtils

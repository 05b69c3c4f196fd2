#include "foundation/Settings.h"

#include "foundation/IniText.h"
#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/SettingsValues.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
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

bool makeDataFoldersPrivate()
{
    QStringList folders = {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)};
    folders.removeDuplicates();
    bool made = true;
    for (const QString &folder : std::as_const(folders)) {
        const QByteArray path = QFile::encodeName(folder);
        // Made private from the start, so that nothing in it was ever open to others.
        QDir().mkpath(QFileInfo(folder).path());
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
            qCWarning(lcSettings).noquote() << "Cannot make the data folder" << folder << "-" << std::strerror(errno);
            made = false;
            continue;
        }
        // A folder of an earlier run may be open to others: only its own
        // entry needs closing, what is inside is then out of their reach.
        struct stat status {};
        if (::stat(path.constData(), &status) != 0
            || ((status.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)) {
            qCWarning(lcSettings).noquote() << "Cannot leave the data folder" << folder << "to this user alone -"
                                            << std::strerror(errno);
            made = false;
        }
    }
    return made;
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

namespace {

// "a//b/" as "a/b": the keys as the settings library takes them.
QString normalizedKey(QAnyStringView key)
{
    const QStringList parts = key.toString().split(u'/', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

// The file's lock: a file of its own beside it, locked with flock, so that
// two processes never write the file at once. Given up after a short time:
// a write holds it for a moment only, and what lies at its name may be no
// file at all. Removed when released, so that none is left behind.
class FileLock
{
public:
    explicit FileLock(const QString &path)
        : m_name(QFile::encodeName(path + QStringLiteral(".lock")))
    {
        constexpr int kTimeoutMs = 500;
        QDeadlineTimer deadline(kTimeoutMs);
        while (m_error.isEmpty()) {
            const int fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd < 0) {
                m_error = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            struct stat held {};
            if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
                m_error = QStringLiteral("it is not a regular file");
                ::close(fd);
                break;
            }
            while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                    m_error = errno == EWOULDBLOCK ? QStringLiteral("another process holds it")
                                                   : QString::fromLocal8Bit(std::strerror(errno));
                    break;
                }
                // Another process writes the file: a moment.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (!m_error.isEmpty()) {
                ::close(fd);
                break;
            }
            // Removed by its last holder after this one opened it: the lock
            // is on a file nobody else sees.
            struct stat named {};
            if (::stat(m_name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
                m_fd = fd;
                break;
            }
            ::close(fd);
        }
    }
    ~FileLock()
    {
        if (m_fd < 0)
            return;
        ::unlink(m_name.constData());
        ::close(m_fd);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Why it is not held: empty when held.
    QString error() const { return m_error; }

private:
    QByteArray m_name;
    int m_fd = -1;
    QString m_error;
};

QString logKey(const QString &key)
{
    constexpr qsizetype kMaxLogged = 120;
    return key.size() > kMaxLogged ? key.first(kMaxLogged) + QStringLiteral("...") : key;
}

bool writeWhole(const QString &path, QByteArrayView bytes, QString &error)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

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

    QString path;
    mutable std::mutex mutex;
    Values values;
    // Of the file as last read or written; none where nothing lay there.
    std::optional<FileIdentity> identity;
    // Nothing is read from or written to the file any more.
    bool inMemory = false;
    // Changes the bounds kept from the file: written with the next write that fits.
    bool unwritten = false;
    QSet<QString> saidOnce;

    void sayOnce(const QString &what, const QString &line)
    {
        if (saidOnce.contains(what))
            return;
        saidOnce.insert(what);
        qCWarning(lcSettings).noquote() << line;
    }

    void tellNotKept()
    {
        if (isSettingsFile(path))
            emit SettingsNotices::instance().changesNotKept();
    }

    // From now on the run holds the settings in memory: what it read, with
    // its changes.
    void goInMemory(const QString &line)
    {
        if (inMemory)
            return;
        inMemory = true;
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

    // The file put aside whole, unread: the run goes on with the defaults.
    void putAside(const QString &why)
    {
        const QString kept = freeKeptPath(path);
        QFile moved(path);
        const bool aside = moved.rename(kept);
        values.clear();
        identity.reset();
        qCWarning(lcSettings).noquote()
            << QStringLiteral("Settings file %1 refused, read as empty: %2, far more than the program writes (%3)")
                   .arg(path, why,
                        aside ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                              : QStringLiteral("the file stays as it was"));
        if (!aside)
            goInMemory(QStringLiteral("Cannot put the settings file %1 aside - %2: this run uses the default "
                                      "settings, and no setting changed in it is kept")
                           .arg(path, moved.errorString()));
    }

    void take(const Ini::Parsed &parsed, const FileIdentity &read)
    {
        values.clear();
        for (auto value = parsed.values.cbegin(); value != parsed.values.cend(); ++value)
            values.insert(value.key(), {value.value(), false});
        identity = read;
        unwritten = false;
    }

    // The file as it lies there now, screened.
    void read(Access access)
    {
        const RegularFileRead file = readRegularFile(path, kMaxSettingsFileSize);
        switch (file.status) {
        case RegularFileRead::Status::Missing:
            values.clear();
            identity.reset();
            unwritten = false;
            return;
        case RegularFileRead::Status::TooLarge:
            putAside(QStringLiteral("larger than %1 bytes").arg(kMaxSettingsFileSize));
            return;
        case RegularFileRead::Status::NotRegular:
        case RegularFileRead::Status::Failed:
            cannotUse(access, file.error);
            return;
        case RegularFileRead::Status::Read:
            break;
        }
        const Ini::Parsed parsed = Ini::parse(file.data, kMaxSettingsFileKeys);
        if (parsed.tooManyKeys) {
            putAside(QStringLiteral("more than %1 keys").arg(kMaxSettingsFileKeys));
            return;
        }
        take(parsed, file.identity);
        if (parsed.refused.isEmpty())
            return;
        // What the library would decode is taken out of the file itself, its
        // original kept beside it: any other reader of the file (an earlier
        // version) would decode it.
        const QString kept = freeKeptPath(path);
        QString error;
        const bool keptWritten = writeWhole(kept, file.data, error);
        const bool mended = keptWritten && writeWhole(path, withoutLines(file.data, parsed.refused), error);
        // Unmended, the file itself is the original: a copy beside it would
        // only pile up, one more at each reading.
        if (keptWritten && !mended)
            QFile::remove(kept);
        if (mended) {
            const RegularFileRead now = statRegularFile(path);
            if (now)
                identity = now.identity;
        }
        const QString where = mended ? QStringLiteral("the file as it was is kept in %1").arg(QFileInfo(kept).fileName())
                                     : QStringLiteral("the file stays as it was");
        for (const RefusedSettingsLine &line : parsed.refused)
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Settings value \"%1\" refused, read as absent: a serialized variant, which the "
                                  "program never writes (%2)")
                       .arg(logKey(line.key), where);
        if (!mended)
            goInMemory(QStringLiteral("Cannot rewrite the settings file %1 - %2: this run uses %3, and no setting "
                                      "changed in it is kept")
                           .arg(path, error,
                                values.isEmpty() ? QStringLiteral("the default settings")
                                                 : QStringLiteral("a copy without the refused values")));
    }

    // Reads the file where it changed since it was last read or written.
    void refresh(Access access)
    {
        if (inMemory)
            return;
        const RegularFileRead now = statRegularFile(path);
        if (now.status == RegularFileRead::Status::Missing && !identity) {
            // Nothing there, as before; what the bounds kept from it stays.
            return;
        }
        if (now && identity && now.identity == *identity)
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

    void change(const QMap<QString, QByteArray> &set, const QStringList &removed)
    {
        refresh(Access::Write);
        Values changed = values;
        if (!apply(changed, set, removed))
            return;
        if (inMemory) {
            values = changed;
            return;
        }
        // The lock lies beside the file: the folder of a first write is made first.
        QDir().mkpath(QFileInfo(path).path());
        const FileLock lock(path);
        // Another process may have written it meanwhile: its keys stay.
        refresh(Access::Write);
        if (inMemory) {
            apply(values, set, removed);
            return;
        }
        changed = values;
        if (!apply(changed, set, removed) && !unwritten)
            return;
        QMap<QString, QByteArray> spelled;
        for (auto entry = changed.begin(); entry != changed.end(); ++entry)
            spelled.insert(entry.key(), respelled(*entry));
        const QByteArray text = Ini::write(spelled);
        if (spelled.size() > kMaxSettingsFileKeys || text.size() > kMaxSettingsFileSize) {
            // Its next start would put the whole file aside: it stays as it
            // is, and the change holds in this run only.
            values = changed;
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
            if (!saidOnce.contains(QStringLiteral("bounds told"))) {
                saidOnce.insert(QStringLiteral("bounds told"));
                tellNotKept();
            }
            return;
        }
        QString error;
        if (!writeWhole(path, text, error)) {
            values = changed;
            const QFileInfo file(path);
            cannotUse(Access::Write, file.isDir() ? QStringLiteral("a folder is in its place") : error);
            return;
        }
        values = changed;
        unwritten = false;
        // Said once written: a file that cannot be written says so instead.
        if (!lock.error().isEmpty())
            sayOnce(QStringLiteral("lock"), QStringLiteral("Cannot lock the settings file %1 - %2: it is written "
                                                           "without its lock")
                                                .arg(path, lock.error()));
        const RegularFileRead now = statRegularFile(path);
        if (now)
            identity = now.identity;
        else
            identity.reset();
    }
};

SettingsStore::SettingsStore(const QString &path)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->path = path;
}

SettingsStore::~SettingsStore() = default;

SettingsStore &SettingsStore::of(const QString &path)
{
    static std::mutex storesMutex;
    // Kept to the process's end: readers on any thread may hold one.
    static QHash<QString, SettingsStore *> stores;
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const std::lock_guard lock(storesMutex);
    SettingsStore *&store = stores[key];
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
    const std::lock_guard lock(m_impl->mutex);
    m_impl->values.clear();
    m_impl->identity.reset();
    m_impl->inMemory = false;
    m_impl->unwritten = false;
    m_impl->saidOnce.clear();
    m_impl->read(Impl::Access::Read);
    return !m_impl->inMemory;
}

bool SettingsStore::changesKept() const
{
    const std::lock_guard lock(m_impl->mutex);
    return !m_impl->inMemory && !m_impl->unwritten;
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

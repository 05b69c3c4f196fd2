#include "foundation/SettingsFormat.h"

#include "foundation/Logging.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSettingsFormat, "common.settings")

namespace CommonUtils {

namespace {

constexpr QLatin1StringView kFolderPrefix("Tavrin-settings-");
constexpr QLatin1StringView kRunLock("run.lock");

// The process's folder, and the lock on it that tells a later start's
// clean-up that its run goes on. The lock file gets its name only once it
// is locked, so that no clean-up takes a folder still being made for an
// ended run's.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        if (!m_folder.isValid())
            return;
        const QByteArray locking = QFile::encodeName(m_folder.filePath(kRunLock + QLatin1StringView(".new")));
        const QByteArray locked = QFile::encodeName(m_folder.filePath(kRunLock));
        m_lock = ::open(locking.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_lock < 0 || ::flock(m_lock, LOCK_EX) != 0 || ::rename(locking.constData(), locked.constData()) != 0) {
            qCWarning(lcSettingsFormat).noquote() << "Cannot lock the private settings folder" << m_folder.path();
            m_folder.remove();
        }
    }
    ~PrivateFolder()
    {
        if (m_lock >= 0)
            ::close(m_lock);
    }
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    QString path() const { return m_folder.isValid() && QFileInfo::exists(m_folder.path()) ? m_folder.path() : QString(); }

private:
    QTemporaryDir m_folder {QDir::temp().filePath(kFolderPrefix + QLatin1StringView("XXXXXX"))};
    int m_lock = -1;
};

// What the format knows of one file from the library's last read or write of it.
struct FileState
{
    // The last read's text, where each key read keeps its place in writes...
    QByteArray placed;
    QSet<QString> placedKeys;
    // ...but those removed since: set again, they go to the end as new ones.
    QSet<QString> unplaced;
    // What the file held after the last read or write, screened or written
    // here, and what the library read of it, once it has.
    QByteArray known;
    std::optional<QSettings::SettingsMap> knownValues;
    // The text whose places the keys of `known` keep.
    QByteArray knownPlaced;
    // The last read could not take the file whole: nothing is written over it.
    bool held = false;
};

// The states, and the scratch files the library reads and writes here.
std::mutex formatMutex;

QString stateKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QHash<QString, FileState> &states()
{
    static QHash<QString, FileState> byPath;
    return byPath;
}

// A file of its own in the temporary folder for each text handed to the
// library, removed once read (removeScratch): the library takes a file of
// the size and time it read before for that one. Only a private copy needs
// the private folder, which a killed run leaves behind.
QString scratchPath()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("Tavrin-settings-text-XXXXXX.ini")));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

bool writeScratch(const QString &path, QByteArrayView text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.data(), text.size()) == text.size() && file.flush();
}

// Removes a scratch file, and what the library keeps of it: it keeps the
// values it read of a file for the next object on it, unless it read the
// file as empty last.
void removeScratch(const QString &path)
{
    if (QFile::resize(path, 0)) {
        const QSettings dropped(path, QSettings::IniFormat);
    }
    QFile::remove(path);
}

struct ReadText
{
    QSettings::SettingsMap values;
    // The text whose places the keys keep in writes: `text`, or where the
    // library passed over lines it could not make sense of, its own text of
    // the same keys in the same places.
    QByteArray placed;
};

// The values the library's INI reading takes from `text`, with their keys.
std::optional<ReadText> readIni(QByteArrayView text)
{
    ReadText read;
    if (text.isEmpty())
        return read;
    const QString path = scratchPath();
    if (path.isEmpty() || !writeScratch(path, text)) {
        removeScratch(path);
        return std::nullopt;
    }
    read.placed = text.toByteArray();
    bool rewritten = false;
    {
        // Those lines are passed over, as by the library's own reading.
        QSettings settings(path, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            read.values.insert(key, settings.value(key));
        if (settings.status() == QSettings::FormatError) {
            if (!keys.isEmpty()) {
                settings.setValue(keys.constFirst(), read.values.value(keys.constFirst()));
                settings.sync();
            }
            rewritten = true;
        }
    }
    if (rewritten) {
        QFile file(path);
        read.placed = !read.values.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    removeScratch(path);
    return read;
}

// New keys go behind the others of their group, new groups behind the
// others, both in the order of their names: where the library places the
// keys that separate settings objects set, each one key.
bool beforeInGroupOrder(const QString &a, const QString &b)
{
    const qsizetype aSlash = a.indexOf(u'/');
    const qsizetype bSlash = b.indexOf(u'/');
    const QStringView aGroup = aSlash < 0 ? QStringView() : QStringView(a).first(aSlash);
    const QStringView bGroup = bSlash < 0 ? QStringView() : QStringView(b).first(bSlash);
    if (aGroup != bGroup)
        return aGroup < bGroup;
    return QStringView(a).sliced(aSlash + 1) < QStringView(b).sliced(bSlash + 1);
}

// The INI text of `map` as the library writes it over the file of `state`.
std::optional<QByteArray> writeIni(const FileState &state, const QSettings::SettingsMap &map)
{
    const QString path = scratchPath();
    if (path.isEmpty() || !writeScratch(path, state.placed)) {
        removeScratch(path);
        return std::nullopt;
    }
    bool written = false;
    {
        QSettings settings(path, QSettings::IniFormat);
        bool setAgain = false;
        for (const QString &key : state.unplaced) {
            if (map.contains(key)) {
                settings.remove(key);
                setAgain = true;
            }
        }
        if (setAgain)
            settings.sync();
        for (const QString &key : settings.allKeys()) {
            if (!map.contains(key))
                settings.remove(key);
        }
        QStringList added;
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            if (settings.contains(entry.key()))
                settings.setValue(entry.key(), entry.value());
            else
                added.append(entry.key());
        }
        std::sort(added.begin(), added.end(), beforeInGroupOrder);
        for (const QString &key : std::as_const(added))
            settings.setValue(key, map.value(key));
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    QByteArray text;
    QFile file(path);
    if (written && (!QFileInfo::exists(path) || file.open(QIODevice::ReadOnly))) {
        text = file.isOpen() ? file.readAll() : QByteArray();
        written = file.error() == QFileDevice::NoError;
    }
    file.close();
    removeScratch(path);
    return written ? std::optional(text) : std::nullopt;
}

QString deviceFileName(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return file ? file->fileName() : QString();
}

// The file's text as this process left it, with what the library reads of it,
// where the file holds that: it was screened or written here, and may be
// larger than the bounds where the program's own writes made it so. The
// library reads a file afresh for every settings object where it keeps none
// of what it read of it, as for a file of many keys.
std::optional<QSettings::SettingsMap> readKnown(FileState &state, QFileDevice &file)
{
    if (state.held || state.known.isEmpty() || file.size() != state.known.size())
        return std::nullopt;
    const QByteArray text = file.readAll();
    if (text != state.known) {
        file.seek(0);
        return std::nullopt;
    }
    if (!state.knownValues) {
        const std::optional<ReadText> read = readIni(text);
        if (!read) {
            file.seek(0);
            return std::nullopt;
        }
        state.knownValues = read->values;
        state.knownPlaced = read->placed;
    }
    state.placed = state.knownPlaced;
    const QStringList keys = state.knownValues->keys();
    state.placedKeys = QSet<QString>(keys.cbegin(), keys.cend());
    state.unplaced.clear();
    return state.knownValues;
}

bool readScreened(QIODevice &device, QSettings::SettingsMap &map)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    const QString path = deviceFileName(device);
    if (file) {
        const std::lock_guard lock(formatMutex);
        if (std::optional<QSettings::SettingsMap> known = readKnown(states()[stateKey(path)], *file)) {
            map = std::move(*known);
            return true;
        }
    }
    ScreenedSettings screened;
    if (file)
        screened = screenSettingsText(path, *file);
    else
        screened.mended = false;
    std::optional<ReadText> read;
    {
        const std::lock_guard lock(formatMutex);
        read = readIni(screened.text);
        FileState &state = states()[stateKey(path)];
        state = FileState();
        state.known = screened.text;
        state.held = !screened.mended || !read;
        if (read) {
            state.placed = read->placed;
            state.knownPlaced = read->placed;
            state.knownValues = read->values;
            const QStringList keys = read->values.keys();
            state.placedKeys = QSet<QString>(keys.cbegin(), keys.cend());
        }
    }
    if (!read)
        qCWarning(lcSettingsFormat).noquote() << "Cannot read the settings file" << path
                                              << "- no temporary file to read it in";
    // Where the file could not be mended, the process takes what it may read
    // onto a copy of its own: the next settings object would read it again.
    if (!screened.mended && isSettingsFile(path) && moveOntoScreenedCopy(path, screened))
        emit SettingsNotices::instance().changesNotKept();
    // Read as nothing where it could not be read at all: the write that may
    // follow is refused, so that it cannot write only its own changes.
    if (!read)
        return false;
    map = std::move(read->values);
    return true;
}

bool writeScreened(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QString path = deviceFileName(device);
    const std::lock_guard lock(formatMutex);
    FileState &state = states()[stateKey(path)];
    if (state.held)
        return false;
    // The library read nothing from a file that is missing or empty.
    const QFileInfo info(path);
    if (!info.exists() || info.size() == 0)
        state = FileState();
    for (const QString &key : std::as_const(state.placedKeys)) {
        if (!map.contains(key))
            state.unplaced.insert(key);
    }
    const std::optional<QByteArray> text = writeIni(state, map);
    if (!text)
        return false;
    state.known = *text;
    state.knownPlaced = *text;
    // Read back, a value may be of another type than the one written.
    state.knownValues.reset();
    return device.write(*text) == text->size();
}

} // namespace

QSettings::Format screenedIniFormat()
{
    static const QSettings::Format format =
            QSettings::registerFormat(QStringLiteral("ini"), readScreened, writeScreened, Qt::CaseSensitive);
    return format;
}

QString privateSettingsFolder()
{
    static PrivateFolder folder;
    return folder.path();
}

void removeEndedRunsFolders()
{
    const QDir temp = QDir::temp();
    const uid_t user = ::getuid();
    const QStringList names = temp.entryList({kFolderPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString folder = temp.filePath(name);
        struct stat status {};
        if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != user)
            continue;
        // Without a lock it is none of ours, or one still being made.
        const int lock = ::open(QFile::encodeName(folder + QLatin1Char('/') + kRunLock).constData(),
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0)
            continue;
        // The lock goes with the process that held it.
        if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
            qCInfo(lcSettingsFormat).noquote() << "Removing the private settings folder of an ended run" << folder;
            QDir(folder).removeRecursively();
        }
        ::close(lock);
    }
}

QByteArray lastSettingsText(const QString &path)
{
    const std::lock_guard lock(formatMutex);
    const auto found = states().constFind(stateKey(path));
    return found == states().cend() ? QByteArray() : found->known;
}

bool moveSettingsOntoCopy(QByteArrayView text, bool &holdsText)
{
    static std::mutex moveMutex;
    static int copies = 0;
    const std::lock_guard lock(moveMutex);
    holdsText = false;
    if (settingsInUsePath() != settingsFilePath())
        return false;
    // Each copy a name of its own: the library takes a file of the size and
    // time it read before for that one.
    const QString folder = privateSettingsFolder();
    const QString name = ++copies == 1 ? QStringLiteral("Tavrin.ini") : QStringLiteral("Tavrin-%1.ini").arg(copies);
    const QString copy =
            folder.isEmpty() ? QDir::temp().filePath(QStringLiteral("%1%2/%3").arg(kFolderPrefix, QUuid::createUuid().toString(QUuid::WithoutBraces), name))
                             : folder + QLatin1Char('/') + name;
    if (!folder.isEmpty()) {
        QFile file(copy);
        holdsText = file.open(QIODevice::WriteOnly) && file.write(text.data(), text.size()) == text.size() && file.flush();
    }
    if (!holdsText)
        QFile::remove(copy);
    redirectSettings(copy);
    return true;
}

} // namespace CommonUtils

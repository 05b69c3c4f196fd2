#include "foundation/SettingsFileCheck.h"

#include "foundation/Logging.h"
#include "foundation/SaveFile.h"
#include "foundation/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcSettingsFile, "common.settings")

namespace CommonUtils {

QList<RefusedSettingsLine> refusedSettingsLines(QByteArrayView text)
{
    return Ini::parse(text).refused;
}

QByteArray withoutLines(QByteArrayView text, const QList<RefusedSettingsLine> &lines)
{
    QByteArray kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (const RefusedSettingsLine &line : lines) {
        kept.append(text.sliced(from, line.start - from));
        from = line.start + line.length;
    }
    kept.append(text.sliced(from));
    return kept;
}

QString freeKeptPath(const QString &path)
{
    const auto taken = [](const QString &name) { return QFileInfo::exists(name) || QFileInfo(name).isSymLink(); };
    QString kept = path + QStringLiteral(".refused");
    for (int number = 2; taken(kept); ++number)
        kept = path + QStringLiteral(".refused.%1").arg(number);
    return kept;
}

bool screenSettingsFile()
{
    removeEndedRunsLeftovers();
    // What a write killed during its replace left beside the file; a name
    // of the old writer's (the file's name and six letters) is left alone,
    // since a user's own file may have one like it.
    removeSaveLeftovers(QFileInfo(settingsFilePath()).path());
    return SettingsStore::settingsFile().reload();
}

namespace {

constexpr QLatin1StringView kFolderPrefix("Tavrin-settings-");
constexpr QLatin1StringView kScratchPrefix("Tavrin-settings-text-");

// What lies at `path` itself, links not followed.
bool ownEntry(const QString &path, mode_t type, struct stat &status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && (status.st_mode & S_IFMT) == type
           && status.st_uid == ::getuid();
}

// A folder of an ended run: its "run.lock" is a regular file that no
// process holds locked (the lock goes with the process that held it).
bool endedRunsFolder(const QString &folder)
{
    const int lock = ::open(QFile::encodeName(folder + QStringLiteral("/run.lock")).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lock < 0)
        return false;
    struct stat status {};
    const bool ended = ::fstat(lock, &status) == 0 && S_ISREG(status.st_mode) && ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return ended;
}

} // namespace

void removeEndedRunsLeftovers()
{
    const QDir temp = QDir::temp();
    const QStringList names =
        temp.entryList({kFolderPrefix + QLatin1Char('*')},
                       QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    // A scratch file was open for a moment only: one older than this is left
    // by a run killed then.
    const qint64 scratchAge = 60;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString &name : names) {
        if (!name.startsWith(kFolderPrefix))
            continue;
        const QString path = temp.filePath(name);
        struct stat status {};
        if (name.startsWith(kScratchPrefix)) {
            if ((name.endsWith(QLatin1String(".ini")) || name.endsWith(QLatin1String(".ini.lock")))
                && ownEntry(path, S_IFREG, status) && now - status.st_mtim.tv_sec > scratchAge) {
                qCInfo(lcSettingsFile).noquote() << "Removing a settings scratch file of an ended run" << path;
                QFile::remove(path);
            }
            continue;
        }
        if (ownEntry(path, S_IFDIR, status) && endedRunsFolder(path)) {
            qCInfo(lcSettingsFile).noquote() << "Removing the private settings folder of an ended run" << path;
            QDir(path).removeRecursively();
        }
    }
}

} // namespace CommonUtils

#include "foundation/Settings.h"

#include "foundation/Logging.h"
#include "foundation/SettingsFormat.h"
#include "foundation/SettingsValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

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

namespace {

// Set at start, before other threads read settings; the mutex keeps a later
// change (a test's next start) from tearing the text.
std::mutex standInMutex;
QString standInPath;

} // namespace

QString settingsInUsePath()
{
    {
        const std::lock_guard lock(standInMutex);
        if (!standInPath.isEmpty())
            return standInPath;
    }
    return settingsFilePath();
}

void redirectSettings(const QString &standIn)
{
    const std::lock_guard lock(standInMutex);
    standInPath = standIn;
}

bool isSettingsFile(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == QDir::cleanPath(settingsFilePath());
}

QSettings createSettings()
{
    return QSettings(settingsInUsePath(), screenedIniFormat());
}

QSettings createSettings(const QString &path)
{
    return QSettings(isSettingsFile(path) ? settingsInUsePath() : path, screenedIniFormat());
}

SettingsNotices &SettingsNotices::instance()
{
    static SettingsNotices notices;
    return notices;
}

namespace {

// Why the file at `path` cannot be written, as far as a try tells.
QString whyUnwritable(const QString &path)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("a folder is in its place");
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QStringLiteral("its writing failed");
}

// After a write to `written` that failed: true where the process then
// opens a copy of its own to write on.
bool onWriteFailed(const QString &written)
{
    if (isSettingsFile(written)) {
        bool holdsText = false;
        if (moveSettingsOntoCopy(lastSettingsText(written), holdsText)) {
            qCWarning(lcSettings).noquote()
                << QStringLiteral("Cannot write the settings file %1 - %2: this run goes on with %3, and no setting "
                                  "changed from now on is kept")
                       .arg(written, whyUnwritable(written),
                            holdsText ? QStringLiteral("a copy of it") : QStringLiteral("the default settings"));
            emit SettingsNotices::instance().changesNotKept();
        }
        // Moved now, or by a read of this write that could not take the file.
        return settingsInUsePath() != settingsFilePath();
    }
    // The copy itself, or a file of another's.
    static std::mutex loggedMutex;
    static QSet<QString> logged;
    const std::lock_guard lock(loggedMutex);
    if (!logged.contains(written)) {
        logged.insert(written);
        qCWarning(lcSettings).noquote() << "Cannot write the settings file" << written << "-" << whyUnwritable(written)
                                        << ": changed settings are lost";
    }
    return false;
}

// Whether the file holds `value` at `key` already, as the library would
// write it: a write would then rewrite the whole file to the same effect.
bool holds(const QSettings &settings, const QString &key, const QVariant &value)
{
    if (!settings.contains(key))
        return false;
    const QVariant stored = settings.value(key);
    if (stored.metaType() == value.metaType())
        return stored == value;
    // Read back from the file, a flag or a number is the text it was written as.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return stored.metaType() == QMetaType::fromType<QString>() && stored.toString() == value.toString();
    default:
        return false;
    }
}

template<typename Change>
void changeSettings(const QString &path, const Change &change)
{
    QString written;
    {
        QSettings settings = createSettings(path);
        change(settings);
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return;
        written = settings.fileName();
    }
    if (!onWriteFailed(written))
        return;
    QSettings copy = createSettings(path);
    change(copy);
}

} // namespace

void writeSetting(QAnyStringView key, const QVariant &value)
{
    writeSettings(settingsFilePath(), {{key.toString(), value}});
}

void removeSetting(QAnyStringView key)
{
    changeSettings(settingsFilePath(), [&](QSettings &settings) { settings.remove(key); });
}

void writeSettings(const QString &path, const QVariantMap &values)
{
    changeSettings(path, [&](QSettings &settings) {
        for (auto value = values.cbegin(); value != values.cend(); ++value) {
            if (!holds(settings, value.key(), value.value()))
                settings.setValue(value.key(), value.value());
        }
    });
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

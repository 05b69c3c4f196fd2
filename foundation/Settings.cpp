#include "foundation/Settings.h"

#include "foundation/Logging.h"
#include "foundation/SettingsValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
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

QSettings createSettings()
{
    return QSettings(settingsInUsePath(), QSettings::IniFormat);
}

void writeSetting(QAnyStringView key, const QVariant &value)
{
    QSettings settings = createSettings();
    settings.setValue(key, value);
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

#include "foundation/Settings.h"

#include "foundation/Logging.h"

#include <QJsonDocument>
#include <QStandardPaths>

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

QSettings createSettings()
{
    return QSettings(settingsFilePath(), QSettings::IniFormat);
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
    const QSettings settings = createSettings();
    if (!settings.contains(key))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(settings.value(key).toString().toLatin1());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace CommonUtils

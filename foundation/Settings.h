#pragma once

#include <QAnyStringView>
#include <QJsonObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>

namespace CommonUtils {

// The per-user INI file: "<app data>/Tavrin.ini".
[[nodiscard]] QString settingsFilePath();

// A fresh settings object on that file; keep it only for one access.
[[nodiscard]] QSettings createSettings();

void writeSetting(QAnyStringView key, const QVariant &value);

// A JSON object stored as one value: its compact text, byte for byte as
// Latin-1 characters.
void writeJsonSetting(QAnyStringView key, const QJsonObject &object);
[[nodiscard]] std::optional<QJsonObject> readJsonSetting(QAnyStringView key);

} // namespace CommonUtils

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

// Makes the application's data folders (settings, profiles, logs) where they
// are missing and leaves them, new or found, to this user alone (0700).
// Warns and returns false where one cannot be made or tightened.
bool makeDataFoldersPrivate();

// The file the program's settings objects open: settingsFilePath(), or the
// stand-in given to redirectSettings.
[[nodiscard]] QString settingsInUsePath();

// From now on every settings object opens `standIn` in place of the file,
// which nothing of the process then reads or writes; empty: the file again.
void redirectSettings(const QString &standIn);

// A fresh settings object on settingsInUsePath(); keep it only for one access.
[[nodiscard]] QSettings createSettings();

void writeSetting(QAnyStringView key, const QVariant &value);

// A JSON object stored as one value: its compact text, byte for byte as
// Latin-1 characters. Read through readDocumentSetting (SettingsValues.h):
// nothing when absent, refused or no object.
void writeJsonSetting(QAnyStringView key, const QJsonObject &object);
[[nodiscard]] std::optional<QJsonObject> readJsonSetting(QAnyStringView key);

} // namespace CommonUtils

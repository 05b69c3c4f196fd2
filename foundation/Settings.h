#pragma once

#include <QAnyStringView>
#include <QJsonObject>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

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

// Whether `path` names the settings file (settingsFilePath).
[[nodiscard]] bool isSettingsFile(const QString &path);

// A fresh settings object on settingsInUsePath(), in the screened INI format
// (SettingsFormat.h); keep it only for one access.
[[nodiscard]] QSettings createSettings();
// The same on the file at `path`; the settings file's own name opens
// settingsInUsePath() too.
[[nodiscard]] QSettings createSettings(const QString &path);

// Writes through a fresh settings object and reads its status. Where the
// settings file cannot be written (a read-only file or folder, a folder in
// its place, a full disk) nothing is written over what it holds: the process
// moves onto a private copy of what it last read of it, writes there, and
// says once that changed settings will not be kept (SettingsNotices).
void writeSetting(QAnyStringView key, const QVariant &value);
void removeSetting(QAnyStringView key);
// Several values of the file at `path` at once (createSettings(path)).
void writeSettings(const QString &path, const QVariantMap &values);

// Tells, once in a run, that the settings file could not be written or
// mended after the start, so that settings changed in the run will not be
// kept. Emitted on the thread that found it, while settings are read or
// written: connect it queued.
class SettingsNotices : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static SettingsNotices &instance();

signals:
    void changesNotKept();

private:
    SettingsNotices() = default;
};

// A JSON object stored as one value: its compact text, byte for byte as
// Latin-1 characters. Read through readDocumentSetting (SettingsValues.h):
// nothing when absent, refused or no object.
void writeJsonSetting(QAnyStringView key, const QJsonObject &object);
[[nodiscard]] std::optional<QJsonObject> readJsonSetting(QAnyStringView key);

} // namespace CommonUtils

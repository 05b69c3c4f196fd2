#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSettings>
#include <QString>

// The settings file's format: the settings library's INI text, which the
// library reads only once it has been screened (SettingsFileCheck.h), under
// the library's own file lock, at every read of a changed file by any
// settings object; and which is written byte for byte as the library writes
// its INI format. The settings functions of Settings.h open every settings
// object in it.
namespace CommonUtils {

[[nodiscard]] QSettings::Format screenedIniFormat();

// A folder of this process's own (0700), made at the first call and
// removed when the process ends, for the private settings copy; empty where
// none can be made. A run that was killed leaves it behind:
// removeEndedRunsFolders removes those of this user's ended runs.
[[nodiscard]] QString privateSettingsFolder();
void removeEndedRunsFolders();

// What the process last read (screened) from the settings file at `path`,
// or wrote to it: empty when it has neither.
[[nodiscard]] QByteArray lastSettingsText(const QString &path);

// From now on the process's settings objects open a private copy holding
// `text` in place of the settings file (redirectSettings), or a name under
// which nothing lies where no copy can be written (`holdsText` false: the
// defaults). False, doing nothing, where they open a copy already.
bool moveSettingsOntoCopy(QByteArrayView text, bool &holdsText);

} // namespace CommonUtils

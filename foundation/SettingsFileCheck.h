#pragma once

#include "foundation/IniText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace CommonUtils {

// A line of an INI text whose value the settings library would decode as one
// of its serialized variants ("@Variant(...)" or "@DateTime(...)", alone or
// as an item of a list). That decoding recurses once per nested list and
// reserves whatever a list's count claims, so one such value would end a
// program that reads the file with the library. The program writes no such
// value: none of its settings is of a type stored that way.
using RefusedSettingsLine = Ini::RefusedLine;

// Those lines of `text`, split into lines and values exactly as the settings
// library splits and unescapes them (an item split otherwise could hide one).
[[nodiscard]] QList<RefusedSettingsLine> refusedSettingsLines(QByteArrayView text);

// `text` without those lines; everything else stays byte for byte.
[[nodiscard]] QByteArray withoutLines(QByteArrayView text, const QList<RefusedSettingsLine> &lines);

// A settings file larger than this, or with more key lines, is refused
// whole, and no write makes one: the program writes a few dozen keys of a
// few kilobytes all told; its largest values are documents, each read only
// up to 1 MiB (SettingsValues.h), and the bytes hold several of those.
inline constexpr qint64 kMaxSettingsFileSize = 8 * 1024 * 1024;
inline constexpr qsizetype kMaxSettingsFileKeys = 2000;

// The first name free for a refused file's original beside `path`:
// "<name>.refused", then "<name>.refused.2" and on; an earlier one stays.
[[nodiscard]] QString freeKeptPath(const QString &path);

// At start, before anything reads a setting: reads the settings file
// (SettingsStore, which screens it), removes what writes killed during
// their replace left beside it (removeSaveLeftovers) and what killed runs
// of earlier versions left in the temporary folder. False, after the
// warning, where the run holds the settings in memory only or refused what
// another user left at the file's place (SettingsStore::reload).
bool screenSettingsFile();

// The private folders ("Tavrin-settings-XXXXXX", each with a "run.lock")
// and the scratch files ("Tavrin-settings-text-XXXXXX.ini") that earlier
// versions kept in the temporary folder: this user's, of runs that ended.
void removeEndedRunsLeftovers();

} // namespace CommonUtils

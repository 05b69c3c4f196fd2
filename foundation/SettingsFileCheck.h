#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QList>
#include <QString>

namespace CommonUtils {

// A line of an INI text whose value the settings library would decode as one
// of its serialized variants ("@Variant(...)" or "@DateTime(...)", alone or
// as an item of a list). That decoding recurses once per nested list and
// reserves whatever a list's count claims, so one such value ends the program
// as soon as its group is read, and any write reads every group. The program
// writes no such value: none of its settings is of a type stored that way.
struct RefusedSettingsLine
{
    // "group/key" as the file spells them, for the log.
    QString key;
    // The line's bytes in the text.
    qsizetype start = 0;
    qsizetype length = 0;
};

// Those lines of `text`, split into lines and values exactly as the settings
// library splits and unescapes them (an item split otherwise could hide one).
[[nodiscard]] QList<RefusedSettingsLine> refusedSettingsLines(QByteArrayView text);

// `text` without those lines; everything else stays byte for byte.
[[nodiscard]] QByteArray withoutLines(QByteArrayView text, const QList<RefusedSettingsLine> &lines);

// A settings file larger than this, or with more keys, is refused whole.
// The program writes a few dozen keys of a few kilobytes all told; its
// largest values are documents, each read only up to 1 MiB (SettingsValues.h),
// and the bytes hold several of those. The settings library's reading and
// writing of a larger file take time and memory without bound: every write
// reads and writes the file whole.
inline constexpr qint64 kMaxSettingsFileSize = 8 * 1024 * 1024;
inline constexpr qsizetype kMaxSettingsFileKeys = 2000;

struct ScreenedSettings
{
    // What the library may read of the file: its text without the refused
    // lines; nothing for a file refused whole or unread.
    QByteArray text;
    // False where the file holds more than that and could be neither mended
    // nor put aside (`error` says why): it is left as it was.
    bool mended = true;
    QString error;
};

// Screens the settings file at `path`, open for reading in `file`, before
// the library reads it: takes the refused lines out of it, or puts a file
// beyond the bounds aside unread, keeping the file as it was beside it as
// "<name>.refused" (an earlier one stays: the next is numbered, ".refused.2"
// and on), with one warning for each line or file.
[[nodiscard]] ScreenedSettings screenSettingsText(const QString &path, QFileDevice &file);

// Where the file could not be mended: the process's settings objects open a
// private copy of what may be read of it (redirectSettings), whose changes
// go with the process; with the warning. False where they did already.
bool moveOntoScreenedCopy(const QString &path, const ScreenedSettings &screened);

// Screens the settings file (settingsFilePath) at start, before any settings
// object of the process opens it, and removes the private copies that ended
// runs left behind. False, after the warning, where it could not be mended:
// the process runs on a private copy.
bool screenSettingsFile();

} // namespace CommonUtils

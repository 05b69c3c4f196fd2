#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Takes such lines out of the settings file (settingsFilePath), with one
// warning each, keeping the file as it was beside it as "Tavrin.ini.refused"
// (an earlier one stays: the next is numbered, ".refused.2" and on). To run
// before any settings object of the process opens the file. False, after a
// warning, when the file holds such a line and cannot be rewritten: it is
// left as it was, and the process's settings objects open a private copy
// without those lines instead (redirectSettings), whose changes go with it.
bool screenSettingsFile();

} // namespace CommonUtils

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// The settings file's text, read and written by code of ours exactly as the
// settings library reads and writes its INI format on this system: the same
// lines, sections, key and value escapes and typed values ("@ByteArray(...)",
// "@Rect(...)", "@Invalid()" and the like), and written with sections and
// keys in the order of their names, as the library writes them here. So
// every file the library wrote reads the same, and a file written here is
// the one the library would write for the same values.
//
// What the library would decode as one of its serialized variants
// ("@Variant(...)", "@DateTime(...)", alone or as an item of a list) is never
// decoded here: such a line is found and reported, and its value left out.
// The program writes no such value.
namespace CommonUtils::Ini {

// A line whose value holds a serialized variant.
struct RefusedLine
{
    // "group/key" as the file spells them, for the log.
    QString key;
    // The line's bytes in the text.
    qsizetype start = 0;
    qsizetype length = 0;
};

struct Parsed
{
    // Each key's value as the file spells it, from after its "=" to the end
    // of its line; where a key stands more than once, the one the library
    // takes.
    QMap<QString, QByteArray> values;
    QList<RefusedLine> refused;
    // Lines that hold a key, refused ones and repeated keys included.
    qsizetype keyLines = 0;
    // Stopped at the key line past the bound given: `values` is incomplete.
    bool tooManyKeys = false;
};

// Reads `text`; with `maxKeyLines` not negative, only up to the key line past
// that many. One pass, whatever the text holds: a list of many items costs
// its items once.
[[nodiscard]] Parsed parse(QByteArrayView text, qsizetype maxKeyLines = -1);

// The value a spelled value stands for, as the library reads it: a text, a
// list of texts or of typed values, bytes, a rectangle, size or point, or no
// value. Never a serialized variant: a text spelled as one reads as that text.
[[nodiscard]] QVariant decode(QByteArrayView spelled);

// How the library writes back a value it read as `spelled`: its own spelling
// of what decode() gives.
[[nodiscard]] QByteArray respell(QByteArrayView spelled);

// How the library writes `value`: nothing for a type it would store as a
// serialized variant (any other than texts, lists of them, numbers, flags,
// bytes, rectangles, sizes, points and no value).
[[nodiscard]] std::optional<QByteArray> spell(const QVariant &value);

// The file's text for `values`, each spelled as the library writes it
// (respell, spell): sections in the order of their names, "[General]" first,
// the keys of each in the order of theirs.
[[nodiscard]] QByteArray write(const QMap<QString, QByteArray> &values);

} // namespace CommonUtils::Ini

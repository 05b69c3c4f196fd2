#pragma once

#include <QFlags>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Display names that do not clash with names already taken.
namespace NameUtils {
Q_NAMESPACE

enum class Flag {
    None = 0,
    ForceIndexing = 1,    // number from the first candidate on, starting at 1
    UseRoundBrackets = 2, // tail in round brackets
    New = None,
    Renamed = UseRoundBrackets,
    Duplicated = UseRoundBrackets,
    Imported = UseRoundBrackets,
};
Q_ENUM_NS(Flag)
Q_DECLARE_FLAGS(Flags, Flag)

// At most the first `length` UTF-16 units of `name`, ending where a
// character as the user sees it ends (a grapheme cluster): an accent, a
// flag's second half or a family's last member is never cut off on its own,
// nor a surrogate pair split. The whole name for a negative `length`. Every
// bounded name is cut so.
[[nodiscard]] QString cutName(const QString &name, qsizetype length);

// `text` without its control characters (C0, DEL and C1), its line and
// paragraph separators and the bidirectional embeddings, overrides and
// isolates (U+202A to U+202E, U+2066 to U+2069): a name keeps none, since a
// NUL would end it where it is read back, a separator show it in two lines
// and an override turn its letters about. The marks LRM, RLM and ALM stay:
// right-to-left text needs them.
[[nodiscard]] QString withoutControls(const QString &text);

// As cutName, counting only the units withoutControls keeps: a paste's
// controls take nothing of the bound of the name they are dropped from.
[[nodiscard]] QString cutNameKeeping(const QString &name, qsizetype length);

// Whether nothing of `name` shows: it is only blanks, controls, characters
// drawn as nothing (zero-width spaces and joiners, word joiners, soft
// hyphens, directional marks, fillers, the braille blank, variation
// selectors) and marks with no letter to sit on. Such a name is taken as an
// empty one.
[[nodiscard]] bool showsNothing(const QString &name);

// What two names are compared by: what `name` shows. It is composed (NFC),
// without what showsNothing counts as nothing (zero-width spaces, word
// joiners, soft hyphens, directional marks, the grapheme joiner), and
// without the blanks, fillers and the braille blank at its ends; between
// letters a run of them is one plain space. Names told apart only by those
// count as one. A joiner between two characters that show stays, as do tags
// and a variation selector after a symbol, an ideograph or a Mongolian
// letter: scripts and emoji are drawn by them.
[[nodiscard]] QString comparisonKey(const QString &name);

// Whether a name of `taken` counts as `name` (comparisonKey).
[[nodiscard]] bool isTaken(const QString &name, const QStringList &taken);

// The first candidate whose comparisonKey no name in `taken` has
// (case-sensitive otherwise). With
// `maxLength` the base is cut from its end (cutName) so that the candidate
// fits; the separator and the tail are never cut.
[[nodiscard]] QString makeUniqueName(const QString &base, const QStringList &taken,
                                     std::optional<int> maxLength, Flags flags);
// Tail word "copy".
[[nodiscard]] QString makeCopyName(const QString &base, const QStringList &taken,
                                   std::optional<int> maxLength, Flags flags);
// Tail word "imported".
[[nodiscard]] QString makeImportedName(const QString &base, const QStringList &taken,
                                       std::optional<int> maxLength, Flags flags);

} // namespace NameUtils

Q_DECLARE_OPERATORS_FOR_FLAGS(NameUtils::Flags)

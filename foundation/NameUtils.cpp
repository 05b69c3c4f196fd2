#include "foundation/NameUtils.h"

#include "foundation/Logging.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

#include <algorithm>

NV_LOGGING_CATEGORY(lcNameUtils, "name_utils")

namespace NameUtils {

namespace {

QString tailFor(const QString &word, int index, Flags flags)
{
    QString tail = word;
    if (index > 1 || flags.testFlag(Flag::ForceIndexing)) {
        tail = word.isEmpty() ? QString::number(index)
                              : QStringLiteral("%1 %2").arg(word, QString::number(index));
    }
    if (!tail.isEmpty() && flags.testFlag(Flag::UseRoundBrackets))
        tail = QLatin1Char('(') + tail + QLatin1Char(')');
    return tail;
}

QString makeName(const QString &word, const QString &base, const QStringList &taken,
                 std::optional<int> maxLength, Flags flags)
{
    for (int index = 1;; ++index) {
        const QString tail = tailFor(word, index, flags);
        const QString separator = tail.isEmpty() ? QString() : QStringLiteral(" ");
        const QString head = maxLength ? cutName(base, *maxLength - separator.size() - tail.size()) : base;
        const QString candidate = head + separator + tail;
        if (!isTaken(candidate, taken))
            return candidate;
    }
}

// A character no name keeps.
bool isControl(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    const char16_t unit = c.unicode();
    return (unit >= u'\u202A' && unit <= u'\u202E') || (unit >= u'\u2066' && unit <= u'\u2069');
}

} // namespace

QString cutName(const QString &name, qsizetype length)
{
    if (length < 0 || length >= name.size())
        return name;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, name);
    clusters.setPosition(length);
    if (!clusters.isAtBoundary())
        clusters.toPreviousBoundary();
    return name.left(clusters.position());
}

QString withoutControls(const QString &text)
{
    QString kept = text;
    kept.removeIf(isControl);
    return kept;
}

QString cutNameKeeping(const QString &name, qsizetype length)
{
    if (length < 0)
        return name;
    qsizetype counted = 0;
    qsizetype end = 0;
    for (; end < name.size(); ++end) {
        if (!isControl(name.at(end)) && ++counted > length)
            break;
    }
    return cutName(name, end);
}

namespace {

bool isVariationSelector(uint c)
{
    return (c >= 0x180B && c <= 0x180D) || c == 0x180F || (c >= 0xFE00 && c <= 0xFE0F)
           || (c >= 0xE0100 && c <= 0xE01EF);
}

// The default-ignorable letters that take room: a blank where they stand
// between others.
bool isFiller(uint c)
{
    return c == 0x115F || c == 0x1160 || c == 0x2800 || c == 0x3164 || c == 0xFFA0;
}

// A character drawn as nothing wherever it stands: blanks, controls, format
// characters and the default-ignorable letters (fillers, the braille blank).
bool drawnAsNothing(uint c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return c == 0x034F || c == 0x17B4 || c == 0x17B5 || isFiller(c) || isVariationSelector(c);
}

// A mark with nothing before it to sit on shows nothing of its own either.
bool isMark(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

// The joiners scripts and emoji sequences need: they tell how their
// neighbours are drawn.
bool isJoiner(uint c)
{
    return c == 0x200C || c == 0x200D;
}

// Tags make the subdivision flags out of the black flag before them.
bool isTag(uint c)
{
    return c >= 0xE0020 && c <= 0xE007F;
}

} // namespace

bool showsNothing(const QString &name)
{
    const QList<uint> codePoints = name.toUcs4();
    return std::all_of(codePoints.cbegin(), codePoints.cend(),
                       [](uint c) { return drawnAsNothing(c) || isMark(c); });
}

QString comparisonKey(const QString &name)
{
    // Composed: "e" and a combining acute is the "é" typed at once.
    const QList<uint> codePoints = name.normalized(QString::NormalizationForm_C).toUcs4();
    const auto shows = [&codePoints](qsizetype i) {
        return i >= 0 && i < codePoints.size() && !drawnAsNothing(codePoints.at(i));
    };
    enum class Taken { Kept, Blank, Dropped };
    const auto takenAs = [&](qsizetype i) {
        const uint c = codePoints.at(i);
        if (isTag(c))
            return Taken::Kept;
        // A joiner between two characters that show joins them; at an end
        // or beside a blank it joins nothing.
        if (isJoiner(c))
            return shows(i - 1) && shows(i + 1) ? Taken::Kept : Taken::Dropped;
        // A selector picks another drawing only of a symbol (an emoji's
        // look), an ideograph or a Mongolian letter; after anything else
        // it is drawn as nothing.
        if (isVariationSelector(c)) {
            const uint before = i > 0 ? codePoints.at(i - 1) : 0;
            const QChar::Category category = QChar::category(before);
            const QChar::Script script = QChar::script(before);
            const bool picks = category == QChar::Symbol_Math || category == QChar::Symbol_Currency
                               || category == QChar::Symbol_Modifier || category == QChar::Symbol_Other
                               || script == QChar::Script_Han || script == QChar::Script_Mongolian;
            return i > 0 && picks ? Taken::Kept : Taken::Dropped;
        }
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Separator_Space || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || isFiller(c))
            return Taken::Blank;
        return drawnAsNothing(c) ? Taken::Dropped : Taken::Kept;
    };
    QList<uint> kept;
    kept.reserve(codePoints.size());
    // Blanks show only between what shows, a run of them (of whatever
    // width) as one plain space.
    qsizetype blanks = 0;
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        switch (takenAs(i)) {
        case Taken::Kept:
            if (!kept.isEmpty() && blanks > 0)
                kept.append(uint(u' '));
            blanks = 0;
            kept.append(codePoints.at(i));
            break;
        case Taken::Blank:
            ++blanks;
            break;
        case Taken::Dropped:
            break;
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

bool isTaken(const QString &name, const QStringList &taken)
{
    const QString key = comparisonKey(name);
    return std::any_of(taken.cbegin(), taken.cend(), [&key](const QString &other) { return comparisonKey(other) == key; });
}

QString makeUniqueName(const QString &base, const QStringList &taken, std::optional<int> maxLength,
                       Flags flags)
{
    return makeName(QString(), base, taken, maxLength, flags);
}

QString makeCopyName(const QString &base, const QStringList &taken, std::optional<int> maxLength,
                     Flags flags)
{
    return makeName(QCoreApplication::translate("NameUtils", "copy"), base, taken, maxLength, flags);
}

QString makeImportedName(const QString &base, const QStringList &taken, std::optional<int> maxLength,
                         Flags flags)
{
    return makeName(QCoreApplication::translate("NameUtils", "imported"), base, taken, maxLength, flags);
}

} // namespace NameUtils

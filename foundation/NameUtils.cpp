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
        if (!taken.contains(candidate, Qt::CaseSensitive))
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

bool showsNothing(const QString &name)
{
    const QList<uint> codePoints = name.toUcs4();
    return std::all_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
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
        // Letters and marks of the default-ignorable characters: drawn as
        // nothing where they stand alone.
        return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5
               || (c >= 0x180B && c <= 0x180F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0
               || (c >= 0xE0100 && c <= 0xE01EF);
    });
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

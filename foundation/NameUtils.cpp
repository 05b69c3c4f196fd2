#include "foundation/NameUtils.h"

#include "foundation/Logging.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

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
    kept.removeIf([](QChar c) {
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
    });
    return kept;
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

#include "rendering/svg/SvgPathData.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace Ui::SvgUtils {

SvgPathDataError::SvgPathDataError(QString message, QString token)
    : m_message(std::move(message)), m_token(std::move(token)),
      m_what(QStringLiteral("%1 in \"%2\"").arg(m_message, m_token).toUtf8())
{
}

SvgPathDataError::~SvgPathDataError() = default;

const char *SvgPathDataError::what() const noexcept
{
    return m_what.constData();
}

void SvgPathDataError::raise() const
{
    throw *this;
}

SvgPathDataError *SvgPathDataError::clone() const
{
    return new SvgPathDataError(*this);
}

namespace {

bool isCommandLetter(QChar c)
{
    switch (c.unicode()) {
    case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v':
    case 'C': case 'c': case 'S': case 's': case 'Q': case 'q': case 'T': case 't':
    case 'A': case 'a': case 'Z': case 'z':
        return true;
    default:
        return false;
    }
}

// A comma (with whitespace around it) or a run of whitespace separates
// numbers; a sign never does, so "10-20" is one (invalid) number.
QStringList splitCoords(const QString &token)
{
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*|\\s+"));
    return token.mid(1).split(separator, Qt::SkipEmptyParts);
}

// The grammar has no infinities or NaN; a value that overflows to one is
// refused as well.
double toNumber(const QString &text, bool &ok)
{
    bool converted = false;
    const double value = text.toDouble(&converted);
    const bool good = converted && std::isfinite(value);
    ok = ok && good;
    return good ? value : 0;
}

std::optional<ArcToCommandParams> parseArcParams(const QStringList &texts)
{
    ArcToCommandParams params;
    bool ok = true;
    params.xRadius = toNumber(texts[0], ok);
    params.yRadius = toNumber(texts[1], ok);
    params.angle = toNumber(texts[2], ok);
    params.endPointX = toNumber(texts[5], ok);
    params.endPointY = toNumber(texts[6], ok);
    const auto flag = [&ok](const QString &text) {
        if (text != QLatin1String("0") && text != QLatin1String("1"))
            ok = false;
        return text == QLatin1String("1");
    };
    params.isLargeArc = flag(texts[3]);
    params.isClockwiseTurningArc = flag(texts[4]);
    if (!ok)
        return std::nullopt;
    return params;
}

struct TokenParser
{
    const QString &token;
    const QPointF &offset;
    bool relative;
    // Only the first point of an opening relative move is taken from the
    // origin, so only it carries the offset.
    bool openingRelativeMove;
    QStringList coords;

    [[noreturn]] void fail(const QString &message) const { throw SvgPathDataError(message, token); }

    void checkCount(qsizetype groupSize) const
    {
        if (coords.isEmpty() || coords.size() % groupSize != 0)
            fail(QStringLiteral("wrong coords quantity %1").arg(coords.size()));
    }

    QPointF moved(QPointF p) const { return relative ? p : p + offset; }

    QPointF point(qsizetype index, const QString &message, bool &ok) const
    {
        const double x = toNumber(coords[index], ok);
        const double y = toNumber(coords[index + 1], ok);
        if (!ok)
            fail(message);
        return moved(QPointF(x, y));
    }

    QList<QPointF> points() const
    {
        checkCount(2);
        QList<QPointF> result;
        result.reserve(coords.size() / 2);
        for (qsizetype i = 0; i < coords.size(); i += 2) {
            bool ok = true;
            QPointF p = point(i, QStringLiteral("can't convert coords %1 %2 to double").arg(coords[i], coords[i + 1]), ok);
            if (openingRelativeMove && i == 0)
                p += offset;
            result.append(p);
        }
        return result;
    }

    QList<qreal> values(double shift) const
    {
        checkCount(1);
        QList<qreal> result;
        result.reserve(coords.size());
        for (const QString &text : coords) {
            bool ok = true;
            const double value = toNumber(text, ok);
            if (!ok)
                fail(QStringLiteral("can't convert coord %1 to double").arg(text));
            result.append(relative ? value : value + shift);
        }
        return result;
    }

    // Groups of `n` points (curve segments); every text of a group is
    // converted before the group is judged.
    template<typename Params, typename Make>
    QList<Params> segments(qsizetype pointsPerGroup, Make make) const
    {
        const qsizetype groupSize = 2 * pointsPerGroup;
        checkCount(groupSize);
        QList<Params> result;
        result.reserve(coords.size() / groupSize);
        for (qsizetype i = 0; i < coords.size(); i += groupSize) {
            bool ok = true;
            QPointF p[3];
            for (qsizetype k = 0; k < pointsPerGroup; ++k) {
                const double x = toNumber(coords[i + 2 * k], ok);
                const double y = toNumber(coords[i + 2 * k + 1], ok);
                p[k] = moved(QPointF(x, y));
            }
            if (!ok)
                fail(QStringLiteral("can't convert coord to double"));
            result.append(make(p));
        }
        return result;
    }

    QList<ArcToCommandParams> arcs() const
    {
        checkCount(7);
        QList<ArcToCommandParams> result;
        result.reserve(coords.size() / 7);
        for (qsizetype i = 0; i < coords.size(); i += 7) {
            std::optional<ArcToCommandParams> params = parseArcParams(coords.mid(i, 7));
            if (!params)
                fail(QStringLiteral("can't parse params"));
            // Only circular arcs can be drawn.
            if (!fuzzyEqual(params->xRadius, params->yRadius))
                fail(QStringLiteral("arc radii differ: %1 %2").arg(coords[i], coords[i + 1]));
            if (!relative) {
                params->endPointX += offset.x();
                params->endPointY += offset.y();
            }
            result.append(*params);
        }
        return result;
    }
};

template<typename Command, typename Fill>
std::shared_ptr<AbstractSvgCommand> make(bool relative, Fill fill)
{
    auto command = std::make_shared<Command>();
    fill(*command);
    command->coordsAreRelative = relative;
    return command;
}

std::shared_ptr<AbstractSvgCommand> parseCommand(const QString &token, const QPointF &offset, bool opening)
{
    const QChar letter = token.front();
    const bool relative = letter.isLower();
    TokenParser p{token, offset, relative, opening && letter == u'm', splitCoords(token)};
    switch (letter.toUpper().toLatin1()) {
    case 'M':
        return make<MoveToCommand>(relative, [&](auto &c) { c.points = p.points(); });
    case 'L':
        return make<LineToCommand>(relative, [&](auto &c) { c.points = p.points(); });
    case 'T':
        return make<SmoothQuadToCommand>(relative, [&](auto &c) { c.points = p.points(); });
    case 'H':
        return make<HorizontalLineToCommand>(relative, [&](auto &c) { c.coords = p.values(offset.x()); });
    case 'V':
        return make<VerticalLineToCommand>(relative, [&](auto &c) { c.coords = p.values(offset.y()); });
    case 'C':
        return make<CubicToCommand>(relative, [&](auto &c) {
            c.params = p.segments<CubicToCommandParams>(3, [](const QPointF *q) {
                return CubicToCommandParams{q[0], q[1], q[2]};
            });
        });
    case 'S':
        return make<SmoothCubicToCommand>(relative, [&](auto &c) {
            c.params = p.segments<SmoothCubicToCommandParams>(2, [](const QPointF *q) {
                return SmoothCubicToCommandParams{q[0], q[1]};
            });
        });
    case 'Q':
        return make<QuadToCommand>(relative, [&](auto &c) {
            c.params = p.segments<QuadToCommandParams>(2, [](const QPointF *q) {
                return QuadToCommandParams{q[0], q[1]};
            });
        });
    case 'A':
        return make<ArcToCommand>(relative, [&](auto &c) { c.params = p.arcs(); });
    case 'Z':
        // A close carries no coordinates, whatever follows it.
        return make<CloseSubpathCommand>(false, [](auto &) {});
    default:
        // Tokenising passes command letters only.
        p.fail(QStringLiteral("Invalid cmdId %1").arg(letter));
    }
}

} // namespace

SvgCommands parsePathData(const QString &text, const QPointF &offset)
{
    // Text before the first letter belongs to no command and is ignored.
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isCommandLetter(text[i]))
            starts.append(i);
    }
    SvgCommands commands;
    commands.reserve(starts.size());
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        commands.append(parseCommand(text.sliced(starts[k], end - starts[k]), offset, k == 0));
    }
    return commands;
}

std::optional<QString> pathDataError(const QString &text)
{
    try {
        (void)parsePathData(text, QPointF());
    } catch (const SvgPathDataError &error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

} // namespace Ui::SvgUtils

#include "foundation/IniText.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace CommonUtils::Ini {

namespace {

// ---- Lines ----------------------------------------------------------------
// Where a line and its "=" lie: quotes span lines, a backslash escapes the
// next byte (a line break too), ";" starts a comment.

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

struct Line
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

// The next line from `pos` on; false at the end.
bool nextLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    bool ended = false;
    while (i < size && !ended) {
        char ch = data[i];
        while (!isSpecial(ch)) {
            if (++i == size) {
                ended = true;
                break;
            }
            ch = data[i];
        }
        if (ended)
            break;
        ++i;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        }
    }
    pos = i;
    line.length = i - line.start;
    return line.length > 0;
}

// ---- Keys -----------------------------------------------------------------

int hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char hexDigit(uint value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

// "%XX" and "%UXXXX" for a character, "\" for "/"; appended to `result`.
void unescapeKey(QByteArrayView key, QString &result)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t ch = decoded.at(i).unicode();
        if (ch == '\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != '%' || i == size - 1) {
            result += QChar(ch);
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        qsizetype digits = 2;
        if (decoded.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = first + digits <= size;
        ushort code = 0;
        if (ok)
            code = QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
}

void escapeKey(QStringView key, QByteArray &result)
{
    for (const QChar c : key) {
        uint ch = c.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += hexDigit(ch >> 4);
            result += hexDigit(ch);
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += hexDigit(ch >> shift);
        }
    }
}

// ---- Values: the texts they hold ------------------------------------------

// Walks a spelled value as the library unescapes it, handing each item of a
// list, or the one text, to `item` as it ends; true for a list. One UTF-8
// decoder runs over the whole value, across escapes and items, as the
// library's does.
template<typename OnItem>
bool unescapeValue(QByteArrayView str, OnItem &&item)
{
    static constexpr char escapeCodes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},   {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'}, {'v', '\v'},   {'"', '"'},
                                              {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    enum class State { SkipSpaces, Normal, Hex, Octal, End };
    const qsizetype size = str.size();
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString current;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    char16_t escaped = 0;
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    // Trailing blanks of an unquoted item go, back to the last escape.
    const auto chop = [&] {
        if (quoted)
            return;
        qsizetype n = current.size() - 1;
        while (n >= chopLimit && (current.at(n) == u' ' || current.at(n) == u'\t'))
            current.truncate(n--);
    };
    State state = State::SkipSpaces;
    while (state != State::End) {
        switch (state) {
        case State::SkipSpaces:
            while (i < size && (str[i] == ' ' || str[i] == '\t'))
                ++i;
            state = State::Normal;
            break;
        case State::Normal: {
            chopLimit = current.size();
            State next = State::End;
            bool reachedEnd = true;
            while (i < size && next == State::End) {
                const char c = str[i];
                if (c == '\\') {
                    ++i;
                    if (i >= size) {
                        reachedEnd = false;
                        break;
                    }
                    const char e = str[i++];
                    const auto code = std::find_if(std::begin(escapeCodes), std::end(escapeCodes),
                                                   [e](const char(&pair)[2]) { return pair[0] == e; });
                    if (code != std::end(escapeCodes)) {
                        current += QLatin1Char((*code)[1]);
                        next = State::Normal;
                        continue;
                    }
                    if (e == 'x') {
                        escaped = 0;
                        if (i >= size) {
                            reachedEnd = false;
                            break;
                        }
                        if (hexValue(char16_t(uchar(str[i]))) >= 0) {
                            next = State::Hex;
                            continue;
                        }
                    } else if (e >= '0' && e <= '7') {
                        escaped = char16_t(e - '0');
                        next = State::Octal;
                        continue;
                    } else if (e == '\n' || e == '\r') {
                        if (i < size && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                            ++i;
                    }
                    // Any other escaped byte is dropped.
                    chopLimit = current.size();
                } else if (c == '"') {
                    ++i;
                    quoted = true;
                    inQuotes = !inQuotes;
                    if (!inQuotes)
                        next = State::SkipSpaces;
                } else if (c == ',' && !inQuotes) {
                    chop();
                    isList = true;
                    item(std::as_const(current));
                    current.clear();
                    quoted = false;
                    ++i;
                    next = State::SkipSpaces;
                } else {
                    qsizetype j = i + 1;
                    while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                        ++j;
                    current += fromUtf8(str.sliced(i, j - i));
                    i = j;
                }
            }
            if (next == State::End && reachedEnd)
                chop();
            state = next;
            break;
        }
        case State::Hex:
        case State::Octal: {
            const int base = state == State::Hex ? 16 : 8;
            if (i >= size) {
                current += QChar(escaped);
                state = State::End;
                break;
            }
            const int digit = hexValue(char16_t(uchar(str[i])));
            if (digit >= 0 && digit < base) {
                escaped = char16_t(escaped * base + digit);
                ++i;
            } else {
                current += QChar(escaped);
                state = State::Normal;
            }
            break;
        }
        case State::End:
            break;
        }
    }
    item(std::as_const(current));
    return isList;
}

bool isSerializedVariant(QStringView item)
{
    return item.startsWith(QLatin1String("@Variant(")) || item.startsWith(QLatin1String("@DateTime("));
}

// The items between "(" at `open` and the closing ")", split at each space.
QStringList typedArguments(QStringView s, qsizetype open)
{
    QStringList result;
    QString argument;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u')')
            result.append(argument); // as the library does, also for one before the end
        else if (c == u' ') {
            result.append(argument);
            argument.clear();
        } else {
            argument.append(c);
        }
    }
    return result;
}

QVariant typedValue(const QString &s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String(")))
            return QStringView(s).sliced(8).chopped(1).toString();
        if (isSerializedVariant(s))
            return s; // never decoded: such lines are refused before
        if (s.startsWith(QLatin1String("@Rect("))) {
            const QStringList args = typedArguments(s, 5);
            if (args.size() == 4)
                return QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList args = typedArguments(s, 5);
            if (args.size() == 2)
                return QSize(args[0].toInt(), args[1].toInt());
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList args = typedArguments(s, 6);
            if (args.size() == 2)
                return QPoint(args[0].toInt(), args[1].toInt());
        } else if (s == QLatin1String("@Invalid()")) {
            return {};
        }
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

// An item of a list that makes the library read the list's items as typed values.
bool marksTypedItems(QStringView item)
{
    return item.startsWith(u'@') && (item.size() < 2 || item.at(1) != u'@');
}

// ---- Values: their spelling -----------------------------------------------

std::optional<QString> valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1StringView(bytes) + u')';
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            text = QLatin1String("@String(") + text + u')';
        else if (text.startsWith(u'@'))
            text.prepend(u'@');
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default:
        return std::nullopt;
    }
}

bool plainAscii(uint ch)
{
    return ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\';
}

void escapeText(const QString &str, QByteArray &result)
{
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const bool useCodec = !str.startsWith(QLatin1String("@ByteArray(")) && !isSerializedVariant(str);
    std::optional<QStringEncoder> toUtf8;
    // A surrogate at the end of what the encoder was given last: it holds
    // one, paired or lone, for the next character.
    bool pendingSurrogate = false;
    const qsizetype startPos = result.size();
    const auto *text = reinterpret_cast<const char16_t *>(str.constData());
    const qsizetype size = str.size();
    for (qsizetype i = 0; i < size;) {
        const uint ch = text[i];
        if (escapeNextIfDigit && hexValue(char16_t(ch)) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            ++i;
            continue;
        }
        escapeNextIfDigit = false;
        if (plainAscii(ch) && pendingSurrogate) {
            // The library hands every such character to the encoder, which
            // then puts out a replacement for the lone surrogate it holds.
            needsQuotes = needsQuotes || ch == ';' || ch == ',' || ch == '=';
            result += (*toUtf8)(QStringView(text + i, 1));
            pendingSurrogate = false;
            ++i;
            continue;
        }
        if (plainAscii(ch)) {
            for (; i < size && plainAscii(text[i]); ++i) {
                const char c = char(text[i]);
                needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
                result += c;
            }
            continue;
        }
        if (ch >= 0x7F && useCodec) {
            // One run through the encoder: it joins surrogate pairs as it goes.
            qsizetype end = i;
            while (end < size && text[end] >= 0x7F)
                ++end;
            if (!toUtf8)
                toUtf8.emplace(QStringEncoder::Utf8);
            result += (*toUtf8)(QStringView(text + i, end - i));
            pendingSurrogate = QChar::isSurrogate(text[end - 1]);
            i = end;
            continue;
        }
        ++i;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            result += "\\a";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\v':
            result += "\\v";
            break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            // The other control characters, and without the encoder the rest.
            result += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfDigit = true;
        }
    }
    if (needsQuotes || (startPos < result.size() && (result.at(startPos) == ' ' || result.back() == ' '))) {
        result.insert(startPos, '"');
        result += '"';
    }
}

// How the library spells a text it holds as a text.
void spellText(const QString &text, QByteArray &result)
{
    if (text.contains(QChar::Null))
        escapeText(QLatin1String("@String(") + text + u')', result);
    else if (text.startsWith(u'@'))
        escapeText(u'@' + text, result);
    else
        escapeText(text, result);
}

std::optional<QByteArray> spellList(const QVariantList &items)
{
    if (items.isEmpty())
        return QByteArray("@Invalid()");
    QByteArray result;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::optional<QString> text = valueText(items.at(i));
        if (!text)
            return std::nullopt;
        if (i != 0)
            result += ", ";
        escapeText(*text, result);
    }
    return result;
}

} // namespace

Parsed parse(QByteArrayView text, qsizetype maxKeyLines)
{
    Parsed parsed;
    const bool bom = text.startsWith("\xef\xbb\xbf");
    // Each section's key lines in the order of the file: the library reads
    // the sections in the order of their names, a later line of a key
    // replacing an earlier one, also across sections that name the same key.
    struct KeyLine
    {
        Line line;
        QString key;
    };
    QMap<QString, QList<KeyLine>> sections;
    QString section;
    QList<KeyLine> *lines = &sections[section];
    qsizetype pos = bom ? 3 : 0;
    Line line;
    bool beforeHeader = true;
    const auto keyLine = [&](const Line &at) {
        if (maxKeyLines >= 0 && parsed.keyLines >= maxKeyLines) {
            parsed.tooManyKeys = true;
            return false;
        }
        ++parsed.keyLines;
        QString key = section;
        unescapeKey(text.sliced(at.start, at.equals - at.start).trimmed(), key);
        lines->append({at, std::move(key)});
        return true;
    };
    // The library reads the lines before the first section from the file's
    // start, its byte order mark as part of the first.
    qsizetype firstHeader = text.size();
    while (nextLine(text, pos, line)) {
        const QByteArrayView bytes = text.sliced(line.start, line.length);
        if (bytes.startsWith('[')) {
            if (beforeHeader)
                firstHeader = line.start;
            beforeHeader = false;
            const qsizetype close = bytes.indexOf(']');
            const QByteArrayView name = bytes.first(close < 0 ? bytes.size() : close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                if (name.compare("%general", Qt::CaseInsensitive) == 0) {
                    section = QString::fromLatin1(name.sliced(1));
                } else {
                    section.clear();
                    unescapeKey(name, section);
                }
                section += u'/';
            }
            lines = &sections[section];
            continue;
        }
        if (line.equals < 0 || (bom && beforeHeader))
            continue;
        if (!keyLine(line))
            break;
    }
    if (bom && !parsed.tooManyKeys) {
        const QString after = section;
        QList<KeyLine> *afterLines = lines;
        section.clear();
        lines = &sections[section];
        QList<KeyLine> general = std::exchange(*lines, {});
        const QByteArrayView head = text.first(firstHeader);
        qsizetype headPos = 0;
        while (nextLine(head, headPos, line)) {
            if (line.equals >= 0 && !keyLine(line))
                break;
        }
        lines->append(general);
        section = after;
        lines = afterLines;
    }

    for (auto entry = sections.cbegin(); entry != sections.cend(); ++entry) {
        for (const KeyLine &at : entry.value()) {
            const QByteArrayView value = text.sliced(at.line.equals + 1, at.line.start + at.line.length - at.line.equals - 1);
            // An item begins with "@" only where the value holds one, or an
            // escape that makes one.
            bool refused = false;
            if (value.contains('@') || value.contains('\\'))
                unescapeValue(value, [&](const QString &item) { refused = refused || isSerializedVariant(item); });
            if (refused) {
                parsed.refused.append({at.key, at.line.start, at.line.length});
                continue;
            }
            parsed.values.insert(at.key, value.toByteArray());
        }
    }
    std::sort(parsed.refused.begin(), parsed.refused.end(),
              [](const RefusedLine &a, const RefusedLine &b) { return a.start < b.start; });
    return parsed;
}

QVariant decode(QByteArrayView spelled)
{
    QStringList items;
    const bool isList = unescapeValue(spelled, [&](const QString &item) {
        items.append(item);
    });
    if (!isList)
        return typedValue(items.constFirst());
    if (std::none_of(items.cbegin(), items.cend(), [](const QString &item) { return marksTypedItems(item); })) {
        for (QString &item : items) {
            if (item.startsWith(u'@'))
                item.remove(0, 1);
        }
        return items;
    }
    QVariantList typed;
    typed.reserve(items.size());
    for (const QString &item : std::as_const(items))
        typed.append(typedValue(item));
    return typed;
}

QByteArray respell(QByteArrayView spelled)
{
    // A text of plain characters the library reads and writes as it stands.
    const bool plain = std::all_of(spelled.begin(), spelled.end(),
                                   [](char c) { return plainAscii(uchar(c)) && c != ',' && c != ';' && c != '='; })
                       && (spelled.isEmpty() || (spelled.front() != '@' && spelled.front() != ' ' && spelled.back() != ' '));
    if (plain)
        return spelled.toByteArray();
    // Each item spelled as it ends; spelled again only where a later item
    // turns out to make the list one of typed values.
    QByteArray result;
    QString single;
    bool first = true;
    bool marked = false;
    const bool isList = unescapeValue(spelled, [&](const QString &item) {
        marked = marked || marksTypedItems(item);
        if (first)
            single = item;
        else
            result += ", ";
        first = false;
        spellText(item.startsWith(QLatin1String("@@")) ? item.sliced(1) : item, result);
    });
    if (isList && !marked)
        return result;
    result.clear();
    if (!isList) {
        // One text, read as a typed value.
        escapeText(valueText(typedValue(single)).value_or(QString()), result);
        return result;
    }
    first = true;
    unescapeValue(spelled, [&](const QString &item) {
        if (!first)
            result += ", ";
        first = false;
        escapeText(valueText(typedValue(item)).value_or(QString()), result);
    });
    return result;
}

std::optional<QByteArray> spell(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList
        || (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1))
        return spellList(value.toList());
    const std::optional<QString> text = valueText(value);
    if (!text)
        return std::nullopt;
    QByteArray result;
    escapeText(*text, result);
    return result;
}

QByteArray write(const QMap<QString, QByteArray> &values)
{
    // A key's section is its text up to the first "/"; keys that meet there
    // (as "/a" and "a") are written once, the later one's value standing.
    QMap<QString, QMap<QString, const QByteArray *>> sections;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        const QString &key = entry.key();
        const qsizetype slash = key.indexOf(u'/');
        sections[slash < 0 ? QString() : key.first(slash)][slash < 0 ? key : key.sliced(slash + 1)] = &entry.value();
    }
    qsizetype size = 0;
    for (const QByteArray &value : values)
        size += value.size() + 16;
    QByteArray text;
    text.reserve(size);
    bool first = true;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        QByteArray name;
        escapeKey(section.key(), name);
        if (!first)
            text += '\n';
        first = false;
        if (name.isEmpty())
            text += "[General]";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            text += "[%General]";
        else
            text += '[' + name + ']';
        text += '\n';
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            escapeKey(key.key(), text);
            text += '=';
            text += *key.value();
            text += '\n';
        }
    }
    return text;
}

} // namespace CommonUtils::Ini

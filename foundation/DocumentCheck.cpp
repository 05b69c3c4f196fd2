#include "foundation/DocumentCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace CommonUtils {

namespace {

// Significant digits the writer writes at most (the shortest form of a double).
constexpr int kMaxSignificantDigits = 17;
// Decimal exponents of the last significant digit the archive's full
// precision reader has powers of ten for.
constexpr std::int64_t kMinDigitExponent = -348;
constexpr std::int64_t kMaxDigitExponent = 340;
// A zero is only read safely on the reader's fast path.
constexpr std::int64_t kMaxZeroExponent = 22;
constexpr std::size_t kMaxNumberDigits = 800;

enum class Outcome { Fine, Malformed, Refused };

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Scan
{
public:
    explicit Scan(std::string_view text)
        : m_begin(text.data())
        , m_p(text.data())
        , m_end(text.data() + text.size())
    {
    }

    QString run()
    {
        return document() == Outcome::Refused ? m_refusal : QString();
    }

private:
    struct Frame
    {
        bool object = false;
        // The value of a "ptr_wrapper" member: its "id" must be a new object.
        bool pointer = false;
    };

    // The archive's stream reads a NUL where the input ends, and stops at a
    // NUL byte as it would at the end.
    char peek() const { return m_p < m_end ? *m_p : '\0'; }
    bool consume(char c)
    {
        if (peek() != c)
            return false;
        ++m_p;
        return true;
    }
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    Outcome refuse(const QString &why, const char *at)
    {
        m_refusal = why + QStringLiteral(" at byte %1").arg(qint64(at - m_begin));
        return Outcome::Refused;
    }

    Outcome document()
    {
        std::vector<Frame> stack;
        bool keyIsPointer = false;
        bool keyIsId = false;
        for (;;) {
            // A value.
            skipSpace();
            const char *start = m_p;
            const char c = peek();
            if (c == '{' || c == '[') {
                if (int(stack.size()) >= kMaxDocumentDepth)
                    return refuse(QStringLiteral("Nested deeper than %1 levels").arg(kMaxDocumentDepth), start);
                ++m_p;
                stack.push_back({c == '{', c == '{' && keyIsPointer});
                skipSpace();
                if (consume(c == '{' ? '}' : ']')) {
                    stack.pop_back();
                } else if (c == '{') {
                    if (const Outcome o = memberKey(keyIsPointer, keyIsId); o != Outcome::Fine)
                        return o;
                    continue;
                } else {
                    keyIsPointer = keyIsId = false;
                    continue;
                }
            } else if (c == '"') {
                if (!string(nullptr))
                    return Outcome::Malformed;
            } else if (c == '-' || isDigit(c) || c == 'N' || c == 'I') {
                const bool pointerId = keyIsId && !stack.empty() && stack.back().object && stack.back().pointer;
                if (const Outcome o = number(pointerId); o != Outcome::Fine)
                    return o;
            } else if (!literal("true") && !literal("false") && !literal("null")) {
                return Outcome::Malformed;
            }
            // After a value: the next member or element, or the end of containers.
            for (;;) {
                skipSpace();
                if (stack.empty())
                    return peek() == '\0' ? Outcome::Fine : Outcome::Malformed;
                const Frame top = stack.back();
                if (consume(',')) {
                    if (top.object) {
                        if (const Outcome o = memberKey(keyIsPointer, keyIsId); o != Outcome::Fine)
                            return o;
                    } else {
                        keyIsPointer = keyIsId = false;
                    }
                    break;
                }
                if (!consume(top.object ? '}' : ']'))
                    return Outcome::Malformed;
                stack.pop_back();
            }
        }
    }

    // A member name and its colon; tells whether the name is one the
    // pointer check looks for, compared as the archive compares names: up
    // to their first NUL.
    Outcome memberKey(bool &isPointer, bool &isId)
    {
        skipSpace();
        std::string name;
        if (peek() != '"' || !string(&name))
            return Outcome::Malformed;
        isPointer = name == "ptr_wrapper";
        isId = name == "id";
        skipSpace();
        return consume(':') ? Outcome::Fine : Outcome::Malformed;
    }

    bool literal(const char *word)
    {
        const char *start = m_p;
        for (const char *w = word; *w; ++w) {
            if (!consume(*w)) {
                m_p = start;
                return false;
            }
        }
        return true;
    }

    // A string; with `decoded`, its ASCII characters up to the first NUL
    // (a name with other characters matches none the scan looks for).
    bool string(std::string *decoded)
    {
        ++m_p; // the opening quotation mark
        bool open = decoded != nullptr;
        auto append = [&](unsigned codepoint) {
            if (!open)
                return;
            if (codepoint == 0) {
                open = false;
            } else if (codepoint < 0x80 && decoded->size() < 16) {
                decoded->push_back(char(codepoint));
            } else {
                // Longer than, or unlike, every name looked for.
                decoded->assign(17, '*');
                open = false;
            }
        };
        for (;;) {
            const char c = peek();
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return false; // a control character, or the end
            ++m_p;
            if (c != '\\') {
                append(static_cast<unsigned char>(c));
                continue;
            }
            const char e = peek();
            ++m_p;
            switch (e) {
            case '"': case '\\': case '/': append(unsigned(e)); break;
            case 'b': case 'f': case 'n': case 'r': case 't': append(0x80); break;
            case 'u': {
                int unit = hexUnit();
                if (unit < 0)
                    return false;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (!consume('\\') || !consume('u'))
                        return false;
                    const int low = hexUnit();
                    if (low < 0xDC00 || low > 0xDFFF)
                        return false;
                    unit = 0x10000;
                }
                append(unsigned(unit));
                break;
            }
            default:
                return false;
            }
        }
    }

    int hexUnit()
    {
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(peek());
            if (digit < 0)
                return -1;
            ++m_p;
            value = value * 16 + digit;
        }
        return value;
    }

    // A number, in the archive's grammar. Refused: NaN and Infinity, and a
    // number the archive would convert through its full-precision reader
    // with more significant digits or a farther exponent than it handles.
    // `pointerId`: the number names a pointer's object.
    Outcome number(bool pointerId)
    {
        const char *start = m_p;
        const bool minus = consume('-');
        if (peek() == 'N' || peek() == 'I')
            return refuse(QStringLiteral("NaN or Infinity"), start);
        const char *intBegin = m_p;
        if (consume('0')) {
        } else if (peek() >= '1' && peek() <= '9') {
            while (isDigit(peek()))
                ++m_p;
        } else {
            return Outcome::Malformed;
        }
        const char *intEnd = m_p;
        const char *fracBegin = m_p;
        const char *fracEnd = m_p;
        bool isDouble = false;
        if (consume('.')) {
            isDouble = true;
            fracBegin = m_p;
            if (!isDigit(peek()))
                return Outcome::Malformed;
            while (isDigit(peek()))
                ++m_p;
            fracEnd = m_p;
        }
        std::int64_t exponent = 0;
        if (consume('e') || consume('E')) {
            isDouble = true;
            const bool negative = consume('-');
            if (!negative)
                consume('+');
            if (!isDigit(peek()))
                return Outcome::Malformed;
            while (isDigit(peek())) {
                // Saturates far beyond every bound below.
                if (exponent < 100'000'000)
                    exponent = exponent * 10 + (*m_p - '0');
                ++m_p;
            }
            if (negative)
                exponent = -exponent;
        }
        const std::string_view integer(intBegin, std::size_t(intEnd - intBegin));
        if (!isDouble && fitsInteger(integer, minus)) {
            if (pointerId && !minus && integer.size() <= 10) {
                std::int64_t id = 0;
                for (char d : integer)
                    id = id * 10 + (d - '0');
                if (id >= 1 && id <= 0x7FFFFFFF)
                    return refuse(QStringLiteral("Pointer back-reference to object %1").arg(id), start);
            }
            return Outcome::Fine;
        }
        const std::string_view fraction(fracBegin, std::size_t(fracEnd - fracBegin));
        if (!doubleIsSafe(integer, fraction, exponent))
            return refuse(QStringLiteral("Number %1 beyond the readable digits or range")
                                  .arg(QString::fromLatin1(start, std::min<qsizetype>(m_p - start, 40))),
                          start);
        return Outcome::Fine;
    }

    // Read as a 64-bit integer, not converted as a double.
    static bool fitsInteger(std::string_view digits, bool minus)
    {
        const std::string_view limit = minus ? std::string_view("9223372036854775808") : std::string_view("18446744073709551615");
        return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
    }

    static bool doubleIsSafe(std::string_view integer, std::string_view fraction, std::int64_t exponent)
    {
        const std::size_t total = integer.size() + fraction.size();
        if (total > kMaxNumberDigits)
            return false;
        auto digitAt = [&](std::size_t i) { return i < integer.size() ? integer[i] : fraction[i - integer.size()]; };
        std::size_t first = total;
        std::size_t last = 0;
        for (std::size_t i = 0; i < total; ++i) {
            if (digitAt(i) != '0') {
                first = std::min(first, i);
                last = i;
            }
        }
        if (first == total) {
            const std::int64_t power = exponent - std::int64_t(fraction.size());
            return power >= -kMaxZeroExponent && power <= kMaxZeroExponent;
        }
        if (last - first + 1 > std::size_t(kMaxSignificantDigits))
            return false;
        const std::int64_t trailingZeros = std::int64_t(total - 1 - last);
        const std::int64_t digitExponent = exponent - std::int64_t(fraction.size()) + trailingZeros;
        return digitExponent >= kMinDigitExponent && digitExponent <= kMaxDigitExponent;
    }

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    QString m_refusal;
};

} // namespace

QString documentRefusal(std::string_view document)
{
    return Scan(document).run();
}

} // namespace CommonUtils

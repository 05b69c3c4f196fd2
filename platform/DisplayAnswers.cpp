#include "platform/DisplayAnswers.h"

#include "foundation/NameUtils.h"

#include <cstring>

namespace Platform {

namespace {

// Reads fields of the native byte order, each within the bytes or not at all.
class Fields
{
public:
    explicit Fields(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && at <= m_bytes.size() - size; }
    template <typename T>
    T at(qsizetype offset) const
    {
        T value{};
        std::memcpy(&value, m_bytes.constData() + offset, sizeof value);
        return value;
    }

private:
    const QByteArray &m_bytes;
};

qsizetype padded(qsizetype size)
{
    return (size + 3) & ~qsizetype(3);
}

} // namespace

bool soundXSetup(const QByteArray &setup, int screen)
{
    const Fields fields(setup);
    // The head, and the fixed part of the acceptance.
    constexpr qsizetype fixed = 40;
    if (!fields.has(0, fixed) || fields.at<std::uint8_t>(0) != 1 || fields.at<std::uint16_t>(2) != 11)
        return false;
    if (qsizetype(8) + qsizetype(fields.at<std::uint16_t>(6)) * 4 != setup.size())
        return false;
    // Without an identifier range no window could be made.
    if (fields.at<std::uint32_t>(16) == 0)
        return false;
    const int roots = fields.at<std::uint8_t>(28);
    if (screen < 0 || screen >= roots)
        return false;
    qsizetype offset = fixed + padded(fields.at<std::uint16_t>(24)) + qsizetype(fields.at<std::uint8_t>(29)) * 8;
    for (int root = 0; root < roots; ++root) {
        constexpr qsizetype screenSize = 40;
        if (!fields.has(offset, screenSize))
            return false;
        const std::uint32_t rootVisual = fields.at<std::uint32_t>(offset + 32);
        const int depths = fields.at<std::uint8_t>(offset + 39);
        offset += screenSize;
        bool visualFound = false;
        for (int depth = 0; depth < depths; ++depth) {
            if (!fields.has(offset, 8))
                return false;
            const qsizetype visuals = fields.at<std::uint16_t>(offset + 2);
            offset += 8;
            if (!fields.has(offset, visuals * 24))
                return false;
            for (qsizetype visual = 0; visual < visuals; ++visual)
                visualFound = visualFound || fields.at<std::uint32_t>(offset + visual * 24) == rootVisual;
            offset += visuals * 24;
        }
        if (root == screen && !visualFound)
            return false;
    }
    return offset == setup.size();
}

WaylandSyncRead readWaylandSync(const QByteArray &received, std::uint32_t callback)
{
    const Fields fields(received);
    WaylandSyncRead read;
    constexpr std::uint32_t display = 1;
    while (fields.has(read.consumed, 8)) {
        const std::uint32_t object = fields.at<std::uint32_t>(read.consumed);
        const std::uint32_t word = fields.at<std::uint32_t>(read.consumed + 4);
        const qsizetype size = qsizetype(word >> 16);
        const std::uint32_t opcode = word & 0xffff;
        // The client library's buffer holds 4096 bytes: a longer message
        // ends its connection.
        constexpr qsizetype clientBuffer = 4096;
        if (size < 8 || size % 4 != 0 || size > clientBuffer) {
            read.state = WaylandSyncRead::Broken;
            return read;
        }
        if (!fields.has(read.consumed, size))
            return read;
        read.consumed += size;
        // The display's error: the compositor refuses the client.
        if (object == display && opcode == 0) {
            read.state = WaylandSyncRead::Broken;
            return read;
        }
        // The callback's only event, its serial after the head.
        if (object == callback) {
            read.state = opcode == 0 && size == 12 ? WaylandSyncRead::Done : WaylandSyncRead::Broken;
            return read;
        }
    }
    return read;
}

namespace {

bool within(char16_t unit, char16_t from, char16_t to)
{
    return unit >= from && unit <= to;
}

// Where the escape sequence that starts at `at` (ESC, or a C1 control) ends,
// as a terminal reads it: ESC and its intermediates and final, a control
// sequence's parameters and final, a string (OSC, DCS, SOS, PM, APC) up to
// BEL or ST, or the end of the text.
qsizetype sequenceEnd(const QString &text, qsizetype at)
{
    const auto unit = [&text](qsizetype i) { return i < text.size() ? text.at(i).unicode() : char16_t(0); };
    char16_t kind = unit(at);
    qsizetype next = at + 1;
    if (kind == 0x1b) {
        // ESC and a byte of 0x40 to 0x5f: the C1 control of that byte + 0x40.
        if (!within(unit(next), 0x40, 0x5f)) {
            while (within(unit(next), 0x20, 0x2f))
                ++next;
            return within(unit(next), 0x30, 0x7e) ? next + 1 : next;
        }
        kind = char16_t(unit(next++) + 0x40);
    }
    if (kind == 0x9b) {
        while (within(unit(next), 0x20, 0x3f))
            ++next;
        return within(unit(next), 0x40, 0x7e) ? next + 1 : next;
    }
    if (kind == 0x90 || kind == 0x98 || kind == 0x9d || kind == 0x9e || kind == 0x9f) {
        for (; next < text.size(); ++next) {
            const char16_t c = unit(next);
            if (c == 0x07 || c == 0x9c)
                return next + 1;
            // ESC \ ends it; another ESC starts a sequence of its own.
            if (c == 0x1b)
                return unit(next + 1) == u'\\' ? next + 2 : next;
        }
    }
    return next;
}

} // namespace

QString terminalText(const QString &outside)
{
    constexpr qsizetype bound = 300;
    QString kept;
    kept.reserve(outside.size());
    for (qsizetype at = 0; at < outside.size();) {
        const char16_t unit = outside.at(at).unicode();
        if (unit == 0x1b || within(unit, 0x80, 0x9f)) {
            at = sequenceEnd(outside, at);
            continue;
        }
        kept.append(within(unit, 0x09, 0x0d) ? QChar(u' ') : outside.at(at));
        ++at;
    }
    kept = NameUtils::withoutControls(kept).simplified();
    if (kept.size() > bound)
        kept = NameUtils::cutName(kept, bound) + QChar(0x2026);
    return kept;
}

} // namespace Platform

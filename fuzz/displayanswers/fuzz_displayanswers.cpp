// Feeds arbitrary bytes, as whatever listens at a display's socket may send
// them, to the readers of the start's look at the display. The first byte
// picks the reader: even, an X server's setup answer for the screen its
// next byte names; 1 modulo 4, a Wayland compositor's messages after the
// sync of callback 2; 3 modulo 4, a server's words (UTF-8) as the terminal
// is given them. Whatever the input, a sound setup is an acceptance of
// version 11 that the screen is within, as long as its head counts; the
// messages read are whole messages within the input, none over 4 KiB, the
// callback's done among them only where it is taken for the answer; the
// words shown hold no control character and keep their bound. A crash or a
// sanitizer finding is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/DisplayAnswers.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t word(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    Fuzz::Input input(data, size);
    const int reader = input.byte() % 4;
    const bool x = reader % 2 == 0;
    const int screen = x ? int(input.byte()) - 1 : 0;
    // An exact copy: a read past its end is the sanitizer's.
    const std::vector<uint8_t> rest = input.rest();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));
    if (x) {
        if (Platform::soundXSetup(bytes, screen)) {
            Fuzz::check(bytes.size() >= 40 && bytes.at(0) == 1 && screen >= 0 && screen < uint8_t(bytes.at(28)));
            Fuzz::check(bytes.size() == 8 + qsizetype(uint8_t(bytes.at(6)) | (uint8_t(bytes.at(7)) << 8)) * 4);
        }
        return 0;
    }
    if (reader == 3) {
        const QString shown = Platform::terminalText(QString::fromUtf8(bytes));
        Fuzz::check(shown.size() <= 301);
        for (const QChar c : shown)
            Fuzz::check(c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line
                        && c.category() != QChar::Separator_Paragraph);
        Fuzz::check(shown == shown.simplified());
        return 0;
    }
    const Platform::WaylandSyncRead read = Platform::readWaylandSync(bytes, 2);
    Fuzz::check(read.consumed >= 0 && read.consumed <= bytes.size() && read.consumed % 4 == 0);
    // The messages read are whole, one after another, up to what was consumed.
    qsizetype at = 0;
    bool done = false;
    while (at < read.consumed) {
        Fuzz::check(at + 8 <= read.consumed);
        const std::uint32_t object = word(bytes, at);
        const std::uint32_t head = word(bytes, at + 4);
        const qsizetype length = qsizetype(head >> 16);
        Fuzz::check(length >= 8 && length <= 4096 && at + length <= read.consumed);
        done = object == 2 && (head & 0xffff) == 0 && length == 12;
        at += length;
    }
    Fuzz::check((read.state == Platform::WaylandSyncRead::Done) == done);
    // What was not consumed holds no whole message, unless reading stopped.
    if (read.state == Platform::WaylandSyncRead::More && bytes.size() - read.consumed >= 8) {
        const qsizetype length = qsizetype(word(bytes, read.consumed + 4) >> 16);
        Fuzz::check(length > bytes.size() - read.consumed);
    }
    return 0;
}

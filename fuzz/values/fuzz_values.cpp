// Actions, macro events, macro delay codes and numbers of a device-announced
// type from arbitrary bytes, with a
// round trip: whatever parses is written again, and the written bytes parse
// to an equal value that writes the same bytes. Reading never throws
// anything but the protocol's own exceptions. An unknown macro event type
// reads as Invalid, which has no bytes of its own.

#include "protocol/features/MacroRecords.h"
#include "protocol/values/Action.h"
#include "protocol/values/MacroEvent.h"
#include "protocol/values/Numeric.h"
#include "protocol/values/ValueExceptions.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"

#include "fuzz/common/FuzzInput.h"

#include <QByteArray>

#include <stdexcept>
#include <variant>

namespace {

using Fuzz::check;

template <typename Value, typename Read>
void roundTrip(const QByteArray &bytes, Read read)
{
    Tandem::PayloadReader reader(bytes);
    while (reader.bytesAvailable() > 0) {
        const qsizetype before = reader.offset();
        Value value;
        try {
            value = read(reader);
        } catch (const Tandem::InvalidPacketSize &) {
            return;
        } catch (const Tandem::ParsingFailed &) {
            return;
        }
        check(reader.offset() > before);
        (void)value.toString();
        if (value.index() == 0)
            continue; // an unknown macro event type: one byte read, nothing to write

        Tandem::PayloadWriter writer;
        try {
            writer << value;
        } catch (const Tandem::ValueTooLong &) {
            continue; // invalid UTF-8 read as text may grow past a length byte
        }
        const QByteArray written = writer.data();
        Tandem::PayloadReader again(written);
        const Value reread = read(again);
        check(again.bytesAvailable() == 0);
        check(reread == value);
        Tandem::PayloadWriter second;
        second << reread;
        check(second.data() == written);
    }
}

void delayCodes(const QByteArray &bytes)
{
    for (qsizetype index = 0; index + 1 < bytes.size(); index += 2) {
        const uint16_t code = uint16_t(quint8(bytes[index]) | (quint8(bytes[index + 1]) << 8));
        // Codes with mantissas 16381 to 16383 below the top exponent are not
        // what the encoder writes: their delay comes back rounded to the next
        // exponent, within half its step, and a delay the encoder gave is exact.
        const uint32_t delay = Tandem::decodeDecimal16(code);
        const uint16_t encoded = Tandem::encodeDecimal16(delay);
        const uint32_t rounded = Tandem::decodeDecimal16(encoded);
        static constexpr uint32_t steps[] = {1u, 10u, 100u, 1000u};
        const uint32_t halfStep = steps[encoded >> 14] / 2;
        check((rounded > delay ? rounded - delay : delay - rounded) <= halfStep);
        check(Tandem::decodeDecimal16(Tandem::encodeDecimal16(rounded)) == rounded);
    }
}

// A value read in the type a device announced: any type byte, any bytes.
// Integers up to 32 bits come back to the same bytes through a double.
void numerics(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    const auto type = TD_NumericType(quint8(bytes[0]));
    const Tandem::Numeric value(bytes.mid(1));
    Tandem::NumericValue decoded;
    try {
        decoded = value.decode(type);
    } catch (const std::invalid_argument &) {
        check(Tandem::numericTypeSize(type) == 0);
        return;
    }
    check(decoded.index() == std::size_t(type));
    const int width = Tandem::numericTypeSize(type);
    if (type > TD_NumericType_Int32 || value.bytes().size() < width)
        return;
    const double number = std::visit([](auto v) { return double(v); }, decoded);
    check(Tandem::Numeric::fromDouble(number, type).bytes() == value.bytes().left(width));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        roundTrip<Tandem::Action>(bytes, [](Tandem::PayloadReader &reader) { return Tandem::Action::fromStream(reader); });
        break;
    case 1:
        roundTrip<Tandem::MacroEvent::Event>(bytes, [](Tandem::PayloadReader &reader) {
            Tandem::MacroEvent::Event event = Tandem::MacroEvent::fromStream(reader);
            return event;
        });
        break;
    case 2:
        delayCodes(bytes);
        break;
    case 3:
        numerics(bytes);
        break;
    }
    return 0;
}

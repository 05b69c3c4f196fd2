// Reads arbitrary parameters with a sequence of reads chosen by the input.
// Each value read must equal the little-endian bytes at the reader's offset;
// a read that does not fit throws InvalidPacketSize and leaves the offset
// where it was. The bit parser gets the same treatment, bit by bit.

#include "protocol/wire/Exceptions.h"
#include "protocol/wire/Payload.h"

#include "fuzz/common/FuzzInput.h"

#include <QByteArray>

#include <cstring>
#include <type_traits>

namespace {

using Fuzz::check;
using Fuzz::Input;

quint64 littleEndian(const QByteArray &data, qsizetype offset, int width)
{
    quint64 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = (value << 8) | quint8(data.at(offset + index));
    return value;
}

// One read of the given width; false when it threw.
template <typename T>
bool readChecked(Tandem::PayloadReader &reader, const QByteArray &data)
{
    const qsizetype before = reader.offset();
    try {
        const T value = reader.read<T>();
        check(before + qsizetype(sizeof(T)) <= data.size());
        check(quint64(std::make_unsigned_t<T>(value)) == littleEndian(data, before, sizeof(T)));
        check(reader.offset() == before + qsizetype(sizeof(T)));
        return true;
    } catch (const Tandem::InvalidPacketSize &) {
        check(before + qsizetype(sizeof(T)) > data.size());
        check(reader.offset() == before);
        return false;
    }
}

void readerOps(Input &in, const QByteArray &data)
{
    Tandem::PayloadReader reader(data);
    while (!in.empty()) {
        const qsizetype before = reader.offset();
        check(reader.bytesAvailable() == std::size_t(data.size() - before));
        switch (in.byte() % 10) {
        case 0: readChecked<quint8>(reader, data); break;
        case 1: readChecked<quint16>(reader, data); break;
        case 2: readChecked<quint32>(reader, data); break;
        case 3: readChecked<quint64>(reader, data); break;
        case 4: readChecked<qint16>(reader, data); break;
        case 5: readChecked<qint32>(reader, data); break;
        case 6: readChecked<qint64>(reader, data); break;
        case 7:
            try {
                const float value = reader.readFloat();
                quint32 bits = 0;
                std::memcpy(&bits, &value, 4);
                check(bits == quint32(littleEndian(data, before, 4)));
            } catch (const Tandem::InvalidPacketSize &) {
                check(reader.offset() == before && before + 4 > data.size());
            }
            break;
        case 8:
            try {
                const QByteArray bytes = reader.readBytesU8();
                check(bytes.size() == quint8(data.at(before)));
                check(bytes == data.mid(before + 1, bytes.size()));
            } catch (const Tandem::InvalidPacketSize &) {
                check(reader.offset() == before);
            }
            break;
        case 9: {
            const qsizetype n = qint8(in.byte()); // negative lengths too
            try {
                const QByteArray bytes = reader.readRaw(n);
                check(n >= 0 && bytes == data.mid(before, n) && bytes.size() == n);
            } catch (const Tandem::InvalidPacketSize &) {
                check(reader.offset() == before && (n < 0 || before + n > data.size()));
            }
            break;
        }
        }
    }
}

void bitOps(Input &in, const QByteArray &data)
{
    Tandem::BitParser parser(data);
    while (!in.empty()) {
        const qsizetype before = parser.offset();
        const qsizetype length = in.byte() % 70 + 1;
        try {
            const quint64 value = parser.read(length);
            check(length <= 64 && before + length <= data.size() * 8);
            quint64 expected = 0;
            for (qsizetype bit = before; bit < before + length; ++bit)
                expected = (expected << 1) | ((quint8(data.at(bit / 8)) >> (7 - bit % 8)) & 1);
            check(value == expected);
        } catch (const Tandem::InvalidPacketSize &) {
            check(length > 64 || before + length > data.size() * 8);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const uint8_t mode = in.byte();
    const std::vector<uint8_t> payload = in.bytes(in.byte());
    const QByteArray bytes(reinterpret_cast<const char *>(payload.data()), qsizetype(payload.size()));
    if (mode & 1)
        bitOps(in, bytes);
    else
        readerOps(in, bytes);
    return 0;
}

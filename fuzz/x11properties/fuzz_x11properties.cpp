// Feeds arbitrary property values, as the X server hands on what another
// client set on its window (any format, type and length), to the reader of
// their first 32-bit item. Whatever the input: an item is told only of a
// value of 32-bit items of the type asked for that holds one, and it is the
// value's first; the value's items, sent as such a property, give their
// first back. A crash, a sanitizer finding (a read past the value) or
// anything else is a finding.
//
// The input: the format byte, two bytes of the value's type, a byte of the
// type asked for (the value's own where it is even), then the value.

#include "fuzz/common/FuzzInput.h"

#include "platform/X11Property.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using Platform::X11::firstItem32;
    Fuzz::Input input(data, size);
    const uint8_t format = input.byte();
    const uint32_t type = input.u16();
    const uint8_t asked = input.byte();
    const uint32_t wanted = asked % 2 == 0 ? type : asked;
    // Exactly its size, as the reply's: a read past it is the sanitizer's.
    const std::vector<uint8_t> value = input.rest();
    const std::optional<uint32_t> item =
        firstItem32({format, type, value.empty() ? nullptr : value.data(), int(value.size())}, wanted);
    Fuzz::check(item.has_value() == (format == 32 && type == wanted && value.size() >= 4));
    if (item)
        Fuzz::check(std::memcmp(&*item, value.data(), sizeof *item) == 0);

    std::vector<uint32_t> items(value.size() / 4);
    if (items.empty())
        return 0;
    std::memcpy(items.data(), value.data(), items.size() * 4);
    const std::optional<uint32_t> first = firstItem32({32, wanted, items.data(), int(items.size() * 4)}, wanted);
    Fuzz::check(first && *first == items.front());
    return 0;
}

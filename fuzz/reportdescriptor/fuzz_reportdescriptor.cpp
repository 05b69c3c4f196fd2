// Feeds arbitrary bytes, as a device's report descriptor, to the readers of
// its reports' lengths and its top-level collections; then the same bytes
// read as whole items (a truncated last item completed with zeros), followed
// by one more input and one more output report of a byte: whatever came
// before, the longest report of each kind is no shorter for it; followed
// instead by an input report of 2^64 - 2^33 + 1 bits, the longest input
// report is the longest there can be. A crash, a sanitizer finding or
// anything else is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "hid/ReportDescriptor.h"

#include <cstdint>

namespace {

// The input as whole short and long items.
QByteArray wholeItems(Fuzz::Input &input)
{
    QByteArray items;
    while (!input.empty()) {
        const uint8_t prefix = input.byte();
        items.append(char(prefix));
        int size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        if (prefix == 0xFE) {
            const uint8_t length = input.byte();
            items.append(char(length));
            size = 1 + length; // the tag, then the data
        }
        for (int i = 0; i < size; ++i)
            items.append(char(input.byte()));
    }
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    using namespace NvHid;
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)reportLengthsFromDescriptor(raw);
    Fuzz::check(topLevelUsages(raw).size() <= raw.size());

    Fuzz::Input input(data, size);
    const QByteArray items = wholeItems(input);
    const HidReportLengths before = reportLengthsFromDescriptor(items);
    // Report size 8, report count 1, an input; the same for an output.
    const QByteArray more = items + QByteArray("\x75\x08\x95\x01\x81\x02\x91\x02", 8);
    const HidReportLengths after = reportLengthsFromDescriptor(more);
    Fuzz::check(after.input >= before.input && after.input >= 2);
    Fuzz::check(after.output >= before.output && after.output >= 2);
    (void)topLevelUsages(more);
    // Report size and count 0xFFFFFFFF each, an input.
    const QByteArray huge = items + QByteArray("\x77\xFF\xFF\xFF\xFF\x97\xFF\xFF\xFF\xFF\x81\x02", 12);
    Fuzz::check(reportLengthsFromDescriptor(huge).input == 0xFFFF);
    return 0;
}

#include "hid/ReportDescriptor.h"

#include "foundation/Logging.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace NvHid {

NV_LOGGING_CATEGORY(lcReportDescriptor, "nv_hid.report_descriptor")

namespace {

enum ItemType { MainItem = 0, GlobalItem = 1, LocalItem = 2 };

struct Item
{
    int type = 0;
    int tag = 0;
    int size = 0;
    quint32 value = 0;
};

quint32 itemValue(const QByteArray &descriptor, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(descriptor.at(offset + i))) << (8 * i);
    return value;
}

// Calls `use` with every short item up to the end or a truncated item; long
// items are skipped.
template <typename Use>
void forEachItem(const QByteArray &descriptor, Use &&use)
{
    qsizetype offset = 0;
    while (offset < descriptor.size()) {
        const quint8 prefix = quint8(descriptor.at(offset));
        if (prefix == 0xFE) { // long item: size byte, tag byte, data
            if (offset + 1 >= descriptor.size())
                break;
            offset += 3 + quint8(descriptor.at(offset + 1));
            continue;
        }
        const int size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        if (offset + 1 + size > descriptor.size()) {
            qCDebug(lcReportDescriptor) << "Truncated item at" << offset;
            break;
        }
        const Item item{(prefix >> 2) & 0x03, prefix >> 4, size, itemValue(descriptor, offset + 1, size)};
        offset += 1 + size;
        use(item);
    }
}

struct Globals
{
    quint32 reportSize = 0;
    quint32 reportCount = 0;
    quint32 reportId = 0;
    quint32 usagePage = 0;
};

// Push and pop of the global items.
void applyGlobal(const Item &item, Globals &globals, QList<Globals> &stack)
{
    switch (item.tag) {
    case 0x0: globals.usagePage = item.value; break;
    case 0x7: globals.reportSize = item.value; break;
    case 0x8: globals.reportId = item.value; break;
    case 0x9: globals.reportCount = item.value; break;
    case 0xA: stack.append(globals); break;
    case 0xB:
        if (!stack.isEmpty())
            globals = stack.takeLast();
        break;
    default: break;
    }
}

// More bits than the longest report can have count as that many: a device's
// absurd sizes must not add up round to a short report.
constexpr quint64 bitsBound = quint64(0xFFFF) * 8;

void addBits(quint64 &total, quint64 bits)
{
    total = std::min(total + std::min(bits, bitsBound), bitsBound);
}

quint16 longestReport(const QHash<quint32, quint64> &bitsPerReport)
{
    quint64 longest = 0;
    for (const quint64 bits : bitsPerReport)
        longest = std::max(longest, (bits + 7) / 8);
    if (bitsPerReport.isEmpty())
        return 0;
    // One byte for the report id, also where the device numbers no reports.
    return quint16(std::min<quint64>(longest + 1, 0xFFFF));
}

} // namespace

HidReportLengths reportLengthsFromDescriptor(const QByteArray &descriptor)
{
    Globals globals;
    QList<Globals> stack;
    QHash<quint32, quint64> inputBits;
    QHash<quint32, quint64> outputBits;

    forEachItem(descriptor, [&](const Item &item) {
        if (item.type == MainItem) {
            const quint64 bits = quint64(globals.reportSize) * globals.reportCount;
            if (item.tag == 0x8)
                addBits(inputBits[globals.reportId], bits);
            else if (item.tag == 0x9)
                addBits(outputBits[globals.reportId], bits);
        } else if (item.type == GlobalItem) {
            applyGlobal(item, globals, stack);
        }
    });
    return HidReportLengths{longestReport(outputBits), longestReport(inputBits)};
}

QList<HidUsage> topLevelUsages(const QByteArray &descriptor)
{
    Globals globals;
    QList<Globals> stack;
    // The latest usage since the last main item, with its page above.
    quint32 usage = 0;
    bool hasUsage = false;
    int depth = 0;
    QList<HidUsage> result;

    forEachItem(descriptor, [&](const Item &item) {
        if (item.type == GlobalItem) {
            applyGlobal(item, globals, stack);
        } else if (item.type == LocalItem) {
            if (item.tag == 0x0) {
                // A four-byte usage carries its own usage page.
                usage = item.size == 4 ? item.value : (globals.usagePage << 16) | item.value;
                hasUsage = true;
            }
        } else if (item.type == MainItem) {
            if (item.tag == 0xA) { // collection
                if (depth == 0 && hasUsage)
                    result.append(HidUsage{quint16(usage >> 16), quint16(usage)});
                ++depth;
            } else if (item.tag == 0xC && depth > 0) { // end of collection
                --depth;
            }
            hasUsage = false;
        }
    });
    return result;
}

} // namespace NvHid

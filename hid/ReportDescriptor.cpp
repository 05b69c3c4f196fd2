#include "hid/ReportDescriptor.h"

#include "foundation/Logging.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace NvHid {

NV_LOGGING_CATEGORY(lcReportDescriptor, "nv_hid.report_descriptor")

namespace {

struct Globals
{
    quint32 reportSize = 0;
    quint32 reportCount = 0;
    quint32 reportId = 0;
};

quint32 itemValue(const QByteArray &descriptor, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(descriptor.at(offset + i))) << (8 * i);
    return value;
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
        const quint32 value = itemValue(descriptor, offset + 1, size);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        offset += 1 + size;

        if (type == 0) { // main
            const quint64 bits = quint64(globals.reportSize) * globals.reportCount;
            if (tag == 0x8)
                inputBits[globals.reportId] += bits;
            else if (tag == 0x9)
                outputBits[globals.reportId] += bits;
        } else if (type == 1) { // global
            switch (tag) {
            case 0x7: globals.reportSize = value; break;
            case 0x8: globals.reportId = value; break;
            case 0x9: globals.reportCount = value; break;
            case 0xA: stack.append(globals); break;
            case 0xB:
                if (!stack.isEmpty())
                    globals = stack.takeLast();
                break;
            default: break;
            }
        }
    }
    return HidReportLengths{longestReport(outputBits), longestReport(inputBits)};
}

} // namespace NvHid

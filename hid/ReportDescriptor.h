#pragma once

#include "hid/IHidApi.h"

#include <QByteArray>
#include <QList>

namespace NvHid {

// The longest input and output report a HID report descriptor declares, in
// bytes with the report id byte counted (as the HID class driver of other
// platforms gives them); 0 where the descriptor declares no such report.
HidReportLengths reportLengthsFromDescriptor(const QByteArray &descriptor);

struct HidUsage
{
    quint16 usagePage = 0;
    quint16 usage = 0;

    friend bool operator==(const HidUsage &, const HidUsage &) = default;
};

// The usage page and usage of each top-level collection, in order: each one
// is listed as an interface of its own.
QList<HidUsage> topLevelUsages(const QByteArray &descriptor);

} // namespace NvHid

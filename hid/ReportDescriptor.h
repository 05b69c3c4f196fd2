#pragma once

#include "hid/IHidApi.h"

#include <QByteArray>

namespace NvHid {

// The longest input and output report a HID report descriptor declares, in
// bytes with the report id byte counted (as the HID class driver of other
// platforms gives them); 0 where the descriptor declares no such report.
HidReportLengths reportLengthsFromDescriptor(const QByteArray &descriptor);

} // namespace NvHid

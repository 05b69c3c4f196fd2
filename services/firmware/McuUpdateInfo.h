#pragma once

#include "devices/types/DeviceInfo.h"
#include "devices/types/McuType.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QVersionNumber>

#include <optional>

namespace FwUpdateUtils {

// What one MCU of one firmware product of a device runs, and what the
// product's package offers this program for it (not filtered: it may be the
// same or older).
struct McuUpdateInfo
{
    QString productName;
    DeviceProtocol::DeviceInfo::DeviceType deviceType = DeviceProtocol::DeviceInfo::DeviceType::Keyboard;
    McuTypeNs::McuType mcuType = McuTypeNs::McuType::Main;
    QVersionNumber current;
    std::optional<QVersionNumber> available;

    friend bool operator==(const McuUpdateInfo &, const McuUpdateInfo &) = default;
};

// An available version above the current one.
[[nodiscard]] bool isNewVersionAvailable(const McuUpdateInfo &info);
// Some element's.
[[nodiscard]] bool isNewVersionAvailable(const QList<McuUpdateInfo> &infos);

QDebug operator<<(QDebug debug, const McuUpdateInfo &info);

} // namespace FwUpdateUtils

#pragma once

#include "devices/abstraction/IFwUpdate.h"
#include "services/firmware/FwPackageInfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What an update run installs: the MCUs chosen from the statuses of the
// last actualization, and the verified files put in the device's order.

namespace Ui::FwUpdate {

enum McuUpdateStatus : int32_t {
    NewVersionAvailable = 1,
    NoNewVersion = 2,
    // The index has no file for the MCU: nothing to install there.
    NotOffered = 3,
};

// Per product, per MCU.
using McuUpdateStatuses = QHash<QString, QHash<FwUpdateUtils::McuTypeNs::McuType, int32_t>>;
using TargetMcus = QHash<QString, QList<FwUpdateUtils::McuTypeNs::McuType>>;

// Every product of the statuses that the device lists gets an entry: its
// MCUs with a newer version, or all that the index offers when `mandatory`; a
// list without Main gets Main in front where the index offers it, since a
// module's firmware goes with the main one. An MCU the index does not offer
// is never taken.
[[nodiscard]] TargetMcus targetMcus(const McuUpdateStatuses &statuses, const QStringList &deviceProducts,
                                    bool mandatory);
// Some product has an MCU to install.
[[nodiscard]] bool hasTarget(const TargetMcus &targets);

// The packages of the products in `mcuOrders`, each under its MCU, walked in
// the device's order; a missing package leaves its place out, a product
// without any gets no entry, a package of another product or MCU is left.
[[nodiscard]] DeviceProtocol::IFwUpdateProcess::Firmware
orderedFirmware(const QHash<FwUpdateUtils::PackageDescriptor, QByteArray> &packages,
                const DeviceProtocol::IFwUpdate::McuOrder &mcuOrders);

[[nodiscard]] QStringList productNames(const QList<DeviceProtocol::ProductFwVersions> &versions);

} // namespace Ui::FwUpdate

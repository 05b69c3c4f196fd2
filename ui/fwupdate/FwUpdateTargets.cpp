#include "ui/fwupdate/FwUpdateTargets.h"

namespace Ui::FwUpdate {

using FwUpdateUtils::McuTypeNs::McuType;

TargetMcus targetMcus(const McuUpdateStatuses &statuses, const QStringList &deviceProducts, bool mandatory)
{
    TargetMcus targets;
    for (auto product = statuses.cbegin(); product != statuses.cend(); ++product) {
        if (!deviceProducts.contains(product.key()))
            continue;
        QList<McuType> &mcus = targets[product.key()];
        for (auto mcu = product->cbegin(); mcu != product->cend(); ++mcu) {
            if (mcu.value() == NewVersionAvailable || (mandatory && mcu.value() != NotOffered))
                mcus.append(mcu.key());
        }
        if (!mcus.isEmpty() && !mcus.contains(McuType::Main) && product->value(McuType::Main, NotOffered) != NotOffered)
            mcus.prepend(McuType::Main);
    }
    return targets;
}

bool hasTarget(const TargetMcus &targets)
{
    return std::any_of(targets.cbegin(), targets.cend(), [](const QList<McuType> &mcus) { return !mcus.isEmpty(); });
}

DeviceProtocol::IFwUpdateProcess::Firmware
orderedFirmware(const QHash<FwUpdateUtils::PackageDescriptor, QByteArray> &packages,
                const DeviceProtocol::IFwUpdate::McuOrder &mcuOrders)
{
    DeviceProtocol::IFwUpdateProcess::Firmware firmware;
    for (const auto &[productName, order] : mcuOrders) {
        for (const McuType mcu : order) {
            const auto found = packages.constFind(FwUpdateUtils::PackageDescriptor {productName, mcu});
            if (found != packages.cend())
                firmware[productName].insert(mcu, found.value());
        }
    }
    return firmware;
}

QStringList productNames(const QList<DeviceProtocol::ProductFwVersions> &versions)
{
    QStringList names;
    for (const DeviceProtocol::ProductFwVersions &record : versions)
        names.append(record.productName);
    return names;
}

} // namespace Ui::FwUpdate

#pragma once

#include "devices/abstraction/DeviceController.h"
#include "devices/abstraction/IFwUpdate.h"
#include "services/firmware/FwPackageInfo.h"
#include "services/firmware/McuUpdateInfo.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DevicesList;

namespace FwUpdateUtils {

// Knows what the firmware server offers for every firmware product of the
// connected devices. Each product a listed device reports is subscribed: its
// index and notes are loaded at once and again at every check interval, and
// the last information is kept; a load that changes it emits infoChanged.
// Firmware files leave loadFwPackages only once their SHA-512 matches the
// index. GUI thread only; every continuation has the manager as context.
class FwPackagesManager : public QObject
{
    Q_OBJECT

public:
    using Packages = QHash<PackageDescriptor, QByteArray>;

    // Follows the list's later additions and removals; the list outlives it.
    explicit FwPackagesManager(DevicesList *devices);
    ~FwPackagesManager() override;

    // Loads every subscribed product, one after another; fails with the first
    // failure, leaving the products after it as they were.
    QFuture<std::true_type> checkForUpdates();

    // Index and notes of one product (the notes may fail: a warning, then
    // without them). The future ends after the information was recorded.
    QFuture<FwPackageInfo> loadFwPackageInfo(const QString &productName);
    // One per name, in order; fails with the first failure in that order.
    QFuture<QList<FwPackageInfo>> loadFwPackagesInfo(const QList<QString> &productNames);

    // Per MCU of the records, the version offered for this program; loads
    // the products without subscription.
    QFuture<QList<McuUpdateInfo>> getMcuUpdateInfo(const DeviceProtocol::ProductFwVersions &versions);
    QFuture<QList<McuUpdateInfo>> getMcuUpdateInfo(const QList<DeviceProtocol::ProductFwVersions> &versions);

    // The verified files of the MCUs, from the information held for the
    // product; every file is fetched side by side, and the first failure in
    // MCU order fails the whole once all have ended.
    QFuture<Packages> loadFwPackages(const QString &productName, const QList<McuTypeNs::McuType> &mcuTypes);
    QFuture<Packages> loadFwPackages(const QHash<QString, QList<McuTypeNs::McuType>> &packages);

    // None for a product without subscription.
    std::optional<FwPackageInfo> cachedFwPackageInfo(const QString &productName) const;
    std::optional<QList<McuUpdateInfo>> cachedMcuUpdateInfo(const DeviceProtocol::ProductFwVersions &versions) const;
    // Leaves out the records without subscription.
    std::optional<QList<McuUpdateInfo>> cachedMcuUpdateInfo(const QList<DeviceProtocol::ProductFwVersions> &versions) const;

signals:
    void infoChanged(QString productName, FwUpdateUtils::FwPackageInfo info);

private:
    void onDeviceAdded(const DeviceControllerPtr &device);
    void onDeviceRemoved(const DeviceControllerPtr &device);
    void updateSubscriptions(const std::weak_ptr<DeviceController> &weakDevice);
    FwPackageInfo store(const QString &productName, const FwPackageInfo &info);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace FwUpdateUtils

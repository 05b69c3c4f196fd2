#include "services/firmware/FwPackagesManager.h"

#include "devices/list/DevicesList.h"
#include "foundation/AppVersion.h"
#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "services/firmware/FwUpdateConfig.h"
#include "services/firmware/OrderedJoin.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTimer>

#include <tuple>
#include <unordered_map>

NV_LOGGING_CATEGORY(lcPackageManager, "fw_upd.package_manager")

namespace FwUpdateUtils {

namespace {

using McuType = McuTypeNs::McuType;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
// One MCU's information on its way to an McuUpdateInfo.
using McuEntry = std::tuple<FwPackageInfo, QString, DeviceType, McuType, QVersionNumber>;
using McuFile = std::pair<McuType, QByteArray>;

std::shared_ptr<DeviceProtocol::IFwUpdate> fwUpdateOf(const DeviceControllerPtr &device)
{
    return std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(
        device->protocol()->feature(DeviceManifest::FeatureId::FwUpdate));
}

QList<QString> productNames(const DeviceControllerPtr &device)
{
    QList<QString> names;
    if (const auto feature = fwUpdateOf(device)) {
        for (const DeviceProtocol::ProductFwVersions &versions : feature->fwVersions())
            names.append(versions.productName);
    }
    return names;
}

// What a file of a product's folder is: a document (an index, patch notes)
// that a check waits on, or a firmware image, which may take long.
enum class FwFile { Document, Image };

QFuture<QByteArray> downloadFwFile(const QString &productName, const QString &fileName, FwFile kind)
{
    const std::optional<QUrl> url = fwFileUrl(productName, fileName);
    if (!url)
        return FutureUtils::makeExceptionalFuture<QByteArray>(
            CommonUtils::NetworkError(QNetworkReply::ProtocolInvalidOperationError));
    if (kind == FwFile::Document)
        return CommonUtils::downloadDocument(*url, MaxDocumentSize);
    return CommonUtils::download(*url, MaxFirmwareSize);
}

} // namespace

struct FwCheckSub
{
    QSet<Global::DeviceId> devices;
    QTimer timer;
    FwPackageInfo info;
};

struct FwPackagesManager::Impl
{
    std::unordered_map<QString, std::unique_ptr<FwCheckSub>> fwCheckSubs;
};

FwPackagesManager::FwPackagesManager(DevicesList *devices)
    : m_impl(std::make_unique<Impl>())
{
    connect(devices, &DevicesList::deviceAdded, this, &FwPackagesManager::onDeviceAdded);
    connect(devices, &DevicesList::deviceRemoved, this, &FwPackagesManager::onDeviceRemoved);
}

FwPackagesManager::~FwPackagesManager() = default;

QFuture<std::true_type> FwPackagesManager::checkForUpdates()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Check for FW updates"));
    for (const auto &[productName, sub] : impl().fwCheckSubs) {
        sequence->addTask(
            [this, name = productName] {
                return FutureUtils::then(loadFwPackageInfo(name), this, [](const FwPackageInfo &) { return std::true_type{}; });
            },
            QStringLiteral("Check %1").arg(productName));
    }
    return FutureUtils::TaskSequence::process(this, sequence);
}

QFuture<FwPackageInfo> FwPackagesManager::loadFwPackageInfo(const QString &productName)
{
    NV_ASSERT(!productName.isEmpty(), "product name");
    const QString indexFile = QStringLiteral("index.json");
    const QString notesFile = QStringLiteral("patch-notes.json");
    const QUrl notesUrl = fwFileUrl(productName, notesFile).value_or(QUrl());

    const auto index = FutureUtils::then(downloadFwFile(productName, indexFile, FwFile::Document), this,
                                         [](const QByteArray &bytes) { return parseFwPackageInfo(bytes); });
    // The notes only after the index: the two downloads of a product never overlap.
    const auto withNotes = FutureUtils::then(index, this, [this, productName, notesFile, notesUrl](const FwPackageInfo &info) {
        const auto notes = FutureUtils::then(downloadFwFile(productName, notesFile, FwFile::Document), this,
                                             [](const QByteArray &bytes) { return parsePatchNotesPackage(bytes); });
        const auto merged = FutureUtils::then(notes, this, [info](const PatchNotesPackage &package) {
            FwPackageInfo complete = info;
            complete.patchNotes = package;
            return complete;
        });
        return FutureUtils::onFailed(merged, this, [info, productName, notesUrl]() {
            qCWarning(lcPackageManager) << "Can't download patch notes for" << productName << "; url:" << notesUrl;
            return info;
        });
    });
    return FutureUtils::then(FutureUtils::unwrap(withNotes), this,
                             [this, productName](const FwPackageInfo &info) { return store(productName, info); });
}

FwPackageInfo FwPackagesManager::store(const QString &productName, const FwPackageInfo &info)
{
    qCDebug(lcPackageManager).nospace() << productName << ":" << info;
    const auto found = impl().fwCheckSubs.find(productName);
    // Its last device went while it loaded, or it never had one: nothing to record into.
    if (found == impl().fwCheckSubs.end())
        return info;
    FwCheckSub &sub = *found->second;
    if (sub.info != info) {
        sub.info.devices = info.devices;
        sub.info.patchNotes = info.patchNotes;
        emit infoChanged(productName, info);
    }
    return info;
}

QFuture<QList<FwPackageInfo>> FwPackagesManager::loadFwPackagesInfo(const QList<QString> &productNames)
{
    QList<QFuture<FwPackageInfo>> loads;
    loads.reserve(productNames.size());
    for (const QString &name : productNames)
        loads.append(loadFwPackageInfo(name));
    return Detail::joinInOrder<QList<FwPackageInfo>>(
        this, loads, [](QList<FwPackageInfo> &all, const FwPackageInfo &info) { all.append(info); });
}

QFuture<QList<McuUpdateInfo>> FwPackagesManager::getMcuUpdateInfo(const DeviceProtocol::ProductFwVersions &versions)
{
    QList<QFuture<McuEntry>> entries;
    entries.reserve(versions.versions.size());
    for (auto it = versions.versions.cbegin(); it != versions.versions.cend(); ++it) {
        const McuType mcu = it.key();
        const QVersionNumber current = it.value();
        if (const std::optional<FwPackageInfo> cached = cachedFwPackageInfo(versions.productName)) {
            entries.append(FutureUtils::makeReadyValueFuture(
                McuEntry {*cached, versions.productName, versions.deviceType, mcu, current}));
        } else {
            entries.append(FutureUtils::then(loadFwPackageInfo(versions.productName), this,
                                             [name = versions.productName, type = versions.deviceType, mcu,
                                              current](const FwPackageInfo &info) {
                                                 return McuEntry {info, name, type, mcu, current};
                                             }));
        }
    }
    return Detail::joinInOrder<QList<McuUpdateInfo>>(nullptr, entries, [](QList<McuUpdateInfo> &all, const McuEntry &entry) {
        const auto &[info, name, type, mcu, current] = entry;
        all.append(McuUpdateInfo {name, type, mcu, current, info.mcuFwVersion(mcu, CommonUtils::applicationVersion())});
    });
}

QFuture<QList<McuUpdateInfo>> FwPackagesManager::getMcuUpdateInfo(const QList<DeviceProtocol::ProductFwVersions> &versions)
{
    QList<QFuture<QList<McuUpdateInfo>>> products;
    products.reserve(versions.size());
    for (const DeviceProtocol::ProductFwVersions &record : versions)
        products.append(getMcuUpdateInfo(record));
    return Detail::joinInOrder<QList<McuUpdateInfo>>(
        nullptr, products, [](QList<McuUpdateInfo> &all, const QList<McuUpdateInfo> &one) { all.append(one); });
}

QFuture<FwPackagesManager::Packages> FwPackagesManager::loadFwPackages(const QString &productName,
                                                                      const QList<McuTypeNs::McuType> &mcuTypes)
{
    NV_ASSERT(!productName.isEmpty(), "product name");
    const std::optional<FwPackageInfo> info = cachedFwPackageInfo(productName);
    if (!info)
        return FutureUtils::makeExceptionalFuture<Packages>(FwPackageValidationError());
    QList<QFuture<McuFile>> files;
    files.reserve(mcuTypes.size());
    for (const McuType mcu : mcuTypes) {
        const std::optional<McuFwInfo> record = info->mcuFwInfo(mcu, CommonUtils::applicationVersion());
        if (!record) {
            // The information changed since the caller read it.
            qCWarning(lcPackageManager) << "Cannot find" << mcu << "of" << productName;
            files.append(FutureUtils::makeExceptionalFuture<McuFile>(FwPackageValidationError()));
            continue;
        }
        const auto checked = FutureUtils::then(
            downloadFwFile(productName, record->source, FwFile::Image), this, [record = *record](const QByteArray &bytes) {
                const QByteArray expected = QByteArray::fromBase64(record.integrity);
                const QByteArray actual = QCryptographicHash::hash(bytes, QCryptographicHash::Sha512);
                if (expected != actual) {
                    qCWarning(lcPackageManager).nospace().noquote() << "Validation failed for " << record.source;
                    qCDebug(lcPackageManager).nospace().noquote()
                        << "Expected: " << QString::fromUtf8(record.integrity) << " actual: " << actual.toBase64();
                    throw FwPackageValidationError();
                }
                return bytes;
            });
        files.append(FutureUtils::then(checked, this, [mcu](const QByteArray &bytes) { return McuFile {mcu, bytes}; }));
    }
    return Detail::joinInOrder<Packages>(this, files, [productName](Packages &all, const McuFile &file) {
        all.insert(PackageDescriptor {productName, file.first}, file.second);
    });
}

QFuture<FwPackagesManager::Packages> FwPackagesManager::loadFwPackages(const QHash<QString, QList<McuTypeNs::McuType>> &packages)
{
    QList<QFuture<Packages>> products;
    products.reserve(packages.size());
    for (auto it = packages.cbegin(); it != packages.cend(); ++it)
        products.append(loadFwPackages(it.key(), it.value()));
    return Detail::joinInOrder<Packages>(this, products, [](Packages &all, const Packages &one) { all.insert(one); });
}

std::optional<FwPackageInfo> FwPackagesManager::cachedFwPackageInfo(const QString &productName) const
{
    const auto found = impl().fwCheckSubs.find(productName);
    if (found == impl().fwCheckSubs.end())
        return std::nullopt;
    return found->second->info;
}

std::optional<QList<McuUpdateInfo>> FwPackagesManager::cachedMcuUpdateInfo(const DeviceProtocol::ProductFwVersions &versions) const
{
    QList<McuUpdateInfo> result;
    for (auto it = versions.versions.cbegin(); it != versions.versions.cend(); ++it) {
        const std::optional<FwPackageInfo> cached = cachedFwPackageInfo(versions.productName);
        if (!cached)
            return std::nullopt;
        result.append(McuUpdateInfo {versions.productName, versions.deviceType, it.key(), it.value(),
                                     cached->mcuFwVersion(it.key(), CommonUtils::applicationVersion())});
    }
    return result;
}

std::optional<QList<McuUpdateInfo>> FwPackagesManager::cachedMcuUpdateInfo(
    const QList<DeviceProtocol::ProductFwVersions> &versions) const
{
    QList<McuUpdateInfo> result;
    for (const DeviceProtocol::ProductFwVersions &record : versions) {
        if (const auto one = cachedMcuUpdateInfo(record))
            result.append(*one);
    }
    return result;
}

void FwPackagesManager::onDeviceAdded(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "device");
    const auto feature = fwUpdateOf(device);
    if (!feature)
        return;
    const std::weak_ptr<DeviceController> weak = device;
    const auto update = [this, weak] { updateSubscriptions(weak); };
    connect(feature.get(), &DeviceProtocol::IFwUpdate::fwVersionsChanged, this, update);
    update();
}

void FwPackagesManager::updateSubscriptions(const std::weak_ptr<DeviceController> &weakDevice)
{
    const DeviceControllerPtr device = weakDevice.lock();
    NV_ASSERT(device, "device");
    const QList<QString> names = productNames(device);
    qCDebug(lcPackageManager) << "Update subscriptions" << names << "for" << device;
    for (const QString &name : names) {
        const auto found = impl().fwCheckSubs.find(name);
        if (found != impl().fwCheckSubs.end()) {
            found->second->devices.insert(device->id());
            continue;
        }
        qCDebug(lcPackageManager) << "Add subscription" << name << "for" << device;
        auto sub = std::make_unique<FwCheckSub>();
        sub->devices.insert(device->id());
        connect(&sub->timer, &QTimer::timeout, this, [this, name] { (void)loadFwPackageInfo(name); });
        sub->timer.setInterval(fwCheckIntervalMs());
        sub->timer.start();
        impl().fwCheckSubs.emplace(name, std::move(sub));
        (void)loadFwPackageInfo(name);
    }
}

void FwPackagesManager::onDeviceRemoved(const DeviceControllerPtr &device)
{
    NV_ASSERT(device, "device");
    const auto feature = fwUpdateOf(device);
    if (!feature)
        return;
    disconnect(feature.get(), nullptr, this, nullptr);
    const QList<QString> names = productNames(device);
    qCDebug(lcPackageManager) << "Remove subscriptions" << names << "for" << device;
    for (const QString &name : names) {
        const auto found = impl().fwCheckSubs.find(name);
        // Listed twice, or reported without a change signal: nothing to leave.
        if (found == impl().fwCheckSubs.end())
            continue;
        QSet<Global::DeviceId> &devices = found->second->devices;
        devices.remove(device->id());
        if (devices.isEmpty()) {
            impl().fwCheckSubs.erase(found);
            qCDebug(lcPackageManager) << "All" << name << "subscriptions removed";
        }
    }
}

} // namespace FwUpdateUtils

#include "devices/firmware/TandemPartsFwUpdate.h"

#include "devices/firmware/TandemFwUpdateFeature.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"

#include <QJsonDocument>

NV_STATIC_LOGGING_CATEGORY(lcFwUpdComposite, "tandem_protocol.fw_upd.composite")
Q_LOGGING_CATEGORY(lcFwUpdWireless, "tandem_protocol.fw_upd.wireless", QtInfoMsg)

using DeviceProtocol::IFwUpdate;
using DeviceProtocol::ProductFwVersions;
using Status = DeviceProtocol::IProtocol::Status;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;

namespace {

// The protocol's own single-device feature; null without one.
std::shared_ptr<IFwUpdate> singleFeature(const DeviceProtocol::IProtocolPtr &protocol)
{
    return protocol ? std::dynamic_pointer_cast<IFwUpdate>(protocol->feature(DeviceManifest::FeatureId::FwUpdate))
                    : nullptr;
}

// The one product a single-device feature reports; empty without one.
QString productNameOf(const DeviceProtocol::IProtocolPtr &protocol)
{
    const auto feature = singleFeature(protocol);
    if (!feature)
        return {};
    const QList<ProductFwVersions> versions = feature->fwVersions();
    NV_ASSERT_CAT(lcFwUpdComposite(), versions.size() == 1, "fwVersions.size() == 1");
    return versions.first().productName;
}

// Concatenated entries of the protocols' single-device features, in order.
QList<ProductFwVersions> mergedVersions(const QList<DeviceProtocol::IProtocolPtr> &protocols)
{
    QList<ProductFwVersions> result;
    for (const auto &protocol : protocols)
        if (const auto feature = singleFeature(protocol))
            result += feature->fwVersions();
    return result;
}

IFwUpdate::McuOrder mergedMcuOrders(const QList<DeviceProtocol::IProtocolPtr> &protocols)
{
    IFwUpdate::McuOrder result;
    for (const auto &protocol : protocols)
        if (const auto feature = singleFeature(protocol))
            result += feature->mcuOrders();
    return result;
}

std::shared_ptr<ITandemProtocol> asTandem(const DeviceProtocol::IProtocolPtr &protocol)
{
    return std::dynamic_pointer_cast<ITandemProtocol>(protocol);
}

} // namespace

// ---- the sequential process ----

struct TandemSequentialFwUpdateProcess::Impl
{
    struct ProcessData
    {
        QString productName;
        int minProgress = 0;
        int maxProgress = 0;
        std::unique_ptr<DeviceProtocol::IFwUpdateProcess> process;
    };

    const QLoggingCategory *category = nullptr;
    Global::DeviceId deviceId;
    Firmware firmwares;
    State state = State::Idle;
    int progress = 0;
    QList<std::shared_ptr<ProcessData>> pendingProcesses;
    std::shared_ptr<ProcessData> currentProcess;

    // The running sub-process may still be emitting the signal that ends it:
    // it stops speaking to us now and is deleted once that emission is over.
    void releaseCurrent(QObject *receiver)
    {
        if (currentProcess && currentProcess->process) {
            QObject::disconnect(currentProcess->process.get(), nullptr, receiver, nullptr);
            currentProcess->process.release()->deleteLater();
        }
        currentProcess.reset();
    }
};

TandemSequentialFwUpdateProcess::TandemSequentialFwUpdateProcess(
    const QLoggingCategory &category, Global::DeviceId deviceId, const QList<std::shared_ptr<ITandemProtocol>> &protocols)
    : m_impl(std::make_unique<Impl>())
{
    impl().category = &category;
    impl().deviceId = deviceId;
    NV_ASSERT_CAT(category, !protocols.empty(), "!protocolsToUpdate.empty()");
    const double step = 100.0 / protocols.size();
    for (int i = 0; i < protocols.size(); ++i) {
        auto data = std::make_shared<Impl::ProcessData>();
        data->productName = productNameOf(protocols.at(i));
        data->minProgress = int(i * step);
        data->maxProgress = int((i + 1) * step);
        data->process.reset(singleFeature(protocols.at(i))->createUpdateProcess({data->productName}));
        impl().pendingProcesses.append(data);
    }
}

TandemSequentialFwUpdateProcess::~TandemSequentialFwUpdateProcess() = default;

DeviceProtocol::IFwUpdateProcess::State TandemSequentialFwUpdateProcess::state() const
{
    return impl().state;
}

int TandemSequentialFwUpdateProcess::minProgress() const
{
    return 0;
}

int TandemSequentialFwUpdateProcess::maxProgress() const
{
    return 100;
}

int TandemSequentialFwUpdateProcess::progress() const
{
    return impl().progress;
}

void TandemSequentialFwUpdateProcess::start(const Firmware &firmware)
{
    NV_ASSERT_CAT(*impl().category, !firmware.empty(), "!firmwares.empty()");
    impl().firmwares = firmware;
    emit deviceAboutToBeUpdated(impl().deviceId);
    startNext();
}

void TandemSequentialFwUpdateProcess::startNext()
{
    const QLoggingCategory &category = *impl().category;
    NV_ASSERT_CAT(category, !impl().pendingProcesses.empty(), "!impl().pendingProcesses.empty()");
    impl().releaseCurrent(this);
    impl().currentProcess = impl().pendingProcesses.takeFirst();
    const auto data = impl().currentProcess;
    const auto fws = impl().firmwares.constFind(data->productName);
    if (fws == impl().firmwares.cend()) {
        // Nothing to write for this product: the caller named it but gave no
        // image. End the update rather than the program.
        qCWarning(category) << "No firmware for" << data->productName;
        impl().pendingProcesses.clear();
        impl().releaseCurrent(this);
        emit failed(DeviceProtocol::FwUpdateError(QStringLiteral("MissingFirmware")));
        return;
    }
    DeviceProtocol::IFwUpdateProcess *sub = data->process.get();
    connect(sub, &IFwUpdateProcess::stateChanged, this, [this](State s) {
        if (s == impl().state)
            return;
        impl().state = s;
        emit stateChanged(s);
    });
    connect(sub, &IFwUpdateProcess::progressChanged, this, [this, data](int p) {
        NV_ASSERT_CAT(*impl().category,
                      0 <= data->minProgress && data->minProgress < data->maxProgress && data->maxProgress <= 100,
                      QStringLiteral("Invalid range [%1;%2]").arg(data->minProgress).arg(data->maxProgress));
        const double result = (data->maxProgress - data->minProgress) * p / 100.0 + data->minProgress;
        NV_ASSERT_CAT(*impl().category, 0 <= result && result <= 100, QStringLiteral("Invalid progress %1").arg(result));
        if (int(result) == impl().progress)
            return;
        impl().progress = int(result);
        emit progressChanged(impl().progress);
    });
    connect(sub, &IFwUpdateProcess::finished, this, [this] {
        if (!impl().pendingProcesses.empty()) {
            startNext();
            return;
        }
        impl().releaseCurrent(this);
        emit finished();
    });
    connect(sub, &IFwUpdateProcess::failed, this, [this](const DeviceProtocol::FwUpdateError &error) {
        impl().pendingProcesses.clear();
        impl().releaseCurrent(this);
        emit failed(error);
    });
    qCInfo(category) << "Start process for" << data->productName;
    sub->start({{fws.key(), fws.value()}});
}

void TandemSequentialFwUpdateProcess::onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol)
{
    const auto running = impl().currentProcess;
    if (running && running->process)
        running->process->onProtocolAdded(protocol);
}

void TandemSequentialFwUpdateProcess::onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol)
{
    const auto running = impl().currentProcess;
    if (running && running->process)
        running->process->onProtocolRemoved(protocol);
}

// ---- composite ----

struct CompositeTandemFwUpdateFeature::Impl
{
    std::shared_ptr<ITandemProtocol> rootProtocol;
    QList<DeviceProtocol::IProtocolPtr> attachedParts;
    QList<ProductFwVersions> fwVersions;
    QMetaObject::Connection rootWatch;

    QList<DeviceProtocol::IProtocolPtr> all() const
    {
        return QList<DeviceProtocol::IProtocolPtr> {rootProtocol} + attachedParts;
    }
};

namespace {

std::shared_ptr<ITandemProtocol> rootTandemProtocol(const std::shared_ptr<ITandemProtocol> &protocol)
{
    std::shared_ptr<ITandemProtocol> result = protocol;
    while (result && result->parentProtocol()) {
        result = asTandem(result->parentProtocol());
        NV_ASSERT_CAT(lcFwUpdComposite(), result, "result");
    }
    return result;
}

} // namespace

CompositeTandemFwUpdateFeature::CompositeTandemFwUpdateFeature(const std::shared_ptr<ITandemProtocol> &mainProtocol)
    : ICompositeFwUpdateFeature(rootTandemProtocol(mainProtocol))
    , m_impl(std::make_unique<Impl>())
{
    impl().rootProtocol = rootTandemProtocol(mainProtocol);
    actualizeFwVersions();
}

CompositeTandemFwUpdateFeature::~CompositeTandemFwUpdateFeature() = default;

QFuture<std::true_type> CompositeTandemFwUpdateFeature::init()
{
    return FutureUtils::makeReadyValueFuture(std::true_type {});
}

QList<ProductFwVersions> CompositeTandemFwUpdateFeature::fwVersions() const
{
    return impl().fwVersions;
}

IFwUpdate::McuOrder CompositeTandemFwUpdateFeature::mcuOrders() const
{
    return mergedMcuOrders(impl().all());
}

bool CompositeTandemFwUpdateFeature::isUsbConnectionRequired(const QString &) const
{
    return false;
}

bool CompositeTandemFwUpdateFeature::isReadyToStartDFU() const
{
    return true;
}

DeviceProtocol::IFwUpdateProcess *CompositeTandemFwUpdateFeature::createUpdateProcess(const QStringList &productNames)
{
    QList<std::shared_ptr<ITandemProtocol>> selected;
    for (const auto &part : std::as_const(impl().attachedParts))
        if (singleFeature(part) && productNames.contains(productNameOf(part)))
            selected.append(asTandem(part));
    if (singleFeature(impl().rootProtocol) && productNames.contains(productNameOf(impl().rootProtocol)))
        selected.append(impl().rootProtocol);
    if (selected.isEmpty()) {
        qCWarning(lcFwUpdComposite) << "No part for" << productNames;
        return nullptr;
    }
    return new TandemSequentialFwUpdateProcess(lcFwUpdComposite(), impl().rootProtocol->id(), selected);
}

void CompositeTandemFwUpdateFeature::onPartAttached(const std::shared_ptr<ITandemProtocol> &part)
{
    impl().attachedParts.append(part);
    if (const auto feature = singleFeature(part))
        connect(feature.get(), &IFwUpdate::fwVersionsChanged, this, &CompositeTandemFwUpdateFeature::actualizeFwVersions,
                Qt::UniqueConnection);
    actualizeFwVersions();
}

void CompositeTandemFwUpdateFeature::onPartDetached(const std::shared_ptr<ITandemProtocol> &part)
{
    const qsizetype at = impl().attachedParts.indexOf(part);
    if (at >= 0)
        impl().attachedParts.removeAt(at);
    if (const auto feature = singleFeature(part))
        disconnect(feature.get(), nullptr, this, nullptr);
    actualizeFwVersions();
}

void CompositeTandemFwUpdateFeature::actualizeFwVersions()
{
    // The root's own feature may come after the composite: watch it once it
    // is there, so its version changes are not missed.
    if (!impl().rootWatch)
        if (const auto feature = singleFeature(impl().rootProtocol))
            impl().rootWatch = connect(feature.get(), &IFwUpdate::fwVersionsChanged, this,
                                       &CompositeTandemFwUpdateFeature::actualizeFwVersions);
    // Until the first part comes, the composite reports nothing.
    const QList<ProductFwVersions> merged = impl().attachedParts.isEmpty() && impl().fwVersions.isEmpty()
        ? QList<ProductFwVersions> {}
        : mergedVersions(impl().all());
    if (merged == impl().fwVersions)
        return;
    impl().fwVersions = merged;
    emit fwVersionsChanged();
}

// ---- wireless ----

struct WirelessTandemFwUpdateFeature::Impl
{
    Global::DeviceId deviceId;
    QString modelName;
    std::shared_ptr<ITandemProtocol> dongleProtocol;
    std::shared_ptr<ITandemProtocol> wiredDeviceProtocol;
    std::shared_ptr<ITandemProtocol> wirelessDeviceProtocol;
    QList<ProductFwVersions> fwVersions;
    bool isReadyToStartDFU = false;

    QList<DeviceProtocol::IProtocolPtr> current() const
    {
        QList<DeviceProtocol::IProtocolPtr> result;
        if (wiredDeviceProtocol)
            result.append(wiredDeviceProtocol);
        else if (wirelessDeviceProtocol)
            result.append(wirelessDeviceProtocol);
        if (dongleProtocol)
            result.append(dongleProtocol);
        return result;
    }
};

namespace {

struct ProtocolRoles
{
    std::shared_ptr<ITandemProtocol> dongle;
    std::shared_ptr<ITandemProtocol> wirelessDevice;
    std::shared_ptr<ITandemProtocol> wiredDevice;
};

ProtocolRoles classify(const DeviceProtocol::IProtocolPtr &protocol)
{
    ProtocolRoles roles;
    if (!protocol)
        return roles;
    const DeviceProtocol::IProtocolPtr parent = protocol->parentProtocol();
    if (!parent) {
        const auto info = protocol->manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
        if (info && info->deviceType == DeviceType::Dongle)
            roles.dongle = asTandem(protocol);
        else
            roles.wiredDevice = asTandem(protocol);
    } else if (!protocol->isDummy()) {
        roles.dongle = asTandem(parent);
        roles.wirelessDevice = asTandem(protocol);
    } else {
        roles.dongle = asTandem(parent);
    }
    return roles;
}

} // namespace

WirelessTandemFwUpdateFeature::WirelessTandemFwUpdateFeature(const DeviceProtocol::IProtocolPtr &firstPart)
    : IWirelessFwUpdateFeature(firstPart)
    , m_impl(std::make_unique<Impl>())
{
    impl().deviceId = firstPart->id();
    impl().modelName = firstPart->modelName();
}

WirelessTandemFwUpdateFeature::~WirelessTandemFwUpdateFeature() = default;

QFuture<std::true_type> WirelessTandemFwUpdateFeature::init()
{
    return FutureUtils::makeReadyValueFuture(std::true_type {});
}

QList<ProductFwVersions> WirelessTandemFwUpdateFeature::fwVersions() const
{
    return impl().fwVersions;
}

IFwUpdate::McuOrder WirelessTandemFwUpdateFeature::mcuOrders() const
{
    return mergedMcuOrders(impl().current());
}

bool WirelessTandemFwUpdateFeature::isUsbConnectionRequired(const QString &productName) const
{
    if (impl().dongleProtocol && productNameOf(impl().dongleProtocol) == productName)
        return false;
    if (impl().wiredDeviceProtocol && productNameOf(impl().wiredDeviceProtocol) == productName)
        return false;
    return impl().wirelessDeviceProtocol && productNameOf(impl().wirelessDeviceProtocol) == productName;
}

bool WirelessTandemFwUpdateFeature::isReadyToStartDFU() const
{
    return impl().isReadyToStartDFU;
}

bool WirelessTandemFwUpdateFeature::canAttach(const DeviceProtocol::IProtocolPtr &protocol) const
{
    const ProtocolRoles roles = classify(protocol);
    return !(roles.wiredDevice && impl().wiredDeviceProtocol) && !(roles.wirelessDevice && impl().wirelessDeviceProtocol)
        && !(roles.dongle && impl().dongleProtocol);
}

bool WirelessTandemFwUpdateFeature::isAttached(const DeviceProtocol::IProtocolPtr &protocol) const
{
    const ProtocolRoles roles = classify(protocol);
    return (roles.wiredDevice && roles.wiredDevice == impl().wiredDeviceProtocol)
        || (roles.wirelessDevice && impl().wirelessDeviceProtocol) || (roles.dongle && impl().dongleProtocol);
}

void WirelessTandemFwUpdateFeature::attach(const DeviceProtocol::IProtocolPtr &protocol)
{
    qCDebug(lcFwUpdWireless) << "Attach" << protocol << "to" << impl().modelName;
    const ProtocolRoles roles = classify(protocol);
    qCDebug(lcFwUpdWireless) << "Wired device:" << DeviceProtocol::IProtocolPtr(roles.wiredDevice);
    qCDebug(lcFwUpdWireless) << "Wireless device:" << DeviceProtocol::IProtocolPtr(roles.wirelessDevice);
    qCDebug(lcFwUpdWireless) << "Dongle:" << DeviceProtocol::IProtocolPtr(roles.dongle);
    const std::pair<std::shared_ptr<ITandemProtocol>, std::shared_ptr<ITandemProtocol> *> roleSlots[] = {
        {roles.wiredDevice, &impl().wiredDeviceProtocol},
        {roles.wirelessDevice, &impl().wirelessDeviceProtocol},
        {roles.dongle, &impl().dongleProtocol},
    };
    for (const auto &[proto, destProto] : roleSlots) {
        if (!proto)
            continue;
        NV_ASSERT_CAT(lcFwUpdWireless(), !*destProto, "!destProto");
        *destProto = proto;
        if (const auto feature = singleFeature(proto))
            connect(feature.get(), &IFwUpdate::fwVersionsChanged, this,
                    &WirelessTandemFwUpdateFeature::actualizeFwVersions, Qt::UniqueConnection);
        // A status change (a device that needs its firmware first) changes
        // whether the update can start.
        connect(proto.get(), &DeviceProtocol::IProtocol::statusChanged, this,
                &WirelessTandemFwUpdateFeature::updateReadiness, Qt::UniqueConnection);
    }
    actualizeFwVersions();
    updateReadiness();
}

void WirelessTandemFwUpdateFeature::detach(const DeviceProtocol::IProtocolPtr &protocol)
{
    qCDebug(lcFwUpdWireless) << "Detach" << protocol << "from" << impl().modelName;
    const ProtocolRoles roles = classify(protocol);
    std::shared_ptr<ITandemProtocol> *held[] = {&impl().wiredDeviceProtocol, &impl().wirelessDeviceProtocol,
                                                &impl().dongleProtocol};
    const std::shared_ptr<ITandemProtocol> classified[] = {roles.wiredDevice, roles.wirelessDevice, roles.dongle};
    for (int i = 0; i < 3; ++i) {
        if (!classified[i] || classified[i] != *held[i])
            continue;
        if (const auto feature = singleFeature(*held[i]))
            disconnect(feature.get(), nullptr, this, nullptr);
        disconnect(held[i]->get(), nullptr, this, nullptr);
        held[i]->reset();
    }
    actualizeFwVersions();
    updateReadiness();
}

void WirelessTandemFwUpdateFeature::actualizeFwVersions()
{
    const QList<ProductFwVersions> merged = mergedVersions(impl().current());
    if (merged == impl().fwVersions)
        return;
    qCDebug(lcFwUpdWireless) << impl().modelName << "FW versions changed:" << merged;
    impl().fwVersions = merged;
    emit fwVersionsChanged();
}

void WirelessTandemFwUpdateFeature::updateReadiness()
{
    const auto &wired = impl().wiredDeviceProtocol;
    const auto &dongle = impl().dongleProtocol;
    bool ready = true;
    if (impl().wirelessDeviceProtocol && !wired)
        ready = false;
    else if (!wired && !dongle)
        ready = false;
    else if ((wired && wired->status() == Status::FwVersionTooOld) || (dongle && dongle->status() == Status::FwVersionTooOld))
        ready = wired && dongle;
    if (ready == impl().isReadyToStartDFU)
        return;
    impl().isReadyToStartDFU = ready;
    emit isReadyToStartDFUChanged(ready);
}

DeviceProtocol::IFwUpdateProcess *WirelessTandemFwUpdateFeature::createUpdateProcess(const QStringList &productNames)
{
    QList<std::shared_ptr<ITandemProtocol>> selected;
    for (const auto &candidate : {impl().wiredDeviceProtocol, impl().dongleProtocol})
        if (candidate && singleFeature(candidate) && productNames.contains(productNameOf(candidate)))
            selected.append(candidate);
    if (impl().wiredDeviceProtocol && impl().dongleProtocol) {
        const auto fwUpdateConfig = impl().wiredDeviceProtocol->manifest().config<DeviceManifest::FeatureId::FwUpdate>();
        NV_ASSERT_CAT(lcFwUpdWireless(), fwUpdateConfig.has_value(), "fwUpdateConfig.has_value()");
        if (fwUpdateConfig->flags.testFlag(DeviceManifest::FwUpdate::Flag::RequiredWirelessPairing)
            && (impl().wiredDeviceProtocol->status() == Status::FwVersionTooOld
                || impl().dongleProtocol->status() == Status::FwVersionTooOld))
            recordPairing();
    }
    if (selected.isEmpty()) {
        qCWarning(lcFwUpdWireless) << "No cable or dongle for" << productNames;
        return nullptr;
    }
    return new TandemSequentialFwUpdateProcess(lcFwUpdWireless(), impl().deviceId, selected);
}

void WirelessTandemFwUpdateFeature::recordPairing()
{
    const auto &wired = impl().wiredDeviceProtocol;
    const auto &dongle = impl().dongleProtocol;
    NV_ASSERT_CAT(lcFwUpdWireless(), wired, "wiredDeviceProtocol");
    NV_ASSERT_CAT(lcFwUpdWireless(), dongle, "dongleProtocol");
    QJsonObject mapping = CommonUtils::readJsonSetting(QLatin1StringView(PairingMappingKey)).value_or(QJsonObject {});
    qCInfo(lcFwUpdWireless) << "Add workaround mapping. Dongle:" << dongle->serialNumber()
                            << "Mouse:" << wired->serialNumber();
    mapping.insert(dongle->serialNumber(), wired->serialNumber());
    CommonUtils::writeJsonSetting(QLatin1StringView(PairingMappingKey), mapping);
}

void registerTandemPartsFwUpdate()
{
    ICompositeFwUpdateFeature::setMaker([](const std::shared_ptr<ITandemProtocol> &mainProtocol) {
        return std::make_shared<CompositeTandemFwUpdateFeature>(mainProtocol);
    });
    IWirelessFwUpdateFeature::setMaker([](const DeviceProtocol::IProtocolPtr &firstPart) {
        return std::make_shared<WirelessTandemFwUpdateFeature>(firstPart);
    });
}

#include "devices/tandem/WirelessTandemProtocol.h"

#include "devices/tandem/PartsFwUpdate.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QList>
#include <QMap>

NV_LOGGING_CATEGORY(lcWirelessProtocol, "tandem_protocol.wireless")

using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using ProtocolType = WirelessTandemProtocol::ProtocolType;

QString toString(ProtocolType type)
{
    switch (type) {
    case ProtocolType::Usb: return QStringLiteral("Usb");
    case ProtocolType::Wireless: return QStringLiteral("Wireless");
    case ProtocolType::Dummy: return QStringLiteral("Dummy");
    case ProtocolType::Dongle: return QStringLiteral("Dongle");
    }
    return QString();
}

struct WirelessTandemProtocol::Impl
{
    std::shared_ptr<IWirelessFwUpdateFeature> fwUpdateFeature;
    QMap<ProtocolType, DeviceProtocol::IProtocolPtr> parts; // ordered by kind
    // Protocols of a held kind, oldest first.
    QMap<ProtocolType, QList<DeviceProtocol::IProtocolPtr>> waiting;
    DeviceProtocol::IProtocolPtr activeProtocol;
};

WirelessTandemProtocol::WirelessTandemProtocol(const DeviceProtocol::IProtocolPtr &firstPart)
    : IProtocol(firstPart->manifest(), firstPart->id(), firstPart->parentProtocol())
    , m_impl(std::make_unique<Impl>())
{
    impl().fwUpdateFeature = IWirelessFwUpdateFeature::make(firstPart);
    setSerialNumber(firstPart->serialNumber());
    const auto enumConfig = manifest().config<FeatureId::Enumeration>();
    NV_ASSERT(enumConfig, QString());
    NV_ASSERT(enumConfig->flags.testFlags(DeviceManifest::Enumeration::Flag::WirelessDevice), QString());
    attach(firstPart);
}

WirelessTandemProtocol::~WirelessTandemProtocol() = default;

QFuture<std::true_type> WirelessTandemProtocol::init()
{
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> WirelessTandemProtocol::deinit()
{
    return FutureUtils::makeCompletionFuture();
}

bool WirelessTandemProtocol::isEmulated() const
{
    return impl().activeProtocol && impl().activeProtocol->isEmulated();
}

bool WirelessTandemProtocol::isDummy() const
{
    return !impl().activeProtocol || impl().activeProtocol->isDummy();
}

bool WirelessTandemProtocol::hasFeature(FeatureId id) const
{
    return feature(id) != nullptr;
}

std::shared_ptr<DeviceProtocol::IFeature> WirelessTandemProtocol::feature(FeatureId id)
{
    return std::const_pointer_cast<DeviceProtocol::IFeature>(std::as_const(*this).feature(id));
}

std::shared_ptr<const DeviceProtocol::IFeature> WirelessTandemProtocol::feature(FeatureId id) const
{
    if (id == FeatureId::FwUpdate)
        return impl().fwUpdateFeature;
    if (!impl().activeProtocol)
        return nullptr;
    return std::as_const(*impl().activeProtocol).feature(id);
}

void WirelessTandemProtocol::attach(const DeviceProtocol::IProtocolPtr &protocol)
{
    const ProtocolType type = protocolType(protocol);
    if (impl().parts.contains(type)) {
        if (impl().parts.value(type) == protocol || impl().waiting.value(type).contains(protocol)) {
            qCWarning(lcWirelessProtocol) << "Cannot attach" << protocol->debugName() << toString(type) << "to"
                                          << debugName();
            return;
        }
        qCDebug(lcWirelessProtocol) << "Keep waiting" << protocol->debugName() << toString(type) << "for"
                                    << debugName();
        impl().waiting[type].append(protocol);
        return;
    }
    qCDebug(lcWirelessProtocol) << "Attach" << protocol->debugName() << toString(type) << "to" << debugName();
    hold(type, protocol);
    updateActiveProtocol();
    updateStatus();
}

void WirelessTandemProtocol::detach(const DeviceProtocol::IProtocolPtr &protocol)
{
    const ProtocolType type = protocolType(protocol);
    if (impl().waiting[type].removeOne(protocol)) {
        qCDebug(lcWirelessProtocol) << "Stop waiting" << protocol->debugName() << toString(type) << "for"
                                    << debugName();
        return;
    }
    if (impl().parts.value(type) != protocol) {
        qCWarning(lcWirelessProtocol) << "Cannot detach" << protocol->debugName() << toString(type) << "from"
                                      << debugName();
        return;
    }
    qCDebug(lcWirelessProtocol) << "Detach" << protocol->debugName() << toString(type) << "from" << debugName();
    impl().parts.remove(type);
    if (impl().fwUpdateFeature && impl().fwUpdateFeature->isAttached(protocol))
        impl().fwUpdateFeature->detach(protocol);
    // The device came back while it was still held: its newer protocol takes over.
    if (!impl().waiting[type].isEmpty()) {
        const DeviceProtocol::IProtocolPtr next = impl().waiting[type].takeFirst();
        qCDebug(lcWirelessProtocol) << "Attach" << next->debugName() << toString(type) << "to" << debugName();
        hold(type, next);
    }
    updateActiveProtocol();
    updateStatus();
}

bool WirelessTandemProtocol::isAttached(const DeviceProtocol::IProtocolPtr &protocol) const
{
    return impl().parts.contains(protocolType(protocol));
}

DeviceProtocol::IProtocolPtr WirelessTandemProtocol::protocol(ProtocolType type) const
{
    return impl().parts.value(type);
}

bool WirelessTandemProtocol::hasActiveProtocol() const
{
    return impl().activeProtocol != nullptr;
}

ProtocolType WirelessTandemProtocol::protocolType(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (const DeviceProtocol::IProtocolPtr parent = protocol->parentProtocol())
        return protocol->isDummy() ? ProtocolType::Dummy : ProtocolType::Wireless;
    const auto deviceInfo = protocol->manifest().config<FeatureId::DeviceInfo>();
    if (deviceInfo && deviceInfo->deviceType == DeviceProtocol::DeviceInfo::DeviceType::Dongle)
        return ProtocolType::Dongle;
    return ProtocolType::Usb;
}

void WirelessTandemProtocol::hold(ProtocolType type, const DeviceProtocol::IProtocolPtr &protocol)
{
    impl().parts.insert(type, protocol);
    if (impl().fwUpdateFeature && impl().fwUpdateFeature->canAttach(protocol))
        impl().fwUpdateFeature->attach(protocol);
}

void WirelessTandemProtocol::updateActiveProtocol()
{
    DeviceProtocol::IProtocolPtr candidate;
    if (!impl().parts.isEmpty() && impl().parts.firstKey() != ProtocolType::Dongle)
        candidate = impl().parts.first();
    if (candidate == impl().activeProtocol)
        return;
    emit activeProtocolAboutToBeChanged();
    if (impl().activeProtocol)
        disconnect(impl().activeProtocol.get(), nullptr, this, nullptr);
    impl().activeProtocol = candidate;
    if (candidate) {
        connect(candidate.get(), &IProtocol::statusChanged, this, &WirelessTandemProtocol::updateStatus);
        updateStatus();
    }
    emit activeProtocolChanged();
}

void WirelessTandemProtocol::updateStatus()
{
    const DeviceProtocol::IProtocolPtr dongle = impl().parts.value(ProtocolType::Dongle);
    if (dongle && dongle->status() == Status::FwVersionTooOld)
        setStatus(Status::FwVersionTooOld);
    else if (impl().activeProtocol)
        setStatus(impl().activeProtocol->status());
    else
        setStatus(Status::Uninitialized);
}

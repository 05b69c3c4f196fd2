#include "devices/abstraction/IProtocol.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDevProto, "dev_proto")

namespace DeviceProtocol {

struct IProtocol::Impl
{
    std::weak_ptr<DeviceController> deviceController;
    DeviceManifest::Manifest manifest;
    Global::DeviceId id;
    IProtocolPtr parentProtocol;
    Status status = Status::Uninitialized;
    Global::DeviceSerialNumber serialNumber;
    QVersionNumber mainMcuFwVersion;
};

IProtocol::IProtocol(const DeviceManifest::Manifest &manifest, Global::DeviceId id,
                     const IProtocolPtr &parentProtocol)
    : m_impl(new Impl{{}, manifest, id, parentProtocol, Status::Uninitialized, {}, {}})
{
}

IProtocol::~IProtocol() = default;

QFuture<std::true_type> IProtocol::finishWrites()
{
    return FutureUtils::makeCompletionFuture();
}

QFuture<std::true_type> IProtocol::deinitAfterWrites()
{
    return FutureUtils::unwrap(FutureUtils::then(finishWrites(), this, [this](std::true_type) { return deinit(); }));
}

Global::DeviceId IProtocol::id() const
{
    return impl().id;
}

const DeviceManifest::Manifest &IProtocol::manifest() const
{
    return impl().manifest;
}

QString IProtocol::modelName() const
{
    return impl().manifest.modelName();
}

QString IProtocol::debugName() const
{
    const QString digits = impl().id.toString(QUuid::WithoutBraces).left(8);
    return QStringLiteral("%1 {%2}").arg(modelName(), digits);
}

IProtocolPtr IProtocol::parentProtocol() const
{
    return impl().parentProtocol;
}

Global::DeviceSerialNumber IProtocol::serialNumber() const
{
    return impl().serialNumber;
}

void IProtocol::setSerialNumber(const Global::DeviceSerialNumber &serialNumber)
{
    NV_ASSERT(impl().serialNumber.isNull(), debugName());
    impl().serialNumber = serialNumber;
}

QVersionNumber IProtocol::mainMcuFwVersion() const
{
    return impl().mainMcuFwVersion;
}

void IProtocol::setMainMcuFwVersion(const QVersionNumber &version)
{
    NV_ASSERT(impl().mainMcuFwVersion.isNull(), debugName());
    impl().mainMcuFwVersion = version;
}

IProtocol::Status IProtocol::status() const
{
    return impl().status;
}

void IProtocol::setStatus(Status status)
{
    if (impl().status == status)
        return;
    impl().status = status;
    emit statusChanged(status);
}

void IProtocol::setDeviceController(const DeviceControllerPtr &controller)
{
    impl().deviceController = controller;
}

DeviceControllerPtr IProtocol::deviceController() const
{
    return impl().deviceController.lock();
}

QDebug operator<<(QDebug debug, const IProtocolPtr &protocol)
{
    const QDebugStateSaver saver(debug);
    debug.noquote();
    if (!protocol)
        debug << "IProtocol(null)";
    else
        debug << QStringLiteral("IProtocol(%1)").arg(protocol->debugName());
    return debug;
}

} // namespace DeviceProtocol

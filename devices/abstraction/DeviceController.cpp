#include "devices/abstraction/DeviceController.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDev, "dev")

struct DeviceController::Impl
{
    Global::DeviceId id;
    DeviceProtocol::IProtocolPtr protocol;
    bool initialized = false;
};

namespace {
Global::DeviceId idOf(const DeviceProtocol::IProtocolPtr &protocol)
{
    NV_ASSERT(protocol, "A device controller needs its protocol");
    return protocol->id();
}
} // namespace

DeviceControllerPtr DeviceController::create(const DeviceProtocol::IProtocolPtr &protocol)
{
    auto controller = std::make_shared<DeviceController>(protocol);
    protocol->setDeviceController(controller);
    return controller;
}

DeviceController::DeviceController(const DeviceProtocol::IProtocolPtr &protocol)
    : m_impl(new Impl{idOf(protocol), protocol, false})
{
}

DeviceController::~DeviceController() = default;

Global::DeviceId DeviceController::id() const
{
    return impl().id;
}

DeviceProtocol::IProtocolPtr DeviceController::protocol() const
{
    return impl().protocol;
}

const DeviceManifest::Manifest &DeviceController::manifest() const
{
    return impl().protocol->manifest();
}

QString DeviceController::modelName() const
{
    return manifest().modelName();
}

DeviceManifest::UsbId DeviceController::usbId() const
{
    return manifest().id();
}

Global::DeviceSerialNumber DeviceController::serialNumber() const
{
    const DeviceProtocol::IProtocolPtr &proto = impl().protocol;
    NV_ASSERT(proto, QString());
    return proto->serialNumber();
}

bool DeviceController::isInitialized() const
{
    return impl().initialized;
}

void DeviceController::setInitialized(bool initialized)
{
    impl().initialized = initialized;
}

bool DeviceController::isDongle() const
{
    using Status = DeviceProtocol::IProtocol::Status;
    const Status status = impl().protocol->status();
    if (status == Status::Bootloader || status == Status::FwVersionTooOld)
        return false;
    const auto deviceInfo = manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
    NV_ASSERT(deviceInfo, QString());
    return deviceInfo->deviceType == DeviceProtocol::DeviceInfo::DeviceType::Dongle;
}

QDebug operator<<(QDebug debug, const DeviceControllerPtr &device)
{
    const QDebugStateSaver saver(debug);
    debug.noquote();
    if (!device)
        debug << "Device(null)";
    else
        debug << QStringLiteral("Device(%1 %2)").arg(device->modelName(), device->id().toString());
    return debug;
}

#include "devices/abstraction/IFwUpdate.h"

namespace DeviceProtocol {

QDebug operator<<(QDebug debug, const ProductFwVersions &versions)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ProductFwVersions{" << versions.productName << ": " << versions.versions
                              << "}";
    return debug;
}

FwUpdateError::FwUpdateError(const QString &message)
    : m_message(message.toLatin1())
{
}

FwUpdateError::~FwUpdateError() = default;

const char *FwUpdateError::what() const noexcept
{
    return m_message.constData();
}

void FwUpdateError::raise() const
{
    throw *this;
}

FwUpdateError *FwUpdateError::clone() const
{
    return new FwUpdateError(*this);
}

UnexpectedDeviceUnplugError::UnexpectedDeviceUnplugError()
    : FwUpdateError(QStringLiteral("UnexpectedDeviceUnplug"))
{
}

UnexpectedDeviceUnplugError::~UnexpectedDeviceUnplugError() = default;

void UnexpectedDeviceUnplugError::raise() const
{
    throw *this;
}

UnexpectedDeviceUnplugError *UnexpectedDeviceUnplugError::clone() const
{
    return new UnexpectedDeviceUnplugError(*this);
}

IFwUpdateProcess::IFwUpdateProcess() = default;
IFwUpdateProcess::~IFwUpdateProcess() = default;

} // namespace DeviceProtocol

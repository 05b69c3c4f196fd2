#include "devices/abstraction/IFeature.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcDevProtoFeature, "dev_proto")

namespace DeviceProtocol {

struct IFeature::Impl
{
    std::weak_ptr<IProtocol> protocol;
    QString modelName;
};

namespace {
QString modelNameOf(const IProtocolPtr &protocol)
{
    NV_ASSERT(protocol, "A feature needs its protocol");
    return protocol->modelName();
}
} // namespace

IFeature::IFeature(const IProtocolPtr &protocol)
    : m_impl(new Impl{protocol, modelNameOf(protocol)})
{
}

IFeature::~IFeature() = default;

QFuture<std::true_type> IFeature::finishWrites()
{
    return FutureUtils::makeCompletionFuture();
}

QStringList IFeature::unfinishedWrites() const
{
    return {};
}

QString IFeature::modelName() const
{
    return impl().modelName;
}

IProtocolPtr IFeature::protocol() const
{
    return impl().protocol.lock();
}

} // namespace DeviceProtocol

#include "devices/abstraction/ProtocolCollection.h"

#include "devices/abstraction/IProtocolEnumerator.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDevProtoCollection, "dev_proto.collection")

namespace DeviceProtocol {

struct IProtocolEnumerator::Impl
{
};

IProtocolEnumerator::IProtocolEnumerator()
    : m_impl(new Impl)
{
}

IProtocolEnumerator::~IProtocolEnumerator() = default;

struct ProtocolCollection::Impl
{
    QList<IProtocolPtr> protocols;
};

ProtocolCollection::ProtocolCollection()
    : m_impl(new Impl)
{
}

ProtocolCollection::~ProtocolCollection() = default;

void ProtocolCollection::addEnumerator(IProtocolEnumerator *enumerator)
{
    connect(enumerator, &IProtocolEnumerator::protocolAdded, this, &ProtocolCollection::add);
    connect(enumerator, &IProtocolEnumerator::protocolInitialized, this, &ProtocolCollection::protocolInitialized);
    connect(enumerator, &IProtocolEnumerator::protocolRemoved, this, &ProtocolCollection::remove);

    // Adopted protocols keep the order added, then initialized.
    const QList<IProtocolPtr> existing = enumerator->protocols();
    for (const IProtocolPtr &protocol : existing) {
        add(protocol);
        if (protocol->status() == IProtocol::Status::Ok)
            emit protocolInitialized(protocol);
    }
}

QList<IProtocolPtr> ProtocolCollection::protocols() const
{
    return impl().protocols;
}

void ProtocolCollection::add(const IProtocolPtr &protocol)
{
    NV_ASSERT(!impl().protocols.contains(protocol), QString());
    qCDebug(lcDevProtoCollection) << "Add" << protocol;
    impl().protocols.append(protocol);
    emit protocolAdded(protocol);
}

void ProtocolCollection::remove(const IProtocolPtr &protocol)
{
    NV_ASSERT(impl().protocols.contains(protocol), QString());
    qCDebug(lcDevProtoCollection) << "Remove" << protocol;
    impl().protocols.removeOne(protocol);
    emit protocolRemoved(protocol);
}

} // namespace DeviceProtocol

#include "devices/enumerators/TandemHubsEnumerator.h"

#include "devices/abstraction/ProtocolCollection.h"
#include "devices/enumerators/TandemNodesEnumerator.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcHubsEnumerator, "tandem_protocol.enumerator.hubs")

struct TandemHubsEnumerator::Impl
{
    std::weak_ptr<TandemDeviceFactory> factory;
    std::weak_ptr<DeviceProtocol::ProtocolCollection> protocolCollection;
    QHash<QUuid, std::shared_ptr<TandemNodesEnumerator>> nodeEnumerators;
    // Removals in flight; cleanup waits for them.
    struct Removal
    {
        quint64 serial = 0;
        QFuture<std::true_type> future;
    };
    QHash<QUuid, Removal> removals;
    quint64 lastRemoval = 0;
};

TandemHubsEnumerator::TandemHubsEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                           const std::shared_ptr<DeviceProtocol::ProtocolCollection> &protocolCollection)
    : m_impl(std::make_unique<Impl>())
{
    impl().factory = factory;
    impl().protocolCollection = protocolCollection;
    connect(protocolCollection.get(), &DeviceProtocol::ProtocolCollection::protocolAdded, this,
            &TandemHubsEnumerator::addHub);
    connect(protocolCollection.get(), &DeviceProtocol::ProtocolCollection::protocolRemoved, this,
            [this](const DeviceProtocol::IProtocolPtr &protocol) {
                if (impl().nodeEnumerators.contains(protocol->id()))
                    removeHub(protocol->id());
            });
}

TandemHubsEnumerator::~TandemHubsEnumerator()
{
    NV_ASSERT(impl().nodeEnumerators.empty(),
              QStringLiteral("Not all enumerators were removed ") + QDebug::toString(impl().nodeEnumerators));
}

QList<DeviceProtocol::IProtocolPtr> TandemHubsEnumerator::protocols() const
{
    QList<DeviceProtocol::IProtocolPtr> result;
    for (const auto &enumerator : impl().nodeEnumerators)
        result.append(enumerator->protocols());
    return result;
}

void TandemHubsEnumerator::addHub(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (!protocol->hasFeature(DeviceManifest::FeatureId::Hub))
        return;
    auto protocolCollection = impl().protocolCollection.lock();
    NV_ASSERT(protocolCollection, "protocolCollection");
    auto factory = impl().factory.lock();
    NV_ASSERT(factory, "factory");
    auto tandemProtocol = std::dynamic_pointer_cast<ITandemProtocol>(protocol);
    NV_ASSERT(tandemProtocol, "tandemProtocol");
    auto enumerator = std::make_shared<TandemNodesEnumerator>(factory, tandemProtocol);
    protocolCollection->addEnumerator(enumerator.get());
    qCDebug(lcHubsEnumerator) << "Add" << protocol << "enumerator";
    NV_ASSERT(!impl().nodeEnumerators.contains(protocol->id()), QString());
    impl().nodeEnumerators.insert(protocol->id(), enumerator);
}

QFuture<std::true_type> TandemHubsEnumerator::removeHub(const QUuid &id)
{
    const auto found = impl().nodeEnumerators.find(id);
    if (found == impl().nodeEnumerators.end()) {
        // Removed already, when its protocol left during the cleanup.
        const auto removal = impl().removals.constFind(id);
        return removal != impl().removals.cend() ? removal->future : FutureUtils::makeCompletionFuture();
    }
    std::shared_ptr<TandemNodesEnumerator> enumerator = found.value();
    impl().nodeEnumerators.erase(found);
    qCDebug(lcHubsEnumerator) << "Cleanup" << id << "enumerator";
    auto removed = FutureUtils::then(enumerator->cleanup(), this, [this, id, enumerator](std::true_type) {
        qCDebug(lcHubsEnumerator) << "Remove" << id << "enumerator";
        return std::true_type{};
    });
    const quint64 serial = ++impl().lastRemoval;
    impl().removals.insert(id, {serial, removed});
    FutureUtils::then(removed, this, [this, id, serial](const QFuture<std::true_type> &) {
        const auto removal = impl().removals.constFind(id);
        if (removal != impl().removals.cend() && removal->serial == serial)
            impl().removals.erase(removal);
    });
    return removed;
}

QFuture<std::true_type> TandemHubsEnumerator::cleanupHubs()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Cleanup hubs"));
    const QList<QUuid> ids = impl().nodeEnumerators.keys();
    for (const QUuid &id : ids)
        sequence->addTask([this, id] { return removeHub(id); }, QStringLiteral("Cleanup %1 hub").arg(id.toString()));
    // Hubs whose protocol left before: their removal finishes within the cleanup.
    for (auto it = impl().removals.cbegin(); it != impl().removals.cend(); ++it) {
        if (!ids.contains(it.key())) {
            sequence->addTask([this, id = it.key()] { return removeHub(id); },
                              QStringLiteral("Cleanup %1 hub").arg(it.key().toString()));
        }
    }
    return FutureUtils::TaskSequence::process(this, sequence);
}

QFuture<std::true_type> TandemHubsEnumerator::cleanup()
{
    qCDebug(lcHubsEnumerator) << "Cleanup...";
    auto cleaned = cleanupHubs();
    // A hub announced while the steps ran gets its round too.
    auto again = FutureUtils::unwrap(FutureUtils::then(cleaned, this, [this](std::true_type) {
                     return impl().nodeEnumerators.empty() ? FutureUtils::makeCompletionFuture() : cleanupHubs();
                 }));
    auto finished = FutureUtils::then(again, this, [this](std::true_type) {
        qCDebug(lcHubsEnumerator) << "Cleanup finished";
        NV_ASSERT(impl().nodeEnumerators.empty(),
                  QStringLiteral("Not all enumerators were removed ") + QDebug::toString(impl().nodeEnumerators));
        return std::true_type{};
    });
    return FutureUtils::onFailed(finished, this, [](const QException &error) {
        qCWarning(lcHubsEnumerator) << "Cleanup failed" << error.what();
        return std::true_type{};
    });
}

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
#include <QPointer>

NV_LOGGING_CATEGORY(lcHubsEnumerator, "tandem_protocol.enumerator.hubs")

struct TandemHubsEnumerator::Impl
{
    std::weak_ptr<TandemDeviceFactory> factory;
    std::weak_ptr<DeviceProtocol::ProtocolCollection> protocolCollection;
    QHash<QUuid, std::shared_ptr<TandemNodesEnumerator>> nodeEnumerators;
    // Removals in flight; cleanup waits for them. Each taker gets a future
    // of its own: a future keeps only its last continuation.
    QHash<QUuid, std::shared_ptr<FutureUtils::CompletionWaiters>> removals;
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
        // Removed already, when its protocol left or by an earlier cleanup.
        const auto removal = impl().removals.constFind(id);
        return removal != impl().removals.cend() ? (*removal)->add() : FutureUtils::makeCompletionFuture();
    }
    std::shared_ptr<TandemNodesEnumerator> enumerator = found.value();
    impl().nodeEnumerators.erase(found);
    qCDebug(lcHubsEnumerator) << "Cleanup" << id << "enumerator";
    const auto waiters = std::make_shared<FutureUtils::CompletionWaiters>();
    impl().removals.insert(id, waiters);
    const QFuture<std::true_type> done = waiters->add();
    // However its cleanup ends: the hub is gone, and whoever waits goes on.
    FutureUtils::whenFinished(enumerator->cleanup(), [guard = QPointer<TandemHubsEnumerator>(this), id, waiters,
                                                      enumerator](const QFuture<std::true_type> &outcome) {
        if (outcome.isCanceled())
            qCWarning(lcHubsEnumerator) << "Cleanup" << id << "enumerator did not finish";
        qCDebug(lcHubsEnumerator) << "Remove" << id << "enumerator";
        // A later removal of a hub with the same id keeps its own entry.
        if (guard) {
            auto &removals = guard->impl().removals;
            const auto removal = removals.constFind(id);
            if (removal != removals.cend() && *removal == waiters)
                removals.erase(removal);
        }
        waiters->finish();
    });
    return done;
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

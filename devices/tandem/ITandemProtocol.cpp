#include "devices/tandem/ITandemProtocol.h"

#include "devices/tandem/TandemIdsMapper.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/transport/Transport.h"

#include <QFutureInterface>
#include <QHash>
#include <QMetaEnum>
#include <QTimer>

#include <algorithm>

NV_LOGGING_CATEGORY(lcTandemProtocol, "tandem_protocol")

using DeviceManifest::FeatureId;
namespace Layout = DeviceProtocol::DeviceLayout;

namespace {

Tandem::FacadeConfig facadeConfig()
{
    Tandem::FacadeConfig config;
    config.reassemblySlotCount = 50;
    config.outgoingQueueSize = 20000;
    config.defaultRequestTimeoutMs = 2000;
    config.requestTimeouts = Tandem::defaultRequestTimeouts();
    config.adapterKind = Tandem::FacadeConfig::Sequential;
    return config;
}

std::optional<Layout::PhysicalLayout> physicalLayoutOf(quint8 code)
{
    switch (code) {
    case 0: return Layout::PhysicalLayout::ANSI;
    case 1: return Layout::PhysicalLayout::ISO;
    case 2: return Layout::PhysicalLayout::JIS;
    default: return std::nullopt;
    }
}

std::optional<Layout::VisualLayout> visualLayoutOf(quint8 code)
{
    switch (code) {
    case 0: return Layout::VisualLayout::US;
    case 1: return Layout::VisualLayout::DE;
    case 2: return Layout::VisualLayout::UK;
    case 3: return Layout::VisualLayout::FR;
    case 4: return Layout::VisualLayout::NO;
    default: return std::nullopt;
    }
}

template <typename Enum>
QString enumName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

} // namespace

// Members go in reverse: the mapper, then the facade, then the features.
struct ITandemProtocol::Impl
{
    QHash<FeatureId, std::shared_ptr<DeviceProtocol::IFeature>> features;
    std::unique_ptr<Tandem::TandemFacade> facade;
    mutable TandemIdsMapper idsMapper;
    std::optional<Layout::PhysicalLayout> physicalLayout;
    std::optional<Layout::VisualLayout> visualLayout;
    // The features' writes being let end, which run that is, and the
    // futures of those who wait for it.
    bool finishingWrites = false;
    quint64 writesRun = 0;
    bool writesCutOff = false;
    FutureUtils::CompletionWaiters writesWaiters;
    std::unique_ptr<QObject> untilTeardown = std::make_unique<QObject>();
};

ITandemProtocol::ITandemProtocol(std::shared_ptr<Tandem::Transport> transport,
                                 const DeviceManifest::Manifest &manifest, Global::DeviceId id,
                                 const DeviceProtocol::IProtocolPtr &parentProtocol)
    : ITandemProtocol(std::make_unique<Tandem::TandemFacade>(std::move(transport), facadeConfig()), manifest, id,
                      parentProtocol)
{
}

ITandemProtocol::ITandemProtocol(std::unique_ptr<Tandem::TandemFacade> &&facade,
                                 const DeviceManifest::Manifest &manifest, Global::DeviceId id,
                                 const DeviceProtocol::IProtocolPtr &parentProtocol)
    : IProtocol(manifest, id, parentProtocol)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(facade, "A Tandem protocol needs its facade");
    impl().facade = std::move(facade);
}

ITandemProtocol::~ITandemProtocol()
{
    beginTeardown();
    // Whoever waits for the writes waits for nothing any more.
    endFinishingWrites();
}

QFuture<std::true_type> ITandemProtocol::finishWrites()
{
    // Each caller has a future of its own (two cleanups may wait for the
    // same run), added before a run that could end at once.
    if (impl().finishingWrites)
        return impl().writesWaiters.add();
    const auto &features = impl().features;
    if (std::none_of(features.cbegin(), features.cend(),
                     [](const auto &feature) { return !feature->unfinishedWrites().isEmpty(); }))
        return FutureUtils::makeCompletionFuture();
    impl().finishingWrites = true;
    const QFuture<std::true_type> finished = impl().writesWaiters.add();
    const quint64 run = ++impl().writesRun;
    QTimer::singleShot(WritesBound, this, [this, run] { cutOffWrites(run); });
    nextWritesRound();
    return finished;
}

void ITandemProtocol::nextWritesRound()
{
    QList<QFuture<std::true_type>> writes;
    for (const auto &feature : std::as_const(impl().features)) {
        if (!feature->unfinishedWrites().isEmpty())
            writes.append(feature->finishWrites());
    }
    if (writes.isEmpty()) {
        endFinishingWrites();
        return;
    }
    const quint64 run = impl().writesRun;
    FutureUtils::then(FutureUtils::whenAllEnded(writes), this, [this, run](std::true_type) {
        // Next turn: a write that one feature's end asked of another (the
        // bindings after the macros) is waited for in the next round.
        QMetaObject::invokeMethod(this, [this, run] {
            if (impl().finishingWrites && run == impl().writesRun)
                nextWritesRound();
        }, Qt::QueuedConnection);
    });
}

void ITandemProtocol::cutOffWrites(quint64 run)
{
    if (!impl().finishingWrites || run != impl().writesRun)
        return;
    for (const auto &feature : std::as_const(impl().features)) {
        const QStringList left = feature->unfinishedWrites();
        if (!left.isEmpty()) {
            impl().writesCutOff = true;
            qCWarning(lcTandemProtocol).noquote().nospace()
                << debugName() << " " << feature->name() << " writes cut off after " << WritesBound.count()
                << " ms: " << left.join(QStringLiteral(", "));
        }
    }
    endFinishingWrites();
}

bool ITandemProtocol::writesCutOff() const
{
    return impl().writesCutOff;
}

void ITandemProtocol::endFinishingWrites()
{
    if (!std::exchange(impl().finishingWrites, false))
        return;
    impl().writesWaiters.finish();
}

bool ITandemProtocol::hasFeature(FeatureId id) const
{
    return impl().features.contains(id);
}

std::shared_ptr<DeviceProtocol::IFeature> ITandemProtocol::feature(FeatureId id)
{
    return impl().features.value(id);
}

std::shared_ptr<const DeviceProtocol::IFeature> ITandemProtocol::feature(FeatureId id) const
{
    return impl().features.value(id);
}

void ITandemProtocol::addFeature(const std::shared_ptr<DeviceProtocol::IFeature> &feature)
{
    NV_ASSERT(feature, QString());
    NV_ASSERT(!hasFeature(feature->id()), QString());
    impl().features.insert(feature->id(), feature);
}

Tandem::TandemFacade *ITandemProtocol::facade() const
{
    return impl().facade.get();
}

TandemIdsMapper *ITandemProtocol::idsMapper() const
{
    return &impl().idsMapper;
}

Tandem::Transport *ITandemProtocol::transport() const
{
    return impl().facade->transport().get();
}

Layout::PhysicalLayout ITandemProtocol::physicalLayout() const
{
    return impl().physicalLayout.value_or(Layout::PhysicalLayout::Unspecified);
}

void ITandemProtocol::setPhysicalLayout(std::optional<Layout::PhysicalLayout> layout)
{
    impl().physicalLayout = layout;
}

Layout::VisualLayout ITandemProtocol::visualLayout() const
{
    return impl().visualLayout.value_or(Layout::VisualLayout::Unspecified);
}

void ITandemProtocol::setVisualLayout(std::optional<Layout::VisualLayout> layout)
{
    impl().visualLayout = layout;
}

QFuture<std::true_type> ITandemProtocol::readLayouts(const QLoggingCategory &category)
{
    return FutureUtils::then(facade()->keyboardFeature()->getLayout(), untilTeardown(),
                             [this, &category](Tandem::KeyboardLayout layout) {
                                 const auto physical = physicalLayoutOf(quint8(layout.physicalLayout));
                                 if (!physical)
                                     qCWarning(category) << "Unsupported PhysicalLayout" << int(layout.physicalLayout);
                                 const auto visual = visualLayoutOf(quint8(layout.visualLayout));
                                 if (!visual)
                                     qCWarning(category) << "Unsupported VisualLayout" << int(layout.visualLayout);
                                 setPhysicalLayout(physical);
                                 setVisualLayout(visual);
                                 return std::true_type{};
                             });
}

QObject *ITandemProtocol::untilTeardown() const
{
    return impl().untilTeardown.get();
}

void ITandemProtocol::beginTeardown()
{
    // Its end cancels every continuation bound to it.
    impl().untilTeardown.reset();
}

QString ITandemProtocol::infoString() const
{
    QString result = QStringLiteral("Main MCU v") + mainMcuFwVersion().toString() + QStringLiteral("; ");
    const QString serial = serialNumber();
    if (!serial.isEmpty())
        result += QStringLiteral("SN \"") + QString::fromLocal8Bit(serial.toLocal8Bit()) + QStringLiteral("\"; ");
    if (impl().visualLayout)
        result += enumName(*impl().visualLayout);
    if (impl().physicalLayout)
        result += QLatin1Char('(') + enumName(*impl().physicalLayout) + QLatin1Char(')');
    return result;
}

QDebug operator<<(QDebug debug, const std::shared_ptr<ITandemProtocol> &protocol)
{
    if (!protocol) {
        QDebugStateSaver saver(debug);
        debug.noquote() << "ITandemProtocol(null)";
        return debug;
    }
    return debug << protocol.get();
}

QDebug operator<<(QDebug debug, const ITandemProtocol *protocol)
{
    NV_ASSERT_CAT(lcTandemProtocol(), protocol, QString());
    QDebugStateSaver saver(debug);
    debug.noquote() << QStringLiteral("ITandemProtocol(%1)").arg(protocol->debugName());
    return debug;
}

// A device taken away, the session locked or the program quit at any moment
// of a device's start: of a keyboard by cable, of a hub and its nodes, of a
// dongle and its mouse. The start of each shipped model's twin is walked
// request by request: the event comes right after the device layer has sent
// its Nth request (a node's requests travel as its hub's), before its answer,
// for every N of a whole start. What is left must end cleanly: the clean-ups
// finish, after a lock every device starts again, and nothing of a start runs
// on what is already gone (the sanitizer build reports it).

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/enumerators/TandemHubsEnumerator.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "foundation/FutureUtils.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"

#include <QTest>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using Status = DeviceProtocol::IProtocol::Status;
using TestSupport::waitUntil;

namespace {

constexpr int SettleMs = 20000;

// Plugs in twins of the shipped models as the device layer starts a device
// it detected: session first, then the features, then it is announced.
class PluggedDevices : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    explicit PluggedDevices(const std::shared_ptr<TandemDeviceFactory> &factory)
        : m_factory(factory)
    {
    }

    // Called with each device's facade and transport before its first request.
    std::function<void(Tandem::TandemFacade *, const std::shared_ptr<Tandem::TandemEmulationTransport> &)> onPlugged;

    void plug(const char *model)
    {
        const Tandem::EmulatedModel *twin = Tandem::EmulatedModels::find(model);
        const auto manifest = m_factory->manifest({twin->usbVendorId, twin->usbProductId});
        QVERIFY(manifest);
        auto transport = std::make_shared<Tandem::TandemEmulationTransport>(Tandem::EmulatedModels::description(model),
                                                                           &Tandem::EmulatedModels::hubConfig(model));
        auto protocol = std::make_shared<TandemHidProtocol>(transport, *manifest, QUuid::createUuid());
        if (onPlugged)
            onPlugged(protocol->facade(), transport);
        m_starting.append(protocol);
        const std::weak_ptr<ITandemProtocol> weak = protocol;
        auto started = FutureUtils::then(protocol->init(), this, [this, weak](std::true_type) {
            const auto protocol = weak.lock();
            if (!protocol)
                return FutureUtils::makeCompletionFuture();
            return FutureUtils::then(m_factory->attachFeatures(protocol), this, [this, weak](std::true_type) {
                const auto protocol = weak.lock();
                if (!protocol || !m_starting.removeOne(protocol))
                    return std::true_type{};
                m_announced.append(protocol);
                emit protocolAdded(protocol);
                emit protocolInitialized(protocol);
                return std::true_type{};
            });
        });
        (void)FutureUtils::onFailed(FutureUtils::unwrap(started), this, [] { return std::true_type{}; });
    }

    // As a cable pulled: a device still starting goes at once, an announced
    // one is removed from the list and goes once nobody holds it.
    void unplugAll()
    {
        m_starting.clear();
        for (const auto &protocol : std::exchange(m_announced, {}))
            emit protocolRemoved(protocol);
    }

    QList<DeviceProtocol::IProtocolPtr> protocols() const override
    {
        return {m_announced.cbegin(), m_announced.cend()};
    }

    QFuture<std::true_type> cleanup() override
    {
        m_starting.clear();
        QList<QFuture<std::true_type>> closed;
        for (const auto &protocol : std::exchange(m_announced, {})) {
            emit protocolRemoved(protocol);
            closed.append(protocol->deinitAfterWrites());
        }
        return FutureUtils::whenAllEnded(closed);
    }

private:
    std::shared_ptr<TandemDeviceFactory> m_factory;
    QList<std::shared_ptr<ITandemProtocol>> m_starting;
    QList<std::shared_ptr<ITandemProtocol>> m_announced;
};

std::shared_ptr<TandemDeviceFactory> factory()
{
    // The factory holds its manifests weakly.
    static const auto manifests =
        std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    static const auto made = [] {
        auto result = std::make_shared<TandemDeviceFactory>(manifests);
        registerTandemAdapters(*result);
        return result;
    }();
    return made;
}

// The device layer of the program over the plugged twins: the hubs'
// nodes come and go through the hubs enumerator.
struct Bench
{
    explicit Bench(const char *model)
        : model(model)
        , collection(std::make_shared<DeviceProtocol::ProtocolCollection>())
        , plugged(factory())
        , hubs(factory(), collection)
    {
        collection->addEnumerator(&plugged);
        plugged.onPlugged = [this](Tandem::TandemFacade *facade,
                                   const std::shared_ptr<Tandem::TandemEmulationTransport> &transport) {
            const std::weak_ptr<Tandem::TandemEmulationTransport> weak = transport;
            QObject::connect(facade, &Tandem::TandemFacade::requestSended, facade,
                             [this, weak](TD_FeatureId, TD_CommandId, const QByteArray &) {
                                 if (++sent != eventAt)
                                     return;
                                 // The answer waits until the event has come: the request is
                                 // still open then, as a device's that went before answering.
                                 const auto device = weak.lock();
                                 std::shared_ptr<Tandem::TandemEmulationTransport::DeliveryHold> hold(
                                     new Tandem::TandemEmulationTransport::DeliveryHold(*device),
                                     [device](Tandem::TandemEmulationTransport::DeliveryHold *held) { delete held; });
                                 QMetaObject::invokeMethod(&plugged, [this, hold] { fire(); }, Qt::QueuedConnection);
                             },
                             Qt::DirectConnection);
        };
    }

    // The event, once.
    void fire()
    {
        if (!std::exchange(fired, true))
            event();
    }

    // The device and its nodes.
    int deviceCount() const { return 1 + Tandem::EmulatedModels::hubConfig(model).nodeCount; }

    bool allStarted() const
    {
        const QList<DeviceProtocol::IProtocolPtr> protocols = collection->protocols();
        return protocols.size() == deviceCount()
            && std::all_of(protocols.cbegin(), protocols.cend(),
                           [](const DeviceProtocol::IProtocolPtr &p) { return p->status() == Status::Ok; });
    }

    // What the list holds, for a failure's message.
    QByteArray held() const
    {
        QStringList lines;
        for (const DeviceProtocol::IProtocolPtr &protocol : collection->protocols())
            lines.append(protocol->debugName() + QLatin1Char(' ') + QDebug::toString(protocol->status()));
        return lines.join(QStringLiteral("; ")).toUtf8();
    }

    // The program's clean-up at a lock or a quit: the hubs' nodes first.
    QFuture<std::true_type> cleanUp()
    {
        for (const DeviceProtocol::IProtocolPtr &protocol : collection->protocols())
            (void)protocol->finishWrites();
        return FutureUtils::unwrap(FutureUtils::then(hubs.cleanup(), &plugged, [this](const QFuture<std::true_type> &) {
            return plugged.cleanup();
        }));
    }

    const char *model;
    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection;
    PluggedDevices plugged;
    TandemHubsEnumerator hubs;
    std::atomic<int> sent {0};
    int eventAt = 0;
    std::function<void()> event;
    bool fired = false;
};

enum class Event { Removed, Locked, Quit };

} // namespace

Q_DECLARE_METATYPE(Event)

class GoneDuringStartTest : public QObject
{
    Q_OBJECT

private slots:
    void atEveryStep_data();
    void atEveryStep();
};

void GoneDuringStartTest::atEveryStep_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<Event>("event");

    for (const char *model : {"kestrel", "eyrie-hub", "falcon-dongle"}) {
        QTest::addRow("%s removed", model) << QString::fromLatin1(model) << Event::Removed;
        QTest::addRow("%s session locked", model) << QString::fromLatin1(model) << Event::Locked;
        QTest::addRow("%s quit", model) << QString::fromLatin1(model) << Event::Quit;
    }
}

void GoneDuringStartTest::atEveryStep()
{
    QFETCH(QString, model);
    QFETCH(Event, event);
    const QByteArray name = model.toLatin1();

    // How many requests a whole start takes.
    int requests = 0;
    {
        Bench bench(name.constData());
        bench.plugged.plug(bench.model);
        QVERIFY(waitUntil([&] { return bench.allStarted(); }, SettleMs));
        requests = bench.sent;
        const auto done = bench.cleanUp();
        QVERIFY(waitUntil([&] { return done.isFinished(); }, SettleMs));
    }
    QVERIFY(requests > 0);

    LogCapture quiet;
    for (int step = 1; step <= requests; ++step) {
        const QByteArray where = name + " after request " + QByteArray::number(step);
        auto bench = std::make_unique<Bench>(name.constData());
        QFuture<std::true_type> cleanup;
        bench->eventAt = step;
        bench->event = [&, b = bench.get()] {
            if (event == Event::Removed)
                b->plugged.unplugAll();
            else
                cleanup = b->cleanUp();
        };
        bench->plugged.plug(bench->model);
        QVERIFY2(waitUntil([&] { return bench->fired || bench->allStarted(); }, SettleMs), where.constData());
        // A start may take fewer requests than the one counted.
        bench->fire();

        if (event == Event::Locked) {
            QVERIFY2(waitUntil([&] { return cleanup.isFinished(); }, SettleMs), where.constData());
            QVERIFY2(bench->collection->protocols().isEmpty(), where.constData());
            // Unlocked: the device starts again, whole.
            bench->plugged.plug(bench->model);
            QVERIFY2(waitUntil([&] { return bench->allStarted(); }, SettleMs), where + ": " + bench->held());
        }
        if (event != Event::Quit)
            cleanup = bench->cleanUp();
        QVERIFY2(waitUntil([&] { return cleanup.isFinished(); }, SettleMs), where.constData());
        QVERIFY2(bench->collection->protocols().isEmpty(), where.constData());
        // The quit's end: everything goes at once.
        bench.reset();
    }
}

QTEST_GUILESS_MAIN(GoneDuringStartTest)
#include "tst_goneduringstart.moc"

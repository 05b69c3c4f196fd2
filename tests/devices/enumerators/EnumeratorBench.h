#pragma once

// The device layer from detection to node protocols, with every device an
// emulated one: a scripted HID layer for the detector, and transports whose
// far side is the device emulator instead of a HID interface.

#include "devices/abstraction/IFactoryReset.h"
#include "devices/abstraction/IFeature.h"
#include "devices/abstraction/ProtocolCollection.h"
#include "devices/enumerators/TandemHidProtocolEnumerator.h"
#include "devices/enumerators/TandemHubsEnumerator.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemHub.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "foundation/FutureUtils.h"
#include "hid/DeviceDetector.h"
#include "hid/FakeHidApi.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <deque>
#include <vector>
#include <memory>

// The hub function over the hub's Tandem feature: the node table as the hub
// reports it, read again on every node notification.
class EmulatedHubAdapter : public ITandemHub
{
    Q_OBJECT

public:
    explicit EmulatedHubAdapter(const std::shared_ptr<ITandemProtocol> &protocol)
        : ITandemHub(protocol)
        , m_hub(protocol->facade()->hubFeature())
    {
        connect(m_hub, &Tandem::HubFeature::nodeConnected, this, [this] { refresh(); });
        connect(m_hub, &Tandem::HubFeature::nodeDisconnected, this, [this] { refresh(); });
    }

    NodesInfo nodesInfo() const override { return m_nodesInfo; }
    QFuture<std::true_type> init() override { return refresh(); }

private:
    QFuture<std::true_type> refresh()
    {
        auto read = FutureUtils::then(m_hub->getState(), this, [this](const Tandem::HubInfo &state) {
            QList<QFuture<Tandem::NodeInfo>> infos;
            for (TD_Hub_NodeId id : state.nodes)
                infos.append(m_hub->getNodeInfo(id));
            return FutureUtils::then(FutureUtils::whenAll(infos.begin(), infos.end()), this,
                                     [this, nodes = state.nodes](const QList<QFuture<Tandem::NodeInfo>> &results) {
                                         NodesInfo table;
                                         for (qsizetype i = 0; i < nodes.size(); ++i)
                                             table.insert(nodes.at(i), results.at(i).result());
                                         if (table != m_nodesInfo) {
                                             m_nodesInfo = table;
                                             emit nodesInfoChanged();
                                         }
                                         return std::true_type{};
                                     });
        });
        return FutureUtils::unwrap(read);
    }

    Tandem::HubFeature *m_hub;
    NodesInfo m_nodesInfo;
};

class CountingFactoryReset : public DeviceProtocol::IFactoryReset
{
    Q_OBJECT

public:
    CountingFactoryReset(const DeviceProtocol::IProtocolPtr &protocol, std::shared_ptr<std::atomic_int> count)
        : IFactoryReset(protocol)
        , m_count(std::move(count))
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    void factoryReset() override { ++*m_count; }

private:
    std::shared_ptr<std::atomic_int> m_count;
};

// A feature with one write under way, which the test ends.
class HeldWrite : public DeviceProtocol::IFeature
{
public:
    explicit HeldWrite(const DeviceProtocol::IProtocolPtr &protocol)
        : IFeature(protocol)
    {
        m_write.reportStarted();
    }
    DeviceManifest::FeatureId id() const override { return DeviceManifest::FeatureId::Macros; }
    QString name() const override { return QStringLiteral("HeldWrite"); }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> finishWrites() override
    {
        ++asked;
        return m_write.future();
    }
    QStringList unfinishedWrites() const override
    {
        return m_write.isFinished() ? QStringList() : QStringList {QStringLiteral("held")};
    }
    void release()
    {
        m_write.reportResult(std::true_type {});
        m_write.reportFinished();
    }

    int asked = 0;

private:
    QFutureInterface<std::true_type> m_write;
};

// One plugged-in emulated device as the HID layer shows it.
struct EmulatedHid
{
    QString path;
    QUuid containerId;
    quint16 productId = 0;
    quint16 usage = 1;
    const EmulatedDeviceDescription *description = nullptr;
    const EmulatedHubConfig *hubConfig = nullptr;
    QString serialNumber = QStringLiteral("HIDSN");
};

class EnumeratorBench
{
public:
    static constexpr quint16 VendorId = 0x1F6B;
    static constexpr quint16 KeyboardPid = 0x1001;
    static constexpr quint16 MousePid = 0x2001;
    static constexpr quint16 HubPid = 0x3001;

    EnumeratorBench()
        : detector(std::make_shared<NvHid::DeviceDetector>(api, std::nullopt, std::chrono::milliseconds(20)))
        , manifests(std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_ENUMERATOR_MANIFESTS)))
        , factory(std::make_shared<TandemDeviceFactory>(manifests))
        , collection(std::make_shared<DeviceProtocol::ProtocolCollection>())
    {
        factory->setAdapterMaker(TandemDeviceFactory::Adapter::Hub, [](const std::shared_ptr<ITandemProtocol> &protocol) {
            return std::make_shared<EmulatedHubAdapter>(protocol);
        });
        factory->setAdapterMaker(TandemDeviceFactory::Adapter::FactoryReset,
                                 [count = resets](const std::shared_ptr<ITandemProtocol> &protocol) {
                                     return std::make_shared<CountingFactoryReset>(protocol, count);
                                 });
        hid = std::make_shared<TandemHidProtocolEnumerator>(
            factory, detector,
            [this](const NvHid::UsbEndpoint &endpoint, const NvHid::HidDeviceParameters &parameters) {
                return open(endpoint, parameters);
            });
        collection->addEnumerator(hid.get());
        hubs = std::make_shared<TandemHubsEnumerator>(factory, collection);
    }

    ~EnumeratorBench()
    {
        if (hid)
            quit();
        detector.reset();
    }

    // Cleans up the enumerators as the program does at quit: all started
    // together, then waited for together.
    void quit()
    {
        gate.release(1000);
        QList<QFuture<std::true_type>> cleanups{hid->cleanup(), hubs->cleanup()};
        auto all = FutureUtils::whenAll(cleanups.begin(), cleanups.end());
        QVERIFY(QTest::qWaitFor([&] { return all.isFinished(); }, 20000));
        QCOMPARE(collection->protocols().size(), 0);
        hubs.reset();
        hid.reset();
    }

    void plug(const QList<EmulatedHid> &devices)
    {
        QList<FakeHidApi::Node> nodes;
        {
            QMutexLocker locker(&mutex);
            plugged.clear();
            for (const EmulatedHid &device : devices) {
                plugged.insert(device.path, device);
                FakeHidApi::Node node;
                node.info = FakeHidApi::usbInfo(device.path, 0xFF00, device.usage, VendorId, device.productId);
                node.info.serialNumber = device.serialNumber;
                node.containerId = device.containerId;
                nodes.append(node);
            }
        }
        api.setNodes(nodes);
    }

    // The transport of the device on `path`, once opened.
    std::shared_ptr<Tandem::TandemEmulationTransport> transport(const QString &path) const
    {
        QMutexLocker locker(&mutex);
        return transports.value(path).lock();
    }

    QList<QString> openedPaths() const
    {
        QMutexLocker locker(&mutex);
        return opened;
    }

    NvHid::HidDeviceParameters lastParameters() const
    {
        QMutexLocker locker(&mutex);
        return parameters;
    }

    DeviceProtocol::IProtocolPtr findProtocol(std::function<bool(const DeviceProtocol::IProtocolPtr &)> match) const
    {
        for (const auto &protocol : collection->protocols()) {
            if (match(protocol))
                return protocol;
        }
        return nullptr;
    }

    DeviceProtocol::IProtocolPtr protocolOf(const QUuid &id) const
    {
        return findProtocol([id](const DeviceProtocol::IProtocolPtr &protocol) { return protocol->id() == id; });
    }

    DeviceProtocol::IProtocolPtr protocolOfModel(quint16 pid, bool dummy = false) const
    {
        return findProtocol([pid, dummy](const DeviceProtocol::IProtocolPtr &protocol) {
            return protocol->manifest().id().pid == pid && protocol->isDummy() == dummy;
        });
    }

    FakeHidApi api;
    std::shared_ptr<NvHid::DeviceDetector> detector;
    std::shared_ptr<DeviceManifest::ManifestStorage> manifests;
    std::shared_ptr<TandemDeviceFactory> factory;
    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection;
    std::shared_ptr<TandemHidProtocolEnumerator> hid;
    std::shared_ptr<TandemHubsEnumerator> hubs;
    std::shared_ptr<std::atomic_int> resets = std::make_shared<std::atomic_int>(0);
    // When `holdOpens` is set, every open waits for one release.
    std::atomic_bool holdOpens = false;
    QSemaphore gate;
    std::atomic_int waitingOpens = 0;
    std::atomic_bool failOpens = false;
    // A transport made by the test stands for the device on its path, once.
    void prepare(const QString &path, std::shared_ptr<Tandem::TandemEmulationTransport> transport)
    {
        QMutexLocker locker(&mutex);
        prepared.insert(path, std::move(transport));
    }

    // Runs on the pool thread for every device opened, before the host talks to it.
    std::function<void(Tandem::TandemEmulationTransport &)> onOpened;

private:
    std::shared_ptr<Tandem::Transport> open(const NvHid::UsbEndpoint &endpoint, const NvHid::HidDeviceParameters &used)
    {
        if (holdOpens) {
            ++waitingOpens;
            gate.acquire();
            --waitingOpens;
        }
        QMutexLocker locker(&mutex);
        opened.append(endpoint.path);
        parameters = used;
        const auto found = plugged.constFind(endpoint.path);
        if (found == plugged.cend() || failOpens)
            return nullptr;
        if (auto ready = prepared.take(endpoint.path))
            return ready;
        auto transport = std::make_shared<Tandem::TandemEmulationTransport>(*found->description, found->hubConfig);
        // Created on a pool thread, as the HID transport is; lives on the GUI thread.
        transport->moveToThread(QCoreApplication::instance()->thread());
        if (onOpened)
            onOpened(*transport);
        transports.insert(endpoint.path, transport);
        return transport;
    }

    mutable QMutex mutex;
    QHash<QString, EmulatedHid> plugged;
    QHash<QString, std::weak_ptr<Tandem::TandemEmulationTransport>> transports;
    QHash<QString, std::shared_ptr<Tandem::TandemEmulationTransport>> prepared;
    QList<QString> opened;
    NvHid::HidDeviceParameters parameters;
};

// A hub's nodes for hubs of the tests' own making. Static: devices hold
// pointers into it.
inline const EmulatedHubConfig &hubWith(std::initializer_list<EmulatedHubNodeEntry> entries)
{
    static std::deque<std::vector<EmulatedHubNodeEntry>> tables;
    static std::deque<EmulatedHubConfig> configs;
    const auto &table = tables.emplace_back(entries);
    return configs.emplace_back(EmulatedHubConfig{table.data(), uint16_t(table.size())});
}

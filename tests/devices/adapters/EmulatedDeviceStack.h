#pragma once

// One shipped model's twin behind the whole device stack: the emulation
// transport, the protocol, the device factory with every adapter registered,
// and the features attached as the device layer does it. A test may change
// the manifest before the protocol reads it, choose what the emulated device
// is told of itself (its description), and put a transport of its own
// between the protocol and the emulation transport.

#include "common/TestWait.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/manifest/FeatureConfigs.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"

#include <QMap>
#include <QUuid>

#include <functional>
#include <memory>

namespace TandemTest {
// The tests' barrier, in tests/protocol/common (FeatureStacks.h); only the
// tests that settle link it.
void settle(Tandem::TandemEmulationTransport *transport, Tandem::TandemFacade &facade);
} // namespace TandemTest

struct EmulatedDeviceStack
{
    using ManifestEdit = std::function<void(DeviceManifest::Manifest &)>;
    using Wire = std::function<std::shared_ptr<Tandem::Transport>(std::shared_ptr<Tandem::TandemEmulationTransport>)>;
    using DescriptionEdit = std::function<void(EmulatedDeviceDescription &)>;

    explicit EmulatedDeviceStack(const char *model, const ManifestEdit &edit = {}, const Wire &wire = {},
                                 const DescriptionEdit &describe = {})
    {
        static const auto shipped =
            std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        const Tandem::EmulatedModel *twin = Tandem::EmulatedModels::find(model);
        factory = std::make_shared<TandemDeviceFactory>(shipped);
        registerTandemAdapters(*factory);
        manifest = factory->manifest({twin->usbVendorId, twin->usbProductId});
        if (edit)
            edit(*manifest);
        // The device takes a copy of the description.
        EmulatedDeviceDescription description = Tandem::EmulatedModels::description(model);
        if (describe)
            describe(description);
        transport = std::make_shared<Tandem::TandemEmulationTransport>(description,
                                                                       &Tandem::EmulatedModels::hubConfig(model));
        protocol = std::make_shared<TandemHidProtocol>(wire ? wire(transport) : transport, *manifest,
                                                       QUuid::createUuid());
    }

    // Opens the session and attaches the features; true when both ended.
    bool open()
    {
        if (!settle(protocol->init()))
            return false;
        return settle(factory->attachFeatures(protocol));
    }

    template <typename T>
    static bool settle(const QFuture<T> &future, int timeoutMs = 5000)
    {
        return TestSupport::waitUntil([&] { return future.isFinished(); }, timeoutMs);
    }

    template <typename Feature>
    std::shared_ptr<Feature> feature(DeviceManifest::FeatureId id)
    {
        return std::dynamic_pointer_cast<Feature>(protocol->feature(id));
    }

    Tandem::TandemEmulationFacade *device() const { return transport->emulationFacade(); }

    // The barrier of the "nothing else happens" checks: the device's frames
    // delivered, a no-op run through the request adapter's thread and this
    // thread's queued work done, a few times over.
    void settle() const { TandemTest::settle(transport.get(), *protocol->facade()); }

    // Up to `count` keys that have an LED in the device's layout, in LED
    // order; once the protocol has read the layout.
    QList<DeviceKey::Id> ledKeys(int count) const
    {
        const auto config = manifest->config<DeviceManifest::FeatureId::OnDeviceLightings>();
        const QHash<DeviceKey::Id, int> leds = DeviceManifest::resolveKeyIndexes(config->mapping, protocol->physicalLayout());
        QMap<int, DeviceKey::Id> byLed;
        for (auto it = leds.cbegin(); it != leds.cend(); ++it) {
            if (it.value() >= 0 && !byLed.contains(it.value()))
                byLed.insert(it.value(), it.key());
        }
        return byLed.values().mid(0, count);
    }

    std::shared_ptr<TandemDeviceFactory> factory;
    std::optional<DeviceManifest::Manifest> manifest;
    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::shared_ptr<TandemHidProtocol> protocol;
};

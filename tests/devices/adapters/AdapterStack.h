#pragma once
// A shipped model's whole stack for the adapter tests: the HID protocol over
// the emulation transport into the emulated device, and the device factory
// with this library's adapters registered.

#include "common/TestWait.h"
#include "devices/abstraction/IFeature.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/facade/TandemFacade.h"

#include <QUuid>

#include <memory>

namespace AdapterTest {

inline bool settle(const QFuture<std::true_type> &future)
{
    return TestSupport::waitUntil([&] { return future.isFinished(); });
}

struct AdapterStack
{
    // The shipped manifests ask Kestrel for firmware 1.10.0 at least.
    explicit AdapterStack(quint16 productId = 0x0210, const char *device = "keyboard", quint32 firmware = 0x01100000)
        : transport(std::make_shared<Tandem::TandemEmulationTransport>(description(device, firmware)))
        , factory(std::make_shared<TandemDeviceFactory>(manifests()))
    {
        const auto manifest = factory->manifest({0x1F6B, productId});
        NV_ASSERT_CAT(lcTest(), manifest.has_value(), "no shipped manifest");
        protocol = std::make_shared<TandemHidProtocol>(transport, *manifest, QUuid::createUuid());
        log = std::make_unique<TandemTest::RequestLog>(protocol->facade());
        registerTandemAdapters(*factory);
        ready = AdapterTest::settle(protocol->init())
                && protocol->status() == DeviceProtocol::IProtocol::Status::ReadyToAttachFeatures;
    }

    // Runs the factory; true once it has finished.
    bool attach() { return AdapterTest::settle(factory->attachFeatures(protocol)); }

    // The barrier of the "nothing else happens" checks: the device's frames
    // delivered, a no-op run through the adapter's thread and this thread's
    // queued calls and signals delivered, a few times over.
    void settle() { TandemTest::settle(transport.get(), *facade()); }

    template <typename T>
    std::shared_ptr<T> feature(DeviceManifest::FeatureId id) const
    {
        return std::dynamic_pointer_cast<T>(protocol->feature(id));
    }

    Tandem::TandemFacade *facade() const { return protocol->facade(); }
    Tandem::TandemEmulationFacade *emulation() const { return transport->emulationFacade(); }
    int sent(TD_FeatureId feature, TD_CommandId command) const { return log->count(feature, command); }

    // Static: the emulated device keeps a pointer to it.
    static const EmulatedDeviceDescription &description(const char *device, quint32 firmware)
    {
        static QHash<QString, EmulatedDeviceDescription> descriptions;
        const QString key = QString::fromLatin1(device) + QString::number(firmware);
        auto found = descriptions.find(key);
        if (found == descriptions.end()) {
            EmulatedDeviceDescription made = Tandem::EmulatedModels::description(device);
            made.firmwareVersion = firmware;
            found = descriptions.insert(key, made);
        }
        return *found;
    }

    static std::shared_ptr<DeviceManifest::ManifestStorage> manifests()
    {
        static const auto shipped =
            std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        return shipped;
    }
    static const QLoggingCategory &lcTest()
    {
        static const QLoggingCategory category("tavrin.test");
        return category;
    }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::shared_ptr<TandemDeviceFactory> factory;
    std::shared_ptr<TandemHidProtocol> protocol;
    std::unique_ptr<TandemTest::RequestLog> log;
    bool ready = false;
};

} // namespace AdapterTest

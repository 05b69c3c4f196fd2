#pragma once

#include "devices/manifest/Manifest.h"
#include "devices/manifest/UsbId.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class ITandemProtocol;

namespace DeviceManifest {
class ManifestStorage;
}
namespace DeviceProtocol {
class IFeature;
}

// Turns an initialised Tandem protocol into a usable device: attaches the
// feature adapters its manifest lists, initialises them one after another
// and sets the status that says whether the device is ready. Also how the
// enumerators find manifests. GUI thread only.
class TandemDeviceFactory : public QObject
{
    Q_OBJECT

public:
    // The adapters, in the order they are created, registered and initialised.
    // The first two come whatever the status; the others only to a protocol
    // that is ready for them.
    enum class Adapter {
        FwUpdate,
        Hub,
        FactoryReset,
        DeviceLayout,
        Macros,
        KeyBinding,
        PollingRate,
        Keyboard,
        MediaDockModule,
        NumpadModule,
        Lightings,
        Mouse,
        Battery,
    };
    Q_ENUM(Adapter)

    using AdapterMaker =
        std::function<std::shared_ptr<DeviceProtocol::IFeature>(const std::shared_ptr<ITandemProtocol> &protocol)>;

    // Kept weakly.
    explicit TandemDeviceFactory(const std::shared_ptr<DeviceManifest::ManifestStorage> &manifests);
    ~TandemDeviceFactory() override;

    std::optional<DeviceManifest::Manifest> manifest(DeviceManifest::UsbId id) const;

    // Where the adapter of one kind comes from; a kind without a maker is
    // left out. The feature the maker returns reports the kind's identifier.
    void setAdapterMaker(Adapter adapter, AdapterMaker maker);

    // Returns at once; the future finishes after the initialisations and the
    // status change, whatever their outcome. The status tells the outcome.
    QFuture<std::true_type> attachFeatures(const std::shared_ptr<ITandemProtocol> &protocol);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

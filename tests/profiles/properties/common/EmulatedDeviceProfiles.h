#pragma once

// An emulated shipped model plugged in through the device factory, the
// emulated enumerator and the devices list, as the program runs it, with a
// profile collection of two profiles (the first active) and the
// actualized-profile controllers made for every initialised device. Nodes
// behind a hub or dongle appear as in the program. The
// kinds under test file their factories with `provider`.

#include "common/TestWait.h"
#include "devices/adapters/TandemAdapters.h"
#include "devices/emulated/EmulatedProtocolEnumerator.h"
#include "devices/enumerators/TandemHubsEnumerator.h"
#include "devices/list/DeviceEnumerators.h"
#include "devices/manifest/ManifestStorage.h"
#include "devices/tandem/ITandemProtocol.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"

#include <QStandardPaths>

#include <memory>
#include <vector>

namespace ProfileTest {

class EmulatedDeviceProfiles
{
public:
    explicit EmulatedDeviceProfiles(const QString &setup)
        : EmulatedDeviceProfiles(QStringList{setup})
    {
    }
    // Several setups, plugged in together.
    explicit EmulatedDeviceProfiles(const QStringList &setups)
        : emulated(deviceFactory, setups)
    {
        QStandardPaths::setTestModeEnabled(true);
        first->setName(QStringLiteral("First"));
        second->setName(QStringLiteral("Second"));
        profiles->add(first, true);
        profiles->add(second, false);
        registerTandemAdapters(*deviceFactory);
        collection->addEnumerator(&emulated);
    }

    ~EmulatedDeviceProfiles() { unplug(); }

    // Takes the devices away; a derived bench calls it first when its own
    // members listen to the device.
    void unplug()
    {
        if (m_unplugged)
            return;
        m_unplugged = true;
        device.reset();
        // Node sessions close through their hub's session: nodes first.
        const QFuture<std::true_type> nodes = hubs.cleanup();
        TestSupport::waitUntil([&] { return nodes.isFinished(); }, 10000);
        const QFuture<std::true_type> done = emulated.cleanup();
        TestSupport::waitUntil([&] { return done.isFinished(); }, 10000);
        while (!m_later.empty())
            unplugLater(*m_later.back());
    }

    // More devices plugged in now, beside the first ones; unplugged with
    // unplugLater or at the end.
    EmulatedProtocolEnumerator &plugLater(const QStringList &setups)
    {
        m_later.push_back(std::make_unique<EmulatedProtocolEnumerator>(deviceFactory, setups));
        EmulatedProtocolEnumerator &later = *m_later.back();
        collection->addEnumerator(&later);
        later.start();
        return later;
    }
    void unplugLater(EmulatedProtocolEnumerator &later)
    {
        const QFuture<std::true_type> done = later.cleanup();
        TestSupport::waitUntil([&] { return done.isFinished(); }, 10000);
        std::erase_if(m_later, [&](const auto &held) { return held.get() == &later; });
    }

    // Plugs the setup in; true once a device of `model` is initialised.
    bool plugIn(const QString &model)
    {
        emulated.start();
        return TestSupport::waitUntil(
                [&] {
                    for (const DeviceControllerPtr &listed : list().devices(DevicesList::Initialized)) {
                        if (listed->modelName() == model) {
                            device = listed;
                            return true;
                        }
                    }
                    return false;
                },
                10000);
    }

    DevicesList &list() { return enumerators.list; }

    // The device's own session, for reads and writes past its adapters; a
    // wireless device's protocol is a wrapper, so the part is looked up.
    Tandem::TandemFacade *facade() const { return tandemProtocol()->facade(); }

    // The device side of a device plugged in by itself (not a node).
    Tandem::TandemEmulationFacade *emulation() const
    {
        const auto transport = dynamic_cast<Tandem::TandemEmulationTransport *>(tandemProtocol()->transport());
        if (!transport)
            qFatal("the device is not on an emulation transport of its own");
        return transport->emulationFacade();
    }

    std::shared_ptr<ITandemProtocol> tandemProtocol() const
    {
        for (const DeviceProtocol::IProtocolPtr &protocol : collection->protocols()) {
            const auto tandem = std::dynamic_pointer_cast<ITandemProtocol>(protocol);
            if (tandem && protocol->manifest().modelName() == device->modelName())
                return tandem;
        }
        qFatal("no session of the device");
    }

    template <class Feature>
    std::shared_ptr<Feature> feature(DeviceManifest::FeatureId id) const
    {
        return std::dynamic_pointer_cast<Feature>(device->protocol()->feature(id));
    }

    std::shared_ptr<DeviceManifest::ManifestStorage> manifests =
        std::make_shared<DeviceManifest::ManifestStorage>(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
    std::shared_ptr<TandemDeviceFactory> deviceFactory = std::make_shared<TandemDeviceFactory>(manifests);
    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection = std::make_shared<DeviceProtocol::ProtocolCollection>();
    Profiles::ProfilePropertyFactoriesProviderPtr provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    Profiles::ProfileIoPtr io = std::make_shared<Profiles::ProfileIo>(provider, nullptr, nullptr);
    // Kept here: the manager holds its toasts weakly.
    std::shared_ptr<ProfileFakes::RecordingToasts> profileToasts = std::make_shared<ProfileFakes::RecordingToasts>();
    std::shared_ptr<Profiles::ProfilesManager> profiles =
        std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, profileToasts);
    Profiles::ProfilePtr first = io->createProfile();
    Profiles::ProfilePtr second = io->createProfile();
    DeviceEnumerators enumerators{collection};
    // Before every other listener of the list, as in the program.
    std::shared_ptr<Profiles::ActualizedProfileControllersManager> controllers =
        std::make_shared<Profiles::ActualizedProfileControllersManager>(&enumerators.list, profiles);
    EmulatedProtocolEnumerator emulated;
    // A nodes enumerator for every hub, so a mouse behind its dongle appears.
    TandemHubsEnumerator hubs{deviceFactory, collection};
    DeviceControllerPtr device;

private:
    bool m_unplugged = false;
    std::vector<std::unique_ptr<EmulatedProtocolEnumerator>> m_later;
};

} // namespace ProfileTest

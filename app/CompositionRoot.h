#pragma once

#include <QStringList>

#include <memory>

class DevicesList;
class ForegroundAppWatcher;

namespace DeviceManifest {
class ManifestStorage;
}
namespace DeviceProtocol {
class ProtocolCollection;
}
namespace Platform {
class IMediaPlatform;
}
namespace Profiles {
class ProfilePropertyFactoriesProvider;
class ProfilesManager;
}

// The services of one run, made in the order in which they need each other
// and released in the reverse order: what the program builds around its
// event loop, in one object so that a test can build it as the program does.
// GUI thread only.
class CompositionRoot
{
public:
    struct Options
    {
        // Names of EmulatedProtocolEnumerator::setupNames() to plug in.
        QStringList emulated;
        // The device manifests; empty: "devices_manifests.bin" beside the program.
        QString manifestsFile;
        // Null: the system's foreground-application watcher.
        ForegroundAppWatcher *foregroundApps = nullptr;
        // Null: the system's media players.
        std::shared_ptr<Platform::IMediaPlatform> mediaPlatform;
    };

    explicit CompositionRoot(const Options &options);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot &) = delete;
    CompositionRoot &operator=(const CompositionRoot &) = delete;

    // Starts the update check and plugs in the emulated devices; call when
    // the event loop is about to run.
    void start();
    // What the program does when asked to quit: saves every profile, then
    // closes every device, processing events until each has finished.
    void quit();

    [[nodiscard]] DeviceProtocol::ProtocolCollection *protocols() const;
    [[nodiscard]] DevicesList *devices() const;
    [[nodiscard]] const std::shared_ptr<Profiles::ProfilesManager> &profiles() const;
    [[nodiscard]] const std::shared_ptr<Profiles::ProfilePropertyFactoriesProvider> &propertyFactories() const;
    [[nodiscard]] const std::shared_ptr<DeviceManifest::ManifestStorage> &manifests() const;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

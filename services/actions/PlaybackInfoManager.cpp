#include "services/actions/PlaybackInfoManager.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/list/DevicesList.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/system/MediaSessionWatcher.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcPlaybackInfo, "dev_behavior.playback_info")

namespace DeviceBehaviors {

using DeviceProtocol::IMediaDockModule;
using DeviceProtocol::MediaDockModule::PlaybackInfo;
using DeviceProtocol::MediaDockModule::PlaybackState;

namespace {

constexpr QSize artworkSize(70, 70);

PlaybackState playbackState(SystemMedia::SessionState::State state)
{
    static const QHash<SystemMedia::SessionState::State, PlaybackState> states{
        {SystemMedia::SessionState::Stopped, PlaybackState::Stopped},
        {SystemMedia::SessionState::Playing, PlaybackState::Playing},
        {SystemMedia::SessionState::Paused, PlaybackState::Paused},
    };
    return states.value(state, PlaybackState::Stopped);
}

std::shared_ptr<IMediaDockModule> mediaDock(const DeviceControllerPtr &device)
{
    return DeviceProtocol::featureAs<IMediaDockModule>(*device->protocol(), DeviceManifest::FeatureId::MediaDock);
}

} // namespace

struct PlaybackInfoManager::Impl
{
    std::weak_ptr<SystemMedia::MediaSessionWatcher> watcher;
    PlaybackInfo info;
    QImage artwork;
    QHash<Global::DeviceId, std::weak_ptr<IMediaDockModule>> docks;
};

PlaybackInfoManager::PlaybackInfoManager(DevicesList *devicesList,
                                         const std::shared_ptr<SystemMedia::MediaSessionWatcher> &watcher)
    : m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(devicesList, QString());
    impl().watcher = watcher;
    // The watcher reports from its own threads: queued to this object. Its
    // reports are followed before a dock present now starts it, so its first
    // report cannot go by unheard.
    if (watcher) {
        connect(watcher.get(), &SystemMedia::MediaSessionWatcher::activeSessionChanged, this,
                [this](const SystemMedia::SessionInfo &session) {
                    impl().info.artist = session.artist;
                    impl().info.album = session.album;
                    impl().info.track = session.title;
                    impl().info.position = std::chrono::seconds(0);
                    impl().info.duration = std::chrono::seconds(session.duration);
                    // Scaled once here, not once per dock.
                    impl().artwork = session.thumbnail.isNull()
                        ? QImage()
                        : session.thumbnail.scaled(artworkSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                    pushToDocks();
                });
        connect(watcher.get(), &SystemMedia::MediaSessionWatcher::stateChanged, this,
                [this](const SystemMedia::SessionState &state) {
                    impl().info.position = std::chrono::seconds(state.position);
                    impl().info.state = playbackState(state.state);
                    pushToDocks();
                });
    }
    connect(devicesList, &DevicesList::deviceInitialized, this, &PlaybackInfoManager::onDeviceInitialized);
    connect(devicesList, &DevicesList::devicePreRemoved, this, &PlaybackInfoManager::onDevicePreRemoved);
    for (const DeviceControllerPtr &device : devicesList->devices(DevicesList::Initialized))
        onDeviceInitialized(device);
    pushToDocks();
}

// The watcher is left as it is: it belongs to the composition root.
PlaybackInfoManager::~PlaybackInfoManager() = default;

void PlaybackInfoManager::onDeviceInitialized(const DeviceControllerPtr &device)
{
    const std::shared_ptr<IMediaDockModule> dock = mediaDock(device);
    if (!dock)
        return;
    // The first dock starts the watcher, whose first report reaches it.
    if (impl().docks.isEmpty()) {
        if (const auto watcher = impl().watcher.lock())
            watcher->start();
    }
    impl().docks.insert(device->id(), dock);
}

void PlaybackInfoManager::onDevicePreRemoved(const DeviceControllerPtr &device)
{
    if (!mediaDock(device))
        return;
    impl().docks.remove(device->id());
    if (impl().docks.isEmpty()) {
        if (const auto watcher = impl().watcher.lock())
            watcher->stop();
    }
}

void PlaybackInfoManager::pushToDocks()
{
    for (const std::weak_ptr<IMediaDockModule> &dock : std::as_const(impl().docks)) {
        const std::shared_ptr<IMediaDockModule> featurePtr = dock.lock();
        NV_ASSERT(featurePtr, QString());
        // A detached module gets nothing now and no catch-up later.
        if (!featurePtr->isConnected())
            continue;
        featurePtr->setPlaybackInfo(impl().info);
        featurePtr->setImage(DeviceProtocol::MediaDockModule::ImageType::Artwork, impl().artwork);
    }
}

} // namespace DeviceBehaviors

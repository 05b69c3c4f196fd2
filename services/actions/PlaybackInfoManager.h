#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QObject>

#include <memory>

class DevicesList;

namespace SystemMedia {
class MediaSessionWatcher;
} // namespace SystemMedia

namespace DeviceBehaviors {

// Shows on every attached media dock what the computer plays: the current
// media session's texts, times and state, and its cover as the artwork.
// The watcher runs exactly while at least one device with a media dock is
// present. GUI thread.
class PlaybackInfoManager : public QObject
{
    Q_OBJECT

public:
    PlaybackInfoManager(DevicesList *devicesList, const std::shared_ptr<SystemMedia::MediaSessionWatcher> &watcher);
    ~PlaybackInfoManager() override;

private:
    void onDeviceInitialized(const DeviceControllerPtr &device);
    void onDevicePreRemoved(const DeviceControllerPtr &device);
    void pushToDocks();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceBehaviors

#include "ui/mediadock/MediaDockModel.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "foundation/Logging.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "ui/mediadock/MediaDockLayoutModel.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/notifications/ToastNotifications.h"
#include "ui/mediadock/MediaDockSettingsModel.h"

NV_LOGGING_CATEGORY(lcMediaDockModel, "ui.media_dock.model")

namespace Ui::MediaDock {

namespace {

using DeviceProtocol::MediaDockModule::ImageState;
using DeviceProtocol::MediaDockModule::ImageType;

std::shared_ptr<DeviceProtocol::IMediaDockModule> mediaDockOf(const DeviceControllerPtr &device)
{
    if (!device)
        return nullptr;
    const DeviceProtocol::IProtocolPtr protocol = device->protocol();
    return protocol ? std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(
                              protocol->feature(DeviceManifest::FeatureId::MediaDock))
                    : nullptr;
}

} // namespace

struct MediaDockModel::Impl
{
    explicit Impl(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets)
        : settingsModel(assets, nullptr)
    {
    }

    std::weak_ptr<::Profiles::ActiveProfileController> profileController;
    std::weak_ptr<DeviceController> device;
    MediaDockLayoutModel layoutModel;
    MediaDockSettingsModel settingsModel;
};

MediaDockModel::MediaDockModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets,
                               const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts,
                               QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>(assets))
{
    if (assets && toasts)
        connect(assets.get(), &::AssetsStorage::IAssetsStorage::assetRefused, this,
                [post = ::ToastNotifications::errorPoster(toasts)](const QUrl &, const QString &reason) { post(reason); });
}

MediaDockModel::~MediaDockModel() = default;

MediaDockLayoutModel *MediaDockModel::layoutModel() const
{
    return &m_impl->layoutModel;
}

MediaDockSettingsModel *MediaDockModel::settingsModel() const
{
    return &m_impl->settingsModel;
}

void MediaDockModel::setDevice(const DeviceControllerPtr &dev)
{
    const DeviceControllerPtr held = impl().device.lock();
    if (held == dev)
        return;
    if (const auto module = mediaDockOf(held))
        disconnect(module.get(), nullptr, this, nullptr);
    impl().device = dev;
    const auto module = mediaDockOf(dev);
    bool busy = false;
    if (module) {
        connect(module.get(), &DeviceProtocol::IMediaDockModule::imageStateChanged, this,
                [this](ImageType type, ImageState state) {
                    if (type == ImageType::Screensaver)
                        impl().settingsModel.setImageBusy(state != ImageState::Ready);
                });
        busy = module->isConnected() && module->imageState(ImageType::Screensaver) != ImageState::Ready;
    }
    impl().settingsModel.setImageBusy(busy);
    impl().layoutModel.setDevice(dev);
}

DeviceControllerPtr MediaDockModel::device() const
{
    return impl().device.lock();
}

void MediaDockModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    const auto held = impl().profileController.lock();
    if (held == controller)
        return;
    if (held)
        disconnect(held.get(), nullptr, this, nullptr);
    impl().profileController = controller;
    if (controller)
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this,
                &MediaDockModel::onProfileChanged);
    passSubproperty();
}

std::shared_ptr<::Profiles::ActiveProfileController> MediaDockModel::profileController() const
{
    return impl().profileController.lock();
}

void MediaDockModel::onProfileChanged()
{
    if (impl().profileController.expired()) {
        qCWarning(lcMediaDockModel) << "Profile change without a profile controller, ignored";
        return;
    }
    passSubproperty();
}

void MediaDockModel::passSubproperty()
{
    const auto controller = impl().profileController.lock();
    const auto sub = controller ? controller->subproperty<::Profiles::MediaDockProperty>() : nullptr;
    impl().layoutModel.setSubproperty(sub);
    impl().settingsModel.setSubproperty(sub);
}

} // namespace Ui::MediaDock

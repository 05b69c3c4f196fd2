#pragma once

// What the media-dock tests share: a keyboard model with the media module,
// a device of it over the fake protocol, a provider with the media-dock
// kind, and the built-in pictures.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/core/Profile.h"
#include "profiles/properties/mediadock/MediaDockProperty.h"
#include "profiles/properties/mediadock/MediaDockPropertyFactory.h"
#include "services/assets/MediaDockAssetsStorage.h"

#include <QImage>

namespace MediaDockTest {

inline DeviceManifest::Manifest dockManifest(const QString &modelName = QStringLiteral("Kestrel"))
{
    DeviceManifest::Manifest result = Fakes::manifest(modelName);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
    layout.modules.insert(DeviceProtocol::DeviceLayout::ModuleId::Media, {});
    result.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
    return result;
}

// A keyboard over the fake protocol; without `dock` the protocol offers no
// media-dock feature although the manifest lists the module.
struct FakeKeyboard
{
    explicit FakeKeyboard(bool withDock = true)
        : protocol(Fakes::FakeProtocol::create(dockManifest()))
    {
        if (withDock) {
            dock = std::make_shared<Fakes::FakeMediaDock>(protocol);
            protocol->addFeature(dock);
        }
        device = DeviceController::create(protocol);
    }

    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<Fakes::FakeMediaDock> dock;
    DeviceControllerPtr device;
};

inline Profiles::ProfilePropertyFactoriesProviderPtr provider(
        const std::shared_ptr<Profiles::ProfilesManager> &pm = nullptr,
        const std::shared_ptr<Profiles::ActualizedProfileControllersManager> &apcm = nullptr,
        const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &assets = nullptr)
{
    auto result = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    result->registerFactory(std::make_shared<Profiles::MediaDockPropertyFactory>(pm, apcm, assets));
    return result;
}

inline QUrl builtInUrl(int index)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/%1.tvasset").arg(index));
}

inline QImage builtInPicture(int index)
{
    return QImage(QStringLiteral(":/qt/qml/Nv/Style/assets/storage/media_dock/%1.tvasset").arg(index));
}

// A picture of the given size: a gradient, so crops and scales show.
inline QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128));
    return image;
}

} // namespace MediaDockTest

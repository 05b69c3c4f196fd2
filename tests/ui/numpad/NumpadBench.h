#pragma once

// The numpad screen model over a real profile collection of two profiles
// (the first active) with the numpad kind, a fake keyboard with the numpad
// module, one without, and the numpad store in the test home.

#include "devices/abstraction/common/Fakes.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "ui/numpad/NumpadImageModels.h"
#include "ui/numpad/NumpadModel.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>

namespace NumpadTest {

using namespace Profiles;
using DeviceKey::Id;

inline Id imageKey(int index)
{
    return Id(int(Id::Key_NumpadImage0) + index);
}

inline QUrl builtIn(const char *kind, int index)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/%1/%2.webp")
                        .arg(QLatin1String(kind))
                        .arg(index));
}

inline Numpad::Image solid(int index)
{
    return Numpad::Image{Numpad::SolidImage{builtIn("solid", index)}};
}

inline Numpad::Image black(int index)
{
    return Numpad::Image{Numpad::BlackImage{builtIn("black", index)}};
}

inline Numpad::Image custom(const QUrl &source, const QRectF &crop = QRectF(0, 0, 1, 1))
{
    return Numpad::Image{Numpad::CustomImage{source, crop}};
}

// "Solid 3.webp", "Custom x.png 0,0 1x1": a picture in a line.
inline QString describe(const Numpad::Image &image)
{
    return std::visit(
            [](const auto &picture) {
                using Picture = std::decay_t<decltype(picture)>;
                if constexpr (std::is_same_v<Picture, Numpad::CustomImage>) {
                    const QRectF &r = picture.cropRect;
                    return QStringLiteral("Custom %1 %2,%3 %4x%5")
                            .arg(picture.source.fileName())
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height());
                } else if constexpr (std::is_same_v<Picture, Numpad::SolidImage>) {
                    return QStringLiteral("Solid ") + picture.source.fileName();
                } else {
                    return QStringLiteral("Black ") + picture.source.fileName();
                }
            },
            image.impl);
}

struct NumpadBench
{
    NumpadBench()
    {
        QStandardPaths::setTestModeEnabled(true);
        provider->registerFactory(std::make_shared<NumpadPropertyFactory>(nullptr));
        profiles->add(first, true);
        profiles->add(second, false);
    }

    static DeviceControllerPtr keyboard(bool withNumpad)
    {
        auto manifest = Fakes::manifest(withNumpad ? QStringLiteral("Kestrel") : QStringLiteral("Merlin"));
        manifest.setConfig<DeviceManifest::FeatureId::Enumeration>({});
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
        if (withNumpad)
            layout.modules.insert(DeviceProtocol::DeviceLayout::ModuleId::Numpad, {});
        manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
        return DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
    }

    // Kept by the bench: the model holds it weakly.
    std::shared_ptr<ActiveProfileController> controller(const DeviceControllerPtr &dev)
    {
        controllers.append(std::make_shared<ActiveProfileController>(dev, profiles));
        return controllers.constLast();
    }

    std::shared_ptr<NumpadSubproperty> sub(const ProfilePtr &profile) const
    {
        return profile->subproperty<NumpadProperty>(kestrel);
    }

    // A picture file inside the numpad store, as an import leaves it.
    static QUrl storedPicture(const QString &name, const QColor &color)
    {
        const QString dir = AssetsStorage::NumpadAssetsStorage::storagePath();
        QDir().mkpath(dir);
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = dir + QLatin1Char('/') + name;
        picture.save(path, "PNG");
        return QUrl::fromLocalFile(path);
    }

    ProfilePropertyFactoriesProviderPtr provider = std::make_shared<ProfilePropertyFactoriesProvider>();
    ProfileIoPtr io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
    std::shared_ptr<ProfilesManager> profiles =
            std::make_shared<ProfilesManager>(provider, io, nullptr, std::make_shared<ProfileFakes::RecordingToasts>());
    ProfilePtr first = io->createProfile();
    ProfilePtr second = io->createProfile();
    DeviceControllerPtr kestrel = keyboard(true);
    DeviceControllerPtr merlin = keyboard(false);
    QList<std::shared_ptr<ActiveProfileController>> controllers;
    std::shared_ptr<AssetsStorage::NumpadAssetsStorage> storage = std::make_shared<AssetsStorage::NumpadAssetsStorage>();
    Ui::Numpad::NumpadModel model{storage};
};

} // namespace NumpadTest

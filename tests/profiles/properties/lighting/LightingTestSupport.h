#pragma once

// What the lighting tests share: models with a lighting section and their
// default data registered, and a profile collection whose lighting kind is
// the real one, with the actualized-profile controllers of its devices.

#include "devices/abstraction/ILightings.h"
#include "devices/list/DevicesList.h"
#include "foundation/FutureUtils.h"
#include "profiles/controllers/ActualizedProfileControllersManager.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfileIo.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsProperty.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"

#include <QStandardPaths>
#include <QStringList>

namespace LightingTest {

namespace Device = DeviceProtocol::Lightings;
using Profiles::Lightings::Effect;

inline DeviceManifest::Manifest manifest(const QString &model, const QColor &mainColor = QColor(0, 170, 255))
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
    info.modelName = model;
    result.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::OnDeviceLightings> lighting;
    lighting.availableEffects = {Effect::Static, Effect::ColorWave, Effect::Tornado, Effect::Breathing,
                                 Effect::Reactive, Effect::Matrix};
    lighting.mainColor = mainColor;
    result.setConfig<DeviceManifest::FeatureId::OnDeviceLightings>(lighting);
    return result;
}

// "Kestrel", "Merlin" and "kestrel" (a name that differs only in case) get
// default data; "Stranger" is a model this installation does not know.
inline void registerModels()
{
    Profiles::LightingDataProvider::registerProviders({manifest(QStringLiteral("Kestrel")),
                                                       manifest(QStringLiteral("Merlin"), QColor(255, 80, 0)),
                                                       manifest(QStringLiteral("kestrel"), QColor(0, 255, 0))});
}

// Every write a device's lighting gets, in order: "mode:Custom",
// "general:<effect>", "custom:<count>".
class RecordingLightings : public DeviceProtocol::ILightings
{
    Q_OBJECT

public:
    using ILightings::ILightings;

    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    Device::LightingMode lightingMode() const override { return mode; }
    void setLightingMode(Device::LightingMode value) override
    {
        writes.append(QStringLiteral("mode:") + QString::fromLatin1(QMetaEnum::fromType<Device::LightingMode>().valueToKey(int(value))));
        mode = value;
    }
    Device::LightingLayer generalLayer() const override { return general; }
    QList<Device::LightingLayer> customLayers() const override { return custom; }
    bool hasLed(DeviceKey::Id) const override { return true; }

    QStringList take()
    {
        QStringList taken = writes;
        writes.clear();
        return taken;
    }

    Device::LightingMode mode = Device::LightingMode::Off;
    Device::LightingLayer general;
    QList<Device::LightingLayer> custom;
    QStringList writes;

protected:
    void writeGeneralLayer(const Device::LightingLayer &layer) override
    {
        writes.append(QStringLiteral("general:")
                      + QString::fromLatin1(QMetaEnum::fromType<Effect>().valueToKey(int(layer.effect))));
        general = layer;
    }
    void writeCustomLayers(const QList<Device::LightingLayer> &layers) override
    {
        writes.append(QStringLiteral("custom:") + QString::number(layers.size()));
        custom = layers;
    }
};

// Profiles with the real lighting kind, and the controllers of devices.
struct Collection
{
    Collection()
    {
        QStandardPaths::setTestModeEnabled(true);
        io = std::make_shared<Profiles::ProfileIo>(provider, nullptr, nullptr);
        pm = std::make_shared<Profiles::ProfilesManager>(provider, io, nullptr, toasts);
        apcm = std::make_shared<Profiles::ActualizedProfileControllersManager>(&devices, pm);
        provider->registerFactory(std::make_shared<Profiles::LightingsPropertyFactory>(apcm));
    }

    Profiles::ProfilePtr addProfile(bool makeActive)
    {
        Profiles::ProfilePtr profile = io->createProfile();
        pm->add(profile, makeActive);
        return profile;
    }

    // A device with a controller, as the devices list would announce it.
    void connectDevice(const DeviceControllerPtr &dev) { apcm->onDeviceInitialized(dev); }

    std::shared_ptr<Profiles::LightingsSubproperty> lighting(const Profiles::ProfilePtr &profile,
                                                             const DeviceControllerPtr &dev)
    {
        return profile->subproperty<Profiles::LightingsProperty>(dev);
    }

    Profiles::IProfilePropertyFactoryPtr factory() const
    {
        return provider->factory(typeid(Profiles::LightingsProperty));
    }

    Profiles::ProfilePropertyFactoriesProviderPtr provider = std::make_shared<Profiles::ProfilePropertyFactoriesProvider>();
    Profiles::ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts = std::make_shared<ProfileFakes::RecordingToasts>();
    DevicesList devices;
    Profiles::ProfilesManagerPtr pm;
    Profiles::ActualizedProfileControllersManagerPtr apcm;
};

} // namespace LightingTest

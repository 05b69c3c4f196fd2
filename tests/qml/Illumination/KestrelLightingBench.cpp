#include "qml/Illumination/KestrelLightingBench.h"

#include "devices/adapters/TandemLightingsFeature.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingsConverter.h"
#include "profiles/properties/lighting/LightingsPropertyFactory.h"
#include "keys/ids/DeviceKey.h"
#include "ui/assignments/AssignmentController.h"
#include "ui/illumination/IlluminationModel.h"

#include <QMetaEnum>

namespace TestBench {

namespace {

namespace L = Profiles::Lightings;

QString effectName(L::Effect effect)
{
    return QString::fromLatin1(QMetaEnum::fromType<DeviceProtocol::Lightings::LightingEffect>().valueToKey(int(effect)));
}

QString directionName(L::Direction direction)
{
    return QString::fromLatin1(
            QMetaEnum::fromType<DeviceProtocol::Lightings::LightingDirection>().valueToKey(int(direction)));
}

QStringList colorsOf(const L::ColorData &data)
{
    QStringList colors;
    if (const auto *single = std::get_if<QColor>(&data)) {
        colors << single->name();
    } else if (const auto *pair = std::get_if<std::pair<QColor, QColor>>(&data)) {
        colors << pair->first.name() << pair->second.name();
    } else if (const auto *stops = std::get_if<QList<std::pair<QColor, double>>>(&data)) {
        for (const auto &stop : *stops)
            colors << stop.first.name();
    }
    return colors;
}

QVariantMap describe(const L::LightingData &data)
{
    return {{QStringLiteral("effect"), effectName(data.effect)},
            {QStringLiteral("direction"), directionName(data.direction)},
            {QStringLiteral("colorMode"), int(data.colorMode)},
            {QStringLiteral("colors"), colorsOf(data.colorData)},
            {QStringLiteral("speed"), data.speed},
            {QStringLiteral("brightness"), data.brightness}};
}

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        provider->registerFactory(factory);
    }
    ~Bench()
    {
        actualizer.reset();
        unplug();
    }

    std::shared_ptr<Profiles::LightingsPropertyFactory> factory =
            std::make_shared<Profiles::LightingsPropertyFactory>(controllers);
    std::unique_ptr<Profiles::IProfilePropertyActualizer> actualizer;
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers =
            std::make_shared<Profiles::ActiveProfileControllersManager>(&list(), profiles);
};

} // namespace

struct KestrelLightingBench::Impl
{
    // The model outlives the bench's devices, as the core model's does.
    Ui::Illumination::IlluminationModel model;
    std::unique_ptr<Bench> bench;
};

KestrelLightingBench::KestrelLightingBench(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    static const bool providers = [] {
        Profiles::LightingDataProvider::registerProviders(
                DeviceManifest::ManifestStorage(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS)));
        return true;
    }();
    Q_UNUSED(providers)
}

KestrelLightingBench::~KestrelLightingBench()
{
    unplug();
}

QObject *KestrelLightingBench::model() const
{
    return &m_impl->model;
}

bool KestrelLightingBench::plugIn()
{
    m_impl->bench = std::make_unique<Bench>();
    Bench &bench = *m_impl->bench;
    if (!bench.plugIn(QStringLiteral("Kestrel")))
        return false;
    const auto controller = bench.activeControllers->controller(bench.device);
    if (!controller)
        return false;
    bench.actualizer = bench.factory->createActualizer(bench.device);
    m_impl->model.setDevice(bench.device);
    m_impl->model.setProfileController(controller);
    return true;
}

void KestrelLightingBench::unplug()
{
    if (!m_impl->bench)
        return;
    m_impl->model.setDevice(nullptr);
    m_impl->model.setProfileController(nullptr);
    m_impl->bench.reset();
}

void KestrelLightingBench::assignKeys(const QStringList &keys)
{
    Ui::Assignments::AssignmentController *controller = m_impl->model.assignmentController();
    if (!controller) {
        qWarning("no assignment controller to assign keys with");
        return;
    }
    QList<DeviceKey::Id> ids;
    const QMetaEnum names = QMetaEnum::fromType<DeviceKey::Id>();
    for (const QString &key : keys)
        ids.append(DeviceKey::Id(names.keyToValue(key.toLatin1().constData())));
    controller->setSelection(Ui::Assignments::KeyIdSet::fromList(ids));
    controller->setAssignment(Ui::Assignments::KeyIdSet::fromList(ids));
}

QVariantMap KestrelLightingBench::readBack() const
{
    if (!m_impl->bench)
        return {};
    auto fresh = std::make_shared<TandemLightingsFeature>(m_impl->bench->tandemProtocol());
    const QFuture<std::true_type> done = fresh->init();
    if (!TestSupport::waitUntil([&] { return done.isFinished(); }, 10000) || !done.isResultReadyAt(0))
        return {};
    QVariantList layers;
    for (const L::Layer &layer : Profiles::LightingsConverter::fromDeviceLayers(fresh->customLayers())) {
        QVariantMap entry = describe(layer.lightingData);
        entry.insert(QStringLiteral("name"), layer.name);
        layers.append(entry);
    }
    return {{QStringLiteral("mode"), QString::fromLatin1(QMetaEnum::fromType<DeviceProtocol::Lightings::LightingMode>()
                                                             .valueToKey(int(fresh->lightingMode())))},
            {QStringLiteral("general"), describe(Profiles::LightingsConverter::toLightingData(fresh->generalLayer()))},
            {QStringLiteral("layers"), layers}};
}

} // namespace TestBench

#include "devices/adapters/TandemLightingsFeature_p.h"
#include "devices/adapters/TandemAdapterLog.h"

#include "devices/abstraction/LightingUtils.h"
#include "devices/adapters/TandemFeatureWorkarounds.h"
#include "devices/adapters/TandemLightingConversion.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "foundation/FutureUtils.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/LightingsFeature.h"
#include "protocol/wire/Exceptions.h"

using namespace DeviceProtocol::Lightings;
using namespace TandemLightings;
using DeviceManifest::FeatureId;
namespace Conversion = TandemLightingConversion;

NV_LOGGING_CATEGORY(lcLightingsAdapter, "tandem_protocol.lightings")

namespace {

// Layer ids are one byte and 0 is the general layer.
constexpr int MaxCustomLayerId = 255;

struct LayerChange
{
    enum Kind { Config, Name, Mask } kind;
    TD_Lightings_LayerId layerId = 0;
    Tandem::LightingLayerConfig config;
    QString name;
    QByteArray mask;
};

struct CustomLayersUpdate
{
    CustomLayersCache cache;
    QList<LayerChange> changes;
};

QString layersText(const QList<LightingLayer> &layers)
{
    QStringList texts;
    for (const LightingLayer &layer : layers)
        texts.append(layerText(layer));
    return QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A direction-taking effect stored without a direction (an old profile)
// gets the effect's own default before it goes to the device.
LightingLayer repairedForDevice(const LightingLayer &layer)
{
    if (!Conversion::effectHasDirection(layer.effect) || layer.direction != LightingDirection::Unknown)
        return layer;
    LightingLayer repaired = layer;
    repaired.direction = DeviceProtocol::LightingUtils::defaultDirection(layer.effect);
    qCWarning(lcLightingsAdapter).noquote() << "Layer without direction for its effect, using"
                                            << layerText(repaired);
    return repaired;
}

} // namespace

TandemLightingsFeature::TandemLightingsFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    const auto config = protocol->manifest().config<FeatureId::OnDeviceLightings>();
    NV_ASSERT(config.has_value(), "");
    impl().columnWidth = config->frameParameters.columnWidth;
    impl().mainColor = config->mainColor;
    impl().generalLayer = defaultGeneralLayer(impl().mainColor);
    impl().ledMapping = DeviceManifest::resolveKeyIndexes(config->mapping, protocol->physicalLayout());
    int maxLedIndex = -1;
    for (int index : std::as_const(impl().ledMapping))
        maxLedIndex = qMax(maxLedIndex, index);
    impl().maxLedIndex = maxLedIndex;

    const QString model = protocol->modelName();
    impl().useGeneralLayerFallback = TandemWorkarounds::useGeneralLayerFallback(model);
    impl().forceCustomLayersWrite = TandemWorkarounds::supportsCustomLightingLayers(model);
    impl().customLayersLocalOnly = !impl().forceCustomLayersWrite;
    impl().forceLightingModeWrite = TandemWorkarounds::alwaysSetLightingMode(model);
    impl().brightnessMapper = TandemWorkarounds::getBrightnessMapper(model);
    impl().brightnessToDevice = TandemWorkarounds::getBrightnessToDeviceMapper(model);
}

TandemLightingsFeature::~TandemLightingsFeature()
{
    impl().player.stop();
}

LightingLayer TandemLightingsFeature::defaultGeneralLayer(const QColor &color)
{
    LightingLayer layer;
    layer.effect = LightingEffect::Static;
    layer.color = color;
    layer.direction = LightingDirection::Unknown;
    layer.speed = 0;
    layer.brightness = 100;
    return layer;
}

QFuture<std::true_type> TandemLightingsFeature::init()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(name());
    sequence->addTask([this] { return initMode(); }, QStringLiteral("Init mode"));
    sequence->addTask([this] { return initGeneralLayer(); }, QStringLiteral("Init general layer"));
    if (!impl().customLayersLocalOnly)
        sequence->addTask([this] { return initCustomLayers(); }, QStringLiteral("Init custom layers"));
    sequence->addTask([this] { return initLightingPlayer(); }, QStringLiteral("Init lighting player"));
    return FutureUtils::onFailed(FutureUtils::TaskSequence::process(untilTeardown(), sequence), untilTeardown(),
                                 [this](const Tandem::BaseException &error) -> std::true_type {
                                     qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << error.what();
                                     throw TandemFeatureStorageCorruptedException(FeatureId::OnDeviceLightings);
                                 });
}

QFuture<std::true_type> TandemLightingsFeature::initMode()
{
    auto read = FutureUtils::then(facade()->lightingsFeature()->getLightingMode(), untilTeardown(), [this](TD_Lightings_Mode m) {
        const QString debugName = debugNameOf(protocol());
        if (const auto mode = Conversion::fromTandemMode(m)) {
            impl().mode = *mode;
        } else {
            qCWarning(lcLightingsAdapter).noquote() << debugName << "Invalid mode:"
                                                    << Tandem::toString(m);
            impl().mode = LightingMode::Off;
        }
        impl().requestedMode = impl().mode;
        qCDebug(lcLightingsAdapter).noquote() << debugName << "Initial mode:" << impl().mode;
        if (m != TD_Lightings_Mode_Realtime)
            return FutureUtils::makeCompletionFuture();
        // A device left in real time by an earlier session: go through Global
        // so that it starts the mode afresh.
        Tandem::LightingsFeature *feature = facade()->lightingsFeature();
        return FutureUtils::unwrap(FutureUtils::then(feature->setLightingMode(TD_Lightings_Mode_Global), untilTeardown(), [feature](std::true_type) {
                   return feature->setLightingMode(TD_Lightings_Mode_Realtime);
               }));
    });
    return FutureUtils::unwrap(read);
}

LightingMode TandemLightingsFeature::lightingMode() const
{
    return impl().mode;
}

void TandemLightingsFeature::setLightingMode(LightingMode newMode)
{
    const LightingMode current = impl().modeRequests > 0 ? impl().requestedMode : impl().mode;
    if (newMode == current && !impl().forceLightingModeWrite)
        return;
    qCDebug(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Set lighting mode:" << newMode;
    impl().player.pause();
    impl().lastWrittenFrame.clear();
    impl().pendingFrame.reset();
    ++impl().frameEpoch;
    impl().requestedMode = newMode;
    ++impl().modeRequests;
    const quint64 serial = ++impl().modeSerial;

    const TD_Lightings_Mode deviceMode = Conversion::toTandemMode(newMode);
    auto adopt = [this, newMode, serial] {
        if (serial > impl().adoptedModeSerial) {
            impl().adoptedModeSerial = serial;
            impl().mode = newMode;
        }
        if (--impl().modeRequests == 0) {
            updateScene();
            updateFrameDemand();
            impl().player.resume();
        }
        emit lightingModeChanged();
    };
    auto written = FutureUtils::then(facade()->lightingsFeature()->setLightingMode(deviceMode), this,
                                     [this, adopt](std::true_type) {
                                         adopt();
                                         writeEnded(Write::Mode, true);
                                         return std::true_type {};
                                     });
    auto handled = FutureUtils::onFailed(written, this, [this, adopt, newMode](const QException &error) {
        // The device may have switched all the same; follow the request.
        qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Set lighting mode" << newMode
                                                << "failed:" << error.what();
        adopt();
        writeEnded(Write::Mode, false);
        return std::true_type {};
    });
    FutureUtils::whenFinished(handled, [guard = QPointer<TandemLightingsFeature>(this)](const QFuture<std::true_type> &f) {
        // A cancelled switch adopts nothing, but must not leave the player paused.
        if (!guard || !f.isCanceled())
            return;
        QMetaObject::invokeMethod(guard, [guard] {
            if (!guard)
                return;
            Impl &d = guard->impl();
            if (--d.modeRequests == 0) {
                d.requestedMode = d.mode;
                d.player.resume();
            }
        });
    });
}

LightingLayer TandemLightingsFeature::generalLayer() const
{
    return impl().generalLayer;
}

QList<LightingLayer> TandemLightingsFeature::customLayers() const
{
    QList<LightingLayer> layers;
    layers.reserve(impl().customLayersCache.entries.size());
    for (const CustomLayerEntry &entry : impl().customLayersCache.entries)
        layers.append(entry.layer);
    return layers;
}

bool TandemLightingsFeature::hasLed(DeviceKey::Id key) const
{
    // -1 names a key without an LED; masks and frames leave such keys out.
    return impl().ledMapping.value(key, -1) >= 0;
}

QFuture<std::true_type> TandemLightingsFeature::initGeneralLayer()
{
    auto read = FutureUtils::then(facade()->lightingsFeature()->getLayerConfig(0), untilTeardown(),
                                  [this](const Tandem::LightingLayerConfig &config) {
                                      impl().generalLayer = Conversion::fromLayerConfig(config, impl().brightnessMapper);
                                      qCDebug(lcLightingsAdapter).noquote() << debugNameOf(protocol())
                                                                            << "Initial general layer:"
                                                                            << layerText(impl().generalLayer);
                                      return std::true_type {};
                                  });
    return FutureUtils::onFailed(read, untilTeardown(), [this](const QException &error) {
        const QString debugName = debugNameOf(protocol());
        qCWarning(lcLightingsAdapter).noquote() << debugName << "init general layer failed:" << error.what();
        if (!impl().useGeneralLayerFallback)
            error.raise();
        qCInfo(lcLightingsAdapter).noquote() << debugName << "use fallback for general layer";
        impl().generalLayer = defaultGeneralLayer(impl().mainColor);
        return std::true_type {};
    });
}

QFuture<std::true_type> TandemLightingsFeature::initCustomLayers()
{
    auto read = FutureUtils::unwrap(FutureUtils::then(facade()->lightingsFeature()->getLayersLayout(), untilTeardown(),
                                  [this](const QList<TD_Lightings_LayerId> &layout) {
                                      CustomLayersCache &cache = impl().customLayersCache;
                                      const QSet<TD_Lightings_LayerId> ids(layout.cbegin(), layout.cend());
                                      if (ids.size() != layout.size()) {
                                          QList<int> numbers(layout.cbegin(), layout.cend());
                                          qCWarning(lcLightingsAdapter).noquote()
                                              << debugNameOf(protocol())
                                              << "Custom layers layout contains layers with the same IDs:" << numbers;
                                          cache = {};
                                          return FutureUtils::makeCompletionFuture();
                                      }
                                      cache.layout = layout;
                                      cache.entries = QList<CustomLayerEntry>(layout.size());
                                      auto steps = std::make_shared<FutureUtils::TaskSequence>(name());
                                      for (int i = 0; i < layout.size(); ++i)
                                          steps->addTask([this, i] { return initLayer(i); },
                                                         QStringLiteral("Init layer %1").arg(i));
                                      return FutureUtils::TaskSequence::process(untilTeardown(), steps);
                                  }));
    return FutureUtils::onFailed(read, untilTeardown(), [this](const QException &error) {
        qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Init custom layers failed:"
                                                << error.what();
        impl().customLayersCache = {};
        return std::true_type {};
    });
}

QFuture<std::true_type> TandemLightingsFeature::initLayer(int index)
{
    NV_ASSERT(impl().customLayersCache.layout.size() > index, "");
    const TD_Lightings_LayerId id = impl().customLayersCache.layout.at(index);
    impl().customLayersCache.entries[index].id = id;
    auto layer = std::make_shared<LightingLayer>();
    Tandem::LightingsFeature *feature = facade()->lightingsFeature();

    auto steps = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Layer %1").arg(id));
    steps->addTask([this, feature, id, layer] {
        return FutureUtils::then(feature->getLayerConfig(id), untilTeardown(), [this, layer](const Tandem::LightingLayerConfig &c) {
            const LightingLayer read = Conversion::fromLayerConfig(c, impl().brightnessMapper);
            layer->id = QUuid::createUuid();
            layer->effect = read.effect;
            layer->color = read.color;
            layer->direction = read.direction;
            layer->speed = read.speed;
            layer->brightness = read.brightness;
            return std::true_type {};
        });
    }, QStringLiteral("Get config"));
    steps->addTask([this, feature, id, layer] {
        return FutureUtils::then(feature->getLayerName(id), untilTeardown(), [layer](const QString &name) {
            layer->name = name;
            return std::true_type {};
        });
    }, QStringLiteral("Get name"));
    steps->addTask([this, feature, id, layer] {
        return FutureUtils::then(feature->getLayerMask(id), untilTeardown(), [this, layer](const QByteArray &mask) {
            layer->assignments = Conversion::maskToKeys(mask, impl().ledMapping);
            return std::true_type {};
        });
    }, QStringLiteral("Get assignments"));
    return FutureUtils::then(FutureUtils::TaskSequence::process(untilTeardown(), steps), untilTeardown(), [this, index, layer](std::true_type) {
        impl().customLayersCache.entries[index].layer = *layer;
        return std::true_type {};
    });
}

void TandemLightingsFeature::writeGeneralLayer(const LightingLayer &requested)
{
    NV_ASSERT(requested.effect != LightingEffect::Unassigned, "General layer effect cannot be unassigned");
    const LightingLayer layer = repairedForDevice(requested);
    const LightingLayer &current = impl().generalLayerRequests > 0 ? impl().requestedGeneralLayer : impl().generalLayer;
    if (layer == current)
        return;
    qCDebug(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Set general layer:" << layerText(layer);
    impl().requestedGeneralLayer = layer;
    ++impl().generalLayerRequests;
    const quint64 serial = ++impl().generalLayerSerial;
    auto written = FutureUtils::then(facade()->lightingsFeature()->setLayerConfig(0, Conversion::toLayerConfig(layer, impl().brightnessToDevice)), this,
                            [this, layer, serial](std::true_type) {
                                --impl().generalLayerRequests;
                                if (serial > impl().adoptedGeneralLayerSerial) {
                                    impl().adoptedGeneralLayerSerial = serial;
                                    impl().generalLayer = layer;
                                    refreshSceneLightings();
                                    emit generalLayerChanged();
                                }
                                writeEnded(Write::GeneralLayer, true);
                                return std::true_type {};
                            });
    // The device keeps the layer it had, and so does the adapter.
    auto handled = FutureUtils::onFailed(written, this, [this](const QException &error) {
        qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Set general layer failed:" << error.what();
        --impl().generalLayerRequests;
        writeEnded(Write::GeneralLayer, false);
        return std::true_type {};
    });
    FutureUtils::whenFinished(handled, [guard = QPointer<TandemLightingsFeature>(this)](const QFuture<std::true_type> &f) {
        if (!guard || !f.isCanceled())
            return;
        QMetaObject::invokeMethod(guard, [guard] {
            if (guard)
                --guard->impl().generalLayerRequests;
        });
    });
}

void TandemLightingsFeature::writeCustomLayers(const QList<LightingLayer> &layers)
{
    if (impl().customLayersWriting) {
        impl().pendingCustomLayers = layers;
        return;
    }
    startCustomLayersWrite(layers);
}

namespace {

CustomLayersUpdate makeCustomLayersUpdate(const QList<LightingLayer> &requested, const CustomLayersCache &current,
                                          const QHash<DeviceKey::Id, int> &ledMapping, int maxLedIndex,
                                          const std::function<int(int)> &brightnessToDevice, const QString &debugName)
{
    CustomLayersUpdate update;
    QSet<TD_Lightings_LayerId> taken;
    for (const CustomLayerEntry &entry : current.entries)
        taken.insert(entry.id);
    int dropped = 0;
    for (const LightingLayer &requestedLayer : requested) {
        if (requestedLayer.effect == LightingEffect::Unassigned)
            continue;
        NV_ASSERT_CAT(lcLightingsAdapter(), !requestedLayer.id.isNull(), "Invalid layer id");
        const LightingLayer layer = repairedForDevice(requestedLayer);
        std::optional<TD_Lightings_LayerId> id;
        for (const CustomLayerEntry &entry : current.entries) {
            if (entry.layer.id == layer.id) {
                id = entry.id;
                break;
            }
        }
        if (!id) {
            for (int n = 1; n <= MaxCustomLayerId && !id; ++n) {
                if (!taken.contains(TD_Lightings_LayerId(n)))
                    id = TD_Lightings_LayerId(n);
            }
        }
        if (!id || update.cache.layout.contains(*id)) {
            ++dropped;
            continue;
        }
        taken.insert(*id);
        qCDebug(lcLightingsAdapter).noquote() << "Layer" << layer.id.toString() << "->" << int(*id);
        update.cache.layout.append(*id);
        update.cache.entries.append({*id, layer});
        update.changes.append({LayerChange::Config, *id, Conversion::toLayerConfig(layer, brightnessToDevice), {}, {}});
        update.changes.append({LayerChange::Name, *id, {}, layer.name, {}});
        update.changes.append(
            {LayerChange::Mask, *id, {}, {}, Conversion::keysToMask(layer.assignments, ledMapping, maxLedIndex)});
    }
    if (dropped > 0)
        qCWarning(lcLightingsAdapter).noquote() << debugName << "More custom layers than the device can hold;"
                                                << dropped << "left out";
    return update;
}

} // namespace

void TandemLightingsFeature::startCustomLayersWrite(const QList<LightingLayer> &layers)
{
    const QString debugName = debugNameOf(protocol());
    auto update = std::make_shared<CustomLayersUpdate>(makeCustomLayersUpdate(
        layers, impl().customLayersCache, impl().ledMapping, impl().maxLedIndex, impl().brightnessToDevice, debugName));
    if (update->cache == impl().customLayersCache)
        return;
    qCDebug(lcLightingsAdapter).noquote() << debugName << "Set custom layers:" << layersText(layers);
    if (impl().customLayersLocalOnly) {
        impl().customLayersCache = update->cache;
        refreshSceneLightings();
        emit customLayersChanged();
        return;
    }

    impl().customLayersWriting = true;
    impl().customLayersWrites.begin();
    Tandem::LightingsFeature *feature = facade()->lightingsFeature();
    auto layout = FutureUtils::unwrap(FutureUtils::then(feature->setLayersLayout(update->cache.layout), this, [this, feature, update](std::true_type) {
        auto steps = std::make_shared<FutureUtils::TaskSequence>(QStringLiteral("Update custom layers"));
        for (const LayerChange &change : std::as_const(update->changes)) {
            switch (change.kind) {
            case LayerChange::Config:
                steps->addTask([feature, change] { return feature->setLayerConfig(change.layerId, change.config); },
                               QStringLiteral("Set config"));
                break;
            case LayerChange::Name:
                steps->addTask([feature, change] { return feature->setLayerName(change.layerId, change.name); },
                               QStringLiteral("Set name"));
                break;
            case LayerChange::Mask:
                steps->addTask([feature, change] { return feature->setLayerMask(change.layerId, change.mask); },
                               QStringLiteral("Set mask"));
                break;
            }
        }
        return FutureUtils::TaskSequence::process(this, steps);
    }));
    auto stored = FutureUtils::then(layout, this, [this, update](std::true_type) {
        impl().customLayersCache = update->cache;
        refreshSceneLightings();
        emit customLayersChanged();
        writeEnded(Write::CustomLayers, true);
        return std::true_type {};
    });
    auto handled = FutureUtils::onFailed(stored, this, [this](const QException &error) {
        qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Set custom layers failed:" << error.what();
        writeEnded(Write::CustomLayers, false);
        return std::true_type {};
    });
    // Always a turn later: a write failed by the closing of its facade ends
    // while the device is being destroyed, when the one waiting behind it
    // must not start.
    FutureUtils::whenFinished(handled, [guard = QPointer<TandemLightingsFeature>(this)](const QFuture<std::true_type> &) {
        if (guard)
            QMetaObject::invokeMethod(guard, [guard] {
                if (guard)
                    guard->customLayersWriteEnded();
            }, Qt::QueuedConnection);
    });
}

void TandemLightingsFeature::customLayersWriteEnded()
{
    impl().customLayersWriting = false;
    if (auto next = std::exchange(impl().pendingCustomLayers, std::nullopt))
        startCustomLayersWrite(*next);
    impl().customLayersWrites.end();
}

QFuture<std::true_type> TandemLightingsFeature::finishWrites()
{
    return impl().customLayersWrites.idle();
}

QStringList TandemLightingsFeature::unfinishedWrites() const
{
    if (impl().customLayersWrites.busy())
        return {QStringLiteral("custom layers")};
    return {};
}

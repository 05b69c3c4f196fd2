// The software player of TandemLightingsFeature: its scene, and the frames it
// renders, shown in the program and, in the custom mode, sent to the device.

#include "devices/adapters/TandemLightingsFeature_p.h"
#include "devices/adapters/TandemAdapterLog.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/LayoutUtils.h"
#include "devices/abstraction/LightingUtils.h"
#include "devices/adapters/TandemLightingConversion.h"
#include "foundation/FutureUtils.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/LightingsFeature.h"
#include "rendering/svg/SvgPainterHelper.h"

#include <QMetaMethod>
#include <QPolygon>

using namespace DeviceProtocol::Lightings;
using DeviceManifest::FeatureId;
using TandemLightings::Frame;

namespace {

// The count of a real-time update is one byte: longer lists go in parts,
// the commit closing the last.
constexpr int MaxCommandsPerUpdate = 255;

QPoint keyCentre(const DeviceProtocol::KeyShape &shape)
{
    QPointF centre;
    if (const auto *svg = std::get_if<Ui::SvgUtils::SvgGeometry>(&shape.shape)) {
        const Ui::SvgUtils::SvgPainterHelper helper(*svg);
        centre = helper.boundingRect().center();
    } else {
        centre = std::get<DeviceManifest::LedMask>(shape.shape).rect.center();
    }
    return QPoint(qRound(centre.x()), qRound(centre.y())) + shape.physicalOffset;
}

} // namespace

QFuture<std::true_type> TandemLightingsFeature::initLightingPlayer()
{
    const auto owner = protocol();
    if (auto layout = std::dynamic_pointer_cast<DeviceProtocol::IDeviceLayout>(owner->feature(FeatureId::DeviceLayout))) {
        connect(layout.get(), &DeviceProtocol::IDeviceLayout::keyPressed, &impl().player,
                [player = &impl().player](DeviceKey::Id key) { player->onKeyPressed(key); });
    }
    if (auto dock = std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(owner->feature(FeatureId::MediaDock)))
        connect(dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged, this,
                &TandemLightingsFeature::onModulePositionChanged);
    if (auto numpad = std::dynamic_pointer_cast<DeviceProtocol::INumpadModule>(owner->feature(FeatureId::Numpad)))
        connect(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
                &TandemLightingsFeature::onModulePositionChanged);
    connect(&impl().player, &Lightings::LightingPlayer::frameRendered, this, &TandemLightingsFeature::onFrameRendered);
    updateScene();
    updateFrameDemand();
    impl().player.start();
    return FutureUtils::makeCompletionFuture();
}

void TandemLightingsFeature::updateScene()
{
    const bool layoutChanged = updateSceneLayout();
    const bool lightingsChanged = updateSceneLightings();
    if (layoutChanged || lightingsChanged)
        pushScene();
}

void TandemLightingsFeature::refreshSceneLightings()
{
    if (updateSceneLightings())
        pushScene();
}

void TandemLightingsFeature::onModulePositionChanged()
{
    if (!updateSceneLayout())
        return;
    updateSceneLightings();
    pushScene();
}

bool TandemLightingsFeature::updateSceneLayout()
{
    const auto owner = protocol();
    if (!owner)
        return false;
    const int purpose = impl().mode == LightingMode::Custom ? DeviceProtocol::DeviceLayout::CustomLightings
                                                            : DeviceProtocol::DeviceLayout::Default;
    // The picture comes from the layout feature; without one there is no scene.
    const DeviceProtocol::DeviceLayoutView layout =
        owner->hasFeature(FeatureId::DeviceLayout)
            ? DeviceProtocol::LayoutUtils::buildLayout(owner->id(), owner, purpose,
                                                       int(DeviceProtocol::DeviceLayout::ViewType::Default), false)
            : DeviceProtocol::DeviceLayoutView {};

    QList<DeviceKey::Id> keys;
    keys.reserve(layout.keys.size());
    QHash<DeviceKey::Id, QPoint> positions;
    QPolygon points;
    for (auto entry = layout.keys.cbegin(); entry != layout.keys.cend(); ++entry) {
        keys.append(entry.key());
        const QPoint point = keyCentre(entry.value());
        positions.insert(entry.key(), point);
        points.append(point);
    }
    const QRect bounds = points.boundingRect();
    Lightings::PlayerInput &scene = impl().scene;
    if (positions == scene.ledPositions && bounds == scene.boundingRect && impl().columnWidth == scene.columnWidth)
        return false;
    scene.ledPositions = positions;
    scene.boundingRect = bounds;
    scene.columnWidth = impl().columnWidth;
    impl().sceneKeys = keys;
    return true;
}

bool TandemLightingsFeature::updateSceneLightings()
{
    QList<LightingLayer> layers;
    switch (impl().mode) {
    case LightingMode::Custom:
        layers = customLayers();
        break;
    case LightingMode::General: {
        LightingLayer general = impl().generalLayer;
        general.assignments = impl().sceneKeys;
        layers.append(general);
        break;
    }
    case LightingMode::Off:
    case LightingMode::DynamicLighting:
        break;
    }
    QList<Lightings::PlayerLayer> lightings = DeviceProtocol::LightingUtils::makePlayerLayers(layers);
    if (lightings == impl().scene.layers)
        return false;
    impl().scene.layers = std::move(lightings);
    return true;
}

void TandemLightingsFeature::pushScene()
{
    const quint64 serial = ++impl().sceneSerial;
    impl().player.setInput(impl().scene);
    // The player emits under the lock that setInput takes: every frame of the
    // old scene is queued ahead of this marker.
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            impl().framesOfScene = serial;
            // The new scene's first frame may have come before the marker.
            if (serial == impl().sceneSerial && std::exchange(impl().droppedBeforeMarker, false))
                impl().player.requestFrame();
        },
        Qt::QueuedConnection);
}

void TandemLightingsFeature::updateFrameDemand()
{
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&DeviceProtocol::ILightings::frameRendered));
    // A listener that came gets the picture of a scene that stays the same;
    // frames wanted anew come of themselves.
    if (listened && impl().player.framesWanted())
        impl().player.requestFrame();
    impl().player.setFramesWanted(impl().mode == LightingMode::Custom || listened);
}

void TandemLightingsFeature::scheduleFrameDemandUpdate()
{
    // Called inside connect and disconnect, maybe on another thread, where
    // the connections must not be looked at: the look is posted.
    if (impl().demandUpdatePosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            impl().demandUpdatePosted = false;
            updateFrameDemand();
        },
        Qt::QueuedConnection);
}

void TandemLightingsFeature::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&DeviceProtocol::ILightings::frameRendered))
        scheduleFrameDemandUpdate();
}

void TandemLightingsFeature::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method: every signal was disconnected at once.
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&DeviceProtocol::ILightings::frameRendered))
        scheduleFrameDemandUpdate();
}

void TandemLightingsFeature::onFrameRendered(const QHash<DeviceKey::Id, QColor> &frame)
{
    if (impl().player.isPaused())
        return;
    if (impl().framesOfScene != impl().sceneSerial) {
        impl().droppedBeforeMarker = true;
        return;
    }
    if (impl().mode == LightingMode::Custom)
        writeFrame(frame);
    emit frameRendered(frame);
}

void TandemLightingsFeature::writeFrame(const QHash<DeviceKey::Id, QColor> &frame)
{
    // A slow device gets the newest frame once it has taken the last one,
    // never a queue of old ones.
    if (impl().frameWriting) {
        impl().pendingFrame = frame;
        return;
    }
    const QList<Tandem::LightingRealtimeCommand> commands =
        TandemLightingConversion::frameToCommands(frame, impl().lastWrittenFrame, impl().ledMapping);
    if (commands.isEmpty())
        return;

    Tandem::TandemFacade *stack = facade();
    if (!stack)
        return; // the device is going away
    impl().frameWriting = true;
    Tandem::LightingsFeature *feature = stack->lightingsFeature();
    QFuture<std::true_type> written = feature->performRealtimeUpdates(commands.mid(0, MaxCommandsPerUpdate));
    for (qsizetype from = MaxCommandsPerUpdate; from < commands.size(); from += MaxCommandsPerUpdate) {
        written = FutureUtils::unwrap(FutureUtils::then(written, this, [feature, part = commands.mid(from, MaxCommandsPerUpdate)](std::true_type) {
                      return feature->performRealtimeUpdates(part);
                  }));
    }
    const quint64 epoch = impl().frameEpoch;
    auto acknowledged = FutureUtils::then(written, this, [this, frame, epoch](std::true_type) {
        if (epoch == impl().frameEpoch)
            impl().lastWrittenFrame = frame;
        return std::true_type {};
    });
    auto handled = FutureUtils::onFailed(acknowledged, this, [this](const QException &error) {
        qCWarning(lcLightingsAdapter).noquote() << debugNameOf(protocol()) << "Realtime updates failed:" << error.what();
        // Tried again with the next frame, which a scene that stays the
        // same would not render by itself.
        impl().player.requestFrame();
        return std::true_type {};
    });
    FutureUtils::whenFinished(handled, [guard = QPointer<TandemLightingsFeature>(this)](const QFuture<std::true_type> &) {
        if (!guard)
            return;
        QMetaObject::invokeMethod(guard, [guard] {
            if (!guard)
                return;
            guard->impl().frameWriting = false;
            if (auto next = std::exchange(guard->impl().pendingFrame, std::nullopt))
                guard->writeFrame(*next);
        });
    });
}

#pragma once

#include "devices/abstraction/ILightings.h"
#include "devices/adapters/TandemFeatureBase.h"

#include <QColor>
#include <QHash>

#include <memory>

// The device's lighting: its mode, the general layer (device layer 0) and the
// custom layers, and a software player whose frames are shown in the program
// and, in the custom mode, streamed to the device as real-time updates. The
// player renders only while its frames are taken: in the custom mode, or while
// something is connected to frameRendered (the LED preview); otherwise it
// sleeps, and the other modes emit no frames.
class TandemLightingsFeature : public TandemFeatureBase<DeviceProtocol::ILightings>
{
    Q_OBJECT

public:
    explicit TandemLightingsFeature(const std::shared_ptr<ITandemProtocol> &protocol);
    // Stops the player first: no frame is rendered or written afterwards.
    ~TandemLightingsFeature() override;

    // A protocol error while reading turns into a storage-corrupted failure.
    QFuture<std::true_type> init() override;
    // The custom layers' writes; the others are one request each.
    QFuture<std::true_type> finishWrites() override;
    QStringList unfinishedWrites() const override;
    DeviceProtocol::Lightings::LightingMode lightingMode() const override;
    // Compared with the last mode asked for; the player pauses until the
    // device has answered.
    void setLightingMode(DeviceProtocol::Lightings::LightingMode mode) override;
    DeviceProtocol::Lightings::LightingLayer generalLayer() const override;
    QList<DeviceProtocol::Lightings::LightingLayer> customLayers() const override;
    // By the manifest's LED indices for the device's physical layout.
    bool hasLed(DeviceKey::Id key) const override;

    static DeviceProtocol::Lightings::LightingLayer defaultGeneralLayer(const QColor &color);

protected:
    // A listener of frameRendered coming or going changes whether the player renders.
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

    void writeGeneralLayer(const DeviceProtocol::Lightings::LightingLayer &layer) override;
    // One write at a time; a request made meanwhile waits, and only the
    // newest waiting one is written.
    void writeCustomLayers(const QList<DeviceProtocol::Lightings::LightingLayer> &layers) override;

private:
    QFuture<std::true_type> initMode();
    QFuture<std::true_type> initGeneralLayer();
    QFuture<std::true_type> initCustomLayers();
    QFuture<std::true_type> initLayer(int index);
    QFuture<std::true_type> initLightingPlayer();

    void startCustomLayersWrite(const QList<DeviceProtocol::Lightings::LightingLayer> &layers);
    void customLayersWriteEnded();

    void updateScene();
    void refreshSceneLightings();
    void onModulePositionChanged();
    bool updateSceneLayout();
    bool updateSceneLightings();
    void pushScene();
    // Renders while the device takes the frames or someone listens to them.
    void updateFrameDemand();
    void scheduleFrameDemandUpdate();
    void onFrameRendered(const QHash<DeviceKey::Id, QColor> &frame);
    void writeFrame(const QHash<DeviceKey::Id, QColor> &frame);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

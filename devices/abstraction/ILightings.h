#pragma once

#include "devices/abstraction/IFeature.h"
#include "devices/abstraction/LightingTypes.h"

#include <QColor>
#include <QHash>
#include <QList>

namespace DeviceProtocol {

class ILightings : public IFeature
{
    Q_OBJECT

public:
    struct Config
    {
        QList<Lightings::LightingEffect> availableEffects;
        DeviceManifest::OnDeviceLightings::FrameParameters frameParameters;
    };

    // The manifest must have an on-device-lightings section.
    explicit ILightings(const IProtocolPtr &protocol);
    ~ILightings() override;

    DeviceManifest::FeatureId id() const override;
    QString name() const override;

    virtual Lightings::LightingMode lightingMode() const = 0;
    virtual void setLightingMode(Lightings::LightingMode mode) = 0;
    virtual Lightings::LightingLayer generalLayer() const = 0;
    // Layers come from profiles and imports: an unassigned effect becomes
    // unlit static and values the effect cannot take are repaired (with a
    // warning) before the implementation sees them.
    void setGeneralLayer(const Lightings::LightingLayer &layer);
    virtual QList<Lightings::LightingLayer> customLayers() const = 0;
    void setCustomLayers(const QList<Lightings::LightingLayer> &layers);
    // Whether the key or LED position has an LED of the device: only those
    // show a layer's light; a layer may name others, which stay dark.
    virtual bool hasLed(DeviceKey::Id key) const = 0;

    const QList<Lightings::LightingEffect> &availableEffects() const;
    const DeviceManifest::OnDeviceLightings::FrameParameters &frameParameters() const;
    const Config &config() const;

    // The writes a device may refuse, each the whole of its kind.
    enum class Write { Mode, GeneralLayer, CustomLayers };
    // Whether the last write of some kind did not reach the device (refused
    // or unanswered): its lights may differ from what the program shows
    // until a later write of that kind is taken.
    bool hasRefusedWrites() const;

signals:
    void lightingModeChanged();
    void generalLayerChanged();
    void customLayersChanged();
    void frameRendered(QHash<DeviceKey::Id, QColor> frame);
    void refusedWritesChanged();

protected:
    // How each write ended, for hasRefusedWrites.
    void writeEnded(Write write, bool taken);

    // Receive layers whose every value their effect accepts.
    virtual void writeGeneralLayer(const Lightings::LightingLayer &layer) = 0;
    virtual void writeCustomLayers(const QList<Lightings::LightingLayer> &layers) = 0;

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol


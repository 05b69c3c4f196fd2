#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingRecordsSerialization.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Profiles {

// The custom lighting of one model: an ordered list of layers, each with its
// keys and its own lighting. Layers without a custom name are named after
// their effect. Layer ids are unique and never null; every lighting passes
// the effects' validation before it is kept.
class CustomLightingSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    explicit CustomLightingSubproperty(LightingDataProviderPtr provider, QObject *parent = nullptr);
    // Without a provider, to be filled from a document or by `clone`.
    explicit CustomLightingSubproperty(QObject *parent = nullptr);
    ~CustomLightingSubproperty() override;

    // No layers: the model has no default ones.
    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    void setDataProvider(const LightingDataProviderPtr &provider);
    [[nodiscard]] LightingDataProviderPtr dataProvider() const;

    // The name automatic names start from, in the current language; empty
    // for Unassigned.
    [[nodiscard]] static QString effectName(Lightings::Effect effect);
    // The automatic names again, in the current language: after a change of
    // it. Emits only the names' signals.
    void refreshNames();
    // The most layers the editor offers; insertion does not enforce it.
    [[nodiscard]] static int maxLayersCount();
    static constexpr int MaxNameLength = 25;

    // List queries.
    [[nodiscard]] int count() const;
    [[nodiscard]] LayerId layerId(int index) const;
    [[nodiscard]] int indexOf(const LayerId &id) const;
    [[nodiscard]] QList<Lightings::Layer> layers() const;
    [[nodiscard]] Lightings::Layer layer(const LayerId &id) const;

    // List changes.
    void insertLayer(const Lightings::Layer &layer, int at);
    void removeLayer(const LayerId &id);
    // `to` is the insert-before position in the list before the move.
    void moveLayer(int from, int to);
    // Layers with a null id or an id already listed are dropped.
    void setLayers(const QList<Lightings::Layer> &layers);

    // Layers ready to be inserted; nothing changes.
    [[nodiscard]] Lightings::Layer createLayer() const;
    [[nodiscard]] Lightings::Layer duplicateLayer(const LayerId &id) const;

    // Naming.
    [[nodiscard]] QString name(const LayerId &id) const;
    [[nodiscard]] std::optional<QString> customName(const LayerId &id) const;
    void setName(const LayerId &id, const QString &name);
    void resetName(const LayerId &id);

    // One layer's values.
    [[nodiscard]] Lightings::Effect effect(const LayerId &id) const;
    [[nodiscard]] Lightings::Direction direction(const LayerId &id) const;
    [[nodiscard]] Lightings::ColorMode colorMode(const LayerId &id) const;
    [[nodiscard]] Lightings::ColorData colorData(const LayerId &id) const;
    [[nodiscard]] int speed(const LayerId &id) const;
    [[nodiscard]] int brightness(const LayerId &id) const;
    [[nodiscard]] Lightings::LightingLayerAssignments assignments(const LayerId &id) const;
    [[nodiscard]] bool hasAssignments(const LayerId &id) const;
    [[nodiscard]] Lightings::LightingData lightingData(const LayerId &id) const;

    // What the editor may offer for one layer.
    [[nodiscard]] QSet<Lightings::Effect> availableEffects() const;
    [[nodiscard]] QSet<Lightings::Direction> availableDirections(const LayerId &id) const;
    [[nodiscard]] QSet<Lightings::ColorMode> availableColorModes(const LayerId &id) const;
    [[nodiscard]] QSet<Lightings::Effect> restrictedEffects(const LayerId &id) const;
    [[nodiscard]] bool isKeysOnlyEffect(const LayerId &id) const;

    // Edits, checked against the queries above; an effect or colour mode
    // brings its defaults along.
    void setEffect(const LayerId &id, Lightings::Effect effect);
    void setDirection(const LayerId &id, Lightings::Direction direction);
    void setColorMode(const LayerId &id, Lightings::ColorMode mode);
    void setColorData(const LayerId &id, const Lightings::ColorData &colorData);
    void setSpeed(const LayerId &id, int speed);
    void setBrightness(const LayerId &id, int brightness);
    // Keys that forbid the layer's effect reset it to no effect.
    void setAssignments(const LayerId &id, const Lightings::LightingLayerAssignments &assignments);

    // Restores for undo: several fields at once, unchecked.
    void setColorMode(const LayerId &id, Lightings::ColorMode mode, const Lightings::ColorData &colorData);
    void setAssignments(const LayerId &id, const Lightings::LightingLayerAssignments &assignments,
                        const Lightings::LightingData &data);
    void setLightingData(const LayerId &id, const Lightings::LightingData &data);

    // For the document reader only: no signals, names as stored.
    void loadLayers(const QList<Lightings::Layer> &layers);

    template <class Archive>
    void save(Archive &archive, std::uint32_t /*version*/) const
    {
        const QList<Lightings::Layer> all = layers();
        archive(cereal::make_nvp("layers", Lightings::Stored::listRef(all)));
    }

    template <class Archive>
    void load(Archive &archive, std::uint32_t /*version*/)
    {
        // Read aside first: a failed read leaves the layers as they were.
        QList<Lightings::Layer> read;
        archive(cereal::make_nvp("layers", Lightings::Stored::listRef(read)));
        loadLayers(read);
    }

signals:
    void layersAboutToReset();
    void layersReset();
    void layerAboutToInsert(LayerId id, int index);
    void layerInserted(LayerId id, int index);
    void layerAboutToRemove(LayerId id, int index);
    void layerRemoved(LayerId id, int index);
    void layerAboutToMove(LayerId id, int from, int to);
    void layerMoved(LayerId id, int from, int to);
    void layerNameChanged(LayerId id, QString value);
    void layerEffectChanged(LayerId id, Lightings::Effect value);
    void layerDirectionChanged(LayerId id, Lightings::Direction value);
    void layerColorDataChanged(LayerId id, Lightings::ColorData value);
    void layerColorModeChanged(LayerId id, Lightings::ColorMode value);
    void layerSpeedChanged(LayerId id, int value);
    void layerBrightnessChanged(LayerId id, int value);
    void layerAssignmentsChanged(LayerId id, Lightings::LightingLayerAssignments assignments);
    void layerHasAssignmentsChanged(LayerId id, bool hasAssignments);

private:
    struct Impl;
    Impl &impl();
    const Impl &impl() const;

    [[nodiscard]] const LightingDataProvider &provider() const;
    [[nodiscard]] Lightings::Layer &layerRef(const LayerId &id);
    [[nodiscard]] const Lightings::Layer &layerRef(const LayerId &id) const;
    [[nodiscard]] QStringList otherNames(const LayerId &id) const;
    // Names a layer without a custom name after its effect; emits only the
    // name's signal.
    bool refreshName(const LayerId &id);

    bool updateEffect(const LayerId &id, Lightings::Effect effect);
    bool updateDirection(const LayerId &id, Lightings::Direction direction);
    bool updateColorMode(const LayerId &id, Lightings::ColorMode mode);
    bool updateColorData(const LayerId &id, const Lightings::ColorData &colorData);
    bool updateSpeed(const LayerId &id, int speed);
    bool updateBrightness(const LayerId &id, int brightness);
    bool updateAssignments(const LayerId &id, const Lightings::LightingLayerAssignments &assignments);
    // Effect (and name), colour mode, colour data, direction, brightness,
    // speed; true when any changed.
    bool updateLightingData(const LayerId &id, const Lightings::LightingData &data);
    // The layer's lighting with one field replaced, validated.
    template <class Edit>
    [[nodiscard]] Lightings::LightingData edited(const LayerId &id, Edit edit) const;

    std::unique_ptr<Impl> m_impl;
};

using CustomLightingSubpropertyPtr = std::shared_ptr<CustomLightingSubproperty>;

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::CustomLightingSubproperty, 1000)

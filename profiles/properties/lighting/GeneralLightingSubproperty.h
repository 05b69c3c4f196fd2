#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingRecordsSerialization.h"

#include <QSet>

#include <cstdint>
#include <memory>
#include <optional>

namespace Profiles {

// One lighting for the whole device. The effect is never Unassigned once the
// model's provider is set; choosing an effect loads that effect's defaults,
// choosing a colour mode that mode's default colours. Every value passes the
// effects' validation before it is kept.
class GeneralLightingSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    // Starts from the provider's default general lighting.
    explicit GeneralLightingSubproperty(LightingDataProviderPtr provider, QObject *parent = nullptr);
    // Without a provider, to be filled from a document or by `clone`; the
    // provider follows through `setDataProvider`.
    explicit GeneralLightingSubproperty(QObject *parent = nullptr);
    ~GeneralLightingSubproperty() override;

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    // No signals. A lighting read without an effect takes the provider's
    // default here, so it never reaches a device.
    void setDataProvider(const LightingDataProviderPtr &provider);
    [[nodiscard]] LightingDataProviderPtr dataProvider() const;

    [[nodiscard]] Lightings::LightingData lightingData() const;
    [[nodiscard]] Lightings::Effect effect() const;
    [[nodiscard]] Lightings::Direction direction() const;
    [[nodiscard]] Lightings::ColorMode colorMode() const;
    [[nodiscard]] Lightings::ColorData colorData() const;
    [[nodiscard]] int speed() const;
    [[nodiscard]] int brightness() const;

    [[nodiscard]] QSet<Lightings::Effect> availableEffects() const;
    [[nodiscard]] QSet<Lightings::Direction> availableDirections() const;
    [[nodiscard]] QSet<Lightings::ColorMode> availableColorModes() const;

    void setEffect(Lightings::Effect effect);
    void setDirection(Lightings::Direction direction);
    // Without colours the provider's default colours of the mode are taken.
    void setColorMode(Lightings::ColorMode mode, const std::optional<Lightings::ColorData> &colorData = std::nullopt);
    void setColorData(const Lightings::ColorData &colorData);
    void setSpeed(int speed);
    void setBrightness(int brightness);
    void setLightingData(const Lightings::LightingData &data);

    // For the document reader only: stores the record without signals.
    void loadLightingData(const Lightings::LightingData &data);

    template <class Archive>
    void save(Archive &archive, std::uint32_t /*version*/) const
    {
        archive(cereal::make_nvp("data", lightingData()));
    }

    template <class Archive>
    void load(Archive &archive, std::uint32_t /*version*/)
    {
        Lightings::LightingData data;
        archive(cereal::make_nvp("data", data));
        loadLightingData(data);
    }

signals:
    void effectChanged();
    void directionChanged();
    void colorDataChanged();
    void colorModeChanged();
    void speedChanged();
    void brightnessChanged();

private:
    struct Impl;
    Impl &impl();
    const Impl &impl() const;

    bool updateEffect(Lightings::Effect effect);
    bool updateDirection(Lightings::Direction direction);
    bool updateColorMode(Lightings::ColorMode mode);
    bool updateColorData(const Lightings::ColorData &colorData);
    bool updateBrightness(int brightness);
    bool updateSpeed(int speed);
    // All six, in signal order; true when any changed.
    bool updateAll(const Lightings::LightingData &data);
    [[nodiscard]] const LightingDataProvider &provider() const;

    std::unique_ptr<Impl> m_impl;
};

using GeneralLightingSubpropertyPtr = std::shared_ptr<GeneralLightingSubproperty>;

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::GeneralLightingSubproperty, 1000)

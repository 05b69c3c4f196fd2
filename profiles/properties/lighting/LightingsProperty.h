#pragma once

#include "profiles/core/PropertyBase.h"
#include "profiles/properties/lighting/CustomLightingSubproperty.h"
#include "profiles/properties/lighting/GeneralLightingSubproperty.h"
#include "profiles/properties/lighting/LightingDataProvider.h"
#include "profiles/properties/lighting/LightingRecords.h"

#include <memory>

namespace Profiles {

// One device model's lighting: on or off, the mode, and both halves, which
// keep their data whatever the mode.
class LightingsSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    // Both halves start from the model's defaults.
    explicit LightingsSubproperty(const std::shared_ptr<LightingDataProvider> &provider, QObject *parent = nullptr);
    // Halves without a provider, to be filled from a document.
    explicit LightingsSubproperty(QObject *parent = nullptr);
    LightingsSubproperty(const LightingsSubproperty &other);
    ~LightingsSubproperty() override;

    [[nodiscard]] bool isEnabled() const;
    void setEnabled(bool enabled);
    [[nodiscard]] Lightings::LightingMode mode() const;
    void setMode(Lightings::LightingMode mode);

    [[nodiscard]] std::shared_ptr<GeneralLightingSubproperty> generalLighting() const;
    [[nodiscard]] std::shared_ptr<CustomLightingSubproperty> customLighting() const;

    // Hands the provider to both halves; no signal.
    void setDataProvider(const std::shared_ptr<LightingDataProvider> &provider);

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void enabledChanged();
    void modeChanged();

private:
    void connectLightingSubproperties();
    void disconnectLightingSubproperties();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// The lighting of every device model a profile has met.
class LightingsProperty : public PropertyBase<LightingsProperty, LightingsSubproperty>
{
    Q_OBJECT

public:
    explicit LightingsProperty(QObject *parent = nullptr);
    ~LightingsProperty() override;

    // The halves are objects of their own and move with their subproperty.
    void handOverTo(QThread *thread) override;

    std::shared_ptr<LightingsSubproperty> makeDefaultSubproperty(const QString &key);
    // A model without a lighting provider here is kept aside.
    bool attachDataProvider(const QString &key, LightingsSubproperty &sub);
};

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::LightingsProperty, 1000)
CEREAL_CLASS_VERSION(Profiles::LightingsSubproperty, 1000)

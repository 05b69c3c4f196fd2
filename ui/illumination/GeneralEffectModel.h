#pragma once

#include "ui/illumination/BaseLightingEffectModel.h"

#include <memory>

namespace Profiles {
class GeneralLightingSubproperty;
}

namespace Ui::Illumination {

// The whole device's effect. Reads come from a cache that follows the
// record's signals; writes go straight to the record, without undo. It
// remembers the colours last seen for each colour type, so that going back to
// a colour mode brings its colours back; choosing an effect forgets them.
class GeneralEffectModel : public BaseLightingEffectModel
{
    Q_OBJECT

public:
    explicit GeneralEffectModel(QObject *parent = nullptr);
    ~GeneralEffectModel() override;

    // Empty detaches: every value goes blank, writes are ignored.
    void setSubproperty(const std::shared_ptr<::Profiles::GeneralLightingSubproperty> &sub);

    [[nodiscard]] LightingEffectsListModel *availableEffectsModel() const override;
    [[nodiscard]] Directions availableDirections() const override;
    [[nodiscard]] ColorModes availableColorModes() const override;
    [[nodiscard]] Effect effect() const override;
    void setEffect(Effect effect) override;
    [[nodiscard]] Direction direction() const override;
    void setDirection(Direction direction) override;
    [[nodiscard]] ColorMode colorMode() const override;
    void setColorMode(ColorMode colorMode) override;
    [[nodiscard]] QColor singleColor() const override;
    void setSingleColor(const QColor &color) override;
    [[nodiscard]] QColor dualColor1() const override;
    void setDualColor1(const QColor &color) override;
    [[nodiscard]] QColor dualColor2() const override;
    void setDualColor2(const QColor &color) override;
    [[nodiscard]] Ui::Gradient gradient() const override;
    void setGradient(const Ui::Gradient &gradient) override;
    [[nodiscard]] int speed() const override;
    void setSpeed(int speed) override;
    [[nodiscard]] int brightness() const override;
    void setBrightness(int brightness) override;

private slots:
    void onEffectChanged();
    void onDirectionChanged();
    void onColorModeChanged();
    void onColorDataChanged();
    void onSpeedChanged();
    void onBrightnessChanged();

private:
    // The record for a write, or null with a warning while detached.
    [[nodiscard]] std::shared_ptr<::Profiles::GeneralLightingSubproperty> writable(const char *what) const;
    [[nodiscard]] std::shared_ptr<::Profiles::GeneralLightingSubproperty> attached() const;
    void refreshAll(const ::Profiles::GeneralLightingSubproperty *sub);
    void refreshAvailableDirections(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshAvailableColorModes(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshEffect(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshDirection(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshColorMode(const ::Profiles::GeneralLightingSubproperty &sub);
    void applyColorData(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshSpeed(const ::Profiles::GeneralLightingSubproperty &sub);
    void refreshBrightness(const ::Profiles::GeneralLightingSubproperty &sub);
    void blankUnknownColors();
    void pushColor(ColorMode mode, const Ui::ColorVariant &colors);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination

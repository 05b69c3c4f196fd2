#pragma once

#include "ui/illumination/BaseLightingEffectModel.h"

#include <memory>

class QUndoStack;

namespace Profiles {
class CustomLightingSubproperty;
}

namespace Ui::Illumination {

class UndoStackCommandsFactory;

// The effect of one custom layer, for the layer's whole life. Every write is
// one undoable command; the model hears of every change, its own included,
// from the layers' signals for its layer.
class LightingLayerModel : public BaseLightingEffectModel
{
    Q_OBJECT

public:
    LightingLayerModel(const std::shared_ptr<UndoStackCommandsFactory> &factory,
                       const std::shared_ptr<QUndoStack> &undoStack,
                       const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub, const LayerId &id,
                       QObject *parent = nullptr);
    ~LightingLayerModel() override;

    [[nodiscard]] LayerId layerId() const;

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
    void onEffectChanged(Ui::Illumination::LayerId id);
    void onDirectionChanged(Ui::Illumination::LayerId id);
    void onColorModeChanged(Ui::Illumination::LayerId id);
    void onColorDataChanged(Ui::Illumination::LayerId id);
    void onSpeedChanged(Ui::Illumination::LayerId id);
    void onBrightnessChanged(Ui::Illumination::LayerId id);
    void onAssignmentsChanged(Ui::Illumination::LayerId id);

private:
    // The layers while they still hold this layer; null otherwise.
    [[nodiscard]] std::shared_ptr<::Profiles::CustomLightingSubproperty> layers() const;
    [[nodiscard]] std::shared_ptr<::Profiles::CustomLightingSubproperty> editable(const char *what) const;
    template <class Command, class Value>
    void push(const std::shared_ptr<::Profiles::CustomLightingSubproperty> &sub, const Value &value);
    void pushColor(ColorMode mode, const Ui::ColorVariant &colors);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination

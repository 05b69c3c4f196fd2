#pragma once

#include "ui/coloreditors/ColorVariant.h"
#include "ui/illumination/LightingEffectsListModel.h"
#include "ui/illumination/LightingEnums.h"

#include <QColor>
#include <QObject>

namespace Ui::Illumination {

// One editable effect: the whole device's or one custom layer's. A colour is
// written only in its own colour mode (single colour in SingleColor, the two
// dual colours in DualColor, the gradient in Gradient).
class BaseLightingEffectModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ui::Illumination::LightingEffectsListModel *availableEffectsModel READ availableEffectsModel CONSTANT
                   FINAL)
    Q_PROPERTY(Ui::Illumination::Directions availableDirections READ availableDirections NOTIFY
                   availableDirectionsChanged FINAL)
    Q_PROPERTY(Ui::Illumination::ColorModes availableColorModes READ availableColorModes NOTIFY
                   availableColorModesChanged FINAL)
    Q_PROPERTY(Ui::Illumination::Effect effect READ effect WRITE setEffect NOTIFY effectChanged FINAL)
    Q_PROPERTY(Ui::Illumination::Direction direction READ direction WRITE setDirection NOTIFY directionChanged FINAL)
    Q_PROPERTY(Ui::Illumination::ColorMode colorMode READ colorMode WRITE setColorMode NOTIFY colorModeChanged FINAL)
    Q_PROPERTY(QColor singleColor READ singleColor WRITE setSingleColor NOTIFY singleColorChanged FINAL)
    Q_PROPERTY(QColor dualColor1 READ dualColor1 WRITE setDualColor1 NOTIFY dualColor1Changed FINAL)
    Q_PROPERTY(QColor dualColor2 READ dualColor2 WRITE setDualColor2 NOTIFY dualColor2Changed FINAL)
    Q_PROPERTY(Ui::Gradient gradient READ gradient WRITE setGradient NOTIFY gradientChanged FINAL)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY speedChanged FINAL)
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged FINAL)

public:
    explicit BaseLightingEffectModel(QObject *parent = nullptr);
    ~BaseLightingEffectModel() override;

    [[nodiscard]] virtual LightingEffectsListModel *availableEffectsModel() const = 0;
    [[nodiscard]] virtual Directions availableDirections() const = 0;
    [[nodiscard]] virtual ColorModes availableColorModes() const = 0;
    [[nodiscard]] virtual Effect effect() const = 0;
    virtual void setEffect(Effect effect) = 0;
    [[nodiscard]] virtual Direction direction() const = 0;
    virtual void setDirection(Direction direction) = 0;
    [[nodiscard]] virtual ColorMode colorMode() const = 0;
    virtual void setColorMode(ColorMode colorMode) = 0;
    [[nodiscard]] virtual QColor singleColor() const = 0;
    virtual void setSingleColor(const QColor &color) = 0;
    [[nodiscard]] virtual QColor dualColor1() const = 0;
    virtual void setDualColor1(const QColor &color) = 0;
    [[nodiscard]] virtual QColor dualColor2() const = 0;
    virtual void setDualColor2(const QColor &color) = 0;
    [[nodiscard]] virtual Ui::Gradient gradient() const = 0;
    virtual void setGradient(const Ui::Gradient &gradient) = 0;
    [[nodiscard]] virtual int speed() const = 0;
    virtual void setSpeed(int speed) = 0;
    [[nodiscard]] virtual int brightness() const = 0;
    virtual void setBrightness(int brightness) = 0;

signals:
    void availableDirectionsChanged();
    void availableColorModesChanged();
    void effectChanged();
    void directionChanged();
    void colorModeChanged();
    void singleColorChanged();
    void dualColor1Changed();
    void dualColor2Changed();
    void gradientChanged();
    void speedChanged();
    void brightnessChanged();
};

} // namespace Ui::Illumination

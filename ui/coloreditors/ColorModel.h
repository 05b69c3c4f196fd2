#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

namespace Ui {

// The one colour a colour picker edits, as RGB, HSL, HSB and a hexadecimal
// name at once. The HSL and HSB forms keep their own hue and saturation, so
// dragging through grey, black or white gives the hue back. Always opaque.
// Writes outside a component's range or of an invalid colour come from QML:
// they are refused with a warning.
class ColorModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(int hslHue READ hslHue WRITE setHslHue NOTIFY hslHueChanged FINAL)
    Q_PROPERTY(int hslSaturation READ hslSaturation WRITE setHslSaturation NOTIFY hslSaturationChanged FINAL)
    Q_PROPERTY(int lightness READ lightness WRITE setLightness NOTIFY lightnessChanged FINAL)
    Q_PROPERTY(int hsbHue READ hsbHue WRITE setHsbHue NOTIFY hsbHueChanged FINAL)
    Q_PROPERTY(int hsbSaturation READ hsbSaturation WRITE setHsbSaturation NOTIFY hsbSaturationChanged FINAL)
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged FINAL)
    Q_PROPERTY(int red READ red WRITE setRed NOTIFY redChanged FINAL)
    Q_PROPERTY(int green READ green WRITE setGreen NOTIFY greenChanged FINAL)
    Q_PROPERTY(int blue READ blue WRITE setBlue NOTIFY blueChanged FINAL)
    Q_PROPERTY(QString hexName READ hexName WRITE setHexName NOTIFY hexNameChanged FINAL)

public:
    explicit ColorModel(QObject *parent = nullptr);
    ~ColorModel() override;

    [[nodiscard]] QColor color() const;
    void setColor(const QColor &value);
    [[nodiscard]] int hslHue() const;
    void setHslHue(int value);
    [[nodiscard]] int hslSaturation() const;
    void setHslSaturation(int value);
    [[nodiscard]] int lightness() const;
    void setLightness(int value);
    [[nodiscard]] int hsbHue() const;
    void setHsbHue(int value);
    [[nodiscard]] int hsbSaturation() const;
    void setHsbSaturation(int value);
    [[nodiscard]] int brightness() const;
    void setBrightness(int value);
    [[nodiscard]] int red() const;
    void setRed(int value);
    [[nodiscard]] int green() const;
    void setGreen(int value);
    [[nodiscard]] int blue() const;
    void setBlue(int value);
    [[nodiscard]] QString hexName() const;
    void setHexName(const QString &value);

signals:
    void colorChanged(QColor color);
    void hslHueChanged(int value);
    void hsbHueChanged(int value);
    void hslSaturationChanged(int value);
    void hsbSaturationChanged(int value);
    void lightnessChanged(int value);
    void brightnessChanged(int value);
    void redChanged(int value);
    void greenChanged(int value);
    void blueChanged(int value);
    void hexNameChanged(QString name);

private:
    struct Impl;

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    bool updateRgb(const QColor &color);
    bool updateHsl(const QColor &color);
    bool updateHsb(const QColor &color);
    // One component written: the other forms follow its colour.
    void writeComponent(const QColor &color);
    void announceColor();

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

#include "ui/coloreditors/ColorModel.h"

#include "foundation/Logging.h"

#include <cstdint>

NV_LOGGING_CATEGORY(lcColorModel, "ui.color_editors.color_model")

namespace Ui {

struct ColorModel::Impl
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint16_t hslHue = 0;
    std::uint8_t hslSaturation = 0;
    std::uint8_t lightness = 0;
    std::uint16_t hsbHue = 0;
    std::uint8_t hsbSaturation = 0;
    std::uint8_t brightness = 0;
};

namespace {

constexpr int hueLimit = 360;
constexpr int componentLimit = 256;

bool inRange(int value, int limit, const char *name)
{
    if (value >= 0 && value < limit)
        return true;
    qCWarning(lcColorModel).nospace() << "Refused " << name << " " << value << ": outside 0.." << limit - 1;
    return false;
}

// Stores `value` into `stored`; true when it differed, after `changed` was told.
template<typename Stored, typename Signal>
bool store(Stored &stored, int value, ColorModel *model, Signal changed)
{
    if (int(stored) == value)
        return false;
    stored = Stored(value);
    (model->*changed)(value);
    return true;
}

int nonNegative(int value)
{
    return value < 0 ? 0 : value;
}

} // namespace

ColorModel::ColorModel(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

ColorModel::~ColorModel() = default;

QColor ColorModel::color() const
{
    return QColor::fromRgb(impl()->red, impl()->green, impl()->blue, 255);
}

void ColorModel::setColor(const QColor &value)
{
    if (!value.isValid()) {
        qCWarning(lcColorModel) << "Refused an invalid color.";
        return;
    }
    if (!updateRgb(value))
        return;
    updateHsl(value);
    updateHsb(value);
    announceColor();
}

int ColorModel::hslHue() const
{
    return impl()->hslHue;
}

void ColorModel::setHslHue(int value)
{
    if (!inRange(value, hueLimit, "hslHue") || value == impl()->hslHue)
        return;
    writeComponent(QColor::fromHsl(value, impl()->hslSaturation, impl()->lightness));
}

int ColorModel::hslSaturation() const
{
    return impl()->hslSaturation;
}

void ColorModel::setHslSaturation(int value)
{
    if (!inRange(value, componentLimit, "hslSaturation") || value == impl()->hslSaturation)
        return;
    writeComponent(QColor::fromHsl(impl()->hslHue, value, impl()->lightness));
}

int ColorModel::lightness() const
{
    return impl()->lightness;
}

void ColorModel::setLightness(int value)
{
    if (!inRange(value, componentLimit, "lightness") || value == impl()->lightness)
        return;
    writeComponent(QColor::fromHsl(impl()->hslHue, impl()->hslSaturation, value));
}

int ColorModel::hsbHue() const
{
    return impl()->hsbHue;
}

void ColorModel::setHsbHue(int value)
{
    if (!inRange(value, hueLimit, "hsbHue") || value == impl()->hsbHue)
        return;
    writeComponent(QColor::fromHsv(value, impl()->hsbSaturation, impl()->brightness));
}

int ColorModel::hsbSaturation() const
{
    return impl()->hsbSaturation;
}

void ColorModel::setHsbSaturation(int value)
{
    if (!inRange(value, componentLimit, "hsbSaturation") || value == impl()->hsbSaturation)
        return;
    writeComponent(QColor::fromHsv(impl()->hsbHue, value, impl()->brightness));
}

int ColorModel::brightness() const
{
    return impl()->brightness;
}

void ColorModel::setBrightness(int value)
{
    if (!inRange(value, componentLimit, "brightness") || value == impl()->brightness)
        return;
    writeComponent(QColor::fromHsv(impl()->hsbHue, impl()->hsbSaturation, value));
}

int ColorModel::red() const
{
    return impl()->red;
}

void ColorModel::setRed(int value)
{
    if (!inRange(value, componentLimit, "red") || value == impl()->red)
        return;
    writeComponent(QColor::fromRgb(value, impl()->green, impl()->blue));
}

int ColorModel::green() const
{
    return impl()->green;
}

void ColorModel::setGreen(int value)
{
    if (!inRange(value, componentLimit, "green") || value == impl()->green)
        return;
    writeComponent(QColor::fromRgb(impl()->red, value, impl()->blue));
}

int ColorModel::blue() const
{
    return impl()->blue;
}

void ColorModel::setBlue(int value)
{
    if (!inRange(value, componentLimit, "blue") || value == impl()->blue)
        return;
    writeComponent(QColor::fromRgb(impl()->red, impl()->green, value));
}

QString ColorModel::hexName() const
{
    return color().name(QColor::HexRgb).toUpper();
}

void ColorModel::setHexName(const QString &value)
{
    const QColor parsed(value);
    if (!parsed.isValid()) {
        qCWarning(lcColorModel) << "Refused the color name" << value;
        return;
    }
    setColor(parsed);
}

bool ColorModel::updateRgb(const QColor &color)
{
    const QColor rgb = color.toRgb();
    bool changed = store(impl()->red, rgb.red(), this, &ColorModel::redChanged);
    changed |= store(impl()->green, rgb.green(), this, &ColorModel::greenChanged);
    changed |= store(impl()->blue, rgb.blue(), this, &ColorModel::blueChanged);
    return changed;
}

bool ColorModel::updateHsl(const QColor &color)
{
    const QColor hsl = color.toHsl();
    bool changed = store(impl()->hslHue, nonNegative(hsl.hslHue()), this, &ColorModel::hslHueChanged);
    changed |= store(impl()->hslSaturation, nonNegative(hsl.hslSaturation()), this,
                     &ColorModel::hslSaturationChanged);
    changed |= store(impl()->lightness, hsl.lightness(), this, &ColorModel::lightnessChanged);
    return changed;
}

bool ColorModel::updateHsb(const QColor &color)
{
    const QColor hsv = color.toHsv();
    bool changed = store(impl()->hsbHue, nonNegative(hsv.hsvHue()), this, &ColorModel::hsbHueChanged);
    changed |= store(impl()->hsbSaturation, nonNegative(hsv.hsvSaturation()), this,
                     &ColorModel::hsbSaturationChanged);
    changed |= store(impl()->brightness, hsv.value(), this, &ColorModel::brightnessChanged);
    return changed;
}

void ColorModel::writeComponent(const QColor &color)
{
    updateHsl(color);
    updateHsb(color);
    if (updateRgb(color))
        announceColor();
}

void ColorModel::announceColor()
{
    emit colorChanged(color());
    emit hexNameChanged(hexName());
}

} // namespace Ui

#include "protocol/values/ArgbDeviceTypes.h"

#include "foundation/Logging.h"

#include <QStringList>

namespace Tandem {

NV_LOGGING_CATEGORY(lcArgbDeviceTypes, "tandem.argb_device_types")

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_ChannelMode,
    {TD_ArgbDevice_ChannelMode_Disabled, "Disabled"},
    {TD_ArgbDevice_ChannelMode_Effect, "Effect"},
    {TD_ArgbDevice_ChannelMode_Realtime, "Realtime"})

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_ColorComponentsOrder,
    {TD_ArgbDevice_ColorComponentsOrder_RGB, "RGB"},
    {TD_ArgbDevice_ColorComponentsOrder_RBG, "RBG"},
    {TD_ArgbDevice_ColorComponentsOrder_GRB, "GRB"},
    {TD_ArgbDevice_ColorComponentsOrder_GBR, "GBR"},
    {TD_ArgbDevice_ColorComponentsOrder_BRG, "BRG"},
    {TD_ArgbDevice_ColorComponentsOrder_BGR, "BGR"})

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_ColorMode,
    {TD_ArgbDevice_ColorMode_SingleColor, "SingleColor"},
    {TD_ArgbDevice_ColorMode_DualColors, "DualColors"},
    {TD_ArgbDevice_ColorMode_Gradient, "Gradient"})

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_EffectDirection,
    {TD_ArgbDevice_EffectDirection_Up, "Up"},
    {TD_ArgbDevice_EffectDirection_Down, "Down"},
    {TD_ArgbDevice_EffectDirection_Left, "Left"},
    {TD_ArgbDevice_EffectDirection_Right, "Right"},
    {TD_ArgbDevice_EffectDirection_Clockwise, "Clockwise"},
    {TD_ArgbDevice_EffectDirection_CounterClockwise, "CounterClockwise"})

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_EffectType,
    {TD_ArgbDevice_EffectType_Static, "Static"},
    {TD_ArgbDevice_EffectType_ColorWave, "ColorWave"},
    {TD_ArgbDevice_EffectType_Tornado, "Tornado"},
    {TD_ArgbDevice_EffectType_Breathing, "Breathing"},
    {TD_ArgbDevice_EffectType_Sensor, "Sensor"})

TANDEM_DEFINE_ENUM_NAMES(TD_ArgbDevice_CommandType,
    {TD_ArgbDevice_CommandType_Commit, "Commit"},
    {TD_ArgbDevice_CommandType_SetColors, "SetColors"},
    {TD_ArgbDevice_CommandType_SetRangeColor, "SetRangeColor"},
    {TD_ArgbDevice_CommandType_SetColor, "SetColor"})

namespace ArgbDevice {

QString colorToString(const Color &color)
{
    const auto hex = [](uint8_t component) {
        return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0'));
    };
    return QStringLiteral("{R:%1;G:%2;B:%3}").arg(hex(color.R), hex(color.G), hex(color.B));
}

namespace {

QString commandText(const CommitCommand &)
{
    return QStringLiteral("Commit{}");
}

QString commandText(const ColorCommand &command)
{
    return QStringLiteral("ColorCommand{ledId:%1; color:%2}")
        .arg(QString::number(command.ledId), colorToString(command.color));
}

QString commandText(const ColorsCommand &command)
{
    QStringList colors;
    colors.reserve(command.colors.size());
    for (const Color &color : command.colors)
        colors.append(colorToString(color));
    return QStringLiteral("ColorsCommand{firstLedId:%1; ledsCount:%2; colors:%3}")
        .arg(QString::number(command.firstLedId), QString::number(command.colors.size()),
             colors.join(QLatin1Char(',')));
}

QString commandText(const RangeColorCommand &command)
{
    return QStringLiteral("RangeColorsCommand{firstLedId:%1; lastLedId:%2; color:%3}")
        .arg(QString::number(command.firstLedId), QString::number(command.lastLedId),
             colorToString(command.color));
}

} // namespace

QString commandToString(const Command &command)
{
    return std::visit([](const auto &record) { return commandText(record); }, command);
}

} // namespace ArgbDevice
} // namespace Tandem

#include "profiles/webimport/WebConversions.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QDebug>
#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcWebConversions, "web_profiles.lightings")

namespace WebProfiles {

namespace {

template <typename Web, typename Program>
Program convert(const ConversionRows<Web, Program> &rows, Web value)
{
    // Built on first use; function-local statics are thread-safe.
    static const QHash<Web, Program> map = [&rows] {
        QHash<Web, Program> table;
        table.reserve(rows.size());
        for (const auto &[web, program] : rows)
            table.insert(web, program);
        return table;
    }();
    const auto found = map.constFind(value);
    NV_ASSERT(found != map.cend(), QString::number(int(value)) + QStringLiteral(" not found"));
    return found.value();
}

} // namespace

namespace KeyBindings {

namespace B = DeviceProtocol::Bindings;
using K = DeviceKey::Id;

const ConversionRows<FKey, DeviceKey::Id> &fKeyRows()
{
    static const ConversionRows<FKey, DeviceKey::Id> rows {
        {FKey::F1, K::Key_F1},   {FKey::F2, K::Key_F2},   {FKey::F3, K::Key_F3},   {FKey::F4, K::Key_F4},
        {FKey::F5, K::Key_F5},   {FKey::F6, K::Key_F6},   {FKey::F7, K::Key_F7},   {FKey::F8, K::Key_F8},
        {FKey::F9, K::Key_F9},   {FKey::F10, K::Key_F10}, {FKey::F11, K::Key_F11}, {FKey::F12, K::Key_F12},
        {FKey::F13, K::Key_F13}, {FKey::F14, K::Key_F14}, {FKey::F15, K::Key_F15}, {FKey::F16, K::Key_F16},
        {FKey::F17, K::Key_F17}, {FKey::F18, K::Key_F18}, {FKey::F19, K::Key_F19}, {FKey::F20, K::Key_F20},
        {FKey::F21, K::Key_F21}, {FKey::F22, K::Key_F22}, {FKey::F23, K::Key_F23}, {FKey::F24, K::Key_F24},
    };
    return rows;
}

// Same names, other bit positions.
const ConversionRows<ModifiersFlag, B::ModifiersFlag> &modifiersFlagRows()
{
    static const ConversionRows<ModifiersFlag, B::ModifiersFlag> rows {
        {ModifiersFlag::LeftControl, B::ModifiersFlag::LeftControl},
        {ModifiersFlag::LeftShift, B::ModifiersFlag::LeftShift},
        {ModifiersFlag::LeftAlt, B::ModifiersFlag::LeftAlt},
        {ModifiersFlag::LeftGui, B::ModifiersFlag::LeftGui},
        {ModifiersFlag::RightControl, B::ModifiersFlag::RightControl},
        {ModifiersFlag::RightShift, B::ModifiersFlag::RightShift},
        {ModifiersFlag::RightAlt, B::ModifiersFlag::RightAlt},
        {ModifiersFlag::RightGui, B::ModifiersFlag::RightGui},
    };
    return rows;
}

const ConversionRows<MediaAction, B::MediaAction> &mediaActionRows()
{
    static const ConversionRows<MediaAction, B::MediaAction> rows {
        {MediaAction::IncreaseVolume, B::MediaAction::IncreaseVolume},
        {MediaAction::DecreaseVolume, B::MediaAction::DecreaseVolume},
        {MediaAction::Mute, B::MediaAction::Mute},
        {MediaAction::MicMute, B::MediaAction::MicMute},
        {MediaAction::NextTrack, B::MediaAction::NextTrack},
        {MediaAction::PrevTrack, B::MediaAction::PrevTrack},
        {MediaAction::PlayPause, B::MediaAction::PlayPause},
        {MediaAction::Stop, B::MediaAction::Stop},
        {MediaAction::LaunchVolume, B::MediaAction::LaunchVolume},
        {MediaAction::SpecificSound, B::MediaAction::SpecificSound},
    };
    return rows;
}

const ConversionRows<MouseButtonAction, B::MouseButtonAction> &mouseButtonActionRows()
{
    static const ConversionRows<MouseButtonAction, B::MouseButtonAction> rows {
        {MouseButtonAction::LeftBtn, B::MouseButtonAction::LeftBtn},
        {MouseButtonAction::RightBtn, B::MouseButtonAction::RightBtn},
        {MouseButtonAction::MiddleBtn, B::MouseButtonAction::MiddleBtn},
        {MouseButtonAction::Forward, B::MouseButtonAction::Forward},
        {MouseButtonAction::Backward, B::MouseButtonAction::Backward},
    };
    return rows;
}

const ConversionRows<MouseScrollAction, B::MouseScrollAction> &mouseScrollActionRows()
{
    static const ConversionRows<MouseScrollAction, B::MouseScrollAction> rows {
        {MouseScrollAction::ScrollUp, B::MouseScrollAction::ScrollUp},
        {MouseScrollAction::ScrollDown, B::MouseScrollAction::ScrollDown},
        {MouseScrollAction::ScrollLeft, B::MouseScrollAction::ScrollLeft},
        {MouseScrollAction::ScrollRight, B::MouseScrollAction::ScrollRight},
    };
    return rows;
}

const ConversionRows<Layer, B::BindingLayer> &layerRows()
{
    static const ConversionRows<Layer, B::BindingLayer> rows {
        {Layer::Common, B::BindingLayer::Common},
        {Layer::Fn1, B::BindingLayer::Fn1},
    };
    return rows;
}

DeviceKey::Id toDeviceKey(FKey key)
{
    return convert(fKeyRows(), key);
}

B::ModifiersFlag toModifiersFlag(ModifiersFlag flag)
{
    return convert(modifiersFlagRows(), flag);
}

B::MediaAction toMediaAction(MediaAction action)
{
    return convert(mediaActionRows(), action);
}

B::MouseButtonAction toMouseButtonAction(MouseButtonAction action)
{
    return convert(mouseButtonActionRows(), action);
}

B::MouseScrollAction toMouseScrollAction(MouseScrollAction action)
{
    return convert(mouseScrollActionRows(), action);
}

B::BindingLayer toBindingLayer(Layer layer)
{
    return convert(layerRows(), layer);
}

} // namespace KeyBindings

namespace Lightings {

namespace L = DeviceProtocol::Lightings;
namespace P = Profiles::Lightings;

// Only the general lighting is imported.
const ConversionRows<LightingMode, P::LightingMode> &lightingModeRows()
{
    static const ConversionRows<LightingMode, P::LightingMode> rows {
        {LightingMode::General, P::LightingMode::General},
    };
    return rows;
}

// The web side starts at 0 and has no unknown mode.
const ConversionRows<ColorMode, P::ColorMode> &colorModeRows()
{
    static const ConversionRows<ColorMode, P::ColorMode> rows {
        {ColorMode::SingleColor, P::ColorMode::SingleColor},
        {ColorMode::DualColor, P::ColorMode::DualColor},
        {ColorMode::Gradient, P::ColorMode::Gradient},
    };
    return rows;
}

// The web side starts at 0 and has no unassigned effect.
const ConversionRows<Effect, L::LightingEffect> &effectRows()
{
    static const ConversionRows<Effect, L::LightingEffect> rows {
        {Effect::Static, L::LightingEffect::Static},
        {Effect::ColorWave, L::LightingEffect::ColorWave},
        {Effect::Tornado, L::LightingEffect::Tornado},
        {Effect::Breathing, L::LightingEffect::Breathing},
        {Effect::Reactive, L::LightingEffect::Reactive},
        {Effect::Matrix, L::LightingEffect::Matrix},
    };
    return rows;
}

const ConversionRows<Direction, L::LightingDirection> &directionRows()
{
    static const ConversionRows<Direction, L::LightingDirection> rows {
        {Direction::Up, L::LightingDirection::Up},
        {Direction::Down, L::LightingDirection::Down},
        {Direction::Left, L::LightingDirection::Left},
        {Direction::Right, L::LightingDirection::Right},
        {Direction::Clockwise, L::LightingDirection::Clockwise},
        {Direction::Counterclockwise, L::LightingDirection::Counterclockwise},
    };
    return rows;
}

P::LightingMode toLightingMode(LightingMode mode)
{
    return convert(lightingModeRows(), mode);
}

P::ColorMode toColorMode(ColorMode mode)
{
    return convert(colorModeRows(), mode);
}

L::LightingEffect toEffect(Effect effect)
{
    return convert(effectRows(), effect);
}

L::LightingDirection toDirection(Direction direction)
{
    return convert(directionRows(), direction);
}

} // namespace Lightings

namespace MediaDock {

using DeviceClockMode = DeviceProtocol::MediaDockModule::ClockMode;

// The web side starts at 1.
const ConversionRows<ScreensaverMode, Profiles::MediaDock::ScreensaverMode> &screensaverModeRows()
{
    static const ConversionRows<ScreensaverMode, Profiles::MediaDock::ScreensaverMode> rows {
        {ScreensaverMode::Clock, Profiles::MediaDock::ScreensaverMode::Clock},
        {ScreensaverMode::Image, Profiles::MediaDock::ScreensaverMode::Image},
    };
    return rows;
}

Profiles::MediaDock::ScreensaverMode toScreensaverMode(ScreensaverMode mode)
{
    return convert(screensaverModeRows(), mode);
}

const ConversionRows<ClockMode, DeviceClockMode> &clockModeRows()
{
    static const ConversionRows<ClockMode, DeviceClockMode> rows {
        {ClockMode::Clock12h, DeviceClockMode::Clock12h},
        {ClockMode::Clock24h, DeviceClockMode::Clock24h},
    };
    return rows;
}

DeviceClockMode toClockMode(ClockMode mode)
{
    return convert(clockModeRows(), mode);
}

} // namespace MediaDock

} // namespace WebProfiles

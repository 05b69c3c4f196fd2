#include "keys/names/NamesProvider.h"

#include "keys/names/KeyNames.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QMetaEnum>

#include <iterator>

NV_LOGGING_CATEGORY(lcNamesProvider, "profiles.key_binding.names_provider")

namespace Profiles::KeyBindings {

using namespace DeviceProtocol::Bindings;

namespace {

// Source texts indexed by enumerator value; spelt out in full so that the
// extraction of the catalogues finds them.
constexpr const char *FunctionTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Default"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Standard Key"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Media"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Mouse"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Open File / Start Application"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Open Folder"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Open URL"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Windows Shortcut"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Profile"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Backlight"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Macro"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Disable"),
};
constexpr const char *MediaTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Increase Volume"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Decrease Volume"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Mute"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Mic Mute"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Next Track"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Prev Track"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Play/Pause"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Stop"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Launch Volume Mixer"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Select Audio Output Device"),
};
constexpr const char *MouseButtonTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Left Button"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Right Button"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Middle Button"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Forward"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Backward"),
};
constexpr const char *MouseScrollTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Scroll Up"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Scroll Down"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Scroll Left"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Scroll Right"),
};
constexpr const char *ShortcutTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "File Explorer"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Calculator"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Task Manager"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Lock PC"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Shut Down PC"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Sleep PC"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Hibernate PC"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Snipping Tool"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Notepad"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Paint"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Airplane Mode"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Xbox Game Bar"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "System Settings"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Refresh"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Tabbing App"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Close App"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Copy"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Paste"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Cut"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Browser"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Mail"),
};
constexpr const char *ProfileTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Select Profile"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Next Profile"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Prev Profile"),
};
constexpr const char *BacklightTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Next Effect"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Prev Effect"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Increase Brightness"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Decrease Brightness"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Select Effect"),
};
constexpr const char *EffectTexts[] = {
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "None"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Static"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Color Wave"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Tornado"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Breathing"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Reactive"),
    QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", "Matrix"),
};

template<typename E, std::size_t N>
QString translated(const char *const (&texts)[N], E value)
{
    const auto index = static_cast<qint64>(value);
    if (index < 0 || index >= qint64(N)) {
        qCWarning(lcNamesProvider).nospace() << "No name for " << QMetaEnum::fromType<E>().enumName() << " value "
                                             << index;
        return {};
    }
    return NamesProvider::tr(texts[index]);
}

QString withDetail(BindingFunction function, const QString &detail)
{
    return NamesProvider::bindingFunctionName(function) + QStringLiteral(": ") + detail;
}

} // namespace

QString NamesProvider::bindingFunctionName(BindingFunction function)
{
    return translated(FunctionTexts, function);
}

QString NamesProvider::mediaActionName(MediaAction action)
{
    return translated(MediaTexts, action);
}

QString NamesProvider::mouseButtonActionName(MouseButtonAction action)
{
    return translated(MouseButtonTexts, action);
}

QString NamesProvider::mouseScrollActionName(MouseScrollAction action)
{
    return translated(MouseScrollTexts, action);
}

QString NamesProvider::windowsShortcutActionName(WindowsShortcutAction action)
{
    return translated(ShortcutTexts, action);
}

QString NamesProvider::profileActionName(ProfileAction action)
{
    return translated(ProfileTexts, action);
}

QString NamesProvider::backlightActionName(BacklightAction action)
{
    return translated(BacklightTexts, action);
}

QString NamesProvider::backlightEffectName(BacklightEffect effect)
{
    return translated(EffectTexts, effect);
}

QString NamesProvider::bindingName(const Binding &binding, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    const BindingFunction function = bindingFunction(binding);
    switch (function) {
    case BindingFunction::Default:
        return {};
    case BindingFunction::StandardKey:
        if (const auto *impl = std::get_if<StandardKeyBinding>(&binding.impl))
            return withDetail(function, DeviceKey::layoutDescription(impl->key, layout));
        if (const auto *impl = std::get_if<SpecialKeyBinding>(&binding.impl))
            return withDetail(function, QString(impl->key));
        NV_ASSERT(false, QStringLiteral("Unsupported binding impl for StandardKey function."));
        break;
    case BindingFunction::Media: {
        const auto *impl = std::get_if<MediaBinding>(&binding.impl);
        NV_ASSERT(impl, QStringLiteral("Unsupported binding impl for Media function."));
        return withDetail(function, mediaActionName(impl->action));
    }
    case BindingFunction::Mouse:
        if (const auto *impl = std::get_if<MouseButtonBinding>(&binding.impl))
            return withDetail(function, mouseButtonActionName(impl->action));
        if (const auto *impl = std::get_if<MouseScrollBinding>(&binding.impl))
            return withDetail(function, mouseScrollActionName(impl->action));
        NV_ASSERT(false, QStringLiteral("Unsupported binding impl for Mouse function."));
        break;
    case BindingFunction::WindowsShortcut: {
        const auto *impl = std::get_if<WindowsShortcutBinding>(&binding.impl);
        NV_ASSERT(impl, QStringLiteral("Unsupported binding impl for WindowsShortcut function."));
        return withDetail(function, windowsShortcutActionName(impl->action));
    }
    case BindingFunction::Profile: {
        const auto *impl = std::get_if<ProfileBinding>(&binding.impl);
        NV_ASSERT(impl, QStringLiteral("Unsupported binding impl for Profile function."));
        return withDetail(function, profileActionName(impl->action));
    }
    case BindingFunction::Backlight: {
        const auto *impl = std::get_if<BacklightBinding>(&binding.impl);
        NV_ASSERT(impl, QStringLiteral("Unsupported binding impl for Backlight function."));
        return withDetail(function, backlightActionName(impl->action));
    }
    case BindingFunction::OpenFile:
    case BindingFunction::OpenFolder:
    case BindingFunction::OpenBrowser:
    case BindingFunction::Macro:
    case BindingFunction::Disable:
        return bindingFunctionName(function);
    }
    NV_ASSERT(false, QString());
    return {};
}

} // namespace Profiles::KeyBindings

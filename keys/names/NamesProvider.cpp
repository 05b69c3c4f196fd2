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

#define NAME(text) QT_TRANSLATE_NOOP("Profiles::KeyBindings::NamesProvider", text)

// Source texts indexed by enumerator value.
constexpr const char *FunctionTexts[] = {
    NAME("Default"), NAME("Standard Key"), NAME("Media"), NAME("Mouse"),
    NAME("Open File / Start Application"), NAME("Open Folder"), NAME("Open URL"), NAME("Windows Shortcut"),
    NAME("Profile"), NAME("Backlight"), NAME("Macro"), NAME("Disable"),
};
constexpr const char *MediaTexts[] = {
    NAME("None"), NAME("Increase Volume"), NAME("Decrease Volume"), NAME("Mute"), NAME("Mic Mute"),
    NAME("Next Track"), NAME("Prev Track"), NAME("Play/Pause"), NAME("Stop"), NAME("Launch Volume Mixer"),
    NAME("Select Audio Output Device"),
};
constexpr const char *MouseButtonTexts[] = {
    NAME("None"), NAME("Left Button"), NAME("Right Button"), NAME("Middle Button"), NAME("Forward"), NAME("Backward"),
};
constexpr const char *MouseScrollTexts[] = {
    NAME("None"), NAME("Scroll Up"), NAME("Scroll Down"), NAME("Scroll Left"), NAME("Scroll Right"),
};
constexpr const char *ShortcutTexts[] = {
    NAME("None"), NAME("File Explorer"), NAME("Calculator"), NAME("Task Manager"), NAME("Lock PC"),
    NAME("Shut Down PC"), NAME("Sleep PC"), NAME("Hibernate PC"), NAME("Snipping Tool"), NAME("Notepad"),
    NAME("Paint"), NAME("Airplane Mode"), NAME("Xbox Game Bar"), NAME("System Settings"), NAME("Refresh"),
    NAME("Tabbing App"), NAME("Close App"), NAME("Copy"), NAME("Paste"), NAME("Cut"), NAME("Browser"), NAME("Mail"),
};
constexpr const char *ProfileTexts[] = {
    NAME("None"), NAME("Select Profile"), NAME("Next Profile"), NAME("Prev Profile"),
};
constexpr const char *BacklightTexts[] = {
    NAME("None"), NAME("Next Effect"), NAME("Prev Effect"), NAME("Increase Brightness"),
    NAME("Decrease Brightness"), NAME("Select Effect"),
};
constexpr const char *EffectTexts[] = {
    NAME("None"), NAME("Static"), NAME("Color Wave"), NAME("Tornado"), NAME("Breathing"), NAME("Reactive"),
    NAME("Matrix"),
};

#undef NAME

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

QString NamesProvider::bindingName(const Binding &binding)
{
    const BindingFunction function = bindingFunction(binding);
    switch (function) {
    case BindingFunction::Default:
        return {};
    case BindingFunction::StandardKey:
        if (const auto *impl = std::get_if<StandardKeyBinding>(&binding.impl))
            return withDetail(function, DeviceKey::description(impl->key));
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

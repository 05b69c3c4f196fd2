#include "keys/names/AssetsProvider.h"

#include "keys/names/KeyNames.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QHash>

#include <utility>

NV_LOGGING_CATEGORY(lcAssetsProvider, "profiles.key_binding.assets_provider")

namespace Profiles::KeyBindings {

using namespace DeviceProtocol::Bindings;

namespace {

template<typename E>
using IconTable = QHash<E, QUrl>;

template<typename E, std::size_t N>
IconTable<E> makeTable(const char *folder, const std::pair<E, const char *> (&files)[N])
{
    IconTable<E> table;
    table.reserve(qsizetype(N));
    for (const auto &[value, file] : files)
        table.insert(value, QUrl(QLatin1String(folder) + QLatin1String(file), QUrl::TolerantMode));
    return table;
}

const IconTable<BindingFunction> &functionTable()
{
    static const std::pair<BindingFunction, const char *> files[] = {
        {BindingFunction::Default, "default.svg"},
        {BindingFunction::StandardKey, "standard-keys.svg"},
        {BindingFunction::Media, "media.svg"},
        {BindingFunction::Mouse, "mouse.svg"},
        {BindingFunction::OpenFile, "open-file.svg"},
        {BindingFunction::OpenFolder, "open-folder.svg"},
        {BindingFunction::OpenBrowser, "open-browser.svg"},
        {BindingFunction::WindowsShortcut, "shortcuts.svg"},
        {BindingFunction::Profile, "profile.svg"},
        {BindingFunction::Backlight, "backlight.svg"},
        {BindingFunction::Macro, "macros.svg"},
        {BindingFunction::Disable, "disabled.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/types/", files);
    return table;
}

const IconTable<MediaAction> &mediaTable()
{
    static const std::pair<MediaAction, const char *> files[] = {
        {MediaAction::IncreaseVolume, "volume-up.svg"},
        {MediaAction::DecreaseVolume, "volume-down.svg"},
        {MediaAction::Mute, "mute.svg"},
        {MediaAction::MicMute, "mic-mute.svg"},
        {MediaAction::NextTrack, "next-track.svg"},
        {MediaAction::PrevTrack, "prev-track.svg"},
        {MediaAction::PlayPause, "play-pause.svg"},
        {MediaAction::Stop, "stop.svg"},
        {MediaAction::LaunchVolume, "open-volume-mixer.svg"},
        {MediaAction::SpecificSound, "activate-specific-sound.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/media/", files);
    return table;
}

const IconTable<MouseButtonAction> &mouseButtonTable()
{
    static const std::pair<MouseButtonAction, const char *> files[] = {
        {MouseButtonAction::LeftBtn, "left-button.svg"},
        {MouseButtonAction::RightBtn, "right-button.svg"},
        {MouseButtonAction::MiddleBtn, "mid-button.svg"},
        {MouseButtonAction::Forward, "forward.svg"},
        {MouseButtonAction::Backward, "backward.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/mouse/", files);
    return table;
}

const IconTable<MouseScrollAction> &mouseScrollTable()
{
    static const std::pair<MouseScrollAction, const char *> files[] = {
        {MouseScrollAction::ScrollUp, "scroll-up.svg"},
        {MouseScrollAction::ScrollDown, "scroll-down.svg"},
        {MouseScrollAction::ScrollLeft, "scroll-left.svg"},
        {MouseScrollAction::ScrollRight, "scroll-right.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/mouse/", files);
    return table;
}

const IconTable<WindowsShortcutAction> &shortcutTable()
{
    using A = WindowsShortcutAction;
    static const std::pair<A, const char *> files[] = {
        {A::FileExplorer, "open-file-explorer.svg"},
        {A::Calculator, "calculator.svg"},
        {A::TaskManager, "task-manager.svg"},
        {A::LockPC, "lock-pc.svg"},
        {A::ShutDownPC, "shut-down-pc.svg"},
        {A::SleepPC, "sleep-pc.svg"},
        {A::HibernatePC, "hibernate-pc.svg"},
        {A::SnippingTool, "snipping-tool.svg"},
        {A::Notepad, "notepad.svg"},
        {A::Paint, "paint.svg"},
        {A::AirplaneMode, "airplane-mode.svg"},
        {A::XboxGameBar, "xbox.svg"},
        {A::SystemSettings, "system-settings.svg"},
        {A::Refresh, "refresh.svg"},
        {A::TabbingApp, "tabbing-application.svg"},
        {A::CloseApp, "close-application.svg"},
        {A::Copy, "copy.svg"},
        {A::Paste, "paste.svg"},
        {A::Cut, "cut.svg"},
        {A::InternetBrowser, "run_browser.svg"},
        {A::EmailReader, "mail.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/shortcuts/", files);
    return table;
}

const IconTable<ProfileAction> &profileTable()
{
    static const std::pair<ProfileAction, const char *> files[] = {
        {ProfileAction::SelectSpecific, "select-specific-profile.svg"},
        {ProfileAction::SelectNext, "next.svg"},
        {ProfileAction::SelectPrevious, "previous.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/profile/", files);
    return table;
}

const IconTable<BacklightAction> &backlightTable()
{
    static const std::pair<BacklightAction, const char *> files[] = {
        {BacklightAction::NextEffect, "cycle-next.svg"},
        {BacklightAction::PrevEffect, "cycle-prev.svg"},
        {BacklightAction::IncreaseBrightness, "brightness-plus.svg"},
        {BacklightAction::DecreaseBrightness, "brightness-minus.svg"},
        {BacklightAction::SelectEffect, "select-mode.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/backlight/", files);
    return table;
}

const IconTable<BacklightEffect> &effectTable()
{
    static const std::pair<BacklightEffect, const char *> files[] = {
        {BacklightEffect::Static, "static.svg"},
        {BacklightEffect::ColorWave, "color-wave.svg"},
        {BacklightEffect::Tornado, "tornado.svg"},
        {BacklightEffect::Breathing, "breathing.svg"},
        {BacklightEffect::Reactive, "reactive.svg"},
        {BacklightEffect::Matrix, "matrix.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/illumination_effects/", files);
    return table;
}

const IconTable<DeviceKey::Id> &mouseKeyTable()
{
    using DeviceKey::Id;
    static const std::pair<Id, const char *> files[] = {
        {Id::Key_MouseLeftButton, "left-button.svg"},
        {Id::Key_MouseRightButton, "right-button.svg"},
        {Id::Key_MouseMiddleButton, "mid-button.svg"},
        {Id::Key_MouseForward, "forward.svg"},
        {Id::Key_MouseBackward, "backward.svg"},
        {Id::Key_MouseScrollUp, "scroll-up.svg"},
        {Id::Key_MouseScrollDown, "scroll-down.svg"},
        {Id::Key_MouseScrollLeft, "scroll-left.svg"},
        {Id::Key_MouseScrollRight, "scroll-right.svg"},
        {Id::Key_MouseDPI, "dpi.svg"},
    };
    static const auto table = makeTable("qrc:/qt/qml/Nv/Style/assets/icons/key_binding/mouse/", files);
    return table;
}

template<typename E>
QUrl iconOf(const IconTable<E> &assets, E value)
{
    const auto found = assets.constFind(value);
    NV_ASSERT(found != assets.end(), QString());
    return found.value();
}

// For values from bindings, which stored data can fill with anything.
template<typename E>
QUrl iconOrNone(const IconTable<E> &assets, E value)
{
    return assets.value(value);
}

} // namespace

AssetsProvider::Asset::Asset(const QUrl &icon)
    : type(Type::Icon)
    , value(icon.isEmpty() ? QVariant() : QVariant(icon))
{
}

AssetsProvider::Asset::Asset(const QString &text)
    : type(Type::Text)
    , value(text)
{
}

QUrl AssetsProvider::bindingFunctionIcon(BindingFunction function)
{
    const IconTable<BindingFunction> &data = functionTable();
    const auto found = data.constFind(function);
    NV_ASSERT(found != data.cend(), QString());
    return found.value();
}

QUrl AssetsProvider::mediaActionIcon(MediaAction action)
{
    return iconOf(mediaTable(), action);
}

QUrl AssetsProvider::mouseButtonActionIcon(MouseButtonAction action)
{
    return iconOf(mouseButtonTable(), action);
}

QUrl AssetsProvider::mouseScrollActionIcon(MouseScrollAction action)
{
    return iconOf(mouseScrollTable(), action);
}

QUrl AssetsProvider::windowsShortcutActionIcon(WindowsShortcutAction action)
{
    return iconOf(shortcutTable(), action);
}

QUrl AssetsProvider::profileActionIcon(ProfileAction action)
{
    return iconOf(profileTable(), action);
}

QUrl AssetsProvider::backlightActionIcon(BacklightAction action)
{
    return iconOf(backlightTable(), action);
}

QUrl AssetsProvider::backlightEffectIcon(BacklightEffect effect)
{
    return iconOf(effectTable(), effect);
}

QUrl AssetsProvider::mouseKeyIcon(DeviceKey::Id key)
{
    return mouseKeyTable().value(key);
}

AssetsProvider::Asset AssetsProvider::bindingAsset(const Binding &binding, DeviceProtocol::DeviceLayout::VisualLayout layout)
{
    struct Visitor
    {
        DeviceProtocol::DeviceLayout::VisualLayout layout;
        Asset operator()(const DefaultBinding &) const { return Asset(QUrl()); }
        Asset operator()(const DisabledBinding &) const { return Asset(bindingFunctionIcon(BindingFunction::Disable)); }
        Asset operator()(const StandardKeyBinding &b) const { return Asset(DeviceKey::layoutName(b.key, layout)); }
        Asset operator()(const SpecialKeyBinding &b) const { return Asset(QString(b.key)); }
        Asset operator()(const MediaBinding &b) const { return Asset(iconOrNone(mediaTable(), b.action)); }
        Asset operator()(const MouseButtonBinding &b) const { return Asset(iconOrNone(mouseButtonTable(), b.action)); }
        Asset operator()(const MouseScrollBinding &b) const { return Asset(iconOrNone(mouseScrollTable(), b.action)); }
        Asset operator()(const OpenFileBinding &) const { return Asset(bindingFunctionIcon(BindingFunction::OpenFile)); }
        Asset operator()(const OpenFolderBinding &) const { return Asset(bindingFunctionIcon(BindingFunction::OpenFolder)); }
        Asset operator()(const OpenBrowserBinding &) const { return Asset(bindingFunctionIcon(BindingFunction::OpenBrowser)); }
        Asset operator()(const WindowsShortcutBinding &b) const { return Asset(iconOrNone(shortcutTable(), b.action)); }
        Asset operator()(const ProfileBinding &b) const { return Asset(iconOrNone(profileTable(), b.action)); }
        Asset operator()(const BacklightBinding &b) const
        {
            if (b.action == BacklightAction::SelectEffect)
                return Asset(iconOrNone(effectTable(), b.effect));
            return Asset(iconOrNone(backlightTable(), b.action));
        }
        Asset operator()(const MacroBinding &) const { return Asset(bindingFunctionIcon(BindingFunction::Macro)); }
    };
    return std::visit(Visitor {layout}, binding.impl);
}

} // namespace Profiles::KeyBindings

#include "ui/keybinding/FunctionModelsFactory.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "ui/keybinding/BacklightFunctionModel.h"
#include "ui/keybinding/LinkFunctionModels.h"
#include "ui/keybinding/MacroFunctionModel.h"
#include "ui/keybinding/MediaFunctionModel.h"
#include "ui/keybinding/MouseFunctionModel.h"
#include "ui/keybinding/OsCommandFunctionModel.h"
#include "ui/keybinding/ProfileFunctionModel.h"
#include "ui/keybinding/StandardKeysFunctionModel.h"

NV_STATIC_LOGGING_CATEGORY(lcFactory, "ui.key_binding.model_factory")

namespace Ui::KeyBinding {

using namespace DeviceProtocol::Bindings;

namespace {

QList<MediaAction> mediaActions(DeviceKey::Id key)
{
    using A = MediaAction;
    if (DeviceKey::isDialRotation(key))
        return {A::IncreaseVolume, A::DecreaseVolume};
    QList<MediaAction> actions{A::IncreaseVolume, A::DecreaseVolume, A::Mute,      A::MicMute,
                               A::NextTrack,      A::PrevTrack,      A::PlayPause, A::Stop};
    if (!DeviceKey::isMouseKey(key))
        actions << A::LaunchVolume << A::SpecificSound;
    return actions;
}

QList<BacklightAction> backlightActions(DeviceKey::Id key)
{
    using A = BacklightAction;
    if (DeviceKey::isDialRotation(key))
        return {A::IncreaseBrightness, A::DecreaseBrightness};
    return {A::NextEffect, A::PrevEffect, A::IncreaseBrightness, A::DecreaseBrightness, A::SelectEffect};
}

QList<WindowsShortcutAction> shortcutActions(DeviceKey::Id key)
{
    using A = WindowsShortcutAction;
    // Cut stands before Paste.
    const QList<A> tail{A::Copy, A::Cut, A::Paste, A::InternetBrowser, A::EmailReader};
    QList<A> actions;
    if (DeviceKey::isMouseKey(key)) {
        actions = {A::FileExplorer, A::Calculator,   A::TaskManager,    A::LockPC,     A::ShutDownPC, A::SleepPC,
                   A::SnippingTool, A::XboxGameBar, A::SystemSettings, A::Refresh,    A::TabbingApp, A::CloseApp};
    } else {
        for (int value = int(A::FileExplorer); value <= int(A::CloseApp); ++value)
            actions.append(A(value));
    }
    return actions + tail;
}

} // namespace

struct FunctionModelsFactory::Impl
{
    std::weak_ptr<Ui::Macros::MacroListModel> macros;
    std::weak_ptr<Ui::Profiles::ProfilesListModel> profiles;
    AudioOutputsSourceMaker audioOutputs;
};

FunctionModelsFactory::FunctionModelsFactory(const std::shared_ptr<Ui::Macros::MacroListModel> &macroListModel,
                                             const std::shared_ptr<Ui::Profiles::ProfilesListModel> &profilesListModel,
                                             AudioOutputsSourceMaker audioOutputs)
    : m_impl(std::make_unique<Impl>(Impl{macroListModel, profilesListModel, std::move(audioOutputs)}))
{
}

FunctionModelsFactory::~FunctionModelsFactory() = default;

std::unique_ptr<AbstractFunctionModel> FunctionModelsFactory::createModel(AbstractFunctionModel::Function function,
                                                                          DeviceKey::Id key,
                                                                          DeviceProtocol::DeviceLayout::VisualLayout layout) const
{
    switch (function) {
    case BindingFunction::Default:
    case BindingFunction::Disable:
        return {};
    case BindingFunction::StandardKeys:
        return std::make_unique<StandardKeysFunctionModel>(layout);
    case BindingFunction::Media:
        return std::make_unique<MediaFunctionModel>(
                mediaActions(key), impl().audioOutputs ? impl().audioOutputs() : std::unique_ptr<IAudioOutputsSource>());
    case BindingFunction::Mouse:
        return std::make_unique<MouseFunctionModel>();
    case BindingFunction::OpenFile:
        return std::make_unique<OpenFileFunctionModel>();
    case BindingFunction::OpenFolder:
        return std::make_unique<OpenFolderFunctionModel>();
    case BindingFunction::OpenBrowser:
        return std::make_unique<OpenBrowserFunctionModel>();
    case BindingFunction::WindowsShortcuts:
        return std::make_unique<OsCommandFunctionModel>(shortcutActions(key));
    case BindingFunction::Profile:
        return std::make_unique<ProfileFunctionModel>(impl().profiles.lock());
    case BindingFunction::Backlight:
        return std::make_unique<BacklightFunctionModel>(backlightActions(key));
    case BindingFunction::Macros:
        return std::make_unique<MacroFunctionModel>(impl().macros.lock());
    }
    NV_ASSERT(false, "Unhandled function type.");
    return {};
}

} // namespace Ui::KeyBinding

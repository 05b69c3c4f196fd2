#include "profiles/properties/bindings/KeyBindingDataProvider.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/ids/DeviceKey.h"
#include "profiles/core/MakerLinks.h"
#include "profiles/core/ModelDataRegistry.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcKeyBindingProvider, "profile.key_binding_provider")

namespace Profiles {

using namespace DeviceProtocol::Bindings;
using DeviceKey::Id;
using DeviceManifest::FeatureId;
using KeyBindings::Bindings;
using KeyBindings::KeyLayer;

namespace {

// The start page a numpad's first image key opens.
const QString makerHomePage = MakerLinks::homePage();

Binding media(MediaAction action)
{
    return Binding{MediaBinding{action, {}}};
}

Binding backlight(BacklightAction action)
{
    return Binding{BacklightBinding{action, BacklightEffect::None}};
}

Binding shortcut(WindowsShortcutAction action)
{
    return Binding{WindowsShortcutBinding{action}};
}

const Bindings &fnLayerTable()
{
    static const Bindings table{
        {Id::Key_RightArrow, backlight(BacklightAction::NextEffect)},
        {Id::Key_LeftArrow, backlight(BacklightAction::PrevEffect)},
        {Id::Key_UpArrow, backlight(BacklightAction::IncreaseBrightness)},
        {Id::Key_DownArrow, backlight(BacklightAction::DecreaseBrightness)},
        {Id::Key_PageUp, media(MediaAction::IncreaseVolume)},
        {Id::Key_PageDown, media(MediaAction::DecreaseVolume)},
        {Id::Key_Home, media(MediaAction::Mute)},
        {Id::Key_End, media(MediaAction::NextTrack)},
        {Id::Key_Insert, media(MediaAction::PlayPause)},
        {Id::Key_Delete, media(MediaAction::PrevTrack)},
    };
    return table;
}

const Bindings &numpadTable()
{
    static const Bindings table{
        {Id::Key_NumpadImage0, Binding{OpenBrowserBinding{makerHomePage}}},
        {Id::Key_NumpadImage1, shortcut(WindowsShortcutAction::InternetBrowser)},
        {Id::Key_NumpadImage2, shortcut(WindowsShortcutAction::FileExplorer)},
        {Id::Key_NumpadImage3, shortcut(WindowsShortcutAction::EmailReader)},
        {Id::Key_NumpadImage4, shortcut(WindowsShortcutAction::SnippingTool)},
        {Id::Key_NumpadImage5, shortcut(WindowsShortcutAction::TaskManager)},
        {Id::Key_NumpadImage6, shortcut(WindowsShortcutAction::LockPC)},
        {Id::Key_NumpadImage7, shortcut(WindowsShortcutAction::SleepPC)},
    };
    return table;
}

const Bindings &mediaModuleTable()
{
    static const Bindings table{
        {Id::Key_Mute, media(MediaAction::Mute)},
        {Id::Key_ScanPreviousTrack, media(MediaAction::PrevTrack)},
        {Id::Key_ScanNextTrack, media(MediaAction::NextTrack)},
        {Id::Key_PlayPause, media(MediaAction::PlayPause)},
    };
    return table;
}

const Bindings &dialTable()
{
    static const Bindings table{
        {Id::Key_DialRotateLeft, media(MediaAction::DecreaseVolume)},
        {Id::Key_DialRotateRight, media(MediaAction::IncreaseVolume)},
        {Id::Key_Dial, media(MediaAction::Mute)},
    };
    return table;
}

const Bindings &macroKeyTable()
{
    static const Bindings table{
        {Id::Key_M1, media(MediaAction::PlayPause)}, {Id::Key_M2, media(MediaAction::NextTrack)},
        {Id::Key_M3, media(MediaAction::PrevTrack)}, {Id::Key_M4, media(MediaAction::Stop)},
        {Id::Key_M5, media(MediaAction::MicMute)},
    };
    return table;
}

const Bindings &mouseTable()
{
    static const Bindings table{
        {Id::Key_MouseLeftButton, Binding{MouseButtonBinding{MouseButtonAction::LeftBtn}}},
        {Id::Key_MouseRightButton, Binding{MouseButtonBinding{MouseButtonAction::RightBtn}}},
        {Id::Key_MouseMiddleButton, Binding{MouseButtonBinding{MouseButtonAction::MiddleBtn}}},
        {Id::Key_MouseForward, Binding{MouseButtonBinding{MouseButtonAction::Forward}}},
        {Id::Key_MouseBackward, Binding{MouseButtonBinding{MouseButtonAction::Backward}}},
        {Id::Key_MouseScrollUp, Binding{MouseScrollBinding{MouseScrollAction::ScrollUp}}},
        {Id::Key_MouseScrollDown, Binding{MouseScrollBinding{MouseScrollAction::ScrollDown}}},
        {Id::Key_MouseScrollLeft, Binding{MouseScrollBinding{MouseScrollAction::ScrollLeft}}},
        {Id::Key_MouseScrollRight, Binding{MouseScrollBinding{MouseScrollAction::ScrollRight}}},
    };
    return table;
}

const QHash<BindingFunction, Binding> &blankBindings()
{
    static const QHash<BindingFunction, Binding> table{
        {BindingFunction::Default, Binding{DefaultBinding{}}},
        {BindingFunction::Disable, Binding{DisabledBinding{}}},
        {BindingFunction::StandardKey, Binding{StandardKeyBinding{}}},
        {BindingFunction::Media, Binding{MediaBinding{}}},
        {BindingFunction::Mouse, Binding{MouseButtonBinding{}}},
        {BindingFunction::OpenFile, Binding{OpenFileBinding{}}},
        {BindingFunction::OpenFolder, Binding{OpenFolderBinding{}}},
        {BindingFunction::OpenBrowser, Binding{OpenBrowserBinding{}}},
        {BindingFunction::WindowsShortcut, Binding{WindowsShortcutBinding{}}},
        {BindingFunction::Profile, Binding{ProfileBinding{}}},
        {BindingFunction::Backlight, Binding{BacklightBinding{}}},
        {BindingFunction::Macro, Binding{MacroBinding{}}},
    };
    return table;
}

// The table's entries for keys the model has: a default for a key the
// device lacks could never be written.
void addBindable(Bindings &into, const Bindings &table, const QSet<Id> &bindableKeys)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (bindableKeys.contains(it.key()))
            into.insert(it.key(), it.value());
}

ModelDataRegistry<KeyBindingDataProvider> &registry()
{
    static ModelDataRegistry<KeyBindingDataProvider> providers;
    return providers;
}

bool supportsLighting(const DeviceManifest::Manifest &manifest)
{
    // The feature test ends the process for a manifest without enumeration
    // section; a manifest is outside data.
    if (manifest.hasConfig(FeatureId::OnDeviceLightings))
        return true;
    return manifest.hasConfig(FeatureId::Enumeration) && manifest.supportsFeature(FeatureId::OnDeviceLightings);
}

} // namespace

KeyBindingDataProvider::KeyBindingDataProvider() = default;

KeyBindingDataProvider::KeyBindingDataProvider(const DeviceManifest::Manifest &manifest)
{
    const auto config = manifest.config<FeatureId::KeyBinding>();
    NV_ASSERT(config, "KeyBinding config is not available.");
    m_hasLighting = supportsLighting(manifest);
    m_hasMacroKeys = config->mapping.base.contains(Id::Key_M1);
    m_hasDial = config->mapping.base.contains(Id::Key_Dial);
    const auto layout = manifest.config<FeatureId::DeviceLayout>();
    m_hasMediaModule = layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Media);
    m_hasNumpadModule = layout && layout->modules.contains(DeviceProtocol::DeviceLayout::ModuleId::Numpad);
    for (auto it = config->mapping.base.cbegin(); it != config->mapping.base.cend(); ++it)
        m_bindableKeys.insert(it.key());
    m_layers = config->availableBindingLayers;
}

void KeyBindingDataProvider::registerProviders(const QList<DeviceManifest::Manifest> &manifests)
{
    QHash<QString, KeyBindingDataProviderPtr> made;
    for (const DeviceManifest::Manifest &manifest : manifests) {
        if (!manifest.hasConfig(FeatureId::KeyBinding))
            continue;
        if (!manifest.hasConfig(FeatureId::DeviceInfo)) {
            qCWarning(lcKeyBindingProvider) << "Skipped key bindings of" << manifest.id()
                                            << ": device info config is not available.";
            continue;
        }
        made.insert(manifest.modelName(), std::make_shared<KeyBindingDataProvider>(manifest));
    }
    registry().insert(made);
}

KeyBindingDataProviderPtr KeyBindingDataProvider::find(const QString &key)
{
    return registry().find(key);
}

void KeyBindingDataProvider::clearProviders()
{
    registry().clear();
}

QList<KeyLayer> KeyBindingDataProvider::supportedLayers() const
{
    return m_layers;
}

bool KeyBindingDataProvider::supportsLayer(KeyLayer layer) const
{
    return m_layers.contains(layer);
}

Bindings KeyBindingDataProvider::defaultBindings(KeyLayer layer) const
{
    switch (layer) {
    case KeyLayer::Fn1:
        return fnLayerTable();
    case KeyLayer::Common: {
        Bindings result;
        if (m_hasNumpadModule)
            addBindable(result, numpadTable(), m_bindableKeys);
        if (m_hasMediaModule)
            addBindable(result, mediaModuleTable(), m_bindableKeys);
        if (m_hasDial)
            addBindable(result, dialTable(), m_bindableKeys);
        if (m_hasMacroKeys)
            addBindable(result, macroKeyTable(), m_bindableKeys);
        addBindable(result, mouseTable(), m_bindableKeys);
        return result;
    }
    }
    NV_ASSERT(false, "Unhandled key layer.");
    return {};
}

KeyBindingDataProvider::LayerBindings KeyBindingDataProvider::allDefaultBindings() const
{
    LayerBindings result;
    for (const KeyLayer layer : m_layers)
        result.emplace(layer, defaultBindings(layer));
    return result;
}

Binding KeyBindingDataProvider::defaultBinding(BindingFunction function)
{
    const auto &bindings = blankBindings();
    const auto found = bindings.constFind(function);
    NV_ASSERT(found != bindings.cend(), "Unhandled function type.");
    return *found;
}

QList<BindingFunction> KeyBindingDataProvider::supportedFunctions(KeyLayer layer, Id key) const
{
    if (key == Id::None)
        return {};
    QList<BindingFunction> result;
    if (DeviceKey::isDialRotation(key)) {
        result = {BindingFunction::Default, BindingFunction::Media, BindingFunction::Backlight};
    } else {
        result = {BindingFunction::Default,     BindingFunction::StandardKey,     BindingFunction::Media,
                  BindingFunction::Mouse,       BindingFunction::OpenFile,        BindingFunction::OpenFolder,
                  BindingFunction::OpenBrowser, BindingFunction::WindowsShortcut, BindingFunction::Profile,
                  BindingFunction::Backlight,   BindingFunction::Macro};
    }
    if (layer == KeyLayer::Common && !result.contains(BindingFunction::Disable))
        result.append(BindingFunction::Disable);
    if (!m_hasLighting)
        result.removeAll(BindingFunction::Backlight);
    if (DeviceKey::toString(key).startsWith(QLatin1StringView("Key_Mouse"))) {
        result.removeAll(BindingFunction::OpenBrowser);
        result.removeAll(BindingFunction::OpenFile);
        result.removeAll(BindingFunction::OpenFolder);
    }
    return result;
}

} // namespace Profiles

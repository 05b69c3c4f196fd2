#include "profiles/webimport/WebConversions.h"
#include "profiles/webimport/WebReading.h"
#include "profiles/webimport/WebSections.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "keys/ids/HidKey.h"
#include "keys/ids/HidKeyTable.h"

NV_STATIC_LOGGING_CATEGORY(lcWebKeyBindings, "web_profiles.lightings")

namespace WebProfiles::Sections {

namespace {

namespace B = DeviceProtocol::Bindings;
namespace Web = WebProfiles::KeyBindings;
using CommonUtils::JsonObject;
using Reading::readEnum;

B::Binding readStandardKeyBinding(const JsonObject &data)
{
    if (data.contains(u"key")) {
        const std::optional<DeviceKey::Id> key = DeviceKey::fromHidKey(readEnum<HidKey::KeypadPageId>(data, u"key"));
        if (!key)
            return B::Binding {B::DefaultBinding {}};
        B::Modifiers modifiers;
        if (data.contains(u"modifiers")) {
            for (const Web::ModifiersFlag flag : Reading::readEnumList<Web::ModifiersFlag>(data, u"modifiers"))
                modifiers |= Web::toModifiersFlag(flag);
        }
        return B::Binding {B::StandardKeyBinding {*key, modifiers}};
    }
    if (data.contains(u"fKey"))
        return B::Binding {B::StandardKeyBinding {Web::toDeviceKey(readEnum<Web::FKey>(data, u"fKey")), {}}};
    // One UTF-16 code unit; a wider number is no character of the key.
    return B::Binding {B::SpecialKeyBinding {QChar(char16_t(Reading::readIntInRange(data, u"specialKey", 0, 0xFFFF)))}};
}

B::Binding readMouseBinding(const JsonObject &data)
{
    const auto type = Reading::readEnumByName<Web::MouseActionType>(data, u"actionType");
    switch (type) {
    case Web::MouseActionType::KeyBindMouseButtonAction: {
        const QString settings = data.getString(u"mouseButtonSettings");
        B::MouseButtonBinding binding;
        binding.action = Web::toMouseButtonAction(readEnum<Web::MouseButtonAction>(data, u"action"));
        if (settings == u"While Pressed")
            binding.holdWhilePressed = true;
        else if (settings == u"Double Click")
            binding.doubleClick = true;
        else if (settings == u"Auto Fire")
            binding.autoFire = quint8(Reading::readIntInRange(data, u"autoFire", 0, 255));
        return B::Binding {binding};
    }
    case Web::MouseActionType::KeyBindMouseScrollAction:
        return B::Binding {B::MouseScrollBinding {Web::toMouseScrollAction(readEnum<Web::MouseScrollAction>(data, u"action"))}};
    }
    NV_ASSERT(false, QStringLiteral("Invalid %1").arg(int(type)));
    return B::Binding {B::DefaultBinding {}};
}

B::LayerBindings readLayerBindings(const QList<JsonObject> &elements, const ModelSections &model)
{
    B::LayerBindings bindings;
    for (const JsonObject &element : elements) {
        const B::Binding binding = readBinding(element);
        if (B::isDefault(binding))
            continue;
        const int number = element.getInt(u"key");
        const std::optional<DeviceKey::Id> key = keyForNumber(model, number);
        if (!key)
            throw CommonUtils::ValueParsingError(element.keyPath(u"key"), u"key of "_qs + model.modelName,
                                                 QString::number(number));
        // Of several elements for one key the last wins.
        bindings.insert(*key, binding);
    }
    return bindings;
}

} // namespace

std::optional<DeviceKey::Id> keyForNumber(const ModelSections &model, int number)
{
    if (number < 0)
        return std::nullopt;
    std::optional<DeviceKey::Id> found;
    for (auto it = model.keyMapping.cbegin(); it != model.keyMapping.cend(); ++it) {
        if (it.value() == number && (!found || it.key() < *found))
            found = it.key();
    }
    return found;
}

B::Binding readBinding(const JsonObject &element)
{
    const auto function = readEnum<Web::Function>(element, u"type");
    const JsonObject data = element.getObject(u"data");
    switch (function) {
    case Web::Function::StandardKey:
        return readStandardKeyBinding(data);
    case Web::Function::Media:
        return B::Binding {B::MediaBinding {Web::toMediaAction(readEnum<Web::MediaAction>(data, u"action")), {}}};
    case Web::Function::Mouse:
        return readMouseBinding(data);
    case Web::Function::Disable:
        return B::Binding {B::DisabledBinding {}};
    case Web::Function::Default:
    case Web::Function::OpenFolder:
    case Web::Function::OpenFile:
    case Web::Function::OpenBrowser:
    case Web::Function::WindowsShortcut:
    case Web::Function::Profile:
    case Web::Function::Backlight:
    case Web::Function::Macro:
    case Web::Function::AltCode:
        // These do not carry over: the key keeps its default.
        return B::Binding {B::DefaultBinding {}};
    }
    NV_ASSERT(false, QStringLiteral("Invalid mode %1").arg(int(function)));
    return B::Binding {B::DefaultBinding {}};
}

KeyBindingValues readKeyBindings(const JsonObject &section, const ModelSections &model)
{
    KeyBindingValues values;
    values.enabled = section.getBool(u"enabled");
    const JsonObject data = section.getObject(u"data");
    for (const auto &[webLayer, layer] : Web::layerRows()) {
        const QString member = QString::number(int(webLayer));
        const B::LayerBindings bindings = readLayerBindings(data.getObjects(member), model);
        if (model.layers.contains(layer)) {
            values.layers.append({layer, bindings});
        } else if (!bindings.isEmpty()) {
            // Nothing to store an absent layer's bindings in.
            throw CommonUtils::ValueParsingError(data.keyPath(member), u"layer of "_qs + model.modelName, member);
        }
    }
    return values;
}

} // namespace WebProfiles::Sections

#pragma once

// The stored form of one key binding: a versioned record around the variant
// of the fourteen kinds, the variant index being persistent. Enumerations are
// stored by their enumerator names.

#include "profiles/properties/bindings/KeyBindingTypes.h"
#include "profiles/core/Serialization.h"

#include <cereal/types/variant.hpp>

#include <QByteArray>
#include <QChar>
#include <QMetaEnum>

#include <string>
#include <typeinfo>

namespace Profiles::KeyBindings::Records {

// Throws the archive's exception for a text that names no value of the type.
[[noreturn]] void throwUnknownName(const std::string &text, const char *typeName);

template <typename E>
std::string enumText(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    // Our own values always have a name; keep the number rather than lose it.
    return key ? std::string(key) : std::to_string(int(value));
}

template <typename E>
E enumFromText(const std::string &text)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(text.c_str(), &ok);
    if (!ok)
        throwUnknownName(text, typeid(E).name());
    return E(value);
}

std::string keyText(DeviceKey::Id key);
DeviceKey::Id keyFromText(const std::string &text);

std::string charText(QChar character);
QChar charFromText(const std::string &text);

std::string bytesText(const QByteArray &bytes);
QByteArray bytesFromText(const std::string &text);

// An enumeration member stored by name.
template <class Archive, typename E>
void enumMember(Archive &archive, const char *name, E &value)
{
    if constexpr (Archive::is_saving::value) {
        std::string text = enumText(value);
        archive(cereal::make_nvp(name, text));
    } else {
        std::string text;
        archive(cereal::make_nvp(name, text));
        value = enumFromText<E>(text);
    }
}

template <class Archive>
void keyMember(Archive &archive, const char *name, DeviceKey::Id &key)
{
    if constexpr (Archive::is_saving::value) {
        std::string text = keyText(key);
        archive(cereal::make_nvp(name, text));
    } else {
        std::string text;
        archive(cereal::make_nvp(name, text));
        key = keyFromText(text);
    }
}

} // namespace Profiles::KeyBindings::Records

namespace DeviceProtocol::Bindings {

template <class Archive>
void serialize(Archive &, DefaultBinding &, std::uint32_t)
{
}

template <class Archive>
void serialize(Archive &, DisabledBinding &, std::uint32_t)
{
}

template <class Archive>
void serialize(Archive &archive, StandardKeyBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::keyMember(archive, "key", binding.key);
    if constexpr (Archive::is_saving::value) {
        std::int32_t modifiers = binding.modifiers.toInt();
        archive(cereal::make_nvp("modifiers", modifiers));
    } else {
        std::int32_t modifiers = 0;
        archive(cereal::make_nvp("modifiers", modifiers));
        binding.modifiers = Modifiers::fromInt(modifiers);
    }
}

template <class Archive>
void serialize(Archive &archive, SpecialKeyBinding &binding, std::uint32_t)
{
    if constexpr (Archive::is_saving::value) {
        std::string text = Profiles::KeyBindings::Records::charText(binding.key);
        archive(cereal::make_nvp("key", text));
    } else {
        std::string text;
        archive(cereal::make_nvp("key", text));
        binding.key = Profiles::KeyBindings::Records::charFromText(text);
    }
}

template <class Archive>
void serialize(Archive &archive, MediaBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
    if constexpr (Archive::is_saving::value) {
        std::string text = Profiles::KeyBindings::Records::bytesText(binding.audioDeviceId);
        archive(cereal::make_nvp("audioDeviceId", text));
    } else {
        std::string text;
        archive(cereal::make_nvp("audioDeviceId", text));
        binding.audioDeviceId = Profiles::KeyBindings::Records::bytesFromText(text);
    }
}

template <class Archive>
void serialize(Archive &archive, MouseButtonBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
    archive(cereal::make_nvp("holdWhilePressed", binding.holdWhilePressed),
            cereal::make_nvp("doubleClick", binding.doubleClick));
    if constexpr (Archive::is_saving::value) {
        std::uint32_t autoFire = binding.autoFire;
        archive(cereal::make_nvp("autoFire", autoFire));
    } else {
        // Only the low eight bits count.
        std::uint32_t autoFire = 0;
        archive(cereal::make_nvp("autoFire", autoFire));
        binding.autoFire = quint8(autoFire & 0xFF);
    }
}

template <class Archive>
void serialize(Archive &archive, MouseScrollBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
}

template <class Archive>
void serialize(Archive &archive, OpenFileBinding &binding, std::uint32_t)
{
    archive(cereal::make_nvp("url", binding.url));
}

template <class Archive>
void serialize(Archive &archive, OpenFolderBinding &binding, std::uint32_t)
{
    archive(cereal::make_nvp("url", binding.url));
}

template <class Archive>
void serialize(Archive &archive, OpenBrowserBinding &binding, std::uint32_t)
{
    archive(cereal::make_nvp("url", binding.url));
}

template <class Archive>
void serialize(Archive &archive, WindowsShortcutBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
}

template <class Archive>
void serialize(Archive &archive, ProfileBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
    archive(cereal::make_nvp("specificId", binding.specificId));
}

template <class Archive>
void serialize(Archive &archive, BacklightBinding &binding, std::uint32_t)
{
    Profiles::KeyBindings::Records::enumMember(archive, "action", binding.action);
    Profiles::KeyBindings::Records::enumMember(archive, "effect", binding.effect);
}

template <class Archive>
void serialize(Archive &archive, MacroBinding &binding, std::uint32_t)
{
    archive(cereal::make_nvp("macroId", binding.macroId));
}

template <class Archive>
void serialize(Archive &archive, Binding &binding, std::uint32_t)
{
    archive(cereal::make_nvp("impl", binding.impl));
}

} // namespace DeviceProtocol::Bindings

CEREAL_CLASS_VERSION(DeviceProtocol::Bindings::Binding, 1000)

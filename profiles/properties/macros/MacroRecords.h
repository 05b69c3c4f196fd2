#pragma once

// The stored form of a macro and its events in profile documents. Keys and
// playback modes are stored by their enumerator names.

#include "devices/abstraction/MacroTypes.h"
#include "profiles/core/Serialization.h"

#include <cereal/types/variant.hpp>
#include <cereal/types/vector.hpp>

#include <QMetaEnum>
#include <QString>

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Profiles::MacroRecords {

template <class E>
std::string enumText(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    if (!key)
        throw cereal::Exception(QStringLiteral("Failed to convert \"%1\" to \"%2\".")
                                    .arg(int(value))
                                    .arg(QString::fromLatin1(typeid(E).name()))
                                    .toStdString());
    return key;
}

template <class E>
E enumValue(const std::string &text)
{
    // A macro holds many events: a plain key is found in a table made once,
    // not by the meta-enum's walk over every key name.
    static const std::unordered_map<std::string, int> byKey = [] {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        std::unordered_map<std::string, int> table;
        for (int i = 0; i < meta.keyCount(); ++i)
            table.emplace(meta.key(i), meta.value(i));
        return table;
    }();
    if (const auto found = byKey.find(text); found != byKey.end())
        return E(found->second);
    bool ok = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(text.c_str(), &ok);
    if (!ok)
        throw cereal::Exception(QStringLiteral("Failed to convert \"%1\" to \"%2\".")
                                    .arg(QString::fromStdString(text), QString::fromLatin1(typeid(E).name()))
                                    .toStdString());
    return E(value);
}

template <class Archive, class E>
void enumField(Archive &archive, const char *name, E &value)
{
    if constexpr (Archive::is_saving::value) {
        archive(cereal::make_nvp(name, enumText(value)));
    } else {
        std::string text;
        archive(cereal::make_nvp(name, text));
        value = enumValue<E>(text);
    }
}

} // namespace Profiles::MacroRecords

namespace DeviceProtocol::Macros {

template <class Archive>
void serialize(Archive &archive, KeyboardKeyPressEvent &event, std::uint32_t)
{
    Profiles::MacroRecords::enumField(archive, "key", event.key);
}

template <class Archive>
void serialize(Archive &archive, KeyboardKeyReleaseEvent &event, std::uint32_t)
{
    Profiles::MacroRecords::enumField(archive, "key", event.key);
}

template <class Archive>
void serialize(Archive &archive, MouseButtonPressEvent &event, std::uint32_t)
{
    Profiles::MacroRecords::enumField(archive, "button", event.button);
}

template <class Archive>
void serialize(Archive &archive, MouseButtonReleaseEvent &event, std::uint32_t)
{
    Profiles::MacroRecords::enumField(archive, "button", event.button);
}

template <class Archive>
void serialize(Archive &archive, Event &event, std::uint32_t)
{
    archive(cereal::make_nvp("impl", event.impl), cereal::make_nvp("delay", event.delay));
}

template <class Archive>
void serialize(Archive &archive, MacroConfig &config, std::uint32_t)
{
    Profiles::MacroRecords::enumField(archive, "playbackMode", config.playbackMode);
}

template <class Archive>
void serialize(Archive &archive, Macro &macro, std::uint32_t)
{
    archive(cereal::make_nvp("id", macro.id), cereal::make_nvp("name", macro.name),
            cereal::make_nvp("config", macro.config));
    if constexpr (Archive::is_saving::value) {
        const std::vector<Event> events(macro.events.cbegin(), macro.events.cend());
        archive(cereal::make_nvp("events", events));
    } else {
        std::vector<Event> events;
        archive(cereal::make_nvp("events", events));
        macro.events = QList<Event>(events.cbegin(), events.cend());
    }
}

} // namespace DeviceProtocol::Macros

CEREAL_CLASS_VERSION(DeviceProtocol::Macros::Macro, 1000)

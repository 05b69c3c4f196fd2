#pragma once

// Stored forms of the lighting records in profile documents. Enumerations
// are their enumerator names, colours "#aarrggbb", colour data a variant
// object {"index", "data"}. The forms go through small reference wrappers
// rather than cereal overloads of the Qt and device types, so no other
// property kind's forms of those types can clash with them.

#include "profiles/core/Serialization.h"
#include "profiles/properties/lighting/LightingRecords.h"

#include <cereal/details/util.hpp>

#include <QList>
#include <QMetaEnum>

#include <cstdint>
#include <cstring>
#include <string>

namespace Profiles::Lightings::Stored {

// The enumerator's name; a value without one cannot be read back, so it is
// not written either.
template <class Enum>
std::string enumToText(Enum value)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    if (const char *key = meta.valueToKey(int(value)))
        return key;
    throw cereal::Exception("Failed to convert \"" + std::to_string(int(value)) + "\" to \""
                            + cereal::util::demangledName<Enum>() + "\".");
}

// Exact, case-sensitive enumerator names only (no scope prefixes, no numbers).
template <class Enum>
Enum enumFromText(const std::string &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (std::strcmp(meta.key(i), text.c_str()) == 0)
            return Enum(meta.value(i));
    }
    throw cereal::Exception("Failed to convert \"" + text + "\" to \"" + cereal::util::demangledName<Enum>()
                            + "\".");
}

inline std::string colorToText(const QColor &color)
{
    return color.name(QColor::HexArgb).toStdString();
}

// A text no colour parses from gives an invalid colour, not an error.
inline QColor colorFromText(const std::string &text)
{
    return QColor::fromString(QUtf8StringView(text.data(), qsizetype(text.size())));
}

template <class Enum>
struct EnumRef
{
    Enum *value;

    template <class Archive>
    std::string save_minimal(const Archive &) const
    {
        return enumToText(*value);
    }
    template <class Archive>
    void load_minimal(const Archive &, const std::string &text)
    {
        *value = enumFromText<Enum>(text);
    }
};

template <class Enum>
EnumRef<Enum> enumRef(Enum &value)
{
    return {&value};
}
template <class Enum>
EnumRef<Enum> enumRef(const Enum &value)
{
    return {const_cast<Enum *>(&value)};
}

struct ColorRef
{
    QColor *color;

    template <class Archive>
    std::string save_minimal(const Archive &) const
    {
        return colorToText(*color);
    }
    template <class Archive>
    void load_minimal(const Archive &, const std::string &text)
    {
        *color = colorFromText(text);
    }
};

inline ColorRef colorRef(const QColor &color)
{
    return {const_cast<QColor *>(&color)};
}

// A JSON array of the list's items, each visited through `wrap`; reading
// replaces the list's content with the array's.
template <class T, class Wrap>
struct ListRef
{
    QList<T> *list;
    Wrap wrap;

    template <class Archive>
    void save(Archive &archive) const
    {
        archive(cereal::make_size_tag(static_cast<cereal::size_type>(list->size())));
        for (const T &item : *list)
            archive(wrap(const_cast<T &>(item)));
    }
    template <class Archive>
    void load(Archive &archive)
    {
        cereal::size_type size = 0;
        archive(cereal::make_size_tag(size));
        list->resize(qsizetype(size));
        for (T &item : *list)
            archive(wrap(item));
    }
};

struct Identity
{
    template <class T>
    T &operator()(T &value) const
    {
        return value;
    }
};

template <class T, class Wrap = Identity>
ListRef<T, Wrap> listRef(const QList<T> &list, Wrap wrap = {})
{
    return {const_cast<QList<T> *>(&list), wrap};
}

struct DualRef
{
    DualColor *dual;

    template <class Archive>
    void serialize(Archive &archive)
    {
        archive(cereal::make_nvp("first", colorRef(dual->first)), cereal::make_nvp("second", colorRef(dual->second)));
    }
};

struct StopRef
{
    GradientStop *stop;

    template <class Archive>
    void serialize(Archive &archive)
    {
        archive(cereal::make_nvp("first", colorRef(stop->first)), cereal::make_nvp("second", stop->second));
    }
};

// Defined before its first use so every compiler can deduce it there.
inline auto gradientRef(Gradient &gradient)
{
    return listRef(gradient, [](GradientStop &stop) { return StopRef{&stop}; });
}

struct ColorDataRef
{
    ColorData *data;

    template <class Archive>
    void save(Archive &archive) const
    {
        const std::int32_t index = std::int32_t(data->index());
        archive(cereal::make_nvp("index", index));
        switch (index) {
        case 0:
            archive(cereal::make_nvp("data", colorRef(std::get<0>(*data))));
            break;
        case 1:
            archive(cereal::make_nvp("data", DualRef{&std::get<1>(*data)}));
            break;
        default:
            archive(cereal::make_nvp("data", gradientRef(std::get<2>(*data))));
            break;
        }
    }

    template <class Archive>
    void load(Archive &archive)
    {
        std::int32_t index = -1;
        archive(cereal::make_nvp("index", index));
        switch (index) {
        case 0: {
            QColor color;
            archive(cereal::make_nvp("data", colorRef(color)));
            *data = color;
            break;
        }
        case 1: {
            DualColor dual;
            archive(cereal::make_nvp("data", DualRef{&dual}));
            *data = dual;
            break;
        }
        case 2: {
            Gradient gradient;
            archive(cereal::make_nvp("data", gradientRef(gradient)));
            *data = gradient;
            break;
        }
        default:
            throw cereal::Exception("Invalid 'index' selector when deserializing std::variant");
        }
    }
};

inline auto assignmentsRef(const LightingLayerAssignments &assignments)
{
    return listRef(assignments, [](DeviceKey::Id &key) { return enumRef(key); });
}

} // namespace Profiles::Lightings::Stored

namespace Profiles::Lightings {

template <class Archive>
void serialize(Archive &archive, LightingData &data, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("effect", Stored::enumRef(data.effect)),
            cereal::make_nvp("colorMode", Stored::enumRef(data.colorMode)),
            cereal::make_nvp("colorData", Stored::ColorDataRef{&data.colorData}),
            cereal::make_nvp("direction", Stored::enumRef(data.direction)),
            cereal::make_nvp("speed", data.speed),
            cereal::make_nvp("brightness", data.brightness));
}

template <class Archive>
void serialize(Archive &archive, Layer &layer, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("id", layer.id),
            cereal::make_nvp("name", layer.name),
            cereal::make_nvp("hasCustomName", layer.hasCustomName),
            cereal::make_nvp("assignments", Stored::assignmentsRef(layer.assignments)),
            cereal::make_nvp("lightingData", layer.lightingData));
}

} // namespace Profiles::Lightings

CEREAL_CLASS_VERSION(Profiles::Lightings::LightingData, 1000)
CEREAL_CLASS_VERSION(Profiles::Lightings::Layer, 1000)

#pragma once

#include "foundation/JsonObject.h"

#include <QMetaEnum>
#include <QString>
#include <QStringView>

// Reading helpers shared by the section readers: enumeration values checked
// against their web enumeration, and numbers checked against their range.
// Every failure is a JsonParsingError naming the member's path.
namespace WebProfiles::Reading {

template <typename Enum>
[[nodiscard]] QMetaEnum metaEnum()
{
    static const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    return meta;
}

template <typename Enum>
[[nodiscard]] bool isEnumValue(int value)
{
    return metaEnum<Enum>().valueToKey(value) != nullptr;
}

// A number that must be a value of `Enum`.
template <typename Enum>
[[nodiscard]] Enum readEnum(const CommonUtils::JsonObject &reader, QStringView key)
{
    const int value = reader.getInt(key);
    if (!isEnumValue<Enum>(value))
        throw CommonUtils::ValueParsingError(reader.keyPath(key), QString::fromLatin1(metaEnum<Enum>().enumName()),
                                             QString::number(value));
    return Enum(value);
}

// A text that must be one of the key names of `Enum`, exactly. The meta
// enum's own lookup also takes scoped names, which documents never hold.
template <typename Enum>
[[nodiscard]] Enum readEnumByName(const CommonUtils::JsonObject &reader, QStringView key)
{
    const QString text = reader.getString(key);
    const QMetaEnum meta = metaEnum<Enum>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text == QLatin1StringView(meta.key(i)))
            return Enum(meta.value(i));
    }
    throw CommonUtils::ValueParsingError(reader.keyPath(key), QString::fromLatin1(meta.enumName()), text);
}

// Every element is read as a number before any is checked against `Enum`.
template <typename Enum>
[[nodiscard]] QList<Enum> readEnumList(const CommonUtils::JsonObject &reader, QStringView key)
{
    const QList<int> numbers = reader.getIntList(key);
    QList<Enum> result;
    result.reserve(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (!isEnumValue<Enum>(numbers[i]))
            throw CommonUtils::ValueParsingError(reader.elementPath(key, i),
                                                 QString::fromLatin1(metaEnum<Enum>().enumName()),
                                                 QString::number(numbers[i]));
        result.append(Enum(numbers[i]));
    }
    return result;
}

// An integral number within [min, max].
[[nodiscard]] int readIntInRange(const CommonUtils::JsonObject &reader, QStringView key, int min, int max);
// A number within [min, max].
[[nodiscard]] double readDoubleInRange(const CommonUtils::JsonObject &reader, QStringView key, double min, double max);

} // namespace WebProfiles::Reading

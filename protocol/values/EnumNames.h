#pragma once

// Printable names of the Tandem protocol enumerations.
//
// Every enumeration has one table of (value, name) rows, written once as data
// in the .cpp of its feature. `toString` gives a row's name or the fallback
// "<TypeName>_Unknown_<value>"; `fromString<E>` finds a value by its exact
// name. Flag sets list the names of their set bits in the table's own row
// order, which is not necessarily the bit order.
//
// Tables are built on first use (thread-safe function-local statics) and are
// read-only afterwards.

#include "protocol/wire/Names.h"

#include <QDataStream>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

namespace Tandem {

// fromString<E> (declared with the identifier names) is the reverse lookup by
// exact name: case and blanks matter, and fallback texts never parse.

// Names of the set bits of a flag set, in the table's row order; bits without
// a row are skipped. Specialised for every flag set.
template <typename E>
QStringList flagNames(uint8_t bits);

// OR of the named bits; one unknown name spoils the whole list. An empty list
// gives 0. Specialised for every flag set.
template <typename E>
std::optional<uint8_t> flagsFromNames(const QStringList &names);

namespace EnumNames {

struct Row
{
    uint8_t value;
    const char *name; // plain ASCII
};

class Table
{
public:
    Table(const char *typeName, std::initializer_list<Row> rows);

    QString name(uint8_t value) const;
    std::optional<uint8_t> value(const QString &name) const;
    QStringList flagNames(uint8_t bits) const;
    std::optional<uint8_t> flagsFromNames(const QStringList &names) const;

private:
    QString m_fallback; // "<TypeName>_Unknown_%1"
    QList<std::pair<uint8_t, QString>> m_rows; // in listed order
    QHash<uint8_t, QString> m_byValue;
};

} // namespace EnumNames
} // namespace Tandem

// Declares toString and fromString of one enumeration (inside namespace Tandem).
#define TANDEM_DECLARE_ENUM_NAMES(Type)                                                  \
    QString toString(Type value);                                                        \
    template <>                                                                          \
    std::optional<Type> fromString<Type>(const QString &text);

// Declares flagNames and flagsFromNames of one flag set (inside namespace Tandem).
#define TANDEM_DECLARE_FLAG_NAMES(Type)                                                  \
    template <>                                                                          \
    QStringList flagNames<Type>(uint8_t bits);                                           \
    template <>                                                                          \
    std::optional<uint8_t> flagsFromNames<Type>(const QStringList &names);

// Defines the table of one enumeration and its two lookups (inside namespace
// Tandem, in the feature's .cpp). The rows follow as {enumerator, "Name"}.
#define TANDEM_DEFINE_ENUM_NAMES(Type, ...)                                              \
    static const ::Tandem::EnumNames::Table &nameTable_##Type()                          \
    {                                                                                    \
        static const ::Tandem::EnumNames::Table table(#Type, {__VA_ARGS__});             \
        return table;                                                                    \
    }                                                                                    \
    QString toString(Type value) { return nameTable_##Type().name(value); }              \
    template <>                                                                          \
    std::optional<Type> fromString<Type>(const QString &text)                            \
    {                                                                                    \
        if (const auto found = nameTable_##Type().value(text))                           \
            return static_cast<Type>(*found);                                            \
        return std::nullopt;                                                             \
    }

// Defines the table of one flag set; rows are listed in flagNames order.
#define TANDEM_DEFINE_FLAG_NAMES(Type, ...)                                              \
    static const ::Tandem::EnumNames::Table &nameTable_##Type()                          \
    {                                                                                    \
        static const ::Tandem::EnumNames::Table table(#Type, {__VA_ARGS__});             \
        return table;                                                                    \
    }                                                                                    \
    template <>                                                                          \
    QStringList flagNames<Type>(uint8_t bits)                                            \
    {                                                                                    \
        return nameTable_##Type().flagNames(bits);                                       \
    }                                                                                    \
    template <>                                                                          \
    std::optional<uint8_t> flagsFromNames<Type>(const QStringList &names)                \
    {                                                                                    \
        return nameTable_##Type().flagsFromNames(names);                                 \
    }

// One-byte stream form of an enumeration that travels in payloads. Bytes are
// taken as they come: an unlisted value stays as it is.
#define TANDEM_DECLARE_ENUM_STREAM(Type)                                                 \
    inline QDataStream &operator<<(QDataStream &stream, Type value)                      \
    {                                                                                    \
        return stream << static_cast<quint8>(value);                                     \
    }                                                                                    \
    inline QDataStream &operator>>(QDataStream &stream, Type &value)                     \
    {                                                                                    \
        quint8 byte = 0;                                                                 \
        stream >> byte;                                                                  \
        value = static_cast<Type>(byte);                                                 \
        return stream;                                                                   \
    }

// Input only, for enumerations that the host reads but never sends.
#define TANDEM_DECLARE_ENUM_STREAM_IN(Type)                                              \
    inline QDataStream &operator>>(QDataStream &stream, Type &value)                     \
    {                                                                                    \
        quint8 byte = 0;                                                                 \
        stream >> byte;                                                                  \
        value = static_cast<Type>(byte);                                                 \
        return stream;                                                                   \
    }

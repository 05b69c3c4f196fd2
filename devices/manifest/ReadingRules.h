#pragma once

// The generic rules every manifest reader applies. Each reader takes a JSON
// value and its value path (segments from the document root, printed joined
// with ".") and returns its result or throws a ManifestLoadingError subclass.

#include "devices/manifest/ManifestErrors.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace DeviceManifest {

[[nodiscard]] QString printPath(const QStringList &path);
[[nodiscard]] QStringList childPath(const QStringList &path, const QString &segment);
// "[i]" of an array element.
[[nodiscard]] QString indexSegment(qsizetype index);
// "{name}", the first segment of every path inside a document a manifest names.
[[nodiscard]] QString documentSegment(const QString &name);

// A layout or mapping document named by a manifest: a resource path under
// ":/manifests/". The top-level object; an array at the top gives an empty one.
[[nodiscard]] QJsonObject loadDocument(const QString &name);

// The conversion rule (Qt's own variant conversion, nothing added), for
// uint16_t, int, double and QString.
template <typename T>
[[nodiscard]] T parseValue(const QJsonValue &value, const QStringList &path);

// The member `key` of `value` (absent when `value` is no object), read by
// `reader` at path + key.
template <typename Reader>
auto parseMember(const QJsonValue &value, const QStringList &path, const QString &key, Reader &&reader)
{
    return reader(value[key], childPath(path, key));
}

// The enumeration rule: an enumerator name, exact; numbers never match.
template <typename E>
[[nodiscard]] E parseEnum(const QJsonValue &value, const QStringList &path)
{
    static_assert(std::is_enum_v<E>);
    const QString text = value.toString();
    bool ok = false;
    const int result = QMetaEnum::fromType<E>().keyToValue(text.toUtf8().constData(), &ok);
    if (!ok)
        throw PropertyParsingError(text, path);
    return E(result);
}

template <typename E>
[[nodiscard]] QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// The array rule.
template <typename Reader>
auto parseArray(const QJsonValue &value, const QStringList &path, Reader &&reader)
{
    using Element = std::decay_t<decltype(reader(QJsonValue(), path))>;
    if (!value.isArray())
        throw ArrayParsingError(path);
    const QJsonArray array = value.toArray();
    QList<Element> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        result.append(reader(array.at(i), childPath(path, indexSegment(i))));
    return result;
}

// The keyed-object rule: member names are enumerator names of K; a value is
// read at path + the enumerator's canonical name.
template <typename K, typename Reader>
auto parseKeyedObject(const QJsonValue &value, const QStringList &path, Reader &&reader)
{
    using Value = std::decay_t<decltype(reader(QJsonValue(), path))>;
    if (!value.isObject())
        throw ObjectParsingError(path);
    const QJsonObject object = value.toObject();
    const QStringList keyPath = childPath(path, QStringLiteral("key"));
    QHash<K, Value> result;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const K key = parseEnum<K>(QJsonValue(it.key()), keyPath);
        result.insert(key, reader(it.value(), childPath(path, enumName(key))));
    }
    return result;
}

// The optional rule: absent or null gives `fallback`.
template <typename Reader, typename T>
auto parseOptional(const QJsonValue &value, const QStringList &path, Reader &&reader, T fallback)
    -> std::decay_t<decltype(reader(value, path))>
{
    if (value.isUndefined() || value.isNull())
        return fallback;
    return reader(value, path);
}

// The optional-object rule: anything but an object gives an empty table.
template <typename K, typename Reader>
auto parseOptionalObject(const QJsonValue &value, const QStringList &path, Reader &&reader)
{
    using Value = std::decay_t<decltype(reader(QJsonValue(), path))>;
    if (!value.isObject())
        return QHash<K, Value>();
    return parseKeyedObject<K>(value, path, std::forward<Reader>(reader));
}

// Element readers for the templates above.
template <typename T>
inline constexpr auto valueReader = [](const QJsonValue &value, const QStringList &path) {
    return parseValue<T>(value, path);
};

template <typename E>
inline constexpr auto enumReader = [](const QJsonValue &value, const QStringList &path) {
    return parseEnum<E>(value, path);
};

} // namespace DeviceManifest

#include "foundation/JsonObject.h"

#include "foundation/Logging.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <optional>

NV_LOGGING_CATEGORY(lcJson, "common.json")

namespace CommonUtils {

namespace {

QString elementName(QStringView key, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(key.toString(), QString::number(index));
}

// A whole number in the 32-bit range, or a number strictly between -1 and 1
// (taken as 0); every other value fails.
std::optional<int> strictInt(const QJsonValue &value)
{
    const int whole = value.toInt(0);
    const double truncated = std::trunc(value.toDouble());
    const int cut = truncated >= double(std::numeric_limits<int>::min())
                            && truncated <= double(std::numeric_limits<int>::max())
                    ? int(truncated)
                    : std::numeric_limits<int>::min();
    if (whole != cut)
        return std::nullopt;
    return whole;
}

} // namespace

JsonObject::JsonObject(const QJsonDocument &document)
    : m_object(document.object()), m_name(QStringLiteral("root"))
{
}

JsonObject::JsonObject(const QJsonObject &object, const QString &name, const QStringList &path)
    : m_object(object), m_name(name), m_path(path)
{
}

bool JsonObject::contains(QStringView key) const
{
    return m_object.contains(key);
}

QStringList JsonObject::keyPath(QStringView key) const
{
    return m_path + QStringList { m_name, key.toString() };
}

QStringList JsonObject::elementPath(QStringView key, qsizetype index) const
{
    return m_path + QStringList { m_name, elementName(key, index) };
}

QJsonValue JsonObject::scalar(QStringView key) const
{
    if (!m_object.contains(key))
        throw ValueNotFound(keyPath(key));
    return m_object.value(key);
}

bool JsonObject::getBool(QStringView key) const
{
    const QJsonValue value = scalar(key);
    if (!value.isBool())
        throw ValueParsingError(keyPath(key), QStringLiteral("bool"), value.toString());
    return value.toBool();
}

double JsonObject::getDouble(QStringView key) const
{
    const QJsonValue value = scalar(key);
    if (!value.isDouble())
        throw ValueParsingError(keyPath(key), QStringLiteral("double"), value.toString());
    return value.toDouble();
}

int JsonObject::getInt(QStringView key) const
{
    const QJsonValue value = scalar(key);
    const std::optional<int> result = value.isDouble() ? strictInt(value) : std::nullopt;
    if (!result)
        throw ValueParsingError(keyPath(key), QStringLiteral("int"), value.toString());
    return *result;
}

QString JsonObject::getString(QStringView key) const
{
    const QJsonValue value = scalar(key);
    if (!value.isString())
        throw ValueParsingError(keyPath(key), QStringLiteral("QString"), value.toString());
    return value.toString();
}

JsonObject JsonObject::getObject(QStringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isObject())
        throw ObjectParsingError(keyPath(key));
    return JsonObject(value.toObject(), key.toString(), m_path + QStringList { m_name });
}

QList<JsonObject> JsonObject::getObjects(QStringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isArray())
        throw ArrayParsingError(keyPath(key));
    const QJsonArray array = value.toArray();
    const QStringList childPath = m_path + QStringList { m_name };
    QList<JsonObject> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i)
        result.append(JsonObject(array.at(i).toObject(), elementName(key, i), childPath));
    return result;
}

QList<int> JsonObject::getIntList(QStringView key) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isArray())
        throw ArrayParsingError(keyPath(key));
    const QJsonArray array = value.toArray();
    QList<int> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        const std::optional<int> number = element.isDouble() ? strictInt(element) : std::nullopt;
        if (!number)
            throw ValueParsingError(elementPath(key, i), QStringLiteral("int"), element.toString());
        result.append(*number);
    }
    return result;
}

QDebug operator<<(QDebug debug, const JsonObject &object)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "JsonObject{";
    if (!object.path().isEmpty())
        debug << object.path().join(QLatin1Char('.')) << ".";
    debug << object.name() << ": " << object.object() << "}";
    return debug;
}

} // namespace CommonUtils

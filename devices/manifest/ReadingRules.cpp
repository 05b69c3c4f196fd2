#include "devices/manifest/ReadingRules.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaType>
#include <QVariant>

#include <cstdint>

namespace DeviceManifest {

QString printPath(const QStringList &path)
{
    return path.join(QLatin1Char('.'));
}

QStringList childPath(const QStringList &path, const QString &segment)
{
    QStringList child = path;
    child.append(segment);
    return child;
}

QString indexSegment(qsizetype index)
{
    return QStringLiteral("[%1]").arg(index);
}

QString documentSegment(const QString &name)
{
    return QStringLiteral("{%1}").arg(name);
}

namespace {

// Manifests name documents inside their own resource tree only: neither a
// file-system path nor a name that climbs out of the tree is opened.
bool isManifestResource(const QString &name)
{
    static const QString root = QStringLiteral(":/manifests/");
    if (!name.startsWith(root))
        return false;
    const QStringList segments = name.mid(root.size()).split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral("..")) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QJsonObject loadDocument(const QString &name)
{
    QFile file(name);
    if (!isManifestResource(name) || !file.open(QIODevice::ReadOnly))
        throw OpenFileFailed(name);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw InvalidJson(error.errorString());
    return document.object();
}

template <typename T>
T parseValue(const QJsonValue &value, const QStringList &path)
{
    QVariant variant = value.toVariant();
    const QMetaType target = QMetaType::fromType<T>();
    if (!variant.canConvert(target) || !variant.convert(target))
        throw PropertyParsingError(value.toString(), path);
    return variant.value<T>();
}

template uint16_t parseValue<uint16_t>(const QJsonValue &, const QStringList &);
template int parseValue<int>(const QJsonValue &, const QStringList &);
template double parseValue<double>(const QJsonValue &, const QStringList &);
template QString parseValue<QString>(const QJsonValue &, const QStringList &);

} // namespace DeviceManifest

#include "services/software/SwPackageInfo.h"

#include <QJsonObject>
#include <QStringList>

namespace SwUpdateUtils {

namespace {

[[noreturn]] void fail()
{
    throw SwJsonParseError();
}

// A non-empty JSON string.
QString text(const QJsonObject &object, QLatin1String key)
{
    const QString value = object.value(key).toString();
    if (value.isEmpty())
        fail();
    return value;
}

// A path below the server's base: it never climbs out of it.
QString source(const QJsonObject &object)
{
    const QString value = text(object, QLatin1String("source"));
    for (const QString &segment : value.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            fail();
    }
    return value;
}

} // namespace

SwJsonParseError::~SwJsonParseError() = default;

const char *SwJsonParseError::what() const noexcept
{
    return "Wrong sw update manifest format";
}

void SwJsonParseError::raise() const
{
    throw *this;
}

SwJsonParseError *SwJsonParseError::clone() const
{
    return new SwJsonParseError(*this);
}

SwPackageInfo parseSwPackageInfo(const QJsonDocument &document)
{
    const QJsonObject root = document.object();
    if (root.isEmpty())
        fail();
    SwPackageInfo info;
    // A suffix after the leading numbers ("1.1.3-beta") is not part of the version.
    info.version = QVersionNumber::fromString(text(root, QLatin1String("version")));
    if (info.version.isNull())
        fail();
    info.releaseDate = QDateTime::fromString(text(root, QLatin1String("releaseDate")), Qt::ISODateWithMs);
    if (!info.releaseDate.isValid())
        fail();
    info.integrity = text(root, QLatin1String("integrity")).toUtf8();
    info.source = source(root);
    info.releaseNotes = text(root, QLatin1String("releaseNotes"));
    return info;
}

PatchNotesPackage parsePatchNotesPackage(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isNull())
        fail();
    // An array reads as an empty object.
    const QJsonObject root = document.object();
    PatchNotesPackage package;
    package.version = root.value(QLatin1String("version")).toString();
    package.notes = CommonUtils::parsePatchNotes(root);
    return package;
}

QDebug operator<<(QDebug debug, const SwPackageInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "SwPackageInfo{v" << info.version.toString() << "; "
                              << info.releaseDate.toString(Qt::ISODateWithMs) << "; "
                              << "integrity: " << QString::fromUtf8(info.integrity) << "; "
                              << "source: " << info.source << "; "
                              << "patch notes: " << info.patchNotes.version << "}";
    return debug;
}

} // namespace SwUpdateUtils

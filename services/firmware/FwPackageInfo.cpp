#include "services/firmware/FwPackageInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace FwUpdateUtils {

namespace {

using McuType = McuTypeNs::McuType;

const QVersionNumber FallbackVersion(0, 0, 0);

[[noreturn]] void fail()
{
    throw FwPackageParsingError();
}

// A non-empty JSON string.
QString text(const QJsonObject &object, QLatin1String key)
{
    const QString value = object.value(key).toString();
    if (value.isEmpty())
        fail();
    return value;
}

QVersionNumber versionOf(const QString &value)
{
    const QVersionNumber version = QVersionNumber::fromString(value);
    if (version.isNull())
        fail();
    return version;
}

QVersionNumber version(const QJsonObject &object, QLatin1String key)
{
    return versionOf(text(object, key));
}

QDateTime dateTime(const QJsonObject &object, QLatin1String key)
{
    const QDateTime value = QDateTime::fromString(text(object, key), Qt::ISODateWithMs);
    if (!value.isValid())
        fail();
    return value;
}

// A file name inside the product's folder, never a path.
QString fileName(const QJsonObject &object, QLatin1String key)
{
    const QString value = text(object, key);
    if (value.contains(QLatin1Char('/')) || value == u"." || value == u"..")
        fail();
    return value;
}

QHash<QString, QHash<McuType, QVersionNumber>> depends(const QJsonValue &value)
{
    QHash<QString, QHash<McuType, QVersionNumber>> result;
    const QJsonObject outer = value.toObject();
    for (auto it = outer.constBegin(); it != outer.constEnd(); ++it) {
        QHash<McuType, QVersionNumber> versions;
        const QJsonObject inner = it.value().toObject();
        for (auto entry = inner.constBegin(); entry != inner.constEnd(); ++entry) {
            const QString versionText = entry.value().toString();
            if (versionText.isEmpty())
                fail();
            versions.insert(mcuTypeFromString(entry.key()), versionOf(versionText));
        }
        result.insert(it.key(), versions);
    }
    return result;
}

McuFwInfo firmware(const QJsonObject &object)
{
    McuFwInfo info;
    info.mcu = mcuTypeFromString(text(object, QLatin1String("mcu")));
    info.version = version(object, QLatin1String("version"));
    info.releaseDate = dateTime(object, QLatin1String("releaseDate"));
    info.integrity = text(object, QLatin1String("integrity")).toUtf8();
    info.source = fileName(object, QLatin1String("source"));
    info.releaseNotes = text(object, QLatin1String("releaseNotes"));
    if (object.contains(QLatin1String("depends")))
        info.depends = depends(object.value(QLatin1String("depends")));
    return info;
}

QList<McuFwInfo> firmwares(const QJsonObject &package)
{
    const QJsonArray array = package.value(QLatin1String("firmwares")).toArray();
    if (array.isEmpty())
        fail();
    QList<McuFwInfo> result;
    result.reserve(array.size());
    for (const QJsonValue &element : array)
        result.append(firmware(element.toObject()));
    return result;
}

QJsonObject rootOf(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isNull())
        fail();
    return document.object();
}

// Qt's list form without the stream's automatic spaces.
QDebug printSequence(QDebug debug, const QList<McuFwInfo> &list)
{
    debug << "QList(";
    for (qsizetype i = 0; i < list.size(); ++i)
        debug << (i ? ", " : "") << list.at(i);
    return debug << ')';
}

} // namespace

std::optional<DeviceFwInfo> FwPackageInfo::packageFor(const QVersionNumber &appVersion) const
{
    const DeviceFwInfo *chosen = nullptr;
    for (const DeviceFwInfo &package : devices) {
        if (QVersionNumber::compare(package.minimumAppVersion, appVersion) > 0)
            continue;
        if (!chosen || QVersionNumber::compare(package.minimumAppVersion, chosen->minimumAppVersion) > 0)
            chosen = &package;
    }
    return chosen ? std::optional(*chosen) : std::nullopt;
}

std::optional<McuFwInfo> FwPackageInfo::mcuFwInfo(McuTypeNs::McuType mcu, const QVersionNumber &appVersion) const
{
    const std::optional<DeviceFwInfo> package = packageFor(appVersion);
    if (!package)
        return std::nullopt;
    for (const McuFwInfo &info : package->firmwares) {
        if (info.mcu == mcu)
            return info;
    }
    return std::nullopt;
}

std::optional<QVersionNumber> FwPackageInfo::mcuFwVersion(McuTypeNs::McuType mcu, const QVersionNumber &appVersion) const
{
    const std::optional<McuFwInfo> info = mcuFwInfo(mcu, appVersion);
    return info ? std::optional(info->version) : std::nullopt;
}

size_t qHash(const PackageDescriptor &descriptor, size_t seed)
{
    return qHashMulti(seed, descriptor.productName, std::underlying_type_t<McuType>(descriptor.mcu));
}

FwPackageParsingError::~FwPackageParsingError() = default;

const char *FwPackageParsingError::what() const noexcept
{
    return "FwPackageParsingError";
}

void FwPackageParsingError::raise() const
{
    throw *this;
}

FwPackageParsingError *FwPackageParsingError::clone() const
{
    return new FwPackageParsingError(*this);
}

FwPackageValidationError::~FwPackageValidationError() = default;

const char *FwPackageValidationError::what() const noexcept
{
    return "FwPackageValidationError";
}

void FwPackageValidationError::raise() const
{
    throw *this;
}

FwPackageValidationError *FwPackageValidationError::clone() const
{
    return new FwPackageValidationError(*this);
}

FwPackageInfo parseFwPackageInfo(const QByteArray &bytes)
{
    const QJsonObject root = rootOf(bytes);
    const QJsonArray fallbacks = root.value(QLatin1String("devices")).toArray();
    if (fallbacks.isEmpty())
        fail();
    FwPackageInfo info;
    for (const QJsonValue &element : fallbacks)
        info.devices.append(DeviceFwInfo{FallbackVersion, firmwares(element.toObject())});
    for (const QJsonValue &element : root.value(QLatin1String("devices_v2")).toArray()) {
        const QJsonObject package = element.toObject();
        const QVersionNumber minimum = version(package, QLatin1String("minimumAppVersion"));
        info.devices.append(DeviceFwInfo{minimum, firmwares(package)});
    }
    return info;
}

PatchNotesPackage parsePatchNotesPackage(const QByteArray &bytes)
{
    const QJsonObject root = rootOf(bytes);
    PatchNotesPackage package;
    package.deviceName = root.value(QLatin1String("deviceName")).toString();
    package.version = root.value(QLatin1String("version")).toString();
    package.notes = CommonUtils::parsePatchNotes(root);
    return package;
}

McuTypeNs::McuType mcuTypeFromString(const QString &name)
{
    static const QMetaEnum mcuTypes = QMetaEnum::fromType<McuType>();
    // The whole text against each name: a NUL inside must not cut it short.
    const QByteArray key = name.toLatin1();
    for (int i = 0; i < mcuTypes.keyCount(); ++i) {
        if (key == mcuTypes.key(i))
            return McuType(mcuTypes.value(i));
    }
    fail();
}

QDebug operator<<(QDebug debug, const McuFwInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "McuFwInfo{" << QMetaEnum::fromType<McuType>().valueToKey(int(info.mcu)) << "; "
                              << "v" << info.version.toString() << "; "
                              << "integrity: " << QString::fromUtf8(info.integrity) << "; "
                              << "source: " << info.source << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const DeviceFwInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "DeviceFwInfo{";
    printSequence(debug, info.firmwares);
    debug << "}";
    return debug;
}

QDebug operator<<(QDebug debug, const FwPackageInfo &info)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    for (const DeviceFwInfo &package : info.devices) {
        debug << "\n";
        if (package.minimumAppVersion == FallbackVersion)
            debug << "Fallback package:";
        else
            debug << ">= " << package.minimumAppVersion.toString() << ":";
        for (const McuFwInfo &file : package.firmwares)
            debug << "\n    " << file;
    }
    return debug;
}

} // namespace FwUpdateUtils

#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

namespace DeviceManifest {

UsbId parseUsbId(const QJsonValue &value, const QStringList &path)
{
    UsbId id;
    id.vid = parseMember(value, path, QStringLiteral("vid"), valueReader<uint16_t>);
    id.pid = parseMember(value, path, QStringLiteral("pid"), valueReader<uint16_t>);
    return id;
}

QList<UsbId> parseUsbIds(const QJsonValue &value, const QStringList &path)
{
    return parseArray(value, path, parseUsbId);
}

QList<UsbId> parseOptionalUsbIds(const QJsonValue &value, const QStringList &path)
{
    return parseOptional(value, path, parseUsbIds, QList<UsbId>());
}

FeatureConfig<FeatureId::Enumeration> parseEnumeration(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::Enumeration> config;
    const auto flags = parseMember(value, path, QStringLiteral("flags"), [](const QJsonValue &v, const QStringList &p) {
        return parseArray(v, p, enumReader<Enumeration::Flag>);
    });
    for (const Enumeration::Flag flag : flags)
        config.flags |= flag;
    // Placeholders until the storage resolves them.
    for (const UsbId id : parseMember(value, path, QStringLiteral("attachedProtocols"), parseOptionalUsbIds))
        config.attachedProtocols.insert(id, Manifest());
    return config;
}

} // namespace DeviceManifest

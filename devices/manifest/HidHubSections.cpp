#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

namespace DeviceManifest {

std::optional<int> parseOptionalDuration(const QJsonValue &value, const QStringList &path)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return parseValue<int>(value, path);
}

namespace {

std::optional<std::chrono::milliseconds> readDuration(const QJsonValue &section, const QStringList &path,
                                                      const QString &key)
{
    const std::optional<int> ms = parseMember(section, path, key, parseOptionalDuration);
    if (!ms)
        return std::nullopt;
    return std::chrono::milliseconds(*ms);
}

} // namespace

FeatureConfig<FeatureId::Hid> parseHid(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::Hid> config;
    config.usage = parseMember(value, path, QStringLiteral("usage"), valueReader<uint16_t>);
    config.slowStartupDelay = readDuration(value, path, QStringLiteral("slowStartupDelay"));
    return config;
}

FeatureConfig<FeatureId::Hub> parseHub(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::Hub> config;
    config.supportedNodes = parseMember(value, path, QStringLiteral("supportedNodes"), parseUsbIds);
    config.initialNodesPollingInterval = readDuration(value, path, QStringLiteral("initialNodesPollingInterval"));
    return config;
}

} // namespace DeviceManifest

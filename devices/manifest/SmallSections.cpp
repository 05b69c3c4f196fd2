#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

namespace DeviceManifest {

FeatureConfig<FeatureId::Macros> parseMacros(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::Macros> config;
    config.supportedInputDevices =
        parseMember(value, path, QStringLiteral("supportedInputDevices"), [](const QJsonValue &v, const QStringList &p) {
            return parseArray(v, p, enumReader<DeviceProtocol::Macros::RecordedDevice>);
        });
    config.maxMacrosCount = parseMember(value, path, QStringLiteral("maxMacrosCount"), valueReader<int>);
    config.maxEventsCount = parseMember(value, path, QStringLiteral("maxEventsCount"), valueReader<int>);
    return config;
}

FeatureConfig<FeatureId::FwUpdate> parseFwUpdate(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::FwUpdate> config;
    const auto flags = parseMember(value, path, QStringLiteral("flags"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(
            v, p,
            [](const QJsonValue &array, const QStringList &arrayPath) {
                return parseArray(array, arrayPath, enumReader<FwUpdate::Flag>);
            },
            QList<FwUpdate::Flag>());
    });
    for (const FwUpdate::Flag flag : flags)
        config.flags |= flag;
    config.productName = parseMember(value, path, QStringLiteral("productName"), valueReader<QString>);
    config.packageName = parseMember(value, path, QStringLiteral("packageName"), valueReader<QString>);
    config.mcuOrder = parseMember(value, path, QStringLiteral("mcuOrder"), [](const QJsonValue &v, const QStringList &p) {
        return parseArray(v, p, enumReader<FwUpdateUtils::McuTypeNs::McuType>);
    });
    const auto optionalId = [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(
            v, p, [](const QJsonValue &id, const QStringList &idPath) { return std::optional(parseUsbId(id, idPath)); },
            std::optional<UsbId>());
    };
    config.regularDeviceId = parseMember(value, path, QStringLiteral("regularDeviceId"), optionalId);
    config.bootloaderDeviceId = parseMember(value, path, QStringLiteral("bootloaderDeviceId"), optionalId);
    return config;
}

FeatureConfig<FeatureId::PollingRate> parsePollingRate(const QJsonValue &value, const QStringList &path)
{
    const auto rates = [](const QJsonValue &v, const QStringList &p) { return parseArray(v, p, valueReader<int>); };
    FeatureConfig<FeatureId::PollingRate> config;
    config.pollingRates = parseMember(value, path, QStringLiteral("pollingRates"), rates);
    config.powerSavingModeLockedPollingRates =
        parseMember(value, path, QStringLiteral("powerSavingModeLockedPollingRates"),
                    [&rates](const QJsonValue &v, const QStringList &p) { return parseOptional(v, p, rates, QList<int>()); });
    return config;
}

FeatureConfig<FeatureId::FactoryReset> parseFactoryReset(const QJsonValue &, const QStringList &)
{
    return {};
}

FeatureConfig<FeatureId::Keyboard> parseKeyboard(const QJsonValue &, const QStringList &)
{
    return {};
}

FeatureConfig<FeatureId::Mouse> parseMouse(const QJsonValue &, const QStringList &)
{
    return {};
}

FeatureConfig<FeatureId::Battery> parseBattery(const QJsonValue &, const QStringList &)
{
    return {};
}

} // namespace DeviceManifest

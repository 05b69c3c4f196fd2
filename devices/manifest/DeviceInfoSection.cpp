#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

#include "foundation/Logging.h"

// File-local: the protocol layer has a category of the same name.
NV_STATIC_LOGGING_CATEGORY(lcDeviceInfo, "manifest.device_info")

namespace DeviceManifest {

namespace {

ModulePictures parseModulePictures(const QJsonValue &value, const QStringList &path)
{
    ModulePictures pictures;
    pictures.modules = parseMember(value, path, QStringLiteral("modules"), [](const QJsonValue &v, const QStringList &p) {
        return parseArray(v, p, enumReader<DeviceProtocol::DeviceLayout::ModuleId>);
    });
    pictures.homeScreenIcon = parseMember(value, path, QStringLiteral("homeScreenIcon"), valueReader<QString>);
    pictures.deviceSelectorIcon = parseMember(value, path, QStringLiteral("deviceSelectorIcon"), valueReader<QString>);
    return pictures;
}

} // namespace

FeatureConfig<FeatureId::DeviceInfo> parseDeviceInfo(const QJsonValue &value, const QStringList &path)
{
    using namespace DeviceProtocol::DeviceInfo;
    FeatureConfig<FeatureId::DeviceInfo> config;
    config.deviceType = parseMember(value, path, QStringLiteral("deviceType"), enumReader<DeviceType>);
    config.modelName = parseMember(value, path, QStringLiteral("modelName"), valueReader<QString>);
    config.homeScreenIcon = parseMember(value, path, QStringLiteral("homeScreenIcon"), valueReader<QString>);
    config.deviceSelectorIcon = parseMember(value, path, QStringLiteral("deviceSelectorIcon"), valueReader<QString>);
    config.supportedSubscreens =
        parseMember(value, path, QStringLiteral("supportedSubscreens"), [](const QJsonValue &v, const QStringList &p) {
            return parseArray(v, p, enumReader<DeviceSettingMenuItem>);
        });
    const QStringList versionPath = childPath(path, QStringLiteral("minimumSupportedFw"));
    const QString versionText = parseValue<QString>(value[QStringLiteral("minimumSupportedFw")], versionPath);
    config.minimumSupportedFw = QVersionNumber::fromString(versionText);
    if (config.minimumSupportedFw.isNull()) {
        // No manifest is used without a minimum version: skip it like any
        // other broken one.
        qCWarning(lcDeviceInfo) << "Invalid version:" << versionText;
        throw PropertyParsingError(versionText, versionPath);
    }
    config.modulePictures =
        parseMember(value, path, QStringLiteral("modulePictures"), [](const QJsonValue &v, const QStringList &p) {
            return parseOptional(v, p, [](const QJsonValue &a, const QStringList &ap) {
                return parseArray(a, ap, parseModulePictures);
            }, QList<ModulePictures>());
        });
    return config;
}

} // namespace DeviceManifest

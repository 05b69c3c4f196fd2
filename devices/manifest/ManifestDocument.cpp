#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace DeviceManifest {

namespace {

enum class Presence { Always, WhenPresent };

template <FeatureId Id, typename Reader>
void readSection(Manifest &manifest, const QJsonObject &root, const QStringList &rootPath, const QString &name,
                 Presence presence, Reader &&reader)
{
    const QJsonValue value = root.value(name);
    if (presence == Presence::WhenPresent && (value.isUndefined() || value.isNull()))
        return;
    manifest.setConfig<Id>(reader(value, childPath(rootPath, name)));
}

QStringList layoutPath(const QString &first, const QString &second)
{
    return {QStringLiteral("root"), QStringLiteral("DeviceLayout"), first, second};
}

void checkDeviceLayout(const FeatureConfig<FeatureId::DeviceLayout> &layout)
{
    using namespace DeviceProtocol::DeviceLayout;
    if (layout.main.isEmpty())
        throw InconsistentManifest(QStringLiteral("no physical layout"),
                                   {QStringLiteral("root"), QStringLiteral("DeviceLayout"), QStringLiteral("main")});
    for (auto physical = layout.main.cbegin(); physical != layout.main.cend(); ++physical) {
        for (auto purpose = physical->cbegin(); purpose != physical->cend(); ++purpose) {
            if (purpose->images.isEmpty() == purpose->layoutImages.isEmpty()) {
                QStringList path = layoutPath(QStringLiteral("main"), enumName(physical.key()));
                path.append(enumName(purpose.key()));
                throw InconsistentManifest(QStringLiteral("needs either images or layoutImages"), path);
            }
        }
    }
    for (auto module = layout.modules.cbegin(); module != layout.modules.cend(); ++module) {
        for (auto purpose = module->cbegin(); purpose != module->cend(); ++purpose) {
            for (auto side = purpose->images.cbegin(); side != purpose->images.cend(); ++side) {
                if (!side->contains(QStringLiteral("en"))) {
                    QStringList path = layoutPath(QStringLiteral("modules"), enumName(module.key()));
                    path << enumName(purpose.key()) << QStringLiteral("images") << enumName(side.key());
                    throw InconsistentManifest(QStringLiteral("no Default picture"), path);
                }
            }
        }
    }
}

} // namespace

UsbId parseManifestId(const QJsonObject &root, const QStringList &path)
{
    const QJsonValue id = root.value(QStringLiteral("id"));
    const QString type = id[QStringLiteral("type")].toString();
    if (type != QLatin1String("usb"))
        throw VariantParsingError(type, {QStringLiteral("usb")}, childPath(path, QStringLiteral("type")));
    return parseUsbId(id, path);
}

void checkManifest(const Manifest &manifest)
{
    if (const auto hid = manifest.config<FeatureId::Hid>(); hid && hid->usage != 1 && hid->usage != 2)
        throw InconsistentManifest(QStringLiteral("HID usage %1 is neither 1 nor 2").arg(hid->usage),
                                   {QStringLiteral("root"), QStringLiteral("Hid"), QStringLiteral("usage")});
    if (const auto rates = manifest.config<FeatureId::PollingRate>(); rates && rates->pollingRates.isEmpty())
        throw InconsistentManifest(QStringLiteral("no polling rate"), {QStringLiteral("root"), QStringLiteral("PollingRate"),
                                                                       QStringLiteral("pollingRates")});
    if (const auto layout = manifest.config<FeatureId::DeviceLayout>())
        checkDeviceLayout(*layout);
}

Manifest parseManifest(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw InvalidJson(error.errorString());
    const QJsonObject root = document.object();
    const QStringList rootPath{QStringLiteral("root")};

    Manifest manifest(parseManifestId(root, childPath(rootPath, QStringLiteral("id"))));
    using enum Presence;
    readSection<FeatureId::Enumeration>(manifest, root, rootPath, QStringLiteral("Enumeration"), Always, parseEnumeration);
    readSection<FeatureId::Hid>(manifest, root, rootPath, QStringLiteral("Hid"), WhenPresent, parseHid);
    readSection<FeatureId::DeviceInfo>(manifest, root, rootPath, QStringLiteral("DeviceInfo"), Always, parseDeviceInfo);
    readSection<FeatureId::OnDeviceLightings>(manifest, root, rootPath, QStringLiteral("OnDeviceLightings"), WhenPresent,
                                              parseOnDeviceLightings);
    readSection<FeatureId::DeviceLayout>(manifest, root, rootPath, QStringLiteral("DeviceLayout"), WhenPresent,
                                         parseDeviceLayout);
    readSection<FeatureId::KeyBinding>(manifest, root, rootPath, QStringLiteral("KeyBinding"), WhenPresent, parseKeyBinding);
    readSection<FeatureId::Macros>(manifest, root, rootPath, QStringLiteral("Macros"), WhenPresent, parseMacros);
    readSection<FeatureId::FwUpdate>(manifest, root, rootPath, QStringLiteral("FwUpdate"), WhenPresent, parseFwUpdate);
    readSection<FeatureId::FactoryReset>(manifest, root, rootPath, QStringLiteral("FactoryReset"), WhenPresent,
                                         parseFactoryReset);
    readSection<FeatureId::PollingRate>(manifest, root, rootPath, QStringLiteral("PollingRate"), WhenPresent,
                                        parsePollingRate);
    readSection<FeatureId::Keyboard>(manifest, root, rootPath, QStringLiteral("Keyboard"), WhenPresent, parseKeyboard);
    readSection<FeatureId::Mouse>(manifest, root, rootPath, QStringLiteral("Mouse"), WhenPresent, parseMouse);
    readSection<FeatureId::Battery>(manifest, root, rootPath, QStringLiteral("Battery"), WhenPresent, parseBattery);
    readSection<FeatureId::Hub>(manifest, root, rootPath, QStringLiteral("Hub"), WhenPresent, parseHub);
    checkManifest(manifest);
    return manifest;
}

} // namespace DeviceManifest

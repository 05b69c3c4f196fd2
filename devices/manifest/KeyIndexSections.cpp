#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

namespace DeviceManifest {

using DeviceProtocol::DeviceLayout::PhysicalLayout;

QHash<DeviceKey::Id, int> parseKeyIndexes(const QJsonValue &value, const QStringList &path)
{
    return parseKeyedObject<DeviceKey::Id>(value, path, valueReader<int>);
}

QHash<PhysicalLayout, QHash<DeviceKey::Id, int>> parseLayoutDiff(const QJsonValue &value, const QStringList &path)
{
    return parseOptionalObject<PhysicalLayout>(value, path, parseKeyIndexes);
}

KeyIndexMapping parseKeyIndexMapping(const QString &fileName)
{
    const QJsonValue document(loadDocument(fileName));
    const QStringList path{documentSegment(fileName)};
    KeyIndexMapping mapping;
    mapping.base = parseMember(document, path, QStringLiteral("base"), parseKeyIndexes);
    mapping.diff = parseMember(document, path, QStringLiteral("diff"), parseLayoutDiff);
    return mapping;
}

DeviceProtocol::Bindings::BindingLayer parseBindingLayer(const QJsonValue &value, const QStringList &path)
{
    return parseEnum<DeviceProtocol::Bindings::BindingLayer>(value, path);
}

QList<DeviceProtocol::Bindings::BindingLayer> parseBindingLayers(const QJsonValue &value, const QStringList &path)
{
    return parseArray(value, path, parseBindingLayer);
}

FeatureConfig<FeatureId::KeyBinding> parseKeyBinding(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::KeyBinding> config;
    config.availableBindingLayers = parseMember(value, path, QStringLiteral("availableBindingLayers"), parseBindingLayers);
    const QString mapping = parseMember(value, path, QStringLiteral("mapping"), valueReader<QString>);
    config.mapping = parseKeyIndexMapping(mapping);
    return config;
}

OnDeviceLightings::FrameParameters parseFrameParameters(const QJsonValue &value, const QStringList &path)
{
    return {parseMember(value, path, QStringLiteral("columnWidth"), valueReader<int>)};
}

FeatureConfig<FeatureId::OnDeviceLightings> parseOnDeviceLightings(const QJsonValue &value, const QStringList &path)
{
    FeatureConfig<FeatureId::OnDeviceLightings> config;
    config.availableEffects =
        parseMember(value, path, QStringLiteral("availableEffects"), [](const QJsonValue &v, const QStringList &p) {
            return parseArray(v, p, enumReader<DeviceProtocol::Lightings::LightingEffect>);
        });
    config.frameParameters = parseMember(value, path, QStringLiteral("frameParameters"), parseFrameParameters);
    const QString mapping = parseMember(value, path, QStringLiteral("mapping"), valueReader<QString>);
    const QString mainColor = parseMember(value, path, QStringLiteral("mainColor"), valueReader<QString>);
    config.mapping = parseKeyIndexMapping(mapping);
    config.mainColor = QColor::fromString(mainColor); // invalid for a text that is no colour
    return config;
}

} // namespace DeviceManifest

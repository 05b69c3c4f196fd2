#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_LOGGING_CATEGORY(lcDeviceLayoutConfig, "device_manifest.device_layout_config")

namespace DeviceManifest {

using namespace DeviceProtocol::DeviceLayout;

namespace {

const QHash<ModuleLanguage, QString> &langMap()
{
    static const QHash<ModuleLanguage, QString> map = {
        {ModuleLanguage::Default, QStringLiteral("en")},
        {ModuleLanguage::De, QStringLiteral("de")},
        {ModuleLanguage::Fr, QStringLiteral("fr")},
    };
    return map;
}

QHash<QString, QString> byLanguageCode(const QHash<ModuleLanguage, QString> &pictures)
{
    const auto &map = langMap();
    QHash<QString, QString> result;
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        const auto it = map.find(picture.key());
        NV_ASSERT(it != langMap().end(), QString());
        result.insert(*it, picture.value());
    }
    return result;
}

template <typename Pair>
auto toHash(const QList<Pair> &pairs)
{
    QHash<typename Pair::first_type, typename Pair::second_type> hash;
    for (const Pair &pair : pairs)
        hash.insert(pair.first, pair.second); // a repeated id: the last one wins
    return hash;
}

auto stringTable = [](const QJsonValue &value, const QStringList &path) { return parseValue<QString>(value, path); };

template <typename K>
auto optionalStrings(const QJsonValue &object, const QStringList &path, const QString &key)
{
    return parseMember(object, path, key, [](const QJsonValue &v, const QStringList &p) {
        return parseOptionalObject<K>(v, p, stringTable);
    });
}

auto keyGeometries = [](const QJsonValue &v, const QStringList &p) { return toHash(parseArray(v, p, parseKeyGeometry)); };
auto ledMasks = [](const QJsonValue &v, const QStringList &p) { return toHash(parseArray(v, p, parseLedMask)); };

int intMember(const QJsonValue &object, const QStringList &path, const QString &key)
{
    return parseMember(object, path, key, valueReader<int>);
}

// Documents of one kind, keyed by physical layout or module.
template <typename K, typename DocumentReader>
auto loadDocuments(const QHash<K, QString> &names, DocumentReader &&reader)
{
    QHash<K, std::decay_t<decltype(reader(QJsonValue(), QStringList()))>> result;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QJsonObject document = loadDocument(it.value());
        result.insert(it.key(), reader(QJsonValue(document), QStringList{documentSegment(it.value())}));
    }
    return result;
}

} // namespace

QPoint parsePoint(const QJsonValue &value, const QStringList &path)
{
    const int x = intMember(value, path, QStringLiteral("x"));
    const int y = intMember(value, path, QStringLiteral("y"));
    return QPoint(x, y);
}

QRectF parseRect(const QJsonValue &value, const QStringList &path)
{
    const int x = intMember(value, path, QStringLiteral("x"));
    const int y = intMember(value, path, QStringLiteral("y"));
    const int width = intMember(value, path, QStringLiteral("width"));
    const int height = intMember(value, path, QStringLiteral("height"));
    return QRectF(x, y, width, height);
}

ModuleOffsets parseModuleOffsets(const QJsonValue &value, const QStringList &path)
{
    ModuleOffsets offsets;
    offsets.mimicGeometryOffset = parseMember(value, path, QStringLiteral("mimicGeometryOffset"), parsePoint);
    offsets.physicalGeometryOffset = parseMember(value, path, QStringLiteral("physicalGeometryOffset"), parsePoint);
    return offsets;
}

LedMask parseMask(const QJsonValue &value, const QStringList &path)
{
    LedMask mask;
    mask.source = QUrl(parseMember(value, path, QStringLiteral("source"), valueReader<QString>), QUrl::TolerantMode);
    mask.rect = parseMember(value, path, QStringLiteral("rect"), parseRect);
    return mask;
}

std::pair<DeviceKey::Id, LedMask> parseLedMask(const QJsonValue &value, const QStringList &path)
{
    const auto id = parseMember(value, path, QStringLiteral("id"), enumReader<DeviceKey::Id>);
    return {id, parseMember(value, path, QStringLiteral("mask"), parseMask)};
}

std::pair<DeviceKey::Id, KeyGeometry> parseKeyGeometry(const QJsonValue &value, const QStringList &path)
{
    const auto id = parseMember(value, path, QStringLiteral("id"), enumReader<DeviceKey::Id>);
    KeyGeometry key;
    key.view = parseMember(value, path, QStringLiteral("view"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(v, p, enumReader<ViewType>, ViewType::Default);
    });
    key.geometry = parseMember(value, path, QStringLiteral("geometry"), parseGeometryItem);
    return {id, key};
}

LayoutGeometry parseLayoutGeometry(const QJsonValue &value, const QStringList &path)
{
    LayoutGeometry geometry;
    geometry.images = optionalStrings<ViewType>(value, path, QStringLiteral("images"));
    geometry.deviceViewIcons = optionalStrings<ViewType>(value, path, QStringLiteral("deviceViewIcons"));
    geometry.layoutImages = optionalStrings<VisualLayout>(value, path, QStringLiteral("layoutImages"));
    geometry.keys = parseMember(value, path, QStringLiteral("keys"), keyGeometries);
    geometry.ledMasks = parseMember(value, path, QStringLiteral("ledMasks"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(v, p, ledMasks, QHash<DeviceKey::Id, LedMask>());
    });
    return geometry;
}

ModuleGeometry parseModuleGeometry(const QJsonValue &value, const QStringList &path)
{
    ModuleGeometry geometry;
    const auto images = parseMember(value, path, QStringLiteral("images"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptionalObject<ModulePosition>(v, p, [](const QJsonValue &side, const QStringList &sidePath) {
            return parseKeyedObject<ModuleLanguage>(side, sidePath, stringTable);
        });
    });
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        geometry.images.insert(it.key(), byLanguageCode(it.value()));
    geometry.positions = parseMember(value, path, QStringLiteral("positions"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptionalObject<ModulePosition>(v, p, parseModuleOffsets);
    });
    geometry.disabledKeys = parseMember(value, path, QStringLiteral("disabledKeys"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptionalObject<ModulePosition>(v, p, [](const QJsonValue &side, const QStringList &sidePath) {
            return parseArray(side, sidePath, enumReader<DeviceKey::Id>);
        });
    });
    geometry.keys = parseMember(value, path, QStringLiteral("keys"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(v, p, keyGeometries, QHash<DeviceKey::Id, KeyGeometry>());
    });
    geometry.ledMasks = parseMember(value, path, QStringLiteral("ledMasks"), [](const QJsonValue &v, const QStringList &p) {
        return parseOptional(v, p, ledMasks, QHash<DeviceKey::Id, LedMask>());
    });
    return geometry;
}

QHash<GeometryPurpose, LayoutGeometry> parseLayoutGeometries(const QJsonValue &value, const QStringList &path)
{
    return parseKeyedObject<GeometryPurpose>(value, path, parseLayoutGeometry);
}

QHash<GeometryPurpose, ModuleGeometry> parseModuleGeometries(const QJsonValue &value, const QStringList &path)
{
    return parseKeyedObject<GeometryPurpose>(value, path, parseModuleGeometry);
}

FeatureConfig<FeatureId::DeviceLayout> parseDeviceLayout(const QJsonValue &value, const QStringList &path)
{
    const auto mainNames = parseMember(value, path, QStringLiteral("main"), [](const QJsonValue &v, const QStringList &p) {
        return parseKeyedObject<PhysicalLayout>(v, p, stringTable);
    });
    const auto moduleNames = optionalStrings<ModuleId>(value, path, QStringLiteral("modules"));
    FeatureConfig<FeatureId::DeviceLayout> config;
    config.main = loadDocuments(mainNames, parseLayoutGeometries);
    config.modules = loadDocuments(moduleNames, parseModuleGeometries);
    return config;
}

} // namespace DeviceManifest

#include "devices/abstraction/LayoutUtils.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/ValueText_p.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>

NV_LOGGING_CATEGORY(lcDevProtoLayoutUtils, "dev_proto.layout_utils")

namespace DeviceProtocol::LayoutUtils {

using namespace DeviceLayout;

namespace {

struct CacheKey
{
    Global::DeviceId deviceId;
    int purpose = 0;
    int view = 0;
    AttachedModules modules;
    // The modules' pictures carry legends in the interface language.
    QString language;

    friend bool operator==(const CacheKey &, const CacheKey &) = default;
};

// Qt has no qHash for a QHash; hash the entries in key order.
size_t qHash(const CacheKey &key, size_t seed = 0)
{
    QList<ModuleId> modules = key.modules.keys();
    std::sort(modules.begin(), modules.end());
    size_t hash = qHashMulti(seed, key.deviceId, key.purpose, key.view, key.language);
    for (ModuleId module : modules)
        hash = qHashMulti(hash, int(module), int(key.modules.value(module)));
    return hash;
}

QHash<CacheKey, DeviceLayoutView> &layoutCache()
{
    static QHash<CacheKey, DeviceLayoutView> cache;
    return cache;
}

QHash<QUrl, QRect> &imageSizeCache()
{
    static QHash<QUrl, QRect> cache;
    return cache;
}

template <typename Position>
std::optional<ModulePosition> modulePosition(Position position)
{
    switch (position) {
    case Position::None:
        return std::nullopt;
    case Position::Left:
        return ModulePosition::Left;
    case Position::Right:
        return ModulePosition::Right;
    }
    NV_ASSERT(false, QStringLiteral("Unhandled position: ") + ValueText::debugText(position));
    Q_UNREACHABLE();
}

QString fileNameOf(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    // A resource path given as a URL is invalid and prints empty; its path holds it.
    return url.scheme().isEmpty() ? url.path() : url.toString();
}

QList<ModuleId> sortedModules(const AttachedModules &modules)
{
    QList<ModuleId> result = modules.keys();
    std::sort(result.begin(), result.end());
    return result;
}

QString interfaceLanguage()
{
    return CommonUtils::readSetting(QStringLiteral("language")).toString();
}

KeyShape shapeOf(const DeviceManifest::KeyGeometry &key, const QPoint &offset, const QPoint &physicalOffset)
{
    Ui::SvgUtils::SvgGeometry geometry = toSvgGeometry(key.geometry);
    Ui::SvgUtils::translate(geometry, QPointF(offset));
    return {geometry, physicalOffset};
}

KeyShape shapeOf(const DeviceManifest::LedMask &mask, const QPoint &offset, const QPoint &physicalOffset)
{
    DeviceManifest::LedMask moved = mask;
    moved.rect.translate(QPointF(offset));
    return {moved, physicalOffset};
}

void addShapes(QHash<DeviceKey::Id, KeyShape> &keys, const QHash<DeviceKey::Id, DeviceManifest::KeyGeometry> &shapes,
               const QHash<DeviceKey::Id, DeviceManifest::LedMask> &masks, const QPoint &offset,
               const QPoint &physicalOffset)
{
    for (auto it = shapes.cbegin(); it != shapes.cend(); ++it)
        keys.insert(it.key(), shapeOf(it.value(), offset, physicalOffset));
    for (auto it = masks.cbegin(); it != masks.cend(); ++it)
        keys.insert(it.key(), shapeOf(it.value(), offset, physicalOffset));
}

DeviceLayoutView computeLayout(const IProtocolPtr &protocol, GeometryPurpose purpose, ViewType view,
                               const AttachedModules &modules, const QString &language)
{
    const auto layout = featureAs<IDeviceLayout>(*protocol, DeviceManifest::FeatureId::DeviceLayout);
    NV_ASSERT(layout, QStringLiteral("No layout feature in ") + protocol->debugName());

    DeviceLayoutView result;
    const LayoutGeometry main = layout->geometry(purpose);

    const QUrl mainImage = imageForView(main.images, view);
    result.images.append({mainImage, QPoint(0, 0)});
    result.boundingRect = result.boundingRect.united(imageRect(mainImage));

    const QList<ModuleId> moduleOrder = sortedModules(modules);
    for (ModuleId module : moduleOrder) {
        const ModulePosition position = modules.value(module);
        const ModuleGeometry geometry = layout->moduleGeometry(module, purpose);
        if (geometry.positions.isEmpty() || geometry.images.isEmpty())
            continue;
        const DeviceManifest::ModuleOffsets offsets = geometry.positions.value(position);
        const QHash<QString, QUrl> moduleImages = geometry.images.value(position);
        auto found = moduleImages.constFind(language);
        if (found == moduleImages.cend()) {
            const auto defaultIt = moduleImages.constFind(QStringLiteral("en"));
            NV_ASSERT(defaultIt != moduleImages.cend(), QString());
            found = defaultIt;
        }
        result.images.append({found.value(), offsets.mimicGeometryOffset});
        result.boundingRect = result.boundingRect.united(imageRect(found.value()).translated(offsets.mimicGeometryOffset));
    }

    result.viewTypeIcons = main.deviceViewIcons;
    for (auto it = main.keys.cbegin(); it != main.keys.cend(); ++it)
        result.keyViews.insert(it.key(), it.value().view);

    const QPoint shift = -result.boundingRect.topLeft();
    result.boundingRect.moveTopLeft(QPoint(0, 0));
    for (DeviceLayoutView::Image &image : result.images)
        image.topLeft += shift;

    addShapes(result.keys, main.keys, main.ledMasks, shift, QPoint(0, 0));

    for (ModuleId module : moduleOrder) {
        const ModulePosition position = modules.value(module);
        const ModuleGeometry geometry = layout->moduleGeometry(module, purpose);
        const DeviceManifest::ModuleOffsets offsets = geometry.positions.value(position);
        addShapes(result.keys, geometry.keys, geometry.ledMasks, offsets.mimicGeometryOffset + shift,
                  offsets.physicalGeometryOffset - offsets.mimicGeometryOffset);
    }

    for (ModuleId module : moduleOrder) {
        const ModuleGeometry geometry = layout->moduleGeometry(module, purpose);
        for (DeviceKey::Id key : geometry.disabledKeys.value(modules.value(module)))
            result.keys.remove(key);
    }
    return result;
}

} // namespace

std::optional<ModulePosition> toModulePosition(MediaDockModule::Position position)
{
    return modulePosition(position);
}

std::optional<ModulePosition> toModulePosition(NumpadModule::Position position)
{
    return modulePosition(position);
}

AttachedModules attachedModules(const IProtocolPtr &protocol)
{
    AttachedModules modules;
    if (const auto media = featureAs<IMediaDockModule>(*protocol, DeviceManifest::FeatureId::MediaDock)) {
        if (const auto position = toModulePosition(media->position()))
            modules.insert(ModuleId::Media, *position);
    }
    if (const auto numpad = featureAs<INumpadModule>(*protocol, DeviceManifest::FeatureId::Numpad)) {
        if (const auto position = toModulePosition(numpad->position()))
            modules.insert(ModuleId::Numpad, *position);
    }
    const auto config = protocol->manifest().config<DeviceManifest::FeatureId::DeviceLayout>().value();
    if (config.modules.contains(ModuleId::MediaWheelUtility))
        modules.insert(ModuleId::MediaWheelUtility, ModulePosition::Left);
    return modules;
}

QRect imageRect(const QUrl &url)
{
    QHash<QUrl, QRect> &cache = imageSizeCache();
    if (const auto cached = cache.constFind(url); cached != cache.cend())
        return cached.value();
    QFile file(fileNameOf(url));
    const bool isOpened = file.open(QIODevice::ReadOnly);
    NV_ASSERT(isOpened, QStringLiteral("Cannot open ") + url.toString());
    QImageReader reader(&file);
    const QRect rect(QPoint(0, 0), reader.size());
    cache.insert(url, rect);
    return rect;
}

QUrl imageForView(const QHash<ViewType, QUrl> &images, ViewType view)
{
    if (const auto it = images.constFind(view); it != images.cend())
        return it.value();
    return images.value(ViewType::Default);
}

Ui::SvgUtils::SvgGeometry toSvgGeometry(const DeviceManifest::GeometryItem &item)
{
    using namespace Ui::SvgUtils;
    struct Convert
    {
        SvgGeometry operator()(const DeviceManifest::RectItem &r) const
        {
            return SvgRect{QPointF(r.x, r.y), r.size, r.rx, r.ry};
        }
        SvgGeometry operator()(const DeviceManifest::CircleItem &c) const
        {
            return SvgCircle{QPointF(c.x, c.y), c.rx};
        }
        SvgGeometry operator()(const DeviceManifest::EllipseItem &e) const
        {
            return SvgEllipse{QPointF(e.x, e.y), e.rx, e.ry};
        }
        SvgGeometry operator()(const DeviceManifest::LineItem &l) const
        {
            return SvgLine{QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)};
        }
        SvgGeometry operator()(const DeviceManifest::PolygonItem &p) const { return SvgPolygon{p.points}; }
        SvgGeometry operator()(const DeviceManifest::PolylineItem &p) const { return SvgPolyline{p.points}; }
        SvgGeometry operator()(const DeviceManifest::PathItem &p) const { return SvgPath{QPointF(0, 0), p.commands}; }
    };
    return std::visit(Convert{}, item);
}

DeviceLayoutView buildLayout(const Global::DeviceId &deviceId, const IProtocolPtr &protocol, int purpose, int view,
                             bool force)
{
    const AttachedModules modules = attachedModules(protocol);
    // Only module pictures follow the language.
    const QString language = modules.isEmpty() ? QString() : interfaceLanguage();
    const CacheKey key{deviceId, purpose, view, modules, language};
    QHash<CacheKey, DeviceLayoutView> &cache = layoutCache();
    if (!force) {
        if (const auto cached = cache.constFind(key); cached != cache.cend())
            return cached.value();
    }
    DeviceLayoutView result = computeLayout(protocol, GeometryPurpose(purpose), ViewType(view), modules, language);
    cache.insert(key, result);
    return result;
}

} // namespace DeviceProtocol::LayoutUtils

#include "devices/abstraction/IDeviceLayout.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <algorithm>
#include <utility>

NV_LOGGING_CATEGORY(lcDevProtoDeviceLayout, "dev_proto.device_layout")

namespace DeviceProtocol {

using namespace DeviceLayout;

struct IDeviceLayout::Impl
{
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> config;
    PhysicalLayout physicalLayout = PhysicalLayout::Unspecified;
    VisualLayout visualLayout = VisualLayout::Unspecified;
    QHash<GeometryPurpose, LayoutGeometry> geometries;
    QHash<ModuleId, QHash<GeometryPurpose, ModuleGeometry>> moduleGeometries;
};

namespace {

// QHash order is seeded per process; defaults must not depend on it.
template <typename K, typename V>
K lowestKey(const QHash<K, V> &hash)
{
    return *std::min_element(hash.keyBegin(), hash.keyEnd());
}

// A resource path (":/...") does not parse as a URL (it would be invalid and
// print empty); it becomes the qrc URL that pictures are shown and read by.
QUrl toUrl(const QString &path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path, QUrl::TolerantMode);
    return QUrl(path, QUrl::TolerantMode);
}

template <typename K>
QHash<K, QUrl> toUrls(const QHash<K, QString> &paths)
{
    QHash<K, QUrl> result;
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        result.insert(it.key(), toUrl(it.value()));
    return result;
}

} // namespace

IDeviceLayout::IDeviceLayout(const IProtocolPtr &protocol)
    : IFeature(protocol)
    , m_impl(new Impl)
{
    impl().config = protocol->manifest().config<DeviceManifest::FeatureId::DeviceLayout>().value();
}

IDeviceLayout::~IDeviceLayout() = default;

DeviceManifest::FeatureId IDeviceLayout::id() const
{
    return DeviceManifest::FeatureId::DeviceLayout;
}

QString IDeviceLayout::name() const
{
    return QStringLiteral("DeviceLayout");
}

void IDeviceLayout::setLayouts(PhysicalLayout physical, VisualLayout visual)
{
    NV_ASSERT(!impl().config.main.empty(), QString());

    PhysicalLayout chosenPhysical = physical;
    if (!impl().config.main.contains(physical)) {
        chosenPhysical = lowestKey(impl().config.main);
        qCWarning(lcDevProtoDeviceLayout).nospace()
            << "Unsupported physical layout: " << physical << ". Use default: " << chosenPhysical;
    }
    impl().physicalLayout = chosenPhysical;

    const auto geometries = impl().config.main.value(chosenPhysical);
    NV_ASSERT(!geometries.empty(), QString());

    // Decided on the geometry of the lowest purpose.
    const DeviceManifest::LayoutGeometry &first = geometries[lowestKey(geometries)];
    VisualLayout chosenVisual = VisualLayout::Unspecified;
    if (!first.layoutImages.empty()) {
        chosenVisual = visual;
        if (!first.layoutImages.contains(visual)) {
            chosenVisual = lowestKey(first.layoutImages);
            qCWarning(lcDevProtoDeviceLayout).nospace()
                << "Unsupported visual layout: " << visual << ". Use default: " << chosenVisual;
        }
    }
    impl().visualLayout = chosenVisual;

    for (auto it = geometries.cbegin(); it != geometries.cend(); ++it) {
        const DeviceManifest::LayoutGeometry &geometry = it.value();
        NV_ASSERT(geometry.layoutImages.empty() != geometry.images.empty(), QString());
        LayoutGeometry resolved;
        if (!geometry.layoutImages.empty()) {
            auto image = geometry.layoutImages.constFind(chosenVisual);
            if (image == geometry.layoutImages.cend()) {
                qCWarning(lcDevProtoDeviceLayout).nospace() << "Cannot find geometry for " << chosenVisual;
                image = geometry.layoutImages.constFind(lowestKey(geometry.layoutImages));
            }
            resolved.images.insert(ViewType::Default, toUrl(image.value()));
        } else {
            resolved.images = toUrls(geometry.images);
        }
        resolved.deviceViewIcons = toUrls(geometry.deviceViewIcons);
        resolved.keys = geometry.keys;
        resolved.ledMasks = geometry.ledMasks;
        impl().geometries.insert(it.key(), resolved);
    }

    for (auto module = impl().config.modules.cbegin(); module != impl().config.modules.cend(); ++module) {
        for (auto it = module->cbegin(); it != module->cend(); ++it) {
            const DeviceManifest::ModuleGeometry &geometry = it.value();
            ModuleGeometry resolved;
            for (auto side = geometry.images.cbegin(); side != geometry.images.cend(); ++side)
                resolved.images.insert(side.key(), toUrls(side.value()));
            resolved.positions = geometry.positions;
            resolved.disabledKeys = geometry.disabledKeys;
            resolved.keys = geometry.keys;
            resolved.ledMasks = geometry.ledMasks;
            impl().moduleGeometries[module.key()].insert(it.key(), resolved);
        }
    }
}

PhysicalLayout IDeviceLayout::physicalLayout() const
{
    return impl().physicalLayout;
}

VisualLayout IDeviceLayout::visualLayout() const
{
    return impl().visualLayout;
}

LayoutGeometry IDeviceLayout::geometry(GeometryPurpose purpose) const
{
    auto it = impl().geometries.constFind(purpose);
    if (it == impl().geometries.cend())
        it = impl().geometries.constFind(GeometryPurpose::Default);
    return it == impl().geometries.cend() ? LayoutGeometry{} : it.value();
}

ModuleGeometry IDeviceLayout::moduleGeometry(ModuleId module, GeometryPurpose purpose) const
{
    const auto geometries = impl().moduleGeometries.value(module);
    auto it = geometries.constFind(purpose);
    if (it == geometries.cend())
        it = geometries.constFind(GeometryPurpose::Default);
    return it == geometries.cend() ? ModuleGeometry{} : it.value();
}

namespace {

std::shared_ptr<IDeviceLayout> layoutOf(const IProtocolPtr &protocol)
{
    return protocol ? std::dynamic_pointer_cast<IDeviceLayout>(protocol->feature(DeviceManifest::FeatureId::DeviceLayout))
                    : nullptr;
}

} // namespace

VisualLayout visualLayoutOf(const IProtocolPtr &protocol)
{
    const auto layout = layoutOf(protocol);
    return layout ? layout->visualLayout() : VisualLayout::Unspecified;
}

PhysicalLayout physicalLayoutOf(const IProtocolPtr &protocol)
{
    const auto layout = layoutOf(protocol);
    return layout ? layout->physicalLayout() : PhysicalLayout::Unspecified;
}

} // namespace DeviceProtocol

#include "ui/devicelayout/DeviceLayoutModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <optional>

NV_LOGGING_CATEGORY(lcDevLayout, "ui.dev_layout")

namespace Ui::DeviceLayout {

using namespace DeviceProtocol::DeviceLayout;

namespace {

struct Request
{
    std::weak_ptr<DeviceController> device;
    GeometryPurpose purpose = GeometryPurpose::Default;
    ViewType view = ViewType::Default;
};

GeometryPurpose purposeOf(int code)
{
    switch (code) {
    case 0:
    case 4:
    case 5:
        return GeometryPurpose::Default;
    case 1:
        return GeometryPurpose::CustomLightings;
    case 2:
        return GeometryPurpose::KeyBinding;
    case 3:
        return GeometryPurpose::MediaDock;
    }
    NV_ASSERT(false, QString());
    Q_UNREACHABLE();
}

// The comparison QPointF and QSizeF use for their coordinates.
bool fuzzyEqual(qreal a, qreal b)
{
    if (qFuzzyIsNull(a) || qFuzzyIsNull(b))
        return qFuzzyIsNull(a - b);
    return qFuzzyCompare(a, b);
}

bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    return a == b; // element by element, fuzzy as QPointF is
}

struct SameGeometry
{
    bool operator()(const std::monostate &, const std::monostate &) const { return true; }
    bool operator()(const Ui::SvgUtils::SvgRect &a, const Ui::SvgUtils::SvgRect &b) const
    {
        return a.topLeft == b.topLeft && a.size == b.size && fuzzyEqual(a.radiusX, b.radiusX)
                && fuzzyEqual(a.radiusY, b.radiusY);
    }
    bool operator()(const Ui::SvgUtils::SvgCircle &a, const Ui::SvgUtils::SvgCircle &b) const
    {
        return a.center == b.center && fuzzyEqual(a.radius, b.radius);
    }
    bool operator()(const Ui::SvgUtils::SvgEllipse &a, const Ui::SvgUtils::SvgEllipse &b) const
    {
        return a.center == b.center && fuzzyEqual(a.radiusX, b.radiusX)
                && fuzzyEqual(a.radiusY, b.radiusY);
    }
    bool operator()(const Ui::SvgUtils::SvgLine &a, const Ui::SvgUtils::SvgLine &b) const
    {
        return a.start == b.start && a.end == b.end;
    }
    bool operator()(const Ui::SvgUtils::SvgPolygon &a, const Ui::SvgUtils::SvgPolygon &b) const
    {
        return samePoints(a.points, b.points);
    }
    bool operator()(const Ui::SvgUtils::SvgPolyline &a, const Ui::SvgUtils::SvgPolyline &b) const
    {
        return samePoints(a.points, b.points);
    }
    bool operator()(const Ui::SvgUtils::SvgPath &a, const Ui::SvgUtils::SvgPath &b) const
    {
        return a.offset == b.offset && a.commands == b.commands;
    }
    template <typename A, typename B>
    bool operator()(const A &, const B &) const
    {
        return false;
    }
};

struct SameShape
{
    bool operator()(const Ui::SvgUtils::SvgGeometry &a, const Ui::SvgUtils::SvgGeometry &b) const
    {
        return std::visit(SameGeometry{}, a, b);
    }
    bool operator()(const DeviceManifest::LedMask &a, const DeviceManifest::LedMask &b) const
    {
        return a.source == b.source && a.rect.topLeft() == b.rect.topLeft() && a.rect.size() == b.rect.size();
    }
    template <typename A, typename B>
    bool operator()(const A &, const B &) const
    {
        return false;
    }
};

// Manifests name their pictures by resource path; QML would take one for a
// path relative to the document.
QUrl forQml(const QUrl &source)
{
    if (source.scheme().isEmpty() && source.path().startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + source.path());
    return source;
}

} // namespace

struct DeviceLayoutModel::Impl
{
    std::optional<Request> request;
    QList<ModuleImage> images;
    QHash<ViewType, QUrl> viewTypeIcons;
    QHash<DeviceKey::Id, ViewType> keyViews;
    QHash<DeviceKey::Id, KeyShape> keys;
    QRect boundingRect;
};

DeviceLayoutModel::DeviceLayoutModel()
    : m_impl(std::make_unique<Impl>())
{
    // The property's list type also goes by its short name.
    static const bool registered = [] {
        QMetaType::registerNormalizedTypedef("QList<ModuleImage>", QMetaType::fromType<QList<ModuleImage>>());
        return true;
    }();
    Q_UNUSED(registered);
}

DeviceLayoutModel::~DeviceLayoutModel() = default;

void DeviceLayoutModel::setLayout(const DeviceControllerPtr &device, int purposeCode, ViewType view)
{
    impl().request = Request{device, purposeOf(purposeCode), view};
    update(false);
}

void DeviceLayoutModel::resetLayout()
{
    impl().request.reset();
    update(false);
}

QList<ModuleImage> DeviceLayoutModel::images() const
{
    return impl().images;
}

QRect DeviceLayoutModel::boundingRect() const
{
    return impl().boundingRect;
}

QHash<DeviceKey::Id, KeyShape> DeviceLayoutModel::keys() const
{
    return impl().keys;
}

QHash<ViewType, QUrl> DeviceLayoutModel::viewTypeIcons() const
{
    return impl().viewTypeIcons;
}

ViewType DeviceLayoutModel::viewTypeForKey(DeviceKey::Id key) const
{
    return impl().keyViews.value(key, ViewType::Default);
}

bool DeviceLayoutModel::sameKeys(const QHash<DeviceKey::Id, KeyShape> &a, const QHash<DeviceKey::Id, KeyShape> &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || other->physicalOffset != it->physicalOffset
            || !std::visit(SameShape{}, it->shape, other->shape))
            return false;
    }
    return true;
}

void DeviceLayoutModel::retranslate()
{
    update(true);
}

void DeviceLayoutModel::update(bool rebuild)
{
    DeviceProtocol::DeviceLayoutView layout;
    if (impl().request) {
        if (const DeviceControllerPtr device = impl().request->device.lock()) {
            const DeviceProtocol::IProtocolPtr protocol = device->protocol();
            if (protocol->hasFeature(DeviceManifest::FeatureId::DeviceLayout)) {
                layout = DeviceProtocol::LayoutUtils::buildLayout(device->id(), protocol, int(impl().request->purpose),
                                                                  int(impl().request->view), rebuild);
            } else {
                qCWarning(lcDevLayout) << "No device layout in" << device << "- the picture stays empty";
            }
        } else {
            // Nothing of a device that has gone stays, not even its request.
            impl().request.reset();
        }
    }

    impl().keyViews = layout.keyViews;

    QList<ModuleImage> images;
    images.reserve(layout.images.size());
    for (const DeviceProtocol::DeviceLayoutView::Image &image : layout.images)
        images.append(ModuleImage(forQml(image.source), image.topLeft,
                                  DeviceProtocol::LayoutUtils::imageRect(image.source).size()));
    if (images != impl().images) {
        impl().images = images;
        emit imagesChanged();
    }
    if (layout.boundingRect != impl().boundingRect) {
        impl().boundingRect = layout.boundingRect;
        emit boundingRectChanged();
    }
    if (layout.viewTypeIcons != impl().viewTypeIcons) {
        impl().viewTypeIcons = layout.viewTypeIcons;
        emit viewTypeIconsChanged();
    }
    if (!sameKeys(layout.keys, impl().keys)) {
        impl().keys = layout.keys;
        emit layoutChanged();
    }
}

} // namespace Ui::DeviceLayout

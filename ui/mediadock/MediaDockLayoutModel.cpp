#include "ui/mediadock/MediaDockLayoutModel.h"

#include "devices/abstraction/IMediaDockModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QHash>
#include <QList>

NV_LOGGING_CATEGORY(lcMediaDockLayoutModel, "ui.media_dock.layout_model")

namespace Ui::MediaDock {

namespace {

std::shared_ptr<DeviceProtocol::IMediaDockModule> mediaDockOf(const DeviceControllerPtr &device)
{
    if (!device)
        return nullptr;
    const DeviceProtocol::IProtocolPtr protocol = device->protocol();
    if (!protocol)
        return nullptr;
    return std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(
            protocol->feature(DeviceManifest::FeatureId::MediaDock));
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.topLeft() == b.topLeft() && a.size() == b.size();
}

} // namespace

struct MediaDockLayoutModel::Impl
{
    std::weak_ptr<DeviceController> device;
    std::weak_ptr<::Profiles::MediaDockSubproperty> subproperty;
    QColor menuColor;
    QUrl menuItemSource;
    QRectF menuItemGeometry;
    QList<DeviceKey::Id> keyIds;
    QHash<DeviceKey::Id, std::shared_ptr<SvgUtils::SvgPainterHelper>> keysData;
    std::unique_ptr<DeviceLayout::DeviceLayoutModel> deviceLayout = std::make_unique<DeviceLayout::DeviceLayoutModel>();
};

MediaDockLayoutModel::MediaDockLayoutModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    connect(impl().deviceLayout.get(), &DeviceLayout::DeviceLayoutModel::layoutChanged, this,
            &MediaDockLayoutModel::onDeviceLayoutChanged, Qt::DirectConnection);
}

MediaDockLayoutModel::~MediaDockLayoutModel() = default;

void MediaDockLayoutModel::setDevice(const DeviceControllerPtr &device)
{
    const DeviceControllerPtr held = impl().device.lock();
    if (held == device)
        return;
    if (const auto module = mediaDockOf(held))
        disconnect(module.get(), nullptr, this, nullptr);
    impl().device = device;
    const auto module = mediaDockOf(device);
    if (!module)
        return;
    connect(module.get(), &DeviceProtocol::IMediaDockModule::isConnectedChanged, this,
            &MediaDockLayoutModel::updateLayout);
    updateLayout();
}

void MediaDockLayoutModel::setSubproperty(const std::shared_ptr<::Profiles::MediaDockSubproperty> &sub)
{
    const auto held = impl().subproperty.lock();
    if (held == sub)
        return;
    if (held)
        disconnect(held.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    if (!sub)
        return;
    connect(sub.get(), &::Profiles::MediaDockSubproperty::menuColorChanged, this,
            &MediaDockLayoutModel::onMenuColorChanged);
    onMenuColorChanged(sub->menuColor());
}

void MediaDockLayoutModel::updateLayout()
{
    const DeviceControllerPtr device = impl().device.lock();
    if (!device) {
        // The module's signal can outlive the device's controller.
        qCWarning(lcMediaDockLayoutModel) << "Media-dock picture not updated: the device is gone";
        return;
    }
    impl().deviceLayout->setLayout(device, int(DeviceProtocol::DeviceLayout::GeometryPurpose::MediaDock),
                                   DeviceProtocol::DeviceLayout::ViewType::Default);
}

void MediaDockLayoutModel::onDeviceLayoutChanged()
{
    beginResetModel();
    impl().keysData.clear();
    impl().keyIds.clear();
    const QHash<DeviceKey::Id, DeviceLayout::KeyShape> keys = impl().deviceLayout->keys();
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        if (const auto *svg = std::get_if<SvgUtils::SvgGeometry>(&entry.value().shape)) {
            impl().keyIds.append(entry.key());
            impl().keysData.insert(entry.key(), std::make_shared<SvgUtils::SvgPainterHelper>(*svg));
        } else if (const auto *mask = std::get_if<DeviceManifest::LedMask>(&entry.value().shape)) {
            setMenuItem(mask->source, mask->rect);
        }
    }
    endResetModel();
}

void MediaDockLayoutModel::setMenuItem(const QUrl &source, const QRectF &geometry)
{
    if (source != impl().menuItemSource) {
        impl().menuItemSource = source;
        emit menuItemSourceChanged(source);
    }
    if (!sameRect(geometry, impl().menuItemGeometry)) {
        impl().menuItemGeometry = geometry;
        emit menuItemGeometryChanged(geometry);
    }
}

void MediaDockLayoutModel::onMenuColorChanged(QColor color)
{
    if (color == impl().menuColor)
        return;
    impl().menuColor = color;
    emit menuColorChanged(color);
}

int MediaDockLayoutModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().keyIds.size());
}

QVariant MediaDockLayoutModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const DeviceKey::Id key = impl().keyIds.at(index.row());
    switch (role) {
    case KeyIdRole:
        return QVariant::fromValue(key);
    case SvgHelperRole: {
        const auto found = impl().keysData.constFind(key);
        NV_ASSERT(found != impl().keysData.cend(), QString());
        return QVariant::fromValue(found.value().get());
    }
    default:
        // Views ask for the display role and others; the rows have none.
        return {};
    }
}

QHash<int, QByteArray> MediaDockLayoutModel::roleNames() const
{
    return {{KeyIdRole, "keyId"}, {SvgHelperRole, "svgHelper"}};
}

DeviceLayout::DeviceLayoutModel *MediaDockLayoutModel::deviceLayout() const
{
    return impl().deviceLayout.get();
}

QColor MediaDockLayoutModel::menuColor() const
{
    return impl().menuColor;
}

QUrl MediaDockLayoutModel::menuItemSource() const
{
    return impl().menuItemSource;
}

QRectF MediaDockLayoutModel::menuItemGeometry() const
{
    return impl().menuItemGeometry;
}

} // namespace Ui::MediaDock

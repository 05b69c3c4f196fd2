#include "ui/mimic/MimicLightingModel.h"

#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/IMediaDockModule.h"
#include "devices/abstraction/INumpadModule.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QMetaMethod>

#include <algorithm>

NV_LOGGING_CATEGORY(lcMimicModel, "ui.mimic.model")

namespace Ui::Mimic {

using DeviceManifest::FeatureId;
using DeviceProtocol::Lightings::LightingMode;

namespace {

struct LedData
{
    DeviceKey::Id key = DeviceKey::Id::None;
    MimicDelegate::EnumType delegateType = MimicDelegate::Svg;
    QUrl maskSource;
    QRect boundingRect;
    std::shared_ptr<SvgUtils::SvgPainterHelper> svgHelper;
    QColor color = Qt::black;
};

QString notFound(DeviceKey::Id id)
{
    QString text;
    QDebug(&text).nospace() << "Led " << id << " not found";
    return text;
}

// dataChanged takes its roles by reference: one shared list, no allocation per row.
const QList<int> &colorRoles()
{
    static const QList<int> roles{MimicLightingModel::ColorRole};
    return roles;
}

} // namespace

struct MimicLightingModel::Impl
{
    // Sorted by key, so a picture looks the same from run to run.
    QList<LedData> leds;
    std::weak_ptr<DeviceController> device;
    // The device given last had lighting and a layout.
    bool bound = false;
    LightingMode lightingMode = LightingMode::General;
    DeviceLayout::DeviceLayoutModel layoutModel;
    QList<QMetaObject::Connection> connections;
    QMetaObject::Connection frames;
    bool framesLookPosted = false;
};

MimicLightingModel::MimicLightingModel()
    : QAbstractListModel(nullptr)
    , m_impl(std::make_unique<Impl>())
{
    connect(&impl().layoutModel, &DeviceLayout::DeviceLayoutModel::layoutChanged, this,
            &MimicLightingModel::rebuildLeds);
}

MimicLightingModel::~MimicLightingModel()
{
    disconnect(impl().frames);
    for (const QMetaObject::Connection &connection : std::as_const(impl().connections))
        disconnect(connection);
}

int MimicLightingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(impl().leds.size());
}

QVariant MimicLightingModel::data(const QModelIndex &index, int role) const
{
    NV_ASSERT(index.row() >= 0 && index.row() < rowCount(), QString());
    const LedData &led = impl().leds.at(index.row());
    NV_ASSERT(led.key != DeviceKey::Id::None, notFound(led.key));
    switch (role) {
    case DelegateTypeRole:
        return int(led.delegateType);
    case DelegateDataRole:
        if (led.delegateType == MimicDelegate::Mask)
            return led.maskSource;
        return QVariant::fromValue(led.svgHelper.get());
    case BoundingRectRole:
        return led.boundingRect;
    case ColorRole:
        return led.color;
    case IsLedRole:
        return DeviceKey::isLed(led.key);
    }
    return {};
}

QHash<int, QByteArray> MimicLightingModel::roleNames() const
{
    return {{DelegateTypeRole, "delegateType"},
            {DelegateDataRole, "delegateData"},
            {BoundingRectRole, "boundingRect"},
            {ColorRole, "color"},
            {IsLedRole, "isLed"}};
}

DeviceLayout::DeviceLayoutModel *MimicLightingModel::layoutModel() const
{
    return &m_impl->layoutModel;
}

DeviceControllerPtr MimicLightingModel::device() const
{
    return impl().device.lock();
}

bool MimicLightingModel::takesFrames() const
{
    return bool(impl().frames);
}

void MimicLightingModel::setDevice(const DeviceControllerPtr &dev)
{
    const DeviceControllerPtr current = impl().device.lock();
    if (current == dev && (dev || !impl().bound))
        return;

    for (const QMetaObject::Connection &connection : std::as_const(impl().connections))
        disconnect(connection);
    impl().connections.clear();
    disconnect(impl().frames);
    impl().frames = {};
    impl().device = dev;
    impl().bound = false;

    const DeviceProtocol::IProtocolPtr protocol = dev ? dev->protocol() : nullptr;
    const auto lightings = protocol && protocol->hasFeature(FeatureId::DeviceLayout)
                               ? std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
                                     protocol->feature(FeatureId::OnDeviceLightings))
                               : nullptr;
    if (!lightings) {
        // Nothing of the previous device stays on screen.
        impl().layoutModel.resetLayout();
        return;
    }
    impl().bound = true;
    impl().connections.append(connect(lightings.get(), &DeviceProtocol::ILightings::lightingModeChanged, this,
                                      &MimicLightingModel::updateLayout));
    if (auto dock = std::dynamic_pointer_cast<DeviceProtocol::IMediaDockModule>(protocol->feature(FeatureId::MediaDock)))
        impl().connections.append(connect(dock.get(), &DeviceProtocol::IMediaDockModule::positionChanged, this,
                                          &MimicLightingModel::updateLayout));
    if (auto numpad = std::dynamic_pointer_cast<DeviceProtocol::INumpadModule>(protocol->feature(FeatureId::Numpad)))
        impl().connections.append(connect(numpad.get(), &DeviceProtocol::INumpadModule::positionChanged, this,
                                          &MimicLightingModel::updateLayout));
    updateLayout();
    updateFrameConnection();
}

void MimicLightingModel::updateLayout()
{
    // A signal of a device that went meanwhile changes nothing.
    const DeviceControllerPtr dev = impl().device.lock();
    if (!dev || !impl().bound)
        return;
    const auto lightings =
        std::dynamic_pointer_cast<DeviceProtocol::ILightings>(dev->protocol()->feature(FeatureId::OnDeviceLightings));
    if (!lightings)
        return;
    const LightingMode mode = lightings->lightingMode();
    if (mode != LightingMode::Off)
        impl().lightingMode = mode;
    const int purpose = impl().lightingMode == LightingMode::Custom ? DeviceProtocol::DeviceLayout::CustomLightings
                                                                    : DeviceProtocol::DeviceLayout::Default;
    impl().layoutModel.setLayout(dev, purpose, DeviceProtocol::DeviceLayout::ViewType::Default);
}

void MimicLightingModel::rebuildLeds()
{
    beginResetModel();
    impl().leds.clear();
    const QHash<DeviceKey::Id, DeviceLayout::KeyShape> keys = impl().layoutModel.keys();
    // Only what the device lights is drawn lit: a zone of the picture
    // without an LED stays the picture's.
    const DeviceControllerPtr dev = impl().bound ? impl().device.lock() : nullptr;
    const auto lightings = dev ? std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
                                     dev->protocol()->feature(FeatureId::OnDeviceLightings))
                               : nullptr;
    impl().leds.reserve(keys.size());
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        if (!lightings || !lightings->hasLed(entry.key()))
            continue;
        LedData led;
        led.key = entry.key();
        if (const auto *svg = std::get_if<SvgUtils::SvgGeometry>(&entry.value().shape)) {
            led.delegateType = MimicDelegate::Svg;
            led.svgHelper = std::make_shared<SvgUtils::SvgPainterHelper>(*svg);
            led.boundingRect = led.svgHelper->boundingRect().toRect();
        } else {
            const auto &mask = std::get<DeviceManifest::LedMask>(entry.value().shape);
            led.delegateType = MimicDelegate::Mask;
            led.maskSource = mask.source;
            led.boundingRect = mask.rect.toRect();
        }
        impl().leds.append(std::move(led));
    }
    std::sort(impl().leds.begin(), impl().leds.end(),
              [](const LedData &a, const LedData &b) { return a.key < b.key; });
    endResetModel();
}

void MimicLightingModel::applyFrame(const QHash<DeviceKey::Id, QColor> &frame)
{
    // One pass: the rows are compared and signalled in ascending order;
    // nothing is allocated.
    QList<LedData> &leds = impl().leds;
    for (qsizetype row = 0; row < leds.size(); ++row) {
        LedData &led = leds[row];
        const auto found = frame.constFind(led.key);
        const QColor color = found == frame.cend() ? QColor() : *found;
        if (led.color == color)
            continue;
        led.color = color;
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed, colorRoles());
    }
}

void MimicLightingModel::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged))
        scheduleFrameLook();
}

void MimicLightingModel::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method: every signal was disconnected at once.
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged))
        scheduleFrameLook();
}

void MimicLightingModel::scheduleFrameLook()
{
    // Called inside connect and disconnect, where the connections must not
    // be looked at: the look is posted.
    if (std::exchange(impl().framesLookPosted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            impl().framesLookPosted = false;
            updateFrameConnection();
        },
        Qt::QueuedConnection);
}

void MimicLightingModel::updateFrameConnection()
{
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged));
    const DeviceControllerPtr dev = impl().bound ? impl().device.lock() : nullptr;
    const auto lightings = dev ? std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
                                     dev->protocol()->feature(FeatureId::OnDeviceLightings))
                               : nullptr;
    if (listened && lightings) {
        if (!impl().frames)
            impl().frames = connect(lightings.get(), &DeviceProtocol::ILightings::frameRendered, this,
                                    &MimicLightingModel::applyFrame);
        return;
    }
    disconnect(impl().frames);
    impl().frames = {};
}

} // namespace Ui::Mimic

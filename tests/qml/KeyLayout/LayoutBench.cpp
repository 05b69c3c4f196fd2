#include "qml/KeyLayout/LayoutBench.h"

#include "devices/abstraction/IDeviceLayout.h"
#include "devices/abstraction/ILightings.h"
#include "devices/abstraction/LayoutUtils.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/keybinding/KeyBindingBench.h"
#include "ui/keylayout/KeyLayoutModel.h"
#include "ui/mimic/MimicLightingModel.h"
#include "qml/common/ItemGrabber.h"

#include <QLinearGradient>
#include <QMetaEnum>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>

namespace TestBench {

namespace {

using DeviceManifest::FeatureId;
namespace Bindings = DeviceProtocol::Bindings;

struct SignalPeek : QObject
{
    using QObject::receivers;
};

} // namespace

struct LayoutBench::Impl
{
    std::unique_ptr<KeyBindingTest::Bench> devices;
    std::shared_ptr<Profiles::NumpadPropertyFactory> numpadFactory;
    Ui::Mimic::MimicLightingModel mimic;
    Ui::KeyLayout::KeyLayoutModel keyLayout;
    DeviceControllerPtr shown;

    std::shared_ptr<DeviceProtocol::ILightings> kestrelLightings() const
    {
        return devices && devices->kestrel ? std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
                                                 devices->kestrel->protocol()->feature(FeatureId::OnDeviceLightings))
                                           : nullptr;
    }
};

LayoutBench::LayoutBench(QObject *parent)
    : QmlTestSetup(parent)
    , m_impl(std::make_unique<Impl>())
{
    QQmlEngine::setObjectOwnership(&m_impl->mimic, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_impl->keyLayout, QQmlEngine::CppOwnership);
}

LayoutBench::~LayoutBench()
{
    cleanupTestCase();
}

void LayoutBench::cleanupTestCase()
{
    m_impl->mimic.setDevice(nullptr);
    m_impl->keyLayout.setProfileController(nullptr);
    m_impl->keyLayout.setDevice(nullptr);
    m_impl->shown.reset();
    if (m_impl->devices)
        m_impl->devices->actualizers.clear();
    m_impl->devices.reset();
}

void LayoutBench::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
}

QObject *LayoutBench::mimicModel() const
{
    return &m_impl->mimic;
}

QObject *LayoutBench::keyLayoutModel() const
{
    return &m_impl->keyLayout;
}

QString LayoutBench::galleryDir() const
{
    return QStringLiteral(TAVRIN_LAYOUT_GALLERY_DIR);
}

QString LayoutBench::dataDir() const
{
    return QStringLiteral(TAVRIN_LAYOUT_DATA_DIR);
}

QString LayoutBench::manifestsDir() const
{
    return QStringLiteral(TAVRIN_MANIFESTS_SOURCE);
}

QUrl LayoutBench::writeKeyPicture() const
{
    QImage picture(256, 128, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 128, 64);
    gradient.setColorAt(0, QColor(0xee, 0x7f, 0x00));
    gradient.setColorAt(1, QColor(0x20, 0x40, 0xc0));
    painter.fillRect(0, 0, 128, 64, gradient);
    painter.fillRect(128, 0, 128, 64, QColor(0x10, 0xa0, 0x60));
    painter.setBrush(QColor(0xf0, 0xe0, 0x20));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QPointF(192, 32), 24, 24);
    painter.setPen(QPen(QColor(0xc0, 0x10, 0x40), 5));
    painter.drawLine(QPointF(8, 120), QPointF(120, 70));
    for (int x = 128; x < 256; x += 8)
        painter.fillRect(x, 64 + (x / 8 % 2) * 8, 8, 8, Qt::black);
    painter.end();
    // Apart from the one of a run with the other scene graph, which may go
    // on at the same time.
    const bool software = qEnvironmentVariable("QT_QUICK_BACKEND") == QLatin1String("software");
    const QString file = galleryDir() + (software ? QStringLiteral("/key-picture-software.png")
                                                  : QStringLiteral("/key-picture.png"));
    return picture.save(file) ? QUrl::fromLocalFile(file) : QUrl();
}

QStringList LayoutBench::moduleTypes(const QString &module) const
{
    return qmldirTypes(QStringLiteral(":/qt/qml/Nv/%1/qmldir").arg(module));
}

bool LayoutBench::plugIn()
{
    if (m_impl->devices)
        return true;
    m_impl->devices = std::make_unique<KeyBindingTest::Bench>();
    m_impl->numpadFactory = std::make_shared<Profiles::NumpadPropertyFactory>(m_impl->devices->controllers);
    m_impl->devices->provider->registerFactory(m_impl->numpadFactory);
    return m_impl->devices->open();
}

void LayoutBench::show(const QString &device)
{
    DeviceControllerPtr dev;
    if (m_impl->devices && device == QLatin1String("kestrel"))
        dev = m_impl->devices->kestrel;
    else if (m_impl->devices && device == QLatin1String("falcon"))
        dev = m_impl->devices->falcon;
    m_impl->shown = dev;
    m_impl->mimic.setDevice(dev);
    m_impl->keyLayout.setDevice(dev);
    m_impl->keyLayout.setProfileController(dev ? m_impl->devices->apc(dev) : nullptr);
    m_impl->keyLayout.setEnabled(bool(dev));
}

int LayoutBench::frameListeners() const
{
    const auto lightings = m_impl->kestrelLightings();
    if (!lightings)
        return -1;
    return static_cast<SignalPeek *>(static_cast<QObject *>(lightings.get()))
        ->receivers(SIGNAL(frameRendered(QHash<DeviceKey::Id, QColor>)));
}

bool LayoutBench::setLightingMode(int mode)
{
    const auto lightings = m_impl->kestrelLightings();
    if (!lightings)
        return false;
    const auto wanted = DeviceProtocol::Lightings::LightingMode(mode);
    lightings->setLightingMode(wanted);
    return TestSupport::waitUntil([&] { return lightings->lightingMode() == wanted; }, 10000);
}

bool LayoutBench::lightKestrel(const QColor &color)
{
    const auto lightings = m_impl->kestrelLightings();
    if (!lightings)
        return false;
    lightings->setGeneralLayer(TandemLightingsFeature::defaultGeneralLayer(color));
    return setLightingMode(int(DeviceProtocol::Lightings::LightingMode::General));
}

void LayoutBench::sendFrame(const QColor &color)
{
    const auto lightings = m_impl->kestrelLightings();
    if (!lightings)
        return;
    QHash<DeviceKey::Id, QColor> frame;
    const auto keys = m_impl->mimic.layoutModel()->keys();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        frame.insert(it.key(), color);
    emit lightings->frameRendered(frame);
}

void LayoutBench::bind(int key, const QString &action)
{
    if (!m_impl->shown)
        return;
    const auto bindings = m_impl->devices->bindings(m_impl->shown);
    if (action.isEmpty()) {
        bindings->setBinding(Bindings::BindingLayer::Common, DeviceKey::Id(key), Bindings::Binding{});
        return;
    }
    const auto button = action == QLatin1String("left") ? Bindings::MouseButtonAction::LeftBtn
                                                        : Bindings::MouseButtonAction::RightBtn;
    bindings->setBinding(Bindings::BindingLayer::Common, DeviceKey::Id(key),
                         Bindings::Binding{Bindings::MouseButtonBinding{button}});
}

void LayoutBench::setKestrelLayouts(const QString &physical, const QString &visual)
{
    using namespace DeviceProtocol::DeviceLayout;
    if (!m_impl->devices || !m_impl->devices->kestrel)
        return;
    const auto layout = DeviceProtocol::featureAs<DeviceProtocol::IDeviceLayout>(*m_impl->devices->kestrel->protocol(),
                                                                                FeatureId::DeviceLayout);
    if (!layout)
        return;
    layout->setLayouts(PhysicalLayout(QMetaEnum::fromType<PhysicalLayout>().keyToValue(qPrintable(physical))),
                       VisualLayout(QMetaEnum::fromType<VisualLayout>().keyToValue(qPrintable(visual))));
    // The pictures are kept per device and purpose: made anew, then shown again.
    const DeviceControllerPtr kestrel = m_impl->devices->kestrel;
    for (const GeometryPurpose purpose : {GeometryPurpose::Default, GeometryPurpose::CustomLightings,
                                          GeometryPurpose::KeyBinding, GeometryPurpose::MediaDock})
        DeviceProtocol::LayoutUtils::buildLayout(kestrel->id(), kestrel->protocol(), int(purpose), 0, true);
    if (m_impl->shown == kestrel) {
        show(QString());
        show(QStringLiteral("kestrel"));
    }
}

QVariantList LayoutBench::polygonOf(int key) const
{
    QVariantList points;
    const auto shape = m_impl->keyLayout.layoutModel()->keys().value(DeviceKey::Id(key));
    if (const auto *geometry = std::get_if<Ui::SvgUtils::SvgGeometry>(&shape.shape)) {
        if (const auto *polygon = std::get_if<Ui::SvgUtils::SvgPolygon>(geometry)) {
            for (const QPointF &point : polygon->points)
                points.append(point);
        }
    }
    return points;
}

void LayoutBench::grab(QQuickItem *item)
{
    m_grab = item ? grabItem(item) : QImage();
}

int LayoutBench::inkIn(const QRectF &rect) const
{
    int ink = 0;
    const QRect pixels = rect.toAlignedRect().intersected(m_grab.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (QColor(m_grab.pixel(x, y)).lightnessF() > 0.6)
                ++ink;
        }
    }
    return ink;
}

bool LayoutBench::colorNear(const QPointF &point, const QColor &color, int radius, int tolerance) const
{
    const QPoint centre = point.toPoint();
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!m_grab.valid(x, y))
                continue;
            const QColor seen(m_grab.pixel(x, y));
            if (qAbs(seen.red() - color.red()) <= tolerance && qAbs(seen.green() - color.green()) <= tolerance
                && qAbs(seen.blue() - color.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

int LayoutBench::offscreenTextures(QQuickItem *root) const
{
    if (!root)
        return 0;
    // An enabled layer draws through a shader effect source of its own,
    // which it places beside its item.
    int count = root->inherits("QQuickShaderEffectSource") ? 1 : 0;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        count += offscreenTextures(child);
    return count;
}

void LayoutBench::clearMessages()
{
    m_messages.clear();
}

QStringList LayoutBench::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench

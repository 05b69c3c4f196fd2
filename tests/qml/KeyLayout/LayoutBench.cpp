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
#include "rendering/svg/SvgPainterHelper.h"

#include <QLinearGradient>
#include <QMetaEnum>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPainterPathStroker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QTest>

namespace TestBench {

namespace {

using DeviceManifest::FeatureId;
namespace Bindings = DeviceProtocol::Bindings;

struct SignalPeek : QObject
{
    using QObject::receivers;
};

// The rows of a preview under `item`, itself included.
void collectRows(QQuickItem *item, QList<QQuickItem *> &rows)
{
    if (item->property("isLed").isValid() && item->property("delegateType").isValid())
        rows.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectRows(child, rows);
}

// A window that draws only when told to, into a picture of its own (the
// software scene graph) or a texture of an OpenGL context of its own, with
// the count of the times its scene asked to be drawn.
class HandDrawnWindow
{
public:
    explicit HandDrawnWindow(const QSize &size)
        : m_window(&m_control)
        , m_size(size)
    {
        m_window.resize(size);
        QObject::connect(&m_control, &QQuickRenderControl::sceneChanged, [this] { ++asked; });
        QObject::connect(&m_control, &QQuickRenderControl::renderRequested, [this] { ++asked; });
    }
    ~HandDrawnWindow()
    {
        if (m_context && m_context->makeCurrent(&m_surface)) {
            m_control.invalidate();
            m_context->functions()->glDeleteTextures(1, &m_texture);
        }
    }

    bool initialize()
    {
        if (QQuickWindow::sceneGraphBackend() == QLatin1String("software")
            || QQuickWindow::graphicsApi() == QSGRendererInterface::Software) {
            m_picture = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            // Nothing to set up: initialize() is for the scene graphs over a graphics API.
            m_window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_picture));
            return true;
        }
        m_context = std::make_unique<QOpenGLContext>();
        if (!m_context->create())
            return false;
        m_surface.setFormat(m_context->format());
        m_surface.create();
        if (!m_context->makeCurrent(&m_surface))
            return false;
        m_window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(m_context.get()));
        if (!m_control.initialize())
            return false;
        QOpenGLFunctions *gl = m_context->functions();
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_size.width(), m_size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        m_window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(m_texture, m_size));
        return true;
    }

    QQuickWindow &window() { return m_window; }

    void draw()
    {
        if (m_context)
            m_context->makeCurrent(&m_surface);
        m_control.polishItems();
        m_control.beginFrame();
        m_control.sync();
        m_control.render();
        m_control.endFrame();
    }

    int asked = 0;

private:
    // The context outlives the window and its control.
    std::unique_ptr<QOpenGLContext> m_context;
    QOffscreenSurface m_surface;
    GLuint m_texture = 0;
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    QSize m_size;
    QImage m_picture;
};

} // namespace

struct LayoutBench::Impl
{
    std::unique_ptr<KeyBindingTest::Bench> devices;
    std::shared_ptr<Profiles::NumpadPropertyFactory> numpadFactory;
    Ui::Mimic::MimicLightingModel mimic;
    Ui::KeyLayout::KeyLayoutModel keyLayout;
    DeviceControllerPtr shown;
    DeviceControllerPtr falconEven;

    static std::shared_ptr<DeviceProtocol::ILightings> lightingsOf(const DeviceControllerPtr &dev)
    {
        return dev ? std::dynamic_pointer_cast<DeviceProtocol::ILightings>(
                         dev->protocol()->feature(FeatureId::OnDeviceLightings))
                   : nullptr;
    }
    std::shared_ptr<DeviceProtocol::ILightings> kestrelLightings() const
    {
        return devices ? lightingsOf(devices->kestrel) : nullptr;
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
    m_impl->falconEven.reset();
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
    if (!m_impl->devices->open())
        return false;
    m_impl->devices->plugLater({QStringLiteral("falcon-even")});
    return TestSupport::waitUntil(
        [&] { return (m_impl->falconEven = m_impl->devices->find(QStringLiteral("Falcon Even"))) != nullptr; }, 10000);
}

void LayoutBench::show(const QString &device)
{
    DeviceControllerPtr dev;
    if (m_impl->devices && device == QLatin1String("kestrel"))
        dev = m_impl->devices->kestrel;
    else if (m_impl->devices && device == QLatin1String("falcon"))
        dev = m_impl->devices->falcon;
    else if (device == QLatin1String("falcon-even"))
        dev = m_impl->falconEven;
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
    // Through the member's pointer: the feature is no SignalPeek.
    const QObject *object = lightings.get();
    return (object->*&SignalPeek::receivers)(SIGNAL(frameRendered(QHash<DeviceKey::Id, QColor>)));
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
    const auto lightings = Impl::lightingsOf(m_impl->shown);
    if (!lightings)
        return;
    QHash<DeviceKey::Id, QColor> frame;
    const auto keys = m_impl->mimic.layoutModel()->keys();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        frame.insert(it.key(), color);
    emit lightings->frameRendered(frame);
}

QVariantList LayoutBench::drawnByHand(QQmlComponent *component, const QVariantList &colours)
{
    HandDrawnWindow drawn(QSize(700, 300));
    if (!component || !drawn.initialize())
        return {};
    // Shown, as the preview makes its rows only then; nothing draws it but us.
    drawn.window().show();
    std::unique_ptr<QObject> made(component->create(component->creationContext()));
    auto *item = qobject_cast<QQuickItem *>(made.get());
    if (!item)
        return {};
    item->setParentItem(drawn.window().contentItem());
    item->setSize(QSizeF(700, 300));
    // At rest: the rows made and faded in, and a drawing that asks for no other.
    const bool rested = QTest::qWaitFor(
        [&] {
            const bool asked = drawn.asked > 0;
            drawn.asked = 0;
            drawn.draw();
            QList<QQuickItem *> rows;
            collectRows(item, rows);
            return !asked && drawn.asked == 0 && !rows.isEmpty()
                   && std::all_of(rows.cbegin(), rows.cend(), [](const QQuickItem *row) { return row->opacity() == 1; });
        },
        10000);
    if (!rested)
        return {};
    QVariantList counts;
    for (const QVariant &colour : colours) {
        drawn.asked = 0;
        sendFrame(colour.value<QColor>());
        const int asked = std::exchange(drawn.asked, 0);
        drawn.draw();
        counts.append(QVariantMap{{QStringLiteral("asked"), asked}, {QStringLiteral("again"), drawn.asked}});
    }
    made.reset();
    return counts;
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
        (void)DeviceProtocol::LayoutUtils::buildLayout(kestrel->id(), kestrel->protocol(), int(purpose), 0, true);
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

QVariantMap LayoutBench::shapeColours(QQuickItem *view, const QString &key, double inset) const
{
    const int value = QMetaEnum::fromType<DeviceKey::Id>().keyToValue(qPrintable(key));
    const auto shape = m_impl->mimic.layoutModel()->keys().value(DeviceKey::Id(value));
    const auto *geometry = std::get_if<Ui::SvgUtils::SvgGeometry>(&shape.shape);
    const QObject *placement = view ? view->findChild<QObject *>(QStringLiteral("scaleCalc")) : nullptr;
    if (value < 0 || !geometry || !placement)
        return {};
    // Placed as the view places its rows.
    const Ui::SvgUtils::SvgPainterHelper helper(*geometry);
    const double scale = placement->property("scale").toDouble();
    QTransform place;
    place.translate(placement->property("xOffset").toDouble(), placement->property("yOffset").toDouble());
    place.scale(scale, scale);
    const QPainterPath outline = place.map(helper.path());
    QPainterPathStroker edge;
    edge.setWidth(2 * inset);
    const QPainterPath border = edge.createStroke(outline);
    int count = 0;
    int least[3] = {255, 255, 255};
    int most[3] = {0, 0, 0};
    double sum[3] = {0, 0, 0};
    const QRect pixels = outline.boundingRect().toAlignedRect().intersected(m_grab.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            if (!outline.contains(centre) || border.contains(centre))
                continue;
            const QColor seen(m_grab.pixel(x, y));
            const int channels[3] = {seen.red(), seen.green(), seen.blue()};
            for (int c = 0; c < 3; ++c) {
                least[c] = std::min(least[c], channels[c]);
                most[c] = std::max(most[c], channels[c]);
                sum[c] += channels[c];
            }
            ++count;
        }
    }
    if (count == 0)
        return {{QStringLiteral("count"), 0}};
    return {{QStringLiteral("count"), count},
            {QStringLiteral("min"), QColor(least[0], least[1], least[2])},
            {QStringLiteral("max"), QColor(most[0], most[1], most[2])},
            {QStringLiteral("mean"), QColor(qRound(sum[0] / count), qRound(sum[1] / count), qRound(sum[2] / count))}};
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

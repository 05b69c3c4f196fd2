#include "qml/KeyLayout/LayoutBench.h"

#include "devices/abstraction/ILightings.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "ui/devicelayout/DeviceLayoutModel.h"
#include "ui/keybinding/KeyBindingBench.h"
#include "ui/keylayout/KeyLayoutModel.h"
#include "ui/mimic/MimicLightingModel.h"

#include <QQmlEngine>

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

void LayoutBench::clearMessages()
{
    m_messages.clear();
}

QStringList LayoutBench::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench

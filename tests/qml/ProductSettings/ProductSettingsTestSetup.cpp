#include "qml/ProductSettings/ProductSettingsTestSetup.h"

#include "ui/productsettings/Bench.h"
#include "ui/productsettings/KeyboardProductSettingsModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "ui/productsettings/ProductSettingsModelsFactory.h"

#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>

namespace TestBench {

using namespace ProductSettingsTest;

ProductSettingsTestSetup::ProductSettingsTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
    , m_settings(std::make_shared<Platform::InMemoryMouseSettings>())
    , m_factory(std::make_shared<Ui::ProductSettings::ProductSettingsModelsFactory>(m_settings))
    , m_controller(std::make_unique<Ui::ProductSettings::ProductSettingsController>(m_factory))
    , m_language(std::make_unique<LanguageSource>())
{
    QQmlEngine::setObjectOwnership(m_controller.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_language.get(), QQmlEngine::CppOwnership);
}

ProductSettingsTestSetup::~ProductSettingsTestSetup()
{
    m_controller.reset();
    m_models.clear();
    m_devices.clear();
}

QObject *ProductSettingsTestSetup::controller() const { return m_controller.get(); }
QObject *ProductSettingsTestSetup::coreModel() const { return m_language.get(); }

void ProductSettingsTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    RecordingTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
    engine->rootContext()->setContextProperty(QStringLiteral("coreModel"), m_language.get());
}

void ProductSettingsTestSetup::setDevice(const QString &kind, int pollingRate, bool powerSaving)
{
    if (kind.isEmpty()) {
        m_controller->setDevice(nullptr);
        return;
    }
    const DeviceType type = kind == QLatin1String("keyboard") ? DeviceType::Keyboard
                            : kind == QLatin1String("mouse")  ? DeviceType::Mouse
                                                              : DeviceType::Fan;
    const QList<int> rates = type == DeviceType::Keyboard ? QList<int>{125, 250, 500, 1000}
                                                          : QList<int>{125, 500, 1000, 2000, 4000, 8000};
    auto device = std::make_unique<Device>(type, QStringList{"keyboard", "mouse", "rate", "reset"}, rates,
                                           pollingRate);
    if (device->mouse) {
        device->mouse->current.softSleepInterval = std::chrono::seconds(300);
        device->mouse->current.deepSleepInterval = std::chrono::seconds(900);
        device->mouse->current.responseTime = std::chrono::milliseconds(4);
        // Sensitivity 10 and click speed 7, as a mouse leaves the factory.
        device->mouse->current.sensitivity = 50;
        device->mouse->current.clickSpeed = 64;
        if (powerSaving)
            device->mouse->current.options = DeviceProtocol::Mouse::OptionsFlag::PowerSavingMode;
    }
    m_devices.push_back(std::move(device));
    m_controller->setDevice(m_devices.back()->controller);
}

QObject *ProductSettingsTestSetup::keyboardModel()
{
    auto device = std::make_unique<Device>(DeviceType::Keyboard, QStringList{"keyboard", "rate", "layout", "reset"},
                                           QList<int>{125, 250, 500, 1000}, 1000);
    device->layout->setLayouts(DeviceProtocol::DeviceLayout::PhysicalLayout::ANSI,
                               DeviceProtocol::DeviceLayout::VisualLayout::US);
    m_models.push_back(std::make_unique<Ui::ProductSettings::KeyboardProductSettingsModel>(device->controller));
    QQmlEngine::setObjectOwnership(m_models.back().get(), QQmlEngine::CppOwnership);
    m_devices.push_back(std::move(device));
    return m_models.back().get();
}

void ProductSettingsTestSetup::setRefusing(bool refusing)
{
    Device &device = *m_devices.back();
    if (device.keyboard)
        device.keyboard->refuse = refusing;
    if (device.pollingRate)
        device.pollingRate->refuse = refusing;
}

int ProductSettingsTestSetup::keyboardWrites() const
{
    const auto &keyboard = m_devices.back()->keyboard;
    return keyboard ? int(keyboard->written.size()) : 0;
}

int ProductSettingsTestSetup::mouseWrites() const
{
    const auto &mouse = m_devices.back()->mouse;
    return mouse ? int(mouse->written.size()) : 0;
}

int ProductSettingsTestSetup::lastMouseOptions() const
{
    const auto &mouse = m_devices.back()->mouse;
    return mouse && !mouse->written.isEmpty() ? int(mouse->written.constLast().options.toInt()) : -1;
}

int ProductSettingsTestSetup::rateWrites() const
{
    const auto &rate = m_devices.back()->pollingRate;
    return rate ? int(rate->written.size()) : 0;
}

QStringList ProductSettingsTestSetup::layoutRequests() const
{
    QStringList result;
    if (const auto &layout = m_devices.back()->layout) {
        for (DeviceProtocol::DeviceLayout::VisualLayout requested : layout->requested)
            result.append(QString::fromLatin1(
                    QMetaEnum::fromType<DeviceProtocol::DeviceLayout::VisualLayout>().valueToKey(int(requested))));
    }
    return result;
}

int ProductSettingsTestSetup::resets() const
{
    const auto &reset = m_devices.back()->reset;
    return reset ? reset->resets : 0;
}

void ProductSettingsTestSetup::echoMouse()
{
    m_devices.back()->mouse->echo();
}

int ProductSettingsTestSetup::pointerSpeed() const
{
    return m_settings->pointerSpeed().value_or(0);
}

bool ProductSettingsTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

QString ProductSettingsTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_GALLERY_PATH);
}

} // namespace TestBench

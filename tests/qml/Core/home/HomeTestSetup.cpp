#include "qml/Core/home/HomeTestSetup.h"

#include "ui/core/CoreTestSupport.h"
#include "translations/Translator.h"
#include "ui/banner/BannerModel.h"
#include "ui/banner/BannerTestSupport.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/DeviceSubscreensModel.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/dpi/DpiModel.h"
#include "ui/illumination/IlluminationModel.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/keybinding/FunctionModelsFactory.h"
#include "ui/keybinding/KeyBindingModel.h"
#include "ui/productsettings/ProductSettingsController.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QResource>
#include <QTimer>

namespace TestBench {

namespace {

using DeviceProtocol::DeviceInfo::DeviceSettingMenuItem;
using DevType = DeviceProtocol::DeviceInfo::DeviceType;

DeviceSettingMenuItem menuItem(int subscreen)
{
    switch (Ui::DeviceSubscreenEnum(subscreen)) {
    case Ui::DeviceSubscreen::Illumination: return DeviceSettingMenuItem::Illumination;
    case Ui::DeviceSubscreen::KeyBindings: return DeviceSettingMenuItem::KeyBindings;
    case Ui::DeviceSubscreen::MediaDock: return DeviceSettingMenuItem::MediaDock;
    case Ui::DeviceSubscreen::Dpi: return DeviceSettingMenuItem::DPI;
    default: return DeviceSettingMenuItem::ProductSettings;
    }
}

DevType deviceType(int type)
{
    switch (Ui::DeviceTypeEnum(type)) {
    case Ui::DeviceType::Mouse: return DevType::Mouse;
    case Ui::DeviceType::Dongle: return DevType::Dongle;
    default: return DevType::Keyboard;
    }
}

} // namespace

FakeCoreModel::FakeCoreModel(QAbstractItemModel *devicesModel, Ui::DeviceModel *activeDeviceModel,
                             QObject *bannerModel, QObject *parent)
    : QObject(parent)
    , m_devicesModel(devicesModel)
    , m_bannerModel(bannerModel)
    , m_activeDeviceModel(activeDeviceModel)
    , m_productSettingsController(new Ui::ProductSettings::ProductSettingsController(nullptr, this))
    , m_toasts(std::make_shared<ToastNotifications::ToastNotificationsManager>())
    , m_fwUpdateModel(new Ui::FwUpdate::FwUpdateModel(nullptr, nullptr, nullptr, m_toasts, this))
    , m_dpiModel(new Ui::Dpi::DpiModel)
    , m_illuminationModel(new Ui::Illumination::IlluminationModel(this))
    , m_mimicModel(std::make_unique<Ui::Mimic::MimicLightingModel>())
    , m_keyLayoutModel(std::make_unique<Ui::KeyLayout::KeyLayoutModel>())
    , m_keyBindingModel(new Ui::KeyBinding::KeyBindingModel(
          std::make_shared<Ui::KeyBinding::FunctionModelsFactory>(nullptr, nullptr), this))
    , m_mediaDockModel(std::make_unique<Ui::MediaDock::MediaDockModel>(
          std::make_shared<AssetsStorage::MediaDockAssetsStorage>()))
{
    m_dpiModel->setParent(this);
    QQmlEngine::setObjectOwnership(m_mimicModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_keyLayoutModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_mediaDockModel.get(), QQmlEngine::CppOwnership);
}

FakeCoreModel::~FakeCoreModel() = default;

QObject *FakeCoreModel::mimicModel() const
{
    return m_mimicModel.get();
}

QObject *FakeCoreModel::mediaDockModel() const
{
    return m_mediaDockModel.get();
}

QObject *FakeCoreModel::keyLayoutModel() const
{
    return m_keyLayoutModel.get();
}

QObject *FakeCoreModel::keyBindingModel() const
{
    return m_keyBindingModel;
}

QObject *FakeCoreModel::illuminationModel() const
{
    return m_illuminationModel;
}

QObject *FakeCoreModel::productSettingsController() const
{
    return m_productSettingsController;
}

void FakeCoreModel::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}

HomeTestSetup::HomeTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
{
    m_sorted.setSourceModel(&m_list);
    QQmlEngine::setObjectOwnership(&m_list, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_sorted, QQmlEngine::CppOwnership);
}

HomeTestSetup::~HomeTestSetup() = default;

void HomeTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    // Made here, once the application exists: the translator and the
    // models install themselves in it.
    if (!m_core) {
        // The device pictures of the shipped models.
        QResource::registerResource(QStringLiteral(TAVRIN_SHIPPED_MANIFESTS));
        m_devices = std::make_unique<CoreTest::FakeDevices>();
        m_translator = std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
        m_activeDevice = std::make_unique<Ui::DeviceModel>();
        m_bannerModel = std::make_unique<Ui::Banner::BannerModel>(m_translator,
                                                                  std::make_unique<BannerTest::FakeBannerDataCache>());
        m_core = std::make_unique<FakeCoreModel>(&m_sorted, m_activeDevice.get(), m_bannerModel.get());
        QQmlEngine::setObjectOwnership(m_activeDevice.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(m_bannerModel.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(m_core.get(), QQmlEngine::CppOwnership);
        connect(m_translator.get(), &Translator::Translator::languageChanged, m_core.get(),
                [this] { m_core->setLanguage(m_translator->language()); });
    }
    engine->rootContext()->setContextProperty(QStringLiteral("coreModel"), m_core.get());
    connect(m_translator.get(), &Translator::Translator::translationsReloaded, engine, &QQmlEngine::retranslate);
}

QObject *HomeTestSetup::devices() const
{
    return const_cast<FakeDevicesListModel *>(&m_list);
}

QObject *HomeTestSetup::coreModel() const
{
    return m_core.get();
}

QString HomeTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_HOME_GALLERY_PATH);
}

QObject *HomeTestSetup::subscreensModel(const QVariantList &subscreens, bool dockAttached)
{
    QList<DeviceSettingMenuItem> items;
    for (const QVariant &subscreen : subscreens)
        items.append(menuItem(subscreen.toInt()));
    const auto protocol = m_devices->make(CoreTest::manifest(QStringLiteral("Kestrel"), DevType::Keyboard, items));
    if (items.contains(DeviceSettingMenuItem::MediaDock)) {
        const auto dock = m_devices->add<Fakes::FakeMediaDock>(protocol);
        if (dockAttached)
            dock->attach(DeviceProtocol::MediaDockModule::Position::Right);
    }
    m_subscreens.push_back(std::make_unique<Ui::DeviceSubscreensModel>(m_devices->plug(protocol)));
    return m_subscreens.back().get();
}

void HomeTestSetup::setActiveDevice(int type, const QString &name, int batteryLevel)
{
    const auto protocol = m_devices->make(CoreTest::manifest(name, deviceType(type)));
    if (batteryLevel >= 0)
        m_devices->add<Fakes::FakeBattery>(protocol)->report(DeviceProtocol::Battery::ChargingState::NotCharging,
                                                             batteryLevel);
    m_activeDevice->setDevice(m_devices->plug(protocol));
}

void HomeTestSetup::switchLanguage(const QString &language)
{
    m_translator->setLanguage(language);
}

void HomeTestSetup::fence()
{
    // A timer of its own (a zero single shot would be a posted call): due
    // timers fire in the order they fell due.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        emit fenced();
    });
    timer->start(0);
}

} // namespace TestBench

#include "qml/Core/common/CoreTestSetup.h"

#include "services/notifications/Notification.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "devices/list/DevicesList.h"
#include "translations/Translator.h"
#include "foundation/Settings.h"
#include "platform/XdgAutostartEntry.h"
#include "platform/fake/FakeInstallerLock.h"
#include "services/software/SwPackagesManager.h"
#include "ui/appsettings/AppSettingsModel.h"
#include "ui/banner/BannerModel.h"
#include "ui/swupdate/SwUpdateModel.h"
#include "ui/tutorial/TutorialModel.h"
#include "ui/banner/BannerTestSupport.h"
#include "ui/core/DeviceModel.h"
#include "ui/core/PatchNotesModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/notifications/NotificationsListModel.h"
#include "ui/toastnotifications/ToastNotificationsListModel.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace TestBench {

CoreTestSetup::CoreTestSetup(QObject *parent)
    : RecordingTestSetup(parent)
    , m_notifications(std::make_shared<::Notifications::NotificationsManager>())
    , m_toasts(std::make_shared<::ToastNotifications::ToastNotificationsManager>())
    , m_notificationsModel(std::make_unique<Ui::Notifications::NotificationsListModel>(m_notifications))
    , m_toastsModel(std::make_unique<Ui::ToastNotifications::ToastNotificationsListModel>(m_toasts))
    , m_devicesList(std::make_shared<DevicesList>())
    , m_activeDeviceModel(std::make_unique<Ui::DeviceModel>())
    , m_patchNotesModel(std::make_unique<Ui::PatchNotesModel>(m_devicesList))
{
    QQmlEngine::setObjectOwnership(m_notificationsModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_toastsModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_activeDeviceModel.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_patchNotesModel.get(), QQmlEngine::CppOwnership);
}

CoreTestSetup::~CoreTestSetup()
{
    delete m_coreModel.data();
}

void CoreTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
    // The application exists only now. A translator's end tells the banner
    // model of a change of language, which it asks its translator for.
    m_bannerModel.reset();
    m_appSettingsModel.reset();
    m_tutorialModel.reset();
    m_swUpdateModel.reset();
    m_translator = std::make_unique<Translator::Translator>([] { return QStringLiteral("en"); });
    m_translator->setLanguage(QStringLiteral("en"));
    m_bannerModel =
        std::make_unique<Ui::Banner::BannerModel>(m_translator, std::make_unique<BannerTest::FakeBannerDataCache>());
    QQmlEngine::setObjectOwnership(m_bannerModel.get(), QQmlEngine::CppOwnership);
    connect(m_translator.get(), &Translator::Translator::translationsReloaded, engine, &QQmlEngine::retranslate);
    CommonUtils::writeSetting("autocheckFlag", false);
    CommonUtils::writeSetting("SwUpdate/serverUrl", "https://127.0.0.1:1/sw");
    CommonUtils::writeSetting("Tutorial/completedTutorials",
                              Ui::Tutorial::saveTutorialKeys({Ui::Tutorial::TutorialModel::Application,
                                                              Ui::Tutorial::TutorialModel::Kestrel,
                                                              Ui::Tutorial::TutorialModel::Merlin,
                                                              Ui::Tutorial::TutorialModel::FalconArc}));
    m_swPackages = std::make_shared<SwUpdateUtils::SwPackagesManager>();
    m_swUpdateModel = std::make_unique<Ui::SwUpdate::SwUpdateModel>(m_swPackages, m_notifications, m_toasts,
                                                                    std::make_shared<Platform::FakeInstallerLock>());
    m_tutorialModel = std::make_unique<Ui::Tutorial::TutorialModel>(m_devicesList, m_translator);
    m_appSettingsModel = std::make_unique<Ui::AppSettings::AppSettingsModel>(
        m_translator, nullptr, m_toasts,
        std::make_shared<Platform::XdgAutostartEntry>(QStringLiteral("Tavrin"), m_autostartDir.path()));
    for (QObject *model : {static_cast<QObject *>(m_swUpdateModel.get()), static_cast<QObject *>(m_tutorialModel.get()),
                           static_cast<QObject *>(m_appSettingsModel.get())})
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    freshSettings();
    resetCoreModel();
}

QObject *CoreTestSetup::coreModel() const
{
    return m_coreModel.data();
}

QObject *CoreTestSetup::resetCoreModel()
{
    QQmlComponent component(m_engine, QUrl::fromLocalFile(QStringLiteral(TAVRIN_CORE_TEST_COMMON_DIR "/FakeCoreModel.qml")));
    QObject *fake = component.create();
    if (!fake) {
        qCritical().noquote() << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(fake, QQmlEngine::CppOwnership);
    fake->setProperty("notificationsModel", QVariant::fromValue<QObject *>(m_notificationsModel.get()));
    fake->setProperty("toastsModel", QVariant::fromValue<QObject *>(m_toastsModel.get()));
    fake->setProperty("activeDeviceModel", QVariant::fromValue<QObject *>(m_activeDeviceModel.get()));
    fake->setProperty("patchNotesModel", QVariant::fromValue<QObject *>(m_patchNotesModel.get()));
    fake->setProperty("bannerModel", QVariant::fromValue<QObject *>(m_bannerModel.get()));
    fake->setProperty("swUpdateModel", QVariant::fromValue<QObject *>(m_swUpdateModel.get()));
    fake->setProperty("tutorialModel", QVariant::fromValue<QObject *>(m_tutorialModel.get()));
    fake->setProperty("appSettingsModel", QVariant::fromValue<QObject *>(m_appSettingsModel.get()));
    auto popupModel = std::make_unique<Ui::FwUpdate::FwUpdatePopupModel>();
    QQmlEngine::setObjectOwnership(popupModel.get(), QQmlEngine::CppOwnership);
    if (QObject *fwUpdateModel = fake->property("fwUpdateModel").value<QObject *>())
        fwUpdateModel->setProperty("popupModel", QVariant::fromValue<QObject *>(popupModel.get()));
    QObject *former = m_coreModel.data();
    m_coreModel = fake;
    m_engine->rootContext()->setContextProperty(QStringLiteral("coreModel"), fake);
    emit coreModelChanged();
    delete former;
    m_fwPopupModel = std::move(popupModel);
    return fake;
}

QUrl CoreTestSetup::freshSettings()
{
    const QUrl url =
        QUrl::fromLocalFile(QDir(m_settingsDir.path()).filePath(QStringLiteral("settings-%1.ini").arg(++m_settingsFiles)));
    m_engine->rootContext()->setContextProperty(QStringLiteral("appSettingsLocation"), url);
    return url;
}

QString CoreTestSetup::addNotification(const QString &title, const QString &description)
{
    auto notification = std::make_shared<::Notifications::BasicNotification>(title, description);
    m_notifications->addNotification(notification);
    return notification->id().toString();
}

void CoreTestSetup::removeNotification(const QString &id)
{
    m_notifications->removeNotification(QUuid(id));
}

int CoreTestSetup::notificationsCount() const
{
    return m_notifications->notificationsCount();
}

void CoreTestSetup::clearNotifications()
{
    while (m_notifications->notificationsCount() > 0)
        m_notifications->removeNotification(m_notifications->notification(0)->id());
}

void CoreTestSetup::useLanguage(const QString &language)
{
    m_translator->setLanguage(language);
}

void CoreTestSetup::setFwPopup(int state, const QString &message, double progress)
{
    m_fwPopupModel->setState(Ui::FwUpdate::FwUpdatePopupModel::State(state));
    m_fwPopupModel->setMessage(message);
    m_fwPopupModel->setProgress(progress);
}

} // namespace TestBench

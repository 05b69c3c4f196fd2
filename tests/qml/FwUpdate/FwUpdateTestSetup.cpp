#include "qml/FwUpdate/FwUpdateTestSetup.h"

#include "devices/abstraction/IDeviceInfo.h"
#include "devices/abstraction/common/Fakes.h"
#include "services/firmware/FwUpdateNotifications.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/fwupdate/FwUpdateModel.h"
#include "ui/fwupdate/FwUpdatePopupModel.h"
#include "ui/fwupdate/FwVersionsModel.h"

#include <QDir>
#include <QMetaEnum>
#include <QQmlEngine>

namespace Ui::FwUpdate {

struct FwUpdateModelTestPeer
{
    static void setState(FwUpdateModel &model, FwUpdateModel::CheckFwState state) { model.setState(state); }
    static void setOfferedState(FwUpdateModel &model, FwUpdateModel::CheckFwState state)
    {
        model.setOfferedState(state);
    }
};

} // namespace Ui::FwUpdate

namespace TestBench {

using Ui::FwUpdate::FwUpdateModel;
using Ui::FwUpdate::FwUpdatePopupModel;

FwUpdateTestSetup::FwUpdateTestSetup(QObject *parent)
    : QmlTestSetup(parent)
    , m_toasts(std::make_shared<ToastNotifications::ToastNotificationsManager>())
{
    QDir().mkpath(grabsDir());
    reset();
}

FwUpdateTestSetup::~FwUpdateTestSetup() = default;

void FwUpdateTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

QObject *FwUpdateTestSetup::model() const
{
    return m_model.get();
}

QString FwUpdateTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_FWUPDATE_GALLERY_PATH);
}

void FwUpdateTestSetup::reset()
{
    // Without managers: a check or start finds no device and ends at once.
    if (!m_model) {
        m_model = std::make_unique<FwUpdateModel>(nullptr, nullptr, nullptr, m_toasts);
        QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    }
    Ui::FwUpdate::FwUpdateModelTestPeer::setState(*m_model, FwUpdateModel::ReadyToCheck);
    Ui::FwUpdate::FwUpdateModelTestPeer::setOfferedState(*m_model, FwUpdateModel::ReadyToCheck);
    m_model->versionsModel()->setMcuUpdateInfo({});
    setPopup(FwUpdatePopupModel::WaitForUpdate, QString(), 0.0);
    setWaits(false, false);
    while (m_toasts->toastsCount() > 0)
        m_toasts->removeToast(m_toasts->toastId(0));
}

void FwUpdateTestSetup::setState(int state)
{
    Ui::FwUpdate::FwUpdateModelTestPeer::setState(*m_model, FwUpdateModel::CheckFwState(state));
}

void FwUpdateTestSetup::setOfferedState(int state)
{
    Ui::FwUpdate::FwUpdateModelTestPeer::setOfferedState(*m_model, FwUpdateModel::CheckFwState(state));
}

void FwUpdateTestSetup::setVersions(const QVariantList &rows)
{
    using McuType = FwUpdateUtils::McuTypeNs::McuType;
    using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
    QList<FwUpdateUtils::McuUpdateInfo> infos;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        FwUpdateUtils::McuUpdateInfo info;
        info.productName = QStringLiteral("Kestrel");
        bool ok = false;
        info.mcuType = McuType(QMetaEnum::fromType<McuType>().keyToValue(map.value("mcu", "Main").toByteArray(), &ok));
        info.deviceType =
            DeviceType(QMetaEnum::fromType<DeviceType>().keyToValue(map.value("type", "Keyboard").toByteArray(), &ok));
        info.current = QVersionNumber::fromString(map.value("current").toString());
        if (map.contains("available"))
            info.available = QVersionNumber::fromString(map.value("available").toString());
        infos.append(info);
    }
    m_model->versionsModel()->setMcuUpdateInfo(infos);
}

void FwUpdateTestSetup::setPopup(int state, const QString &message, double progress)
{
    FwUpdatePopupModel *popup = m_model->popupModel();
    popup->setState(FwUpdatePopupModel::State(state));
    popup->setMessage(message);
    popup->setProgress(progress);
}

void FwUpdateTestSetup::setWaits(bool quit, bool logout)
{
    m_model->popupModel()->setQuitWaits(quit);
    m_model->popupModel()->setLogoutPutOff(logout);
}

bool FwUpdateTestSetup::useLanguage(const QString &language)
{
    return m_catalogue.use(language, m_engine);
}

int FwUpdateTestSetup::toastsCount() const
{
    return m_toasts->toastsCount();
}

QObject *FwUpdateTestSetup::notificationModel(const QString &kind)
{
    auto protocol = std::make_shared<Fakes::FakeProtocol>(Fakes::manifest(QStringLiteral("Kestrel")));
    protocol->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(protocol));
    auto fwUpdate = std::make_shared<Fakes::FakeFwUpdate>(protocol);
    fwUpdate->report({DeviceProtocol::ProductFwVersions {
                         QStringLiteral("Kestrel"), DeviceProtocol::DeviceInfo::DeviceType::Keyboard,
                         {{FwUpdateUtils::McuTypeNs::McuType::Main, QVersionNumber(1, 13, 0)}}}},
                     true);
    protocol->addFeature(fwUpdate);
    protocol->setStatus(kind == u"required" ? DeviceProtocol::IProtocol::Status::Bootloader
                                            : DeviceProtocol::IProtocol::Status::Ok);
    m_device = DeviceController::create(protocol);
    std::shared_ptr<Notifications::INotification> notification;
    if (kind == u"installed")
        notification = std::make_shared<FwUpdateUi::FwSuccessfulUpdateNotification>(m_device);
    else
        notification = std::make_shared<Ui::FwUpdate::FwUpdateAvailableNotification>(m_device);
    m_notifications.append(notification);
    QObject *model = notification->model();
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

void FwUpdateTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList FwUpdateTestSetup::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench

#pragma once

#include "qml/common/CatalogueSwitch.h"
#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QObject>
#include <QVariantList>

#include <memory>

class QQmlEngine;
class DeviceController;
namespace Notifications {
class INotification;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Ui::FwUpdate {
class FwUpdateModel;
}

namespace TestBench {

// The bench of Nv.FwUpdate's tests: a real firmware update model
// ("bench.model") without a device, whose state, offer and versions the test
// sets, a toasts manager that counts what its checks post, the notifications
// of a keyboard "Kestrel" with their models, and the warnings a test logged.
class FwUpdateTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)

public:
    explicit FwUpdateTestSetup(QObject *parent = nullptr);
    ~FwUpdateTestSetup() override;

    QObject *model() const;
    QString galleryPath() const;
    QString grabsDir() const { return QStringLiteral(TAVRIN_FWUPDATE_GRABS_DIR); }

    // A fresh model in ReadyToCheck with no rows and an untouched popup.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setState(int state);
    // What the versions offer, which a dismissed failure gives way to.
    Q_INVOKABLE void setOfferedState(int state);
    // Rows, each {mcu: "Main"|"MediaModule"|"NumpadModule", type: "Keyboard"|..., current, available}.
    Q_INVOKABLE void setVersions(const QVariantList &rows);
    Q_INVOKABLE void setPopup(int state, const QString &message, double progress);
    // What the popup's root tells of the session: a quit that waits, a
    // logout put off.
    Q_INVOKABLE void setWaits(bool quit, bool logout);
    // The program's catalogue of `language` ("" for none); false where it
    // does not load.
    Q_INVOKABLE bool useLanguage(const QString &language);
    Q_INVOKABLE int toastsCount() const;

    // The model of a notification about the keyboard: "available",
    // "required" (the keyboard in its bootloader) or "installed".
    Q_INVOKABLE QObject *notificationModel(const QString &kind);

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    std::unique_ptr<Ui::FwUpdate::FwUpdateModel> m_model;
    std::shared_ptr<DeviceController> m_device;
    QList<std::shared_ptr<Notifications::INotification>> m_notifications;
    MessageRecorder m_messages;
    QQmlEngine *m_engine = nullptr;
    CatalogueSwitch m_catalogue;
};

} // namespace TestBench

#pragma once

#include "qml/common/CatalogueSwitch.h"
#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace Notifications {
class NotificationsManager;
}
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace Ui::Notifications {
class NotificationsListModel;
}
namespace Ui::ToastNotifications {
class ToastNotificationsListModel;
}

namespace TestBench {

// The bench of the toast and notifications QML tests: the real managers with
// the list models over them ("toastsModel", "notificationsModel"), posting
// and removing through the managers, the program's catalogues and the
// warnings a test logged.
class NotificationsTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)
    Q_PROPERTY(QObject *toastsModel READ toastsModel CONSTANT)
    Q_PROPERTY(QObject *notificationsModel READ notificationsModel CONSTANT)

public:
    explicit NotificationsTestSetup(QObject *parent = nullptr);
    ~NotificationsTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;
    QObject *toastsModel() const;
    QObject *notificationsModel() const;

    // A toast of `type` (0 success to 3 error) and `expiration` (0 short to
    // 3 never), built with the builder; its id as text.
    Q_INVOKABLE QString addToast(int type, int expiration, const QString &message, bool closable);
    Q_INVOKABLE void removeToast(const QString &id);
    Q_INVOKABLE void setToastMessage(const QString &id, const QString &message);
    Q_INVOKABLE int toastsCount() const;

    // A basic notification; with a `componentUrl` its model names that
    // component instead of the basic delegate. Its id as text.
    Q_INVOKABLE QString addNotification(const QString &title, const QString &description,
                                        const QUrl &componentUrl = QUrl());
    Q_INVOKABLE void removeNotification(const QString &id);
    Q_INVOKABLE int notificationsCount() const;

    // Removes every toast and notification.
    Q_INVOKABLE void clear();

    // Installs the catalogue of `language` ("de", "fr"; "" for none) and
    // translates the documents again; false when it does not load.
    Q_INVOKABLE bool useLanguage(const QString &language);

    // Warning and critical messages logged since the last clearMessages(),
    // which starts the recording.
    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE int countMessages(const QString &pattern) const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    std::shared_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
    std::shared_ptr<::Notifications::NotificationsManager> m_notifications;
    std::unique_ptr<Ui::ToastNotifications::ToastNotificationsListModel> m_toastsModel;
    std::unique_ptr<Ui::Notifications::NotificationsListModel> m_notificationsModel;
    QQmlEngine *m_engine = nullptr;
    CatalogueSwitch m_catalogue;
    MessageRecorder m_messages;
};

} // namespace TestBench

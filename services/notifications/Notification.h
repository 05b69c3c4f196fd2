#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>

namespace Notifications {

using NotificationId = QUuid;

class INotificationModel;

// A lasting message of the notifications panel. Held through shared
// pointers, without a QObject parent; its id and time stamp are fixed when it
// is made.
class INotification : public QObject
{
    Q_OBJECT

public:
    explicit INotification(QObject *parent = nullptr);
    ~INotification() override;

    NotificationId id() const;
    QDateTime timestamp() const;

    virtual QString title() const = 0;
    virtual QString description() const = 0;
    // Owned by the notification.
    virtual INotificationModel *model() const = 0;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

// What QML reads of a notification; `componentUrl` names the delegate that
// draws it.
class INotificationModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString timestamp READ timestamp CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QUrl componentUrl READ componentUrl CONSTANT)

public:
    explicit INotificationModel(QObject *parent = nullptr);
    ~INotificationModel() override;

    virtual QString timestamp() const = 0;
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual QUrl componentUrl() const = 0;
};

// The basic delegate of the notifications module.
inline constexpr char BasicNotificationDelegateUrl[] = "qrc:/qt/qml/Nv/Notifications/qml/delegates/BasicNotificationDelegate.qml";

// Presents a notification it does not own.
class BasicNotificationModel : public INotificationModel
{
    Q_OBJECT

public:
    // `notification` must not be null.
    explicit BasicNotificationModel(INotification *notification, QObject *parent = nullptr);
    ~BasicNotificationModel() override;

    QString timestamp() const override;
    QString title() const override;
    QString description() const override;
    QUrl componentUrl() const override;

private:
    INotification &subject() const;

    QPointer<INotification> m_notification;
};

// A notification of two fixed texts.
class BasicNotification : public INotification
{
    Q_OBJECT

public:
    BasicNotification(const QString &title, const QString &description, QObject *parent = nullptr);
    ~BasicNotification() override;

    QString title() const override;
    QString description() const override;
    INotificationModel *model() const override;

private:
    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Notifications

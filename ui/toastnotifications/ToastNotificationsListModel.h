#pragma once

#include "services/notifications/ToastNotifications.h"

#include <QAbstractListModel>
#include <QColor>
#include <QUrl>

#include <memory>

namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::ToastNotifications {

using ToastId = ::ToastNotifications::ToastId;

// The manager's live toasts as rows, newest first, with an icon and a colour
// per toast type. Holds no copy of them: every count and value is read from
// the manager, whose signals it follows row by row.
class ToastNotificationsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        ToastIdRole = Qt::UserRole + 1,
        ToastMessageRole,
        ToastIconRole,
        ToastColorRole,
        ToastClosableRole,
    };

    explicit ToastNotificationsListModel(const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &manager,
                                         QObject *parent = nullptr);
    ~ToastNotificationsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Qt's own roles give no value; any other unknown role is a broken invariant.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The close button, with the row's "toastId" (a ToastId).
    Q_INVOKABLE void removeToast(QUuid id);

    static QUrl iconOf(::ToastNotifications::ToastType type);
    static QColor colorOf(::ToastNotifications::ToastType type);

private slots:
    void onToastAboutToInsert(ToastId id, int row);
    void onToastInserted(ToastId id, int row);
    void onToastAboutToRemove(ToastId id, int row);
    void onToastRemoved(ToastId id, int row);
    void onToastChanged(ToastId id, int row);

private:
    std::shared_ptr<::ToastNotifications::ToastNotificationsManager> manager() const;

    struct Impl;
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::ToastNotifications

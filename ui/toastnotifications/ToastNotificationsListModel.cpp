#include "ui/toastnotifications/ToastNotificationsListModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/notifications/ToastNotificationsManager.h"

NV_LOGGING_CATEGORY(lcToastsModel, "toast_notifications.model")

namespace Ui::ToastNotifications {

using ::ToastNotifications::ToastNotificationsManager;
using ::ToastNotifications::ToastType;

namespace {

const QString &iconPrefix()
{
    static const QString prefix = QStringLiteral("qrc:/qt/qml/Nv/Style/assets/icons/toast_status/");
    return prefix;
}

} // namespace

struct ToastNotificationsListModel::Impl
{
    std::weak_ptr<ToastNotificationsManager> manager;
};

ToastNotificationsListModel::ToastNotificationsListModel(const std::shared_ptr<ToastNotificationsManager> &tnm,
                                                         QObject *parent)
    : QAbstractListModel(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(tnm, QString());
    m_impl->manager = tnm;
    connect(tnm.get(), &ToastNotificationsManager::toastAboutToInsert, this, &ToastNotificationsListModel::onToastAboutToInsert);
    connect(tnm.get(), &ToastNotificationsManager::toastInserted, this, &ToastNotificationsListModel::onToastInserted);
    connect(tnm.get(), &ToastNotificationsManager::toastAboutToRemove, this, &ToastNotificationsListModel::onToastAboutToRemove);
    connect(tnm.get(), &ToastNotificationsManager::toastRemoved, this, &ToastNotificationsListModel::onToastRemoved);
    connect(tnm.get(), &ToastNotificationsManager::toastChanged, this, &ToastNotificationsListModel::onToastChanged);
}

ToastNotificationsListModel::~ToastNotificationsListModel() = default;

std::shared_ptr<ToastNotificationsManager> ToastNotificationsListModel::manager() const
{
    auto m = impl().manager.lock();
    NV_ASSERT(m, QString());
    return m;
}

int ToastNotificationsListModel::rowCount(const QModelIndex &) const
{
    return manager()->toastsCount();
}

QVariant ToastNotificationsListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    NV_ASSERT(row >= 0 && row < rowCount(), "Model index is invalid.");
    const auto m = manager();
    switch (role) {
    case ToastIdRole: return QVariant::fromValue(m->toastId(row));
    case ToastMessageRole: return m->toast(row).message;
    case ToastIconRole: return iconOf(m->toast(row).type);
    case ToastColorRole: return colorOf(m->toast(row).type);
    case ToastClosableRole: return m->toast(row).closable;
    default: break;
    }
    NV_ASSERT(role < Qt::UserRole, "Unsupported data role.");
    return {};
}

QHash<int, QByteArray> ToastNotificationsListModel::roleNames() const
{
    return {{ToastIdRole, "toastId"},
            {ToastMessageRole, "toastMessage"},
            {ToastIconRole, "toastIcon"},
            {ToastColorRole, "toastColor"},
            {ToastClosableRole, "toastClosable"}};
}

void ToastNotificationsListModel::removeToast(QUuid id)
{
    manager()->removeToast(id);
}

QUrl ToastNotificationsListModel::iconOf(ToastType type)
{
    switch (type) {
    case ToastType::Success: return QUrl(iconPrefix() + QStringLiteral("success.svg"), QUrl::TolerantMode);
    case ToastType::Info: return QUrl(iconPrefix() + QStringLiteral("info.svg"), QUrl::TolerantMode);
    case ToastType::Warning: return QUrl(iconPrefix() + QStringLiteral("warning.svg"), QUrl::TolerantMode);
    case ToastType::Error: return QUrl(iconPrefix() + QStringLiteral("error.svg"), QUrl::TolerantMode);
    }
    NV_ASSERT(false, "Unhandled toast type.");
    return {};
}

QColor ToastNotificationsListModel::colorOf(ToastType type)
{
    switch (type) {
    case ToastType::Success: return QColor(0x16, 0xA1, 0x63);
    case ToastType::Info: return QColor(0x3D, 0x8D, 0xF5);
    // The style's orange, not its warning yellow.
    case ToastType::Warning: return QColor(0xD6, 0x72, 0x00);
    case ToastType::Error: return QColor(0xFA, 0x53, 0x43);
    }
    NV_ASSERT(false, "Unhandled toast type.");
    return {};
}

void ToastNotificationsListModel::onToastAboutToInsert(ToastId, int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void ToastNotificationsListModel::onToastInserted(ToastId, int)
{
    endInsertRows();
}

void ToastNotificationsListModel::onToastAboutToRemove(ToastId, int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void ToastNotificationsListModel::onToastRemoved(ToastId, int)
{
    endRemoveRows();
}

void ToastNotificationsListModel::onToastChanged(ToastId, int row)
{
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ToastMessageRole});
}

} // namespace Ui::ToastNotifications

#include "ui/qmlutils/SearchProxyModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

namespace Ui {

NV_STATIC_LOGGING_CATEGORY(lcSearchProxy, "ui.qml.search_proxy")

struct SearchProxyModel::Impl
{
    QString filterString;
    QStringList filterRoleNames;
    MatchPolicy matchPolicy = StartsWith;
};

SearchProxyModel::SearchProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

SearchProxyModel::~SearchProxyModel() = default;

QString SearchProxyModel::filterString() const
{
    return impl().filterString;
}

void SearchProxyModel::setFilterString(const QString &filterString)
{
    if (impl().filterString == filterString)
        return;
    impl().filterString = filterString;
    emit filterStringChanged();
    // An emptied string re-filters too, so that every row comes back.
    if (sourceModel() && !impl().filterRoleNames.isEmpty())
        invalidateFilter();
}

QStringList SearchProxyModel::filterRoleNames() const
{
    return impl().filterRoleNames;
}

void SearchProxyModel::setFilterRoleNames(const QStringList &filterRoleNames)
{
    if (impl().filterRoleNames == filterRoleNames)
        return;
    impl().filterRoleNames = filterRoleNames;
    emit filterRoleNamesChanged();
    if (sourceModel() && !impl().filterString.isEmpty())
        invalidateFilter();
}

SearchProxyModel::MatchPolicy SearchProxyModel::matchPolicy() const
{
    return impl().matchPolicy;
}

void SearchProxyModel::setMatchPolicy(MatchPolicy matchPolicy)
{
    if (impl().matchPolicy == matchPolicy)
        return;
    impl().matchPolicy = matchPolicy;
    emit matchPolicyChanged();
    if (sourceModel() && !impl().filterString.isEmpty() && !impl().filterRoleNames.isEmpty())
        invalidateFilter();
}

bool SearchProxyModel::matches(const QString &text) const
{
    switch (impl().matchPolicy) {
    case StartsWith: return text.startsWith(impl().filterString, Qt::CaseInsensitive);
    case Contains: return text.indexOf(impl().filterString, 0, Qt::CaseInsensitive) != -1;
    }
    NV_ASSERT(false, "Invalid match policy.");
    return false;
}

bool SearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (impl().filterString.isEmpty() || impl().filterRoleNames.isEmpty())
        return true;
    const QAbstractItemModel *source = sourceModel();
    // The proxy serves flat lists: the row is read under the root.
    const QModelIndex index = source->index(sourceRow, 0);
    const QHash<int, QByteArray> roles = source->roleNames();
    bool accepted = false;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (!impl().filterRoleNames.contains(QString::fromUtf8(it.value())))
            continue;
        if (matches(source->data(index, it.key()).toString()))
            accepted = true;
    }
    return accepted;
}

} // namespace Ui

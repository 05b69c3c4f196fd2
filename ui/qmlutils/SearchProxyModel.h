#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <memory>

namespace Ui {

// Keeps the rows of a flat list in which the text of at least one of the
// named roles matches the filter string, case ignored. Everything else is
// QSortFilterProxyModel's default behaviour.
class SearchProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)
    Q_PROPERTY(QStringList filterRoleNames READ filterRoleNames WRITE setFilterRoleNames NOTIFY
                   filterRoleNamesChanged)
    Q_PROPERTY(MatchPolicy matchPolicy READ matchPolicy WRITE setMatchPolicy NOTIFY matchPolicyChanged)

public:
    enum MatchPolicy {
        StartsWith = 0,
        Contains = 1,
    };
    Q_ENUM(MatchPolicy)

    explicit SearchProxyModel(QObject *parent = nullptr);
    ~SearchProxyModel() override;

    [[nodiscard]] QString filterString() const;
    void setFilterString(const QString &filterString);
    [[nodiscard]] QStringList filterRoleNames() const;
    void setFilterRoleNames(const QStringList &filterRoleNames);
    [[nodiscard]] MatchPolicy matchPolicy() const;
    void setMatchPolicy(MatchPolicy matchPolicy);

signals:
    void matchPolicyChanged();
    void filterStringChanged();
    void filterRoleNamesChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    struct Impl;

    [[nodiscard]] bool matches(const QString &text) const;

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui

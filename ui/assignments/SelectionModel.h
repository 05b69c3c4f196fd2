#pragma once

#include <QAbstractListModel>
#include <QRect>

#include <memory>

namespace Ui::Assignments {

class AssignmentController;

// The controller's items as rows for QML: one outline painter per row and a
// selected flag that follows the controller's selection (never the
// assignment). The painters belong to the model and live until its next
// reset.
class SelectionModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QRect boundingRect READ boundingRect NOTIFY boundingRectChanged FINAL)

public:
    enum Roles {
        SvgHelperRole = Qt::UserRole + 1,
        IsSelectedRole,
        IsLedRole,
    };

    SelectionModel();
    ~SelectionModel() override;

    // Not for QML: the selection area hands it its controller on each change.
    void setController(AssignmentController *controller);

    // The controller's bounds, or the null rectangle without one.
    [[nodiscard]] QRect boundingRect() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void boundingRectChanged();

private:
    void resetModel();
    void updateSelection();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Assignments

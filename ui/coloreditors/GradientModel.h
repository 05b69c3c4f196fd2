#pragma once

#include "ui/coloreditors/ColorVariant.h"

#include <QAbstractListModel>

namespace Ui {

// The stops of one gradient as rows, for the gradient editor. Rows keep the
// list's order; nothing is sorted or clamped. Adding and deleting reset the
// model, which rebuilds the editor's handles; moves and recolours change one
// cell.
class GradientModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QList<Ui::GradientPoint> gradient READ gradient WRITE setGradient NOTIFY gradientChanged FINAL)

public:
    enum Role {
        ColorRole = Qt::UserRole + 1,
        TimeRole,
    };

    explicit GradientModel(QObject *parent = nullptr);
    ~GradientModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] Gradient gradient() const;
    // An equal list (stop by stop) changes nothing.
    void setGradient(const Gradient &gradient);

public slots:
    // A stop strictly between two neighbours, coloured between them.
    void addPoint(double time);
    void deletePoint(int index);

signals:
    void gradientChanged();

private:
    [[nodiscard]] bool isRow(int row) const;

    Gradient m_gradient;
};

} // namespace Ui

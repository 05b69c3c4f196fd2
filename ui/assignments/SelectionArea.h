#pragma once

#include "ui/assignments/AssignmentController.h"
#include "ui/assignments/SelectionModel.h"

#include <QPointF>
#include <QQuickItem>
#include <QRectF>

#include <memory>

namespace Ui::Assignments {

// The invisible item over the device picture that turns the mouse into
// selections: a click picks the item under the pointer, a drag of 30 pixels
// or more spans a box that picks every item it touches; Shift adds to the
// assignment, Ctrl toggles. While the button is down it writes the
// controller's selection, the release commits it as the assignment.
class SelectionArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QRectF selectionRect READ selectionRect NOTIFY selectionRectChanged)
    Q_PROPERTY(double xScale READ xScale WRITE setXScale NOTIFY xScaleChanged)
    Q_PROPERTY(double yScale READ yScale WRITE setYScale NOTIFY yScaleChanged)
    Q_PROPERTY(QPointF contentOffset READ contentOffset WRITE setContentOffset NOTIFY contentOffsetChanged FINAL)
    Q_PROPERTY(Ui::Assignments::AssignmentController *controller READ controller WRITE setController
                       NOTIFY controllerChanged)
    Q_PROPERTY(Ui::Assignments::SelectionModel *model READ model CONSTANT FINAL)

public:
    explicit SelectionArea(QQuickItem *parent = nullptr);
    ~SelectionArea() override;

    // In the area's coordinates; empty while no box is shown.
    [[nodiscard]] QRectF selectionRect() const;
    // Pixels per layout unit.
    [[nodiscard]] double xScale() const;
    void setXScale(double scale);
    [[nodiscard]] double yScale() const;
    void setYScale(double scale);
    // Where the layout's origin lies in the area.
    [[nodiscard]] QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset);
    [[nodiscard]] AssignmentController *controller() const;
    void setController(AssignmentController *controller);
    [[nodiscard]] SelectionModel *model() const;

signals:
    void selectionRectChanged();
    void xScaleChanged();
    void yScaleChanged();
    void contentOffsetChanged();
    void controllerChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setSelectionRect(const QRectF &rect);
    void updateEnabled();
    [[nodiscard]] KeyIdSet hitsAt(const QPointF &point) const;
    [[nodiscard]] KeyIdSet hitsIn(const QRectF &rect) const;
    [[nodiscard]] KeyIdSet combined(const KeyIdSet &hits) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Assignments

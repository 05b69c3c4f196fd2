#include "ui/assignments/SelectionArea.h"

#include "foundation/Logging.h"

#include <QMouseEvent>
#include <QPointer>

NV_LOGGING_CATEGORY(lcSelectionArea, "ui.assignments.selection_area")

namespace Ui::Assignments {

namespace {

enum class Rule { Replace = 0, Toggle = 1, Add = 2 };

// A box smaller than this both ways is a click that wobbled.
constexpr qreal minimumBox = 30;

Rule ruleOf(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier)
        return Rule::Add;
    if (modifiers & Qt::ControlModifier)
        return Rule::Toggle;
    return Rule::Replace;
}

} // namespace

struct SelectionArea::Impl
{
    QRectF selectionRect;
    double xScale = 0;
    double yScale = 0;
    QPointF contentOffset;
    QPointF pressPosition;
    QPointer<AssignmentController> assignmentController;
    SelectableItems items;
    Rule rule = Rule::Replace;
    SelectionModel model;
};

SelectionArea::SelectionArea(QQuickItem *parent)
    : QQuickItem(parent)
    , m_impl(std::make_unique<Impl>())
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

SelectionArea::~SelectionArea() = default;

QRectF SelectionArea::selectionRect() const
{
    return impl().selectionRect;
}

double SelectionArea::xScale() const
{
    return impl().xScale;
}

void SelectionArea::setXScale(double scale)
{
    if (qFuzzyCompare(impl().xScale, scale))
        return;
    impl().xScale = scale;
    emit xScaleChanged();
}

double SelectionArea::yScale() const
{
    return impl().yScale;
}

void SelectionArea::setYScale(double scale)
{
    if (qFuzzyCompare(impl().yScale, scale))
        return;
    impl().yScale = scale;
    emit yScaleChanged();
}

QPointF SelectionArea::contentOffset() const
{
    return impl().contentOffset;
}

void SelectionArea::setContentOffset(const QPointF &offset)
{
    if (impl().contentOffset == offset)
        return;
    impl().contentOffset = offset;
    emit contentOffsetChanged();
}

AssignmentController *SelectionArea::controller() const
{
    return impl().assignmentController;
}

void SelectionArea::setController(AssignmentController *controller)
{
    if (impl().assignmentController == controller)
        return;
    if (impl().assignmentController)
        impl().assignmentController->disconnect(this);
    impl().assignmentController = controller;
    impl().items.clear();
    if (controller) {
        impl().items = controller->selectableItems();
        setEnabled(controller->isEnabled());
        connect(controller, &AssignmentController::selectableItemsChanged, this,
                [this] { impl().items = impl().assignmentController->selectableItems(); });
        connect(controller, &AssignmentController::isEnabledChanged, this, &SelectionArea::updateEnabled);
    }
    impl().model.setController(controller);
    emit controllerChanged();
}

SelectionModel *SelectionArea::model() const
{
    return &m_impl->model;
}

void SelectionArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        impl().pressPosition = event->position();
    impl().rule = ruleOf(event->modifiers());
    // The controller can go with its device mid-gesture: nothing to pick then.
    if (!impl().assignmentController) {
        event->ignore();
        return;
    }
    const KeyIdSet selection = combined(hitsAt(event->position()));
    if (!selection.isEmpty())
        impl().assignmentController->setSelection(selection);
}

void SelectionArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    const QRectF spanned = QRectF(QPointF(qMin(impl().pressPosition.x(), position.x()),
                                          qMin(impl().pressPosition.y(), position.y())),
                                  QPointF(qMax(impl().pressPosition.x(), position.x()),
                                          qMax(impl().pressPosition.y(), position.y())))
                                   .intersected(QRectF(0, 0, width(), height()));
    if (spanned.width() < minimumBox && spanned.height() < minimumBox)
        return;
    if (!impl().assignmentController) {
        setSelectionRect(QRectF());
        return;
    }
    setSelectionRect(spanned);
    impl().assignmentController->setSelection(combined(hitsIn(spanned)));
}

void SelectionArea::mouseReleaseEvent(QMouseEvent *)
{
    if (impl().assignmentController)
        impl().assignmentController->setAssignment(impl().assignmentController->selection());
    setSelectionRect(QRectF());
}

void SelectionArea::setSelectionRect(const QRectF &rect)
{
    if (impl().selectionRect.topLeft() == rect.topLeft() && impl().selectionRect.size() == rect.size())
        return;
    impl().selectionRect = rect;
    emit selectionRectChanged();
}

void SelectionArea::updateEnabled()
{
    setEnabled(impl().assignmentController && impl().assignmentController->isEnabled());
    if (!isEnabled())
        setSelectionRect(QRectF());
}

KeyIdSet SelectionArea::hitsAt(const QPointF &point) const
{
    const QPointF mapped((point.x() - impl().contentOffset.x()) * (1 / impl().xScale),
                         (point.y() - impl().contentOffset.y()) * (1 / impl().yScale));
    KeyIdSet hits;
    for (const SelectableItemPtr &item : impl().items)
        hits.set(item->id(), item->contains(mapped));
    return hits;
}

KeyIdSet SelectionArea::hitsIn(const QRectF &rect) const
{
    const QRectF moved = rect.translated(-impl().contentOffset);
    const qreal xFactor = 1 / impl().xScale;
    const qreal yFactor = 1 / impl().yScale;
    const QRectF mapped(QPointF(moved.left() * xFactor, moved.top() * yFactor),
                        QPointF(moved.right() * xFactor, moved.bottom() * yFactor));
    KeyIdSet hits;
    for (const SelectableItemPtr &item : impl().items)
        hits.set(item->id(), item->intersects(mapped));
    return hits;
}

KeyIdSet SelectionArea::combined(const KeyIdSet &hits) const
{
    const KeyIdSet assignment = impl().assignmentController->assignment();
    switch (impl().rule) {
    case Rule::Add:
        return assignment | hits;
    case Rule::Toggle:
        return assignment ^ hits;
    case Rule::Replace:
        break;
    }
    return hits;
}

} // namespace Ui::Assignments

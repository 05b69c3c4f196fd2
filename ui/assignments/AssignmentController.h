#pragma once

#include "ui/assignments/KeyIdSet.h"
#include "ui/assignments/SelectableItem.h"

#include <QObject>
#include <QRect>

namespace Ui::Assignments {

// What an owner of assignable keys offers the selection UI: the items with
// their outlines, an enabled state, the selection (what is highlighted now,
// an unfinished drag included) and the assignment (the committed set).
// Its owner keeps it alive; the UI holds it through a QPointer.
class AssignmentController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged FINAL)

public:
    AssignmentController();
    ~AssignmentController() override;

    [[nodiscard]] virtual bool isEnabled() const = 0;
    // Off: the selection empties, then the assignment, then the state is
    // stored and announced. The current state again does nothing.
    virtual void setEnabled(bool enabled) = 0;
    // In layout units; holds every item.
    [[nodiscard]] virtual QRect boundingRect() const = 0;
    // In display order; distinct identifiers, every item with a shape. The
    // items and the bounds change together, then selectableItemsChanged.
    [[nodiscard]] virtual SelectableItems selectableItems() const = 0;
    // Signals only a different set.
    virtual void setSelection(const KeyIdSet &selection) = 0;
    [[nodiscard]] virtual KeyIdSet selection() const = 0;
    virtual void setAssignment(const KeyIdSet &assignment) = 0;
    [[nodiscard]] virtual KeyIdSet assignment() const = 0;

signals:
    void isEnabledChanged();
    void selectableItemsChanged();
    void selectionChanged();
    void assignmentChanged();
};

} // namespace Ui::Assignments

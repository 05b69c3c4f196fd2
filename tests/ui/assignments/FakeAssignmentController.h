#pragma once

#include "ui/assignments/AssignmentController.h"

namespace AssignmentsTest {

// A controller over given items, keeping the contract of the real one:
// signals only on change, disabling empties selection then assignment.
class FakeAssignmentController : public Ui::Assignments::AssignmentController
{
    Q_OBJECT

public:
    FakeAssignmentController(Ui::Assignments::SelectableItems items, const QRect &bounds)
        : m_items(std::move(items))
        , m_bounds(bounds)
    {
    }

    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        if (!enabled) {
            setSelection({});
            setAssignment({});
        }
        m_enabled = enabled;
        emit isEnabledChanged();
    }
    QRect boundingRect() const override { return m_bounds; }
    Ui::Assignments::SelectableItems selectableItems() const override { return m_items; }
    void setSelection(const Ui::Assignments::KeyIdSet &selection) override
    {
        if (selection == m_selection)
            return;
        m_selection = selection;
        emit selectionChanged();
    }
    Ui::Assignments::KeyIdSet selection() const override { return m_selection; }
    void setAssignment(const Ui::Assignments::KeyIdSet &assignment) override
    {
        if (assignment == m_assignment)
            return;
        m_assignment = assignment;
        emit assignmentChanged();
    }
    Ui::Assignments::KeyIdSet assignment() const override { return m_assignment; }

    // Items and bounds together, as an implementation must.
    void replaceItems(Ui::Assignments::SelectableItems items, const QRect &bounds)
    {
        m_items = std::move(items);
        m_bounds = bounds;
        emit selectableItemsChanged();
    }

private:
    Ui::Assignments::SelectableItems m_items;
    QRect m_bounds;
    bool m_enabled = true;
    Ui::Assignments::KeyIdSet m_selection;
    Ui::Assignments::KeyIdSet m_assignment;
};

} // namespace AssignmentsTest

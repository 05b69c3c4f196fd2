#pragma once

#include "devices/abstraction/DeviceController.h"
#include "ui/assignments/AssignmentController.h"

#include <memory>

namespace Ui::Illumination {

// The keys and LEDs of one device that a custom layer can take, from the
// device's lighting picture, with what is marked and what is applied. It knows
// nothing of layers; the custom-effects model keeps it in step.
class CustomEffectsAssignmentController : public Ui::Assignments::AssignmentController
{
    Q_OBJECT

public:
    // `device` must not be empty.
    explicit CustomEffectsAssignmentController(const DeviceControllerPtr &device);
    ~CustomEffectsAssignmentController() override;

    [[nodiscard]] bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] QRect boundingRect() const override;
    [[nodiscard]] Ui::Assignments::SelectableItems selectableItems() const override;
    void setSelection(const Ui::Assignments::KeyIdSet &selection) override;
    [[nodiscard]] Ui::Assignments::KeyIdSet selection() const override;
    void setAssignment(const Ui::Assignments::KeyIdSet &assignment) override;
    [[nodiscard]] Ui::Assignments::KeyIdSet assignment() const override;

    // Only real keys, no LED-only positions, for effects that answer key
    // presses. A change rebuilds the items.
    void setKeysOnly(bool keysOnly);
    [[nodiscard]] bool isKeysOnly() const;

private:
    void rebuildSelectableItems();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Illumination

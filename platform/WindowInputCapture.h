#pragma once

#include "platform/IInputCapture.h"

namespace Platform {

// Without X11 (Wayland, offscreen) nothing sees the whole desktop's input:
// the keys, buttons and wheel steps that reach the program's own windows,
// read by an application event filter from the events sent to its
// QWindows. A key is its place where the platform tells it (X11, Wayland),
// else the keysym of the event, else its Qt key.
class WindowInputCapture : public IInputCapture
{
    Q_OBJECT

public:
    // Keys by place where the program's platform tells them.
    explicit WindowInputCapture(QObject *parent = nullptr);
    // With `places`, a key's native scan code is taken as its X or Wayland
    // keycode (the kernel's, 8 up); without, its keysym or Qt key.
    explicit WindowInputCapture(bool places, QObject *parent = nullptr);
    ~WindowInputCapture() override;

    bool install(Device device) override;
    void remove(Device device) override;
    [[nodiscard]] bool isInstalled(Device device) const override;
    [[nodiscard]] bool seesOtherPrograms() const override { return false; }

    // The virtual-key code of a Qt key (with the keypad modifier for the
    // keypad); 0 for one without.
    [[nodiscard]] static int virtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateFilter();

    bool m_places = false;
    bool m_keyboard = false;
    bool m_mouse = false;
    bool m_filtering = false;
    // What the wheels turned short of a whole step.
    QPoint m_wheelRest;
};

} // namespace Platform

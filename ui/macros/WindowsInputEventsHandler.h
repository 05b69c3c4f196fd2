#pragma once

#include "keys/ids/DeviceKey.h"

#include <QObject>
#include <QPoint>

#include <memory>

namespace Platform {
class IInputCapture;
}

namespace NativeInputHandler {

// The PC's keyboard and mouse while a macro is recorded: the capture's
// virtual-key codes and buttons as key ids, with the modifiers it has seen
// itself (left and right share a flag; never read from the system, kept
// across removals). Keyboard and mouse are installed apart; all four calls
// may come in any order. GUI thread only.
class WindowsInputEventsHandler : public QObject
{
    Q_OBJECT

public:
    explicit WindowsInputEventsHandler(std::shared_ptr<Platform::IInputCapture> capture);
    ~WindowsInputEventsHandler() override;
    WindowsInputEventsHandler(const WindowsInputEventsHandler &) = delete;
    WindowsInputEventsHandler &operator=(const WindowsInputEventsHandler &) = delete;

    void installKeyboardHook();
    void installMouseHook();
    void uninstallKeyboardHook();
    void uninstallMouseHook();
    [[nodiscard]] bool isKeyboardHookInstalled() const;
    [[nodiscard]] bool isMouseHookInstalled() const;
    // Emits now what the capture still holds of the input given so far.
    void takePendingInput();

signals:
    void mouseButtonPressed(DeviceKey::Id button, QPoint pos);
    void mouseButtonReleased(DeviceKey::Id button, QPoint pos);
    void keyboardKeyPressed(DeviceKey::Id key, Qt::KeyboardModifiers modifiers);
    void keyboardKeyReleased(DeviceKey::Id key, Qt::KeyboardModifiers modifiers);
    // A press of a key that is none of ours: it goes unrecorded.
    void unrecognizedKeyPressed();
    // A step of a wheel: a macro holds none.
    void mouseWheelTurned();

private:
    void onKey(int virtualKey, bool down);
    void onButton(Qt::MouseButton button, bool down, QPoint pos);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace NativeInputHandler

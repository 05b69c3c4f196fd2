#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

namespace Platform {

// The PC's own keyboard and mouse, seen system-wide while installed: each
// key by its place on the keyboard, whatever the desktop's layout, as the
// Windows virtual-key code of the key at that place on a US keyboard (0 for
// a key without one; the keys a US keyboard lacks below), each of the three
// main buttons and the two side buttons (Qt::BackButton, Qt::ForwardButton)
// with the pointer's screen position, and each step of the wheels. It only
// observes; every event still reaches its window. GUI thread only.
class IInputCapture : public QObject
{
    Q_OBJECT

public:
    enum class Device { Keyboard, Mouse };

    using QObject::QObject;

    // False when it cannot; a later call tries again. Installing twice keeps
    // the first.
    virtual bool install(Device device) = 0;
    // Events of the device that are still queued are dropped.
    virtual void remove(Device device) = 0;
    [[nodiscard]] virtual bool isInstalled(Device device) const = 0;
    // Emits at once what the installed devices did before this call and is
    // still on its way here; a capture handed each event as it happens holds
    // none.
    virtual void takePending() {}
    // False where only what reaches the program's own windows is seen: the
    // session hands no program another's input (Wayland).
    [[nodiscard]] virtual bool seesOtherPrograms() const { return true; }

signals:
    void keyEvent(int virtualKey, bool down);
    void buttonEvent(Qt::MouseButton button, bool down, QPoint screenPos);
    // One notch of the wheel or the tilt wheel, either way; with the mouse.
    void wheelStep();
};

// Places that no virtual-key code of a US keyboard tells apart: the
// keypad's Enter is Return with the extended-key flag, as Windows tells it;
// the key left of Right Shift of ABNT2 and JIS keyboards has the ABNT2
// keyboard's code; the JIS keyboard's Yen key, which Windows tells by its
// scan code alone, a code of ours beyond the virtual keys' byte.
inline constexpr int NumpadEnterVirtualKey = 0x10D;
inline constexpr int AbntSlashVirtualKey = 0xC1;
inline constexpr int YenVirtualKey = 0x17D;

// XInput 2 raw events of the X display where the session has one; otherwise
// the input to the program's own windows.
std::shared_ptr<IInputCapture> createInputCapture();

// The virtual-key code of the key at the place of a Linux input event code
// (an X or Wayland keycode less 8); 0 for one without.
[[nodiscard]] int virtualKeyFromKeyPosition(int code);

// The Windows virtual-key code of an X keysym; 0 for one without. For a
// window platform that tells no key's place.
[[nodiscard]] int virtualKeyFromKeysym(quint32 keysym);

// Installs nothing.
class NullInputCapture : public IInputCapture
{
    Q_OBJECT

public:
    using IInputCapture::IInputCapture;
    bool install(Device) override { return false; }
    void remove(Device) override {}
    [[nodiscard]] bool isInstalled(Device) const override { return false; }
    [[nodiscard]] bool seesOtherPrograms() const override { return false; }
};

} // namespace Platform

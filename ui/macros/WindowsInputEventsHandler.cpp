#include "ui/macros/WindowsInputEventsHandler.h"

#include "foundation/Logging.h"
#include "keys/ids/VirtualKeyTable.h"
#include "platform/IInputCapture.h"

#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcInputHandler, "ui.macro.win_input_handler")

namespace NativeInputHandler {

using Device = Platform::IInputCapture::Device;

struct WindowsInputEventsHandler::Impl
{
    std::shared_ptr<Platform::IInputCapture> capture;
    Qt::KeyboardModifiers modifiers;
    // Presses of keys outside the table since the keyboard was installed:
    // counted, never named, as the user's typing stays out of the log.
    int unrecognizedKeys = 0;
};

namespace {

Qt::KeyboardModifier modifierOf(DeviceKey::Id key)
{
    switch (key) {
    case DeviceKey::Id::Key_LeftShift:
    case DeviceKey::Id::Key_RightShift:
        return Qt::ShiftModifier;
    case DeviceKey::Id::Key_LeftCtrl:
    case DeviceKey::Id::Key_RightCtrl:
        return Qt::ControlModifier;
    case DeviceKey::Id::Key_LeftAlt:
    case DeviceKey::Id::Key_RightAlt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

DeviceKey::Id buttonKey(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return DeviceKey::Id::Key_MouseLeftButton;
    case Qt::RightButton:
        return DeviceKey::Id::Key_MouseRightButton;
    case Qt::MiddleButton:
        return DeviceKey::Id::Key_MouseMiddleButton;
    case Qt::BackButton:
        return DeviceKey::Id::Key_MouseBackward;
    case Qt::ForwardButton:
        return DeviceKey::Id::Key_MouseForward;
    default:
        return DeviceKey::Id::None;
    }
}

} // namespace

WindowsInputEventsHandler::WindowsInputEventsHandler(std::shared_ptr<Platform::IInputCapture> capture)
    : m_impl(std::make_unique<Impl>())
{
    impl().capture = capture ? std::move(capture) : std::make_shared<Platform::NullInputCapture>();
    connect(impl().capture.get(), &Platform::IInputCapture::keyEvent, this, &WindowsInputEventsHandler::onKey);
    connect(impl().capture.get(), &Platform::IInputCapture::buttonEvent, this, &WindowsInputEventsHandler::onButton);
    connect(impl().capture.get(), &Platform::IInputCapture::wheelStep, this,
            &WindowsInputEventsHandler::mouseWheelTurned);
}

WindowsInputEventsHandler::~WindowsInputEventsHandler()
{
    uninstallMouseHook();
    uninstallKeyboardHook();
}

void WindowsInputEventsHandler::installKeyboardHook()
{
    if (impl().capture->isInstalled(Device::Keyboard))
        return;
    if (!impl().capture->install(Device::Keyboard))
        qCWarning(lcInputHandler) << "Failed to install keyboard hook!";
}

void WindowsInputEventsHandler::installMouseHook()
{
    if (impl().capture->isInstalled(Device::Mouse))
        return;
    if (!impl().capture->install(Device::Mouse))
        qCWarning(lcInputHandler) << "Failed to install mouse hook!";
}

void WindowsInputEventsHandler::uninstallKeyboardHook()
{
    if (!impl().capture->isInstalled(Device::Keyboard))
        return;
    impl().capture->remove(Device::Keyboard);
    if (const int unrecognized = std::exchange(impl().unrecognizedKeys, 0))
        qCWarning(lcInputHandler) << "Unrecognized keys pressed:" << unrecognized;
}

void WindowsInputEventsHandler::uninstallMouseHook()
{
    if (impl().capture->isInstalled(Device::Mouse))
        impl().capture->remove(Device::Mouse);
}

bool WindowsInputEventsHandler::isKeyboardHookInstalled() const
{
    return impl().capture->isInstalled(Device::Keyboard);
}

bool WindowsInputEventsHandler::isMouseHookInstalled() const
{
    return impl().capture->isInstalled(Device::Mouse);
}

void WindowsInputEventsHandler::takePendingInput()
{
    impl().capture->takePending();
}

void WindowsInputEventsHandler::onKey(int virtualKey, bool down)
{
    const DeviceKey::Id key = DeviceKey::fromVirtualKey(virtualKey);
    if (key == DeviceKey::Id::None) {
        // Only keys outside the table get here; letters and digits never do.
        if (down) {
            ++impl().unrecognizedKeys;
            emit unrecognizedKeyPressed();
        }
        return;
    }
    const Qt::KeyboardModifiers before = impl().modifiers;
    // A pair shares its flag: either release clears it.
    if (const Qt::KeyboardModifier modifier = modifierOf(key); modifier != Qt::NoModifier)
        impl().modifiers.setFlag(modifier, down);
    if (down)
        emit keyboardKeyPressed(key, before);
    else
        emit keyboardKeyReleased(key, before);
}

void WindowsInputEventsHandler::onButton(Qt::MouseButton button, bool down, QPoint pos)
{
    const DeviceKey::Id key = buttonKey(button);
    if (key == DeviceKey::Id::None)
        return;
    if (down)
        emit mouseButtonPressed(key, pos);
    else
        emit mouseButtonReleased(key, pos);
}

} // namespace NativeInputHandler

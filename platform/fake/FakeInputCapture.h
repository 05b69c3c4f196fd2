#pragma once

#include "platform/IInputCapture.h"

#include <QList>

#include <utility>

namespace Platform {

// An input capture driven by the test: keys, buttons and wheel steps on
// demand, reported only while the device's capture is installed, as the
// real ones do; a button may be held back until takePending(), as a
// capture reading the input on a way of its own holds what it has not read.
class FakeInputCapture : public IInputCapture
{
    Q_OBJECT

public:
    using IInputCapture::IInputCapture;

    bool install(Device device) override
    {
        ++installs;
        if (failInstall)
            return false;
        flag(device) = true;
        return true;
    }
    void remove(Device device) override
    {
        ++removals;
        flag(device) = false;
    }
    [[nodiscard]] bool isInstalled(Device device) const override
    {
        return device == Device::Keyboard ? keyboard : mouse;
    }

    void key(int virtualKey, bool down)
    {
        if (keyboard)
            emit keyEvent(virtualKey, down);
    }
    void tap(int virtualKey)
    {
        key(virtualKey, true);
        key(virtualKey, false);
    }
    void button(Qt::MouseButton button, bool down, QPoint pos = {})
    {
        if (mouse)
            emit buttonEvent(button, down, pos);
    }

    void queueButton(Qt::MouseButton pressed, bool down) { queued.append({pressed, down}); }
    void takePending() override
    {
        for (const auto &[pressed, down] : std::exchange(queued, {}))
            button(pressed, down);
    }

    void wheel(int steps = 1)
    {
        for (int step = 0; mouse && step < steps; ++step)
            emit wheelStep();
    }

    bool keyboard = false;
    bool mouse = false;
    bool failInstall = false;
    int installs = 0;
    int removals = 0;
    QList<std::pair<Qt::MouseButton, bool>> queued;

private:
    bool &flag(Device device) { return device == Device::Keyboard ? keyboard : mouse; }
};

} // namespace Platform

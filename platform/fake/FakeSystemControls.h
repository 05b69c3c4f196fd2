#pragma once

#include "platform/ISystemControls.h"

#include <QByteArrayList>

namespace Platform {

class FakeAudioOutputs : public IAudioOutputs
{
public:
    bool setDefaultOutput(const QByteArray &outputId) override
    {
        requested.append(outputId);
        return accept;
    }
    bool accept = true;
    QByteArrayList requested;
};

class FakeRadioControl : public IRadioControl
{
public:
    bool isAvailable() override { return available; }
    std::optional<bool> radiosOn() override { return readable ? std::optional<bool>(on) : std::nullopt; }
    bool setRadiosOn(bool value) override
    {
        if (!writable)
            return false;
        on = value;
        return true;
    }
    bool available = true;
    bool readable = true;
    bool writable = true;
    bool on = true;
};

} // namespace Platform

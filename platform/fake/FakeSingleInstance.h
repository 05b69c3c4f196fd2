#pragma once

#include "platform/ISingleInstance.h"

namespace Platform {

// An instance the test makes primary or not and starts again on demand.
class FakeSingleInstance : public ISingleInstance
{
    Q_OBJECT

public:
    using ISingleInstance::ISingleInstance;

    bool claim(std::chrono::milliseconds) override
    {
        claimed = true;
        return primary;
    }
    bool isPrimary() const override { return primary && claimed; }

    // What a later start of the same user does to the running instance.
    void startAgain() { emit instanceStarted(); }

    bool primary = true;
    bool claimed = false;
};

} // namespace Platform

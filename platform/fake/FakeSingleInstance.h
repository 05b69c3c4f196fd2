#pragma once

#include "platform/ISingleInstance.h"

namespace Platform {

// An instance the test makes primary or not and starts again on demand.
class FakeSingleInstance : public ISingleInstance
{
    Q_OBJECT

public:
    using ISingleInstance::ISingleInstance;

    Claim claim(std::chrono::milliseconds, const QStringList &options) override
    {
        claimed = true;
        handedOptions = options;
        return primary ? Claim::Primary : Claim::HandedOver;
    }
    bool isPrimary() const override { return primary && claimed; }

    // What a later start of the same user does to the running instance.
    void startAgain(const QStringList &options = {}) { emit instanceStarted(options); }

    bool primary = true;
    bool claimed = false;
    QStringList handedOptions;
};

} // namespace Platform

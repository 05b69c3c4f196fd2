#pragma once

#include "platform/IInstallerLock.h"

namespace Platform {

// A lock in memory: held while `held` is set or a hold it gave out lives.
class FakeInstallerLock : public IInstallerLock
{
public:
    bool isHeld() override { return held || holds > 0; }
    std::unique_ptr<Hold> take() override
    {
        if (isHeld())
            return nullptr;
        ++taken;
        return std::make_unique<FakeHold>(*this);
    }

    bool held = false;
    int holds = 0; // live holds
    int taken = 0; // holds given out

private:
    class FakeHold : public Hold
    {
    public:
        explicit FakeHold(FakeInstallerLock &lock) : m_lock(lock) { ++m_lock.holds; }
        ~FakeHold() override { --m_lock.holds; }
        void passToChild() const noexcept override {}

    private:
        FakeInstallerLock &m_lock;
    };
};

} // namespace Platform

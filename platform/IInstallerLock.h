#pragma once

#include <memory>

namespace Platform {

// The mark that an installer of the program runs: the installer holds it from
// its start to its end, also after the program that started it has quit, and
// the program refuses to start while it is held.
class IInstallerLock
{
public:
    // The lock taken for one installer that is about to start. Handing it to
    // the installer's process keeps it held for as long as that process runs;
    // releasing this object lets go of the starter's own share only.
    class Hold
    {
    public:
        virtual ~Hold() = default;
        // Runs in the installer's process between its creation and the start
        // of its program, so it may only make system calls: the lock goes on
        // into the program. Nothing else the starter runs ever gets it.
        virtual void passToChild() const noexcept = 0;
    };

    virtual ~IInstallerLock() = default;

    // Whether an installer holds it now. Never waits, and takes nothing: a
    // holder that has died leaves it free.
    virtual bool isHeld() = 0;
    // Takes it for an installer about to start; null when it is held already
    // or cannot be taken.
    virtual std::unique_ptr<Hold> take() = 0;
};

} // namespace Platform

#pragma once

#include "platform/IInstallerLock.h"

#include <QString>

namespace Platform {

// An exclusive flock on "Tavrin-installer.lock" in the user's runtime folder.
// The descriptor of a hold is closed on exec, so no child of the program
// inherits it but the one that passToChild() is run in; since the lock belongs
// to the open file, that child keeps it after the program lets go of its
// descriptor, and the kernel frees it when the last holder ends.
class FlockInstallerLock : public IInstallerLock
{
public:
    // `folder` empty: the runtime folder (Platform::runtimeFolder()). Without
    // an absolute folder there is no file: nothing holds it, nothing takes it.
    explicit FlockInstallerLock(const QString &folder = QString());

    static QString defaultFolder();
    QString filePath() const { return m_filePath; }

    bool isHeld() override;
    std::unique_ptr<Hold> take() override;

private:
    // A close-on-exec descriptor of the lock file, -1 (warned) when it cannot be opened.
    int openFile() const;

    QString m_filePath;
};

} // namespace Platform

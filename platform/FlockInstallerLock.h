#pragma once

#include "platform/IInstallerLock.h"

#include <QString>
#include <QStringList>

namespace Platform {

// An exclusive flock on "Tavrin-installer.lock" in two places: the
// program's data folder, where every start of this user on it meets
// whatever runtime folder it was given, and the runtime folder of this
// start, where an earlier version's installer holds it. Held while either
// is; a hold takes both where they can be had. The descriptors of a hold
// are closed on exec, so no child of the program inherits them but the one
// that passToChild() is run in; since a lock belongs to the open file, that
// child keeps it after the program lets go of its descriptors, and the
// kernel frees it when the last holder ends.
class FlockInstallerLock : public IInstallerLock
{
public:
    // Either may be empty, or not absolute: no file there. Only a folder of
    // this user's holds one (platform/LockFile.h); the runtime folder
    // reached without a link at its own place.
    explicit FlockInstallerLock(const QString &dataFolder, const QString &runtimeFolder = QString());
    // The program's data folder and Platform::runtimeFolder().
    FlockInstallerLock();

    // The files it is held in, the data folder's first.
    QStringList filePaths() const;

    bool isHeld() override;
    std::unique_ptr<Hold> take() override;

private:
    QString m_dataFolder;
    QString m_runtimeFolder;
};

} // namespace Platform

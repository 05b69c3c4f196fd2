#pragma once

#include "profiles/core/Profile.h"

#include <QFuture>
#include <QString>

#include <memory>

namespace AssetsStorage {
class StagedPictures;
}

// The reader of web-configurator files, provided by the web import subsystem.
namespace WebProfiles {

class IWebProfileImporter
{
public:
    virtual ~IWebProfileImporter() = default;
    // Reads on the pool; the future carries a new profile, its pictures
    // staged in `pictures`, or a Profiles::IoError saying why the file was
    // refused, with nothing left staged.
    [[nodiscard]] virtual QFuture<Profiles::ProfilePtr>
    importProfile(const QString &path, const std::shared_ptr<AssetsStorage::StagedPictures> &pictures) = 0;
};

using IWebProfileImporterPtr = std::shared_ptr<IWebProfileImporter>;

} // namespace WebProfiles

#pragma once

#include "profiles/core/Profile.h"

#include <QFuture>
#include <QString>

#include <memory>

// The reader of web-configurator files, provided by the web import subsystem.
namespace WebProfiles {

class IWebProfileImporter
{
public:
    virtual ~IWebProfileImporter() = default;
    // Reads on the pool; the future carries a new profile or a QException.
    [[nodiscard]] virtual QFuture<Profiles::ProfilePtr> importProfile(const QString &path) = 0;
};

using IWebProfileImporterPtr = std::shared_ptr<IWebProfileImporter>;

} // namespace WebProfiles

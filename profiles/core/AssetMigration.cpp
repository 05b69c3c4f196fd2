#include "profiles/core/AssetMigration.h"

#include "foundation/Logging.h"

#include <QFileInfo>

NV_LOGGING_CATEGORY(lcProfileMigrations, "profile.migrations")

namespace Profiles {

void migrateAssetUrl(QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return;
    const QString text = url.toString();
    if (text.endsWith(u"tvasset"))
        return;
    const QString migrated = text + u".tvasset"_qs;
    url = QUrl(migrated, QUrl::TolerantMode);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        qCWarning(lcProfileMigrations) << "Can't migrate asset:" << migrated;
}

} // namespace Profiles

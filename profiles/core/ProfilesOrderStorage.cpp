#include "profiles/core/ProfilesOrderController.h"

#include "foundation/Logging.h"
#include "foundation/Settings.h"

#include <QStringList>

NV_LOGGING_CATEGORY(lcProfileOrderStorage, "profile.order.storage")

namespace Profiles {

namespace {
constexpr auto orderKey = "Profiles/order";
}

QList<Global::ProfileId> ProfilesOrderStorage::load() const
{
    qCDebug(lcProfileOrderStorage) << "Loading profiles order from settings.";
    const QVariant value = CommonUtils::readSetting(QLatin1StringView(orderKey));
    if (value.isNull()) {
        qCDebug(lcProfileOrderStorage) << "Settings contain no profiles order info.";
        return {};
    }
    if (!value.canConvert<QStringList>()) {
        qCWarning(lcProfileOrderStorage) << "Profiles order is corrupted.";
        return {};
    }
    QList<Global::ProfileId> ids;
    for (const QString &text : value.toStringList())
        ids.append(QUuid::fromString(text));
    qCDebug(lcProfileOrderStorage) << "Profiles order loaded.";
    return ids;
}

void ProfilesOrderStorage::save(const QList<Global::ProfileId> &ids) const
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const Global::ProfileId &id : ids)
        texts.append(id.toString(QUuid::WithBraces));
    CommonUtils::writeSetting(orderKey, texts);
    qCDebug(lcProfileOrderStorage) << "Profiles order saved.";
}

} // namespace Profiles

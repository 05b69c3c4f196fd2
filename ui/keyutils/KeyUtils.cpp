#include "ui/keyutils/KeyUtils.h"

#include "keys/ids/DeviceKey.h"

namespace Ui {

KeyUtils::KeyUtils(QObject *parent)
    : QObject(parent)
{
}

KeyUtils::~KeyUtils() = default;

bool KeyUtils::isValidKey(const QVariant &id) const
{
    const QMetaType keyType = QMetaType::fromType<DeviceKey::Id>();
    if (!id.canConvert(keyType))
        return false;
    DeviceKey::Id key = DeviceKey::Id::None;
    if (id.metaType() == keyType)
        key = id.value<DeviceKey::Id>();
    else
        QMetaType::convert(id.metaType(), id.constData(), keyType, &key);
    return key != DeviceKey::Id::None;
}

} // namespace Ui

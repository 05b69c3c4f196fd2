#include "keys/ids/DeviceKey.h"

#include "keys/ids/HidKey.h"

#include <QMetaEnum>
#include <QStringList>

namespace {

// Looked up once before main(); read-only afterwards.
const QMetaEnum deviceKeyEnum = QMetaEnum::fromType<DeviceKey::Id>();

const QMetaEnum &hidKeyEnum()
{
    static const QMetaEnum metaEnum = QMetaEnum::fromType<HidKey::KeypadPageId>();
    return metaEnum;
}

template <typename E, typename NameOf>
QString listText(const QList<E> &values, NameOf nameOf)
{
    QStringList names;
    names.reserve(values.size());
    for (const E value : values)
        names.append(nameOf(value));
    return QStringLiteral("{%1}").arg(names.join(QStringLiteral("; ")));
}

} // namespace

namespace DeviceKey {

QString toString(Id key)
{
    return QString::fromLatin1(deviceKeyEnum.valueToKey(int(key)));
}

QString toString(const QList<Id> &keys)
{
    return listText(keys, [](Id key) { return toString(key); });
}

bool isLed(Id key)
{
    return toString(key).startsWith(QLatin1String("Led_"));
}

bool isMouseKey(Id key)
{
    return toString(key).startsWith(QLatin1String("Key_Mouse"));
}

} // namespace DeviceKey

namespace HidKey {

QString toString(KeypadPageId usage)
{
    return QString::fromLatin1(hidKeyEnum().valueToKey(int(uint8_t(usage))));
}

QString toString(const QList<KeypadPageId> &usages)
{
    return listText(usages, [](KeypadPageId usage) { return toString(usage); });
}

} // namespace HidKey

#include "keys/ids/DeviceKey.h"

#include "keys/ids/HidKey.h"

#include <QMetaEnum>
#include <QStringList>

namespace {

// Each lookup object is made once, on first use (thread-safe local statics),
// so that static initialisers elsewhere may already name keys; read-only
// afterwards.
const QMetaEnum &deviceKeyEnum()
{
    static const QMetaEnum metaEnum = QMetaEnum::fromType<DeviceKey::Id>();
    return metaEnum;
}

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
    return QString::fromLatin1(deviceKeyEnum().valueToKey(int(key)));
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

bool isDialRotation(Id key)
{
    return key == Id::Key_DialRotateLeft || key == Id::Key_DialRotateRight;
}

QList<Id> standardKeys()
{
    static const QList<Id> keys{
        Id::Key_0, Id::Key_1, Id::Key_2, Id::Key_3, Id::Key_4, Id::Key_5, Id::Key_6, Id::Key_7, Id::Key_8,
        Id::Key_9, Id::Key_A, Id::Key_B, Id::Key_C, Id::Key_D, Id::Key_E, Id::Key_F, Id::Key_G, Id::Key_H,
        Id::Key_I, Id::Key_J, Id::Key_K, Id::Key_L, Id::Key_M, Id::Key_N, Id::Key_O, Id::Key_P, Id::Key_Q,
        Id::Key_R, Id::Key_S, Id::Key_T, Id::Key_U, Id::Key_V, Id::Key_W, Id::Key_X, Id::Key_Y, Id::Key_Z,
        Id::Key_Enter, Id::Key_CapsLock, Id::Key_Tab, Id::Key_LeftShift, Id::Key_RightShift, Id::Key_LeftAlt,
        Id::Key_RightAlt, Id::Key_Escape, Id::Key_Backspace, Id::Key_LeftCtrl, Id::Key_RightCtrl,
        Id::Key_Delete, Id::Key_Home, Id::Key_End, Id::Key_PageUp, Id::Key_PageDown, Id::Key_Space,
        Id::Key_UpArrow, Id::Key_DownArrow, Id::Key_LeftArrow, Id::Key_RightArrow, Id::Key_Insert,
        Id::Key_NumLock, Id::Key_ScrollLock, Id::Key_PrintScreen, Id::Key_PauseBreak, Id::Key_Menu,
        Id::Key_LeftGui, Id::Key_RightGui,
    };
    return keys;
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

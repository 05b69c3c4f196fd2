#include "keys/names/KeyNameWords.h"

#include <QCoreApplication>

namespace DeviceKey {

namespace {

// The names and descriptions of the keys that bear no legend of their own
// (the mice's buttons, the wheel, the dock's and the numpad's picture keys):
// words of the interface, which the catalogues hold under "DeviceKey". The
// printed legends are no words and stay as they are.
[[maybe_unused]] constexpr const char *Words[] = {
    QT_TRANSLATE_NOOP("DeviceKey", "Left Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Right Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Middle Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Mouse Forward"),
    QT_TRANSLATE_NOOP("DeviceKey", "Mouse Back"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Wheel Up"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Wheel Down"),
    QT_TRANSLATE_NOOP("DeviceKey", "DPI Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Left"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Right"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel press"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel rotate left"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel rotate right"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel ring"),
    QT_TRANSLATE_NOOP("DeviceKey", "Dock Left"),
    QT_TRANSLATE_NOOP("DeviceKey", "Dock Right"),
    QT_TRANSLATE_NOOP("DeviceKey", "Left Button (MB1)"),
    QT_TRANSLATE_NOOP("DeviceKey", "Right Button (MB2)"),
    QT_TRANSLATE_NOOP("DeviceKey", "Middle Button (MB3)"),
    QT_TRANSLATE_NOOP("DeviceKey", "Forward (MB5)"),
    QT_TRANSLATE_NOOP("DeviceKey", "Backward (MB4)"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Left Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Scroll Right Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel rotate ccw"),
    QT_TRANSLATE_NOOP("DeviceKey", "Wheel rotate cw"),
    QT_TRANSLATE_NOOP("DeviceKey", "Media Dock Left Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Media Dock Right Button"),
    QT_TRANSLATE_NOOP("DeviceKey", "Menu Key"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 1"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 1"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 2"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 2"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 3"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 3"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 4"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 4"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 5"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 5"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 6"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 6"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 7"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 7"),
    QT_TRANSLATE_NOOP("DeviceKey", "Key 8"),
    QT_TRANSLATE_NOOP("DeviceKey", "Image Key 8"),
};

} // namespace

QString inInterfaceLanguage(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate("DeviceKey", text.toUtf8().constData());
}

} // namespace DeviceKey

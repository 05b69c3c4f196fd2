#pragma once

// Shared by the value types' text forms.

#include <QDebug>
#include <QMetaEnum>
#include <QString>

namespace DeviceProtocol::ValueText {

template <typename E>
[[nodiscard]] QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// The value as the logging stream prints it.
template <typename T>
[[nodiscard]] QString debugText(const T &value)
{
    QString text;
    QDebug(&text).nospace().noquote() << value;
    return text;
}

// Writes a value's own text unquoted, keeping the stream's state.
inline QDebug write(QDebug debug, const QString &text)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << text;
    return debug;
}

} // namespace DeviceProtocol::ValueText

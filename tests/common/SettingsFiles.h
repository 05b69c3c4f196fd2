#pragma once

// Settings files as a hand or a planted file may leave them, written byte for
// byte beside the settings library.

#include "foundation/Settings.h"

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace SettingsTest {

// The settings file's changes so far written, or tried: a change is written
// off the thread that made it, so a test waits for it before it reads,
// lists or removes the file or its folder.
inline void waitForWrites()
{
    CommonUtils::SettingsStore::settingsFile().waitForWrite();
}

// Lists nested `depth` levels around one text, as the settings library
// stores a variant in an INI file.
inline QByteArray nestedVariant(int depth)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    for (int i = 0; i < depth; ++i)
        stream << quint32(QMetaType::QVariantList) << quint32(1);
    stream << quint32(QMetaType::QString) << QStringLiteral("x");
    QByteArray escaped = "@Variant(";
    for (const char c : std::as_const(bytes))
        escaped += "\\x" + QByteArray::number(uchar(c), 16);
    return escaped + ')';
}

// Writes `text` to `path`, with a modification time of its own: the settings
// library takes a file of the size and time it read before for that one.
inline bool writeFile(const QString &path, const QByteArray &text)
{
    static int written = 0;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(++written), QFileDevice::FileModificationTime);
}

} // namespace SettingsTest

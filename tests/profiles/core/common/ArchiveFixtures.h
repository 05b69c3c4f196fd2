#pragma once

// Profile archives as an export or a stranger writes them, and pictures in
// the stores' own format to put in them.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <utility>

namespace ProfileFakes {

using Entries = QList<std::pair<QString, QByteArray>>;

// The entries in their order, each deflated.
inline void writeZip(const QString &path, const Entries &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot create zip");
    for (const auto &[name, bytes] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size())
            qFatal("cannot write zip entry");
        file.close();
    }
    zip.close();
}

// A small picture of its own colour for each seed, in the stores' format.
inline QByteArray pictureBytes(int seed)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "webp");
    return bytes;
}

} // namespace ProfileFakes

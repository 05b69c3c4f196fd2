#pragma once

// The emulator's form of a Kestrel main image offering 1.13.0: "TVFW", the
// version packed as the device reports it (BCD, u32 little-endian), then
// the code, `size` bytes in all (a larger one takes longer to install).

#include <QByteArray>

inline QByteArray kestrelMainImage113(int size = 3000)
{
    QByteArray image(size, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 31 + 7);
    image.replace(0, 8, QByteArray("TVFW\x00\x00\x13\x01", 8));
    return image;
}

#pragma once

// A PNG read row by row through libpng into a smaller picture, each of its
// pixels the average of the box of the PNG's pixels it covers: only a row
// of the PNG and the smaller picture are held, however large the PNG says
// it is. Every colour type and bit depth is read; an interlaced PNG is not,
// since its passes need the whole picture at once.

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace Ui::Banner {

struct ShrunkPng
{
    QImage image; // null when the PNG could not be read
    QString error; // why not, for the log
};

// The most a PNG may have on a side, and in all: beyond them it is refused
// before its picture data is read. libpng's two rows of the widest take
// 512 KiB; the largest inflates to at most 1 GiB, a few seconds of work.
constexpr int MaxPngSide = 1 << 15;
constexpr qint64 MaxPngPixels = qint64(1) << 27;

// `png` at most `maxSide` a side, its aspect kept (at least 1 px a side); a
// smaller PNG keeps its size. ARGB32 where the PNG has alpha or a
// transparent colour, else RGB32. What the pixels do not need is forgiven
// as other readers forgive it: an ancillary chunk with a wrong CRC is
// dropped, data after the rows is not looked at. The critical chunks' CRCs
// are checked unless `checkCrc` is false (fuzzing).
ShrunkPng shrinkPng(QByteArrayView png, int maxSide, bool checkCrc = true);

// Which chunk of `png` says it holds more than follows it, for the log;
// empty where none does. Qt's reader takes the memory a text chunk says it
// needs before it reads it: a small PNG that claims 2 GiB costs 2 GiB.
// Up to the first IDAT chunk (what a reader of the header reads) or, where
// `throughEnd`, up to IEND.
QString pngChunkOverrun(QByteArrayView png, bool throughEnd);

} // namespace Ui::Banner

#pragma once

// PNGs written by hand, for what Qt's writer does not write: every colour
// type and bit depth, rows under each of the five filters, and broken files.

#include <QByteArray>
#include <QList>

#include <zlib.h>

#include <functional>

namespace PngTest {

inline QByteArray be32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

inline QByteArray be16(int value)
{
    const char bytes[] = {char(value >> 8), char(value)};
    return QByteArray(bytes, 2);
}

// A chunk with its length and CRC; `length` given: that one instead.
inline QByteArray chunk(const QByteArray &type, const QByteArray &data, qint64 length = -1)
{
    const QByteArray typed = type + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    return be32(length < 0 ? quint32(data.size()) : quint32(length)) + typed + be32(crc);
}

inline QByteArray signature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

inline QByteArray headerData(quint32 width, quint32 height, int depth, int colourType, int interlace = 0)
{
    const char form[] = {char(depth), char(colourType), 0, 0, char(interlace)};
    return be32(width) + be32(height) + QByteArray(form, 5);
}

inline int channels(int colourType)
{
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// One row's samples, `channels` for each pixel, packed at `depth` bits.
inline QByteArray packedRow(const QList<int> &samples, int depth)
{
    QByteArray row;
    if (depth >= 8) {
        for (const int sample : samples)
            row += depth == 16 ? be16(sample) : QByteArray(1, char(sample));
        return row;
    }
    int bits = 0;
    int filled = 0;
    for (const int sample : samples) {
        bits = bits << depth | sample;
        filled += depth;
        if (filled == 8) {
            row += char(bits);
            bits = filled = 0;
        }
    }
    if (filled > 0)
        row += char(bits << (8 - filled));
    return row;
}

// Row `y` under filter `y % 5`: none, sub, up, average, Paeth, each against
// the row before, `step` bytes to the left.
inline QByteArray filteredRows(const QList<QByteArray> &rows, int step)
{
    QByteArray filtered;
    QByteArray previous(rows.value(0).size(), 0);
    for (qsizetype y = 0; y < rows.size(); ++y) {
        const QByteArray &row = rows[y];
        const int filter = int(y % 5);
        filtered += char(filter);
        for (qsizetype i = 0; i < row.size(); ++i) {
            const int left = i >= step ? uchar(row[i - step]) : 0;
            const int above = uchar(previous[i]);
            const int aboveLeft = i >= step ? uchar(previous[i - step]) : 0;
            int predicted = 0;
            if (filter == 1)
                predicted = left;
            else if (filter == 2)
                predicted = above;
            else if (filter == 3)
                predicted = (left + above) / 2;
            else if (filter == 4) {
                const int estimate = left + above - aboveLeft;
                const int toLeft = qAbs(estimate - left), toAbove = qAbs(estimate - above),
                          toAboveLeft = qAbs(estimate - aboveLeft);
                predicted = toLeft <= toAbove && toLeft <= toAboveLeft ? left : toAbove <= toAboveLeft ? above : aboveLeft;
            }
            filtered += char(uchar(row[i]) - predicted);
        }
        previous = row;
    }
    return filtered;
}

// A zlib stream of `data`; `finished` false: flushed but without its end.
inline QByteArray compressed(const QByteArray &data, bool finished = true)
{
    z_stream stream {};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, 0);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, finished ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The IDAT chunks of a zlib stream: an empty one first, then pieces of 64
// bytes, so that rows run across chunks.
inline QByteArray dataChunks(const QByteArray &stream)
{
    QByteArray chunks = chunk("IDAT", {});
    for (qsizetype at = 0; at < stream.size(); at += 64)
        chunks += chunk("IDAT", stream.mid(at, 64));
    return chunks;
}

// The samples of a pixel, as many as the colour type has channels.
using Samples = std::function<QList<int>(int x, int y)>;

inline QList<QByteArray> packedRows(int width, int height, int depth, int colourType, const Samples &samples)
{
    QList<QByteArray> rows;
    for (int y = 0; y < height; ++y) {
        QList<int> row;
        for (int x = 0; x < width; ++x)
            row += samples(x, y);
        rows.append(packedRow(row, depth));
    }
    Q_ASSERT(rows.isEmpty() || rows[0].size() == (qsizetype(width) * channels(colourType) * depth + 7) / 8);
    return rows;
}

// A whole PNG; `beforeData` are the chunks between IHDR and IDAT.
inline QByteArray png(int width, int height, int depth, int colourType, const Samples &samples,
                      const QByteArray &beforeData = {})
{
    const QList<QByteArray> rows = packedRows(width, height, depth, colourType, samples);
    const int step = qMax(1, channels(colourType) * depth / 8);
    return signature() + chunk("IHDR", headerData(quint32(width), quint32(height), depth, colourType)) + beforeData
        + dataChunks(compressed(filteredRows(rows, step))) + chunk("IEND", {});
}

} // namespace PngTest

#include "ui/banner/PngShrinker.h"

#include <QSize>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Ui::Banner {

namespace {

quint32 be32(const uchar *at)
{
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | quint32(at[3]);
}

int be16(const uchar *at)
{
    return at[0] << 8 | at[1];
}

// A 16-bit sample as 8 bits, rounded.
int eightBits(int sample)
{
    return (sample * 255 + 32767) / 65535;
}

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct Chunk
{
    QByteArrayView type;
    const uchar *data = nullptr;
    quint32 length = 0;
};

bool isCritical(QByteArrayView type)
{
    return (type.at(0) & 0x20) == 0;
}

// The chunks after the signature, each whole and within the file.
class Chunks
{
public:
    Chunks(QByteArrayView bytes, bool checkCrc)
        : m_bytes(bytes)
        , m_checkCrc(checkCrc)
    { }

    // The next chunk, or why there is none.
    QString next(Chunk &chunk)
    {
        const qsizetype left = m_bytes.size() - m_at;
        if (left == 0)
            return QStringLiteral("it ends before its IEND chunk");
        if (left < 12)
            return QStringLiteral("it ends inside a chunk's header");
        const auto *at = reinterpret_cast<const uchar *>(m_bytes.data()) + m_at;
        const quint32 length = be32(at);
        if (length > 0x7fffffffu)
            return QStringLiteral("a chunk says it holds %1 bytes, more than a PNG's chunk may").arg(length);
        for (int i = 4; i < 8; ++i) {
            if (!((at[i] >= 'A' && at[i] <= 'Z') || (at[i] >= 'a' && at[i] <= 'z')))
                return QStringLiteral("a chunk's type is not four letters");
        }
        chunk.type = QByteArrayView(at + 4, 4);
        if (qint64(length) > left - 12)
            return QStringLiteral("it ends inside its %1 chunk").arg(QLatin1String(chunk.type));
        if (m_checkCrc && crc32(crc32(0, nullptr, 0), at + 4, length + 4) != be32(at + 8 + length))
            return QStringLiteral("its %1 chunk's CRC is wrong").arg(QLatin1String(chunk.type));
        chunk.data = at + 8;
        chunk.length = length;
        m_at += 12 + qsizetype(length);
        return {};
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 8; // after the signature
    bool m_checkCrc;
};

struct Header
{
    int width = 0;
    int height = 0;
    int depth = 0;
    int colourType = Grey;

    int channels() const
    {
        switch (colourType) {
        case Rgb:
            return 3;
        case GreyAlpha:
            return 2;
        case Rgba:
            return 4;
        default:
            return 1;
        }
    }
    qsizetype rowBytes() const { return (qsizetype(width) * channels() * depth + 7) / 8; }
    // How far back the filters look: a whole pixel, or a byte.
    int filterStep() const { return std::max(1, channels() * depth / 8); }
};

bool allowedDepth(int colourType, int depth)
{
    switch (colourType) {
    case Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case Rgb:
    case GreyAlpha:
    case Rgba:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

QString readHeader(const Chunk &chunk, Header &header)
{
    if (chunk.type != "IHDR")
        return QStringLiteral("it does not start with its IHDR chunk");
    if (chunk.length != 13)
        return QStringLiteral("its IHDR chunk holds %1 bytes, not 13").arg(chunk.length);
    const uchar *data = chunk.data;
    const quint32 width = be32(data);
    const quint32 height = be32(data + 4);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return QStringLiteral("it says it has %1 x %2 pixels, which a PNG cannot have").arg(width).arg(height);
    const int depth = data[8];
    const int colourType = data[9];
    if (!allowedDepth(colourType, depth))
        return QStringLiteral("colour type %1 at %2 bits a sample is no PNG's").arg(colourType).arg(depth);
    if (data[10] != 0)
        return QStringLiteral("compression method %1 is unknown").arg(data[10]);
    if (data[11] != 0)
        return QStringLiteral("filter method %1 is unknown").arg(data[11]);
    if (data[12] > 1)
        return QStringLiteral("interlace method %1 is unknown").arg(data[12]);
    if (data[12] == 1)
        return QStringLiteral("it is interlaced, which cannot be read row by row");
    if (width > quint32(MaxPngSide) || height > quint32(MaxPngSide))
        return QStringLiteral("%1 x %2 pixels, more than %3 on a side").arg(width).arg(height).arg(MaxPngSide);
    if (qint64(width) * height > MaxPngPixels)
        return QStringLiteral("%1 x %2 pixels, more than %3 in all").arg(width).arg(height).arg(MaxPngPixels);
    header = Header {int(width), int(height), depth, colourType};
    return {};
}

// The colours of a palette picture and the transparent colour of the
// others, from PLTE and tRNS.
struct Colours
{
    std::array<QRgb, 256> palette {};
    int paletteSize = 0;
    bool transparency = false; // a tRNS chunk came
    int transparentGrey = -1;
    std::array<int, 3> transparentRgb {-1, -1, -1};
};

QString readPalette(const Chunk &chunk, const Header &header, Colours &colours)
{
    if (header.colourType == Grey || header.colourType == GreyAlpha)
        return QStringLiteral("a grey picture with a PLTE chunk");
    if (colours.paletteSize > 0)
        return QStringLiteral("it has a second PLTE chunk");
    if (colours.transparency)
        return QStringLiteral("its PLTE chunk comes after its tRNS chunk");
    if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > 3 * 256)
        return QStringLiteral("its PLTE chunk holds %1 bytes, not 3 for each of 1 to 256 colours").arg(chunk.length);
    colours.paletteSize = int(chunk.length / 3);
    for (int i = 0; i < colours.paletteSize; ++i)
        colours.palette[i] = qRgb(chunk.data[3 * i], chunk.data[3 * i + 1], chunk.data[3 * i + 2]);
    return {};
}

QString readTransparency(const Chunk &chunk, const Header &header, Colours &colours)
{
    if (colours.transparency)
        return QStringLiteral("it has a second tRNS chunk");
    colours.transparency = true;
    switch (header.colourType) {
    case Grey:
        if (chunk.length != 2)
            return QStringLiteral("its tRNS chunk holds %1 bytes, not 2").arg(chunk.length);
        colours.transparentGrey = be16(chunk.data);
        return {};
    case Rgb:
        if (chunk.length != 6)
            return QStringLiteral("its tRNS chunk holds %1 bytes, not 6").arg(chunk.length);
        for (int i = 0; i < 3; ++i)
            colours.transparentRgb[i] = be16(chunk.data + 2 * i);
        return {};
    case Palette:
        if (colours.paletteSize == 0)
            return QStringLiteral("its tRNS chunk comes before its PLTE chunk");
        if (chunk.length > quint32(colours.paletteSize))
            return QStringLiteral("its tRNS chunk holds %1 alpha values for %2 colours")
                .arg(chunk.length)
                .arg(colours.paletteSize);
        for (quint32 i = 0; i < chunk.length; ++i) {
            const QRgb colour = colours.palette[i];
            colours.palette[i] = qRgba(qRed(colour), qGreen(colour), qBlue(colour), chunk.data[i]);
        }
        return {};
    default:
        return QStringLiteral("a picture with an alpha channel has a tRNS chunk");
    }
}

// The sums of one row of boxes, each colour weighted by its alpha so that a
// transparent pixel adds nothing of its colour; written into the picture
// once its last source row has come.
class Boxes
{
public:
    Boxes(const Header &header, QImage &picture)
        : m_picture(picture)
        , m_sourceHeight(header.height)
        , m_columnOf(size_t(header.width))
        , m_columnWidth(size_t(picture.width()))
        , m_sums(size_t(picture.width()) * 4)
    {
        for (qint64 x = 0; x < header.width; ++x) {
            const int column = int(x * picture.width() / header.width);
            m_columnOf[size_t(x)] = column;
            ++m_columnWidth[size_t(column)];
        }
    }

    void add(int x, QRgb pixel)
    {
        quint64 *sum = &m_sums[size_t(m_columnOf[size_t(x)]) * 4];
        const uint alpha = qAlpha(pixel);
        sum[0] += quint64(qRed(pixel) * alpha);
        sum[1] += quint64(qGreen(pixel) * alpha);
        sum[2] += quint64(qBlue(pixel) * alpha);
        sum[3] += alpha;
    }

    // After source row `y`.
    void endRow(int y)
    {
        ++m_rows;
        const qint64 height = m_picture.height();
        const int row = int(y * height / m_sourceHeight);
        if (y + 1 < m_sourceHeight && int((y + 1) * height / m_sourceHeight) == row)
            return;
        auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(row));
        for (size_t column = 0; column < m_columnWidth.size(); ++column) {
            const quint64 *sum = &m_sums[column * 4];
            const quint64 count = quint64(m_columnWidth[column]) * m_rows;
            const quint64 alpha = sum[3];
            const auto colour = [alpha](quint64 weighted) { return alpha == 0 ? 0 : int((weighted + alpha / 2) / alpha); };
            line[column] = qRgba(colour(sum[0]), colour(sum[1]), colour(sum[2]), int((alpha + count / 2) / count));
        }
        std::fill(m_sums.begin(), m_sums.end(), 0);
        m_rows = 0;
    }

private:
    QImage &m_picture;
    int m_sourceHeight;
    std::vector<int> m_columnOf; // per source column
    std::vector<int> m_columnWidth; // source columns per box
    std::vector<quint64> m_sums; // red, green, blue (each times alpha) and alpha, per box
    int m_rows = 0; // source rows in the boxes so far
};

// The picture data: inflated a row at a time into the row's own buffer,
// unfiltered against the row before and added to the boxes.
class Rows
{
public:
    Rows(const Header &header, const Colours &colours, QImage &picture)
        : m_header(header)
        , m_colours(colours)
        , m_boxes(header, picture)
        , m_row(size_t(header.rowBytes()) + 1)
        , m_previous(m_row.size())
    { }
    ~Rows()
    {
        if (m_started)
            inflateEnd(&m_stream);
    }
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    QString start()
    {
        m_started = inflateInit(&m_stream) == Z_OK;
        return m_started ? QString() : QStringLiteral("zlib could not start");
    }

    // The data of one IDAT chunk.
    QString feed(const uchar *data, quint32 length)
    {
        m_stream.next_in = const_cast<Bytef *>(data);
        m_stream.avail_in = length;
        while (m_stream.avail_in > 0) {
            if (m_ended)
                return QStringLiteral("it holds data beyond the end of its compressed picture data");
            // Once every row is there, only the stream's end may follow.
            uchar spare = 0;
            const bool allRows = m_done == m_header.height;
            m_stream.next_out = allRows ? &spare : m_row.data() + m_filled;
            m_stream.avail_out = allRows ? 1 : uInt(m_row.size() - m_filled);
            const uInt inBefore = m_stream.avail_in;
            const uInt outBefore = m_stream.avail_out;
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END)
                m_ended = true;
            else if (status != Z_OK && status != Z_BUF_ERROR)
                return QStringLiteral("its compressed picture data is damaged: %1")
                    .arg(QLatin1String(m_stream.msg ? m_stream.msg : "no zlib stream"));
            else if (m_stream.avail_in == inBefore && m_stream.avail_out == outBefore)
                return QStringLiteral("its compressed picture data goes no further");
            if (allRows) {
                if (m_stream.avail_out == 0)
                    return QStringLiteral("it holds more picture data than its %1 rows").arg(m_header.height);
                continue;
            }
            m_filled = m_row.size() - m_stream.avail_out;
            if (m_filled == m_row.size()) {
                if (QString error = row(); !error.isEmpty())
                    return error;
                m_filled = 0;
            }
        }
        return {};
    }

    // After the last IDAT chunk.
    QString finish() const
    {
        if (m_done < m_header.height)
            return QStringLiteral("its picture data ends after %1 of its %2 rows").arg(m_done).arg(m_header.height);
        if (!m_ended)
            return QStringLiteral("its compressed picture data has no end");
        return {};
    }

private:
    QString row()
    {
        uchar *line = m_row.data() + 1;
        const uchar *up = m_previous.data() + 1;
        const qsizetype size = qsizetype(m_row.size()) - 1;
        const qsizetype step = m_header.filterStep();
        switch (m_row[0]) {
        case 0:
            break;
        case 1:
            for (qsizetype i = step; i < size; ++i)
                line[i] = uchar(line[i] + line[i - step]);
            break;
        case 2:
            for (qsizetype i = 0; i < size; ++i)
                line[i] = uchar(line[i] + up[i]);
            break;
        case 3:
            for (qsizetype i = 0; i < size; ++i)
                line[i] = uchar(line[i] + (((i >= step ? line[i - step] : 0) + up[i]) >> 1));
            break;
        case 4:
            for (qsizetype i = 0; i < size; ++i) {
                const int left = i >= step ? line[i - step] : 0;
                const int above = up[i];
                const int aboveLeft = i >= step ? up[i - step] : 0;
                const int estimate = left + above - aboveLeft;
                const int toLeft = std::abs(estimate - left);
                const int toAbove = std::abs(estimate - above);
                const int toAboveLeft = std::abs(estimate - aboveLeft);
                const int predicted = toLeft <= toAbove && toLeft <= toAboveLeft ? left
                    : toAbove <= toAboveLeft                                      ? above
                                                                                  : aboveLeft;
                line[i] = uchar(line[i] + predicted);
            }
            break;
        default:
            return QStringLiteral("its row %1 has filter type %2, which a PNG does not have").arg(m_done).arg(m_row[0]);
        }
        if (!addPixels(line))
            return QStringLiteral("its row %1 names a colour beyond its palette of %2").arg(m_done).arg(m_colours.paletteSize);
        m_boxes.endRow(m_done);
        ++m_done;
        std::swap(m_row, m_previous);
        return {};
    }

    template<typename PixelAt>
    void add(PixelAt pixelAt)
    {
        for (int x = 0; x < m_header.width; ++x)
            m_boxes.add(x, pixelAt(x));
    }

    // False for a palette index beyond the palette.
    bool addPixels(const uchar *line)
    {
        const int depth = m_header.depth;
        const int mask = (1 << std::min(depth, 8)) - 1;
        // A sample of fewer than 8 bits, the leftmost first.
        const auto packed = [line, depth, mask](int x) {
            const int bit = x * depth;
            return (line[bit >> 3] >> (8 - depth - (bit & 7))) & mask;
        };
        const Colours &colours = m_colours;
        switch (m_header.colourType) {
        case Grey:
            if (depth == 16) {
                add([&](int x) {
                    const int sample = be16(line + 2 * x);
                    const int grey = eightBits(sample);
                    return qRgba(grey, grey, grey, sample == colours.transparentGrey ? 0 : 255);
                });
            } else {
                add([&](int x) {
                    const int sample = depth == 8 ? line[x] : packed(x);
                    const int grey = sample * 255 / mask;
                    return qRgba(grey, grey, grey, sample == colours.transparentGrey ? 0 : 255);
                });
            }
            return true;
        case Rgb:
            if (depth == 16) {
                add([&](int x) {
                    const uchar *at = line + 6 * x;
                    const int red = be16(at), green = be16(at + 2), blue = be16(at + 4);
                    const bool clear = std::array<int, 3> {red, green, blue} == colours.transparentRgb;
                    return qRgba(eightBits(red), eightBits(green), eightBits(blue), clear ? 0 : 255);
                });
            } else {
                add([&](int x) {
                    const uchar *at = line + 3 * x;
                    const bool clear = std::array<int, 3> {at[0], at[1], at[2]} == colours.transparentRgb;
                    return qRgba(at[0], at[1], at[2], clear ? 0 : 255);
                });
            }
            return true;
        case Palette: {
            bool within = true;
            add([&](int x) {
                const int index = depth == 8 ? line[x] : packed(x);
                within = within && index < colours.paletteSize;
                return colours.palette[size_t(index)];
            });
            return within;
        }
        case GreyAlpha:
            if (depth == 16) {
                add([&](int x) {
                    const int grey = eightBits(be16(line + 4 * x));
                    return qRgba(grey, grey, grey, eightBits(be16(line + 4 * x + 2)));
                });
            } else {
                add([&](int x) { return qRgba(line[2 * x], line[2 * x], line[2 * x], line[2 * x + 1]); });
            }
            return true;
        default: // Rgba
            if (depth == 16) {
                add([&](int x) {
                    const uchar *at = line + 8 * x;
                    return qRgba(eightBits(be16(at)), eightBits(be16(at + 2)), eightBits(be16(at + 4)),
                                 eightBits(be16(at + 6)));
                });
            } else {
                add([&](int x) {
                    const uchar *at = line + 4 * x;
                    return qRgba(at[0], at[1], at[2], at[3]);
                });
            }
            return true;
        }
    }

    const Header &m_header;
    const Colours &m_colours;
    Boxes m_boxes;
    z_stream m_stream {};
    bool m_started = false;
    bool m_ended = false;
    std::vector<uchar> m_row; // filter type, then the row
    std::vector<uchar> m_previous; // the row before, unfiltered; zeros before the first
    size_t m_filled = 0;
    int m_done = 0;
};

QSize shrunkSize(const Header &header, int maxSide)
{
    const QSize size(header.width, header.height);
    if (size.width() <= maxSide && size.height() <= maxSide)
        return size;
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString shrink(QByteArrayView png, int maxSide, bool checkCrc, QImage &picture)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0)
        return QStringLiteral("it does not start as a PNG does");
    Chunks chunks(png, checkCrc);
    Chunk chunk;
    if (QString error = chunks.next(chunk); !error.isEmpty())
        return error;
    Header header;
    if (QString error = readHeader(chunk, header); !error.isEmpty())
        return error;

    Colours colours;
    for (;;) {
        if (QString error = chunks.next(chunk); !error.isEmpty())
            return error;
        QString error;
        if (chunk.type == "IDAT")
            break;
        if (chunk.type == "IEND")
            error = QStringLiteral("it holds no picture data");
        else if (chunk.type == "IHDR")
            error = QStringLiteral("it has a second IHDR chunk");
        else if (chunk.type == "PLTE")
            error = readPalette(chunk, header, colours);
        else if (chunk.type == "tRNS")
            error = readTransparency(chunk, header, colours);
        else if (isCritical(chunk.type))
            error = QStringLiteral("it needs its chunk %1, which is unknown").arg(QLatin1String(chunk.type));
        // Other chunks tell nothing a smaller copy shows.
        if (!error.isEmpty())
            return error;
    }
    if (header.colourType == Palette && colours.paletteSize == 0)
        return QStringLiteral("a palette picture without its PLTE chunk");

    const QSize size = shrunkSize(header, std::max(1, maxSide));
    const bool alpha = header.colourType == GreyAlpha || header.colourType == Rgba || colours.transparency;
    picture = QImage(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return QStringLiteral("no memory for a picture of %1 x %2 pixels").arg(size.width()).arg(size.height());
    Rows rows(header, colours, picture);
    if (QString error = rows.start(); !error.isEmpty())
        return error;
    bool inData = true;
    for (;;) {
        QString error;
        if (chunk.type == "IDAT") {
            error = inData ? rows.feed(chunk.data, chunk.length)
                           : QStringLiteral("its IDAT chunks do not follow one another");
        } else {
            inData = false;
            if (chunk.type == "IEND")
                return chunk.length == 0 ? rows.finish() : QStringLiteral("its IEND chunk is not empty");
            if (chunk.type == "IHDR" || chunk.type == "PLTE" || chunk.type == "tRNS")
                error = QStringLiteral("its %1 chunk comes after the picture data").arg(QLatin1String(chunk.type));
            else if (isCritical(chunk.type))
                error = QStringLiteral("it needs its chunk %1, which is unknown").arg(QLatin1String(chunk.type));
        }
        if (error.isEmpty())
            error = chunks.next(chunk);
        if (!error.isEmpty())
            return error;
    }
}

} // namespace

ShrunkPng shrinkPng(QByteArrayView png, int maxSide, bool checkCrc)
{
    ShrunkPng result;
    result.error = shrink(png, maxSide, checkCrc, result.image);
    if (!result.error.isEmpty())
        result.image = QImage();
    return result;
}

} // namespace Ui::Banner

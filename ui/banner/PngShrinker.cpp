#include "ui/banner/PngShrinker.h"

#include <QSize>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <vector>

namespace Ui::Banner {

namespace {

// The sums of one row of boxes, each colour weighted by its alpha so that a
// transparent pixel adds nothing of its colour; written into the picture
// once its last source row has come.
class Boxes
{
public:
    Boxes(QSize source, QImage &picture)
        : m_picture(picture)
        , m_sourceHeight(source.height())
        , m_columnOf(size_t(source.width()))
        , m_columnWidth(size_t(picture.width()))
        , m_sums(size_t(picture.width()) * 4)
    {
        for (qint64 x = 0; x < source.width(); ++x) {
            const int column = int(x * picture.width() / source.width());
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

QSize shrunkSize(QSize size, int maxSide)
{
    if (size.width() <= maxSide && size.height() <= maxSide)
        return size;
    return size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A chunk may take no more than a picture may: a downloaded picture is at
// most 8 MiB.
constexpr png_alloc_size_t MaxChunkBytes = 8 << 20;

// One PNG through libpng, whose errors come back here by longjmp: what they
// leave lies in this object, outside the frame that libpng jumps to.
class Reader
{
public:
    Reader(QByteArrayView png, int maxSide, bool checkCrc)
        : m_png(png)
        , m_maxSide(maxSide)
        , m_checkCrc(checkCrc)
    { }
    ~Reader()
    {
        if (m_struct)
            png_destroy_read_struct(&m_struct, m_info ? &m_info : nullptr, nullptr);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    ShrunkPng read()
    {
        static const char signature[] = "\x89PNG\r\n\x1a\n";
        if (m_png.size() < 8 || std::memcmp(m_png.data(), signature, 8) != 0)
            return failed(QStringLiteral("it does not start as a PNG does"));
        m_struct = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &Reader::fail, &Reader::warn);
        m_info = m_struct ? png_create_info_struct(m_struct) : nullptr;
        if (!m_info)
            return failed(QStringLiteral("libpng could not start"));
        if (!readRows(*this))
            return failed(m_error.isEmpty() ? QString::fromUtf8(m_libpngError) : m_error);
        return {std::move(m_picture), {}};
    }

private:
    // Only plain data and calls here: a longjmp from libpng skips no
    // destructor. The work with objects is in the members it calls, which
    // have returned before libpng is called again.
    static bool readRows(Reader &reader)
    {
        png_structp png = reader.m_struct;
        png_infop info = reader.m_info;
        if (setjmp(png_jmpbuf(png)))
            return false;
        reader.setUp();
        png_read_info(png, info);
        if (!reader.start())
            return false;
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != reader.m_row.size())
            return reader.refuse("libpng gives rows of another size than asked");
        const int height = reader.m_size.height();
        for (int y = 0; y < height; ++y) {
            png_read_row(png, reader.m_row.data(), nullptr);
            reader.addRow(y);
        }
        // What follows the rows (their zlib stream's end, later chunks)
        // changes no pixel: it is not read.
        return true;
    }

    void setUp()
    {
        png_set_read_fn(m_struct, this, &Reader::readBytes);
        // Our bounds are checked after the header, with their own reason;
        // libpng's would stop at a million pixels a side.
        png_set_user_limits(m_struct, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_set_chunk_malloc_max(m_struct, MaxChunkBytes);
        // Of the ancillary chunks only tRNS changes a pixel of the copy:
        // text, profiles and the rest are skipped unread.
        png_set_keep_unknown_chunks(m_struct, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        // Flaws that leave the pixels known (a palette in a grey picture,
        // more alpha values than colours) are warned of and worked round.
        png_set_benign_errors(m_struct, 1);
        // Nor does a wrong checksum of the zlib stream, which comes after
        // every row has been inflated.
        png_set_option(m_struct, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        if (!m_checkCrc)
            png_set_crc_action(m_struct, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    }

    // After the header: the transforms to 8-bit RGBA, and the boxes.
    bool start()
    {
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        int depth = 0;
        int colourType = 0;
        int interlace = 0;
        png_get_IHDR(m_struct, m_info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
        if (interlace != PNG_INTERLACE_NONE)
            return refuse("it is interlaced, which cannot be read row by row");
        if (width > quint32(MaxPngSide) || height > quint32(MaxPngSide)) {
            m_error = QStringLiteral("%1 x %2 pixels, more than %3 on a side").arg(width).arg(height).arg(MaxPngSide);
            return false;
        }
        if (qint64(width) * height > MaxPngPixels) {
            m_error = QStringLiteral("%1 x %2 pixels, more than %3 in all").arg(width).arg(height).arg(MaxPngPixels);
            return false;
        }
        const bool listsTransparency = png_get_valid(m_struct, m_info, PNG_INFO_tRNS) != 0;
        const bool transparency = listsTransparency && matchesAny(depth);
        const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
        if (listsTransparency && !transparency)
            png_set_expand_gray_1_2_4_to_8(m_struct);
        else
            png_set_expand(m_struct);
        png_set_scale_16(m_struct);
        png_set_gray_to_rgb(m_struct);
        png_set_filler(m_struct, 0xff, PNG_FILLER_AFTER);

        m_size = QSize(int(width), int(height));
        m_picture = QImage(shrunkSize(m_size, std::max(1, m_maxSide)),
                           alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (m_picture.isNull()) {
            m_error = QStringLiteral("no memory for a picture of %1 x %2 pixels")
                          .arg(m_picture.width())
                          .arg(m_picture.height());
            return false;
        }
        m_boxes.emplace(m_size, m_picture);
        m_row.resize(size_t(width) * 4);
        return true;
    }

    // Whether the tRNS chunk can make a pixel clear. A grey beyond the
    // depth is no pixel's: libpng would compare its low bits alone and clear
    // pixels that Qt's reader, as other decoders, leaves opaque. Qt's reader
    // takes an RGB PNG's values through libpng, low bits alone, and so does
    // this; a palette's alphas always apply.
    bool matchesAny(int depth) const
    {
        png_bytep alphas = nullptr;
        int count = 0;
        png_color_16p colour = nullptr;
        if (png_get_color_type(m_struct, m_info) != PNG_COLOR_TYPE_GRAY || depth >= 16
            || !png_get_tRNS(m_struct, m_info, &alphas, &count, &colour) || !colour)
            return true;
        return colour->gray < (1 << depth);
    }

    void addRow(int y)
    {
        const uchar *at = m_row.data();
        for (int x = 0; x < m_size.width(); ++x, at += 4)
            m_boxes->add(x, qRgba(at[0], at[1], at[2], at[3]));
        m_boxes->endRow(y);
    }

    bool refuse(const char *why)
    {
        m_error = QString::fromLatin1(why);
        return false;
    }

    ShrunkPng failed(const QString &why) { return {{}, why}; }

    static void readBytes(png_structp png, png_bytep out, size_t length)
    {
        auto *reader = static_cast<Reader *>(png_get_io_ptr(png));
        const auto left = size_t(reader->m_png.size() - reader->m_at);
        if (length > left)
            png_error(png, "it ends early");
        std::memcpy(out, reader->m_png.data() + reader->m_at, length);
        reader->m_at += qsizetype(length);
    }

    [[noreturn]] static void fail(png_structp png, png_const_charp message)
    {
        auto *reader = static_cast<Reader *>(png_get_error_ptr(png));
        qstrncpy(reader->m_libpngError, message, sizeof reader->m_libpngError);
        png_longjmp(png, 1);
    }

    // What libpng warns of it has worked round.
    static void warn(png_structp, png_const_charp) { }

    QByteArrayView m_png;
    qsizetype m_at = 0;
    int m_maxSide;
    bool m_checkCrc;
    png_structp m_struct = nullptr;
    png_infop m_info = nullptr;
    char m_libpngError[256] = {};
    QString m_error; // ours, before libpng's
    QSize m_size;
    QImage m_picture;
    std::optional<Boxes> m_boxes;
    std::vector<uchar> m_row;
};

} // namespace

ShrunkPng shrinkPng(QByteArrayView png, int maxSide, bool checkCrc)
{
    return Reader(png, maxSide, checkCrc).read();
}

QString pngChunkOverrun(QByteArrayView png, bool throughEnd)
{
    qsizetype at = 8;
    while (png.size() - at >= 8) {
        const auto byte = [&](qsizetype i) { return quint32(uchar(png[at + i])); };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const QByteArrayView type = png.sliced(at + 4, 4);
        // Its data and CRC.
        const qint64 left = png.size() - at - 8;
        if (qint64(length) + 4 > left) {
            return QStringLiteral("its chunk %1 says it holds %2 bytes, more than the %3 left")
                .arg(QString::fromLatin1(type.toByteArray().toPercentEncoding()))
                .arg(length)
                .arg(std::max<qint64>(left - 4, 0));
        }
        if (type == "IEND" || (type == "IDAT" && !throughEnd))
            break;
        at += 8 + qsizetype(length) + 4;
    }
    return {};
}

} // namespace Ui::Banner

#include "ui/banner/JpegReader.h"

#include <cstdio> // jpeglib.h needs FILE
#include <csetjmp>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace Ui::Banner {

namespace {

// libjpeg's errors end in a longjmp back to the reading frame; what they
// leave lies here, outside that frame.
struct Errors
{
    jpeg_error_mgr manager {};
    std::jmp_buf jump {};
    char message[JMSG_LENGTH_MAX] = {};
    // The data ended before the picture did: libjpeg then only warns, and
    // decodes the rest grey.
    bool cutShort = false;
};

[[noreturn]] void fail(j_common_ptr info)
{
    auto *errors = reinterpret_cast<Errors *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are of data it decodes past, and of an end it adds itself.
void quiet(j_common_ptr) { }

void noted(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<Errors *>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        errors->cutShort = true;
}

class Decoder
{
public:
    explicit Decoder(QByteArrayView jpeg)
        : m_jpeg(jpeg)
    {
        m_info.err = jpeg_std_error(&m_errors.manager);
        m_errors.manager.error_exit = fail;
        m_errors.manager.output_message = quiet;
        m_errors.manager.emit_message = noted;
    }
    ~Decoder()
    {
        if (m_created)
            jpeg_destroy_decompress(&m_info);
    }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    JpegHeader header()
    {
        if (!readHeader(*this))
            return {{}, false, error()};
        return {QSize(int(m_info.image_width), int(m_info.image_height)), jpeg_has_multiple_scans(&m_info) != 0, {}};
    }

    ScaledJpeg decode(int divisor)
    {
        m_divisor = divisor;
        if (!readHeader(*this) || !decodeRows(*this))
            return {{}, error()};
        return {std::move(m_picture), {}};
    }

private:
    // Only plain data and calls in these two: a longjmp skips no
    // destructor. The members they call return before libjpeg is called
    // again.
    static bool readHeader(Decoder &decoder)
    {
        j_decompress_ptr info = &decoder.m_info;
        if (setjmp(decoder.m_errors.jump))
            return false;
        jpeg_create_decompress(info);
        decoder.m_created = true;
        if (decoder.m_jpeg.isEmpty())
            return decoder.refuse("it is empty");
        jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(decoder.m_jpeg.data()),
                     static_cast<unsigned long>(decoder.m_jpeg.size()));
        jpeg_read_header(info, TRUE);
        return true;
    }

    static bool decodeRows(Decoder &decoder)
    {
        j_decompress_ptr info = &decoder.m_info;
        if (setjmp(decoder.m_errors.jump))
            return false;
        decoder.setScale();
        jpeg_start_decompress(info);
        if (!decoder.start())
            return false;
        while (info->output_scanline < info->output_height) {
            const JDIMENSION y = info->output_scanline;
            JSAMPROW row = decoder.m_row.data();
            if (jpeg_read_scanlines(info, &row, 1) != 1)
                return decoder.refuse("libjpeg gave no row");
            decoder.addRow(int(y));
        }
        jpeg_finish_decompress(info);
        if (decoder.m_errors.cutShort)
            return decoder.refuse("it ends before its picture does");
        return true;
    }

    void setScale()
    {
        m_info.scale_num = 1;
        m_info.scale_denom = unsigned(m_divisor);
        m_cmyk = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
        m_info.out_color_space = m_cmyk ? JCS_CMYK : JCS_RGB;
    }

    bool start()
    {
        if (m_info.output_components != (m_cmyk ? 4 : 3))
            return refuse("libjpeg gives another number of channels than asked");
        m_picture = QImage(int(m_info.output_width), int(m_info.output_height), QImage::Format_RGB32);
        if (m_picture.isNull())
            return refuse("no memory for the decoded picture");
        m_row.resize(size_t(m_info.output_width) * size_t(m_info.output_components));
        return true;
    }

    void addRow(int y)
    {
        auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
        const uchar *at = m_row.data();
        if (m_cmyk) {
            // As the picture readers take it: stored inverted, as Adobe's
            // programs write it.
            for (int x = 0; x < m_picture.width(); ++x, at += 4) {
                const int k = at[3];
                line[x] = qRgb(k * at[0] / 255, k * at[1] / 255, k * at[2] / 255);
            }
            return;
        }
        for (int x = 0; x < m_picture.width(); ++x, at += 3)
            line[x] = qRgb(at[0], at[1], at[2]);
    }

    bool refuse(const char *why)
    {
        m_error = QString::fromLatin1(why);
        return false;
    }

    QString error() const { return m_error.isEmpty() ? QString::fromUtf8(m_errors.message) : m_error; }

    QByteArrayView m_jpeg;
    Errors m_errors;
    jpeg_decompress_struct m_info {};
    bool m_created = false;
    int m_divisor = 1;
    bool m_cmyk = false;
    QString m_error; // ours, before libjpeg's
    QImage m_picture;
    std::vector<uchar> m_row;
};

} // namespace

JpegHeader readJpegHeader(QByteArrayView jpeg)
{
    return Decoder(jpeg).header();
}

ScaledJpeg readScaledJpeg(QByteArrayView jpeg, int divisor)
{
    return Decoder(jpeg).decode(divisor);
}

} // namespace Ui::Banner

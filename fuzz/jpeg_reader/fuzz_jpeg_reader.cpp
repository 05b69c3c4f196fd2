// Feeds arbitrary bytes to the JPEG reading through libjpeg: the header,
// then, where it is small enough, the decode at the scale the first byte
// picks. Whatever the input, each gives its result or the reason why not,
// never both, and throws nothing; anything else (a crash, a read out of
// bounds, a jump out of libjpeg that leaks) is a finding. A decoded picture
// has the header's size divided and rounded up, and is the same when
// decoded again.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/banner/JpegReader.h"

#include <QByteArrayView>

#include <cstdint>

namespace {

using Fuzz::check;

// Small, so that a run stays quick.
constexpr qint64 MaxDecodedPixels = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Here, not in LLVMFuzzerInitialize: the corpus replay calls only this.
    static const bool quiet = (FuzzSupport::installQuietHandler(), true);
    (void)quiet;
    if (size < 1)
        return 0;
    const int divisor = 1 << (data[0] % 4);
    // An exactly sized copy, so that the sanitizer sees any read past it.
    const std::vector<uint8_t> bytes(data + 1, data + size);
    const QByteArrayView jpeg(bytes.data(), qsizetype(bytes.size()));

    const Ui::Banner::JpegHeader header = Ui::Banner::readJpegHeader(jpeg);
    check(header.size.isEmpty() != header.error.isEmpty());
    if (!header.error.isEmpty())
        return 0;
    const QSize decoded((header.size.width() + divisor - 1) / divisor, (header.size.height() + divisor - 1) / divisor);
    if (qint64(decoded.width()) * decoded.height() > MaxDecodedPixels)
        return 0;
    const Ui::Banner::ScaledJpeg scaled = Ui::Banner::readScaledJpeg(jpeg, divisor);
    check(scaled.image.isNull() != scaled.error.isEmpty());
    if (scaled.image.isNull())
        return 0;
    check(scaled.image.size() == decoded && scaled.image.format() == QImage::Format_RGB32);
    check(Ui::Banner::readScaledJpeg(jpeg, divisor).image == scaled.image);
    return 0;
}

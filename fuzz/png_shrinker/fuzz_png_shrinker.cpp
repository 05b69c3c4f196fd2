// Feeds arbitrary bytes to the row by row PNG reading through libpng, its
// CRCs unchecked so that changed bytes get past them, and checked. Whatever
// the input, it returns a picture or the reason why not, never both, and
// throws nothing; anything else (a crash, an exception, a read out of
// bounds, a jump out of libpng that leaks) is a finding. A picture is at
// most the size asked, opaque throughout where RGB32, the same when read
// again: no pixel comes from memory that no row wrote.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/banner/PngShrinker.h"

#include <QByteArrayView>

#include <cstdint>

namespace {

using Fuzz::check;
using Ui::Banner::shrinkPng;
using Ui::Banner::ShrunkPng;

// Small, so that a run stays quick: the boxes are averaged all the same.
constexpr int MaxSide = 48;

void checkPicture(const ShrunkPng &shrunk)
{
    check(shrunk.image.isNull() != shrunk.error.isEmpty());
    if (shrunk.image.isNull())
        return;
    const QImage &image = shrunk.image;
    check(image.width() >= 1 && image.height() >= 1 && image.width() <= MaxSide && image.height() <= MaxSide);
    check(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
    if (image.format() == QImage::Format_RGB32) {
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                check(qAlpha(line[x]) == 255);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Here, not in LLVMFuzzerInitialize: the corpus replay calls only this.
    static const bool quiet = (FuzzSupport::installQuietHandler(), true);
    (void)quiet;
    // An exactly sized copy, so that the sanitizer sees any read past it.
    const std::vector<uint8_t> bytes(data, data + size);
    const QByteArrayView png(bytes.data(), qsizetype(bytes.size()));
    const ShrunkPng unchecked = shrinkPng(png, MaxSide, false);
    checkPicture(unchecked);
    check(shrinkPng(png, MaxSide, false).image == unchecked.image);
    checkPicture(shrinkPng(png, MaxSide));
    return 0;
}

// Feeds arbitrary bytes to the row by row PNG reading through libpng, its
// CRCs unchecked so that changed bytes get past them, and checked. Whatever
// the input, it returns a picture or the reason why not, never both, and
// throws nothing; anything else (a crash, an exception, a read out of
// bounds, a jump out of libpng that leaks) is a finding. A picture is at
// most the size asked, opaque throughout where RGB32, the same when read
// again: no pixel comes from memory that no row wrote. One read at its own
// size has the pixels Qt's reader gives it, where that reads it too; the
// libFuzzer's memory bound catches a PNG handed to Qt's reader that takes
// far more than its size.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/banner/PngShrinker.h"

#include <QByteArrayView>
#include <QImage>

#include <cstdint>

namespace {

using Fuzz::check;
using Ui::Banner::pngChunkOverrun;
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

// Alike within rounding; of a clear pixel only its alpha counts.
bool alike(QRgb ours, QRgb qts)
{
    const auto near = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    return near(qAlpha(ours), qAlpha(qts))
        && (qAlpha(qts) == 0
            || (near(qRed(ours), qRed(qts)) && near(qGreen(ours), qGreen(qts)) && near(qBlue(ours), qBlue(qts))));
}

// The copy of a large picture shows what the view, through Qt's reader,
// would show of a small one. Qt 6.4's reader gives each pixel of an RGB PNG
// of 16 bits with a transparent colour an alpha of its own: not compared.
// Nor is a PNG that no reader of the cache hands Qt's reader, one whose
// chunks say they hold more than it does.
void checkAgainstQt(QByteArrayView png, const ShrunkPng &shrunk)
{
    if (shrunk.image.isNull() || !pngChunkOverrun(png, true).isEmpty())
        return;
    // The header, which the shrinker has read: at its own size only, which
    // spares Qt's reader decoding a large one whole.
    const auto be32 = [png](qsizetype at) {
        return quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 | quint32(uchar(png[at + 2])) << 8
            | quint32(uchar(png[at + 3]));
    };
    if (be32(16) > quint32(MaxSide) || be32(20) > quint32(MaxSide))
        return;
    const auto depth = uchar(png[24]);
    const auto colourType = uchar(png[25]);
    const QImage qts = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    if (qts.size() != shrunk.image.size())
        return;
    if (colourType == 2 && depth == 16 && QByteArrayView(png).indexOf(QByteArrayView("tRNS")) >= 0)
        return;
    for (int y = 0; y < qts.height(); ++y) {
        for (int x = 0; x < qts.width(); ++x)
            check(alike(shrunk.image.pixel(x, y), qts.pixel(x, y)));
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
    // What overruns before the data overruns through the end.
    check(pngChunkOverrun(png, false).isEmpty() || !pngChunkOverrun(png, true).isEmpty());
    const ShrunkPng checked = shrinkPng(png, MaxSide);
    checkPicture(checked);
    checkAgainstQt(png, checked);
    return 0;
}

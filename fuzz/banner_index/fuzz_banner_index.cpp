// Feeds arbitrary bytes to the banner index reader. Whatever the input, it
// returns an index or none, and throws nothing; anything else (a crash, an
// exception, a failed assertion) is a finding. An index it returns is fit to
// use: at least one entry, each with its picture, its link and a display
// time of at least 1 ms, and written out again as a document it reads back
// the same.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/banner/BannerIndex.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

namespace {

using namespace Ui::Banner::Json;
using Fuzz::check;

QByteArray written(const Index &index)
{
    QJsonArray images;
    for (const Image &image : index.images) {
        images.append(QJsonObject {{QStringLiteral("imageSource"), image.imageSource},
                                   {QStringLiteral("targetUrl"), image.targetUrl},
                                   {QStringLiteral("displayTimeMs"), image.displayTimeMs}});
    }
    return QJsonDocument(QJsonObject {{QStringLiteral("version"), QStringLiteral("1.0")},
                                      {QStringLiteral("images"), images}})
        .toJson(QJsonDocument::Compact);
}

void checkIndex(const Index &index)
{
    check(!index.images.isEmpty());
    for (const Image &image : index.images) {
        check(!image.imageSource.isEmpty());
        check(!image.targetUrl.isEmpty());
        check(image.displayTimeMs >= 1);
    }
    const std::optional<Index> again = parseIndex(written(index));
    check(again.has_value() && *again == index);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Here, not in LLVMFuzzerInitialize: the corpus replay calls only this.
    static const bool quiet = (FuzzSupport::installQuietHandler(), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<Index> index = parseIndex(bytes))
        checkIndex(*index);
    return 0;
}

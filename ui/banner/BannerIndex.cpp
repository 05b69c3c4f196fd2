#include "ui/banner/BannerIndex.h"

#include "foundation/Logging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QVersionNumber>

NV_LOGGING_CATEGORY(lcBannerIndex, "ui.banner_s")

namespace Ui::Banner::Json {

std::optional<Index> parseIndex(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isNull() || !document.isObject()) {
        qCWarning(lcBannerIndex) << "Cannot parse index. Invalid JSON";
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // Only 1.0 itself: "1" and "1.0.0" are other formats; a suffix such as
    // "-rc" is no part of the number.
    const QVersionNumber version = QVersionNumber::fromString(root.value(QLatin1String("version")).toString());
    if (version.segmentCount() != 2 || version.majorVersion() != 1 || version.minorVersion() != 0) {
        qCWarning(lcBannerIndex) << "Unsupported version:" << version;
        return std::nullopt;
    }
    const QJsonArray images = root.value(QLatin1String("images")).toArray();
    if (images.isEmpty()) {
        qCWarning(lcBannerIndex) << "No images";
        return std::nullopt;
    }
    Index index;
    for (const QJsonValue &entry : images) {
        std::optional<Image> image = parseImage(entry.toObject());
        if (!image)
            return std::nullopt;
        index.images.append(*std::move(image));
    }
    return index;
}

std::optional<Image> parseImage(const QJsonObject &object)
{
    Image image;
    image.imageSource = object.value(QLatin1String("imageSource")).toString();
    if (image.imageSource.isEmpty()) {
        qCWarning(lcBannerIndex) << "Cannot parse \"imageSource\" property";
        return std::nullopt;
    }
    image.targetUrl = object.value(QLatin1String("targetUrl")).toString();
    if (image.targetUrl.isEmpty()) {
        qCWarning(lcBannerIndex) << "Cannot parse \"targetUrl\" property";
        return std::nullopt;
    }
    // 0 also for a text, a fraction and a number beyond int.
    image.displayTimeMs = object.value(QLatin1String("displayTimeMs")).toInt(0);
    if (image.displayTimeMs < 1) {
        qCWarning(lcBannerIndex) << "Cannot parse \"displayTimeMs\" property";
        return std::nullopt;
    }
    return image;
}

} // namespace Ui::Banner::Json

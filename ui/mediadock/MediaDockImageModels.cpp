#include "ui/mediadock/MediaDockImageModels.h"

#include "foundation/Logging.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/PictureSource.h"

#include <QSet>

NV_LOGGING_CATEGORY(lcMediaDockImageModels, "ui.media_dock.image_models")

namespace Ui::MediaDock {

namespace {

// QRectF's own == is fuzzy; a change of the crop must show however small.
bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.topLeft() == b.topLeft() && a.size() == b.size();
}

} // namespace

QUrl admittedPicture(const QUrl &source)
{
    if (source.isEmpty() || AssetsStorage::admitsPicture(source, AssetsStorage::PictureFolders::mediaDockStore()))
        return source;
    // One warning per picture for the run, however often a profile names it.
    static QSet<QUrl> refused;
    if (!refused.contains(source)) {
        refused.insert(source);
        qCWarning(lcMediaDockImageModels).noquote()
                << "Idle image outside the media-dock pictures, not shown:" << source.toDisplayString();
    }
    return {};
}

MediaDockAssetsModel::MediaDockAssetsModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &storage,
                                           QObject *parent)
    : AssetsModel(storage, parent)
{
}

MediaDockAssetsModel::~MediaDockAssetsModel() = default;

MediaDockImageModel::MediaDockImageModel(QObject *parent)
    : QObject(parent)
{
}

MediaDockImageModel::~MediaDockImageModel() = default;

void MediaDockImageModel::setImage(const ::Profiles::MediaDock::Image &image)
{
    const QUrl url = admittedPicture(image.source);
    if (url != m_url) {
        m_url = url;
        emit imageUrlChanged(m_url);
    }
    if (!sameRect(image.cropRect, m_cropRect)) {
        m_cropRect = image.cropRect;
        emit imageCropRectChanged(m_cropRect);
    }
}

QUrl MediaDockImageModel::imageUrl() const
{
    return m_url;
}

QRectF MediaDockImageModel::imageCropRect() const
{
    return m_cropRect;
}

MediaDockImageEditModel::MediaDockImageEditModel(
        const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &storage, QObject *parent)
    : QObject(parent)
    , m_assetsModel(storage, nullptr)
{
}

MediaDockImageEditModel::~MediaDockImageEditModel() = default;

void MediaDockImageEditModel::setImage(const ::Profiles::MediaDock::Image &image)
{
    storeUrl(admittedPicture(image.source));
    storeCropRect(image.cropRect);
    setReady(!m_url.isEmpty());
}

::Profiles::MediaDock::Image MediaDockImageEditModel::image() const
{
    return {m_url, m_cropRect};
}

QUrl MediaDockImageEditModel::panelComponentUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/MediaDock/qml/MediaDockAssetsPanelComponent.qml"));
}

MediaDockAssetsModel *MediaDockImageEditModel::assetsModel()
{
    return &m_assetsModel;
}

QUrl MediaDockImageEditModel::imageUrl() const
{
    return m_url;
}

void MediaDockImageEditModel::setImageUrl(const QUrl &url)
{
    if (storeUrl(url))
        storeCropRect(QRectF(0, 0, 1, 1));
    setReady(!m_url.isEmpty());
}

QRectF MediaDockImageEditModel::imageCropRect() const
{
    return m_cropRect;
}

void MediaDockImageEditModel::setImageCropRect(const QRectF &rect)
{
    storeCropRect(rect);
}

bool MediaDockImageEditModel::isReady() const
{
    return m_ready;
}

void MediaDockImageEditModel::submit()
{
    if (!m_ready) {
        qCWarning(lcMediaDockImageModels) << "Idle image submitted while none is chosen, ignored";
        return;
    }
    emit submitRequested();
}

bool MediaDockImageEditModel::storeUrl(const QUrl &url)
{
    if (url == m_url)
        return false;
    m_url = url;
    emit imageUrlChanged(m_url);
    return true;
}

void MediaDockImageEditModel::storeCropRect(const QRectF &rect)
{
    if (sameRect(rect, m_cropRect))
        return;
    m_cropRect = rect;
    emit imageCropRectChanged(m_cropRect);
}

void MediaDockImageEditModel::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit isReadyChanged(m_ready);
}

} // namespace Ui::MediaDock

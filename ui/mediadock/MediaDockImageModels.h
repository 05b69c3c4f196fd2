#pragma once

#include "profiles/properties/mediadock/MediaDockTypes.h"
#include "services/assets/AssetsModel.h"

#include <QObject>
#include <QRectF>
#include <QUrl>

#include <memory>

namespace AssetsStorage {
class MediaDockAssetsStorage;
}

namespace Ui::MediaDock {

// The store's pictures for the dock's idle image: the built-in ones, then the
// user's imported ones.
class MediaDockAssetsModel : public ::AssetsStorage::AssetsModel
{
    Q_OBJECT

public:
    MediaDockAssetsModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &storage,
                         QObject *parent = nullptr);
    ~MediaDockAssetsModel() override;
};

// The idle image the profile holds, as the page shows it. A picture outside
// the dock's stores reaches QML as an empty URL.
class MediaDockImageModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY imageUrlChanged FINAL)
    Q_PROPERTY(QRectF imageCropRect READ imageCropRect NOTIFY imageCropRectChanged FINAL)

public:
    explicit MediaDockImageModel(QObject *parent = nullptr);
    ~MediaDockImageModel() override;

    void setImage(const ::Profiles::MediaDock::Image &image);

    [[nodiscard]] QUrl imageUrl() const;
    [[nodiscard]] QRectF imageCropRect() const;

signals:
    void imageUrlChanged(QUrl url);
    void imageCropRectChanged(QRectF rect);

private:
    QUrl m_url;
    QRectF m_cropRect;
};

// The idle image being chosen and cropped in the popup, with the pictures to
// choose from. Its owner reads image() when submitRequested arrives.
class MediaDockImageEditModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl panelComponentUrl READ panelComponentUrl CONSTANT FINAL)
    Q_PROPERTY(Ui::MediaDock::MediaDockAssetsModel *assetsModel READ assetsModel CONSTANT FINAL)
    Q_PROPERTY(QUrl imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged FINAL)
    Q_PROPERTY(QRectF imageCropRect READ imageCropRect WRITE setImageCropRect NOTIFY imageCropRectChanged FINAL)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged FINAL)

public:
    MediaDockImageEditModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &storage,
                            QObject *parent = nullptr);
    ~MediaDockImageEditModel() override;

    // The stored image; a picture outside the dock's stores starts empty.
    void setImage(const ::Profiles::MediaDock::Image &image);
    [[nodiscard]] ::Profiles::MediaDock::Image image() const;

    [[nodiscard]] QUrl panelComponentUrl() const;
    [[nodiscard]] MediaDockAssetsModel *assetsModel();
    [[nodiscard]] QUrl imageUrl() const;
    // A new picture starts uncropped; the grid hands only the store's pictures.
    void setImageUrl(const QUrl &url);
    [[nodiscard]] QRectF imageCropRect() const;
    void setImageCropRect(const QRectF &rect);
    [[nodiscard]] bool isReady() const;

    // Ignored with a warning while nothing is chosen.
    Q_INVOKABLE void submit();

signals:
    void submitRequested();
    void isReadyChanged(bool ready);
    void imageUrlChanged(QUrl url);
    void imageCropRectChanged(QRectF rect);

private:
    bool storeUrl(const QUrl &url);
    void storeCropRect(const QRectF &rect);
    void setReady(bool ready);

    QUrl m_url;
    QRectF m_cropRect;
    bool m_ready = false;
    MediaDockAssetsModel m_assetsModel;
};

// The picture a profile names as QML may load it: the source when the dock's
// stores admit it (or it is empty), else an empty URL.
[[nodiscard]] QUrl admittedPicture(const QUrl &source);

} // namespace Ui::MediaDock

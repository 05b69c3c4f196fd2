#include "ui/numpad/NumpadImageModels.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/assets/PictureSource.h"

#include <QSet>

namespace {
Q_LOGGING_CATEGORY(lcBlack, "ui.numpad.black", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSolid, "ui.numpad.solid", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCustom, "ui.numpad.custom", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEditBlack, "ui.numpad.edit.black", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEditSolid, "ui.numpad.edit.solid", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEditCustom, "ui.numpad.edit.custom", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImageEdit, "ui.numpad.image_edit_model", QtInfoMsg)

const QRectF kWholeImage(0.0, 0.0, 1.0, 1.0);

QUrl component(const char *file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Nv/Numpad/qml/") + QLatin1String(file));
}

bool sameRect(const QRectF &a, const QRectF &b)
{
    return a.topLeft() == b.topLeft() && a.size() == b.size();
}

// Refused sources already warned about, so that a key's picture warns once
// however many models show it. GUI thread only.
QSet<QUrl> &refusedSources()
{
    static QSet<QUrl> refused;
    return refused;
}

template <class Alternative>
const Alternative &alternative(const Profiles::Numpad::Image &image)
{
    return std::get<Alternative>(image.impl);
}

} // namespace

namespace Ui::Numpad {

using ::Profiles::Numpad::BlackImage;
using ::Profiles::Numpad::CustomImage;
using ::Profiles::Numpad::Image;
using ::Profiles::Numpad::SolidImage;
using ProfileImageType = ::Profiles::Numpad::ImageType;

// ---- AbstractImageModel ----

AbstractImageModel::~AbstractImageModel() = default;

QUrl AbstractImageModel::admitted(const QUrl &source) const
{
    if (source.isEmpty() || AssetsStorage::admitsPicture(source, AssetsStorage::PictureFolders::numpadStore()))
        return source;
    if (!refusedSources().contains(source)) {
        refusedSources().insert(source);
        qCWarning(category()).noquote() << "Numpad key picture outside the picture stores, not shown:"
                                        << source.toDisplayString();
    }
    return {};
}

void AbstractImageModel::checkType(const Image &image) const
{
    NV_ASSERT_CAT(category(), image.type() == imageType(), "Invalid image type.");
}

// ---- StaticImageModel ----

struct StaticImageModel::Impl
{
    QUrl url;
};

StaticImageModel::StaticImageModel(QObject *parent)
    : AbstractImageModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

StaticImageModel::~StaticImageModel() = default;

QUrl StaticImageModel::imageComponentUrl() const
{
    return component("NumpadStaticImage.qml");
}

QUrl StaticImageModel::imageUrl() const
{
    return m_impl->url;
}

void StaticImageModel::storeUrl(const QUrl &url)
{
    const QUrl shown = admitted(url);
    if (m_impl->url == shown)
        return;
    m_impl->url = shown;
    emit imageUrlChanged(shown);
}

BlackImageModel::BlackImageModel(QObject *parent)
    : StaticImageModel(parent)
{
}

BlackImageModel::~BlackImageModel() = default;

ProfileImageType BlackImageModel::imageType() const
{
    return ProfileImageType::Black;
}

void BlackImageModel::setImage(const Image &image)
{
    checkType(image);
    storeUrl(alternative<BlackImage>(image).source);
}

const QLoggingCategory &BlackImageModel::category() const
{
    return lcBlack();
}

SolidImageModel::SolidImageModel(QObject *parent)
    : StaticImageModel(parent)
{
}

SolidImageModel::~SolidImageModel() = default;

ProfileImageType SolidImageModel::imageType() const
{
    return ProfileImageType::Solid;
}

void SolidImageModel::setImage(const Image &image)
{
    checkType(image);
    storeUrl(alternative<SolidImage>(image).source);
}

const QLoggingCategory &SolidImageModel::category() const
{
    return lcSolid();
}

// ---- CustomImageModel ----

struct CustomImageModel::Impl
{
    QUrl url;
    QRectF cropRect = kWholeImage;
};

CustomImageModel::CustomImageModel(QObject *parent)
    : AbstractImageModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

CustomImageModel::~CustomImageModel() = default;

QUrl CustomImageModel::imageComponentUrl() const
{
    return component("NumpadCustomImage.qml");
}

ProfileImageType CustomImageModel::imageType() const
{
    return ProfileImageType::Custom;
}

void CustomImageModel::setImage(const Image &image)
{
    checkType(image);
    const CustomImage &custom = alternative<CustomImage>(image);
    const QUrl shown = admitted(custom.source);
    if (m_impl->url != shown) {
        m_impl->url = shown;
        emit imageUrlChanged(shown);
    }
    if (!sameRect(m_impl->cropRect, custom.cropRect)) {
        m_impl->cropRect = custom.cropRect;
        emit imageCropRectChanged(custom.cropRect);
    }
}

QUrl CustomImageModel::imageUrl() const
{
    return m_impl->url;
}

QRectF CustomImageModel::imageCropRect() const
{
    return m_impl->cropRect;
}

const QLoggingCategory &CustomImageModel::category() const
{
    return lcCustom();
}

// ---- AbstractImageEditModel ----

struct AbstractImageEditModel::Impl
{
    bool ready = false;
};

AbstractImageEditModel::AbstractImageEditModel(QObject *parent)
    : AbstractImageModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

AbstractImageEditModel::~AbstractImageEditModel() = default;

bool AbstractImageEditModel::isCustom() const
{
    return imageType() == ProfileImageType::Custom;
}

bool AbstractImageEditModel::isReady() const
{
    return m_impl->ready;
}

void AbstractImageEditModel::submit()
{
    // QML's call: its button is off while not ready, but a late click of a
    // closing popup may still come.
    if (!isReady()) {
        qCWarning(lcImageEdit) << "Model is not ready to submit data.";
        return;
    }
    emit submitRequested();
}

bool AbstractImageEditModel::setReady(bool ready)
{
    if (m_impl->ready == ready)
        return false;
    m_impl->ready = ready;
    emit isReadyChanged(ready);
    return true;
}

// ---- StaticImageEditModel ----

struct StaticImageEditModel::Impl
{
    QUrl url;
};

StaticImageEditModel::StaticImageEditModel(QObject *parent)
    : AbstractImageEditModel(parent)
    , m_impl(std::make_unique<Impl>())
{
}

StaticImageEditModel::~StaticImageEditModel() = default;

QUrl StaticImageEditModel::imageComponentUrl() const
{
    return component("NumpadStaticImage.qml");
}

QUrl StaticImageEditModel::panelComponentUrl() const
{
    return component("NumpadStaticImagePanelComponent.qml");
}

QUrl StaticImageEditModel::imageUrl() const
{
    return m_impl->url;
}

void StaticImageEditModel::setImageUrl(const QUrl &url)
{
    const QUrl shown = admitted(url);
    if (m_impl->url != shown) {
        m_impl->url = shown;
        emit imageUrlChanged(shown);
    }
    setReady(!shown.isEmpty());
}

BlackImageEditModel::BlackImageEditModel(QObject *parent)
    : StaticImageEditModel(parent)
    , m_assets(std::make_unique<BlackAssetsModel>())
{
}

BlackImageEditModel::~BlackImageEditModel() = default;

ProfileImageType BlackImageEditModel::imageType() const
{
    return ProfileImageType::Black;
}

void BlackImageEditModel::setImage(const Image &image)
{
    checkType(image);
    setImageUrl(alternative<BlackImage>(image).source);
}

Image BlackImageEditModel::image() const
{
    return Image{BlackImage{imageUrl()}};
}

StaticAssetsModel *BlackImageEditModel::assetsModel() const
{
    return m_assets.get();
}

const QLoggingCategory &BlackImageEditModel::category() const
{
    return lcEditBlack();
}

SolidImageEditModel::SolidImageEditModel(QObject *parent)
    : StaticImageEditModel(parent)
    , m_assets(std::make_unique<SolidAssetsModel>())
{
}

SolidImageEditModel::~SolidImageEditModel() = default;

ProfileImageType SolidImageEditModel::imageType() const
{
    return ProfileImageType::Solid;
}

void SolidImageEditModel::setImage(const Image &image)
{
    checkType(image);
    setImageUrl(alternative<SolidImage>(image).source);
}

Image SolidImageEditModel::image() const
{
    return Image{SolidImage{imageUrl()}};
}

StaticAssetsModel *SolidImageEditModel::assetsModel() const
{
    return m_assets.get();
}

const QLoggingCategory &SolidImageEditModel::category() const
{
    return lcEditSolid();
}

// ---- CustomImageEditModel ----

struct CustomImageEditModel::Impl
{
    explicit Impl(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage)
        : assets(storage)
    {
    }

    QUrl url;
    QRectF cropRect = kWholeImage;
    CustomAssetsModel assets;
};

CustomImageEditModel::CustomImageEditModel(const std::shared_ptr<AssetsStorage::IAssetsStorage> &storage,
                                           QObject *parent)
    : AbstractImageEditModel(parent)
    , m_impl(std::make_unique<Impl>(storage))
{
}

CustomImageEditModel::~CustomImageEditModel() = default;

QUrl CustomImageEditModel::imageComponentUrl() const
{
    return component("NumpadCustomImage.qml");
}

ProfileImageType CustomImageEditModel::imageType() const
{
    return ProfileImageType::Custom;
}

bool CustomImageEditModel::storeUrl(const QUrl &url)
{
    const QUrl shown = admitted(url);
    if (m_impl->url == shown)
        return false;
    m_impl->url = shown;
    emit imageUrlChanged(shown);
    return true;
}

void CustomImageEditModel::setImage(const Image &image)
{
    checkType(image);
    const CustomImage &custom = alternative<CustomImage>(image);
    storeUrl(custom.source);
    setImageCropRect(custom.cropRect);
    setReady(!m_impl->url.isEmpty());
}

QUrl CustomImageEditModel::panelComponentUrl() const
{
    return component("NumpadCustomImagePanelComponent.qml");
}

Image CustomImageEditModel::image() const
{
    return Image{CustomImage{m_impl->url, m_impl->cropRect}};
}

CustomAssetsModel *CustomImageEditModel::assetsModel() const
{
    return &m_impl->assets;
}

QUrl CustomImageEditModel::imageUrl() const
{
    return m_impl->url;
}

void CustomImageEditModel::setImageUrl(const QUrl &url)
{
    if (!storeUrl(url))
        return;
    setImageCropRect(kWholeImage);
    setReady(!m_impl->url.isEmpty());
}

QRectF CustomImageEditModel::imageCropRect() const
{
    return m_impl->cropRect;
}

void CustomImageEditModel::setImageCropRect(const QRectF &rect)
{
    if (sameRect(m_impl->cropRect, rect))
        return;
    m_impl->cropRect = rect;
    emit imageCropRectChanged(rect);
}

const QLoggingCategory &CustomImageEditModel::category() const
{
    return lcEditCustom();
}

} // namespace Ui::Numpad

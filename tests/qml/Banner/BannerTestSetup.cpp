#include "qml/Banner/BannerTestSetup.h"

#include "translations/Translator.h"
#include "ui/banner/BannerModel.h"
#include "ui/banner/BannerTestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlEngine>

namespace TestBench {

BannerTestSetup::BannerTestSetup(QObject *parent)
    : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

BannerTestSetup::~BannerTestSetup()
{
    for (const char *scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void BannerTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    // Made once the application exists: the model watches it for languages.
    if (!m_model) {
        m_translator = std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
        m_translator->setLanguage(QStringLiteral("en"));
        auto cache = std::make_unique<BannerTest::FakeBannerDataCache>();
        m_cache = cache.get();
        m_model = std::make_unique<Ui::Banner::BannerModel>(m_translator, std::move(cache));
        QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    }
}

QObject *BannerTestSetup::model() const
{
    return m_model.get();
}

QString BannerTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_BANNER_GRABS_DIR);
}

QString BannerTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_BANNER_GALLERY_PATH);
}

QUrl BannerTestSetup::pictureUrl(const QString &picture)
{
    if (picture.contains(QLatin1Char(':')))
        return QUrl(picture);
    const QString path = QDir(m_pictures.path()).filePath(picture + QStringLiteral(".png"));
    if (!QFileInfo::exists(path)) {
        const bool square = picture.endsWith(QLatin1String("-square"));
        QImage image(square ? QSize(400, 400) : QSize(1272, 216), QImage::Format_RGB32);
        image.fill(QColor(square ? picture.chopped(7) : picture));
        image.save(path);
    }
    return QUrl::fromLocalFile(path);
}

Ui::Banner::BannerImageList BannerTestSetup::records(const QVariantList &banners)
{
    Ui::Banner::BannerImageList list;
    for (const QVariant &banner : banners) {
        const QVariantMap map = banner.toMap();
        list.append({pictureUrl(map.value(QStringLiteral("picture")).toString()),
                     QUrl(map.value(QStringLiteral("link")).toString()), 86400000});
    }
    return list;
}

void BannerTestSetup::setBanners(const QVariantList &banners)
{
    m_cache->set(QStringLiteral("en"), records(banners));
}

void BannerTestSetup::setBuiltIn(const QVariantList &banners)
{
    m_cache->setBuiltIn(QStringLiteral("en"), records(banners));
}

void BannerTestSetup::useProgramBuiltIn()
{
    m_cache->useProgramBuiltIn();
}

bool BannerTestSetup::isSuspended() const
{
    return m_model->isSuspended();
}

void BannerTestSetup::reset()
{
    m_model->resume();
    m_opened.clear();
}

void BannerTestSetup::openUrl(const QUrl &url)
{
    m_opened.append(url.toString());
}

void BannerTestSetup::clearMessages()
{
    m_messages.clear();
}

QStringList BannerTestSetup::warnings() const
{
    return m_messages.messages();
}

} // namespace TestBench

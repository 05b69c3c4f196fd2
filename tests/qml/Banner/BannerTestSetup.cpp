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
        const QString colour = picture.section(QLatin1Char('-'), 0, 0);
        const QString shape = picture.section(QLatin1Char('-'), 1);
        if (shape == u"8100") {
            // Small on disk, whatever its colour: refused on its header.
            QImage image(8100, 8100, QImage::Format_Mono);
            image.fill(1);
            image.save(path);
        } else {
            const QSize size = shape == u"square" ? QSize(400, 400)
                : shape == u"4096"                ? QSize(4096, 4096)
                                                  : QSize(1272, 216);
            QImage image(size, QImage::Format_RGB32);
            image.fill(QColor(colour));
            image.save(path);
        }
    }
    return QUrl::fromLocalFile(path);
}

QUrl BannerTestSetup::cappedUrl(const QString &picture)
{
    return QUrl(QStringLiteral("image://cappedpicture/")
                + QString::fromLatin1(QUrl::toPercentEncoding(pictureUrl(picture).toString())));
}

void BannerTestSetup::watchMemory()
{
    m_memory.start();
}

int BannerTestSetup::memoryRiseKiB() const
{
    return int(m_memory.riseKiB());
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

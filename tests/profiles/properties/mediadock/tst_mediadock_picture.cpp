// The dock's screensaver picture: crop and fill to 320 x 240, and which
// sources are read at all.

#include "MediaDockTestSupport.h"
#include "common/LogCapture.h"
#include "profiles/properties/mediadock/MediaDockPicture.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace Profiles::MediaDock;
using MediaDockTest::gradient;

class TestMediaDockPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    QTemporaryDir elsewhere;
    PictureFolders folders;

    QString write(const QString &dir, const QString &name, const QImage &image = gradient(64, 48))
    {
        const QString path = QDir(dir).absoluteFilePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path, "png"))
            qFatal("cannot write a picture");
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(store.isValid() && elsewhere.isValid());
        folders = {AssetsStorage::MediaDockAssetsStorage::builtInDirPath(), {store.path()}};
    }

    // The crop in picture pixels, then scaled to cover 320 x 240 and cut to
    // the middle.
    void cropAndFill_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<QSize>("scaledTo");
        QTest::addColumn<QPoint>("kept"); // top-left of the 320 x 240 kept
        QTest::addColumn<QRect>("cropped");
        QTest::newRow("640 x 480 whole") << gradient(640, 480) << QRectF(0, 0, 1, 1) << QSize(320, 240) << QPoint(0, 0)
                                         << QRect(0, 0, 640, 480);
        QTest::newRow("1000 x 500 whole") << gradient(1000, 500) << QRectF(0, 0, 1, 1) << QSize(480, 240)
                                          << QPoint(80, 0) << QRect(0, 0, 1000, 500);
        QTest::newRow("400 x 400, middle half") << gradient(400, 400) << QRectF(0.25, 0, 0.5, 1) << QSize(320, 640)
                                                << QPoint(0, 200) << QRect(100, 0, 200, 400);
    }

    void cropAndFill()
    {
        QFETCH(QImage, picture);
        QFETCH(QRectF, crop);
        QFETCH(QSize, scaledTo);
        QFETCH(QPoint, kept);
        QFETCH(QRect, cropped);
        const QImage expected = picture.copy(cropped)
                                        .scaled(scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                        .copy(QRect(kept, QSize(320, 240)));
        const QImage device = toDeviceImage(picture, crop);
        QCOMPARE(device.size(), QSize(320, 240));
        QCOMPARE(device, expected);
        QVERIFY(toDeviceImage(QImage(), crop).isNull());
    }

    void builtInPicturesLoad()
    {
        for (int i = 0; i < 4; ++i) {
            const QImage image = loadImage(MediaDockTest::builtInUrl(i), folders);
            QCOMPARE(image.size(), QSize(640, 480));
            QCOMPARE(toDeviceImage(Image{MediaDockTest::builtInUrl(i), QRectF(0, 0, 1, 1)}, folders).size(),
                     QSize(320, 240));
        }
        const PictureFolders shipped = PictureFolders::mediaDockStore();
        QCOMPARE(shipped.builtInDir, AssetsStorage::MediaDockAssetsStorage::builtInDirPath());
        QCOMPARE(shipped.storageDirs, QStringList{AssetsStorage::MediaDockAssetsStorage::storagePath()});
    }

    // Which refusals the dock reports; the whole table of sources is the
    // asset store's own test.
    void sources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("warns");
        QTest::newRow("file in the store") << u"file:STORE/a.png"_qs << true << false;
        QTest::newRow("file in a store subfolder") << u"file:STORE/sub/b.png"_qs << true << false;
        QTest::newRow("removed file in the store") << u"file:STORE/gone.png"_qs << false << false;
        QTest::newRow("file elsewhere") << u"file:ELSEWHERE/c.png"_qs << false << true;
        QTest::newRow("link in the store to elsewhere") << u"file:STORE/link.png"_qs << false << true;
        QTest::newRow("resource outside the built-ins")
                << u"qrc:/qt/qml/Nv/Style/assets/storage/media_dock/../numpad/solid/0.webp"_qs << false << true;
        QTest::newRow("missing built-in") << u"qrc:/qt/qml/Nv/Style/assets/storage/media_dock/9.tvasset"_qs << false
                                          << false;
        QTest::newRow("empty") << QString() << false << true;
    }

    void sources()
    {
        QFETCH(QString, source);
        QFETCH(bool, loads);
        QFETCH(bool, warns);
        write(store.path(), QStringLiteral("a.png"));
        write(store.path(), QStringLiteral("sub/b.png"));
        const QString outside = write(elsewhere.path(), QStringLiteral("c.png"));
        write(store.path() + QStringLiteral("-beside"), QStringLiteral("d.png"));
        QFile::remove(store.filePath(QStringLiteral("link.png")));
        QVERIFY(QFile::link(outside, store.filePath(QStringLiteral("link.png"))));

        source.replace(u"ELSEWHERE_NAME"_qs, QDir(elsewhere.path()).dirName());
        source.replace(u"STORE"_qs, store.path()).replace(u"ELSEWHERE"_qs, elsewhere.path());
        const QUrl url = source.startsWith(u"file:"_qs) ? QUrl::fromLocalFile(source.mid(5)) : QUrl(source);
        LogCapture log("profile.prop_actualizer.media_dock");
        const QImage image = loadImage(url, folders);
        QCOMPARE(!image.isNull(), loads);
        QCOMPARE(!log.messages().filter(QStringLiteral("not an asset")).isEmpty(), warns);
        QDir(store.path() + QStringLiteral("-beside")).removeRecursively();
    }

    // A file whose header claims more pixels than allowed is not decoded.
    void oversizedPicture()
    {
        QImage big(4096, 4096, QImage::Format_Mono);
        big.fill(0);
        const QString path = write(store.path(), QStringLiteral("big.png"), big);
        LogCapture log("profile.prop_actualizer.media_dock");
        QVERIFY(loadImage(QUrl::fromLocalFile(path), folders).isNull());
        QVERIFY(!log.messages().filter(QStringLiteral("too large")).isEmpty());

        // Just under the limit still loads.
        QImage fits(2048, 2048, QImage::Format_Mono);
        fits.fill(0);
        QVERIFY(!loadImage(QUrl::fromLocalFile(write(store.path(), QStringLiteral("fits.png"), fits)), folders).isNull());
    }
};

QTEST_GUILESS_MAIN(TestMediaDockPicture)
#include "tst_mediadock_picture.moc"

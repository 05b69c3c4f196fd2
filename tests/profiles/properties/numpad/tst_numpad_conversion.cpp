// The pictures the numpad actualizer hands to the module: which sources are
// read at all (built-in pictures and files inside the asset store only,
// within a size limit), the crop, the scaling to cover 120 x 120 and the
// quarter turn.

#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadTestPictures.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Profiles::Numpad;

namespace {

using NumpadTest::quadrants;

QString store()
{
    return AssetsStorage::NumpadAssetsStorage::storagePath();
}

// Saved as PNG whatever the name says: the format is found from the content.
QUrl saved(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG"))
        qFatal("cannot write the fixture");
    return QUrl::fromLocalFile(path);
}

QColor at(const QImage &image, double fx, double fy)
{
    return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

} // namespace

class TestNumpadConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(store()).removeRecursively();
        QVERIFY(QDir().mkpath(store()));
    }

    // The numpad's folders; the whole table of sources is the asset store's
    // own test.
    void onlyBuiltInOrStoredPicturesAreRead_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<bool>("read");
        const QImage small = quadrants(16, 16);
        const QString home = QDir::homePath();
        QTest::newRow("built in, solid") << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/5.webp")) << true;
        QTest::newRow("built in, black") << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/63.webp")) << true;
        QTest::newRow("another built-in folder")
            << QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/media_dock/0.tvasset")) << false;
        QTest::newRow("in the store") << saved(small, store() + QStringLiteral("/in.tvasset")) << true;
        QTest::newRow("in a folder of the store") << saved(small, store() + QStringLiteral("/sub/in.tvasset")) << true;
        QTest::newRow("beside the store") << saved(small, home + QStringLiteral("/outside.tvasset")) << false;
        QFile::link(home + QStringLiteral("/outside.tvasset"), store() + QStringLiteral("/link.tvasset"));
        QTest::newRow("a link in the store to a file outside")
            << QUrl::fromLocalFile(store() + QStringLiteral("/link.tvasset")) << false;
        QTest::newRow("empty") << QUrl() << false;
    }

    void onlyBuiltInOrStoredPicturesAreRead()
    {
        QFETCH(QUrl, source);
        QFETCH(bool, read);
        QCOMPARE(!loadSourceImage(source).isNull(), read);
    }

    void tooLargePicturesAreNotDecoded()
    {
        // 5000 x 2000 pixels take 40 MB decoded, above the limit.
        QImage large(5000, 2000, QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        const QUrl source = saved(large, store() + QStringLiteral("/large.tvasset"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Image is too large"));
        QVERIFY(loadSourceImage(source).isNull());
        QVERIFY(!loadSourceImage(saved(quadrants(1000, 1000), store() + QStringLiteral("/fine.tvasset"))).isNull());
    }

    void customPictures_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<QSize>("written");
        // Colours at the written picture's top left, top right, bottom left, bottom right.
        QTest::addColumn<QList<QColor>>("corners");
        const QList<QColor> turned{Qt::blue, Qt::red, Qt::yellow, Qt::green};
        QTest::newRow("square, whole") << QSize(300, 300) << QRectF(0, 0, 1, 1) << QSize(120, 120) << turned;
        // A crop of another shape than the key: its middle, as the key's
        // preview shows it.
        QTest::newRow("wide, whole: its middle square, turned")
            << QSize(400, 200) << QRectF(0, 0, 1, 1) << QSize(120, 120) << turned;
        QTest::newRow("far wide, its left end") << QSize(2000, 100) << QRectF(0, 0, 0.05, 1) << QSize(120, 120)
                                                << QList<QColor>{Qt::blue, Qt::red, Qt::blue, Qt::red};
        const QList<QColor> yellow{Qt::yellow, Qt::yellow, Qt::yellow, Qt::yellow};
        QTest::newRow("lower right quarter keeps its size")
            << QSize(240, 240) << QRectF(0.5, 0.5, 0.5, 0.5) << QSize(120, 120) << yellow;
        QTest::newRow("small picture grows") << QSize(40, 40) << QRectF(0, 0, 1, 1) << QSize(120, 120) << turned;
    }

    void customPictures()
    {
        QFETCH(QSize, picture);
        QFETCH(QRectF, crop);
        QFETCH(QSize, written);
        QFETCH(QList<QColor>, corners);
        const QUrl source = saved(quadrants(picture.width(), picture.height()),
                                  store() + QStringLiteral("/%1x%2.tvasset").arg(picture.width()).arg(picture.height()));
        const QImage image = toDeviceImage(Image{CustomImage{source, crop}});
        QCOMPARE(image.size(), written);
        const double in = 0.1;
        QCOMPARE(at(image, in, in), corners[0]);
        QCOMPARE(at(image, 1 - in, in), corners[1]);
        QCOMPARE(at(image, in, 1 - in), corners[2]);
        QCOMPARE(at(image, 1 - in, 1 - in), corners[3]);
    }

    void builtInAndMissingPictures()
    {
        const QImage solid = toDeviceImage(Image{SolidImage{QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/0.webp"))}});
        QCOMPARE(solid.size(), QSize(120, 120));
        const QImage black = toDeviceImage(Image{BlackImage{QUrl(QStringLiteral("qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/7.webp"))}});
        QCOMPARE(black.size(), QSize(120, 120));
        // A removed asset is a null picture, not a failure.
        QVERIFY(toDeviceImage(Image{CustomImage{QUrl::fromLocalFile(store() + QStringLiteral("/gone.tvasset")), QRectF(0, 0, 1, 1)}})
                        .isNull());
        QVERIFY(toDeviceImage(Image{CustomImage{}}).isNull());
    }
};

QTEST_GUILESS_MAIN(TestNumpadConversion)
#include "tst_numpad_conversion.moc"

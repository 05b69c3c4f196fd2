#include "qml/BoxShadowProvider.h"
#include "qml/KeyPictureProvider.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The key picture provider over a picture the test writes, and the shadow
// provider: what they cut and draw, and the ids they refuse.
class TestPictureProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Red on the left half, blue on the right.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 150; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        }
        QVERIFY(picture.save(path(), "png"));
    }

    // The right half of the picture, shown at its own aspect, with corners
    // of a tenth of its width cut clear.
    void keyPictureCutsTheCrop()
    {
        Tavrin::Qml::KeyPictureProvider provider;
        QSize size;
        const QImage image = provider.requestImage(keyId(QStringLiteral("1.5/0.5,0,0.5,1/0.1")), &size, QSize());
        QCOMPARE(image.size(), QSize(150, 200));
        QCOMPARE(size, image.size());
        QCOMPARE(image.pixelColor(75, 100), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(2, 100), QColor(Qt::blue));
        for (const QPoint corner : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 199), QPoint(149, 199)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }

    void keyPictureRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("warning");
        const QString refused = QStringLiteral("Refused key picture");
        const QString url = QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromLocalFile(path()).toString()));
        QTest::newRow("no radius") << QStringLiteral("1/0,0,1,1/") + url << refused;
        QTest::newRow("aspect zero") << QStringLiteral("0/0,0,1,1/0.1/") + url << refused;
        QTest::newRow("aspect not a number") << QStringLiteral("nan/0,0,1,1/0.1/") + url << refused;
        QTest::newRow("three crop numbers") << QStringLiteral("1/0,0,1/0.1/") + url << refused;
        QTest::newRow("crop of no width") << QStringLiteral("1/0,0,0,1/0.1/") + url << refused;
        QTest::newRow("crop endless") << QStringLiteral("1/0,0,inf,1/0.1/") + url << refused;
        QTest::newRow("crop far outside") << QStringLiteral("1/0,0,1e300,1/0.1/") + url << refused;
        QTest::newRow("crop far before") << QStringLiteral("1/-5,0,1,1/0.1/") + url << refused;
        QTest::newRow("radius negative") << QStringLiteral("1/0,0,1,1/-1/") + url << refused;
        QTest::newRow("missing picture")
            << QStringLiteral("1/0,0,1,1/0.1/")
                   + QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromLocalFile(path() + QStringLiteral(".gone")).toString()))
            << QStringLiteral("Cannot open picture");
    }

    void keyPictureRefuses()
    {
        QFETCH(QString, id);
        QFETCH(QString, warning);
        Tavrin::Qml::KeyPictureProvider provider;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QSize size(-1, -1);
        QVERIFY(provider.requestImage(id, &size, QSize(64, 64)).isNull());
        QCOMPARE(size, QSize(-1, -1));
    }

    // A nine-patch of 4 × blur + 1 pixels: clear at its corners, the colour
    // at its alpha in the middle, alike in every direction.
    void boxShadowIsSymmetric()
    {
        Tavrin::Qml::BoxShadowProvider provider;
        QSize size;
        const QImage image = provider.requestImage(QStringLiteral("4/%2340000000"), &size, QSize());
        QCOMPARE(image.size(), QSize(17, 17));
        QCOMPARE(size, image.size());
        QVERIFY(qAlpha(image.pixel(0, 0)) <= 1);
        QVERIFY2(qAbs(qAlpha(image.pixel(8, 8)) - 64) <= 1, qPrintable(QString::number(qAlpha(image.pixel(8, 8)))));
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 17; ++x) {
                QCOMPARE(image.pixel(x, y), image.pixel(16 - x, y));
                QCOMPARE(image.pixel(x, y), image.pixel(y, x));
            }
        }
    }

    void boxShadowRefuses_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("no colour") << QStringLiteral("16");
        QTest::newRow("blur zero") << QStringLiteral("0/%23000000");
        QTest::newRow("blur too wide") << QStringLiteral("65/%23000000");
        QTest::newRow("blur not a number") << QStringLiteral("wide/%23000000");
        QTest::newRow("not a colour") << QStringLiteral("16/nocolour");
    }

    void boxShadowRefuses()
    {
        QFETCH(QString, id);
        Tavrin::Qml::BoxShadowProvider provider;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused shadow")));
        QVERIFY(provider.requestImage(id, nullptr, QSize()).isNull());
    }

private:
    QString path() const { return QDir(m_dir.path()).absoluteFilePath(QStringLiteral("picture.png")); }
    QString keyId(const QString &shape) const
    {
        return shape + QLatin1Char('/')
               + QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromLocalFile(path()).toString()));
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPictureProviders)
#include "tst_pictureproviders.moc"

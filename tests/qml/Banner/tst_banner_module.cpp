// Nv.Banner as the program loads it: BannerModel is a type QML can name but
// not make, Banner.qml comes from the resources over a real model and warns
// nothing, and the built-in picture is one progressive 1272 x 216 JPEG under
// the three languages' names.

#include "common/LogCapture.h"
#include "qml/QmlEngineSetup.h"
#include "translations/Translator.h"
#include "ui/banner/BannerModel.h"
#include "ui/banner/BannerTestSupport.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

class TestBannerModule : public QObject
{
    Q_OBJECT

private slots:
    void modelIsNamedNotMade();
    void bannerLoadsFromTheResources();
    void builtInPicture();
};

void TestBannerModule::modelIsNamedNotMade()
{
    QQmlEngine engine;
    Tavrin::Qml::setUpEngine(engine);
    QQmlComponent made(&engine);
    made.setData("import Nv.Banner 1.0\nBannerModel {}\n", QUrl(QStringLiteral("qrc:/made.qml")));
    QVERIFY(made.isError());
    QVERIFY2(made.errorString().contains(QLatin1String("cannot be created")), qPrintable(made.errorString()));
    QQmlComponent named(&engine);
    named.setData("import QtQml\nimport Nv.Banner 1.0\nQtObject { property "
                  "BannerModel model: null }\n",
                  QUrl(QStringLiteral("qrc:/named.qml")));
    QVERIFY2(named.isReady(), qPrintable(named.errorString()));
}

void TestBannerModule::bannerLoadsFromTheResources()
{
    const auto translator = std::make_shared<Translator::Translator>([] { return QStringLiteral("en"); });
    translator->setLanguage(QStringLiteral("en"));
    Ui::Banner::BannerModel model(translator, std::make_unique<BannerTest::FakeBannerDataCache>());
    const LogCapture log;
    QQmlEngine engine;
    Tavrin::Qml::setUpEngine(engine);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Nv/Banner/qml/Banner.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> banner(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject *>(&model)}}));
    QVERIFY(banner);
    // The built-in banner at its own size.
    QTRY_COMPARE(banner->property("implicitWidth").toReal(), 1272.0);
    QCOMPARE(banner->property("implicitHeight").toReal(), 216.0);
    banner.reset();
    QCOMPARE(log.messages(QtWarningMsg) + log.messages(QtCriticalMsg), QStringList());
}

// One picture per language, alike but for its texts, which are that
// language's.
void TestBannerModule::builtInPicture()
{
    QImage english;
    for (const char *language : {"en", "de", "fr"}) {
        QFile file(QStringLiteral(":/qt/qml/Nv/Banner/assets/discord_%1.jpg").arg(QLatin1String(language)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage image = QImage::fromData(bytes, "JPEG");
        QCOMPARE(image.size(), QSize(1272, 216));
        QVERIFY(!image.hasAlphaChannel() && !image.isGrayscale());
        // A progressive frame (SOF2), no baseline one.
        QVERIFY(bytes.contains("\xFF\xC2") && !bytes.contains("\xFF\xC0"));
        if (english.isNull()) {
            english = image;
            continue;
        }
        // The mark and the bubble as in English, the title and the line not.
        const QRect mark(56, 36, 144, 144);
        const QRect bubble(1020, 62, 140, 84);
        const QRect texts(240, 46, 760, 102);
        int marksApart = 0;
        int textsApart = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint point(x, y);
                const QColor shown = image.pixelColor(point);
                const QColor drawn = english.pixelColor(point);
                const bool apart = std::abs(shown.red() - drawn.red()) + std::abs(shown.green() - drawn.green())
                                       + std::abs(shown.blue() - drawn.blue()) > 24;
                if ((mark.contains(point) || bubble.contains(point)) && apart)
                    ++marksApart;
                if (texts.contains(point) && apart)
                    ++textsApart;
            }
        }
        QCOMPARE(marksApart, 0);
        QVERIFY2(textsApart > 500, language);
    }
}

QTEST_MAIN(TestBannerModule)
#include "tst_banner_module.moc"

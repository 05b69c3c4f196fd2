#include "rendering/lighting/Canvas.h"
#include "rendering/lighting/ColorUtils.h"

#include <QtTest>

using Lightings::Canvas;

namespace {

// Colours compare as hexadecimal text so that a failure shows them readably.
QString hexOf(QRgb value)
{
    return QString::number(value, 16).rightJustified(8, QLatin1Char('0'));
}

QRgb argb(int a, int r, int g, int b)
{
    return qRgba(r, g, b, a);
}

QColor color(QRgb value)
{
    return QColor::fromRgba(value);
}

} // namespace

class TestLightingCanvas : public QObject
{
    Q_OBJECT

private slots:
    void emptyCanvases()
    {
        Canvas none;
        QVERIFY(none.compose().isEmpty());
        Canvas noLeds;
        noLeds.addLayer({});
        noLeds.addLayer({});
        QVERIFY(noLeds.compose().isEmpty());
    }

    // Layers as (top first) lists of colours per LED, and the composed,
    // premultiplied result.
    void composesLayers_data()
    {
        QTest::addColumn<QList<QList<uint>>>("layers");
        QTest::addColumn<QList<uint>>("expected");
        const uint red = argb(255, 255, 0, 0);
        const uint green = argb(255, 0, 255, 0);
        const uint halfRed = argb(128, 255, 0, 0);
        const uint halfWhite = argb(128, 255, 255, 255);
        const uint black = argb(255, 0, 0, 0);
        const uint grey = argb(255, 128, 128, 128);

        QTest::newRow("one opaque") << QList<QList<uint>> {{red}} << QList<uint> {red};
        QTest::newRow("one translucent, premultiplied")
            << QList<QList<uint>> {{halfRed}} << QList<uint> {argb(128, 128, 0, 0)};
        QTest::newRow("one transparent") << QList<QList<uint>> {{argb(0, 255, 255, 255)}} << QList<uint> {0};
        QTest::newRow("opaque top wins") << QList<QList<uint>> {{red, red}, {green, halfWhite}}
                                         << QList<uint> {red, red};
        QTest::newRow("transparent top shows the lower layer")
            << QList<QList<uint>> {{0, 0}, {green, halfRed}} << QList<uint> {green, argb(128, 128, 0, 0)};
        QTest::newRow("both transparent") << QList<QList<uint>> {{0}, {0}} << QList<uint> {0};
        // Darkened once: the same grey with or without black below.
        QTest::newRow("translucent over opaque black") << QList<QList<uint>> {{halfWhite}, {black}}
                                                       << QList<uint> {grey};
        QTest::newRow("translucent alone") << QList<QList<uint>> {{halfWhite}}
                                           << QList<uint> {argb(128, 128, 128, 128)};
        QTest::newRow("translucent over transparent") << QList<QList<uint>> {{halfWhite}, {0}}
                                                      << QList<uint> {argb(128, 128, 128, 128)};
        QTest::newRow("translucent over opaque green")
            << QList<QList<uint>> {{halfRed}, {green}} << QList<uint> {argb(255, 128, 127, 0)};
        const uint ab = Lightings::blendArgb(halfRed, argb(128, 0, 0, 255));
        QTest::newRow("three layers blend top down")
            << QList<QList<uint>> {{halfRed}, {argb(128, 0, 0, 255)}, {green}}
            << QList<uint> {qPremultiply(Lightings::blendArgb(ab, green))};
    }
    void composesLayers()
    {
        QFETCH(QList<QList<uint>>, layers);
        QFETCH(QList<uint>, expected);
        Canvas canvas;
        for (const QList<uint> &layer : layers) {
            QList<QColor> colors;
            for (const uint value : layer)
                colors.append(color(value));
            canvas.addLayer(colors);
        }
        const QList<QRgb> composed = canvas.compose();
        QCOMPARE(composed.size(), expected.size());
        for (qsizetype i = 0; i < composed.size(); ++i)
            QCOMPARE(hexOf(composed[i]), hexOf(QRgb(expected[i])));
        // A second compose returns the same.
        QCOMPARE(canvas.compose(), composed);
    }

    void mergedLayerStaysOnTop()
    {
        Canvas canvas;
        canvas.addLayer({color(0), color(argb(255, 0, 0, 255))});
        canvas.addLayer({color(0), color(0)});
        (void)canvas.compose();
        canvas.addLayer({color(argb(255, 255, 0, 0)), color(argb(255, 255, 0, 0))});
        QCOMPARE(canvas.compose(), (QList<QRgb> {argb(255, 255, 0, 0), argb(255, 0, 0, 255)}));
    }

    void setColorRepaintsTheNewestLayer()
    {
        Canvas canvas;
        canvas.addLayer({color(argb(255, 0, 255, 0)), color(0)});
        canvas.setColor(1, QColor(Qt::blue));
        QCOMPARE(canvas.compose(), (QList<QRgb> {argb(255, 0, 255, 0), argb(255, 0, 0, 255)}));
    }
};

QTEST_GUILESS_MAIN(TestLightingCanvas)

#include "tst_lightingcanvas.moc"

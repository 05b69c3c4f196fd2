#include "rendering/lighting/ColorUtils.h"

#include "common/DeathTest.h"

#include <QtTest>

#include <cmath>

using namespace Lightings;
using Dir = ParamsEnumNs::Direction;

Q_DECLARE_METATYPE(Lightings::ColorTransition)

namespace {

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases {
        {"byteAboveRange", [] { (void)toByte(255.5); }},
        {"byteBelowRange", [] { (void)toByte(-0.1); }},
        {"byteNotANumber", [] { (void)toByte(std::nan("")); }},
        {"angleOfClockwise", [] { (void)directionAngle(ParamsEnumNs::Clockwise); }},
        {"startOfUnknown", [] { (void)startPoint(QRect(0, 0, 10, 10), ParamsEnumNs::Unknown); }},
    };
    return cases;
}

QRgb argb(int a, int r, int g, int b)
{
    return qRgba(r, g, b, a);
}

} // namespace

class TestColorUtils : public QObject
{
    Q_OBJECT

private slots:
    void makeColorTransitionSpreadsEvenly()
    {
        const ColorTransition two = makeColorTransition({Qt::red, Qt::blue});
        QCOMPARE(two, (ColorTransition {{QColor(Qt::red), 0.0}, {QColor(Qt::blue), 1.0}}));
        const ColorTransition five = makeColorTransition({Qt::red, Qt::green, Qt::blue, Qt::white, Qt::black});
        QList<double> positions;
        for (const auto &point : five)
            positions.append(point.second);
        QCOMPARE(positions, (QList<double> {0, 0.25, 0.5, 0.75, 1}));
    }

    void colorAtPosition_data()
    {
        QTest::addColumn<ColorTransition>("transition");
        QTest::addColumn<double>("position");
        QTest::addColumn<QColor>("expected");
        const ColorTransition redBlue {{QColor(Qt::red), 0.0}, {QColor(Qt::blue), 1.0}};
        QTest::newRow("middle rounds halves up") << redBlue << 0.5 << QColor(128, 0, 128, 255);
        QTest::newRow("below first point") << redBlue << -0.3 << QColor(Qt::red);
        QTest::newRow("above last point") << redBlue << 1.7 << QColor(Qt::blue);
        QTest::newRow("on the first point") << redBlue << 0.0 << QColor(Qt::red);
        QTest::newRow("on the last point") << redBlue << 1.0 << QColor(Qt::blue);
        const ColorTransition shared {{QColor(Qt::red), 0.0},
                                      {QColor(Qt::green), 0.5},
                                      {QColor(Qt::blue), 0.5},
                                      {QColor(Qt::white), 1.0}};
        QTest::newRow("two points at one position: the last") << shared << 0.5 << QColor(Qt::blue);
        QTest::newRow("alpha is interpolated")
            << ColorTransition {{QColor(0, 0, 0, 0), 0.0}, {QColor(0, 0, 0, 255), 1.0}} << 0.25
            << QColor(0, 0, 0, 64);
        QTest::newRow("empty transition") << ColorTransition {} << 0.5 << QColor();
    }
    void colorAtPosition()
    {
        QFETCH(ColorTransition, transition);
        QFETCH(double, position);
        QFETCH(QColor, expected);
        const QColor actual = colorAt(transition, position);
        QCOMPARE(actual.isValid(), expected.isValid());
        QCOMPARE(actual.rgba(), expected.rgba());
    }

    void toByteRounds()
    {
        QCOMPARE(toByte(255.4), 255);
        QCOMPARE(toByte(0.5), 1);
        QCOMPARE(toByte(127.49), 127);
        QCOMPARE(toByte(0), 0);
    }

    void brokenInvariantsEndTheProcess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("byte above") << "byteAboveRange" << "Invalid byte 255.5";
        QTest::newRow("byte below") << "byteBelowRange" << "Invalid byte -0.1";
        QTest::newRow("byte nan") << "byteNotANumber" << "Invalid byte";
        QTest::newRow("angle") << "angleOfClockwise" << "Invalid direction 5";
        QTest::newRow("start point") << "startOfUnknown" << "Invalid direction 0";
    }
    void brokenInvariantsEndTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QString output;
        QVERIFY2(DeathTest::dies(name, message, &output), qPrintable(output));
    }

    void withBrightnessScalesValue()
    {
        const QColor half = withBrightness(QColor(Qt::red), 50);
        QCOMPARE(half.value(), 127);
        QCOMPARE(half.rgba(), argb(255, 127, 0, 0));
        const QColor off = withBrightness(QColor(255, 0, 0, 100), 0);
        QCOMPARE(off.rgba(), argb(100, 0, 0, 0));
        QCOMPARE(withBrightness(QColor(0, 0, 200, 7), 100).rgba(), QColor(0, 0, 200, 7).rgba());
    }

    void blendArgbLaysTopOverBottom_data()
    {
        QTest::addColumn<uint>("top");
        QTest::addColumn<uint>("bottom");
        QTest::addColumn<uint>("expected");
        QTest::newRow("opaque top wins") << uint(argb(255, 10, 20, 30)) << uint(argb(255, 200, 0, 0))
                                         << uint(argb(255, 10, 20, 30));
        QTest::newRow("transparent top shows bottom") << uint(0) << uint(argb(128, 200, 100, 50))
                                                      << uint(argb(128, 200, 100, 50));
        QTest::newRow("both transparent") << uint(0) << uint(0) << uint(0);
        QTest::newRow("half white over black") << uint(argb(128, 255, 255, 255)) << uint(argb(255, 0, 0, 0))
                                               << uint(argb(255, 128, 128, 128));
        QTest::newRow("half over half") << uint(argb(128, 255, 0, 0)) << uint(argb(128, 0, 0, 255))
                                        << uint(argb(192, 170, 0, 85));
    }
    void blendArgbLaysTopOverBottom()
    {
        QFETCH(uint, top);
        QFETCH(uint, bottom);
        QFETCH(uint, expected);
        QCOMPARE(blendArgb(top, bottom), QRgb(expected));
        QCOMPARE(blendColors(QColor::fromRgba(top), QColor::fromRgba(bottom)).rgba(), QRgb(expected));
    }

    void straightDirections_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<double>("degrees");
        QTest::newRow("up") << int(ParamsEnumNs::Up) << QPoint(50, 50) << 270.0;
        QTest::newRow("down") << int(ParamsEnumNs::Down) << QPoint(50, 0) << 90.0;
        QTest::newRow("left") << int(ParamsEnumNs::Left) << QPoint(100, 25) << 180.0;
        QTest::newRow("right") << int(ParamsEnumNs::Right) << QPoint(0, 25) << 0.0;
    }
    void straightDirections()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, start);
        QFETCH(double, degrees);
        QCOMPARE(startPoint(QRect(0, 0, 100, 50), Dir(direction)), start);
        QCOMPARE(directionAngle(Dir(direction)), toRadians(degrees));
    }

    void fractionAndDistance()
    {
        QCOMPARE(fraction(-0.25), 0.75);
        QCOMPARE(fraction(2.0), 0.0);
        QCOMPARE(fraction(3.5), 0.5);
        // Along the direction of travel, never negative.
        QCOMPARE(projectedDistance(QPoint(0, 25), QPoint(30, 0), directionAngle(ParamsEnumNs::Right)), 30.0);
        QVERIFY(std::abs(projectedDistance(QPoint(50, 50), QPoint(0, 10), directionAngle(ParamsEnumNs::Up)) - 40.0)
                < 1e-9);
        QVERIFY(std::abs(projectedDistance(QPoint(100, 0), QPoint(130, 0), directionAngle(ParamsEnumNs::Left)) - 30.0)
                < 1e-9);
    }
};

TAVRIN_TEST_MAIN_WITH_DEATH_CASES(TestColorUtils, deathCases)

#include "tst_colorutils.moc"

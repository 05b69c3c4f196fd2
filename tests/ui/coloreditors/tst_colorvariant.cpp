#include "ui/coloreditors/ColorVariant.h"

#include <QtTest>

#include <limits>

using Ui::ColorVariant;
using Ui::GradientPoint;

class TestColorVariant : public QObject
{
    Q_OBJECT

private slots:
    void pointEquality_data();
    void pointEquality();
    void variantEqualityCountsEverySlot();
    void text_data();
    void text();
    void debugForms();
    void colorTypeSet();
};

void TestColorVariant::pointEquality_data()
{
    QTest::addColumn<GradientPoint>("a");
    QTest::addColumn<GradientPoint>("b");
    QTest::addColumn<bool>("equal");
    const QColor red(Qt::red);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("0 and 1e-13") << GradientPoint(red, 0) << GradientPoint(red, 1e-13) << true;
    QTest::newRow("0 and 1e-11") << GradientPoint(red, 0) << GradientPoint(red, 1e-11) << false;
    QTest::newRow("0.5 and 0.5+1e-13") << GradientPoint(red, 0.5) << GradientPoint(red, 0.5 + 1e-13) << true;
    QTest::newRow("0.5 and 0.5000001") << GradientPoint(red, 0.5) << GradientPoint(red, 0.5000001) << false;
    QTest::newRow("alpha differs") << GradientPoint(QColor(255, 0, 0, 255), 0.5)
                                   << GradientPoint(QColor(255, 0, 0, 254), 0.5) << false;
    QTest::newRow("NaN and NaN") << GradientPoint(red, nan) << GradientPoint(red, nan) << false;
    QTest::newRow("NaN and 0") << GradientPoint(red, nan) << GradientPoint(red, 0) << false;
    QTest::newRow("defaults") << GradientPoint() << GradientPoint() << true;
}

void TestColorVariant::pointEquality()
{
    QFETCH(GradientPoint, a);
    QFETCH(GradientPoint, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    // Inside variants too, as the preset list compares stored colours.
    QCOMPARE(QVariant::fromValue(Ui::Gradient{a}) == QVariant::fromValue(Ui::Gradient{b}), equal);
}

void TestColorVariant::variantEqualityCountsEverySlot()
{
    const ColorVariant plain(QColor(Qt::red));
    ColorVariant leftover = plain;
    QCOMPARE(leftover, plain);
    leftover.setDualColor1(Qt::blue);
    QCOMPARE(leftover.type(), Ui::ColorType::SingleColor);
    QVERIFY(leftover != plain);
    ColorVariant withGradient = plain;
    withGradient.setGradient({GradientPoint(Qt::green, 0.25)});
    QVERIFY(withGradient != plain);
    ColorVariant retyped = plain;
    retyped.setType(Ui::ColorType::DualColor);
    QVERIFY(retyped != plain);
    QCOMPARE(retyped.singleColor(), QColor(Qt::red));
    ColorVariant outside = plain;
    outside.setType(Ui::ColorType::EnumType(3));
    QVERIFY(outside != plain);
    QCOMPARE(QVariant::fromValue(leftover) == QVariant::fromValue(plain), false);
}

void TestColorVariant::text_data()
{
    QTest::addColumn<ColorVariant>("variant");
    QTest::addColumn<QString>("text");
    const ColorVariant single(QColor(Qt::red));
    ColorVariant singleWithDual = single;
    singleWithDual.setDualColor1(Qt::blue);
    ColorVariant singleAsDual = single;
    singleAsDual.setType(Ui::ColorType::DualColor);
    ColorVariant outside = single;
    outside.setType(Ui::ColorType::EnumType(3));
    QTest::newRow("default") << ColorVariant() << "SingleColor{#000000}";
    QTest::newRow("single") << single << "SingleColor{#ff0000}";
    QTest::newRow("single, dual slot set") << singleWithDual << "SingleColor{#ff0000}";
    QTest::newRow("pair") << ColorVariant(std::pair<QColor, QColor>(Qt::red, Qt::blue)) << "DualColor{#ff0000;#0000ff}";
    QTest::newRow("single retyped dual") << singleAsDual << "DualColor{#000000;#000000}";
    QTest::newRow("gradient") << ColorVariant(Ui::Gradient{GradientPoint(Qt::red, 0), GradientPoint(Qt::blue, 1)})
                              << "Gradient[{t:0 #ff0000}; {t:1 #0000ff}]";
    QTest::newRow("one stop, a third") << ColorVariant(Ui::Gradient{GradientPoint(Qt::green, 1.0 / 3)})
                                       << "Gradient[{t:0.333333 #00ff00}]";
    QTest::newRow("empty gradient") << ColorVariant(Ui::Gradient{}) << "Gradient[]";
    QTest::newRow("type 3") << outside << "";
}

void TestColorVariant::text()
{
    QFETCH(ColorVariant, variant);
    QFETCH(QString, text);
    QCOMPARE(variant.toString(), text);
}

void TestColorVariant::debugForms()
{
    QString text;
    QDebug(&text) << GradientPoint(Qt::green, 0.25) << ColorVariant(QColor(Qt::red));
    QCOMPARE(text.trimmed(), QStringLiteral("GradientPoint(#00ff00;0.25) SingleColor{#ff0000}"));
    QCOMPARE(Ui::gradientToString({GradientPoint(Qt::green, 0.25)}), QStringLiteral("Gradient[{t:0.25 #00ff00}]"));
}

void TestColorVariant::colorTypeSet()
{
    const Ui::ColorTypeSet set = Ui::makeColorTypeSet();
    QVERIFY(set.isEmpty());
    QVERIFY(set.capacity() >= 3);
    const ColorVariant variant;
    QVERIFY(!variant.singleColor().isValid() && !variant.dualColor1().isValid() && !variant.dualColor2().isValid());
    QVERIFY(variant.gradient().isEmpty());
    QVERIFY(!GradientPoint().color.isValid());
}

QTEST_GUILESS_MAIN(TestColorVariant)
#include "tst_colorvariant.moc"

#include "SvgDescribe.h"

#include "rendering/svg/SvgPathData.h"

#include <QTest>

using namespace Ui::SvgUtils;

class TestSvgPathData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void refusesMalformed_data();
    void refusesMalformed();
    void arcRadiiEquality_data();
    void arcRadiiEquality();
    void commandsAreShared();
};

void TestSvgPathData::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QString>("expected");

    const QPointF none;
    QTest::newRow("empty") << "" << none << "";
    QTest::newRow("blank") << "   " << none << "";
    QTest::newRow("numbers only") << "1 2 3" << none << "";
    QTest::newRow("text before the first letter") << "  M1 2" << none << "M(1,2)";
    QTest::newRow("comma and blank") << "M1,2 3,4" << none << "M(1,2 3,4)";
    QTest::newRow("blanks around comma") << "M 1 , 2" << none << "M(1,2)";
    QTest::newRow("doubled and trailing commas") << "M,1,,2," << none << "M(1,2)";
    QTest::newRow("tabs and newlines") << "M\t1\n2\r\nL3 4" << none << "M(1,2) L(3,4)";
    QTest::newRow("negative") << "M10 -20" << none << "M(10,-20)";
    QTest::newRow("exponent") << "M1e2 5" << none << "M(100,5)";
    QTest::newRow("number forms") << "M+1.5 -.5 .25E1 3.e-1 0 1E+1" << none << "M(1.5,-0.5 2.5,0.3 0,10)";
    QTest::newRow("implicit lines after move") << "M 0 0 10 0 10 10" << none << "M(0,0 10,0 10,10)";
    QTest::newRow("relative and absolute") << "m 1 2 l 3 4 L 5 6" << none << "m(1,2) l(3,4) L(5,6)";
    QTest::newRow("horizontal relative") << "h 1 2 3" << none << "h(1 2 3)";
    QTest::newRow("horizontal absolute") << "H 1 2 3" << none << "H(1 2 3)";
    QTest::newRow("vertical") << "V 4 v 5" << none << "V(4) v(5)";
    QTest::newRow("two cubic groups") << "C 1 2 3 4 5 6 7 8 9 10 11 12" << none << "C(1,2;3,4;5,6 7,8;9,10;11,12)";
    QTest::newRow("smooth cubic") << "s 1 2 3 4" << none << "s(1,2;3,4)";
    QTest::newRow("quad") << "Q 1 2 3 4 5 6 7 8" << none << "Q(1,2;3,4 5,6;7,8)";
    QTest::newRow("smooth quad") << "T 1 2 3 4" << none << "T(1,2 3,4)";
    QTest::newRow("arc") << "A 10 10 0 0 1 50 50" << none << "A(10;10;0;0;1;50;50)";
    QTest::newRow("two arcs") << "a 5 5 30 1 0 1 2 5 5 0 0 0 3 4" << none << "a(5;5;30;1;0;1;2 5;5;0;0;0;3;4)";
    QTest::newRow("close ignores numbers") << "Z 5 5" << none << "Z";
    QTest::newRow("lower-case close") << "z" << none << "Z";
    QTest::newRow("letters without blanks") << "M0,0L10,0V10H0Z" << none << "M(0,0) L(10,0) V(10) H(0) Z";

    const QPointF offset(5, 7);
    QTest::newRow("offset moves points") << "M 0 0 L 10 0" << offset << "M(5,7) L(15,7)";
    QTest::newRow("offset horizontal") << "H 3" << offset << "H(8)";
    QTest::newRow("offset vertical") << "V 3" << offset << "V(10)";
    QTest::newRow("offset curves") << "C 0 0 1 1 2 2 S 1 1 2 2 Q 1 1 2 2" << offset
                                   << "C(5,7;6,8;7,9) S(6,8;7,9) Q(6,8;7,9)";
    QTest::newRow("offset arc end only") << "A 1 1 30 0 1 10 10" << offset << "A(1;1;30;0;1;15;17)";
    // Relative numbers are displacements; only the opening move is taken
    // from the origin and so carries the offset.
    QTest::newRow("offset opening relative move") << "m 1 1 2 2 l 3 3" << offset << "m(6,8 2,2) l(3,3)";
    QTest::newRow("offset later relative move") << "M 0 0 m 1 1" << offset << "M(5,7) m(1,1)";
}

void TestSvgPathData::parses()
{
    QFETCH(QString, text);
    QFETCH(QPointF, offset);
    QFETCH(QString, expected);
    QCOMPARE(SvgDescribe::describe(parsePathData(text, offset)), expected);
    QCOMPARE(pathDataError(text), std::nullopt);
}

void TestSvgPathData::refusesMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("token");

    QTest::newRow("sign does not separate") << "M10-20" << "wrong coords quantity 1" << "M10-20";
    QTest::newRow("odd count") << "M1 2 3" << "wrong coords quantity 3" << "M1 2 3";
    QTest::newRow("move alone") << "M" << "wrong coords quantity 0" << "M";
    QTest::newRow("move before close") << "MZ" << "wrong coords quantity 0" << "M";
    QTest::newRow("later command") << "M 0 0 L 1" << "wrong coords quantity 1" << "L 1";
    QTest::newRow("horizontal without value") << "H" << "wrong coords quantity 0" << "H";
    QTest::newRow("cubic short") << "C 1 2 3 4 5" << "wrong coords quantity 5" << "C 1 2 3 4 5";
    QTest::newRow("smooth cubic short") << "S 1 2 3" << "wrong coords quantity 3" << "S 1 2 3";
    QTest::newRow("arc short") << "A 1 1 0 0 1 5" << "wrong coords quantity 6" << "A 1 1 0 0 1 5";
    QTest::newRow("compact arc flags") << "A 10 10 0 01 50 50" << "wrong coords quantity 6" << "A 10 10 0 01 50 50";
    QTest::newRow("point not a number") << "L 1 x" << "can't convert coords 1 x to double" << "L 1 x";
    QTest::newRow("value not a number") << "V 1 y" << "can't convert coord y to double" << "V 1 y";
    QTest::newRow("curve not a number") << "Q 1 2 x 4" << "can't convert coord to double" << "Q 1 2 x 4";
    QTest::newRow("two decimal points") << "M 1.2.3 4" << "can't convert coords 1.2.3 4 to double" << "M 1.2.3 4";
    QTest::newRow("infinity") << "M inf 0" << "can't convert coords inf 0 to double" << "M inf 0";
    QTest::newRow("negative infinity") << "H -inf" << "can't convert coord -inf to double" << "H -inf";
    QTest::newRow("overflow") << "M 1e999 0" << "can't convert coords 1e999 0 to double" << "M 1e999 0";
    QTest::newRow("arc flag 2") << "A 10 10 0 2 1 50 50" << "can't parse params" << "A 10 10 0 2 1 50 50";
    QTest::newRow("arc flag text") << "A 10 10 0 0 1.0 50 50" << "can't parse params" << "A 10 10 0 0 1.0 50 50";
    QTest::newRow("arc number") << "A 10 10 0 0 1 x 50" << "can't parse params" << "A 10 10 0 0 1 x 50";
    QTest::newRow("arc radii differ") << "A 10 20 0 0 1 50 50" << "arc radii differ: 10 20" << "A 10 20 0 0 1 50 50";
}

void TestSvgPathData::refusesMalformed()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, token);
    try {
        (void)parsePathData(text, QPointF());
        QFAIL("parsed");
    } catch (const SvgPathDataError &error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.token(), token);
    }
    const std::optional<QString> error = pathDataError(text);
    QVERIFY(error);
    QVERIFY2(error->startsWith(message) && error->contains(token), qPrintable(*error));
}

void TestSvgPathData::arcRadiiEquality_data()
{
    QTest::addColumn<QString>("radii");
    QTest::addColumn<bool>("equal");
    QTest::newRow("1 and 1+1e-13") << "1 1.0000000000001" << true;
    QTest::newRow("0 and 1e-13") << "0 1e-13" << true;
    QTest::newRow("0 and 1e-11") << "0 1e-11" << false;
    QTest::newRow("1 and 1.001") << "1 1.001" << false;
}

void TestSvgPathData::arcRadiiEquality()
{
    QFETCH(QString, radii);
    QFETCH(bool, equal);
    QCOMPARE(!pathDataError("A " + radii + " 0 0 1 5 5").has_value(), equal);
}

void TestSvgPathData::commandsAreShared()
{
    SvgCommands first = parsePathData("M 1 2 L 3 4 Z", QPointF());
    const SvgCommands copy = first;
    const QString before = SvgDescribe::describe(copy);
    first.clear();
    QCOMPARE(SvgDescribe::describe(copy), before);
    QCOMPARE(copy.front().use_count(), 1);
}

QTEST_APPLESS_MAIN(TestSvgPathData)
#include "tst_svg_pathdata.moc"

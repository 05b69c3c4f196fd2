#include "SvgDescribe.h"
#include "SvgProbeCases.h"

#include "rendering/svg/PainterPathBuilder.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "rendering/svg/SvgPathData.h"

#include <QTest>

using namespace Ui::SvgUtils;

namespace {

// The path's elements as text: "M10,10 L20,20 C0,10;10,10;10,0".
QString elements(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString p = SvgDescribe::point(QPointF(e.x, e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement: parts << "M" + p; break;
        case QPainterPath::LineToElement: parts << "L" + p; break;
        case QPainterPath::CurveToElement: parts << "C" + p; break;
        case QPainterPath::CurveToDataElement: parts.last() += ";" + p; break;
        }
    }
    return parts.join(u' ');
}

} // namespace

class TestSvgPainterPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builds_data();
    void builds();
    void emptyLineClearsCurveControl();
    void polylineWithoutPointsAddsNothing();
    void probes_data();
    void probes();
    void helperWalk();
    void defaultHelper();
    void emptyPathIsEmptyShape();
    void boundsOfDrawnCurve();
    void hitTestEdges();
};

void TestSvgPainterPath::builds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("implicit lines") << "M 10 10 20 20 30 10" << "M10,10 L20,20 L30,10";
    QTest::newRow("relative move pairs") << "m 10 10 5 5" << "M10,10 L15,15";
    QTest::newRow("horizontal and vertical")
        << "M 1 2 H 5 v 3 h -1 V 0" << "M1,2 L5,2 L5,5 L4,5 L4,0";
    QTest::newRow("smooth cubic reflects") << "M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0"
                                           << "M0,0 C0,10;10,10;10,0 C10,-10;20,-10;20,0";
    QTest::newRow("smooth cubic after line") << "M 0 0 L 10 0 S 20 10 20 0" << "M0,0 L10,0 C10,0;20,10;20,0";
    QTest::newRow("smooth cubic after arc") << "M 0 0 A 5 5 0 0 1 10 0 S 20 10 20 0"
                                            << "C10,0;20,10;20,0";
    QTest::newRow("smooth cubic after quad") << "M 0 0 Q 5 10 10 0 S 20 10 20 0"
                                             << "M0,0 C3.33333333333,6.66666666667;6.66666666667,6.66666666667;10,0 "
                                                "C15,-10;20,10;20,0";
    QTest::newRow("smooth quad after cubic") << "M 0 0 C 0 10 10 10 10 0 T 20 0"
                                             << "M0,0 C0,10;10,10;10,0 C10,-6.66666666667;13.3333333333,-6.66666666667;20,0";
    QTest::newRow("relative cubic segments") << "M 10 10 c 1 1 2 2 3 3 1 1 2 2 3 3"
                                             << "M10,10 C11,11;12,12;13,13 C14,14;15,15;16,16";
    // The path continues from the closed subpath's start; so does the cursor.
    QTest::newRow("relative move after close") << "M 5 5 L 10 5 Z m 1 1" << "M5,5 L10,5 L5,5 M6,6";
    QTest::newRow("relative line after close") << "M 5 5 L 10 5 L 10 10 Z l 2 0" << "M5,5 L10,5 L10,10 L5,5 M5,5 L7,5";
    QTest::newRow("close after second move") << "M 0 0 L 5 0 M 10 10 L 15 10 Z l 1 1"
                                             << "M0,0 L5,0 M10,10 L15,10 L10,10 M10,10 L11,11";
}

void TestSvgPainterPath::builds()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString actual = elements(buildPainterPath(parsePathData(text, QPointF())));
    QVERIFY2(actual.endsWith(expected), qPrintable(actual));
}

void TestSvgPainterPath::emptyLineClearsCurveControl()
{
    auto cubic = std::make_shared<CubicToCommand>();
    cubic->params = {{{0, 10}, {10, 10}, {10, 0}}};
    auto smooth = std::make_shared<SmoothCubicToCommand>();
    smooth->params = {{{20, 10}, {20, 0}}};
    // An empty cubic keeps the control, an empty line clears it.
    const SvgCommands keeps{cubic, std::make_shared<CubicToCommand>(), smooth};
    QVERIFY(elements(buildPainterPath(keeps)).endsWith("C10,-10;20,10;20,0"));
    const SvgCommands clears{cubic, std::make_shared<LineToCommand>(), smooth};
    QVERIFY(elements(buildPainterPath(clears)).endsWith("C10,0;20,10;20,0"));
}

void TestSvgPainterPath::polylineWithoutPointsAddsNothing()
{
    QVERIFY(toPainterPath(SvgPolyline{}).isEmpty());
    QVERIFY(toPainterPath(SvgPolygon{}).isEmpty());
    const QList<QPointF> points{{0, 0}, {4, 0}, {4, 4}};
    QCOMPARE(elements(toPainterPath(SvgPolyline{points})), elements(toPainterPath(SvgPolygon{points})));
    QCOMPARE(elements(toPainterPath(SvgPolyline{points})), QStringLiteral("M0,0 L4,0 L4,4"));
}

void TestSvgPainterPath::probes_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < SvgProbes::cases().size(); ++i)
        QTest::newRow(SvgProbes::cases()[i].name) << i;
}

void TestSvgPainterPath::probes()
{
    QFETCH(int, index);
    const SvgProbes::Case &c = SvgProbes::cases()[index];
    const SvgPainterHelper helper(c.geometry);
    for (const SvgProbes::Probe &probe : c.probes)
        QVERIFY2(helper.containsPoint(probe.point) == probe.inside, qPrintable(SvgDescribe::point(probe.point)));
}

void TestSvgPainterPath::helperWalk()
{
    SvgPainterHelper helper(SvgCircle{{3, 4}, 5});
    QVERIFY(helper.hasNextCommand());
    const SvgParameters first = helper.getNextCommandParameters();
    QCOMPARE(first.commandType, SvgPainterCommand::AddCircle);
    QVERIFY(!helper.hasNextCommand());
    helper.reset();
    QVERIFY(helper.hasNextCommand());
    QCOMPARE(helper.getNextCommandParameters().center, first.center);

    SvgPainterHelper path(SvgPath{{}, "M 0 0 L 5 0 Z"});
    QStringList types;
    while (path.hasNextCommand())
        types << QVariant::fromValue(path.getNextCommandParameters().commandType).toString();
    QCOMPARE(types, (QStringList{"MoveTo", "LineTo", "CloseSubpath"}));
}

void TestSvgPainterPath::defaultHelper()
{
    SvgPainterHelper helper;
    QCOMPARE(helper.boundingRect(), QRectF(0, 0, 0, 0));
    QVERIFY(!helper.hasNextCommand());
    QVERIFY(!helper.containsPoint(QPointF(0, 0)));
    const ArcToCommandParams arc{10, 10, 0, false, true, 10, 10};
    const SvgPainterHelper other(SvgCircle{{0, 0}, 1});
    QCOMPARE(helper.toQtCompatibleArcToParams(arc, {}, false), other.toQtCompatibleArcToParams(arc, {}, false));
}

void TestSvgPainterPath::emptyPathIsEmptyShape()
{
    for (const char *text : {"", "   ", "1 2 3"}) {
        SvgPainterHelper helper(SvgPath{{}, QString::fromLatin1(text)});
        QVERIFY(!helper.hasNextCommand());
        QCOMPARE(helper.boundingRect(), QRectF());
        QVERIFY(!helper.containsPoint(QPointF()));
    }
}

void TestSvgPainterPath::boundsOfDrawnCurve()
{
    // Control points far above; the curve itself reaches y = -75.
    const SvgPainterHelper helper(SvgPath{{}, "M 0 0 C 0 -100 10 -100 10 0"});
    QCOMPARE(helper.boundingRect(), QRectF(0, -75, 10, 75));
}

void TestSvgPainterPath::hitTestEdges()
{
    const SvgPainterHelper triangle(SvgPolygon{{{0, 0}, {10, 0}, {0, 10}}});
    QVERIFY(!triangle.containsPoint(QPointF(10, 10))); // bounding corner, outside the shape
    QVERIFY(triangle.containsPoint(QPointF(2, 2)));
    const SvgPainterHelper line(SvgLine{{0, 5}, {10, 5}});
    QVERIFY(!line.containsPoint(QPointF(0, 5)));
    QVERIFY(!line.containsPoint(QPointF(5, 5)));
    QVERIFY(!line.containsPoint(QPointF(10, 5)));
}

QTEST_APPLESS_MAIN(TestSvgPainterPath)
#include "tst_svg_painterpath.moc"

#include "SvgDescribe.h"

#include "rendering/svg/SvgGeometry.h"
#include "rendering/svg/SvgParameters.h"
#include "rendering/svg/SvgParametersGetter.h"

#include <QMetaType>
#include <QSequentialIterable>
#include <QTest>

#include <cmath>

using namespace Ui::SvgUtils;

Q_DECLARE_METATYPE(Ui::SvgUtils::SvgGeometry)

class TestSvgModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arcConversion_data();
    void arcConversion();
    void impossibleArcIsNotANumber();
    void defaults();
    void metaTypes();
    void getterFillsItsCommandOnly_data();
    void getterFillsItsCommandOnly();
    void geometryCommands_data();
    void geometryCommands();
    void translate_data();
    void translate();
    void malformedPathDrawsNothing();
};

void TestSvgModel::arcConversion_data()
{
    QTest::addColumn<ArcToCommandParams>("arc");
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<QPointF>("end");

    const auto arc = [](double r, double x, double y, bool large, bool clockwise, double angle = 0) {
        return ArcToCommandParams{r, r, angle, large, clockwise, x, y};
    };
    QTest::newRow("quarter clockwise") << arc(10, 10, 10, false, true) << QPointF() << false << QPointF(0, 10) << 90.0
                                       << -90.0 << QPointF(10, 10);
    QTest::newRow("large clockwise") << arc(10, 10, 10, true, true) << QPointF() << false << QPointF(10, 0) << 180.0
                                     << -270.0 << QPointF(10, 10);
    QTest::newRow("neither flag") << arc(10, 10, 10, false, false) << QPointF() << false << QPointF(10, 0) << 180.0
                                  << 90.0 << QPointF(10, 10);
    QTest::newRow("relative") << arc(10, 10, 10, false, true) << QPointF(5, 5) << true << QPointF(5, 15) << 90.0
                              << -90.0 << QPointF(15, 15);
    QTest::newRow("half circle") << arc(5, 10, 0, false, true) << QPointF() << false << QPointF(5, 0) << 180.0
                                 << -180.0 << QPointF(10, 0);
    // A circle turned about its centre is the same circle: the rotation must
    // not turn the drawn arc.
    QTest::newRow("rotated half circle") << arc(5, 10, 0, false, true, 30) << QPointF() << false << QPointF(5, 0)
                                         << 180.0 << -180.0 << QPointF(10, 0);
    QTest::newRow("rotated quarter") << arc(10, 10, 10, false, true, 45) << QPointF() << false << QPointF(0, 10)
                                     << 90.0 << -90.0 << QPointF(10, 10);
}

void TestSvgModel::arcConversion()
{
    QFETCH(ArcToCommandParams, arc);
    QFETCH(QPointF, cursor);
    QFETCH(bool, relative);
    const QtCompatibleArcToCommandParams q = toQtCompatibleArcToParams(arc, cursor, relative);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    QFETCH(QPointF, center);
    QVERIFY2(near(q.center.x(), center.x()) && near(q.center.y(), center.y()),
             qPrintable(SvgDescribe::point(q.center)));
    QFETCH(double, startAngle);
    QFETCH(double, sweep);
    // Angles are equal modulo a full turn.
    QVERIFY2(near(std::remainder(q.startAngle - startAngle, 360.0), 0), qPrintable(QString::number(q.startAngle)));
    QVERIFY2(near(q.sweepLength, sweep), qPrintable(QString::number(q.sweepLength)));
    QFETCH(QPointF, end);
    QCOMPARE(q.endPoint, end);
    QCOMPARE(q.radiusX, arc.xRadius);
    QCOMPARE(q.radiusY, arc.yRadius);
}

void TestSvgModel::impossibleArcIsNotANumber()
{
    const QtCompatibleArcToCommandParams q = toQtCompatibleArcToParams({1, 1, 0, false, false, 10, 0}, QPointF(), false);
    QVERIFY(std::isnan(q.center.x()) && std::isnan(q.startAngle) && std::isnan(q.sweepLength));
    QCOMPARE(q.radiusX, 1.0);
    QCOMPARE(q.endPoint, QPointF(10, 0));
}

void TestSvgModel::defaults()
{
    const SvgParameters p;
    QCOMPARE(p.commandType, SvgPainterCommand::Invalid);
    QCOMPARE(p.size, QSizeF(-1, -1));
    QVERIFY(p.points.isEmpty() && p.polyPoints.isEmpty() && p.arcToParams.isEmpty());
    QCOMPARE(AddRoundedRectCommand().size, QSizeF(-1, -1));
    QVERIFY(std::holds_alternative<std::monostate>(SvgGeometry()));
    QCOMPARE(std::get<SvgRect>(SvgGeometry(SvgRect())).size, QSizeF(-1, -1));
    QCOMPARE(int(SvgPainterCommand::ArcTo), 7);
    QCOMPARE(int(SvgPainterCommand::VerticalLineTo), 16);
}

void TestSvgModel::metaTypes()
{
    registerSvgMetaTypes();
    for (const char *name : {"Ui::SvgUtils::CubicToCommandParams", "Ui::SvgUtils::SmoothCubicToCommandParams",
                             "Ui::SvgUtils::QuadToCommandParams", "Ui::SvgUtils::ArcToCommandParams",
                             "Ui::SvgUtils::QtCompatibleArcToCommandParams", "Ui::SvgUtils::SvgParameters",
                             "Ui::SvgUtils::SvgPainterCommand::EnumType"})
        QVERIFY2(QMetaType::fromName(name).isValid(), name);
    // Printed by name in debug output, converted to and from int.
    QCOMPARE(QVariant::fromValue(SvgPainterCommand::CubicTo).toString(), QStringLiteral("CubicTo"));
    QCOMPARE(QVariant(9).value<SvgCommandType>(), SvgPainterCommand::CubicTo);
    QVERIFY(QMetaType::canConvert(QMetaType::fromType<QList<ArcToCommandParams>>(),
                                  QMetaType::fromType<QSequentialIterable>()));
}

void TestSvgModel::getterFillsItsCommandOnly_data()
{
    QTest::addColumn<std::shared_ptr<AbstractSvgCommand>>("command");
    QTest::addColumn<int>("type");

    auto circle = std::make_shared<AddCircleCommand>();
    circle->center = {3, 4};
    circle->radius = 5;
    QTest::newRow("circle") << std::shared_ptr<AbstractSvgCommand>(circle) << int(SvgPainterCommand::AddCircle);
    auto close = std::make_shared<CloseSubpathCommand>();
    close->coordsAreRelative = true; // even so, a close reports false
    QTest::newRow("close") << std::shared_ptr<AbstractSvgCommand>(close) << int(SvgPainterCommand::CloseSubpath);
    auto quad = std::make_shared<SmoothQuadToCommand>();
    quad->points = {{1, 2}, {3, 4}};
    quad->coordsAreRelative = true;
    QTest::newRow("smooth quad") << std::shared_ptr<AbstractSvgCommand>(quad) << int(SvgPainterCommand::SmoothQuadTo);
    auto vertical = std::make_shared<VerticalLineToCommand>();
    vertical->coords = {1, 2};
    QTest::newRow("vertical") << std::shared_ptr<AbstractSvgCommand>(vertical) << int(SvgPainterCommand::VerticalLineTo);
    auto horizontal = std::make_shared<HorizontalLineToCommand>();
    horizontal->coords = {1, 2};
    QTest::newRow("horizontal") << std::shared_ptr<AbstractSvgCommand>(horizontal)
                                << int(SvgPainterCommand::HorizontalLineTo);
}

void TestSvgModel::getterFillsItsCommandOnly()
{
    QFETCH(std::shared_ptr<AbstractSvgCommand>, command);
    QFETCH(int, type);
    SvgParametersGetter getter;
    command->accept(getter);
    const SvgParameters p = getter.parameters();
    QCOMPARE(int(p.commandType), type);
    const bool isClose = type == SvgPainterCommand::CloseSubpath;
    QCOMPARE(p.coordsAreRelative, isClose ? false : command->coordsAreRelative);

    // Fields of other kinds keep their defaults.
    SvgParameters expected;
    expected.commandType = p.commandType;
    expected.coordsAreRelative = p.coordsAreRelative;
    switch (type) {
    case SvgPainterCommand::AddCircle:
        QCOMPARE(p.center, QPointF(3, 4));
        QCOMPARE(p.ellipseRadiusX, 5.0);
        QCOMPARE(p.ellipseRadiusY, 5.0);
        expected.center = p.center;
        expected.ellipseRadiusX = expected.ellipseRadiusY = 5;
        break;
    case SvgPainterCommand::SmoothQuadTo:
        QCOMPARE(p.points, (QList<QPointF>{{1, 2}, {3, 4}}));
        expected.points = p.points;
        break;
    case SvgPainterCommand::VerticalLineTo:
    case SvgPainterCommand::HorizontalLineTo:
        QCOMPARE(p.coords, (QList<qreal>{1, 2}));
        expected.coords = p.coords;
        break;
    }
    const QMetaObject &meta = SvgParameters::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY2(property.readOnGadget(&p) == property.readOnGadget(&expected), property.name());
    }
}

void TestSvgModel::geometryCommands_data()
{
    QTest::addColumn<SvgGeometry>("geometry");
    QTest::addColumn<int>("type");

    QTest::newRow("rect") << SvgGeometry(SvgRect{{1, 2}, {3, 4}, 1, 2}) << int(SvgPainterCommand::AddRoundedRect);
    QTest::newRow("circle") << SvgGeometry(SvgCircle{{10, 10}, 5}) << int(SvgPainterCommand::AddCircle);
    QTest::newRow("ellipse") << SvgGeometry(SvgEllipse{{1, 2}, 3, 4}) << int(SvgPainterCommand::AddEllipse);
    QTest::newRow("line") << SvgGeometry(SvgLine{{1, 2}, {3, 4}}) << int(SvgPainterCommand::AddLine);
    QTest::newRow("polygon") << SvgGeometry(SvgPolygon{{{1, 2}, {3, 4}}}) << int(SvgPainterCommand::AddPolygon);
    QTest::newRow("polyline") << SvgGeometry(SvgPolyline{{{1, 2}}}) << int(SvgPainterCommand::AddPolyline);
}

void TestSvgModel::geometryCommands()
{
    QFETCH(SvgGeometry, geometry);
    QFETCH(int, type);
    const SvgCommands commands = toSvgCommands(geometry);
    QCOMPARE(commands.size(), 1);
    QVERIFY(!commands.front()->coordsAreRelative);
    SvgParametersGetter getter;
    commands.front()->accept(getter);
    const SvgParameters p = getter.parameters();
    QCOMPARE(int(p.commandType), type);
    // Every field arrives as it was.
    std::visit(
        [&](const auto &g) {
            using T = std::decay_t<decltype(g)>;
            if constexpr (std::is_same_v<T, SvgRect>) {
                QCOMPARE(p.topLeft, g.topLeft);
                QCOMPARE(p.size, g.size);
                QCOMPARE(p.rectRadiusX, g.radiusX);
                QCOMPARE(p.rectRadiusY, g.radiusY);
            } else if constexpr (std::is_same_v<T, SvgCircle>) {
                QCOMPARE(p.center, g.center);
                QCOMPARE(p.ellipseRadiusX, g.radius);
            } else if constexpr (std::is_same_v<T, SvgEllipse>) {
                QCOMPARE(p.center, g.center);
                QCOMPARE(p.ellipseRadiusY, g.radiusY);
            } else if constexpr (std::is_same_v<T, SvgLine>) {
                QCOMPARE(p.start, g.start);
                QCOMPARE(p.end, g.end);
            } else if constexpr (std::is_same_v<T, SvgPolygon> || std::is_same_v<T, SvgPolyline>) {
                QCOMPARE(p.polyPoints, g.points);
            }
        },
        geometry);
}

void TestSvgModel::translate_data()
{
    QTest::addColumn<SvgGeometry>("geometry");
    QTest::addColumn<SvgGeometry>("expected");
    const QPointF by(3, 4);
    QTest::newRow("empty") << SvgGeometry() << SvgGeometry();
    QTest::newRow("rect keeps size and radii") << SvgGeometry(SvgRect{{1, 1}, {5, 6}, 2, 3})
                                               << SvgGeometry(SvgRect{{4, 5}, {5, 6}, 2, 3});
    QTest::newRow("circle") << SvgGeometry(SvgCircle{{1, 1}, 2}) << SvgGeometry(SvgCircle{{4, 5}, 2});
    QTest::newRow("ellipse") << SvgGeometry(SvgEllipse{{1, 1}, 2, 3}) << SvgGeometry(SvgEllipse{{4, 5}, 2, 3});
    QTest::newRow("line") << SvgGeometry(SvgLine{{0, 0}, {1, 1}}) << SvgGeometry(SvgLine{{3, 4}, {4, 5}});
    QTest::newRow("empty polygon") << SvgGeometry(SvgPolygon{}) << SvgGeometry(SvgPolygon{});
    QTest::newRow("polyline") << SvgGeometry(SvgPolyline{{{0, 0}, {1, 0}}})
                              << SvgGeometry(SvgPolyline{{{3, 4}, {4, 4}}});
    QTest::newRow("path twice") << SvgGeometry(SvgPath{{3, 4}, "M 0 0"}) << SvgGeometry(SvgPath{{6, 8}, "M 0 0"});
}

void TestSvgModel::translate()
{
    QFETCH(SvgGeometry, geometry);
    QFETCH(SvgGeometry, expected);
    Ui::SvgUtils::translate(geometry, QPointF(3, 4));
    // The path row starts moved once already.
    QCOMPARE(geometry.index(), expected.index());
    QCOMPARE(SvgDescribe::describe(toSvgCommands(geometry)), SvgDescribe::describe(toSvgCommands(expected)));
    if (const auto *path = std::get_if<SvgPath>(&geometry)) {
        QCOMPARE(path->commands, QStringLiteral("M 0 0"));
        QCOMPARE(path->offset, QPointF(6, 8));
        QCOMPARE(SvgDescribe::describe(toSvgCommands(geometry)), QStringLiteral("M(6,8)"));
    }
}

void TestSvgModel::malformedPathDrawsNothing()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Path data not drawn: wrong coords quantity 1"));
    QVERIFY(toSvgCommands(SvgPath{{}, "M 1"}).isEmpty());
    QVERIFY(toSvgCommands(SvgPath{{}, ""}).isEmpty());
    QVERIFY(toSvgCommands(SvgGeometry()).isEmpty());
}

QTEST_APPLESS_MAIN(TestSvgModel)
#include "tst_svg_model.moc"

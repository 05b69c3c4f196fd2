#include "ui/coloreditors/GradientModel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using Ui::Gradient;
using Ui::GradientModel;
using Ui::GradientPoint;

namespace {

const QColor red(0xFF, 0, 0);
const QColor blue(0, 0, 0xFF);

// Indexes of rows that are gone, as a stale one reaches the model.
class OpenGradientModel : public GradientModel
{
public:
    using GradientModel::createIndex;
};

// A model under the tester, with spies on its resets, cell changes and
// gradient notifications.
struct Fixture
{
    explicit Fixture(const Gradient &gradient)
    {
        model.setGradient(gradient);
        resets.clear();
        cells.clear();
        changes.clear();
    }

    OpenGradientModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy resets{&model, &GradientModel::modelReset};
    QSignalSpy cells{&model, &GradientModel::dataChanged};
    QSignalSpy changes{&model, &GradientModel::gradientChanged};
};

} // namespace

class TestGradientModel : public QObject
{
    Q_OBJECT

private slots:
    void addPoint_data();
    void addPoint();
    void setCell_data();
    void setCell();
    void writeGradient_data();
    void writeGradient();
    void deletePoint();
    void rowsOutsideTheList();
};

void TestGradientModel::addPoint_data()
{
    QTest::addColumn<Gradient>("gradient");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("color");
    const Gradient two{GradientPoint(red, 0), GradientPoint(blue, 1)};
    const Gradient three{GradientPoint(red, 0), GradientPoint(QColor(0, 0xFF, 0), 0.5), GradientPoint(blue, 1)};
    // row -1: nothing added.
    QTest::newRow("0.25 between red and blue") << two << 0.25 << 1 << QColor(191, 0, 63);
    QTest::newRow("0.75 of three") << three << 0.75 << 2 << QColor(0, 127, 127);
    QTest::newRow("at the start") << two << 0.0 << -1 << QColor();
    QTest::newRow("at the end") << two << 1.0 << -1 << QColor();
    QTest::newRow("before the start") << two << -0.1 << -1 << QColor();
    QTest::newRow("after the end") << two << 1.5 << -1 << QColor();
    QTest::newRow("a stop's own time") << three << 0.5 << -1 << QColor();
    QTest::newRow("one stop") << Gradient{GradientPoint(red, 0)} << 0.5 << -1 << QColor();
    QTest::newRow("no stop") << Gradient{} << 0.5 << -1 << QColor();
}

void TestGradientModel::addPoint()
{
    QFETCH(Gradient, gradient);
    QFETCH(double, time);
    QFETCH(int, row);
    QFETCH(QColor, color);
    Fixture fixture(gradient);
    fixture.model.addPoint(time);
    if (row < 0) {
        QCOMPARE(fixture.model.gradient(), gradient);
        QCOMPARE(fixture.resets.size(), 0);
        QCOMPARE(fixture.changes.size(), 0);
        return;
    }
    QCOMPARE(fixture.model.rowCount(), gradient.size() + 1);
    QCOMPARE(fixture.resets.size(), 1);
    QCOMPARE(fixture.changes.size(), 1);
    const QModelIndex index = fixture.model.index(row);
    QCOMPARE(index.data(GradientModel::ColorRole).value<QColor>(), color);
    QCOMPARE(index.data(GradientModel::TimeRole).toDouble(), time);
    // The same time again lands on the new stop.
    fixture.model.addPoint(time);
    QCOMPARE(fixture.model.rowCount(), gradient.size() + 1);
    QCOMPARE(fixture.resets.size(), 1);
}

void TestGradientModel::setCell_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("changes");
    QTest::newRow("own colour") << int(GradientModel::ColorRole) << QVariant(red) << true << false;
    QTest::newRow("time 1e-13 off") << int(GradientModel::TimeRole) << QVariant(1e-13) << true << false;
    QTest::newRow("new colour") << int(GradientModel::ColorRole) << QVariant(QColor(0, 0xFF, 0)) << true << true;
    QTest::newRow("colour name") << int(GradientModel::ColorRole) << QVariant(QStringLiteral("#00ff00")) << true
                                 << true;
    // Stored as given: the rows keep their order.
    QTest::newRow("time past the next stop") << int(GradientModel::TimeRole) << QVariant(1.5) << true << true;
    QTest::newRow("role 259") << 259 << QVariant(0.5) << false << false;
}

void TestGradientModel::setCell()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(bool, changes);
    const Gradient gradient{GradientPoint(red, 0), GradientPoint(blue, 1)};
    Fixture fixture(gradient);
    const QModelIndex first = fixture.model.index(0);
    QCOMPARE(fixture.model.setData(first, value, role), result);
    QCOMPARE(fixture.resets.size(), 0);
    QCOMPARE(fixture.changes.size(), changes ? 1 : 0);
    QCOMPARE(fixture.cells.size(), changes ? 1 : 0);
    if (!changes) {
        QCOMPARE(fixture.model.gradient(), gradient);
        return;
    }
    QCOMPARE(fixture.cells.at(0).at(0).value<QModelIndex>(), first);
    QCOMPARE(fixture.cells.at(0).at(2).value<QList<int>>(), QList<int>{role});
    QCOMPARE(fixture.model.data(first, role).toString(), value.toString());
    QCOMPARE(fixture.model.index(1).data(GradientModel::TimeRole).toDouble(), 1.0);
}

void TestGradientModel::writeGradient_data()
{
    QTest::addColumn<Gradient>("written");
    QTest::addColumn<bool>("resets");
    const Gradient current{GradientPoint(red, 0), GradientPoint(blue, 0.5)};
    QTest::newRow("equal") << current << false;
    QTest::newRow("time 1e-14 off") << Gradient{GradientPoint(red, 0), GradientPoint(blue, 0.5 + 1e-14)} << false;
    QTest::newRow("one stop more") << (Gradient(current) << GradientPoint(red, 1)) << true;
    QTest::newRow("other colour") << Gradient{GradientPoint(red, 0), GradientPoint(red, 0.5)} << true;
    QTest::newRow("empty") << Gradient{} << true;
}

void TestGradientModel::writeGradient()
{
    QFETCH(Gradient, written);
    QFETCH(bool, resets);
    Fixture fixture(Gradient{GradientPoint(red, 0), GradientPoint(blue, 0.5)});
    fixture.model.setGradient(fixture.model.gradient());
    QCOMPARE(fixture.resets.size(), 0);
    fixture.model.setGradient(written);
    QCOMPARE(fixture.resets.size(), resets ? 1 : 0);
    QCOMPARE(fixture.changes.size(), resets ? 1 : 0);
    QCOMPARE(fixture.model.rowCount(), written.size());
}

void TestGradientModel::deletePoint()
{
    const GradientPoint first(red, 0), middle(QColor(0, 0xFF, 0), 0.5), last(blue, 1);
    Fixture fixture(Gradient{first, middle, last});
    fixture.model.deletePoint(1);
    QCOMPARE(fixture.model.gradient(), (Gradient{first, last}));
    QCOMPARE(fixture.resets.size(), 1);
    QCOMPARE(fixture.changes.size(), 1);
    fixture.model.deletePoint(0);
    QCOMPARE(fixture.model.gradient(), Gradient{last});
}

// QML may name a row that is gone: a warning each, nothing changes.
void TestGradientModel::rowsOutsideTheList()
{
    const Gradient gradient{GradientPoint(red, 0), GradientPoint(blue, 1)};
    Fixture fixture(gradient);
    OpenGradientModel &model = fixture.model;
    const QModelIndex outside = model.index(0).siblingAtRow(2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No stop at row 2 to read"));
    QVERIFY(!model.data(model.createIndex(2, 0), GradientModel::ColorRole).isValid());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No stop at row -1 to write"));
    QVERIFY(!model.setData(outside, QVariant(0.5), GradientModel::TimeRole));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No stop at row 5 to delete"));
    model.deletePoint(5);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No stop at row -1 to delete"));
    model.deletePoint(-1);
    QCOMPARE(model.gradient(), gradient);
    QCOMPARE(fixture.resets.size() + fixture.changes.size() + fixture.cells.size(), 0);
}

QTEST_GUILESS_MAIN(TestGradientModel)
#include "tst_gradientmodel.moc"

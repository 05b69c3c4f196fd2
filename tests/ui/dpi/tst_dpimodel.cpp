#include "ui/dpi/DpiBench.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

using namespace Profiles;
using Ui::Dpi::DpiModel;

namespace {

struct Bench : DpiTest::DpiBench
{
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

QList<int> rolesOf(const QList<QVariant> &arguments)
{
    return arguments.at(2).value<QList<int>>();
}

} // namespace

class TestDpiModel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDefaultLevels()
    {
        Bench bench;
        const auto apc = bench.controller(bench.mouse);
        bench.model.setProfileController(apc);

        QCOMPARE(bench.model.rowCount(), 5);
        QCOMPARE(bench.model.lastEnabledLevelLeft(), false);
        const QList<int> values{400, 800, 1200, 2000, 30000};
        const QStringList colors{"#2461ff", "#16a163", "#ee7f00", "#7c3eff", "#ffffff"};
        for (int row = 0; row < 5; ++row) {
            const QModelIndex index = bench.model.index(row);
            QCOMPARE(index.data(DpiModel::LevelValueRole).toInt(), values.at(row));
            QCOMPARE(index.data(DpiModel::LevelNameRole).toString(), QStringLiteral("Level %1").arg(row + 1));
            QCOMPARE(index.data(DpiModel::LevelColorRole).value<QColor>().name(), colors.at(row));
            QCOMPARE(index.data(DpiModel::LevelEnabledRole).toBool(), true);
            QCOMPARE(index.data(DpiModel::LevelSelectedRole).toBool(), row == 0);
            QCOMPARE(index.data(DpiModel::MinLevelValueRole).toInt(), 100);
            QCOMPARE(index.data(DpiModel::MaxLevelValueRole).toInt(), 30000);
            QCOMPARE(index.data(DpiModel::LevelValueStepRole).toInt(), 50);
        }
        QCOMPARE(bench.model.roleNames().size(), 8);
        QCOMPARE(bench.model.roleNames().value(DpiModel::LevelValueRole), QByteArray("levelValue"));
        QCOMPARE(bench.model.roleNames().value(DpiModel::LevelSelectedRole), QByteArray("levelSelected"));

        // The same controller again reads nothing anew.
        QSignalSpy reset(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.setProfileController(apc);
        QCOMPARE(reset.count(), 0);
    }

    void writesValuesSnappedByTheProfile_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("stored");
        QTest::newRow("1234") << 1234 << 1250;
        QTest::newRow("1225 half up") << 1225 << 1250;
        QTest::newRow("1224") << 1224 << 1200;
        QTest::newRow("20 below the range") << 20 << 100;
        QTest::newRow("40000 above the range") << 40000 << 30000;
        QTest::newRow("1210 on 1200") << 1210 << 1200;
    }
    void writesValuesSnappedByTheProfile()
    {
        QFETCH(int, written);
        QFETCH(int, stored);
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QVERIFY(bench.model.setData(bench.model.index(1), 1200, DpiModel::LevelValueRole));

        QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&bench.model, &QAbstractItemModel::modelReset);
        QVERIFY(bench.model.setData(bench.model.index(1), written, DpiModel::LevelValueRole));
        QCOMPARE(bench.model.index(1).data(DpiModel::LevelValueRole).toInt(), stored);
        QCOMPARE(bench.sub(bench.first)->dpiConfig().at(1).value, stored);
        QCOMPARE(reset.count(), 0);
        if (stored == 1200) {
            QCOMPARE(changed.count(), 0);
        } else {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
            QCOMPARE(rolesOf(changed.at(0)), QList<int>{DpiModel::LevelValueRole});
        }
    }

    void lastEnabledLevelFollowsTheCount()
    {
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QSignalSpy left(&bench.model, &DpiModel::lastEnabledLevelLeftChanged);
        for (int row = 4; row >= 2; --row)
            QVERIFY(bench.model.setData(bench.model.index(row), false, DpiModel::LevelEnabledRole));
        QCOMPARE(left.count(), 0);

        // Two enabled → one: the flag and one notification.
        QVERIFY(bench.model.setData(bench.model.index(1), false, DpiModel::LevelEnabledRole));
        QCOMPARE(bench.model.lastEnabledLevelLeft(), true);
        QCOMPARE(left.count(), 1);
        // The last one stays on.
        QVERIFY(bench.model.setData(bench.model.index(0), false, DpiModel::LevelEnabledRole));
        QCOMPARE(bench.model.index(0).data(DpiModel::LevelEnabledRole).toBool(), true);
        QCOMPARE(left.count(), 1);
        // One → two again.
        QVERIFY(bench.model.setData(bench.model.index(3), true, DpiModel::LevelEnabledRole));
        QCOMPARE(bench.model.lastEnabledLevelLeft(), false);
        QCOMPARE(left.count(), 2);
    }

    void resetAndLengthChanges()
    {
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QVERIFY(bench.model.setData(bench.model.index(2), 5000, DpiModel::LevelValueRole));
        QVERIFY(bench.model.setData(bench.model.index(4), false, DpiModel::LevelEnabledRole));

        // Row by row, each row with its own roles.
        QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.resetToDefault();
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(rolesOf(changed.at(0)), QList<int>{DpiModel::LevelValueRole});
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 4);
        QCOMPARE(rolesOf(changed.at(1)), QList<int>{DpiModel::LevelEnabledRole});

        // Another length (an imported profile, say) resets; a sixth level
        // starts the colour table again.
        MouseDpi::DpiConfig six = MouseDpiSubproperty::defaultDpiConfig();
        six.append({3200, true, false});
        bench.sub(bench.first)->setDpiConfig(six);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(bench.model.rowCount(), 6);
        QCOMPARE(bench.model.index(5).data(DpiModel::LevelColorRole).value<QColor>(), QColor("#2461ff"));
        bench.sub(bench.first)->setDpiConfig(six.mid(0, 3));
        QCOMPARE(reset.count(), 2);
        QCOMPARE(bench.model.rowCount(), 3);
    }

    void followsTheActiveProfile()
    {
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QVERIFY(bench.model.setData(bench.model.index(0), 650, DpiModel::LevelValueRole));
        bench.profiles->activate(bench.second->id());
        QCOMPARE(bench.model.index(0).data(DpiModel::LevelValueRole).toInt(), 400);
        bench.profiles->activate(bench.first->id());
        QCOMPARE(bench.model.index(0).data(DpiModel::LevelValueRole).toInt(), 650);
        // The other profile's list no longer reaches the model.
        QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
        bench.sub(bench.second)->setLevelValue(0, 900);
        QCOMPARE(changed.count(), 0);
    }

    void keyboardOrNoDeviceGivesNoRows()
    {
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QSignalSpy reset(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.setProfileController(bench.controller(bench.keyboard));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(bench.model.rowCount(), 0);
        QCOMPARE(bench.model.lastEnabledLevelLeft(), true);

        // Unbound, writes and the reset only warn.
        bench.model.setProfileController(nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothing to reset"));
        bench.model.resetToDefault();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the change is dropped"));
        QVERIFY(!bench.model.setData(bench.model.index(0), 800, DpiModel::LevelValueRole));
    }

    void languageChangeRenamesEveryRow()
    {
        Bench bench;
        bench.model.setProfileController(bench.controller(bench.mouse));
        QSignalSpy changed(&bench.model, &QAbstractItemModel::dataChanged);
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 4);
        QCOMPARE(rolesOf(changed.at(0)), QList<int>{DpiModel::LevelNameRole});
    }
};

QTEST_GUILESS_MAIN(TestDpiModel)
#include "tst_dpimodel.moc"

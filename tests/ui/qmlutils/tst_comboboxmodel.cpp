#include "ui/qmlutils/ComboBoxModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Ui::ComboBoxModel;
using Data = ComboBoxModel::Data;

Q_DECLARE_METATYPE(Ui::ComboBoxModel::Data)

namespace {

QList<Data> named(std::initializer_list<int> values)
{
    QList<Data> list;
    for (const int value : values)
        list.append(Data{value, QStringLiteral("n%1").arg(value), QStringLiteral("d%1").arg(value),
                         QUrl(QStringLiteral("qrc:/icon%1.svg").arg(value)), true});
    return list;
}

QList<Data> bare(std::initializer_list<int> values)
{
    QList<Data> list;
    for (const int value : values)
        list.append(Data{value, std::nullopt, std::nullopt, std::nullopt, true});
    return list;
}

} // namespace

class TestComboBoxModel : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void resetData_data();
    void resetData();
    void roles();
    void indexOutOfRange();
    void selectionByValue();
    void renameKeepsEntriesAndSelection();
};

void TestComboBoxModel::construction()
{
    ComboBoxModel empty;
    QCOMPARE(empty.count(), 0);
    QCOMPARE(empty.currentIndex(), -1);
    QCOMPARE(empty.currentValue(), -1);
    QVERIFY(!empty.hasName());
    QVERIFY(!empty.hasIcon());
    QCOMPARE(empty.parent(), nullptr);

    ComboBoxModel full(named({4, 8}));
    QCOMPARE(full.count(), 2);
    QCOMPARE(full.currentIndex(), -1);
    QVERIFY(full.hasName());
    QVERIFY(full.hasIcon());
    QCOMPARE(full.dataList(), named({4, 8}));
}

void TestComboBoxModel::resetData_data()
{
    QTest::addColumn<QList<Data>>("before");
    QTest::addColumn<int>("indexBefore");
    QTest::addColumn<QList<Data>>("after");
    QTest::addColumn<int>("indexAfter");
    QTest::addColumn<int>("indexSignals");
    QTest::addColumn<int>("countSignals");

    QTest::newRow("same length") << named({1, 2, 3}) << 2 << named({4, 5, 6}) << 0 << 1 << 0;
    QTest::newRow("index already 0") << named({1, 2, 3}) << 0 << named({4, 5, 6}) << 0 << 0 << 0;
    QTest::newRow("longer") << named({1, 2, 3}) << 0 << named({4, 5, 6, 7}) << 0 << 0 << 1;
    QTest::newRow("empty") << named({1, 2, 3}) << 1 << QList<Data>{} << -1 << 1 << 1;
    QTest::newRow("empty again") << QList<Data>{} << -1 << QList<Data>{} << -1 << 0 << 0;
    QTest::newRow("created empty, filled") << QList<Data>{} << -1 << named({1, 2}) << 0 << 1 << 1;
    QTest::newRow("out of range before") << named({1}) << 7 << named({2}) << 0 << 1 << 0;
}

void TestComboBoxModel::resetData()
{
    QFETCH(QList<Data>, before);
    QFETCH(int, indexBefore);
    QFETCH(QList<Data>, after);
    QFETCH(int, indexAfter);
    QFETCH(int, indexSignals);
    QFETCH(int, countSignals);

    ComboBoxModel model(before);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setCurrentIndex(indexBefore);
    QSignalSpy indexSpy(&model, &ComboBoxModel::currentIndexChanged);
    QSignalSpy countSpy(&model, &ComboBoxModel::countChanged);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);

    model.resetData(after);

    QCOMPARE(model.dataList(), after);
    QCOMPARE(model.count(), int(after.size()));
    QCOMPARE(model.rowCount(), int(after.size()));
    QCOMPARE(model.currentIndex(), indexAfter);
    QCOMPARE(indexSpy.size(), indexSignals);
    if (indexSignals)
        QCOMPARE(indexSpy.constLast().constFirst().toInt(), indexAfter);
    QCOMPARE(countSpy.size(), countSignals);
    QCOMPARE(resetSpy.size(), 1);
    // The flags stay what construction made them, whatever the new entries have.
    QCOMPARE(model.hasName(), !before.isEmpty());
    QCOMPARE(model.hasIcon(), !before.isEmpty());
}

void TestComboBoxModel::roles()
{
    QList<Data> entries = named({10, 20});
    entries[1].enabled = false;
    ComboBoxModel model(entries);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QHash<int, QByteArray> names{{257, "nameRole"}, {258, "iconSourceRole"}, {259, "valueRole"},
                                       {260, "descriptionRole"}, {261, "enabledRole"}};
    QCOMPARE(model.roleNames(), names);
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(model.data(second, ComboBoxModel::NameRole), QVariant(QStringLiteral("n20")));
    QCOMPARE(model.data(second, ComboBoxModel::IconSourceRole), QVariant(QUrl(QStringLiteral("qrc:/icon20.svg"))));
    QCOMPARE(model.data(second, ComboBoxModel::ValueRole), QVariant(20));
    QCOMPARE(model.data(second, ComboBoxModel::DescriptionRole), QVariant(QStringLiteral("d20")));
    QCOMPARE(model.data(second, ComboBoxModel::EnabledRole), QVariant(false));
    QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(second, 262).isValid());
    // Only the role carries the disabled state.
    QVERIFY(model.flags(second).testFlag(Qt::ItemIsEnabled));
    QVERIFY(model.flags(second).testFlag(Qt::ItemIsSelectable));

    // Missing parts read as empty values, never as invalid ones.
    ComboBoxModel plain(bare({3}));
    QVERIFY(!plain.hasName());
    const QVariant name = plain.data(plain.index(0, 0), ComboBoxModel::NameRole);
    QCOMPARE(name.metaType(), QMetaType::fromType<QString>());
    QVERIFY(name.toString().isEmpty());
    const QVariant icon = plain.data(plain.index(0, 0), ComboBoxModel::IconSourceRole);
    QCOMPARE(icon.metaType(), QMetaType::fromType<QUrl>());
    QVERIFY(icon.toUrl().isEmpty());
    QCOMPARE(plain.data(plain.index(0, 0), ComboBoxModel::DescriptionRole), QVariant(QString()));
}

void TestComboBoxModel::indexOutOfRange()
{
    ComboBoxModel model(named({1, 2, 3}));
    QSignalSpy spy(&model, &ComboBoxModel::currentIndexChanged);
    model.setCurrentIndex(5);
    QCOMPARE(model.currentIndex(), 5);
    QCOMPARE(model.currentValue(), -1);
    model.setCurrentIndex(5);
    QCOMPARE(spy.size(), 1);
    model.setCurrentIndex(-2);
    QCOMPARE(model.currentValue(), -1);
    model.setCurrentIndex(2);
    QCOMPARE(model.currentValue(), 3);
    QCOMPARE(spy.size(), 3);
}

void TestComboBoxModel::selectionByValue()
{
    ComboBoxModel model(named({7, 9, 9, 4}));
    QSignalSpy spy(&model, &ComboBoxModel::currentIndexChanged);
    model.setCurrentValue(9);
    QCOMPARE(model.currentIndex(), 1);
    model.setCurrentValue(4);
    QCOMPARE(model.currentIndex(), 3);
    model.setCurrentValue(5);
    QCOMPARE(model.currentIndex(), -1);
    model.setCurrentValue(6);
    QCOMPARE(spy.size(), 3);
}

// Another language: each entry takes the name of its value, one dataChanged
// for the names only, and nothing else moves; a value not in the list keeps
// its name, the same names again announce nothing.
void TestComboBoxModel::renameKeepsEntriesAndSelection()
{
    QList<Data> entries = named({1, 2, 3});
    entries[1].enabled = false;
    ComboBoxModel model(entries);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setCurrentIndex(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy index(&model, &ComboBoxModel::currentIndexChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    QList<Data> renamed = named({3, 1});
    renamed[0].name = QStringLiteral("drei");
    renamed[1].name = QStringLiteral("eins");
    model.rename(renamed);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 2);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{ComboBoxModel::NameRole});
    QStringList names;
    for (const Data &entry : model.dataList())
        names.append(entry.name.value_or(QString()));
    QCOMPARE(names, (QStringList{QStringLiteral("eins"), QStringLiteral("n2"), QStringLiteral("drei")}));
    QCOMPARE(model.dataList().at(1).enabled, false);
    QCOMPARE(model.dataList().at(2).description, QStringLiteral("d3"));
    QCOMPARE(model.currentIndex(), 2);
    QCOMPARE(index.size(), 0);
    QCOMPARE(reset.size(), 0);

    model.rename(renamed);
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(TestComboBoxModel)
#include "tst_comboboxmodel.moc"

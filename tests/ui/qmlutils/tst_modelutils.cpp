#include "ListFixture.h"

#include "ui/qmlutils/ModelDataWatcher.h"
#include "ui/qmlutils/ModelUtilsBackend.h"
#include "ui/qmlutils/SearchProxyModel.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

using Ui::ModelDataWatcher;
using Ui::ModelUtilsBackend;

namespace {

constexpr int nameRole = ListFixture::firstRole;
constexpr int idRole = ListFixture::firstRole + 1;
constexpr int sizeRole = ListFixture::firstRole + 2;

// "x0" is the one row the proxies below hide.
std::unique_ptr<ListFixture> makeModel()
{
    return std::make_unique<ListFixture>(
        QList<QByteArray>{"name", "deviceId", QStringLiteral("größe").toUtf8()},
        QList<QVariantList>{
            {QStringLiteral("x0"), 10, 1},
            {QStringLiteral("a1"), 11, 2},
            {QStringLiteral("a2"), 12, 3},
            {QStringLiteral("a3"), 11, 4},
            {QStringLiteral("a4"), 14, 5},
            {QStringLiteral("a5"), 15, 6},
        });
}

std::unique_ptr<Ui::SearchProxyModel> hideFirstRow(QAbstractItemModel *source)
{
    auto proxy = std::make_unique<Ui::SearchProxyModel>();
    proxy->setSourceModel(source);
    proxy->setFilterRoleNames({"name"});
    proxy->setFilterString(QStringLiteral("a"));
    return proxy;
}

void expectWarning(const char *pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromLatin1(pattern)));
}

} // namespace

class TestModelUtils : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roleLookup();
    void listIndexByValue();
    void readAndWrite();
    void mappingThroughProxy();
    void indexesAndRows();
    void emptyAnswers_data();
    void emptyAnswers();
    void watcherRefresh_data();
    void watcherRefresh();
    void watcherProperties();
    void watcherModelGone();
};

// Every warning a test does not expect fails it.
void TestModelUtils::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestModelUtils::roleLookup()
{
    const auto model = makeModel();
    const ModelUtilsBackend backend;
    QCOMPARE(backend.getRoleByName(QStringLiteral("deviceId"), model.get()), idRole);
    QCOMPARE(backend.getRoleByName(QStringLiteral("DeviceId"), model.get()), -1);
    QCOMPARE(backend.getRoleByName(QStringLiteral("nope"), model.get()), -1);
    // By Latin-1 form here, by UTF-8 form in the list lookup.
    QCOMPARE(backend.getRoleByName(QStringLiteral("größe"), model.get()), -1);

    expectWarning("^Model is null\\. Cannot get role \"name\"$");
    QCOMPARE(backend.getRoleByName(QStringLiteral("name"), nullptr), -1);
    QObject plain;
    expectWarning("^QObject\\(0x[0-9a-f]+\\) is not QAbstractItemModel\\. Cannot get role \"name\"$");
    QCOMPARE(backend.getRoleByName(QStringLiteral("name"), &plain), -1);
}

void TestModelUtils::listIndexByValue()
{
    const auto model = makeModel();
    const ModelUtilsBackend backend;
    QCOMPARE(backend.getListIndexByValue(model.get(), QStringLiteral("deviceId"), 11), 1);
    QCOMPARE(backend.getListIndexByValue(model.get(), QStringLiteral("deviceId"), 15), 5);
    QCOMPARE(backend.getListIndexByValue(model.get(), QStringLiteral("deviceId"), 99), -1);
    QCOMPARE(backend.getListIndexByValue(model.get(), QStringLiteral("name"), QStringLiteral("a2")), 2);
    QCOMPARE(backend.getListIndexByValue(model.get(), QStringLiteral("größe"), 4), 3);

    // An enumeration in the cell is found by the number QML hands over, and
    // only by a whole one.
    QStandardItemModel enums;
    for (const Qt::AlignmentFlag flag : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
        auto *item = new QStandardItem;
        item->setData(QVariant::fromValue(flag), Qt::UserRole);
        enums.appendRow(item);
    }
    enums.setItemRoleNames({{Qt::UserRole, "code"}});
    QCOMPARE(backend.getListIndexByValue(&enums, QStringLiteral("code"), int(Qt::AlignRight)), 1);
    QCOMPARE(backend.getListIndexByValue(&enums, QStringLiteral("code"), double(Qt::AlignHCenter)), 2);
    QCOMPARE(backend.getListIndexByValue(&enums, QStringLiteral("code"), QVariant::fromValue(Qt::AlignHCenter)), 2);
    QCOMPARE(backend.getListIndexByValue(&enums, QStringLiteral("code"), 1.5), -1);
    QCOMPARE(backend.getListIndexByValue(&enums, QStringLiteral("code"), QStringLiteral("2")), -1);
}

void TestModelUtils::readAndWrite()
{
    const auto model = makeModel();
    const ModelUtilsBackend backend;
    QCOMPARE(backend.getData(model.get(), 2, QStringLiteral("name")), QVariant(QStringLiteral("a2")));
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    backend.setData(model.get(), 2, QStringLiteral("name"), QStringLiteral("b2"));
    QCOMPARE(backend.getData(model.get(), 2, QStringLiteral("name")), QVariant(QStringLiteral("b2")));
    QCOMPARE(changes.size(), 1);

    expectWarning("^Invalid index: -1 \\. Cannot get data \"name\"$");
    QVERIFY(!backend.getData(model.get(), -1, QStringLiteral("name")).isValid());
    expectWarning("^Invalid index: 6 \\. Cannot get data \"name\"$");
    QVERIFY(!backend.getData(model.get(), 6, QStringLiteral("name")).isValid());
    expectWarning("^Role \"nope\" is undefined for model ListFixture\\(0x[0-9a-f]+\\)$");
    QVERIFY(!backend.getData(model.get(), 1, QStringLiteral("nope")).isValid());
    expectWarning("^Invalid index: 6 \\. Cannot set data \"name\" \"c\"$");
    backend.setData(model.get(), 6, QStringLiteral("name"), QStringLiteral("c"));
    expectWarning("^Role \"nope\" is undefined for model ListFixture\\(0x[0-9a-f]+\\)$");
    backend.setData(model.get(), 1, QStringLiteral("nope"), QStringLiteral("c"));
    QCOMPARE(changes.size(), 1);
}

void TestModelUtils::mappingThroughProxy()
{
    const auto model = makeModel();
    const auto proxy = hideFirstRow(model.get());
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ModelUtilsBackend backend;
    QCOMPARE(proxy->rowCount(), 5);
    QCOMPARE(backend.mappedFromSourceRow(proxy.get(), 1), 0);
    QCOMPARE(backend.mappedFromSourceRow(proxy.get(), 0), -1);
    QCOMPARE(backend.mappedFromSourceRow(proxy.get(), 5), 4);
    QCOMPARE(backend.mappedToSourceRow(proxy.get(), 0), 1);
    QCOMPARE(backend.mappedToSourceRow(proxy.get(), 4), 5);
    QCOMPARE(backend.rowCount(proxy.get()), 5);
}

void TestModelUtils::indexesAndRows()
{
    const auto model = makeModel();
    const ModelUtilsBackend backend;
    const QModelIndex index = backend.indexFromRow(model.get(), 4);
    QCOMPARE(index, model->index(4, 0));
    QCOMPARE(backend.indexToRow(index), 4);
    QVERIFY(!backend.indexFromRow(model.get(), 6).isValid());
}

// While loaders settle QML hands null models and rows out of range: each
// operation warns and answers its empty result.
void TestModelUtils::emptyAnswers_data()
{
    QTest::addColumn<int>("caseIndex");
    for (int i = 0; i < 16; ++i)
        QTest::addRow("%d", i) << i;
}

void TestModelUtils::emptyAnswers()
{
    QFETCH(int, caseIndex);
    const auto model = makeModel();
    const auto proxy = hideFirstRow(model.get());
    Ui::SearchProxyModel sourceless;
    QStandardItemModel table(3, 2);
    table.setItemRoleNames({{Qt::DisplayRole, "name"}});
    const ModelUtilsBackend backend;

    struct Case
    {
        const char *name;
        const char *warning; // nullptr: none
        std::function<QVariant()> call;
        QVariant result;
    };
    const QString name = QStringLiteral("name");
    const Case cases[] = {
        {"list index, null model", "^Model is null\\. Cannot get index by value of role \"name\"$",
         [&] { return QVariant(backend.getListIndexByValue(nullptr, name, 1)); }, -1},
        {"list index, missing role", "^Invalid role -1 for name \"nope\" of model ListFixture",
         [&] { return QVariant(backend.getListIndexByValue(model.get(), QStringLiteral("nope"), 1)); }, -1},
        {"list index, two columns", "^Invalid columnCount 2 \\. Cannot get index by value of role \"name\"$",
         [&] { return QVariant(backend.getListIndexByValue(&table, name, 1)); }, -1},
        {"to source, null proxy", "^Proxy model is null\\. Cannot map row 0 to source$",
         [&] { return QVariant(backend.mappedToSourceRow(nullptr, 0)); }, -1},
        {"to source, row -1", "^Invalid row: -1 \\. Cannot map it to source of",
         [&] { return QVariant(backend.mappedToSourceRow(proxy.get(), -1)); }, -1},
        {"to source, row past the end", "^Invalid row: 5 \\. Cannot map it to source of",
         [&] { return QVariant(backend.mappedToSourceRow(proxy.get(), 5)); }, -1},
        {"from source, null proxy", "^Proxy model is null\\. Cannot map source row 1$",
         [&] { return QVariant(backend.mappedFromSourceRow(nullptr, 1)); }, -1},
        {"from source, row past the end", nullptr,
         [&] { return QVariant(backend.mappedFromSourceRow(proxy.get(), 6)); }, -1},
        {"from source, no source", nullptr,
         [&] { return QVariant(backend.mappedFromSourceRow(&sourceless, 0)); }, -1},
        {"index, null model", "^Model is null\\. Cannot get index of row 2$",
         [&] { return QVariant(backend.indexFromRow(nullptr, 2).isValid()); }, false},
        {"index, row -1", nullptr,
         [&] { return QVariant(backend.indexFromRow(model.get(), -1).isValid()); }, false},
        {"row of an invalid index", "^Invalid index\\. Cannot get its row$",
         [&] { return QVariant(backend.indexToRow(QModelIndex())); }, -1},
        {"row count, null model", "^Model is null\\. Cannot count rows$",
         [&] { return QVariant(backend.rowCount(nullptr)); }, 0},
        {"role, null model", "^Model is null\\. Cannot get role \"name\"$",
         [&] { return QVariant(backend.getRoleByName(name, nullptr)); }, -1},
        {"data, null model", "^Model is null\\. Cannot get data \"name\" 3$",
         [&] { return QVariant(backend.getData(nullptr, 3, name).isValid()); }, false},
        {"set data, null model", "^Model is null\\. Cannot set data \"name\" 3 \"v\"$",
         [&] {
             backend.setData(nullptr, 3, name, QStringLiteral("v"));
             return QVariant(true);
         },
         true},
    };
    QCOMPARE(std::size(cases), size_t(16));
    const Case &c = cases[caseIndex];
    if (c.warning)
        expectWarning(c.warning);
    QVERIFY2(c.call() == c.result, c.name);
}

void TestModelUtils::watcherRefresh_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("refreshed");

    QTest::newRow("rows 0-5, its role") << 0 << 5 << QList<int>{nameRole} << true;
    QTest::newRow("its row only") << 2 << 2 << QList<int>{nameRole} << true;
    QTest::newRow("its role among others") << 1 << 3 << QList<int>{idRole, nameRole} << true;
    QTest::newRow("rows above") << 0 << 1 << QList<int>{nameRole} << false;
    QTest::newRow("rows below") << 3 << 5 << QList<int>{nameRole} << false;
    QTest::newRow("other roles") << 0 << 5 << QList<int>{idRole, sizeRole} << false;
    QTest::newRow("no roles") << 0 << 5 << QList<int>{} << false;
}

void TestModelUtils::watcherRefresh()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QList<int>, roles);
    QFETCH(bool, refreshed);

    const auto model = makeModel();
    ModelDataWatcher watcher;
    watcher.setWatchedModel(model.get());
    watcher.setWatchedRole(QStringLiteral("name"));
    watcher.setWatchedRow(2);
    watcher.setEnabled(true);
    QCOMPARE(watcher.value(), QVariant(QStringLiteral("a2")));
    QSignalSpy spy(&watcher, &ModelDataWatcher::valueChanged);

    model->setSilently(2, nameRole, QStringLiteral("changed"));
    model->notify(top, bottom, roles);
    QCOMPARE(spy.size(), refreshed ? 1 : 0);
    QCOMPARE(watcher.value(), QVariant(refreshed ? QStringLiteral("changed") : QStringLiteral("a2")));
}

void TestModelUtils::watcherProperties()
{
    const auto model = makeModel();
    ModelDataWatcher watcher;
    QVERIFY(!watcher.value().isValid());
    QCOMPARE(watcher.watchedRow(), -1);
    QVERIFY(!watcher.enabled());
    QSignalSpy spy(&watcher, &ModelDataWatcher::valueChanged);

    // A disabled watcher still refreshes on its own writes.
    watcher.setWatchedModel(model.get());
    watcher.setWatchedRole(QStringLiteral("deviceId"));
    watcher.setWatchedRow(1);
    QCOMPARE(watcher.value(), QVariant(11));
    QCOMPARE(spy.size(), 1);
    // Rows 1 and 3 hold the same id: no change to report.
    watcher.setWatchedRow(3);
    QCOMPARE(spy.size(), 1);
    watcher.setWatchedRow(4);
    QCOMPARE(watcher.value(), QVariant(14));
    QCOMPARE(spy.size(), 2);

    // Disabled, it misses the model's changes until enabled again.
    model->setData(model->index(4, 0), 40, idRole);
    QCOMPARE(watcher.value(), QVariant(14));
    watcher.setEnabled(true);
    QCOMPARE(watcher.value(), QVariant(40));
    QCOMPARE(spy.size(), 3);
    watcher.setEnabled(false);
    model->setData(model->index(4, 0), 41, idRole);
    QCOMPARE(watcher.value(), QVariant(40));
    QCOMPARE(spy.size(), 3);

    watcher.setWatchedRow(6);
    QVERIFY(!watcher.value().isValid());
    watcher.setWatchedRow(0);
    watcher.setWatchedRole(QStringLiteral("nope"));
    QVERIFY(!watcher.value().isValid());
    watcher.setWatchedRole(QStringLiteral("name"));
    QCOMPARE(watcher.value(), QVariant(QStringLiteral("x0")));
    const qsizetype before = spy.size();
    watcher.setWatchedModel(nullptr);
    QVERIFY(!watcher.value().isValid());
    QCOMPARE(spy.size(), before + 1);
}

void TestModelUtils::watcherModelGone()
{
    auto model = makeModel();
    ModelDataWatcher watcher;
    watcher.setEnabled(true);
    watcher.setWatchedModel(model.get());
    watcher.setWatchedRole(QStringLiteral("name"));
    watcher.setWatchedRow(1);
    QSignalSpy modelSpy(&watcher, &ModelDataWatcher::watchedModelChanged);
    model.reset();
    QCOMPARE(watcher.watchedModel(), nullptr);
    QCOMPARE(modelSpy.size(), 0);
    QCOMPARE(watcher.value(), QVariant(QStringLiteral("a1")));
    watcher.setWatchedRow(2);
    QVERIFY(!watcher.value().isValid());
}

QTEST_GUILESS_MAIN(TestModelUtils)
#include "tst_modelutils.moc"

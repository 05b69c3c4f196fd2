#include "ListFixture.h"

#include "ui/qmlutils/SearchProxyModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using Ui::SearchProxyModel;

namespace {

constexpr int nameRole = ListFixture::firstRole;

// name, description, number
std::unique_ptr<ListFixture> makeSource()
{
    return std::make_unique<ListFixture>(
        QList<QByteArray>{"nameRole", "descriptionRole", "numberRole"},
        QList<QVariantList>{
            {QStringLiteral("Alpha"), QStringLiteral("first letter"), 10},
            {QStringLiteral("beta"), QStringLiteral("second Alpha"), 205},
            {QStringLiteral(" gamma"), QStringLiteral("with blank"), 3},
            {QStringLiteral("Delta"), QString(), 42},
        });
}

QStringList visibleNames(const QAbstractItemModel &proxy)
{
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names.append(proxy.data(proxy.index(row, 0), nameRole).toString());
    return names;
}

} // namespace

class TestSearchProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void filter_data();
    void filter();
    void writesFilterOnlyWhenTheOutcomeCanChange();
    void dataChangeRefilters();
    void withoutSource();
};

void TestSearchProxyModel::filter_data()
{
    QTest::addColumn<QString>("filterString");
    QTest::addColumn<QStringList>("roleNames");
    QTest::addColumn<SearchProxyModel::MatchPolicy>("policy");
    QTest::addColumn<QStringList>("visible");

    const QStringList all{"Alpha", "beta", " gamma", "Delta"};
    const QStringList names{"nameRole"};
    const QStringList texts{"nameRole", "descriptionRole"};
    const auto starts = SearchProxyModel::StartsWith;
    const auto contains = SearchProxyModel::Contains;
    QTest::newRow("empty string") << "" << names << starts << all;
    QTest::newRow("empty role names") << "zz" << QStringList{} << contains << all;
    QTest::newRow("starts with, case ignored") << "AL" << names << starts << QStringList{"Alpha"};
    QTest::newRow("starts with skips later text") << "ta" << names << starts << QStringList{};
    QTest::newRow("contains later text") << "ta" << names << contains << QStringList{"beta", "Delta"};
    QTest::newRow("any listed role") << "alpha" << texts << contains << QStringList{"Alpha", "beta"};
    QTest::newRow("starts with in second role") << "SECOND" << texts << starts << QStringList{"beta"};
    QTest::newRow("leading blank") << " g" << names << starts << QStringList{" gamma"};
    QTest::newRow("leading blank, contains") << " a" << texts << contains << QStringList{"beta"};
    QTest::newRow("not trimmed") << "gamma" << names << starts << QStringList{};
    QTest::newRow("numeric role") << "20" << QStringList{"numberRole"} << starts << QStringList{"beta"};
    QTest::newRow("numeric role, contains") << "2" << QStringList{"numberRole"} << contains
                                            << QStringList{"beta", "Delta"};
    QTest::newRow("unknown role names") << "a" << QStringList{"colorRole"} << contains << QStringList{};
    QTest::newRow("role name case") << "a" << QStringList{"NameRole"} << contains << QStringList{};
    QTest::newRow("unknown beside known") << "be" << QStringList{"colorRole", "nameRole"} << starts
                                          << QStringList{"beta"};
}

// Properties written after the source and before it give the same rows.
void TestSearchProxyModel::filter()
{
    QFETCH(QString, filterString);
    QFETCH(QStringList, roleNames);
    QFETCH(SearchProxyModel::MatchPolicy, policy);
    QFETCH(QStringList, visible);

    const auto source = makeSource();
    SearchProxyModel after;
    QAbstractItemModelTester tester(&after, QAbstractItemModelTester::FailureReportingMode::QtTest);
    after.setSourceModel(source.get());
    after.setMatchPolicy(policy);
    after.setFilterRoleNames(roleNames);
    after.setFilterString(filterString);
    QCOMPARE(visibleNames(after), visible);

    SearchProxyModel before;
    before.setFilterString(filterString);
    before.setFilterRoleNames(roleNames);
    before.setMatchPolicy(policy);
    before.setSourceModel(source.get());
    QCOMPARE(visibleNames(before), visible);
}

void TestSearchProxyModel::writesFilterOnlyWhenTheOutcomeCanChange()
{
    const auto source = makeSource();
    SearchProxyModel proxy;
    proxy.setSourceModel(source.get());
    // Mapped rows, so that a new filter runs at once rather than on demand.
    QCOMPARE(proxy.rowCount(), 4);
    QSignalSpy stringSpy(&proxy, &SearchProxyModel::filterStringChanged);
    QSignalSpy rolesSpy(&proxy, &SearchProxyModel::filterRoleNamesChanged);
    QSignalSpy policySpy(&proxy, &SearchProxyModel::matchPolicyChanged);
    source->takeReads();

    // Without a filter string the role names cannot change the outcome.
    proxy.setFilterRoleNames({"nameRole", "descriptionRole"});
    QCOMPARE(rolesSpy.size(), 1);
    QCOMPARE(source->takeReads(), 0);
    proxy.setMatchPolicy(SearchProxyModel::Contains);
    QCOMPARE(policySpy.size(), 1);
    QCOMPARE(source->takeReads(), 0);

    // One pass: every listed role of every row, also after a match.
    proxy.setFilterString(QStringLiteral("a"));
    QCOMPARE(stringSpy.size(), 1);
    QCOMPARE(source->takeReads(), 4 * 2);
    QCOMPARE(visibleNames(proxy), (QStringList{"Alpha", "beta", " gamma", "Delta"}));
    source->takeReads();

    proxy.setFilterString(QStringLiteral("a"));
    proxy.setFilterRoleNames({"nameRole", "descriptionRole"});
    proxy.setMatchPolicy(SearchProxyModel::Contains);
    QCOMPARE(stringSpy.size(), 1);
    QCOMPARE(rolesSpy.size(), 1);
    QCOMPARE(policySpy.size(), 1);
    QCOMPARE(source->takeReads(), 0);

    proxy.setMatchPolicy(SearchProxyModel::StartsWith);
    QCOMPARE(visibleNames(proxy), (QStringList{"Alpha"}));
    // Clearing the string brings every row back at once.
    proxy.setFilterString(QString());
    QCOMPARE(proxy.rowCount(), 4);
}

void TestSearchProxyModel::dataChangeRefilters()
{
    const auto source = makeSource();
    SearchProxyModel proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSourceModel(source.get());
    proxy.setFilterRoleNames({"nameRole"});
    proxy.setFilterString(QStringLiteral("al"));
    QCOMPARE(visibleNames(proxy), (QStringList{"Alpha"}));

    source->setData(source->index(3, 0), QStringLiteral("Alps"), nameRole);
    QCOMPARE(visibleNames(proxy), (QStringList{"Alpha", "Alps"}));
    source->setData(source->index(0, 0), QStringLiteral("Omega"), nameRole);
    QCOMPARE(visibleNames(proxy), (QStringList{"Alps"}));
}

void TestSearchProxyModel::withoutSource()
{
    SearchProxyModel proxy;
    QSignalSpy spy(&proxy, &SearchProxyModel::filterStringChanged);
    proxy.setFilterRoleNames({"nameRole"});
    proxy.setFilterString(QStringLiteral("a"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(proxy.filterString(), QStringLiteral("a"));
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.parent(), nullptr);
}

QTEST_GUILESS_MAIN(TestSearchProxyModel)
#include "tst_searchproxymodel.moc"

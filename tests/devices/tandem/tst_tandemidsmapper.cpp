// The macro ids mapper: lookups both ways and when it announces a change.

#include "devices/tandem/TandemIdsMapper.h"

#include <QSignalSpy>
#include <QTest>

using Mapping = QHash<quint16, QUuid>;

class TandemIdsMapperTest : public QObject
{
    Q_OBJECT

private slots:
    void freshMapperIsEmpty();
    void changeSignal_data();
    void changeSignal();
    void lookups();
};

void TandemIdsMapperTest::freshMapperIsEmpty()
{
    TandemIdsMapper mapper;
    QVERIFY(mapper.isEmpty());
    QVERIFY(!mapper.toMacroId(1));
    QVERIFY(!mapper.toProtocolId(QUuid::createUuid()));
    QVERIFY(!mapper.toProtocolId(QUuid()));
}

void TandemIdsMapperTest::changeSignal_data()
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    QTest::addColumn<Mapping>("before");
    QTest::addColumn<Mapping>("after");
    QTest::addColumn<int>("emissions");

    QTest::newRow("empty to empty") << Mapping() << Mapping() << 0;
    QTest::newRow("equal, built separately") << Mapping{{1, a}, {2, b}} << Mapping{{2, b}, {1, a}} << 0;
    QTest::newRow("one value differs") << Mapping{{1, a}, {2, b}} << Mapping{{1, a}, {2, c}} << 1;
    QTest::newRow("one entry added") << Mapping{{1, a}} << Mapping{{1, a}, {2, b}} << 1;
    QTest::newRow("one entry removed") << Mapping{{1, a}, {2, b}} << Mapping{{1, a}} << 1;
    QTest::newRow("emptied") << Mapping{{1, a}} << Mapping() << 1;
}

void TandemIdsMapperTest::changeSignal()
{
    QFETCH(Mapping, before);
    QFETCH(Mapping, after);
    QFETCH(int, emissions);

    TandemIdsMapper mapper;
    mapper.setMacroIdsMapping(before);
    QSignalSpy changed(&mapper, &TandemIdsMapper::macroIdsMappingChanged);
    Mapping seen;
    connect(&mapper, &TandemIdsMapper::macroIdsMappingChanged, this, [&] { seen = mapper.macroIdsMapping(); });
    mapper.setMacroIdsMapping(after);
    QCOMPARE(changed.size(), emissions);
    QCOMPARE(mapper.macroIdsMapping(), after);
    if (emissions)
        QCOMPARE(seen, after); // the receiver sees the new table
    QCOMPARE(mapper.isEmpty(), after.isEmpty());
}

void TandemIdsMapperTest::lookups()
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    TandemIdsMapper mapper;
    mapper.setMacroIdsMapping({{1, a}, {7, b}, {9, b}});
    QCOMPARE(mapper.toMacroId(1), std::optional(a));
    QCOMPARE(mapper.toMacroId(7), std::optional(b));
    QVERIFY(!mapper.toMacroId(2));
    QCOMPARE(mapper.toProtocolId(a), std::optional<quint16>(1));
    const auto either = mapper.toProtocolId(b);
    QVERIFY(either == std::optional<quint16>(7) || either == std::optional<quint16>(9));
    QVERIFY(!mapper.toProtocolId(QUuid::createUuid()));
}

QTEST_GUILESS_MAIN(TandemIdsMapperTest)
#include "tst_tandemidsmapper.moc"

// The macro ids mapper: lookups both ways and when it announces a change;
// the conversion of the profile's macros that hands out the device ids.

#include "devices/tandem/TandemIdsMapper.h"
#include "devices/tandem/TandemMacroConversion.h"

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
    void macroIds_data();
    void macroIds();
    void macroForm();
    void macroEvents();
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

namespace {

namespace Macros = DeviceProtocol::Macros;

Macros::Macro macro(const QString &name, Macros::PlaybackMode mode = Macros::PlaybackMode::Once,
                    QList<Macros::Event> events = {})
{
    return Macros::Macro{QUuid::createUuid(), name, Macros::MacroConfig{mode}, std::move(events)};
}

Macros::Event step(decltype(Macros::Event::impl) input, uint64_t delay = 10)
{
    return Macros::Event{input, delay};
}

} // namespace

void TandemIdsMapperTest::macroIds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("someIds"); // the ids of the first, 255th and 256th macro where there are

    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("three") << 3 << QList<int>{1, 2, 3};
    QTest::newRow("256 wrap to 1") << 256 << QList<int>{1, 255, 1};
}

void TandemIdsMapperTest::macroIds()
{
    QFETCH(int, count);
    QFETCH(QList<int>, someIds);

    QList<Macros::Macro> macros;
    for (int index = 0; index < count; ++index)
        macros.append(macro(QString::number(index)));
    const auto [list, mapping] = toProtocolMacros(macros);
    QCOMPARE(list.size(), count);
    if (count == 3) {
        QCOMPARE(list.at(0).id, 1);
        QCOMPARE(list.at(2).id, 3);
        QCOMPARE(mapping, (QHash<quint16, QUuid>{{1, macros[0].id}, {2, macros[1].id}, {3, macros[2].id}}));
    } else if (count == 256) {
        QCOMPARE(int(list.at(0).id), someIds.at(0));
        QCOMPARE(int(list.at(254).id), someIds.at(1));
        QCOMPARE(int(list.at(255).id), someIds.at(2));
        QCOMPARE(mapping.size(), 255);
        QCOMPARE(mapping.value(1), macros[255].id); // the last one with id 1
    } else {
        QVERIFY(mapping.isEmpty());
    }
    for (const ProtocolMacro &protocolMacro : list)
        QVERIFY(protocolMacro.id != 0);
}

void TandemIdsMapperTest::macroForm()
{
    const auto [list, mapping] = toProtocolMacros(
        {macro("Once"), macro("Hold", Macros::PlaybackMode::Hold), macro("Repeat", Macros::PlaybackMode::Repeat)});
    const QList<TD_Macros_PlaybackMode> modes{TD_Macros_PlaybackMode_Once, TD_Macros_PlaybackMode_Hold,
                                              TD_Macros_PlaybackMode_Repeat};
    for (qsizetype index = 0; index < list.size(); ++index) {
        QCOMPARE(list.at(index).config.paybackMode, modes.at(index));
        QCOMPARE(list.at(index).config.delayMode, TD_Macros_DelayMode_Variable);
        QCOMPARE(list.at(index).config.delay, 0u);
    }
    QCOMPARE(list.at(1).name, QStringLiteral("Hold"));
}

void TandemIdsMapperTest::macroEvents()
{
    using Id = DeviceKey::Id;
    const auto converted = toProtocolMacros({macro(
        "Mixed", Macros::PlaybackMode::Once,
        {step(Macros::KeyboardKeyPressEvent{Id::Key_A}, 20000000), step(Macros::KeyboardKeyReleaseEvent{Id::Key_A}),
         step(Macros::MouseButtonPressEvent{Id::Key_MouseLeftButton}),
         step(Macros::MouseButtonPressEvent{Id::Key_MouseRightButton}),
         step(Macros::MouseButtonPressEvent{Id::Key_MouseRightButton}),  // held already: left out
         step(Macros::MouseButtonReleaseEvent{Id::Key_MouseLeftButton}),
         step(Macros::MouseButtonReleaseEvent{Id::Key_MouseMiddleButton}), // not held: left out
         step(Macros::KeyboardKeyPressEvent{Id::Key_M1})})});              // no HID code: left out
    const QList<Tandem::MacroEvent> &events = converted.first.at(0).events;
    const QList<Tandem::MacroEvent> expected{
        {Tandem::StandardKeyPressEvent{0x04}, Tandem::MaxMacroDelay},
        {Tandem::StandardKeyReleaseEvent{0x04}, 10},
        {Tandem::ButtonsStateChangeEvent{TD_Macros_MouseButton_Button1}, 10},
        {Tandem::ButtonsStateChangeEvent{TD_Macros_MouseButton_Button1 | TD_Macros_MouseButton_Button2}, 10},
        {Tandem::ButtonsStateChangeEvent{TD_Macros_MouseButton_Button2}, 10},
    };
    QCOMPARE(events, expected);
}

QTEST_GUILESS_MAIN(TandemIdsMapperTest)
#include "tst_tandemidsmapper.moc"

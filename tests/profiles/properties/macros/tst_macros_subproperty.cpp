#include "MacrosFixtures.h"

#include "profiles/common/SignalLog.h"
#include "profiles/properties/macros/MacrosSubproperty.h"

#include <QSet>
#include <QTest>

#include <functional>

using namespace MacrosTest;
using Profiles::MacrosSubproperty;
using ProfileTest::SignalLog;
using Steps = std::function<void(MacrosSubproperty &)>;
Q_DECLARE_METATYPE(Steps)

namespace {

std::shared_ptr<MacrosSubproperty> make(const QString &model = QStringLiteral("Kestrel"))
{
    return std::make_shared<MacrosSubproperty>(Profiles::MacrosDataProvider::find(model));
}

QStringList names(const MacrosSubproperty &sub)
{
    QStringList result;
    for (const Macro &m : sub.macros())
        result << m.name;
    return result;
}

// A subproperty holding macros named after the letters of `letters`.
std::shared_ptr<MacrosSubproperty> withMacros(const QStringList &letters)
{
    auto sub = make();
    QList<Macro> list;
    for (const QString &name : letters)
        list << macro(name);
    sub->loadMacros(list);
    return sub;
}

} // namespace

class TestMacrosSubproperty : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void newSubpropertyIsEmptyWithTheModelsLimits()
    {
        const auto sub = make();
        QCOMPARE(sub->macrosCount(), 0);
        QCOMPARE(sub->maxMacrosCount(), 16);
        QCOMPARE(sub->maxEventsCount(), 128);
        QVERIFY(!sub->exceedsLimits());
        // Without a provider (a model without its own limits) nothing is held back.
        MacrosSubproperty bare;
        QCOMPARE(bare.maxMacrosCount(), 0);
        bare.loadMacros({macro(u"a"_qs), macro(u"b"_qs)});
        QVERIFY(!bare.exceedsLimits());
        QCOMPARE(bare.writableMacros().size(), 2);
    }

    void unbalancedEvents_data()
    {
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<QList<int>>("invalid");
        QTest::newRow("none") << QList<Event>{} << QList<int>{};
        QTest::newRow("interleaved") << QList<Event>{press(Id::Key_A), press(Id::Key_B), release(Id::Key_A), release(Id::Key_B)}
                                     << QList<int>{};
        QTest::newRow("release first") << QList<Event>{release(Id::Key_A), press(Id::Key_A)} << QList<int>{0, 1};
        QTest::newRow("latest press matched") << QList<Event>{press(Id::Key_A), press(Id::Key_A), release(Id::Key_A)}
                                              << QList<int>{0};
        QTest::newRow("releases then open presses")
            << QList<Event>{release(Id::Key_A), press(Id::Key_B), press(Id::Key_A), release(Id::Key_A)} << QList<int>{0, 1};
        // Keyboard and mouse events pair by identifier alone.
        QTest::newRow("kinds mixed") << QList<Event>{press(Id::Key_MouseLeftButton), unclick(Id::Key_MouseLeftButton),
                                                     click(Id::Key_B)}
                                     << QList<int>{2};
    }

    void unbalancedEvents()
    {
        QFETCH(QList<Event>, events);
        QTEST(MacrosSubproperty::invalidMacroEvents(events), "invalid");
    }

    void names_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("numbered from 1") << Steps([](MacrosSubproperty &s) { s.createMacro(); s.createMacro(); })
                                         << QStringList{u"Macro 1"_qs, u"Macro 2"_qs};
        QTest::newRow("lowest free number, at the end")
            << Steps([](MacrosSubproperty &s) {
                   s.createMacro();
                   s.createMacro();
                   s.removeMacro(s.macroId(0));
                   s.createMacro();
               })
            << QStringList{u"Macro 2"_qs, u"Macro 1"_qs};
        QTest::newRow("copies right after the source")
            << Steps([](MacrosSubproperty &s) {
                   s.createMacro();
                   s.createMacro();
                   s.duplicateMacro(s.macroId(1));
                   s.duplicateMacro(s.macroId(1));
               })
            << QStringList{u"Macro 1"_qs, u"Macro 2"_qs, u"Macro 2 (copy 2)"_qs, u"Macro 2 (copy)"_qs};
        QTest::newRow("long name cut to 25")
            << Steps([](MacrosSubproperty &s) {
                   s.createMacro();
                   s.renameMacro(s.macroId(0), QString(30, u'x'));
               })
            << QStringList{QString(25, u'x')};
        // A document's names are bounded as typed ones, counted without
        // their controls; one of a braille blank or a lone accent is none.
        QTest::newRow("imported long names cut to 25")
            << Steps([](MacrosSubproperty &s) {
                   s.setMacros({macro(QString(40, u'y')), macro(u"z\u200B"_qs.repeated(39) + u'z'),
                                macro(u"ab\u2028"_qs + QString(30, u'c'))});
               })
            << QStringList{QString(25, u'y'), u"z\u200B"_qs.repeated(12) + u'z', u"ab"_qs + QString(23, u'c')};
        QTest::newRow("imported names that show nothing")
            << Steps([](MacrosSubproperty &s) { s.loadMacros({macro(u"\u2800"_qs), macro(u"\u0301"_qs)}); })
            << QStringList{u"Macro 1"_qs, u"Macro 2"_qs};
        // A document's name an earlier macro shows too gets its "(2)", as
        // a typed one; the free number is clear of the names still to come.
        QTest::newRow("imported names given twice")
            << Steps([](MacrosSubproperty &s) {
                   s.loadMacros({macro(u"A"_qs), macro(u"A"_qs), macro(u"A (2)"_qs), macro(u"A"_qs)});
               })
            << QStringList{u"A"_qs, u"A (3)"_qs, u"A (2)"_qs, u"A (4)"_qs};
        QTest::newRow("imported names alike but for what shows nothing")
            << Steps([](MacrosSubproperty &s) {
                   s.loadMacros({macro(u"Alpha"_qs), macro(u"Alpha\u034F"_qs), macro(u"Cafe\u0301"_qs),
                                 macro(u"Caf\u00E9"_qs)});
               })
            << QStringList{u"Alpha"_qs, u"Alpha\u034F (2)"_qs, u"Cafe\u0301"_qs, u"Caf\u00E9 (2)"_qs};
        QTest::newRow("own name counts as taken")
            << Steps([](MacrosSubproperty &s) {
                   s.loadMacros({macro(u"A"_qs), macro(u"A (2)"_qs)});
                   s.renameMacro(s.macroId(1), u"A"_qs);
               })
            << QStringList{u"A"_qs, u"A (3)"_qs};
    }

    void names()
    {
        QFETCH(Steps, steps);
        const auto sub = make();
        steps(*sub);
        QTEST(::names(*sub), "expected");
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("0 to 2") << 0 << 2 << QStringList{u"b"_qs, u"a"_qs, u"c"_qs};
        QTest::newRow("0 to end") << 0 << 3 << QStringList{u"b"_qs, u"c"_qs, u"a"_qs};
        QTest::newRow("2 to 0") << 2 << 0 << QStringList{u"c"_qs, u"a"_qs, u"b"_qs};
        QTest::newRow("0 to 1 stays") << 0 << 1 << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    }

    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const auto sub = withMacros({u"a"_qs, u"b"_qs, u"c"_qs});
        const QUuid moved = sub->macroId(from);
        SignalLog log(sub.get());
        sub->moveMacro(from, to);
        QTEST(::names(*sub), "expected");
        // Announced even when the order stays.
        PROFILE_VERIFY_OPERATION(log, u"macroAboutToMove"_qs, u"macroMoved"_qs);
        QCOMPARE(sub->macroIndex(moved), from < to ? to - 1 : to);
    }

    // Every edit: its own signals first, one `changed`; the same value again
    // and the editor's own state: nothing that saves the profile.
    void signalDiscipline()
    {
        const auto sub = make();
        SignalLog log(sub.get());

        sub->createMacro();
        PROFILE_VERIFY_OPERATION(log, u"macroAboutToInsert"_qs, u"macroInserted"_qs);
        const QUuid id = sub->macroId(0);

        sub->duplicateMacro(id);
        PROFILE_VERIFY_OPERATION(log, u"macroAboutToInsert"_qs, u"macroInserted"_qs);

        sub->renameMacro(id, u"Typing"_qs);
        PROFILE_VERIFY_OPERATION(log, u"macroNameChanged"_qs);
        sub->renameMacro(id, u"Typing"_qs);
        PROFILE_VERIFY_SILENT(log);

        sub->setMacroPlaybackMode(id, PlaybackMode::Repeat);
        PROFILE_VERIFY_OPERATION(log, u"macroPlaybackModeChanged"_qs);
        sub->setMacroPlaybackMode(id, PlaybackMode::Repeat);
        PROFILE_VERIFY_SILENT(log);

        // Unfinished recording: validity changes before the events are announced.
        const QList<Event> open{release(Id::Key_A), press(Id::Key_B), press(Id::Key_A), release(Id::Key_A)};
        sub->setMacroEvents(id, open);
        PROFILE_VERIFY_OPERATION(log, u"isMacroValidChanged"_qs, u"macroEventsChanged"_qs);
        QVERIFY(!sub->isMacroValid(id));
        QVERIFY(!sub->isMacroEventValid(id, 0));
        QVERIFY(sub->isMacroEventValid(id, 2));
        sub->setMacroEvents(id, open);
        PROFILE_VERIFY_SILENT(log);

        sub->removeInvalidMacroEvents(id);
        PROFILE_VERIFY_OPERATION(log, u"isMacroValidChanged"_qs, u"macroEventsChanged"_qs);
        QCOMPARE(sub->macroEvents(id), (QList<Event>{press(Id::Key_A), release(Id::Key_A)}));
        QVERIFY(sub->isMacroValid(id));
        sub->removeInvalidMacroEvents(id);
        PROFILE_VERIFY_SILENT(log);

        // A new copy of a macro with open presses is announced invalid before it is inserted.
        sub->setMacroEvents(id, {press(Id::Key_C)});
        log.clear();
        sub->duplicateMacro(id);
        PROFILE_VERIFY_OPERATION(log, u"macroAboutToInsert"_qs, u"isMacroValidChanged"_qs, u"macroInserted"_qs);

        sub->setShowPressMacroEventsOnly(id, true);
        QCOMPARE(log.take(), QStringList{u"showPressMacroEventsOnlyChanged"_qs});
        sub->setShowPressMacroEventsOnly(id, true);
        PROFILE_VERIFY_SILENT(log);
        sub->setMacroRecordingDevice(id, 1);
        PROFILE_VERIFY_SILENT(log);
        sub->setMacroRecordingDevice(id, 0);
        QCOMPARE(log.take(), QStringList{u"macroRecordingDeviceChanged"_qs});

        sub->removeMacro(sub->macroId(1));
        PROFILE_VERIFY_OPERATION(log, u"macroAboutToRemove"_qs, u"macroRemoved"_qs);

        const QList<Macro> replacement{macro(u"x"_qs), macro(u"open"_qs, {press(Id::Key_Q)})};
        sub->setMacros(replacement);
        PROFILE_VERIFY_OPERATION(log, u"macrosAboutToReset"_qs, u"isMacroValidChanged"_qs, u"macrosReset"_qs);
        QCOMPARE(sub->macros(), replacement);
        sub->setMacros(replacement);
        PROFILE_VERIFY_SILENT(log);
        // The editor state of the replaced list is gone.
        QCOMPARE(sub->macroRecordingDevice(id), 1);
        QVERIFY(!sub->showPressMacroEventsOnly(id));

        sub->removeAllMacros();
        PROFILE_VERIFY_OPERATION(log, u"macrosAboutToReset"_qs, u"macrosReset"_qs);
        sub->removeAllMacros();
        sub->resetToDefaults();
        PROFILE_VERIFY_SILENT(log);
    }

    void resetEmptiesTheList()
    {
        const auto sub = withMacros({u"a"_qs, u"b"_qs});
        SignalLog log(sub.get());
        sub->resetToDefaults();
        PROFILE_VERIFY_OPERATION(log, u"macrosAboutToReset"_qs, u"macrosReset"_qs);
        QCOMPARE(sub->macrosCount(), 0);
    }

    void cloneKeepsListAndPressOnlyFlags()
    {
        const auto sub = withMacros({u"a"_qs, u"b"_qs});
        sub->setMacroEvents(sub->macroId(1), {press(Id::Key_A)});
        sub->setShowPressMacroEventsOnly(sub->macroId(0), true);
        sub->setMacroRecordingDevice(sub->macroId(0), 2);
        SignalLog log(sub.get());
        const auto copy = std::static_pointer_cast<MacrosSubproperty>(sub->clone());
        PROFILE_VERIFY_SILENT(log);
        QCOMPARE(copy->macros(), sub->macros());
        QVERIFY(copy->showPressMacroEventsOnly(sub->macroId(0)));
        QCOMPARE(copy->macroRecordingDevice(sub->macroId(0)), 1);
        QVERIFY(!copy->isMacroValid(sub->macroId(1)));
        QCOMPARE(copy->dataProvider(), sub->dataProvider());
        QVERIFY(!copy->parent());
        // Independent afterwards.
        copy->removeAllMacros();
        QCOMPARE(sub->macrosCount(), 2);
    }

    // Lists from documents or devices keep every macro and end with each id once.
    void repeatedIdsRepaired_data()
    {
        QTest::addColumn<QList<Macro>>("list");
        QTest::addColumn<QStringList>("expected");
        const Macro a = macro(u"a"_qs);
        Macro other = macro(u"other"_qs);
        other.id = a.id;
        Macro nullA = macro(u"n1"_qs);
        nullA.id = QUuid();
        Macro nullB = macro(u"n2"_qs);
        nullB.id = QUuid();
        QTest::newRow("exact repeat dropped") << QList<Macro>{a, macro(u"b"_qs), a} << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("other macro under the same id") << QList<Macro>{a, other} << QStringList{u"a"_qs, u"other"_qs};
        QTest::newRow("macros without id") << QList<Macro>{nullA, nullB} << QStringList{u"n1"_qs, u"n2"_qs};
    }

    void repeatedIdsRepaired()
    {
        QFETCH(QList<Macro>, list);
        for (const bool viaSet : {false, true}) {
            const auto sub = make();
            if (viaSet)
                sub->setMacros(list);
            else
                sub->loadMacros(list);
            QTEST(::names(*sub), "expected");
            QSet<QUuid> ids;
            for (int i = 0; i < sub->macrosCount(); ++i) {
                const QUuid id = sub->macroId(i);
                QVERIFY(!id.isNull());
                QCOMPARE(sub->macro(id).id, id);
                ids.insert(id);
            }
            QCOMPARE(ids.size(), sub->macrosCount());
            // The first holder of an id keeps it, so bindings to it still mean it.
            if (!list.first().id.isNull())
                QCOMPARE(sub->macroId(0), list.first().id);
        }
    }

    void loadingIsSilentButForValidity()
    {
        const auto sub = make();
        SignalLog log(sub.get());
        const Macro open = macro(u"open"_qs, {press(Id::Key_A)});
        sub->loadMacros({macro(u"fine"_qs), open});
        QCOMPARE(log.take(), QStringList{u"isMacroValidChanged"_qs});
        QVERIFY(!sub->isMacroValid(open.id));
        // Kept in the list all the same.
        QCOMPARE(sub->macrosCount(), 2);
    }

    void limits_data()
    {
        QTest::addColumn<QList<Macro>>("list");
        QTest::addColumn<bool>("exceeds");
        QTest::addColumn<QStringList>("writable");
        const QList<Event> five{press(Id::Key_A), release(Id::Key_A), press(Id::Key_B), release(Id::Key_B), press(Id::Key_C)};
        const QList<Event> six = five + QList<Event>{release(Id::Key_C)};
        QTest::newRow("within") << QList<Macro>{macro(u"a"_qs), macro(u"b"_qs)} << false << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("too many: the first that fit")
            << QList<Macro>{macro(u"a"_qs), macro(u"b"_qs), macro(u"c"_qs)} << true << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("too many events: left out")
            << QList<Macro>{macro(u"long"_qs, six), macro(u"b"_qs)} << true << QStringList{u"b"_qs};
        QTest::newRow("unbalanced left out, the next one fits")
            << QList<Macro>{macro(u"open"_qs, five.mid(0, 1)), macro(u"b"_qs), macro(u"c"_qs)} << true
            << QStringList{u"b"_qs, u"c"_qs};
    }

    void limits()
    {
        QFETCH(QList<Macro>, list);
        const auto sub = make(u"Tiny"_qs);
        sub->loadMacros(list);
        QTEST(sub->exceedsLimits(), "exceeds");
        QStringList writable;
        for (const Macro &m : sub->writableMacros())
            writable << m.name;
        QTEST(writable, "writable");
        // Nothing is dropped from the profile itself.
        QCOMPARE(sub->macros(), list);
    }
};

QTEST_GUILESS_MAIN(TestMacrosSubproperty)
#include "tst_macros_subproperty.moc"

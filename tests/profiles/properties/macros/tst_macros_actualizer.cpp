#include "MacrosCollection.h"
#include "MacrosFixtures.h"

#include "common/LogCapture.h"
#include "devices/abstraction/common/Fakes.h"
#include "profiles/properties/macros/MacrosPropertyActualizer.h"

#include <QTest>

using namespace MacrosTest;
using namespace Profiles;
using Edit = std::function<void(MacrosSubproperty &)>;
Q_DECLARE_METATYPE(Edit)

namespace {

// Every list handed to the device, equal ones included.
class RecordingMacros : public DeviceProtocol::IMacros
{
    Q_OBJECT

public:
    using IMacros::IMacros;
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QList<Macro> macros() const override { return writes.isEmpty() ? QList<Macro>{} : writes.last(); }
    void setMacros(const QList<Macro> &macros) override
    {
        writes.append(macros);
        calls.append(u"write"_qs);
    }
    void abortPlayback() override { calls.append(u"abort"_qs); }

    QList<QList<Macro>> writes;
    QStringList calls;
};

QStringList names(const QList<Macro> &list)
{
    QStringList result;
    for (const Macro &m : list)
        result << m.name;
    return result;
}

struct Bench
{
    explicit Bench(const QString &model = u"Kestrel"_qs, bool withFeature = true)
    {
        protocol = std::make_shared<Fakes::FakeProtocol>(manifest(model, std::pair{16, 128}));
        protocol->setSerialNumber(u"SN1"_qs);
        if (withFeature) {
            macros = std::make_shared<RecordingMacros>(protocol);
            protocol->addFeature(macros);
        }
        device = DeviceController::create(protocol);
        apc = std::make_shared<ActualizedProfileController>(device, collection.manager);
    }

    std::unique_ptr<MacrosPropertyActualizer> start()
    {
        return std::make_unique<MacrosPropertyActualizer>(device, apc);
    }
    std::shared_ptr<MacrosSubproperty> sub(const Global::ProfileId &id) { return collection.sub(id, device); }
    std::shared_ptr<MacrosSubproperty> sub() { return sub(collection.first()); }
    QStringList lastWrite() const { return names(macros->writes.last()); }

    Collection collection;
    std::shared_ptr<Fakes::FakeProtocol> protocol;
    std::shared_ptr<RecordingMacros> macros;
    DeviceControllerPtr device;
    std::shared_ptr<ActualizedProfileController> apc;
};

} // namespace

class TestMacrosActualizer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModels(); }

    void writesOnStartLeavingUnfinishedMacrosOut()
    {
        Bench bench;
        const Macro open = macro(u"recording"_qs, {press(Id::Key_A, 5)});
        bench.sub()->setMacros({macro(u"a"_qs), open, macro(u"a"_qs)});
        const auto actualizer = bench.start();
        QCOMPARE(bench.macros->calls, QStringList{u"write"_qs});
        // The same macro under two ids (the second numbered, as a name
        // given twice is): both written.
        QCOMPARE(bench.lastWrite(), (QStringList{u"a"_qs, u"a (2)"_qs}));
        // The release completes the recording: now it is written.
        bench.sub()->setMacroEvents(open.id, {press(Id::Key_A, 5), release(Id::Key_A, 0)});
        QCOMPARE(bench.lastWrite(), (QStringList{u"a"_qs, u"recording"_qs, u"a (2)"_qs}));
    }

    void everyListChangeWritesOnceEditorStateNever_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QStringList>("written");
        const QStringList abc{u"a"_qs, u"b"_qs, u"c"_qs};
        QTest::newRow("rename") << Edit([](MacrosSubproperty &s) { s.renameMacro(s.macroId(1), u"x"_qs); }) << 1
                                << QStringList{u"a"_qs, u"x"_qs, u"c"_qs};
        QTest::newRow("reorder") << Edit([](MacrosSubproperty &s) { s.moveMacro(0, 3); }) << 1
                                 << QStringList{u"b"_qs, u"c"_qs, u"a"_qs};
        QTest::newRow("playback mode") << Edit([](MacrosSubproperty &s) { s.setMacroPlaybackMode(s.macroId(0), PlaybackMode::Hold); })
                                       << 1 << abc;
        QTest::newRow("remove all") << Edit([](MacrosSubproperty &s) { s.removeAllMacros(); }) << 1 << QStringList{};
        QTest::newRow("recording device") << Edit([](MacrosSubproperty &s) { s.setMacroRecordingDevice(s.macroId(0), 2); })
                                          << 0 << abc;
        QTest::newRow("press-only flag") << Edit([](MacrosSubproperty &s) { s.setShowPressMacroEventsOnly(s.macroId(0), true); })
                                         << 0 << abc;
    }

    void everyListChangeWritesOnceEditorStateNever()
    {
        QFETCH(Edit, edit);
        Bench bench;
        bench.sub()->setMacros({macro(u"a"_qs), macro(u"b"_qs), macro(u"c"_qs)});
        const auto actualizer = bench.start();
        bench.macros->writes.clear();
        edit(*bench.sub());
        QTEST(int(bench.macros->writes.size()), "writes");
        if (!bench.macros->writes.isEmpty())
            QTEST(bench.lastWrite(), "written");
    }

    void removingTheLastMacroWritesAnEmptyList()
    {
        Bench bench;
        bench.sub()->setMacros({macro(u"a"_qs)});
        const auto actualizer = bench.start();
        bench.sub()->removeMacro(bench.sub()->macroId(0));
        QCOMPARE(bench.macros->writes.size(), 2);
        QVERIFY(bench.macros->writes.last().isEmpty());
    }

    void followsTheAppliedProfile()
    {
        Bench bench;
        const Global::ProfileId first = bench.collection.first();
        const Global::ProfileId second = bench.collection.create(u"Second"_qs);
        bench.sub(first)->setMacros({macro(u"first"_qs)});
        bench.sub(second)->setMacros({macro(u"second"_qs)});
        const auto actualizer = bench.start();
        bench.macros->calls.clear();

        bench.collection.manager->activate(second);
        // Playback stopped before the new list arrives.
        QCOMPARE(bench.macros->calls, (QStringList{u"abort"_qs, u"write"_qs}));
        QCOMPARE(bench.lastWrite(), QStringList{u"second"_qs});

        bench.macros->calls.clear();
        bench.sub(first)->createMacro();
        QVERIFY(bench.macros->calls.isEmpty());
        bench.sub(second)->createMacro();
        QCOMPARE(bench.macros->calls, QStringList{u"write"_qs});

        // Disabled in the active profile: the default one applies again.
        bench.macros->calls.clear();
        bench.collection.manager->profile(second)->setDeviceDisabled(u"SN1"_qs, true);
        QCOMPARE(bench.macros->calls, (QStringList{u"abort"_qs, u"write"_qs}));
        QCOMPARE(bench.lastWrite(), (QStringList{u"first"_qs, u"Macro 1"_qs}));
    }

    void macrosBeyondTheModelsLimitsLeftOut()
    {
        Bench bench(u"Tiny"_qs);
        bench.sub()->setMacros({macro(u"a"_qs), macro(u"long"_qs, typeA + typeA + typeA), macro(u"b"_qs), macro(u"c"_qs)});
        LogCapture capture("profile.prop_actualizer.macro");
        const auto actualizer = bench.start();
        QCOMPARE(bench.lastWrite(), (QStringList{u"a"_qs, u"b"_qs}));
        QCOMPARE(capture.warnings().size(), 1);
        // The profile keeps them all.
        QCOMPARE(bench.sub()->macrosCount(), 4);
    }

    void deviceWithoutTheFeatureIsSkipped()
    {
        Bench bench(u"Kestrel"_qs, false);
        LogCapture capture("profile.prop_actualizer.macro");
        const auto actualizer = bench.start();
        QCOMPARE(capture.warnings().size(), 1);
        // Nothing attached, so edits and profile switches pass by.
        bench.sub()->createMacro();
        const Global::ProfileId second = bench.collection.create(u"Second"_qs);
        bench.collection.manager->activate(second);
        QCOMPARE(capture.warnings().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestMacrosActualizer)
#include "tst_macros_actualizer.moc"

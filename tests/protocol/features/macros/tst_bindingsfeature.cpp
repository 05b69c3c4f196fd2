// The bindings feature against a scripted device: parameter blocks, reply
// parsing, notifications and log lines.

#include "MacrosTestSupport.h"

#include "protocol/values/ValueExceptions.h"

#include <QSignalSpy>

using namespace MacrosTest;
using namespace Tandem;

class TestBindingsFeature : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<Tandem::Action>(); }

    void commandsSendTheirParameters()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll({});

        QCOMPARE(finish(bench.bindings()->clearBinding(0x8005)), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(3));
        QCOMPARE(bench.last().params, hex("05 80"));
        QVERIFY(log.waitFor("tandem.bindings: Request ClearBinding. Key: 32773"));
        QVERIFY(log.waitFor("tandem.bindings: ClearBinding succeed"));

        QCOMPARE(finish(bench.bindings()->setBinding({4, DisableAction{}})), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(2));
        QCOMPARE(bench.last().params, hex("04 00 00"));
        QVERIFY(log.waitFor("tandem.bindings: Request SetBinding. Binding: Binding{key:4;Disable{}}"));
        QCOMPARE(finish(bench.bindings()->setBinding({4, Action{}})), QString());
        QCOMPARE(bench.last().params, hex("04 00"));
        QCOMPARE(finish(bench.bindings()->setBinding({7, StandardKeyAction{0x05, 4}})), QString());
        QCOMPARE(bench.last().params, hex("07 00 01 05 04"));

        QCOMPARE(finish(bench.bindings()->setConfig({TD_Bindings_State_Disabled})), QString());
        QCOMPARE(bench.last().commandId, TD_CommandId(5));
        QCOMPARE(bench.last().params, hex("00"));
        QCOMPARE(finish(bench.bindings()->setConfig({TD_Bindings_State_Enabled})), QString());
        QCOMPARE(bench.last().params, hex("01"));
        QVERIFY(log.waitFor("tandem.bindings: Request SetConfig. Config: BindingsConfig{Enabled}"));
    }

    void textTooLongForItsLengthByteIsNotSent()
    {
        MacrosBench bench;
        bench.answerAll({});
        auto sent = bench.bindings()->setBinding({1, OpenUrlAction{QString(256, QLatin1Char('u'))}});
        QCOMPARE(finish(sent), ValueTooLong(256, 255).what());
        bench.settle();
        QVERIFY(bench.requests().isEmpty());
    }

    void getConfig_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("enabled") << hex("01") << "Enabled";
        QTest::newRow("extra byte ignored") << hex("01 FF") << "Enabled";
        QTest::newRow("unknown state kept") << hex("02") << "TD_Bindings_State_Unknown_2";
        QTest::newRow("empty") << QByteArray() << "InvalidPacketSize{}";
    }
    void getConfig()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        MacrosBench bench;
        bench.answerAll(reply);
        auto config = bench.bindings()->getConfig();
        const QString failure = finish(config);
        QCOMPARE(bench.last().commandId, TD_CommandId(4));
        QVERIFY(bench.last().params.isEmpty());
        QCOMPARE(failure.isEmpty() ? toString(config.result().state) : failure, result);
    }

    void getBinding_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("disable") << hex("00") << "Binding{key:9;Disable{}}";
        QTest::newRow("macro, bytes after it ignored") << hex("0A 07 00 FF") << "Binding{key:9;Macro{7}}";
        QTest::newRow("empty") << QByteArray() << "InvalidPacketSize{}";
        QTest::newRow("action cut short") << hex("01 05") << "InvalidPacketSize{}";
        QTest::newRow("type 12") << hex("0C") << "ParsingFailed{Invalid Action type 12}";
    }
    void getBinding()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        MacrosBench bench;
        bench.answerAll(reply);
        auto binding = bench.bindings()->getBinding(9);
        const QString failure = finish(binding);
        QCOMPARE(bench.last().commandId, TD_CommandId(6));
        QCOMPARE(bench.last().params, hex("09 00"));
        QCOMPARE(failure.isEmpty() ? binding.result().toString() : failure, result);
    }

    void getBindingsPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::newRow("two records") << hex("02 00 04 00 00 07 00 00")
                                     << "2 at 5: Binding{key:4;Disable{}}, Binding{key:7;Disable{}}";
        QTest::newRow("count only") << hex("05 00") << "5 at 5: ";
        QTest::newRow("one byte of a record") << hex("05 00 04") << "InvalidPacketSize{}";
        QTest::newRow("no count") << hex("05") << "InvalidPacketSize{}";
        QTest::newRow("record with a long action")
            << hex("01 00 03 80 06 03 61 62 63") << "1 at 5: Binding{key:32771;OpenUrl{abc}}";
    }
    void getBindingsPage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        MacrosBench bench;
        bench.answerAll(reply);
        auto page = bench.bindings()->getBindings(5);
        const QString failure = finish(page);
        QCOMPARE(bench.last().commandId, TD_CommandId(1));
        QCOMPARE(bench.last().params, hex("05 00"));
        if (!failure.isEmpty()) {
            QCOMPARE(failure, result);
            return;
        }
        QStringList items;
        for (const Binding &binding : page.result().items)
            items.append(binding.toString());
        QCOMPARE(QStringLiteral("%1 at %2: %3").arg(page.result().count).arg(page.result().offset).arg(items.join(", ")),
                 result);
    }

    void pageIsLoggedWithItsRecords()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll(hex("02 00 04 00 00 07 00 00"));
        QCOMPARE(finish(bench.bindings()->getBindings(0)), QString());
        QVERIFY(log.waitFor("tandem.bindings: Request GetBindings. Offset: 0"));
        QVERIFY(log.waitFor("tandem.bindings: GetBindings succeed. ListPart{count: 2 , offset: 0 ; "
                            "QList(Binding{key:4;Disable{}}, Binding{key:7;Disable{}}) }"));
    }

    void notifications()
    {
        MacrosBench bench;
        MacrosLog log;
        QSignalSpy changed(bench.bindings(), &BindingsFeature::bindingsChanged);
        QSignalSpy fired(bench.bindings(), &BindingsFeature::actionFired);
        QSignalSpy config(bench.bindings(), &BindingsFeature::configChanged);

        bench.notify(TD_FeatureId_Bindings, 1, hex("02 04 00 01"));
        bench.notify(TD_FeatureId_Bindings, 1, hex("02 05 80 09")); // change type passed on unchanged
        bench.notify(TD_FeatureId_Bindings, 2, hex("05 00 00 00"));
        bench.notify(TD_FeatureId_Bindings, 3, hex("07"));
        QVERIFY(config.wait());

        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).value<TD_SessionId>(), TD_SessionId(2));
        QCOMPARE(changed.at(0).at(1).value<TD_Bindings_KeyId>(), TD_Bindings_KeyId(4));
        QCOMPARE(changed.at(0).at(2).value<TD_Bindings_ChangeType>(), TD_Bindings_ChangeType_Changed);
        QCOMPARE(changed.at(1).at(1).value<TD_Bindings_KeyId>(), TD_Bindings_KeyId(0x8005));
        QCOMPARE(int(changed.at(1).at(2).value<TD_Bindings_ChangeType>()), 9);
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired.at(0).at(0).value<TD_Bindings_KeyId>(), TD_Bindings_KeyId(5));
        QCOMPARE(int(fired.at(0).at(1).value<TD_Bindings_ActionFiredFlag>()), 0);
        QCOMPARE(fired.at(0).at(2).value<Action>().toString(), QStringLiteral("Disable{}"));
        QCOMPARE(config.at(0).at(0).value<TD_SessionId>(), TD_SessionId(7));

        QVERIFY(log.lines().contains("tandem.bindings: Bindings changed. SessionId:  2 Key: 4 change: 1"));
        QVERIFY(log.lines().contains("tandem.bindings: Action fired. Binding:  5 flags: 0 action: Disable{}"));
        QVERIFY(log.lines().contains("tandem.bindings: Config changed. SessionId:  7"));
    }

    void malformedNotifications_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("warning");
        QTest::newRow("changed, short") << 1 << hex("02 04 00")
                                        << "Notification \"BindingsChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("fired, no action") << 2 << hex("05 00 01")
                                          << "Notification \"ActionFired\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("fired, unknown action") << 2 << hex("05 00 01 0C")
                                               << "Notification \"ActionFired\" parsing failed: "
                                                  "ParsingFailed{Invalid Action type 12}";
        QTest::newRow("config, empty") << 3 << QByteArray()
                                       << "Notification \"ConfigChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("undefined id") << 4 << hex("01") << "Invalid notification id 4";
    }
    void malformedNotifications()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, params);
        QFETCH(QString, warning);
        MacrosBench bench;
        MacrosLog log;
        QSignalSpy changed(bench.bindings(), &BindingsFeature::bindingsChanged);
        QSignalSpy fired(bench.bindings(), &BindingsFeature::actionFired);
        QSignalSpy config(bench.bindings(), &BindingsFeature::configChanged);

        bench.notify(TD_FeatureId_Bindings, TD_CommandId(id), params);
        QVERIFY(log.waitFor("tandem.bindings: " + warning));
        // The next good one still arrives, and it is the only signal.
        bench.notify(TD_FeatureId_Bindings, 3, hex("01"));
        QVERIFY(config.wait());
        QCOMPARE(changed.size() + fired.size() + config.size(), 1);
    }

    void foreignNotificationsAreIgnored()
    {
        MacrosBench bench;
        QSignalSpy config(bench.bindings(), &BindingsFeature::configChanged);
        QSignalSpy macros(bench.macros(), &MacrosFeature::macrosChanged);
        bench.notify(TD_FeatureId_Macros, 3, hex("01 02 00"));
        bench.notify(TD_FeatureId_Macros, 1, hex("01"));
        QVERIFY(macros.wait());
        QCOMPARE(config.size(), 0);
    }

    void rejectedCommandFailsWithTheStatus()
    {
        MacrosBench bench;
        MacrosLog log;
        bench.answerAll({}, TD_Status_InvalidParameter);
        QCOMPARE(finish(bench.bindings()->clearBinding(3)), QStringLiteral("InvalidStatusException{InvalidParameter}"));
        QVERIFY(!log.lines().contains("tandem.bindings: ClearBinding succeed"));
    }
};

QTEST_MAIN(TestBindingsFeature)
#include "tst_bindingsfeature.moc"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/InMemoryRegistry.h"
#include "services/system/DynamicLightings.h"

#include <QSignalSpy>
#include <QTest>

using namespace Platform;
using DynamicLightings::DeviceId;
using DynamicLightings::DynamicLightingsFacade;

namespace {
const QString lighting = QStringLiteral("Software\\Microsoft\\Lighting");
const QString devices = QStringLiteral("Software\\Microsoft\\Lighting\\Devices");
const QString switchName = QStringLiteral("AmbientLightingEnabled");

// Records the program's writes, "<key> = <0|1>", key relative to Lighting.
class RecordingRegistry : public InMemoryRegistry
{
public:
    int setValue(const QString &path, const RegistryValue &value) override
    {
        {
            QMutexLocker locker(&mutex);
            QString key = path.mid(lighting.size());
            writes.append((key.isEmpty() ? QStringLiteral("global") : key.mid(QStringLiteral("\\Devices\\").size()))
                          + QStringLiteral(" = ") + QString::number(value.data.isEmpty() ? -1 : int(value.data[0])));
        }
        return InMemoryRegistry::setValue(path, value);
    }
    // From outside the program: not recorded.
    void set(const QString &path, bool on)
    {
        InMemoryRegistry::setValue(path, {switchName, RegType::Dword, dwordData(on ? 1 : 0)});
    }
    QStringList take()
    {
        QMutexLocker locker(&mutex);
        // The facade's writes come back as reports and may be written once
        // more with the same value: the set of writes is what counts.
        QStringList result = std::exchange(writes, {});
        result.sort();
        result.removeDuplicates();
        return result;
    }
    QMutex mutex;
    QStringList writes;
};

QString device(const QString &name) { return devices + QLatin1Char('\\') + name; }

const QString keyA1 = QStringLiteral("HID#VID_1A2B&PID_00FF#1");
const QString keyA2 = QStringLiteral("HID#VID_1A2B&PID_00FF#2");
const QString keyB = QStringLiteral("HID#VID_0001&PID_0002#1");
const QString keyNone = QStringLiteral("Other");
constexpr DeviceId idA {0x1a2b, 0xff};
constexpr DeviceId idB {0x1, 0x2};

// A facade over Lighting with the keys A1, A2, B and Other present.
struct Bed
{
    Bed()
    {
        registry->set(lighting, false);
        for (const QString &key : {keyA1, keyA2, keyB, keyNone})
            registry->set(device(key), false);
    }
    std::unique_ptr<DynamicLightingsFacade> create()
    {
        auto facade = std::make_unique<DynamicLightingsFacade>(registry);
        spy = std::make_unique<QSignalSpy>(facade.get(), &DynamicLightingsFacade::enabledChanged);
        return facade;
    }
    // Until the facade's two watchers have read every change and the facade
    // has had their reports; what it writes in answer is read in turn.
    void settle()
    {
        for (int round = 0; round < 20; ++round) {
            QVERIFY(registry->waitForCaughtUpWaits(2));
            QCoreApplication::processEvents();
            if (registry->caughtUpWaits() == 2)
                return;
        }
        QFAIL("the facade keeps changing the registry");
    }
    // Settles and forgets what came so far.
    void settleAndForget()
    {
        settle();
        takeSignals();
        registry->take();
    }
    QList<std::pair<DeviceId, bool>> takeSignals()
    {
        QList<std::pair<DeviceId, bool>> result;
        for (const QList<QVariant> &args : std::as_const(*spy))
            result.append({args[0].value<DeviceId>(), args[1].toBool()});
        spy->clear();
        return result;
    }
    std::shared_ptr<RecordingRegistry> registry = std::make_shared<RecordingRegistry>();
    std::unique_ptr<QSignalSpy> spy;
};
} // namespace

class TestDynamicLightings : public QObject
{
    Q_OBJECT

private slots:
    void parseDeviceId_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::newRow("mixed-case digits anywhere") << "x_VID_1a2B&PID_00ff_y" << true << 0x1a2b << 0xff;
        QTest::newRow("first match counts") << "VID_0001&PID_0002 VID_0003&PID_0004" << true << 1 << 2;
        QTest::newRow("small vid_") << "vid_1A2B&PID_00FF" << false << 0 << 0;
        QTest::newRow("small pid_") << "VID_1A2B&pid_00FF" << false << 0 << 0;
        QTest::newRow("three digits") << "VID_1A2&PID_00FF" << false << 0 << 0;
        QTest::newRow("no id") << "Other" << false << 0 << 0;
    }
    void parseDeviceId()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        const std::optional<DeviceId> id = DynamicLightings::parseDeviceId(name);
        QCOMPARE(id.has_value(), found);
        if (found) {
            QFETCH(int, vid);
            QFETCH(int, pid);
            QCOMPARE(*id, (DeviceId {vid, pid}));
        }
    }

    void debugOutputAndSupport()
    {
        QString text;
        QDebug(&text) << DeviceId {0x1a2b, 0xff};
        QCOMPARE(text.trimmed(), QStringLiteral("DeviceId(VID:0x1a2b PID:0x00ff)"));
        QVERIFY(!DynamicLightings::isSupported());
    }

    void constructionWritesKnownDevicesOff()
    {
        Bed bed;
        auto facade = bed.create();
        QCOMPARE(bed.registry->take(), (QStringList {keyB + " = 0", keyA1 + " = 0", keyA2 + " = 0"}));
        bed.settle();
        QVERIFY(bed.takeSignals().isEmpty());
    }

    void setEnabled()
    {
        Bed bed;
        auto facade = bed.create();
        bed.registry->take();

        facade->setEnabled(idB, false);  // a first state, also off, is reported
        QCOMPARE(bed.takeSignals(), (QList<std::pair<DeviceId, bool>> {{idB, false}}));
        QCOMPARE(bed.registry->take(), (QStringList {keyB + " = 0", keyA1 + " = 0", keyA2 + " = 0"}));

        facade->setEnabled(idA, true);
        QCOMPARE(bed.takeSignals(), (QList<std::pair<DeviceId, bool>> {{idA, true}}));
        QCOMPARE(bed.registry->take(), (QStringList {keyB + " = 0", keyA1 + " = 1", keyA2 + " = 1", "global = 1"}));
        QVERIFY(facade->isEnabled(idA));

        facade->setEnabled(idA, true);  // held already: nothing
        QVERIFY(bed.takeSignals().isEmpty());
        QVERIFY(bed.registry->take().isEmpty());
        bed.settle();  // the facade's own writes come back as reports: no signal
        QVERIFY(bed.takeSignals().isEmpty());
    }

    void globalSwitchedFromOutside()
    {
        Bed bed;
        auto facade = bed.create();
        facade->setEnabled(idA, true);
        facade->setEnabled(idB, false);
        bed.settleAndForget();

        bed.registry->set(lighting, false);
        bed.settle();
        QCOMPARE(bed.takeSignals(), (QList<std::pair<DeviceId, bool>> {{idA, false}}));
        QVERIFY(!facade->isEnabled(idA));
        QVERIFY(bed.registry->take().contains(keyA1 + " = 0"));

        LogCapture logs(QStringList {"dynamic_lightings"}, true);
        bed.registry->set(lighting, true);
        bed.settle();
        QVERIFY(bed.takeSignals().isEmpty());
        QVERIFY(bed.registry->take().isEmpty());
        QCOMPARE(logs.messages(), QStringList {"Global registry setting changed to  enabled"});
    }

    void subkeyValuesOfTheGlobalKeyIgnored()
    {
        Bed bed;
        auto facade = bed.create();
        facade->setEnabled(idA, true);
        bed.settleAndForget();
        bed.registry->set(lighting + QStringLiteral("\\Elsewhere"), false);
        bed.settle();
        QVERIFY(bed.takeSignals().isEmpty());
        QVERIFY(bed.registry->take().isEmpty());
    }

    void deviceSwitchedOnFromOutside_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held off: follows") << true;
        QTest::newRow("not held: no entry") << false;
    }
    void deviceSwitchedOnFromOutside()
    {
        QFETCH(bool, held);
        Bed bed;
        auto facade = bed.create();
        if (held)
            facade->setEnabled(idA, false);
        bed.settleAndForget();

        bed.registry->set(device(keyA1), true);
        bed.settle();
        QCOMPARE(bed.registry->take(), (QStringList {keyA1 + " = 1", keyA2 + " = 1", "global = 1"}));
        using Signals = QList<std::pair<DeviceId, bool>>;
        const Signals expected = held ? Signals {{idA, true}} : Signals {};
        QCOMPARE(bed.takeSignals(), expected);
        QCOMPARE(facade->isEnabled(idA), held);
    }

    void addedDeviceKeyGetsTheHeldState()
    {
        Bed bed;
        auto facade = bed.create();
        facade->setEnabled(idA, true);
        bed.settleAndForget();
        const QString keyA3 = QStringLiteral("HID#VID_1A2B&PID_00FF#3");
        bed.registry->createKey(device(keyA3));
        bed.settle();
        QVERIFY(bed.registry->take().contains(keyA3 + " = 1"));
        QVERIFY(bed.takeSignals().isEmpty());
    }

    // A receiver that answers a report with setEnabled ends the chain.
    void reentrantReceiver()
    {
        Bed bed;
        auto facade = bed.create();
        facade->setEnabled(idA, true);
        facade->setEnabled(idB, true);
        bed.settle();
        connect(facade.get(), &DynamicLightingsFacade::enabledChanged, facade.get(),
                [&](DeviceId id, bool on) { facade->setEnabled(id, on); });
        bed.takeSignals();
        bed.registry->set(lighting, false);
        bed.settle();
        QCOMPARE(bed.takeSignals().size(), 2);
        QVERIFY(!facade->isEnabled(idA));
        QVERIFY(!facade->isEnabled(idB));
    }
};

QTEST_GUILESS_MAIN(TestDynamicLightings)
#include "tst_dynamic_lightings.moc"

#include "common/LogCapture.h"
#include "common/TestWait.h"
#include "platform/InMemoryRegistry.h"
#include "services/system/WinReg.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace Platform;

Q_DECLARE_METATYPE(Platform::RegistryValue)
using namespace std::chrono_literals;
using WinReg::WinRegWatcher;

namespace {
const QString root = QStringLiteral("Software\\Test");

QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

RegistryValue value(const QString &name, quint32 type, QByteArray data) { return {name, type, std::move(data)}; }

// The watcher's signals in emission order, as text.
struct SignalLog
{
    explicit SignalLog(WinRegWatcher &watcher)
    {
        QObject::connect(&watcher, &WinRegWatcher::subkeyAdded, &context,
                         [this](const QString &name) { append(QStringLiteral("added ") + name); });
        QObject::connect(&watcher, &WinRegWatcher::subkeyRemoved, &context,
                         [this](const QString &name) { append(QStringLiteral("removed ") + name); });
        QObject::connect(&watcher, &WinRegWatcher::subkeysChanged, &context, [this](const QSet<QString> &names) {
            QStringList sorted(names.cbegin(), names.cend());
            sorted.sort();
            append(QStringLiteral("subkeys [") + sorted.join(QLatin1Char(',')) + QLatin1Char(']'));
        });
        QObject::connect(&watcher, &WinRegWatcher::valuesChanged, &context,
                         [this](const QString &name, const QVariantHash &values) {
                             QStringList keys = values.keys();
                             keys.sort();
                             append(QStringLiteral("values '") + name + QStringLiteral("' [") + keys.join(QLatin1Char(','))
                                    + QLatin1Char(']'));
                         });
    }
    void append(const QString &line)
    {
        QMutexLocker locker(&mutex);
        lines.append(line);
    }
    QStringList take()
    {
        QMutexLocker locker(&mutex);
        return std::exchange(lines, {});
    }
    QObject context;  // the connections end with the log
    QMutex mutex;
    QStringList lines;
};
} // namespace

class TestWinReg : public QObject
{
    Q_OBJECT

private slots:
    void readValuesConverts_data()
    {
        QTest::addColumn<RegistryValue>("stored");
        QTest::addColumn<QVariant>("expected");  // invalid: left out
        QTest::newRow("string to its null") << value("s", RegType::String, utf16(QStringLiteral("abc")) + QByteArray(2, '\0') + utf16("zz"))
                                            << QVariant(QStringLiteral("abc"));
        QTest::newRow("string without null") << value("s", RegType::String, utf16(QStringLiteral("abc")))
                                             << QVariant(QStringLiteral("abc"));
        QTest::newRow("empty binary") << value("b", RegType::Binary, {}) << QVariant(QByteArray());
        QTest::newRow("dword little-endian") << value("d", RegType::Dword, QByteArray::fromHex("01020000"))
                                             << QVariant(uint(513));
        QTest::newRow("short dword reads its bytes only") << value("d", RegType::Dword, QByteArray::fromHex("0102"))
                                                          << QVariant(uint(513));
        QTest::newRow("default value has the empty name") << value("", RegType::Dword, dwordData(7)) << QVariant(uint(7));
        QTest::newRow("multi-string") << value("m", RegType::MultiString, utf16("a")) << QVariant();
        QTest::newRow("expandable string") << value("e", RegType::ExpandString, utf16("%x%")) << QVariant();
        QTest::newRow("qword") << value("q", RegType::Qword, QByteArray(8, '\1')) << QVariant();
    }
    void readValuesConverts()
    {
        QFETCH(RegistryValue, stored);
        QFETCH(QVariant, expected);
        auto registry = std::make_shared<InMemoryRegistry>();
        registry->setValue(root, stored);
        LogCapture logs("win_reg.helpers");
        WinReg::RegKey key(registry, root);
        const QVariantHash values = WinReg::readValues(key);
        if (expected.isValid()) {
            QCOMPARE(values, (QVariantHash {{stored.name, expected}}));
            QVERIFY(logs.warnings().isEmpty());
        } else {
            QVERIFY(values.isEmpty());
            QCOMPARE(logs.messages(), QStringList {QStringLiteral("Unsupported registry value type:  %1").arg(stored.type)});
        }
    }

    void missingKeyLeavesTheWatcherInert()
    {
        auto registry = std::make_shared<InMemoryRegistry>();
        LogCapture logs("win_reg.key");
        WinRegWatcher watcher(registry, root, 10ms);
        QCOMPARE(logs.warnings().size(), 1);
        QSignalSpy spy(&watcher, &WinRegWatcher::subkeysChanged);
        registry->createKey(root + QStringLiteral("\\Sub"));
        QCoreApplication::processEvents();
        // No thread of its waits for a change.
        QCOMPARE(registry->caughtUpWaits(), 0);
        QCOMPARE(registry->wokenWaits(), quint64(0));
        QVERIFY(watcher.currentSubkeys().isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void reportsChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("new subkey with two values")
            << "new-with-values" << QStringList {"added New", "subkeys [Gone,New]", "values 'New' [a,b]"};
        QTest::newRow("new subkey without values") << "new-empty" << QStringList {"added New", "subkeys [Gone,New]"};
        QTest::newRow("deleted subkey") << "delete" << QStringList {"removed Gone", "subkeys []"};
        QTest::newRow("own value changes") << "own-value" << QStringList {"values '' [own,x]"};
        QTest::newRow("last value of a subkey deleted") << "delete-last-value" << QStringList {"values 'Gone' []"};
        QTest::newRow("change two levels down") << "deep" << QStringList {};
        QTest::newRow("same data written again") << "same" << QStringList {};
        QTest::newRow("changed and back within the delay") << "flip" << QStringList {};
        QTest::newRow("unsupported value type") << "unsupported" << QStringList {};
        QTest::newRow("watched key deleted") << "delete-root"
                                             << QStringList {"removed Gone", "subkeys []", "values '' []"};
    }
    void reportsChanges()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        auto registry = std::make_shared<InMemoryRegistry>();
        registry->setValue(root, value("own", RegType::Dword, dwordData(1)));
        registry->setValue(root + QStringLiteral("\\Gone"), value("v", RegType::Dword, dwordData(1)));
        LogCapture logs;  // warnings of failing reads are expected for a deleted key
        WinRegWatcher watcher(registry, root, 50ms);
        QCOMPARE(watcher.currentSubkeys(), QSet<QString> {QStringLiteral("Gone")});
        SignalLog log(watcher);

        const QString fresh = root + QStringLiteral("\\New");
        if (change == "new-with-values") {
            registry->setValue(fresh, value("a", RegType::Dword, dwordData(1)));
            registry->setValue(fresh, value("b", RegType::String, utf16("x")));
        } else if (change == "new-empty") {
            registry->createKey(fresh);
        } else if (change == "delete") {
            registry->deleteKey(root + QStringLiteral("\\Gone"));
        } else if (change == "own-value") {
            registry->setValue(root, value("x", RegType::Binary, "1"));
        } else if (change == "delete-last-value") {
            registry->deleteValue(root + QStringLiteral("\\Gone"), QStringLiteral("v"));
        } else if (change == "deep") {
            registry->setValue(root + QStringLiteral("\\Gone\\Deeper"), value("z", RegType::Dword, dwordData(1)));
        } else if (change == "same") {
            registry->deleteValue(root, QStringLiteral("own"));
            registry->setValue(root, value("own", RegType::Dword, dwordData(1)));
        } else if (change == "flip") {
            registry->setValue(root, value("own", RegType::Dword, dwordData(2)));
            registry->setValue(root, value("own", RegType::Dword, dwordData(1)));
        } else if (change == "unsupported") {
            registry->setValue(root, value("q", RegType::Qword, QByteArray(8, '\0')));
        } else if (change == "delete-root") {
            registry->deleteKey(root);
        }
        // Reports come after the delay, once the watcher has read the change.
        QVERIFY(registry->waitForCaughtUpWaits(1));
        QCoreApplication::processEvents();
        QCOMPARE(log.take(), expected);
    }

    void failingNotificationEndsWatching()
    {
        auto registry = std::make_shared<InMemoryRegistry>();
        registry->setValue(root + QStringLiteral("\\A"), value("v", RegType::Dword, dwordData(1)));
        LogCapture logs("win_reg.watcher");
        WinRegWatcher watcher(registry, root, 10ms);
        SignalLog log(watcher);
        registry->failNextWait(6);
        QVERIFY(logs.waitFor(QStringLiteral("win_reg.watcher: Failed to monitor registry changes. Error code: 6")));
        registry->createKey(root + QStringLiteral("\\B"));
        QCoreApplication::processEvents();
        // Nothing waits for that change any more.
        QCOMPARE(registry->caughtUpWaits(), 0);
        QVERIFY(log.take().isEmpty());
        QCOMPARE(watcher.currentSubkeys(), QSet<QString> {QStringLiteral("A")});
        QCOMPARE(watcher.currentValues(QStringLiteral("A")), (QVariantHash {{QStringLiteral("v"), uint(1)}}));
    }

    void destructionIsPrompt_data()
    {
        QTest::addColumn<bool>("duringDelay");
        QTest::newRow("while waiting") << false;
        QTest::newRow("during the delay") << true;
    }
    void destructionIsPrompt()
    {
        QFETCH(bool, duringDelay);
        auto registry = std::make_shared<InMemoryRegistry>();
        registry->createKey(root);
        QElapsedTimer timer;
        {
            WinRegWatcher watcher(registry, root, 5s);
            SignalLog log(watcher);
            if (duringDelay) {
                // The watcher has seen the change and sleeps out its delay.
                registry->createKey(root + QStringLiteral("\\X"));
                QVERIFY(TestSupport::waitUntil([&] { return registry->wokenWaits() > 0; }));
            }
            timer.start();
        }
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestWinReg)
#include "tst_winreg.moc"

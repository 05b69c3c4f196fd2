// The protocol collection fed by fake enumerators.

#include "common/DeathTest.h"
#include "common/Fakes.h"

#include "devices/abstraction/ProtocolCollection.h"

#include <QtTest>

using namespace DeviceProtocol;
using Fakes::FakeEnumerator;
using Fakes::FakeProtocol;
using Status = IProtocol::Status;

namespace {

// The collection's signals as one ordered list of "added A", "initialized B", ...
class Journal : public QObject
{
public:
    explicit Journal(ProtocolCollection &collection)
    {
        connect(&collection, &ProtocolCollection::protocolAdded, this,
                [this](const IProtocolPtr &p) { record("added", p); });
        connect(&collection, &ProtocolCollection::protocolInitialized, this,
                [this](const IProtocolPtr &p) { record("initialized", p); });
        connect(&collection, &ProtocolCollection::protocolRemoved, this,
                [this](const IProtocolPtr &p) { record("removed", p); });
    }
    QStringList entries;

private:
    void record(const char *what, const IProtocolPtr &protocol)
    {
        entries.append(QStringLiteral("%1 %2").arg(QLatin1String(what), protocol->modelName()));
    }
};

IProtocolPtr named(const char *name, Status status = Status::Uninitialized)
{
    auto protocol = FakeProtocol::create(Fakes::manifest(QLatin1String(name)));
    protocol->setStatus(status);
    return protocol;
}

QStringList names(const QList<IProtocolPtr> &protocols)
{
    QStringList result;
    for (const IProtocolPtr &protocol : protocols)
        result.append(protocol->modelName());
    return result;
}

const DeathTest::Cases &deathCases()
{
    static const DeathTest::Cases cases{
        {"addTwice",
         [] {
             ProtocolCollection collection;
             const auto a = named("A");
             collection.add(a);
             collection.add(a);
         }},
        {"removeTwice",
         [] {
             ProtocolCollection collection;
             const auto a = named("A");
             collection.add(a);
             collection.remove(a);
             collection.remove(a);
         }},
    };
    return cases;
}

} // namespace

class TestProtocolCollection : public QObject
{
    Q_OBJECT

private slots:
    void emptyEnumeratorOnlyConnects();
    void adoptsHeldProtocols_data();
    void adoptsHeldProtocols();
    void followsEnumerators();
    void reAddedProtocolGoesLast();
    void cleanupEmptiesTheCollection();
    void brokenInvariantsEndTheProcess_data();
    void brokenInvariantsEndTheProcess();
};

void TestProtocolCollection::emptyEnumeratorOnlyConnects()
{
    ProtocolCollection collection;
    Journal journal(collection);
    FakeEnumerator enumerator;
    collection.addEnumerator(&enumerator);
    QVERIFY(journal.entries.isEmpty());
    enumerator.add(named("A"));
    QCOMPARE(journal.entries, QStringList{"added A"});
}

void TestProtocolCollection::adoptsHeldProtocols_data()
{
    QTest::addColumn<Status>("statusOfB");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("uninitialised") << Status::Uninitialized
                                   << QStringList{"added A", "initialized A", "added B"};
    QTest::newRow("old firmware") << Status::FwVersionTooOld << QStringList{"added A", "initialized A", "added B"};
    QTest::newRow("replug") << Status::ReplugRequired << QStringList{"added A", "initialized A", "added B"};
    QTest::newRow("ok") << Status::Ok << QStringList{"added A", "initialized A", "added B", "initialized B"};
}

void TestProtocolCollection::adoptsHeldProtocols()
{
    QFETCH(Status, statusOfB);
    QFETCH(QStringList, journal);
    ProtocolCollection collection;
    Journal log(collection);
    FakeEnumerator enumerator;
    const auto a = named("A", Status::Ok);
    const auto b = named("B", statusOfB);
    enumerator.hold(a);
    enumerator.hold(b);
    collection.addEnumerator(&enumerator);
    QCOMPARE(log.entries, journal);
    QCOMPARE(names(collection.protocols()), (QStringList{"A", "B"}));

    // Later initialisation is passed on.
    log.entries.clear();
    enumerator.initialize(b);
    QCOMPARE(log.entries, QStringList{"initialized B"});
}

void TestProtocolCollection::followsEnumerators()
{
    ProtocolCollection collection;
    Journal log(collection);
    FakeEnumerator hid;
    FakeEnumerator nodes;
    collection.addEnumerator(&hid);
    collection.addEnumerator(&nodes);

    const auto a = named("A");
    const auto b = named("B");
    const auto c = named("C");
    hid.add(a);
    nodes.add(b);
    hid.add(c);
    hid.initialize(a);
    nodes.remove(b);
    // Re-emitted even for a protocol the collection does not list.
    nodes.initialize(named("Stranger"));

    QCOMPARE(log.entries, (QStringList{"added A", "added B", "added C", "initialized A", "removed B",
                                       "initialized Stranger"}));
    QCOMPARE(names(collection.protocols()), (QStringList{"A", "C"}));

    // The removed signal carries the very pointer the enumerator emitted.
    IProtocolPtr removed;
    connect(&collection, &ProtocolCollection::protocolRemoved, this, [&](const IProtocolPtr &p) { removed = p; });
    hid.remove(a);
    QCOMPARE(removed, a);
}

void TestProtocolCollection::reAddedProtocolGoesLast()
{
    ProtocolCollection collection;
    FakeEnumerator enumerator;
    collection.addEnumerator(&enumerator);
    const auto a = named("A");
    enumerator.add(a);
    enumerator.add(named("B"));
    enumerator.remove(a);
    enumerator.add(a);
    QCOMPARE(names(collection.protocols()), (QStringList{"B", "A"}));
}

void TestProtocolCollection::cleanupEmptiesTheCollection()
{
    ProtocolCollection collection;
    Journal log(collection);
    FakeEnumerator enumerator;
    collection.addEnumerator(&enumerator);
    enumerator.add(named("A"));
    enumerator.add(named("B"));
    std::weak_ptr<IProtocol> weak = collection.protocols().constFirst();
    QVERIFY(enumerator.cleanup().isFinished());
    QVERIFY(collection.protocols().isEmpty());
    QCOMPARE(log.entries.mid(2), (QStringList{"removed B", "removed A"}));
    QVERIFY(weak.expired());
}

void TestProtocolCollection::brokenInvariantsEndTheProcess_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::addColumn<QString>("expression");
    QTest::newRow("add twice") << "addTwice" << "!impl().protocols.contains(protocol)";
    QTest::newRow("remove twice") << "removeTwice" << "impl().protocols.contains(protocol)";
}

void TestProtocolCollection::brokenInvariantsEndTheProcess()
{
    QFETCH(QString, deathCase);
    QFETCH(QString, expression);
    const DeathTest::Outcome outcome = DeathTest::run(deathCase);
    QVERIFY(outcome.died);
    QVERIFY2(outcome.errorOutput.contains(QStringLiteral("NV_ASSERT %1 failed").arg(expression)),
             qPrintable(outcome.errorOutput));
    QVERIFY2(outcome.errorOutput.contains(QStringLiteral("dev_proto.collection")), qPrintable(outcome.errorOutput));
}

int main(int argc, char *argv[])
{
    if (DeathTest::runCaseIfAsked(deathCases()))
        return 0;
    QCoreApplication app(argc, argv);
    TestProtocolCollection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_protocolcollection.moc"

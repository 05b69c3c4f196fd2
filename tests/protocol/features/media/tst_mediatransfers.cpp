// The chunked transfers of the numpad key images, the media-dock images and
// the display-unit media slots, end to end: written to the emulated device
// and read back, with their chunk plans and progress; then every way a
// transfer can go wrong, in one table.

#include "MediaBench.h"

#include <QSemaphore>
#include <QThreadPool>

using namespace MediaBench;

namespace {

enum class Device { Emulated, Scripted };
enum class Op { Read, Write };
enum class Hook { None, CancelAt, DisconnectAt };

struct Answer
{
    TD_Status status;
    QByteArray params;
};

struct TransferCase
{
    Target target = Target::NumpadKey;
    Device device = Device::Emulated;
    Op op = Op::Read;
    Item item;                   // what a write sends
    bool preload = false;        // an item is written (in a transaction of its own) before a read
    quint32 chunkSize = DisplayChunkSize;
    QList<Answer> answers;       // the scripted device's replies, in order
    Hook hook = Hook::None;
    int hookAt = 0;              // index of the request before which the hook runs
    QString outcome;
    bool outcomeIsPrefix = false;
    int requests = 0;
    int transactions = 0;
};

int keyBytesOf(Target target)
{
    return target == Target::NumpadKey ? 2 : 1;
}

// (0, 9), then the data in chunks of at most `chunkSize`.
QList<QPair<quint32, quint32>> chunkPlan(quint32 totalSize, quint32 chunkSize)
{
    QList<QPair<quint32, quint32>> plan {{0, 9}};
    for (quint32 offset = 9; offset < totalSize; offset += chunkSize)
        plan.append({offset, std::min(chunkSize, totalSize - offset)});
    return plan;
}

int progressOf(Target target, quint32 processed, quint32 totalSize)
{
    return target == Target::DisplayUnitSlot ? Tandem::DisplayUnitProgress::percent(processed, totalSize)
                                             : int(processed);
}

Item inconsistent(quint32 totalSize, int dataSize)
{
    Item item = makeItem(dataSize);
    item.totalSize = totalSize;
    return item;
}

} // namespace

Q_DECLARE_METATYPE(TransferCase)

class TestMediaTransfers : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void transferErrors_data();
    void transferErrors();
    void displayTaskCanceledBeforeItRan();
};

void TestMediaTransfers::roundTrip_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("dataSize");

    for (Target target : {Target::NumpadKey, Target::MediaDockScreensaver, Target::DisplayUnitSlot}) {
        const QByteArray name = targetName(target);
        QTest::newRow((name + ": several chunks").constData()) << target << 1000;
        QTest::newRow((name + ": header alone").constData()) << target << 0;
        QTest::newRow((name + ": one full chunk").constData()) << target << int(chunkSizeOf(target));
    }
    QTest::newRow("media-dock screensaver: 600 bytes") << Target::MediaDockScreensaver << 600;
    QTest::newRow("numpad key: 500 bytes") << Target::NumpadKey << 500;
}

void TestMediaTransfers::roundTrip()
{
    QFETCH(Target, target);
    QFETCH(int, dataSize);

    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    TransactionLog transactions;
    const Item item = makeItem(dataSize);
    const auto plan = chunkPlan(item.totalSize, chunkSizeOf(target));
    QList<int> progress;
    for (const auto &chunk : plan)
        progress.append(progressOf(target, chunk.first, item.totalSize));
    const int finalProgress = progressOf(target, item.totalSize, item.totalSize);

    {
        SendProbe probe(*stack.facade, featureOf(target));
        const Transfer write =
                startWatched(probe, stack.transport.get(), [&] { return startWrite(*stack.facade, target, item); });
        QCOMPARE(outcomeOf(write), QStringLiteral("ok"));
        QCOMPARE(probe.chunks(keyBytesOf(target), true), plan);
        QCOMPARE(probe.progressAtSends(), progress);
        QCOMPARE(write.future.progressValue(), finalProgress);
        QCOMPARE(write.future.progressMaximum(), finalProgress);
    }
    {
        SendProbe probe(*stack.facade, featureOf(target));
        const Transfer read =
                startWatched(probe, stack.transport.get(), [&] { return startRead(*stack.facade, target); });
        QCOMPARE(outcomeOf(read), QStringLiteral("ok"));
        QCOMPARE(read.item(), item);
        QCOMPARE(probe.chunks(keyBytesOf(target), false), plan);
        QCOMPARE(probe.progressAtSends(), progress);
        QCOMPARE(read.future.progressValue(), finalProgress);
        QCOMPARE(read.future.progressMaximum(), finalProgress);
    }
    QVERIFY(transactions.settled([&] { stack.settle(); }));
    QCOMPARE(transactions.begun(), 2);
}

void TestMediaTransfers::transferErrors_data()
{
    QTest::addColumn<TransferCase>("transfer");

    const auto scriptedRead = [](Target target, QList<Answer> answers, const char *outcome, int requests) {
        TransferCase c;
        c.target = target;
        c.device = Device::Scripted;
        c.answers = std::move(answers);
        c.outcome = QString::fromLatin1(outcome);
        c.requests = requests;
        c.transactions = 1;
        return c;
    };
    const auto refusedWrite = [](Target target, Item item, const char *outcome) {
        TransferCase c;
        c.target = target;
        c.op = Op::Write;
        c.item = std::move(item);
        c.outcome = QString::fromLatin1(outcome);
        return c;
    };
    const Answer header20 {TD_Status_Success, headerBytes(20)};
    const QByteArray nineMiB = headerBytes(9u * 1024u * 1024u);

    for (Target target : {Target::NumpadKey, Target::MediaDockScreensaver, Target::DisplayUnitSlot}) {
        const QByteArray name = QByteArray(targetName(target)) + ": ";
        const auto row = [&](const char *text, const TransferCase &c) {
            QTest::newRow((name + text).constData()) << c;
        };

        // Writes whose header does not describe the data fail before anything is sent.
        row("write whose total exceeds the data",
            refusedWrite(target, inconsistent(100, 50), "UnexpectedDataSize{expected:59,actual:100}"));
        row("write whose total falls short of the data",
            refusedWrite(target, inconsistent(20, 50), "UnexpectedDataSize{expected:59,actual:20}"));
        row("write of an all-zero header with data",
            refusedWrite(target, inconsistent(0, 5), "UnexpectedDataSize{expected:14,actual:0}"));
        {
            TransferCase c = refusedWrite(target, inconsistent(0, 0), "ok");
            c.transactions = 1;
            row("empty item finishes at once", c);
        }

        // Reads whose header cannot be a stream fail with the header's chunk.
        row("header total below the header", scriptedRead(target, {{TD_Status_Success, headerBytes(5)}},
                                                          "UnexpectedDataSize{expected:9,actual:5}", 1));
        row("header total of 0", scriptedRead(target, {{TD_Status_Success, headerBytes(0)}},
                                              "UnexpectedDataSize{expected:9,actual:0}", 1));
        row("header total above the bound", scriptedRead(target, {{TD_Status_Success, nineMiB}},
                                                         "UnexpectedDataSize{expected:8388608,actual:9437184}", 1));
        row("header reply one byte short", scriptedRead(target, {{TD_Status_Success, headerBytes(20).left(8)}},
                                                        "InvalidPacketSize{}", 1));
        row("data reply one byte short",
            scriptedRead(target, {header20, {TD_Status_Success, QByteArray(10, 'x')}}, "InvalidPacketSize{}", 2));
        row("data reply one byte long is cut",
            scriptedRead(target, {header20, {TD_Status_Success, QByteArray(12, 'x')}}, "ok", 2));
        row("device refuses a data chunk",
            scriptedRead(target, {{TD_Status_Success, headerBytes(300)}, {TD_Status_InvalidParameter, {}}},
                         "InvalidStatusException{InvalidParameter}", 2));
        {
            TransferCase c;
            c.target = target;
            c.outcome = QStringLiteral("InvalidStatusException{InvalidState}");
            c.requests = 1;
            c.transactions = 1;
            row("read of nothing stored", c);
        }
        {
            TransferCase c;
            c.target = target;
            c.op = Op::Write;
            c.item = makeItem(1000);
            c.hook = Hook::CancelAt;
            c.hookAt = 2;
            c.outcome = QStringLiteral("canceled");
            c.requests = 3;
            c.transactions = 1;
            row("cancel mid-write", c);
        }
        {
            TransferCase c;
            c.target = target;
            c.preload = true;
            c.item = makeItem(1000);
            c.hook = Hook::CancelAt;
            c.hookAt = 2;
            c.outcome = QStringLiteral("canceled");
            c.requests = 3;
            c.transactions = 2;
            row("cancel mid-read", c);
        }
        if (target != Target::DisplayUnitSlot) {
            TransferCase c;
            c.target = target;
            c.op = Op::Write;
            c.item = makeItem(1000);
            c.hook = Hook::DisconnectAt;
            c.hookAt = 2;
            c.outcome = QStringLiteral("InvalidStatusException{InvalidState}");
            c.requests = 3;
            c.transactions = 1;
            row("module detached mid-write", c);
        }
    }

    {
        TransferCase c = refusedWrite(Target::DisplayUnitSlot, makeItem(10), "UnexpectedDataSize{expected:1,actual:0}");
        c.chunkSize = 0;
        QTest::newRow("display-unit slot: write in chunks of 0") << c;
        c.op = Op::Read;
        QTest::newRow("display-unit slot: read in chunks of 0") << c;
    }
    {
        TransferCase c = scriptedRead(Target::NumpadKey, {{TD_Status_Success, headerBytes(300)}},
                                      "RequestTimeout{", 2);
        c.outcomeIsPrefix = true;
        QTest::newRow("numpad key: data chunk times out") << c;
    }
}

void TestMediaTransfers::transferErrors()
{
    QFETCH(TransferCase, transfer);

    TransactionLog transactions;
    std::unique_ptr<EmulatedStack> emulated;
    std::unique_ptr<ScriptedStack> scripted;
    Tandem::TandemFacade *facade = nullptr;
    if (transfer.device == Device::Emulated) {
        emulated = std::make_unique<EmulatedStack>(mediaKeyboard());
        QVERIFY(emulated->opened);
        facade = emulated->facade.get();
    } else {
        scripted = std::make_unique<ScriptedStack>();
        QVERIFY(scripted->opened);
        for (const Answer &answer : transfer.answers)
            scripted->answer(answer.status, answer.params);
        facade = scripted->facade.get();
    }
    if (transfer.preload)
        QCOMPARE(outcomeOf(startWrite(*facade, transfer.target, transfer.item)), QStringLiteral("ok"));

    SendProbe probe(*facade, featureOf(transfer.target));
    probe.setOnSend([&transfer, &emulated](int index, QFuture<void> &watched) {
        if (index != transfer.hookAt)
            return;
        if (transfer.hook == Hook::CancelAt)
            watched.cancel();
        if (transfer.hook == Hook::DisconnectAt) {
            if (transfer.target == Target::NumpadKey)
                emulated->emulation()->emulateNumpadStateChange(0, 0);
            else
                emulated->emulation()->emulateMediaDockStateChange(0, 0);
        }
    });
    const Transfer running = startWatched(probe, emulated ? emulated->transport.get() : nullptr, [&] {
        return transfer.op == Op::Read ? startRead(*facade, transfer.target, transfer.chunkSize)
                                       : startWrite(*facade, transfer.target, transfer.item, transfer.chunkSize);
    });

    const QString outcome = outcomeOf(running);
    if (transfer.outcomeIsPrefix)
        QVERIFY2(outcome.startsWith(transfer.outcome), qPrintable(outcome));
    else
        QCOMPARE(outcome, transfer.outcome);
    QCOMPARE(probe.count(), qsizetype(transfer.requests));
    // No offset is ever asked for or sent twice.
    const auto chunks = probe.chunks(keyBytesOf(transfer.target), transfer.op == Op::Write);
    for (qsizetype i = 1; i < chunks.size(); ++i)
        QVERIFY(chunks[i].first > chunks[i - 1].first);
    QVERIFY(transactions.settled([&] { emulated ? emulated->settle() : scripted->settle(); }));
    QCOMPARE(transactions.begun(), transfer.transactions);
}

// A whole-slot transfer runs on a pool thread; cancelled while its task
// still waits for a thread, or dropped without ever running, it still
// finishes its transaction once and sends nothing.
void TestMediaTransfers::displayTaskCanceledBeforeItRan()
{
    EmulatedStack stack(mediaKeyboard());
    QVERIFY(stack.opened);
    TransactionLog transactions;
    SendProbe probe(*stack.facade, TD_FeatureId_DisplayUnit);
    probe.watch({});

    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore blocker;

    pool->start([&blocker] { blocker.acquire(); });
    Transfer waiting = startWrite(*stack.facade, Target::DisplayUnitSlot, makeItem(100));
    waiting.future.cancel();
    blocker.release();
    QCOMPARE(outcomeOf(waiting), QStringLiteral("canceled"));

    pool->start([&blocker] { blocker.acquire(); });
    const Transfer dropped = startRead(*stack.facade, Target::DisplayUnitSlot);
    pool->clear(); // its task is deleted without having run
    blocker.release();
    QCOMPARE(outcomeOf(dropped), QStringLiteral("canceled"));

    pool->waitForDone(2000);
    pool->setMaxThreadCount(threads);
    QCOMPARE(probe.count(), 0);
    QVERIFY(transactions.settled([&] { stack.settle(); }));
    QCOMPARE(transactions.begun(), 2);

    // The device is free for the next request.
    QVERIFY(succeeds(stack.facade->displayUnitFeature()->getInfo()));
}

QTEST_GUILESS_MAIN(TestMediaTransfers)
#include "tst_mediatransfers.moc"

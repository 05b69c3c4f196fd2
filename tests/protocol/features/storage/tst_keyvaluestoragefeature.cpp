// The key-value storage feature against a scripted device: command payloads
// and replies, notifications, the paged entry list and chunked values.

#include "protocol/common/FeatureBench.h"

#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/wire/Names.h"
#include "protocol/wire/Payload.h"

#include <QTest>

using namespace Tandem;
using namespace TandemTest;

namespace {

using Entries = QList<KeyValueEntry>;
using Ranges = QList<QPair<int, int>>; // (offset, size) of GetValue

// The (offset, size) of each GetValue, or the start index of each GetEntries.
Ranges valueRanges(const FeatureBench &bench)
{
    Ranges result;
    for (const Request &request : bench.requests()) {
        PayloadReader reader(request.params);
        reader.readU16(); // handle
        const int offset = reader.readU16();
        result.append({offset, reader.readU16()});
    }
    return result;
}

QList<int> startIndexes(const FeatureBench &bench)
{
    QList<int> result;
    for (const Request &request : bench.requests())
        result.append(PayloadReader(request.params).readU16());
    return result;
}

// The "Class{...}" text of the exception a KeyValueEntry future holds, or a
// debug form of the entry.
QString entryOutcome(const QFuture<KeyValueEntry> &future)
{
    const QString failure = finish(future);
    if (!failure.isEmpty())
        return failure;
    QString text;
    QDebug(&text).nospace() << future.result();
    return text;
}

} // namespace

class TestKeyValueStorageFeature : public QObject
{
    Q_OBJECT

private slots:
    void requestPayloads_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");

        QTest::newRow("GetEntries") << int(TD_KeyValueStorage_Command_GetEntries) << hex("0700");
        QTest::newRow("GetEntry") << int(TD_KeyValueStorage_Command_GetEntry) << hex("06 766f6c756d65 01");
        QTest::newRow("GetKey") << int(TD_KeyValueStorage_Command_GetKey) << hex("0900");
        QTest::newRow("GetValue") << int(TD_KeyValueStorage_Command_GetValue) << hex("0100 0400 0800");
        QTest::newRow("SetValue") << int(TD_KeyValueStorage_Command_SetValue) << hex("0100 0a00 0400 6162");
        QTest::newRow("DeleteEntry") << int(TD_KeyValueStorage_Command_DeleteEntry) << hex("0201");
    }
    void requestPayloads()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerAll(hex("0000 0000 0000"));
        KeyValueStorageFeature *kv = bench.facade->keyValueStorageFeature();
        QString failure;
        switch (command) {
        case TD_KeyValueStorage_Command_GetEntries: failure = finish(kv->getEntries(7)); break;
        case TD_KeyValueStorage_Command_GetEntry:
            failure = finish(kv->getEntry(QStringLiteral("volume"), TD_KeyValueStorage_Flags_Create));
            break;
        case TD_KeyValueStorage_Command_GetKey: failure = finish(kv->getKey(9)); break; // "" as the key: length 0
        case TD_KeyValueStorage_Command_GetValue: failure = finish(kv->getValue(1, 4, 8)); break;
        case TD_KeyValueStorage_Command_SetValue: failure = finish(kv->setValue(1, 10, 4, "ab")); break;
        case TD_KeyValueStorage_Command_DeleteEntry: failure = finish(kv->deleteEntry(258)); break;
        }
        QCOMPARE(failure, QString());
        QCOMPARE(bench.requests().size(), 1);
        QCOMPARE(int(bench.requests().at(0).commandId), command);
        QCOMPARE(bench.requests().at(0).params, payload);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("failure");
        QTest::newRow("empty") << QString() << hex("00 00") << QString();
        QTest::newRow("length counts UTF-8 bytes") << QStringLiteral("k\u00fc") << hex("03 6bc3bc 00") << QString();
        QTest::newRow("255 bytes") << QString(255, 'k') << QByteArray(char(255) + QByteArray(255, 'k') + '\0')
                                   << QString();
        QTest::newRow("256 bytes") << QString(256, 'k') << QByteArray() << "ValueTooLong{length:256,maxLength:255}";
        QTest::newRow("128 two-byte characters")
                << QString(128, QChar(0xe9)) << QByteArray() << "ValueTooLong{length:256,maxLength:255}";
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, payload);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerAll(hex("0100 0000"));
        auto entry = bench.facade->keyValueStorageFeature()->getEntry(key, TD_KeyValueStorage_Flags_None);
        if (!failure.isEmpty())
            QVERIFY(entry.isFinished()); // refused at the call
        QCOMPARE(finish(entry), failure);
        bench.settle();
        QCOMPARE(bench.sentParams(), payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray> {payload});
    }

    void replies_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("GetEntries, two entries")
                << 1 << hex("0500 0100 0a00 0200 0000")
                << "ListPart{count:5, offset:7;QList(KeyValueEntry{handle: 1; value size: 10}, "
                   "KeyValueEntry{handle: 2; value size: 0})}";
        QTest::newRow("GetEntries, count only") << 1 << hex("0300") << "ListPart{count:3, offset:7;QList()}";
        QTest::newRow("GetEntries, 3 bytes") << 1 << hex("0300 01") << "InvalidPacketSize{}";
        QTest::newRow("GetEntries, handle without size") << 1 << hex("0300 0100") << "InvalidPacketSize{}";
        QTest::newRow("GetEntry") << int(TD_KeyValueStorage_Command_GetEntry) << hex("0300 7800 ffff") << "KeyValueEntry{handle: 3; value size: 120}";
        QTest::newRow("GetEntry, 3 bytes") << 2 << hex("0300 78") << "InvalidPacketSize{}";
        QTest::newRow("GetKey") << int(TD_KeyValueStorage_Command_GetKey) << hex("03 616263") << "abc";
        QTest::newRow("GetKey, empty key") << 3 << hex("00") << "";
        QTest::newRow("GetKey, cut short") << 3 << hex("05 6162") << "InvalidPacketSize{}";
        QTest::newRow("GetKey, empty reply") << 3 << QByteArray() << "InvalidPacketSize{}";
        QTest::newRow("GetValue, whatever came") << 4 << hex("010203") << "010203";
        QTest::newRow("GetValue, empty") << 4 << QByteArray() << "";
        QTest::newRow("DeleteEntry, reply not read") << 6 << hex("ff") << "";
    }
    void replies()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerAll(reply);
        KeyValueStorageFeature *kv = bench.facade->keyValueStorageFeature();
        QString actual;
        switch (command) {
        case 1: {
            auto page = kv->getEntries(7); // the reply carries no offset: the start index is used
            actual = finish(page);
            if (actual.isEmpty())
                QDebug(&actual).nospace() << page.result();
            break;
        }
        case 2: actual = entryOutcome(kv->getEntry(QStringLiteral("k"), TD_KeyValueStorage_Flags_None)); break;
        case 3: {
            auto key = kv->getKey(1);
            actual = finish(key);
            if (actual.isEmpty())
                actual = key.result();
            break;
        }
        case 4: {
            auto value = kv->getValue(1, 0, 8);
            actual = finish(value);
            if (actual.isEmpty())
                actual = QString::fromLatin1(value.result().toHex());
            break;
        }
        case 6: actual = finish(kv->deleteEntry(1)); break;
        }
        QCOMPARE(actual, outcome);
    }

    void allEntries_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("failure");

        QTest::newRow("five entries in pages of two")
                << QList<QByteArray> {hex("0500 0100 0100 0200 0200"), hex("0500 0300 0300 0400 0400"),
                                      hex("0500 0500 0500")}
                << QList<int> {0, 2, 4} << Entries {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}} << QString();
        QTest::newRow("empty store") << QList<QByteArray> {hex("0000")} << QList<int> {0} << Entries() << QString();
        QTest::newRow("total 3, no entries twice")
                << QList<QByteArray> {hex("0300"), hex("0300")} << QList<int> {0, 0} << Entries()
                << "ListCorrupted{expectedSize:3,actualSize:0}";
        QTest::newRow("total changes")
                << QList<QByteArray> {hex("0500 0100 0100 0200 0200"), hex("0400 0300 0300")} << QList<int> {0, 2}
                << Entries() << "UnexpectedItemCount{expected:5,actual:4}";
        QTest::newRow("total drops to 0")
                << QList<QByteArray> {hex("0500 0100 0100"), hex("0000")} << QList<int> {0, 1} << Entries()
                << "UnexpectedItemCount{expected:5,actual:0}";
        QTest::newRow("more entries than the total")
                << QList<QByteArray> {hex("0300 0100 0100 0200 0200"), hex("0300 0300 0300 0400 0400")}
                << QList<int> {0, 2} << Entries() << "TooManyItems{expected:3,actual:4}";
        QTest::newRow("entries under a total of 0")
                << QList<QByteArray> {hex("0000 0100 0100 0200 0200")} << QList<int> {0} << Entries()
                << "TooManyItems{expected:0,actual:2}";
    }
    void allEntries()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(QList<int>, starts);
        QFETCH(Entries, entries);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerInTurn(pages);
        auto all = bench.facade->keyValueStorageFeature()->getAllEntries();
        QCOMPARE(finish(all), failure);
        if (failure.isEmpty())
            QCOMPARE(all.result(), entries);
        bench.settle();
        QCOMPARE(startIndexes(bench), starts);
    }

    void fullValue_data()
    {
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<int>("valueSize");
        QTest::addColumn<QList<int>>("answerLengths"); // bytes per reply in turn; -1: as asked
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<QString>("failure");

        QTest::newRow("answered in full") << 4 << 10 << QList<int> {} << Ranges {{0, 4}, {4, 4}, {8, 2}} << QString();
        QTest::newRow("short reply is asked again from its end")
                << 4 << 10 << QList<int> {3} << Ranges {{0, 4}, {3, 4}, {7, 3}} << QString();
        QTest::newRow("size 0") << 4 << 0 << QList<int> {} << Ranges {{0, 0}} << QString();
        QTest::newRow("empty reply midway")
                << 4 << 10 << QList<int> {-1, 0} << Ranges {{0, 4}, {4, 4}} << "UnexpectedDataSize{expected:10,actual:4}";
        QTest::newRow("too long a last reply")
                << 4 << 10 << QList<int> {-1, -1, 4} << Ranges {{0, 4}, {4, 4}, {8, 2}}
                << "UnexpectedDataSize{expected:10,actual:12}";
        QTest::newRow("chunk size 0")
                << 0 << 10 << QList<int> {} << Ranges {{0, 0}} << "UnexpectedDataSize{expected:10,actual:0}";
    }
    void fullValue()
    {
        QFETCH(int, chunkSize);
        QFETCH(int, valueSize);
        QFETCH(QList<int>, answerLengths);
        QFETCH(Ranges, ranges);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        const QByteArray value = QByteArray("abcdefghijklmnop");
        bench.answer([value, answerLengths](const Request &r, int index) {
            PayloadReader reader(r.params);
            reader.readU16();
            const quint16 offset = reader.readU16();
            const int size = answerLengths.value(index, -1) >= 0 ? answerLengths.at(index) : reader.readU16();
            return Reply {TD_Status_Success, value.mid(offset, size)};
        });
        auto read = bench.facade->keyValueStorageFeature()->getFullValue(5, quint16(chunkSize), quint16(valueSize));
        QCOMPARE(finish(read), failure);
        if (failure.isEmpty())
            QCOMPARE(read.result(), value.left(valueSize));
        bench.settle();
        QCOMPARE(valueRanges(bench), ranges);
    }

    void setFullValue_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<QString>("failure");

        QTest::newRow("ten bytes in chunks of 4")
                << QByteArray("0123456789") << 4
                << QList<QByteArray> {hex("0500 0a00 0000 30313233"), hex("0500 0a00 0400 34353637"),
                                      hex("0500 0a00 0800 3839")}
                << QString();
        QTest::newRow("one chunk") << QByteArray("0123") << 64 << QList<QByteArray> {hex("0500 0400 0000 30313233")}
                                   << QString();
        QTest::newRow("empty value") << QByteArray() << 4 << QList<QByteArray> {hex("0500 0000 0000")} << QString();
        QTest::newRow("empty value, chunk size 0")
                << QByteArray() << 0 << QList<QByteArray> {hex("0500 0000 0000")} << QString();
        QTest::newRow("chunk size 0") << QByteArray("0123") << 0 << QList<QByteArray>()
                                      << "InvalidChunkSize{chunkSize:0,dataSize:4}";
        QTest::newRow("beyond 16 bits") << QByteArray(65536, 'v') << 1024 << QList<QByteArray>()
                                        << "ValueTooLong{length:65536,maxLength:65535}";
    }
    void setFullValue()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, chunkSize);
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(QString, failure);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerAll();
        auto written = bench.facade->keyValueStorageFeature()->setFullValue(5, data, quint16(chunkSize));
        QCOMPARE(finish(written), failure);
        bench.settle();
        QCOMPARE(bench.sentParams(), payloads);
    }

    void largestValueIsWritten()
    {
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answerAll();
        QCOMPARE(finish(bench.facade->keyValueStorageFeature()->setFullValue(1, QByteArray(65535, 'v'), 2048)),
                 QString());
        const QList<Request> sent = bench.requests();
        QCOMPARE(sent.size(), 32);
        QCOMPARE(sent.constLast().params.left(6), hex("0100 ffff 00f8")); // offset 63488
        QCOMPARE(sent.constLast().params.size(), 6 + 2047);
    }

    void failedChunkEndsTheWrite()
    {
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        bench.answer([](const Request &, int index) {
            return Reply {index == 1 ? TD_Status_NotActive : TD_Status_Success, {}};
        });
        QCOMPARE(finish(bench.facade->keyValueStorageFeature()->setFullValue(5, "0123456789", 4)),
                 QStringLiteral("InvalidStatusException{NotActive}"));
        bench.settle();
        QCOMPARE(bench.requests().size(), 2);
    }

    void notifications_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("line");

        QTest::newRow("entry created") << 1 << hex("01 0300") << "entryCreated(1,3)"
                                       << "tandem.key_value_storage: Entry created: 3";
        QTest::newRow("value changed") << 2 << hex("02 0500 4000 ff") << "valueChanged(2,5,64)"
                                       << "tandem.key_value_storage: Value changed: 5 size: 64";
        QTest::newRow("value changed, size cut") << 2 << hex("02 0500 40") << QString()
                << "tandem.key_value_storage: Notification \"ValueChanged\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("entry deleted") << 3 << hex("02 0500") << "entryDeleted(2,5)"
                                       << "tandem.key_value_storage: Entry deleted: 5";
        QTest::newRow("entry deleted, handle cut") << 3 << hex("02 05") << QString()
                << "tandem.key_value_storage: Notification \"EntryDeleted\" parsing failed: InvalidPacketSize{}";
        QTest::newRow("unknown id") << 4 << hex("02 0500") << QString()
                                    << "tandem.key_value_storage: Invalid notification id 4";
    }
    void notifications()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, params);
        QFETCH(QString, signal);
        QFETCH(QString, line);

        LogCapture log({QStringLiteral("tandem.key_value_storage")}, true);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        KeyValueStorageFeature *kv = bench.facade->keyValueStorageFeature();
        QObject receiver;
        QStringList events;
        connect(kv, &KeyValueStorageFeature::entryCreated, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h) { events << QStringLiteral("entryCreated(%1,%2)").arg(s).arg(h); });
        connect(kv, &KeyValueStorageFeature::valueChanged, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h, TD_KeyValueStorage_ValueSize size) {
                    events << QStringLiteral("valueChanged(%1,%2,%3)").arg(s).arg(h).arg(size);
                });
        connect(kv, &KeyValueStorageFeature::entryDeleted, &receiver,
                [&](TD_SessionId s, TD_KeyValueStorage_Handle h) { events << QStringLiteral("entryDeleted(%1,%2)").arg(s).arg(h); });

        bench.notify(TD_CommandId(id), params);
        bench.notify(3, hex("09 0900")); // behind it: shows that nothing else was emitted
        QTRY_VERIFY(events.contains(QStringLiteral("entryDeleted(9,9)")));
        QStringList expected;
        if (!signal.isEmpty())
            expected << signal;
        expected << QStringLiteral("entryDeleted(9,9)");
        QCOMPARE(events, expected);
        QVERIFY2(log.lines().contains(line), qPrintable(log.lines().join('\n')));
    }

    void logLinesAndNames()
    {
        LogCapture log({QStringLiteral("tandem.key_value_storage")}, true);
        FeatureBench bench(TD_FeatureId_KeyValueStorage);
        QVERIFY(bench.opened);
        KeyValueStorageFeature *kv = bench.facade->keyValueStorageFeature();
        bench.answerAll(hex("03 616263"));
        QCOMPARE(finish(kv->getEntry(QStringLiteral("volume"), TD_KeyValueStorage_Flags_Create)), QString());
        QCOMPARE(finish(kv->getKey(9)), QString());
        QCOMPARE(finish(kv->setValue(1, 10, 4, "ab")), QString());
        QCOMPARE(finish(kv->getValue(1, 4, 8)), QString());
        const QStringList lines = log.lines();
        for (const char *line : {"Request GetEntry. Key: \"volume\" Flags: 1", "GetEntry succeed",
                                 "Request GetKey. Handle: 9", "GetKey succeed. Key:\"abc\"",
                                 "Request SetValue. Handle: 1 ValueSize: 10 ChunkOffset: 4", "SetValue succeed",
                                 "Request GetValue. Handle: 1 ChunkOffset: 4 ChunkSize: 8", "GetValue succeed"}) {
            QVERIFY2(lines.contains(QStringLiteral("tandem.key_value_storage: ") + QLatin1String(line)),
                     qPrintable(lines.join('\n')));
        }

        QCOMPARE(keyValueStorageCommandName(6), QStringLiteral("DeleteEntry"));
        QCOMPARE(keyValueStorageCommandName(7), QStringLiteral("TD_CommandId_KeyValueStorage_Unknown_7"));
        QCOMPARE(keyValueStorageNotificationName(0), QStringLiteral("TD_NotificationId_KeyValueStorage_Unknown_0"));
    }
};

QTEST_MAIN(TestKeyValueStorageFeature)
#include "tst_keyvaluestoragefeature.moc"

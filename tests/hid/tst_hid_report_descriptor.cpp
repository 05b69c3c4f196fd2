#include "hid/ReportDescriptor.h"

#include <QtTest>

class TestReportDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void lengths_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("input");

        // Vendor page, 64-byte input and output reports, no report ids.
        QTest::newRow("vendor 64/64")
            << QByteArray::fromHex("0600ff0901a101150026ff007508954009018102954009019102c0")
            << 65 << 65;
        // Report 1: 8 bytes in; report 2: 31 bytes in, 16 bytes out.
        QTest::newRow("numbered reports take the longest")
            << QByteArray::fromHex("0600ff0901a101850175089508090181028502951f09018102951009019102c0") << 17 << 32;
        // Bit fields: 3 bits and 6 bits make two bytes.
        QTest::newRow("bits round up") << QByteArray::fromHex("05010902a101750195038102750695018103c0") << 0 << 3;
        QTest::newRow("no reports") << QByteArray::fromHex("0600ff0901a101c0") << 0 << 0;
        // Push keeps size 8 / count 4; the inner input is 2 x 16 bits; pop gives back 8 x 4.
        QTest::newRow("push and pop")
            << QByteArray::fromHex("75089504a4751095028102b48102") << 0 << 9;
        // A long item (tag 0xFE, 2 data bytes) is skipped whole.
        QTest::newRow("long item skipped") << QByteArray::fromHex("fe0210aaaa750895048102") << 0 << 5;
        QTest::newRow("feature reports do not count") << QByteArray::fromHex("75089540b102") << 0 << 0;
        QTest::newRow("truncated item") << QByteArray::fromHex("7508954081029640") << 0 << 65;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // 2^33 - 2 bits, then 2^64 - 2^33 + 1: the sum is past 2^64, not 1 bit.
        QTest::newRow("sizes past any report")
            << QByteArray::fromHex("750297ffffffff810277ffffffff97ffffffff8102") << 0 << 0xFFFF;
    }

    void lengths()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(int, output);
        QFETCH(int, input);
        const NvHid::HidReportLengths lengths = NvHid::reportLengthsFromDescriptor(descriptor);
        QCOMPARE(int(lengths.output), output);
        QCOMPARE(int(lengths.input), input);
    }

    void topLevelUsages_data()
    {
        using Usages = QList<NvHid::HidUsage>;
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<Usages>("usages");

        QTest::newRow("vendor")
            << QByteArray::fromHex("0600ff0901a101150026ff007508954009018102954009019102c0") << Usages{{0xff00, 1}};
        // Keyboard (generic desktop 6), then consumer control (page 0x0c, usage 1).
        QTest::newRow("two collections")
            << QByteArray::fromHex("05010906a101750895018102c0050c0901a101750895018102c0")
            << Usages{{0x0001, 6}, {0x000c, 1}};
        // Mouse with a physical pointer collection inside.
        QTest::newRow("inner collections do not count")
            << QByteArray::fromHex("05010902a1010901a10005091901290381029503c0c0") << Usages{{0x0001, 2}};
        QTest::newRow("four-byte usage has its page") << QByteArray::fromHex("0600ff0b01000d00a101c0")
                                                      << Usages{{0x000d, 1}};
        QTest::newRow("pop gives the page back")
            << QByteArray::fromHex("0501a40600ffb40902a101c0") << Usages{{0x0001, 2}};
        // The usage before an input item belongs to that item, not to the next collection.
        QTest::newRow("collection without usage") << QByteArray::fromHex("0600ff0901750895018102a101c0") << Usages{};
        QTest::newRow("truncated") << QByteArray::fromHex("0600ff09") << Usages{};
        QTest::newRow("empty") << QByteArray() << Usages{};
    }

    void topLevelUsages()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(QList<NvHid::HidUsage>, usages);
        QCOMPARE(NvHid::topLevelUsages(descriptor), usages);
    }
};

QTEST_GUILESS_MAIN(TestReportDescriptor)
#include "tst_hid_report_descriptor.moc"

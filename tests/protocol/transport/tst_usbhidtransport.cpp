#include "hid/HidDevice.h"
#include "hid/IHidApi.h"
#include "protocol/transport/UsbHidTransport.h"
#include "protocol/wire/FrameCore.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include "common/ThreadWakeups.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include <poll.h>
#include <unistd.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// What one read of the fake HID layer yields.
struct ScriptedRead
{
    enum Kind { Report, Error } kind = Report;
    QByteArray bytes;
};

// A HID handle whose reads are scripted from the test thread.
class FakeHid : public NvHid::IHidApi
{
public:
    class Handle : public NvHid::IHidHandle
    {
    public:
        explicit Handle(FakeHid &owner)
            : m_owner(owner)
        {
        }

        int readTimeout(unsigned char *data, std::size_t length, int timeoutMs) override
        {
            std::unique_lock lock(m_owner.mutex);
            if (!m_owner.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [this] { return !m_owner.reads.empty(); }))
                return 0;
            return take(data, length);
        }

        // Asleep in a poll, as the real handle waits, until a read is
        // scripted or the transport wakes it.
        int readUntilWoken(unsigned char *data, std::size_t length, int wakeDescriptor) override
        {
            for (;;) {
                {
                    std::unique_lock lock(m_owner.mutex);
                    if (!m_owner.reads.empty())
                        return take(data, length);
                    ++m_owner.waiting;
                }
                pollfd entries[2] = {{m_owner.pushed.descriptor(), POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
                while (::poll(entries, 2, -1) < 0 && errno == EINTR) {
                }
                {
                    std::unique_lock lock(m_owner.mutex);
                    --m_owner.waiting;
                }
                if (entries[1].revents != 0)
                    return WokenUp;
                std::uint64_t count = 0;
                (void)!::read(m_owner.pushed.descriptor(), &count, sizeof count);
            }
        }

        int take(unsigned char *data, std::size_t length)
        {
            ScriptedRead next = m_owner.reads.front();
            m_owner.reads.pop_front();
            ++m_owner.readsTaken;
            if (next.kind == ScriptedRead::Error)
                return -1;
            const std::size_t n = std::min<std::size_t>(length, std::size_t(next.bytes.size()));
            std::memcpy(data, next.bytes.constData(), n);
            return int(n);
        }

        int write(const unsigned char *data, std::size_t length) override
        {
            const std::lock_guard lock(m_owner.mutex);
            if (m_owner.failWrites)
                return -1;
            m_owner.written.append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)));
            return int(length);
        }

        QString errorText() override { return QStringLiteral("device gone"); }
        NvHid::Result<QUuid, QString> containerId() override { return QUuid(); }
        std::optional<NvHid::HidReportLengths> reportLengths() override { return std::nullopt; }

    private:
        FakeHid &m_owner;
    };

    QList<NvHid::HidDeviceInfo> enumerate(quint16, quint16) override { return {}; }
    std::unique_ptr<NvHid::IHidHandle> openPath(const QByteArray &) override
    {
        return std::make_unique<Handle>(*this);
    }

    void push(ScriptedRead read)
    {
        {
            const std::lock_guard lock(mutex);
            reads.push_back(std::move(read));
        }
        changed.notify_all();
        pushed.wake();
    }

    // A reader waits in the HID layer.
    bool readerWaits()
    {
        const std::lock_guard lock(mutex);
        return waiting > 0;
    }

    int pending()
    {
        const std::lock_guard lock(mutex);
        return int(reads.size());
    }

    QList<QByteArray> writes()
    {
        const std::lock_guard lock(mutex);
        return written;
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Readable while a read was pushed and not yet looked at.
    NvHid::ReadWaker pushed;
    int waiting = 0;
    std::deque<ScriptedRead> reads;
    int readsTaken = 0;
    QList<QByteArray> written;
    bool failWrites = false;
};

// The transport with its signals collected on the test thread.
struct Rig
{
    Rig(quint16 usage, quint16 reportSize = 12, std::optional<quint8> reportId = quint8(5))
    {
        NvHid::HidDeviceParameters parameters;
        parameters.reportId = reportId;
        parameters.outputReportSize = reportSize;
        parameters.inputReportSize = reportSize;
        device = NvHid::HidDevice::open({0xFF00, usage, QStringLiteral("/dev/fake")}, parameters, fake);
        transport = std::make_unique<Tandem::UsbHidTransport>(device);
        QObject::connect(transport.get(), &Tandem::Transport::frameReceived, &context,
                         [this](const QByteArray &frame) { events.append("frame:" + frame.toHex(' ')); });
        QObject::connect(transport.get(), &Tandem::HidTransport::dataReceived, &context,
                         [this](const QByteArray &report) { events.append("data:" + report.toHex(' ')); });
        QObject::connect(transport.get(), &Tandem::Transport::readFailed, &context,
                         [this] { events.append("readFailed"); });
    }

    TD_ReportConfig config() const
    {
        return {transport->inputReportSize(),
                device->usage() == Tandem::LongFrameUsage ? TD_ReportLengthMode_Long : TD_ReportLengthMode_Short};
    }

    QByteArray report(QByteArray frame) const
    {
        QByteArray out(transport->inputReportSize(), '\0');
        TD_Buffer f{reinterpret_cast<uint8_t *>(frame.data()), uint16_t(frame.size())};
        TD_Buffer r{reinterpret_cast<uint8_t *>(out.data()), uint16_t(out.size())};
        TD_wrapReport(&f, &r, config());
        return out;
    }

    FakeHid fake;
    std::shared_ptr<NvHid::HidDevice> device;
    QObject context;
    QList<QByteArray> events;
    std::unique_ptr<Tandem::UsbHidTransport> transport;
};

} // namespace

class TestUsbHidTransport : public QObject
{
    Q_OBJECT

private slots:
    void frameSizesFollowUsage_data()
    {
        QTest::addColumn<quint16>("usage");
        QTest::addColumn<int>("frameSize");
        QTest::newRow("usage 1, one-byte length") << quint16(1) << 61;
        QTest::newRow("usage 2, two-byte length") << quint16(2) << 60;
        QTest::newRow("other usage, one-byte length") << quint16(6) << 61;
    }

    void frameSizesFollowUsage()
    {
        QFETCH(quint16, usage);
        QFETCH(int, frameSize);
        Rig rig(usage, 64);
        QCOMPARE(int(rig.transport->outgoingFrameSize()), frameSize);
        QCOMPARE(int(rig.transport->incomingFrameSize()), frameSize);
        QCOMPARE(rig.transport->outputReportSize(), quint16(64));
        QCOMPARE(rig.transport->reportId(), std::optional<quint8>(5));
    }

    // A short-form report over 258 bytes still takes frames of 255 bytes at most.
    void largeShortReportsTakeFramesOfOneByteLength()
    {
        Rig rig(1, 300);
        QCOMPARE(int(rig.transport->outgoingFrameSize()), 255);
        QCOMPARE(int(rig.transport->incomingFrameSize()), 297);
        QCOMPARE(rig.transport->writeFrame(QByteArray(255, '\x42')), Tandem::Transport::Ok);
        QCOMPARE(rig.fake.writes().size(), 1);
        QCOMPARE(uint8_t(rig.fake.writes().first().at(1)), uint8_t(255));
    }

    void writeFrameWrapsIntoOneReport_data()
    {
        QTest::addColumn<quint16>("usage");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("written");
        // The HID layer puts the report id (5) in front.
        QTest::newRow("short") << quint16(1) << hex("00 05 00 02 01 03")
                               << hex("05 06 00 05 00 02 01 03 00 00 00 6C 41");
        QTest::newRow("long") << quint16(2) << hex("00 05 00 02 01 03")
                              << hex("05 06 00 00 05 00 02 01 03 00 00 4D 24");
    }

    void writeFrameWrapsIntoOneReport()
    {
        QFETCH(quint16, usage);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, written);
        Rig rig(usage);
        QCOMPARE(rig.transport->writeFrame(frame), Tandem::Transport::Ok);
        QCOMPARE(rig.fake.writes(), QList<QByteArray>{written});
    }

    void writeEdgeFrames()
    {
        Rig rig(1);
        const QByteArray full = hex("01 02 03 04 05 06 07 08 09");
        QCOMPARE(rig.transport->writeFrame(full), Tandem::Transport::Ok);
        QCOMPARE(rig.transport->writeFrame(QByteArray()), Tandem::Transport::Ok);
        const QList<QByteArray> writes = rig.fake.writes();
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].mid(1, 10), hex("09") + full); // no fill before the CRC
        QCOMPARE(writes[1].mid(1, 10), QByteArray(10, '\0'));
        QCOMPARE(writes[1].mid(1), rig.report(QByteArray()));
    }

    void failedWriteReportsFailed()
    {
        Rig rig(1);
        rig.fake.failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Writing error"));
        QCOMPARE(rig.transport->writeFrame(hex("00 01")), Tandem::Transport::Failed);
    }

    void receivesFrameThenReport()
    {
        Rig rig(2);
        const QByteArray frame = hex("00 03 00 09 09 01 64");
        const QByteArray report = rig.report(frame);
        QTest::failOnWarning(QRegularExpression(".*"));
        rig.fake.push({ScriptedRead::Report, report});
        rig.fake.push({ScriptedRead::Report, rig.report(hex("00 03"))});
        QTRY_COMPARE(rig.events.size(), 4);
        QCOMPARE(rig.events[0], "frame:" + frame.toHex(' '));
        QCOMPARE(rig.events[1], "data:" + report.toHex(' '));
        QCOMPARE(rig.events[2], QByteArray("frame:00 03"));
    }

    // While nothing comes the reader sleeps in its read: it does not wake
    // to look again, and it reads what comes at once.
    void idleReaderSleeps()
    {
        const QList<qint64> earlier = TestSupport::threadsNamed(QStringLiteral("UsbHidReader"));
        Rig rig(1);
        QTest::failOnWarning(QRegularExpression(".*"));
        QTRY_VERIFY(rig.fake.readerWaits());
        const auto reader = TestSupport::newThreadNamed(QStringLiteral("UsbHidReader"), earlier);
        QVERIFY(reader);
        QCOMPARE(TestSupport::wakeUpsWhileIdle({*reader}), 0);
        QVERIFY(rig.events.isEmpty());

        rig.fake.push({ScriptedRead::Report, rig.report(hex("00 01 00 00 01 01"))});
        QTRY_COMPARE(rig.events.size(), 2);
    }

    void readerEndsAndFailsTransport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("bad checksum") << "checksum" << "Received invalid frame. Error: 6";
        QTest::newRow("length beyond capacity") << "length" << "Received invalid frame. Error: 4";
        QTest::newRow("wrong report size") << "size" << "ERROR NvHid::HidDevice::InvalidReportSize";
        QTest::newRow("native error") << "native" << "ERROR NvHid::HidDevice::NativeError";
    }

    // The reader ends at the first bad report or read error; the transport
    // must not stay looking alive: readFailed reaches the failure path.
    void readerEndsAndFailsTransport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        Rig rig(1);
        ScriptedRead bad{ScriptedRead::Report, rig.report(hex("00 01 00 00 01 01"))};
        if (kind == "checksum") {
            bad.bytes[11] = char(bad.bytes[11] ^ 1);
        } else if (kind == "length") {
            bad.bytes[0] = char(10); // capacity is 9
            const uint16_t crc = TD_crc16(0xFFFF, reinterpret_cast<const uint8_t *>(bad.bytes.constData()), 10);
            bad.bytes[10] = char(crc & 0xFF);
            bad.bytes[11] = char(crc >> 8);
        } else if (kind == "size") {
            bad.bytes.chop(1);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Reading size mismatch"));
        } else {
            bad.kind = ScriptedRead::Error;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Reading error"));
        }
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QTest::ignoreMessage(QtWarningMsg, "Reader stopped. Transport failed");
        rig.fake.push(bad);
        rig.fake.push({ScriptedRead::Report, rig.report(hex("00 01 00 00 01 02"))});

        QTRY_COMPARE(rig.events, QList<QByteArray>{"readFailed"});
        // Nothing is read after the bad one; writes still work.
        QCOMPARE(rig.fake.pending(), 1);
        QCOMPARE(rig.transport->writeFrame(hex("00 01")), Tandem::Transport::Ok);
    }

    void destroyWhileReadingReturnsPromptly()
    {
        Rig rig(1);
        QTRY_VERIFY(rig.fake.readerWaits());
        QElapsedTimer timer;
        timer.start();
        rig.transport.reset();
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
        QCoreApplication::processEvents();
        QVERIFY(!rig.events.contains("readFailed"));
        // The transport's share of the device is gone.
        QCOMPARE(rig.device.use_count(), 1);
    }

    void destroyAfterReaderEnded()
    {
        Rig rig(1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Reading error"));
        QTest::ignoreMessage(QtWarningMsg, "ERROR NvHid::HidDevice::NativeError");
        QTest::ignoreMessage(QtWarningMsg, "Reader stopped. Transport failed");
        rig.fake.push({ScriptedRead::Error, {}});
        QTRY_COMPARE(rig.events.size(), 1);
        rig.transport.reset();
    }
};

QTEST_GUILESS_MAIN(TestUsbHidTransport)
#include "tst_usbhidtransport.moc"

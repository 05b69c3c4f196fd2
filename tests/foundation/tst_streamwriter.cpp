// A stream whose reader stops reading holds up no writer: what does not fit
// is dropped and said once the stream takes again, an end waits on it only
// so long, and a reader that has gone ends the writes; a line written where
// nothing waits before it is in the pipe as the write returns.

#include "foundation/StreamWriter.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// A pipe of one page, its ends closed with it.
struct Pipe
{
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        read = ends[0];
        write = ends[1];
        (void)::fcntl(write, F_SETPIPE_SZ, 4096);
    }
    ~Pipe()
    {
        closeWrite();
        closeRead();
    }
    void closeWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
    void closeRead()
    {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    // Everything until every writer has closed its end.
    QByteArray readToTheEnd() const
    {
        QByteArray all;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(read, buffer, sizeof buffer);
            if (got > 0)
                all.append(buffer, got);
            else if (got == 0 || errno != EINTR)
                return all;
        }
    }
};

QByteArray numbered(int i)
{
    return "line " + QByteArray::number(i);
}

// SIGPIPE ignored while it lives, as the program ignores it.
struct IgnoredPipeSignal
{
    struct sigaction before {};
    IgnoredPipeSignal()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before);
    }
    ~IgnoredPipeSignal() { ::sigaction(SIGPIPE, &before, nullptr); }
};

} // namespace

class TestStreamWriter : public QObject
{
    Q_OBJECT

private slots:
    // Thousands of lines into a pipe nobody reads: each write returns, some
    // are dropped, and once the pipe is read the rest comes in order, each
    // gap told by its count where it was.
    void droppedLinesAreSaidOnceTheStreamTakesAgain()
    {
        Pipe pipe;
        QVERIFY(pipe.read >= 0);
        constexpr int count = 5000;
        std::optional<NvCore::StreamWriter> writer(std::in_place, pipe.write, 1024);
        // Some long: one of them that does not fit leaves room for a short
        // one after it.
        for (int i = 0; i < count; ++i)
            writer->write(i % 5 == 0 ? numbered(i) + ' ' + QByteArray(200, 'x') : numbered(i));
        const quint64 dropped = writer->dropped();
        QVERIFY(dropped > 0);
        QVERIFY(dropped < quint64(count));
        // Read now, it takes again, until it has written everything.
        QByteArray output;
        ::fcntl(pipe.read, F_SETFL, O_NONBLOCK);
        const auto readWhatIsThere = [&] {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = ::read(pipe.read, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
                output.append(buffer, qMax<ssize_t>(got, 0));
        };
        for (;;) {
            readWhatIsThere();
            if (writer->flush(std::chrono::milliseconds(0)))
                break;
            pollfd ready {pipe.read, POLLIN, 0};
            (void)::poll(&ready, 1, 100);
        }
        readWhatIsThere();
        writer.reset();
        pipe.closeWrite();
        ::fcntl(pipe.read, F_SETFL, 0);
        QCOMPARE(pipe.readToTheEnd(), QByteArray());

        static const QRegularExpression note(QStringLiteral("^\\((\\d+) lines? dropped here: this output was not read\\)$"));
        int expected = 0;
        quint64 told = 0;
        quint64 toldSinceLine = 0;
        const QList<QByteArray> lines = output.split('\n');
        QCOMPARE(lines.last(), QByteArray());
        for (const QByteArray &line : lines.first(lines.size() - 1)) {
            const QRegularExpressionMatch match = note.match(QString::fromUtf8(line));
            if (match.hasMatch()) {
                toldSinceLine += match.captured(1).toULongLong();
                continue;
            }
            QVERIFY2(line.startsWith("line "), line.constData());
            const int i = line.split(' ').at(1).toInt();
            // A gap is told just before the line after it, and only a gap.
            QCOMPARE(quint64(i - expected), toldSinceLine);
            told += toldSinceLine;
            toldSinceLine = 0;
            expected = i + 1;
        }
        // Dropped after the last line written.
        QCOMPARE(quint64(count - expected), toldSinceLine);
        QCOMPARE(told + toldSinceLine, dropped);
    }

    // A writer's end, and a flush, wait on a reader that reads nothing only
    // so long; a flush after one that gave up waits no more.
    void stalledReaderIsWaitedOnOnlySoLong()
    {
        Pipe pipe;
        QVERIFY(pipe.read >= 0);
        QElapsedTimer ending;
        {
            // It takes more than the pipe holds.
            NvCore::StreamWriter writer(pipe.write, 16 * 1024);
            for (int i = 0; i < 10000; ++i)
                writer.write(numbered(i));
            QVERIFY(writer.dropped() > 0);
            QVERIFY(!writer.flush(std::chrono::milliseconds(50)));
            QElapsedTimer again;
            again.start();
            QVERIFY(!writer.flush(std::chrono::minutes(1)));
            QVERIFY2(again.elapsed() < 30000, qPrintable(QString::number(again.elapsed())));
            ending.start();
        }
        QVERIFY2(ending.elapsed() < 30000, qPrintable(QString::number(ending.elapsed())));
        // The thread left behind gets its write done once the pipe is read,
        // and ends: the pipe then ends with the test's own end closed.
        pipe.closeWrite();
        QVERIFY(pipe.readToTheEnd().startsWith(numbered(0) + '\n'));
    }

    // Where nothing waits before it, a line is in the pipe as its write
    // returns: a reader that reads then, as a test driver does, has it.
    void lineIsThereAsItIsWritten()
    {
        const IgnoredPipeSignal ignored;
        Pipe pipe;
        QVERIFY(pipe.read >= 0);
        ::fcntl(pipe.read, F_SETFL, O_NONBLOCK);
        NvCore::StreamWriter writer(pipe.write);
        for (int i = 0; i < 500; ++i) {
            writer.write(numbered(i));
            char buffer[64];
            const ssize_t got = ::read(pipe.read, buffer, sizeof buffer);
            QCOMPARE(QByteArray(buffer, qMax<ssize_t>(got, 0)), numbered(i) + '\n');
        }
    }

    void goneReaderEndsTheWrites_data()
    {
        QTest::addColumn<bool>("pipeSignalIgnored");
        QTest::newRow("SIGPIPE as it comes") << false;
        // As the program has it: the writes that cannot wait meet the end.
        QTest::newRow("SIGPIPE ignored") << true;
    }

    // A reader that has gone: the writes end there, the process goes on,
    // and a flush has nothing to wait for.
    void goneReaderEndsTheWrites()
    {
        QFETCH(bool, pipeSignalIgnored);
        std::optional<IgnoredPipeSignal> ignored;
        if (pipeSignalIgnored)
            ignored.emplace();
        Pipe pipe;
        QVERIFY(pipe.read >= 0);
        pipe.closeRead();
        NvCore::StreamWriter writer(pipe.write);
        for (int i = 0; i < 100; ++i)
            writer.write(numbered(i));
        QVERIFY(writer.flush(std::chrono::minutes(1)));
        writer.write(numbered(100));
        QVERIFY(writer.flush(std::chrono::minutes(1)));
    }
};

QTEST_GUILESS_MAIN(TestStreamWriter)

#include "tst_streamwriter.moc"

#include "common/FolderChurn.h"
#include "common/FolderListing.h"
#include "common/LogCapture.h"

#include "foundation/BlockingQueue.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/UserSpaceLogger.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NV_LOGGING_CATEGORY(lcTest, "test.logger")

namespace {

NvCore::LoggerOptions optionsFor(const QString &directory, const QString &timestampFormat = QStringLiteral("'run'"))
{
    NvCore::LoggerOptions options;
    options.pattern = NvCore::UserSpaceLogger::messagePattern();
    options.directory = directory;
    options.baseName = QStringLiteral("Tavrin");
    options.timestampFormat = timestampFormat;
    options.extension = NvCore::UserSpaceLogger::logExtension();
    options.maxLinesPerFile = 1000;
    options.maxFiles = 10;
    options.suppressPreviousHandler = true;
    return options;
}

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList logFiles(const QString &directory)
{
    return QDir(directory).entryList({ QStringLiteral("*.log") }, QDir::Files, QDir::Name);
}

void logLines(int count)
{
    for (int i = 1; i <= count; ++i)
        qCInfo(lcTest) << "line" << i;
}

// Old log files with modification times one hour apart, the first oldest,
// from a day ago (or, from a clock set back since, a day ahead).
QStringList makeOldFiles(const QString &directory, int count, int days = -1)
{
    QStringList names;
    const QDateTime base = QDateTime::currentDateTime().addDays(days);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Tavrin_old-%1.log").arg(i, 2, 10, QLatin1Char('0'));
        QFile file(directory + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("old\n");
        file.flush();
        file.setFileTime(base.addSecs(3600 * i), QFileDevice::FileModificationTime);
        names.append(name);
    }
    return names;
}

// The lines of all the log files of `directory`.
QStringList allLines(const QString &directory)
{
    QStringList lines;
    for (const QString &file : logFiles(directory))
        lines += linesOf(QDir(directory).filePath(file));
    return lines;
}

// What the child on a stalled standard error logs.
constexpr int stalledLines = 20000;

// A local user other than the one the test runs as and than nobody.
constexpr uid_t kStranger = 65533;

bool giveAway(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), kStranger, kStranger) == 0;
}

} // namespace

class TestUserSpaceLogger : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        QCOMPARE(NvCore::UserSpaceLogger::messagePattern().size(), 163);
        QCOMPARE(NvCore::UserSpaceLogger::fileTimestampFormat(), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        QCOMPARE(NvCore::UserSpaceLogger::logBaseName(), QCoreApplication::applicationName());
        QVERIFY(NvCore::UserSpaceLogger::logDirectory().endsWith(QStringLiteral("/logs")));
    }

    void lineFormatAndFileName()
    {
        QTemporaryDir dir;
        {
            const auto logging = NvCore::installUserSpaceLogger(
                    optionsFor(dir.path(), NvCore::UserSpaceLogger::fileTimestampFormat()));
            qCInfo(lcTest) << "hello";
            qCWarning(lcTest) << "careful";
        }
        const QStringList files = logFiles(dir.path());
        QCOMPARE(files.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Tavrin_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.log$"))
                         .match(files[0])
                         .hasMatch(),
                 qPrintable(files[0]));
        const QStringList lines = linesOf(dir.filePath(files[0]));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} I \\[\\d+\\] test\\.logger: hello$"))
                         .match(lines[0])
                         .hasMatch(),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral(" W [")) && lines[1].endsWith(QStringLiteral("test.logger: careful")),
                 qPrintable(lines[1]));
    }

    void rotatesAtMaxLinesWithSuffixes()
    {
        QTemporaryDir dir;
        {
            // A fixed stamp: every file is started "within the same second".
            const auto logging = NvCore::installUserSpaceLogger(optionsFor(dir.path()));
            logLines(2001);
        }
        QCOMPARE(logFiles(dir.path()),
                 (QStringList { "Tavrin_run.log", "Tavrin_run_1.log", "Tavrin_run_2.log" }));
        const QStringList first = linesOf(dir.filePath("Tavrin_run.log"));
        QCOMPARE(first.size(), 1000);
        QVERIFY(first.first().endsWith(QStringLiteral("line 1")));
        QVERIFY(first.last().endsWith(QStringLiteral("line 1000")));
        QCOMPARE(linesOf(dir.filePath("Tavrin_run_1.log")).size(), 1000);
        const QStringList last = linesOf(dir.filePath("Tavrin_run_2.log"));
        QCOMPARE(last.size(), 1);
        QVERIFY(last.first().endsWith(QStringLiteral("line 2001")));
    }

    void prunesToNineFiles_data()
    {
        QTest::addColumn<int>("oldFiles");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("days"); // when the old files were written
        QTest::newRow("ten with the new one") << 9 << 1 << -1;
        QTest::newRow("eleven with the new one") << 10 << 2 << -1;
        // The file being written stays, as the newest.
        QTest::newRow("eleven, the old ones dated ahead") << 10 << 2 << 1;
    }
    void prunesToNineFiles()
    {
        QFETCH(int, oldFiles);
        QFETCH(int, deleted);
        QFETCH(int, days);
        QTemporaryDir dir;
        const QStringList old = makeOldFiles(dir.path(), oldFiles, days);
        QFile other(dir.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        {
            const auto logging = NvCore::installUserSpaceLogger(optionsFor(dir.path()));
            qCInfo(lcTest) << "one line";
            // Opening the first file prunes nothing.
            QTRY_COMPARE(logFiles(dir.path()).size(), oldFiles + 1);
        }
        const QStringList remaining = logFiles(dir.path());
        QCOMPARE(remaining.size(), 9);
        QVERIFY(remaining.contains("Tavrin_run.log"));
        for (int i = 0; i < oldFiles; ++i)
            QCOMPARE(remaining.contains(old[i]), i >= deleted);
        QVERIFY(QFile::exists(dir.filePath("notes.txt")));
    }

    void silentRunCreatesAndDeletesNothing()
    {
        QTemporaryDir parent;
        const QString directory = parent.filePath("logs");
        {
            const auto logging = NvCore::installUserSpaceLogger(optionsFor(directory));
        }
        QVERIFY(QDir(directory).exists());
        QVERIFY(logFiles(directory).isEmpty());

        QVERIFY(makeOldFiles(directory, 12).size() == 12);
        {
            const auto logging = NvCore::installUserSpaceLogger(optionsFor(directory));
        }
        QCOMPARE(logFiles(directory).size(), 12);
    }

    // Files that come and go while the folder is pruned, as a user or a
    // cleaner makes and removes them: each prune lists 20 and more of them
    // while another thread removes and writes them.
    void prunesWhileTheFolderChanges()
    {
        QTemporaryDir dir;
        const QString directory = dir.path();
        std::optional<TestSupport::FolderChurn> churn;
        churn.emplace(directory);
        constexpr int lines = 3000;
        {
            NvCore::LoggerOptions options = optionsFor(directory);
            // Every line a file of its own, every line a prune.
            options.maxLinesPerFile = 1;
            options.maxFiles = 40;
            const auto logging = NvCore::installUserSpaceLogger(options);
            logLines(lines);
        }
        churn.reset();
        // The last line is in a file of its own, whole.
        QCOMPARE(allLines(directory).filter(QRegularExpression(QStringLiteral(": line %1$").arg(lines))).size(), 1);
    }

    // The folder swapped for another user's once the logger has judged it:
    // no line goes there, nothing of theirs is pruned, and the lines go on
    // into the folder judged.
    void swappedFolderGetsNothing_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("their folder") << false;
        QTest::newRow("a link to their folder") << true;
    }
    void swappedFolderGetsNothing()
    {
        QFETCH(bool, link);
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QTemporaryDir dir;
        const QString logs = dir.filePath(QStringLiteral("logs"));
        const QString theirs = dir.filePath(QStringLiteral("theirs"));
        const QString judged = dir.filePath(QStringLiteral("judged"));
        QVERIFY(QDir().mkpath(theirs));
        for (const QString &name : makeOldFiles(theirs, 12))
            QVERIFY(giveAway(theirs + QLatin1Char('/') + name));
        QVERIFY(giveAway(theirs));
        const QStringList before = TestSupport::folderListing(theirs);
        {
            NvCore::LoggerOptions options = optionsFor(logs);
            options.maxLinesPerFile = 2;
            options.maxFiles = 3;
            const auto logging = NvCore::installUserSpaceLogger(options);
            qCInfo(lcTest) << "before the swap";
            QTRY_COMPARE(logFiles(logs).size(), 1);
            QVERIFY(QFile::rename(logs, judged));
            QVERIFY(link ? QFile::link(theirs, logs) : QFile::rename(theirs, logs));
            logLines(5);
        }
        if (!link)
            QVERIFY(QFile::rename(logs, theirs));
        QCOMPARE(TestSupport::folderListing(theirs), before);
        // Pruned to two files of two lines each.
        const QStringList lines = allLines(judged);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.last().endsWith(QStringLiteral("test.logger: line 5")), qPrintable(lines.join(u'\n')));
    }

    void queuedLinesAreWrittenOnRemoval()
    {
        QTemporaryDir dir;
        {
            const auto logging = NvCore::installUserSpaceLogger(optionsFor(dir.path()));
            logLines(5000);
        }
        int total = 0;
        for (const QString &file : logFiles(dir.path()))
            total += int(linesOf(dir.filePath(file)).size());
        QCOMPARE(total, 5000);
    }

    void previousHandler_data()
    {
        QTest::addColumn<bool>("suppress");
        QTest::newRow("kept") << false;
        QTest::newRow("suppressed") << true;
    }
    void previousHandler()
    {
        QFETCH(bool, suppress);
        QTemporaryDir dir;
        LogCapture previous;
        qCInfo(lcTest) << "before";
        {
            NvCore::LoggerOptions options = optionsFor(dir.path());
            options.suppressPreviousHandler = suppress;
            const auto logging = NvCore::installUserSpaceLogger(options);
            qCInfo(lcTest) << "during";
        }
        qCInfo(lcTest) << "after";
        qSetMessagePattern(QString());

        QStringList expected { "test.logger: before", "test.logger: after" };
        if (!suppress)
            expected.insert(1, "test.logger: during");
        QCOMPARE(previous.lines(), expected);
        const QStringList written = linesOf(dir.filePath("Tavrin_run.log"));
        QCOMPARE(written.size(), 1);
        QVERIFY(written[0].endsWith(QStringLiteral("test.logger: during")));
    }

    // What is said before the logger is up (a start's look at its locks)
    // goes to the handler before as it comes, and, once a logger is
    // installed, into its file first: once each, whatever the logger's own
    // handler chain. A start that ends before any logger drops it.
    void earlyLinesReachTheFileOnce_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("a logger follows") << true;
        QTest::newRow("none follows") << false;
    }
    void earlyLinesReachTheFileOnce()
    {
        QFETCH(bool, installed);
        QTemporaryDir dir;
        LogCapture previous;
        {
            const NvCore::EarlyMessages early(NvCore::UserSpaceLogger::messagePattern());
            qCWarning(lcTest) << "early";
            if (installed) {
                NvCore::LoggerOptions options = optionsFor(dir.path());
                options.suppressPreviousHandler = false;
                const auto logging = NvCore::installUserSpaceLogger(options);
                qCInfo(lcTest) << "during";
            }
        }
        qCInfo(lcTest) << "after";
        qSetMessagePattern(QString());

        QStringList expected{"test.logger: early", "test.logger: after"};
        if (installed)
            expected.insert(1, "test.logger: during");
        QCOMPARE(previous.lines(), expected);
        const QStringList written = linesOf(dir.filePath("Tavrin_run.log"));
        QCOMPARE(written.size(), installed ? 2 : 0);
        if (installed) {
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} W \\[\\d+\\] test.logger: early$"))
                         .match(written[0])
                         .hasMatch(),
                     qPrintable(written[0]));
            QVERIFY(written[1].endsWith(QStringLiteral("test.logger: during")));
        }
    }

    void unopenableFileDoesNotFeedItself()
    {
        QTemporaryDir parent;
        QFile blocker(parent.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        LogCapture previous;
        {
            NvCore::LoggerOptions options = optionsFor(parent.filePath("blocker/logs"));
            options.suppressPreviousHandler = false;
            const auto logging = NvCore::installUserSpaceLogger(options);
            logLines(3);
        }
        qSetMessagePattern(QString());
        // The logger's word that it keeps no file, once, and our own lines:
        // no warnings of failed writes came back around.
        QStringList lines = previous.lines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.takeFirst().startsWith(QStringLiteral("nv_core.logger: No log file is written in this run: ")),
                 qPrintable(previous.lines().join(u'\n')));
        QCOMPARE(lines, (QStringList { "test.logger: line 1", "test.logger: line 2", "test.logger: line 3" }));
    }

    void fatalLineReachesDisk()
    {
        QTemporaryDir dir;
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOGGER_FATAL_DIR"), dir.path());
        child.setProcessEnvironment(environment);
        child.start();
        QVERIFY(child.waitForFinished(20000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QStringList lines = linesOf(dir.filePath("Tavrin_run.log"));
        QCOMPARE(lines.size(), 501);
        QVERIFY2(QRegularExpression(QStringLiteral(" F \\[\\d+\\] test\\.logger: NV_ASSERT false failed: the end$"))
                         .match(lines.last())
                         .hasMatch(),
                 qPrintable(lines.last()));
    }

    // Standard error on a pipe whose reader never reads (a pager left on its
    // first page): the lines before the logger, the logger's and those after
    // it never hold up the program, which ends as it would, and the log file
    // has every line.
    void stalledStandardErrorHoldsNothingUp()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("stderr"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        const auto closeReader = qScopeGuard([reader] { ::close(reader); });
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOGGER_STALLED_DIR"), dir.path());
        child.setProcessEnvironment(environment);
        child.setStandardErrorFile(fifo);
        child.start();
        const bool ended = child.waitForFinished(60000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines = allLines(dir.path());
        QCOMPARE(lines.size(), stalledLines + 1);
        QVERIFY2(lines.first().endsWith(QStringLiteral("test.logger: early")), qPrintable(lines.first()));
        QVERIFY2(lines.last().endsWith(QStringLiteral("test.logger: line %1").arg(stalledLines)),
                 qPrintable(lines.last()));
        // What the pipe took: the first lines, as the file has them but for
        // their time, which each takes as it writes the line.
        QByteArray taken(1 << 20, '\0');
        const ssize_t got = ::read(reader, taken.data(), taken.size());
        QVERIFY(got > 0);
        taken.truncate(got);
        const QList<QByteArray> pipeLines = taken.split('\n');
        const auto untimed = [](const QString &line) { return line.section(QLatin1Char(' '), 1); };
        QCOMPARE(untimed(QString::fromUtf8(pipeLines.first())), untimed(lines.first()));
        QCOMPARE(untimed(QString::fromUtf8(pipeLines.at(1))), untimed(lines.at(1)));
    }

    void queueAfterStop()
    {
        NvCore::BlockingQueue queue;
        queue.push(QStringLiteral("a"));
        queue.stop();
        queue.push(QStringLiteral("b"));
        QVERIFY(!queue.isRunning());
        QCOMPARE(queue.pop(), QStringLiteral("a"));
        queue.lineHandled();
        QCOMPARE(queue.pop(), QString());
        QVERIFY(queue.waitUntilHandled(std::chrono::milliseconds(0)));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString fatalDir = qEnvironmentVariable("LOGGER_FATAL_DIR");
    if (!fatalDir.isEmpty()) {
        // A backlog for the writer, then a broken invariant.
        const auto logging = NvCore::installUserSpaceLogger(optionsFor(fatalDir));
        logLines(500);
        NV_ASSERT(false, QStringLiteral("the end"));
        return 0;
    }
    if (const QString stalledDir = qEnvironmentVariable("LOGGER_STALLED_DIR"); !stalledDir.isEmpty()) {
        {
            const NvCore::EarlyMessages early(NvCore::UserSpaceLogger::messagePattern());
            qCWarning(lcTest) << "early";
            NvCore::LoggerOptions options = optionsFor(stalledDir);
            options.suppressPreviousHandler = false;
            options.maxLinesPerFile = stalledLines * 2;
            const auto logging = NvCore::installUserSpaceLogger(options);
            logLines(stalledLines);
        }
        logLines(stalledLines);
        return 0;
    }
    TestUserSpaceLogger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_userspacelogger.moc"

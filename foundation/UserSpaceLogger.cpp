#include "foundation/UserSpaceLogger.h"

#include "foundation/BlockingQueue.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/StreamWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The logger's own line is the one that says it keeps no file; the category
// serves NV_ASSERT too.
NV_LOGGING_CATEGORY(lcLogger, "nv_core.logger")

namespace NvCore {

namespace {

// Process-wide installation state. The lock keeps a handler that is still
// running on another thread from using a logger that is being removed.
QReadWriteLock g_loggerLock;
UserSpaceLogger *g_logger = nullptr;
std::atomic<QtMessageHandler> g_previousHandler { nullptr };
std::atomic<bool> g_suppressPrevious { false };

// How long a fatal message waits for the writer before the process ends.
constexpr std::chrono::seconds fatalFlushTimeout { 5 };

// What EarlyMessages holds until a logger is installed: the lines, and the
// handler that was Qt's before it.
QMutex g_earlyMutex;
bool g_holdingEarly = false;
QStringList g_earlyLines;
QtMessageHandler g_beforeEarly = nullptr;
// A start says a few dozen lines before its logger is up.
constexpr qsizetype maxEarlyLines = 1000;

// Set once a line to stderr met a reader that has gone (a terminal's `tee`
// ended first): nothing more is written there, the log file goes on.
std::atomic<bool> g_stderrGone { false };

// Qt's own handler, as qInstallMessageHandler hands it out: it writes each
// line to standard error and waits there on the reader. Taken before a
// handler of ours is installed.
QtMessageHandler qtDefaultHandler()
{
    static const QtMessageHandler handler = [] {
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        return qInstallMessageHandler(current);
    }();
    return handler;
}

// What Qt's own handler writes, through a writer that never waits on a
// reader that stopped reading.
void toStandardError(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString line = qFormatLogMessage(type, context, message);
    if (line.isNull())
        return;
    StreamWriter &writer = standardErrorWriter();
    writer.write(line.toLocal8Bit());
    // Qt ends the process when this returns.
    if (type == QtFatalMsg)
        (void)writer.flush(StreamWriter::endBound);
}

// The handler to give back in place of `handler`.
QtMessageHandler withoutWaits(QtMessageHandler handler)
{
    return handler == qtDefaultHandler() ? toStandardError : handler;
}

// The handler before ours writes to stderr (Qt's own does).
void passOn(QtMessageHandler handler, QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    handler = withoutWaits(handler);
    if (handler == toStandardError) {
        toStandardError(type, context, message);
        return;
    }
    if (!handler || g_stderrGone.load())
        return;
    errno = 0;
    handler(type, context, message);
    if (errno == EPIPE && std::ferror(stderr))
        g_stderrGone = true;
}

void earlyMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker early(&g_earlyMutex);
        // Called still as the logger is installed: the logger's now.
        if (!g_holdingEarly) {
            early.unlock();
            userSpaceMessageHandler(type, context, message);
            return;
        }
        if (g_earlyLines.size() < maxEarlyLines)
            g_earlyLines.append(qFormatLogMessage(type, context, message));
    }
    passOn(g_beforeEarly, type, context, message);
}

} // namespace

struct UserSpaceLogger::Impl
{
    LoggerOptions options;
    qint32 lineCount = 0;
    QFile file;
    std::unique_ptr<QTextStream> stream;
    BlockingQueue queue;
    std::unique_ptr<QThread> writer;
    // Why no file is written, where none is.
    QString refusal;
    // The folder as it was judged at the start: every file is made, listed
    // and removed through it, never through its path, which may lead
    // elsewhere since.
    std::optional<CommonUtils::OwnFolder> folder;
};

UserSpaceLogger::UserSpaceLogger(const LoggerOptions &options) : m_impl(std::make_unique<Impl>())
{
    impl()->options = options;
    // Made for the user alone where missing; nothing is written in a folder
    // that is not the user's own or that its user made read-only.
    CommonUtils::OwnFolder folder =
        CommonUtils::OwnFolder::make(QDir::cleanPath(QFileInfo(options.directory).absoluteFilePath()));
    if (!folder)
        impl()->refusal = folder.refusal();
    else if (const CommonUtils::SaveResult open = CommonUtils::folderTakesSaves(options.directory); !open)
        impl()->refusal = QStringLiteral("cannot write in the folder %1 - %2")
                              .arg(options.directory, open.code == EROFS ? open.error : QStringLiteral("it is read-only"));
    impl()->folder.emplace(std::move(folder));
    impl()->writer.reset(QThread::create([this] { writerLoop(); }));
    impl()->writer->start(QThread::InheritPriority);
}

UserSpaceLogger::~UserSpaceLogger()
{
    Impl *d = impl();
    // The writer drains what was queued before the stop, then ends.
    d->queue.stop();
    d->writer->wait();
    d->writer.reset();
    if (d->lineCount > 0)
        closeCurrentFile();
    d->stream.reset();
}

QString UserSpaceLogger::messagePattern()
{
    return QStringLiteral("%{time hh:mm:ss.zzz} %{if-debug}D%{endif}%{if-info}I%{endif}%{if-warning}W%{endif}"
                          "%{if-critical}C%{endif}%{if-fatal}F%{endif} [%{threadid}] %{category}: %{message}");
}

QString UserSpaceLogger::logDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/logs");
}

QString UserSpaceLogger::logBaseName()
{
    return QCoreApplication::applicationName();
}

QString UserSpaceLogger::fileTimestampFormat()
{
    return QStringLiteral("yyyy-MM-dd_HH-mm-ss");
}

QString UserSpaceLogger::logExtension()
{
    return QStringLiteral("log");
}

void UserSpaceLogger::writerLoop()
{
    BlockingQueue &queue = impl()->queue;
    for (;;) {
        const QString line = queue.pop();
        if (line.isEmpty() && !queue.isRunning() && queue.isEmpty())
            break;
        if (!line.isEmpty())
            writeLine(line);
        queue.lineHandled();
    }
}

void UserSpaceLogger::writeLine(const QString &line)
{
    Impl *d = impl();
    if (!d->file.isOpen())
        openNewFile();
    if (d->lineCount == d->options.maxLinesPerFile) {
        closeCurrentFile();
        d->lineCount = 0;
        openNewFile();
    }
    // Writing to an unopened file would make Qt warn, and that warning
    // would come back here as the next line, without end.
    if (d->file.isOpen()) {
        *d->stream << line << '\n';
        d->stream->flush();
    }
    ++d->lineCount;
}

QString UserSpaceLogger::refusal() const
{
    return impl()->refusal;
}

void UserSpaceLogger::openNewFile()
{
    Impl *d = impl();
    if (!d->refusal.isEmpty())
        return;
    // A file of its own, made anew: never one that lies there, nor through a
    // link; one made meanwhile at the name sends it to the next name. The
    // lines carry serial numbers and names the user typed: the user's alone.
    for (int tries = 0; tries < 10; ++tries) {
        const QString name = nextFileName();
        const int fd = ::openat(d->folder->descriptor(), QFile::encodeName(name).constData(),
                                O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        d->file.setFileName(d->options.directory + QLatin1Char('/') + name);
        if (fd >= 0
            && !d->file.open(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered,
                             QFileDevice::AutoCloseHandle))
            ::close(fd);
        break;
    }
    d->stream = std::make_unique<QTextStream>(&d->file);
}

QString UserSpaceLogger::nextFileName() const
{
    const LoggerOptions &options = impl()->options;
    const int folder = impl()->folder->descriptor();
    const QString stem = options.baseName + QLatin1Char('_') + QDateTime::currentDateTime().toString(options.timestampFormat);
    const auto taken = [folder](const QString &name) {
        struct stat status {};
        return ::fstatat(folder, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    };
    QString candidate = stem + QLatin1Char('.') + options.extension;
    for (int number = 1; taken(candidate); ++number)
        candidate = QStringLiteral("%1_%2.%3").arg(stem, QString::number(number), options.extension);
    return candidate;
}

void UserSpaceLogger::closeCurrentFile()
{
    pruneOldFiles();
    impl()->file.close();
}

void UserSpaceLogger::pruneOldFiles()
{
    // Nothing is removed from a folder the logger does not write.
    if (!impl()->refusal.isEmpty())
        return;
    const LoggerOptions &options = impl()->options;
    const CommonUtils::OwnFolder &folder = *impl()->folder;
    // As a folder's name filter matches: the whole name, any case.
    const QRegularExpression filter(
        QRegularExpression::wildcardToRegularExpression(QStringLiteral("%1_*.%2").arg(options.baseName, options.extension)),
        QRegularExpression::CaseInsensitiveOption);
    struct Log
    {
        QString name;
        qint64 modifiedNs = 0;
    };
    // Each file's time is taken once, as it is listed: one that goes or
    // comes meanwhile changes nothing of the order. Only the user's own
    // regular files count; a link, or what another user left, stays. The
    // file being written is the newest, whatever times the others carry.
    struct stat writing {};
    if (!impl()->file.isOpen() || ::fstat(impl()->file.handle(), &writing) != 0)
        writing = {};
    QList<Log> logs;
    for (const QString &name : CommonUtils::ownFolderEntries(folder)) {
        if (name.startsWith(QLatin1Char('.')) || !filter.match(name).hasMatch())
            continue;
        struct stat status {};
        const QByteArray entry = QFile::encodeName(name);
        if (::fstatat(folder.descriptor(), entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        const bool current = status.st_ino == writing.st_ino && status.st_dev == writing.st_dev;
        logs.append({name, current ? std::numeric_limits<qint64>::max()
                                   : qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec});
    }
    // Newest first; of the same time, by name.
    std::sort(logs.begin(), logs.end(), [](const Log &a, const Log &b) {
        return a.modifiedNs != b.modifiedNs ? a.modifiedNs > b.modifiedNs : a.name < b.name;
    });
    while (!logs.isEmpty() && logs.size() >= options.maxFiles) {
        // One gone meanwhile needs nothing more.
        (void)CommonUtils::removeOwnFile(folder, logs.constLast().name);
        logs.removeLast();
    }
}

void UserSpaceLogger::waitUntilWritten()
{
    if (QThread::currentThread() == impl()->writer.get())
        return;
    impl()->queue.waitUntilHandled(fatalFlushTimeout);
}

LoggerInstallation::LoggerInstallation(std::unique_ptr<UserSpaceLogger> logger) : m_logger(std::move(logger)) {}

LoggerInstallation::LoggerInstallation(LoggerInstallation &&other) noexcept = default;

QString LoggerInstallation::refusal() const
{
    return m_logger ? m_logger->refusal() : QString();
}

LoggerInstallation::~LoggerInstallation()
{
    if (!m_logger)
        return;
    const QtMessageHandler previous = withoutWaits(g_previousHandler.load());
    qInstallMessageHandler(previous);
    {
        const QWriteLocker lock(&g_loggerLock);
        g_logger = nullptr;
    }
    m_logger.reset();
    // What is left for standard error, as long as a reader takes it.
    if (previous == toStandardError)
        (void)standardErrorWriter().flush(StreamWriter::endBound);
}

LoggerInstallation installUserSpaceLogger(const LoggerOptions &options)
{
    (void)qtDefaultHandler();
    auto logger = std::make_unique<UserSpaceLogger>(options);
    bool alreadyInstalled = false;
    {
        const QWriteLocker lock(&g_loggerLock);
        alreadyInstalled = g_logger != nullptr;
        if (!alreadyInstalled)
            g_logger = logger.get();
    }
    // Outside the lock: the fatal line goes through the handler.
    NV_ASSERT(!alreadyInstalled, "a logger is already installed");
    qSetMessagePattern(options.pattern);
    g_suppressPrevious = options.suppressPreviousHandler;
    {
        const QMutexLocker early(&g_earlyMutex);
        if (g_holdingEarly) {
            // What was said before comes first, to the file alone: the
            // handler before has had it already, and is the previous one.
            for (const QString &line : std::as_const(g_earlyLines))
                logger->impl()->queue.push(line);
            g_earlyLines.clear();
            g_holdingEarly = false;
            g_previousHandler = g_beforeEarly;
            qInstallMessageHandler(userSpaceMessageHandler);
        } else {
            g_previousHandler = qInstallMessageHandler(userSpaceMessageHandler);
        }
    }
    if (const QString refusal = logger->refusal(); !refusal.isEmpty())
        qCWarning(lcLogger).noquote() << "No log file is written in this run:" << refusal;
    return LoggerInstallation(std::move(logger));
}

EarlyMessages::EarlyMessages(const QString &pattern)
{
    // The lines are formatted as they come, with their time and thread.
    qSetMessagePattern(pattern);
    const QMutexLocker early(&g_earlyMutex);
    g_earlyLines.clear();
    g_holdingEarly = true;
    (void)qtDefaultHandler();
    g_beforeEarly = qInstallMessageHandler(earlyMessageHandler);
}

EarlyMessages::~EarlyMessages()
{
    const QMutexLocker early(&g_earlyMutex);
    // A logger took them, and the handler before with them.
    if (!g_holdingEarly)
        return;
    g_holdingEarly = false;
    g_earlyLines.clear();
    qInstallMessageHandler(withoutWaits(g_beforeEarly));
}

void userSpaceMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString line = qFormatLogMessage(type, context, message);
    {
        const QReadLocker lock(&g_loggerLock);
        if (g_logger) {
            g_logger->impl()->queue.push(line);
            // Qt ends the process when this returns: the line must be on disk.
            if (type == QtFatalMsg)
                g_logger->waitUntilWritten();
        }
    }
    if (!g_suppressPrevious)
        passOn(g_previousHandler.load(), type, context, message);
}

} // namespace NvCore

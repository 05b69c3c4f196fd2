#include "foundation/UserSpaceLogger.h"

#include "foundation/BlockingQueue.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/SaveFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QReadWriteLock>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <cerrno>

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
};

UserSpaceLogger::UserSpaceLogger(const LoggerOptions &options) : m_impl(std::make_unique<Impl>())
{
    impl()->options = options;
    // Made for the user alone where missing; nothing is written in a folder
    // that is not the user's own or that its user made read-only.
    QString refusal;
    if (!CommonUtils::makePrivateFolders(options.directory, refusal))
        impl()->refusal = refusal;
    else if (const CommonUtils::SaveResult open = CommonUtils::folderTakesSaves(options.directory); !open)
        impl()->refusal = QStringLiteral("cannot write in the folder %1 - %2")
                              .arg(options.directory, open.code == EROFS ? open.error : QStringLiteral("it is read-only"));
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
    d->file.setFileName(nextFileName());
    // The lines carry serial numbers and names the user typed.
    (void)d->file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    d->stream = std::make_unique<QTextStream>(&d->file);
}

QString UserSpaceLogger::nextFileName() const
{
    const LoggerOptions &options = impl()->options;
    const QString stem = options.directory + QLatin1Char('/') + options.baseName + QLatin1Char('_')
            + QDateTime::currentDateTime().toString(options.timestampFormat);
    QString candidate = stem + QLatin1Char('.') + options.extension;
    for (int number = 1; QFile::exists(candidate); ++number)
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
    const QString filter = QStringLiteral("%1_*.%2").arg(options.baseName, options.extension);
    QFileInfoList files = QDir(options.directory).entryInfoList({ filter }, QDir::Files, QDir::Time);
    while (!files.isEmpty() && files.size() >= options.maxFiles) {
        QFile::remove(files.last().absoluteFilePath());
        files.removeLast();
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
    qInstallMessageHandler(g_previousHandler.load());
    {
        const QWriteLocker lock(&g_loggerLock);
        g_logger = nullptr;
    }
    m_logger.reset();
}

LoggerInstallation installUserSpaceLogger(const LoggerOptions &options)
{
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
    g_previousHandler = qInstallMessageHandler(userSpaceMessageHandler);
    if (const QString refusal = logger->refusal(); !refusal.isEmpty())
        qCWarning(lcLogger).noquote() << "No log file is written in this run:" << refusal;
    return LoggerInstallation(std::move(logger));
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
    const QtMessageHandler previous = g_previousHandler.load();
    if (previous && !g_suppressPrevious)
        previous(type, context, message);
}

} // namespace NvCore

#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QMessageLogContext;

namespace NvCore {

class LoggerInstallation;

struct LoggerOptions
{
    QString pattern;         // for qSetMessagePattern
    QString directory;       // folder of the log files
    QString baseName;        // first part of every file name
    QString timestampFormat; // QDateTime format of the stamp in file names
    QString extension;       // without the dot
    qint32 maxLinesPerFile = 1000;
    qint32 maxFiles = 10;
    bool suppressPreviousHandler = false;
};

// Writes every formatted message, on a thread of its own, into rolling log
// files of at most maxLinesPerFile lines; the folder keeps maxFiles of them.
// The folder is made this user's alone where missing; where it is not the
// user's own, or its user made it read-only, no file is written, and that is
// logged once. It is judged once, at the start: its files are made, listed
// and removed through the folder judged then, never through its path again.
// Only the user's own log files are pruned; what another user left is not.
class UserSpaceLogger
{
public:
    explicit UserSpaceLogger(const LoggerOptions &options);
    ~UserSpaceLogger();
    UserSpaceLogger(const UserSpaceLogger &) = delete;
    UserSpaceLogger &operator=(const UserSpaceLogger &) = delete;

    // Why no log file is written: empty where the folder takes them.
    [[nodiscard]] QString refusal() const;

    // The defaults the entry point passes.
    [[nodiscard]] static QString messagePattern();
    [[nodiscard]] static QString logDirectory();
    [[nodiscard]] static QString logBaseName();
    [[nodiscard]] static QString fileTimestampFormat();
    [[nodiscard]] static QString logExtension();

private:
    friend void userSpaceMessageHandler(QtMsgType type, const QMessageLogContext &context,
                                        const QString &message);
    // Queues what was held before it (EarlyMessages).
    friend LoggerInstallation installUserSpaceLogger(const LoggerOptions &options);
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    void writerLoop();
    void writeLine(const QString &line);
    void openNewFile();
    [[nodiscard]] QString nextFileName() const;
    void closeCurrentFile();
    void pruneOldFiles();
    // Blocks until every queued line is on disk (bounded), unless called on
    // the writer thread itself.
    void waitUntilWritten();

    std::unique_ptr<Impl> m_impl;
};

// Owns the installed logger; while it lives the logger is Qt's message
// handler. At most one may exist at a time.
class LoggerInstallation
{
public:
    ~LoggerInstallation();
    LoggerInstallation(LoggerInstallation &&other) noexcept;
    LoggerInstallation &operator=(LoggerInstallation &&) = delete;
    LoggerInstallation(const LoggerInstallation &) = delete;
    LoggerInstallation &operator=(const LoggerInstallation &) = delete;

    // The logger's (UserSpaceLogger::refusal).
    [[nodiscard]] QString refusal() const;

private:
    friend LoggerInstallation installUserSpaceLogger(const LoggerOptions &options);
    explicit LoggerInstallation(std::unique_ptr<UserSpaceLogger> logger);

    std::unique_ptr<UserSpaceLogger> m_logger;
};

[[nodiscard]] LoggerInstallation installUserSpaceLogger(const LoggerOptions &options);

// Holds what is logged before the logger is installed (a start's look at its
// folders and locks, which decides whether it runs at all and puts aside
// what lies in a lock's way), each line formatted with `pattern` and passed
// on to the handler before as it comes. A logger installed while it lives
// writes those lines first, so that they reach its file, once; a start that
// ends without one drops them. At most one may exist at a time.
class EarlyMessages
{
public:
    explicit EarlyMessages(const QString &pattern);
    ~EarlyMessages();
    EarlyMessages(const EarlyMessages &) = delete;
    EarlyMessages &operator=(const EarlyMessages &) = delete;
};

void userSpaceMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace NvCore

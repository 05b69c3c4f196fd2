#pragma once

// A D-Bus notification area on a session bus of the case's own: the bus
// (a dbus-daemon of the test's) and the watcher with its host
// (tavrin_test_dbus_tray), which reads the menu the program's icon exports
// and clicks its rows as a panel does.

#include "platform/PrivateBus.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <optional>

class DBusTray
{
public:
    // The bus starts the services whose files are in `serviceFolder`.
    explicit DBusTray(const QString &serviceFolder = QString())
        : m_bus(serviceFolder)
    {
    }
    ~DBusTray() { (void)stop(); }
    DBusTray(const DBusTray &) = delete;
    DBusTray &operator=(const DBusTray &) = delete;

    // The menu's words, Open, Check for Updates and Quit.
    static inline const QStringList english{QStringLiteral("Open"), QStringLiteral("Check for Updates"),
                                            QStringLiteral("Quit")};

    // For the program's environment.
    QString busAddress() const { return m_bus.address(); }
    // The bus daemon, which the program waits on for every call.
    qint64 busProcessId() const { return m_bus.processId(); }
    bool hasBus() const { return m_bus.isRunning(); }
    // A connection of the test's own to the bus, under `name`.
    QDBusConnection connect(const QString &name) { return m_bus.connect(name); }

    // A watcher with its host, until ended.
    bool start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        m_process.setProcessEnvironment(environment);
        m_lines.clear();
        m_partial.clear();
        m_next = 0;
        m_process.start(QStringLiteral(TAVRIN_TEST_DBUS_TRAY), {});
        return line(QRegularExpression(QStringLiteral("^watcher ready$"))).has_value();
    }
    // Ends, as a panel that goes: its names go with it.
    bool stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        (void)resume();
        m_process.terminate();
        return m_process.waitForFinished(30000);
    }
    // Stopped, as a frozen panel: its names stay, nothing it is asked is
    // answered until it goes on.
    bool pause() { return signal(SIGSTOP); }
    bool resume() { return signal(SIGCONT); }

    // The next icon that registers: its menu's path.
    std::optional<QString> item()
    {
        const std::optional<QRegularExpressionMatch> found = line(QRegularExpression(QStringLiteral("^item (:\\S+) (\\S*)$")));
        return found ? std::optional<QString>(found->captured(2)) : std::nullopt;
    }
    // The exported rows as a host reads them, each "KIND ENABLED LABEL".
    std::optional<QStringList> rows() { return ask(QStringLiteral("menu")); }
    // The row of that label clicked, then the rows read after it.
    std::optional<QStringList> click(const QString &label) { return ask(QStringLiteral("click ") + label); }
    // The next row the menu tells changed that `what` matches,
    // "enabled=true|false label=LABEL".
    bool changed(const QString &what)
    {
        return line(QRegularExpression(QStringLiteral("^changed \\d+ ") + what + QStringLiteral("$"))).has_value();
    }

private:
    bool signal(int number)
    {
        return m_process.state() == QProcess::Running && ::kill(pid_t(m_process.processId()), number) == 0;
    }
    std::optional<QStringList> ask(const QString &command)
    {
        m_process.write((command + QLatin1Char('\n')).toUtf8());
        QStringList rows;
        const QRegularExpression row(QStringLiteral("^row \\d+ (.*)$|^rows end$|^no row "));
        for (;;) {
            const std::optional<QRegularExpressionMatch> found = line(row);
            if (!found || found->captured(0).startsWith(QLatin1String("no row ")))
                return std::nullopt;
            if (found->captured(0) == QLatin1String("rows end"))
                return rows;
            rows.append(found->captured(1).trimmed());
        }
    }
    // The next line of its output that `pattern` matches, those before it
    // passed over.
    std::optional<QRegularExpressionMatch> line(const QRegularExpression &pattern)
    {
        std::optional<QRegularExpressionMatch> found;
        (void)QTest::qWaitFor(
            [&] {
                m_partial += QString::fromUtf8(m_process.readAllStandardOutput());
                for (qsizetype end = m_partial.indexOf(u'\n'); end >= 0; end = m_partial.indexOf(u'\n')) {
                    m_lines.append(m_partial.left(end));
                    m_partial.remove(0, end + 1);
                }
                while (m_next < m_lines.size()) {
                    const QRegularExpressionMatch match = pattern.match(m_lines.at(m_next++));
                    if (match.hasMatch()) {
                        found = match;
                        return true;
                    }
                }
                return m_process.state() == QProcess::NotRunning;
            },
            30000);
        return found;
    }

    PrivateBus m_bus;
    QProcess m_process;
    QStringList m_lines;
    QString m_partial;
    qsizetype m_next = 0;
};

// The rows a host reads from the icon's exported menu of `words`, Quit on or off.
inline QStringList exportedRows(const QStringList &words, bool quitEnabled)
{
    return {QStringLiteral("standard true ") + words.at(0), QStringLiteral("standard true ") + words.at(1),
            QStringLiteral("separator true"),
            (quitEnabled ? QStringLiteral("standard true ") : QStringLiteral("standard false ")) + words.at(2)};
}

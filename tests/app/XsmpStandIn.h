#pragma once

// A session manager of the test's own, speaking XSMP over ICE as the X
// desktops' session managers do, in a process forked before the test makes
// anything: libICE keeps its connections in globals no thread may share.
// It takes one client, asks it to save on the test's word and tells what
// the client answered, a line for each.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
// Their words as macros would rewrite Qt's headers included after them.
#undef Bool
#undef Status
#undef True
#undef False

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

class XsmpStandIn
{
public:
    // Forks the session manager; address() is empty where it could not listen.
    XsmpStandIn()
    {
        int commands[2];
        int events[2];
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(events, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(commands[1]);
            ::close(events[0]);
            serve(commands[0], events[1]);
            ::_exit(0);
        }
        ::close(commands[0]);
        ::close(events[1]);
        m_commands = commands[1];
        m_events = events[0];
        // The first line is the address, or nothing where it failed.
        QByteArray line;
        char c = 0;
        while (::read(m_events, &c, 1) == 1 && c != '\n')
            line.append(c);
        m_address = QString::fromLocal8Bit(line);
        ::fcntl(m_events, F_SETFL, O_NONBLOCK);
    }
    // The closed pipe ends the session manager, which removes its sockets.
    ~XsmpStandIn()
    {
        if (m_commands >= 0)
            ::close(m_commands);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
        if (m_events >= 0)
            ::close(m_events);
    }
    XsmpStandIn(const XsmpStandIn &) = delete;
    XsmpStandIn &operator=(const XsmpStandIn &) = delete;

    // SESSION_MANAGER's value for the client.
    QString address() const { return m_address; }

    // Asks the client to save (SmSaveBoth, SmSaveLocal…), ending the session
    // where `shutdown`, letting it speak to the user as `interactStyle` says.
    void saveYourself(int saveType, bool shutdown, int interactStyle)
    {
        const char command[3] = {char(saveType), char(shutdown), char(interactStyle)};
        [[maybe_unused]] const ssize_t written = ::write(m_commands, command, sizeof command);
    }

    // What the client did, as far as it has come: "registered", "interact
    // request", "interact done, shutdown cancelled", "interact done",
    // "saved", "save failed".
    QStringList events()
    {
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(m_events, buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, got);
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            if (line.startsWith(QLatin1String("property "))) {
                const qsizetype space = line.indexOf(u' ', 9);
                m_properties.insert(line.mid(9, space - 9), space < 0 ? QString() : line.mid(space + 1));
            } else {
                m_seen.append(line);
            }
        }
        return m_seen;
    }
    // The value the client last set of a session property (SmRestartCommand,
    // SmRestartStyleHint…) since the events were cleared; null where none.
    QString property(const char *name)
    {
        events();
        return m_properties.value(QString::fromLatin1(name));
    }
    void clearEvents()
    {
        events();
        m_seen.clear();
        m_properties.clear();
    }

private:
    struct Server
    {
        int events = -1;
        SmsConn client = nullptr;
        bool shutdown = false;
        // The client said goodbye: its connection is to be closed.
        bool closed = false;
        void tell(const char *line) const
        {
            [[maybe_unused]] ssize_t written = ::write(events, line, std::strlen(line));
            written = ::write(events, "\n", 1);
        }
    };

    static int newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks, char **)
    {
        auto *server = static_cast<Server *>(data);
        server->client = conn;
        std::memset(callbacks, 0, sizeof *callbacks);
        callbacks->register_client.callback = [](SmsConn conn, SmPointer data, char *previous) -> int {
            std::free(previous);
            char *id = SmsGenerateClientID(conn);
            const int status = SmsRegisterClientReply(conn, id);
            std::free(id);
            static_cast<Server *>(data)->tell("registered");
            return status;
        };
        callbacks->interact_request.callback = [](SmsConn conn, SmPointer data, int) {
            static_cast<Server *>(data)->tell("interact request");
            SmsInteract(conn);
        };
        callbacks->interact_done.callback = [](SmsConn, SmPointer data, int cancel) {
            static_cast<Server *>(data)->tell(cancel ? "interact done, shutdown cancelled" : "interact done");
        };
        callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, int, int, int, int) {};
        callbacks->save_yourself_phase2_request.callback = [](SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); };
        callbacks->save_yourself_done.callback = [](SmsConn conn, SmPointer data, int success) {
            auto *server = static_cast<Server *>(data);
            server->tell(success ? "saved" : "save failed");
            // The session goes on for the next ask.
            if (std::exchange(server->shutdown, false))
                SmsShutdownCancelled(conn);
            else
                SmsSaveComplete(conn);
        };
        callbacks->close_connection.callback = [](SmsConn conn, SmPointer data, int count, char **reasons) {
            SmFreeReasons(count, reasons);
            auto *server = static_cast<Server *>(data);
            server->tell("closed");
            SmsCleanUp(conn);
            server->client = nullptr;
            server->closed = true;
        };
        callbacks->set_properties.callback = [](SmsConn, SmPointer data, int count, SmProp **properties) {
            for (int i = 0; i < count; ++i) {
                // A card's value as its number, a list's values joined by
                // commas.
                const SmProp &property = *properties[i];
                QByteArray line = QByteArray("property ") + property.name + ' ';
                for (int v = 0; v < property.num_vals; ++v) {
                    const SmPropValue &value = property.vals[v];
                    if (std::strcmp(property.type, SmCARD8) == 0 && value.length >= 1)
                        line += QByteArray::number(*static_cast<const unsigned char *>(value.value));
                    else
                        line += (v > 0 ? "," : "") + QByteArray(static_cast<const char *>(value.value), value.length);
                }
                static_cast<Server *>(data)->tell(line.constData());
                SmFreeProperty(properties[i]);
            }
            std::free(properties);
        };
        callbacks->delete_properties.callback = [](SmsConn, SmPointer, int count, char **names) {
            for (int i = 0; i < count; ++i)
                std::free(names[i]);
            std::free(names);
        };
        callbacks->get_properties.callback = [](SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); };
        for (auto *entry : {&callbacks->register_client.manager_data, &callbacks->interact_request.manager_data,
                            &callbacks->interact_done.manager_data, &callbacks->save_yourself_request.manager_data,
                            &callbacks->save_yourself_phase2_request.manager_data,
                            &callbacks->save_yourself_done.manager_data, &callbacks->close_connection.manager_data,
                            &callbacks->set_properties.manager_data, &callbacks->delete_properties.manager_data,
                            &callbacks->get_properties.manager_data})
            *entry = data;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
                | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
                | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
                | SmsGetPropertiesProcMask;
        return 1;
    }

    // The child's whole life: listen, tell the address, then serve.
    static void serve(int commands, int events)
    {
        ::signal(SIGPIPE, SIG_IGN);
        // libICE's own handler ends the process when a client goes; here the
        // loop closes the connection.
        IceSetIOErrorHandler([](IceConn) {});
        Server server;
        server.events = events;
        char error[256] = {};
        int count = 0;
        IceListenObj *listeners = nullptr;
        const auto anyHost = [](char *) -> int { return 1; };
        if (!SmsInitialize("tavrin-test", "1.0", newClient, &server, anyHost, sizeof error, error)
            || !IceListenForConnections(&count, &listeners, sizeof error, error) || count == 0) {
            server.tell("");
            return;
        }
        for (int i = 0; i < count; ++i)
            IceSetHostBasedAuthProc(listeners[i], anyHost);
        char *address = IceComposeNetworkIdList(count, listeners);
        server.tell(address);
        std::free(address);
        IceConn connection = nullptr;
        for (;;) {
            QList<pollfd> watched{{commands, POLLIN, 0}};
            for (int i = 0; i < count; ++i)
                watched.append({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
            if (connection)
                watched.append({IceConnectionNumber(connection), POLLIN, 0});
            if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0)
                continue;
            if (watched.first().revents) {
                char command[3];
                if (::read(commands, command, sizeof command) != sizeof command) {
                    // The test has gone: the local socket, named by this
                    // process, goes too.
                    IceFreeListenObjs(count, listeners);
                    ::unlink(QByteArray("/tmp/.ICE-unix/" + QByteArray::number(::getpid())).constData());
                    return;
                }
                if (server.client) {
                    server.shutdown = command[1] != 0;
                    SmsSaveYourself(server.client, command[0], command[1], command[2], 0);
                }
            }
            for (int i = 0; i < count; ++i) {
                if (!watched.at(i + 1).revents || connection)
                    continue;
                IceAcceptStatus status;
                connection = IceAcceptConnection(listeners[i], &status);
                while (connection && IceConnectionStatus(connection) == IceConnectPending)
                    IceProcessMessages(connection, nullptr, nullptr);
                if (connection && IceConnectionStatus(connection) != IceConnectAccepted) {
                    IceCloseConnection(connection);
                    connection = nullptr;
                }
            }
            if (connection && watched.size() > count + 1 && watched.last().revents
                && (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError
                    || std::exchange(server.closed, false))) {
                if (server.client)
                    SmsCleanUp(std::exchange(server.client, nullptr));
                IceCloseConnection(connection);
                connection = nullptr;
            }
        }
    }

    pid_t m_child = -1;
    int m_commands = -1;
    int m_events = -1;
    QString m_address;
    QByteArray m_pending;
    QStringList m_seen;
    QHash<QString, QString> m_properties;
};

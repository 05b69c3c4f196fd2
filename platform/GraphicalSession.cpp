#include "platform/GraphicalSession.h"

#include "platform/DisplayAnswers.h"
#include "platform/LocalSocketAddress.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace Platform {

namespace {

// The value after the last "-name" or "--name" of the arguments, as Qt and
// its X11 platform read their own options.
std::optional<QString> optionValue(const QStringList &arguments, const QString &name)
{
    std::optional<QString> value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word == QLatin1Char('-') + name || word == QStringLiteral("--") + name)
            value = arguments.at(++i);
    }
    return value;
}

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a display that takes the connection and then says nothing is given:
// a stopped X server, a stuck forwarded socket, a frozen compositor.
constexpr auto answerBound = 5s;
constexpr int answerBoundSeconds = int(std::chrono::seconds(answerBound).count());

int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// One read of `fd` once it has something, or nothing at the deadline.
std::optional<ssize_t> readBefore(int fd, Clock::time_point deadline, char *into, std::size_t size)
{
    for (;;) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, msLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        const ssize_t got = ::read(fd, into, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Reads what `fd` gives until its end or the deadline: false at the deadline.
bool readUntilEnd(int fd, Clock::time_point deadline, QByteArray &read)
{
    for (;;) {
        char buffer[512];
        const std::optional<ssize_t> got = readBefore(fd, deadline, buffer, sizeof buffer);
        if (!got)
            return false;
        if (*got <= 0)
            return true;
        read.append(buffer, *got);
    }
}

struct XAnswer
{
    // Unsound: an acceptance Qt could not start on.
    enum { Taken, Refused, Absent, Silent, Unsound } kind = Absent;
    // The server's words, where it refused, fit for a terminal.
    QString reason;
};

// xcb_connect, with its own addresses and authorization, waits for the
// server's answer to the setup without a bound, and says a refusal only on
// stderr: it runs in a child of its own, given a deadline, its stderr
// read. Before the application object, no thread runs yet. What it takes
// for a server is what Qt's X11 platform starts on: a sound setup and an
// answer to a request.
XAnswer askXServer(const QString &display)
{
    // The child's ends, by what it found.
    enum : int { taken = 0, absent = 1, unsound = 2 };
    const QByteArray name = QFile::encodeName(display);
    // Without a child, asked here, as Qt will.
    const auto askedHere = [&name] {
        xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
        const bool taken = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return XAnswer{taken ? XAnswer::Taken : XAnswer::Absent, {}};
    };
    int said[2];
    if (::pipe2(said, O_CLOEXEC) != 0)
        return askedHere();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(said[0]);
        ::close(said[1]);
        return askedHere();
    }
    if (child == 0) {
        // Ended with the program: a signal during the wait must not leave
        // it holding the start's output open.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(absent);
        ::dup2(said[1], STDERR_FILENO);
        int screen = 0;
        xcb_connection_t *connection = xcb_connect(name.constData(), &screen);
        // xcb takes the setup, and then finds the display's screen not among its screens.
        if (const int error = xcb_connection_has_error(connection); error != 0)
            ::_exit(error == XCB_CONN_CLOSED_INVALID_SCREEN ? unsound : absent);
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const QByteArray answer = QByteArray::fromRawData(reinterpret_cast<const char *>(setup),
                                                          8 + qsizetype(setup->length) * 4);
        if (!soundXSetup(answer, screen))
            ::_exit(unsound);
        xcb_get_input_focus_reply_t *focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        ::_exit(focus ? taken : unsound);
    }
    ::close(said[1]);
    QByteArray reason;
    const bool ended = readUntilEnd(said[0], Clock::now() + answerBound, reason);
    ::close(said[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return {XAnswer::Silent, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == taken)
        return {XAnswer::Taken, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == unsound)
        return {XAnswer::Unsound, {}};
    if (!reason.trimmed().isEmpty())
        return {XAnswer::Refused, terminalText(QString::fromLocal8Bit(reason))};
    return {};
}

// Unsound: it answers as no compositor does.
enum class CompositorAnswer { Answers, Absent, Silent, Unsound };

// What the compositor answers a round trip (wl_display.sync, whose callback
// it calls back) before the deadline.
CompositorAnswer roundTrip(int socket, Clock::time_point deadline)
{
    // Object 1 (the display), request 0 (sync), 12 bytes, the new callback 2.
    constexpr std::uint32_t callback = 2;
    const std::uint32_t sync[] = {1, (12u << 16) | 0u, callback};
    if (::send(socket, sync, sizeof sync, MSG_NOSIGNAL) != ssize_t(sizeof sync))
        return CompositorAnswer::Absent;
    QByteArray received;
    for (;;) {
        char buffer[4096];
        const std::optional<ssize_t> read = readBefore(socket, deadline, buffer, sizeof buffer);
        if (!read)
            return CompositorAnswer::Silent;
        if (*read <= 0)
            return CompositorAnswer::Absent;
        received.append(buffer, *read);
        const WaylandSyncRead answer = readWaylandSync(received, callback);
        if (answer.state == WaylandSyncRead::Done)
            return CompositorAnswer::Answers;
        if (answer.state == WaylandSyncRead::Broken)
            return CompositorAnswer::Unsound;
        received.remove(0, answer.consumed);
    }
}

// As the Wayland client library finds its compositor: the socket
// WAYLAND_DISPLAY names in the runtime folder (or as an absolute path),
// "wayland-0" where it is not set.
CompositorAnswer askCompositor(const QProcessEnvironment &environment)
{
    // A socket handed over by the one who started the program.
    if (environment.contains(QStringLiteral("WAYLAND_SOCKET")))
        return CompositorAnswer::Answers;
    const QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (name.isEmpty() || (!name.startsWith(QLatin1Char('/')) && runtime.isEmpty()))
        return CompositorAnswer::Absent;
    const QByteArray path =
        QFile::encodeName(name.startsWith(QLatin1Char('/')) ? name : runtime + QLatin1Char('/') + name);
    sockaddr_un address{};
    socklen_t length = 0;
    if (!localSocketAddress(path, false, address, length))
        return CompositorAnswer::Absent;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return CompositorAnswer::Absent;
    const Clock::time_point deadline = Clock::now() + answerBound;
    // A compositor that takes no more connections keeps connect waiting:
    // as long as the send time-out, no longer.
    const timeval bound{answerBoundSeconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    CompositorAnswer answer = CompositorAnswer::Silent;
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0)
        answer = errno == EAGAIN || errno == EINPROGRESS ? CompositorAnswer::Silent : CompositorAnswer::Absent;
    else
        answer = roundTrip(socket, deadline);
    ::close(socket);
    return answer;
}

// Whether Qt has a platform plugin of that name to try, where it looks for
// one: Qt passes over a platform of the list that it lacks. Each Wayland
// plugin is named after its platform ("wayland-egl"), and each of them
// serves "wayland".
bool platformInstalled(const QString &name, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QStringList folders;
    if (const std::optional<QString> given = optionValue(arguments, QStringLiteral("platformpluginpath")))
        folders.append(*given);
    if (const QString set = environment.value(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH")); !set.isEmpty())
        folders.append(set);
    for (const QString &plugins : environment.value(QStringLiteral("QT_PLUGIN_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(plugins + QStringLiteral("/platforms"));
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    const QString pattern = name == QLatin1String("wayland") ? QStringLiteral("libqwayland-*.so")
                                                             : QStringLiteral("libq%1.so").arg(name);
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir(folder).entryList({pattern}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

QString graphicalSessionMissing(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QStringList platforms;
    if (const std::optional<QString> given = optionValue(arguments, QStringLiteral("platform")))
        platforms = given->split(QLatin1Char(';'));
    else if (const QString set = environment.value(QStringLiteral("QT_QPA_PLATFORM")); !set.isEmpty())
        platforms = set.split(QLatin1Char(';'));
    else if (environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
             || environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        platforms = {QStringLiteral("wayland"), QStringLiteral("xcb")};
    else
        platforms = {QStringLiteral("xcb")};

    QStringList why;
    for (const QString &platform : std::as_const(platforms)) {
        // Its own options follow its name.
        const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            const std::optional<QString> option = optionValue(arguments, QStringLiteral("display"));
            const QString display = option.value_or(environment.value(QStringLiteral("DISPLAY")));
            if (display.isEmpty()) {
                why.append(QStringLiteral("DISPLAY is not set"));
                continue;
            }
            const XAnswer answer = askXServer(display);
            if (answer.kind == XAnswer::Taken)
                return {};
            const QString shown = terminalText(display);
            const QString at = option ? QStringLiteral("%1, the display -display names").arg(shown)
                                      : QStringLiteral("DISPLAY=%1").arg(shown);
            const QString server = option ? QStringLiteral("the X server at %1,").arg(at)
                                          : QStringLiteral("the X server at %1").arg(at);
            if (answer.kind == XAnswer::Refused && answer.reason.isEmpty())
                why.append(QStringLiteral("%1 refused the connection").arg(server));
            else if (answer.kind == XAnswer::Refused)
                why.append(QStringLiteral("%1 refused the connection: %2").arg(server, answer.reason));
            else if (answer.kind == XAnswer::Silent)
                why.append(QStringLiteral("%1 did not answer within %2 s").arg(server).arg(answerBoundSeconds));
            else if (answer.kind == XAnswer::Unsound)
                why.append(QStringLiteral("what answers at %1 is no X server").arg(at));
            else
                why.append(QStringLiteral("no X server answers at %1").arg(at));
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (!platformInstalled(name, arguments, environment)) {
                why.append(QStringLiteral("Qt's %1 platform is not installed").arg(terminalText(name)));
                continue;
            }
            const QString set = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
            const CompositorAnswer answer = askCompositor(environment);
            if (answer == CompositorAnswer::Answers)
                return {};
            const QString display = terminalText(set);
            if (set.isEmpty())
                why.append(QStringLiteral("WAYLAND_DISPLAY is not set"));
            else if (answer == CompositorAnswer::Silent)
                why.append(QStringLiteral("the Wayland compositor at WAYLAND_DISPLAY=%1 did not answer within %2 s")
                               .arg(display)
                               .arg(answerBoundSeconds));
            else if (answer == CompositorAnswer::Unsound)
                why.append(QStringLiteral("what answers at WAYLAND_DISPLAY=%1 is no Wayland compositor").arg(display));
            else
                why.append(QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1").arg(display));
        } else if (!name.isEmpty()) {
            // One that needs no display, or one Qt judges itself.
            return {};
        }
    }
    why.removeDuplicates();
    return why.join(QStringLiteral(", and "));
}

} // namespace Platform

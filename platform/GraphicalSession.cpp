#include "platform/GraphicalSession.h"

#include "platform/LocalSocketAddress.h"

#include <QFile>

#include <optional>

#include <sys/socket.h>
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

bool xServerAnswers(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(QFile::encodeName(display).constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// As the Wayland client library finds its compositor: the socket
// WAYLAND_DISPLAY names in the runtime folder (or as an absolute path),
// "wayland-0" where it is not set.
bool compositorAnswers(const QProcessEnvironment &environment)
{
    // A socket handed over by the one who started the program.
    if (environment.contains(QStringLiteral("WAYLAND_SOCKET")))
        return true;
    const QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (name.isEmpty() || (!name.startsWith(QLatin1Char('/')) && runtime.isEmpty()))
        return false;
    const QByteArray path =
        QFile::encodeName(name.startsWith(QLatin1Char('/')) ? name : runtime + QLatin1Char('/') + name);
    sockaddr_un address{};
    socklen_t length = 0;
    if (!localSocketAddress(path, false, address, length))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(socket);
    return answers;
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
            if (!display.isEmpty() && xServerAnswers(display))
                return {};
            if (option)
                why.append(QStringLiteral("no X server answers at %1, the display -display names").arg(display));
            else if (display.isEmpty())
                why.append(QStringLiteral("DISPLAY is not set"));
            else
                why.append(QStringLiteral("no X server answers at DISPLAY=%1").arg(display));
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (compositorAnswers(environment))
                return {};
            if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
                why.append(QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1")
                               .arg(environment.value(QStringLiteral("WAYLAND_DISPLAY"))));
            else
                why.append(QStringLiteral("WAYLAND_DISPLAY is not set"));
        } else if (!name.isEmpty()) {
            // One that needs no display, or one Qt judges itself.
            return {};
        }
    }
    why.removeDuplicates();
    return why.join(QStringLiteral(", and "));
}

} // namespace Platform

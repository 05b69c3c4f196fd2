#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Platform {

// Readers of what a display server answers the start's look at it: outside
// data, whatever listens at the display's socket.

// Whether `setup`, an X server's whole answer to the connection's setup as
// xcb reads it (its 8 bytes of head and the rest they count), in this
// machine's byte order, is an acceptance Qt can start on: version 11, every
// list within the answer, and `screen` among its screens, that screen's
// root visual among its visuals, the lists ending where the answer ends
// (as the X library asks before it takes the setup).
bool soundXSetup(const QByteArray &setup, int screen);

// What a Wayland compositor's messages say of a wl_display.sync whose
// callback is `callback`: More until a whole message answers it, Done at
// the callback's `done`, Broken at the display's error or a message no
// compositor sends, or one the client library cannot take (over its 4 KiB
// buffer). Messages to other objects are passed over.
struct WaylandSyncRead
{
    enum { More, Done, Broken } state = More;
    // The bytes of the whole messages read, which need not be given again.
    qsizetype consumed = 0;
};
WaylandSyncRead readWaylandSync(const QByteArray &received, std::uint32_t callback);

// What a display server or the environment says, as it may be shown on a
// terminal: without escape sequences (dropped whole) and control
// characters, its white space one blank, at most a few hundred characters
// and an ellipsis. A listener at a display's socket is anyone's.
QString terminalText(const QString &outside);

} // namespace Platform

#pragma once

#include <QByteArray>

#include <cstdint>

namespace Platform {

// Readers of what a display server answers the start's look at it: outside
// data, whatever listens at the display's socket.

// Whether `setup`, an X server's whole answer to the connection's setup as
// xcb reads it (its 8 bytes of head and the rest they count), in this
// machine's byte order, is an acceptance Qt can start on: version 11, every
// list within the answer, and `screen` among its screens, that screen's
// root visual among its visuals.
bool soundXSetup(const QByteArray &setup, int screen);

// What a Wayland compositor's messages say of a wl_display.sync whose
// callback is `callback`: More until a whole message answers it, Done at
// the callback's `done`, Broken at the display's error or a message no
// compositor sends. Messages to other objects are passed over.
struct WaylandSyncRead
{
    enum { More, Done, Broken } state = More;
    // The bytes of the whole messages read, which need not be given again.
    qsizetype consumed = 0;
};
WaylandSyncRead readWaylandSync(const QByteArray &received, std::uint32_t callback);

} // namespace Platform

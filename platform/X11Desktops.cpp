#include "platform/X11Desktops.h"

#include "platform/X11WindowManager.h"

#include <QWindow>

#include <optional>

namespace Platform {

namespace {

// On every desktop.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

// The first item of a CARDINAL property; none where the window manager has
// not set it.
std::optional<uint32_t> cardinal(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const uint32_t *>(xcb_get_property_value(reply));
    free(reply);
    return value;
}

} // namespace

bool moveToCurrentDesktop(const QWindow &window)
{
    xcb_connection_t *connection = X11::qtConnection();
    if (!connection || !window.handle())
        return false;
    const xcb_atom_t currentDesktop = X11::atom(connection, "_NET_CURRENT_DESKTOP");
    const xcb_atom_t windowDesktop = X11::atom(connection, "_NET_WM_DESKTOP");
    if (currentDesktop == XCB_ATOM_NONE || windowDesktop == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto xWindow = xcb_window_t(window.winId());
    const std::optional<uint32_t> current = cardinal(connection, root, currentDesktop);
    const std::optional<uint32_t> placed = cardinal(connection, xWindow, windowDesktop);
    if (!current || !placed || *placed == *current || *placed == allDesktops)
        return false;
    // The desktop, and the user's own request as the source.
    X11::sendToWindowManager(connection, xWindow, windowDesktop, {*current, 2, 0, 0, 0});
    return true;
}

} // namespace Platform

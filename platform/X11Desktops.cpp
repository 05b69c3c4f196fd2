#include "platform/X11Desktops.h"

#include "platform/X11WindowManager.h"

#include <QWindow>

#include <optional>

namespace Platform {

namespace {

// On every desktop.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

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
    // Set by the window manager: none where it has not.
    const std::optional<uint32_t> current = X11::cardinal(connection, root, currentDesktop, XCB_ATOM_CARDINAL);
    const std::optional<uint32_t> placed = X11::cardinal(connection, xWindow, windowDesktop, XCB_ATOM_CARDINAL);
    if (!current || !placed || *placed == *current || *placed == allDesktops)
        return false;
    // The desktop, and the user's own request as the source.
    X11::sendToWindowManager(connection, xWindow, windowDesktop, {*current, 2, 0, 0, 0});
    return true;
}

} // namespace Platform

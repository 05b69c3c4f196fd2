// A panel's notification area, as small as a program's tray icon needs on X:
// it owns the tray selection of the first screen and docks the icon that
// asks into a square of its own, 32 pixels at the screen's bottom-right
// corner, or on the edge named (a later icon takes the place of the one
// before): at the top the top-right corner, at the left or the right the
// middle of that edge. It tells on its output when it is ready, where its
// square is and which icon it docked; it runs until it is ended, and then
// hands the icons back as a panel that goes does.
//
//   tavrin_test_tray [bottom|top|left|right]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

constexpr int iconSize = 32;
constexpr uint32_t requestDock = 0;
constexpr uint32_t embeddedNotify = 0;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

int fail(const char *message)
{
    std::fprintf(stderr, "tavrin_test_tray: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const char *edge = argc > 1 ? argv[1] : "bottom";
    const bool top = std::strcmp(edge, "top") == 0;
    const bool left = std::strcmp(edge, "left") == 0;
    const bool right = std::strcmp(edge, "right") == 0;
    if (!top && !left && !right && std::strcmp(edge, "bottom") != 0)
        return fail("the edge is one of bottom, top, left and right");
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return fail("no X server (DISPLAY)");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t selection = internAtom(connection, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t opcode = internAtom(connection, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_atom_t manager = internAtom(connection, "MANAGER");
    const xcb_atom_t xembed = internAtom(connection, "_XEMBED");

    // Not the window manager's: a panel puts its strip where it likes.
    const int x = left ? 0 : screen->width_in_pixels - iconSize;
    const int bottom = screen->height_in_pixels - iconSize;
    const int y = top ? 0 : left || right ? bottom / 2 : bottom;
    const xcb_window_t strip = xcb_generate_id(connection);
    const uint32_t values[] = {screen->black_pixel, 1, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, strip, screen->root, int16_t(x), int16_t(y), iconSize,
                      iconSize, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, strip);
    xcb_set_selection_owner(connection, strip, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owning = owner && owner->owner == strip;
    std::free(owner);
    if (!owning)
        return fail("another tray owns the selection");
    // Icons that came before the tray wait for this.
    xcb_client_message_event_t announce = {};
    announce.response_type = XCB_CLIENT_MESSAGE;
    announce.format = 32;
    announce.window = screen->root;
    announce.type = manager;
    announce.data.data32[0] = XCB_CURRENT_TIME;
    announce.data.data32[1] = selection;
    announce.data.data32[2] = strip;
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&announce));
    xcb_flush(connection);
    std::printf("tray ready %d %d %d %d\n", x, y, iconSize, iconSize);
    std::fflush(stdout);

    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == opcode && message->data.data32[1] == requestDock) {
                const xcb_window_t icon = message->data.data32[2];
                // As a panel keeps it: back on the root window, not destroyed
                // with the strip, when the tray ends.
                xcb_change_save_set(connection, XCB_SET_MODE_INSERT, icon);
                xcb_reparent_window(connection, icon, strip, 0, 0);
                const uint32_t size[] = {iconSize, iconSize};
                xcb_configure_window(connection, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
                xcb_map_window(connection, icon);
                xcb_client_message_event_t notify = {};
                notify.response_type = XCB_CLIENT_MESSAGE;
                notify.format = 32;
                notify.window = icon;
                notify.type = xembed;
                notify.data.data32[0] = XCB_CURRENT_TIME;
                notify.data.data32[1] = embeddedNotify;
                notify.data.data32[3] = strip;
                xcb_send_event(connection, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
                xcb_flush(connection);
                std::printf("docked %u\n", icon);
                std::fflush(stdout);
            }
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}

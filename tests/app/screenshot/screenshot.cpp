// Writes what an X server shows to a PNG: the whole screen, or the
// rectangle x y width height of it. For tests that drive a program on a
// virtual X server and keep what it looked like.
//
//   tavrin_screenshot <file.png> [x y width height]

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

int fail(const char *message)
{
    std::fprintf(stderr, "tavrin_screenshot: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 6)
        return fail("usage: tavrin_screenshot <file.png> [x y width height]");
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return fail("no X server (DISPLAY)");
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    int x = 0;
    int y = 0;
    int width = screen->width_in_pixels;
    int height = screen->height_in_pixels;
    if (argc == 6) {
        x = std::atoi(argv[2]);
        y = std::atoi(argv[3]);
        width = std::atoi(argv[4]);
        height = std::atoi(argv[5]);
    }
    // The server refuses a rectangle that leaves the screen.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > screen->width_in_pixels
        || y + height > screen->height_in_pixels) {
        xcb_disconnect(connection);
        return fail("the rectangle is not on the screen");
    }
    if (screen->root_depth != 24 && screen->root_depth != 32) {
        xcb_disconnect(connection);
        return fail("only 24- and 32-bit screens");
    }
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(x), int16_t(y), uint16_t(width),
                      uint16_t(height), ~0u),
        nullptr);
    if (!image) {
        xcb_disconnect(connection);
        return fail("the server gave no image");
    }
    // Z pixmaps of depth 24 and 32 come as 32-bit pixels, blue first.
    const QImage shot(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32);
    const bool saved = shot.save(QString::fromLocal8Bit(argv[1]), "PNG");
    free(image);
    xcb_disconnect(connection);
    return saved ? 0 : fail("could not write the file");
}

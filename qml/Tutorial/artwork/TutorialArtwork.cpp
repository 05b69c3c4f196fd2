// Draws the tutorial's pictures: the program's window as a user meets it on
// the screen a step speaks of (the home with its device tiles, the side
// bar's menus, the settings and profiles panels, the lighting, key binding,
// numpad, media dock, DPI and mouse settings), drawn from the program's own
// icons and device pictures in the style's colours. They hold no words, so
// one set serves every language.
//
//     tavrin_tutorial_artwork <output folder> <source folder> <language>...

#include <QColor>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kHeight = 528;
constexpr qreal kTitleBar = 24;
constexpr qreal kSideBar = 72;

// The style's palette.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kNeutral100(0xE1, 0xE1, 0xE1);
const QColor kNeutral200(0xD9, 0xD9, 0xD9);
const QColor kNeutral300(0x92, 0x93, 0x95);
const QColor kNeutral400(0x76, 0x77, 0x7A);
const QColor kNeutral500(0x4A, 0x4C, 0x51);
const QColor kNeutral600(0x2C, 0x2E, 0x31);
const QColor kNeutral700(0x1D, 0x1D, 0x1D);
const QColor kNeutral800(0x12, 0x12, 0x12);
const QColor kNeutral900(0x00, 0x00, 0x00);
const QColor kAccent(0xEE, 0x7F, 0x00);
const QColor kInfo(0x3D, 0x8D, 0xF5);
const QColor kSuccess(0x16, 0xA1, 0x63);

QString gSources;

// The program's own drawings, read once each.
QSvgRenderer &svg(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto &renderer = renderers[path];
    if (!renderer) {
        renderer = std::make_shared<QSvgRenderer>(QStringLiteral("%1/%2").arg(gSources, path));
        if (!renderer->isValid()) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    return *renderer;
}

// A drawing fitted into `area` with its proportions kept and centred; where
// it went.
QRectF picture(QPainter &p, const QString &path, const QRectF &area)
{
    QSvgRenderer &renderer = svg(path);
    const QSizeF size = QSizeF(renderer.defaultSize()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                        size.height());
    renderer.render(&p, target);
    return target;
}

// An icon of the style in one colour, as the program tints it.
void icon(QPainter &p, const QString &path, const QPointF &centre, qreal size, const QColor &color)
{
    const qreal scale = 2;
    QImage image(QSize(int(size * scale), int(size * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        svg(QStringLiteral("qml/Style/assets/icons/") + path).render(&ip, QRectF(0, 0, image.width(), image.height()));
        ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
        ip.fillRect(image.rect(), color);
    }
    p.drawImage(QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), image);
}

// A line of words, which a picture for every language leaves unsaid.
void words(QPainter &p, qreal x, qreal y, qreal w, const QColor &color, qreal h = 6)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, y - h / 2, w, h), h / 2, h / 2);
}

// A name that reads the same in every language: a product's or a number.
void name(QPainter &p, const QString &text, const QPointF &baseline, int pixelSize, const QColor &color,
          QFont::Weight weight = QFont::DemiBold)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    p.setFont(font);
    p.setPen(color);
    p.drawText(baseline, text);
}

void fill(QPainter &p, const QRectF &rect, const QColor &color)
{
    p.fillRect(rect, color);
}

void frame(QPainter &p, const QRectF &rect, const QColor &color, qreal width = 1)
{
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

void button(QPainter &p, const QRectF &rect, bool highlighted)
{
    fill(p, rect, highlighted ? kAccent : kNeutral500);
    words(p, rect.center().x() - rect.width() * 0.3, rect.center().y(), rect.width() * 0.6,
          highlighted ? kWhite : kNeutral100, 5);
}

void toggle(QPainter &p, const QPointF &at, bool on)
{
    p.setPen(Qt::NoPen);
    p.setBrush(on ? kAccent : kNeutral500);
    p.drawRoundedRect(QRectF(at.x(), at.y(), 28, 16), 8, 8);
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(on ? at.x() + 14 : at.x() + 2, at.y() + 2, 12, 12));
}

void slider(QPainter &p, const QRectF &track, qreal value, const QColor &color = kAccent)
{
    fill(p, QRectF(track.left(), track.center().y() - 2, track.width(), 4), kNeutral500);
    fill(p, QRectF(track.left(), track.center().y() - 2, track.width() * value, 4), color);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(track.left() + track.width() * value, track.center().y()), 7, 7);
}

// A tab bar of `count` tabs, one of them chosen; `content` draws each tab's face.
void tabs(QPainter &p, const QRectF &bar, int count, int chosen, const std::function<void(const QRectF &, bool)> &content)
{
    const qreal w = bar.width() / count;
    for (int i = 0; i < count; ++i) {
        const QRectF tab(bar.left() + i * w, bar.top(), w, bar.height());
        fill(p, tab, i == chosen ? kNeutral800 : kNeutral700);
        frame(p, tab.adjusted(-1, -1, 1, 1), kNeutral800, 2);
        content(tab, i == chosen);
    }
}

void wordTabs(QPainter &p, const QRectF &bar, int count, int chosen)
{
    tabs(p, bar, count, chosen, [&](const QRectF &tab, bool on) {
        words(p, tab.center().x() - tab.width() * 0.28, tab.center().y(), tab.width() * 0.56,
              on ? kAccent : kNeutral300, 5);
    });
}

// The mouse pointer, its tip at `tip`.
void pointer(QPainter &p, const QPointF &tip)
{
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(0, 21));
    arrow.lineTo(tip + QPointF(5, 16));
    arrow.lineTo(tip + QPointF(9, 25));
    arrow.lineTo(tip + QPointF(12.5, 23.5));
    arrow.lineTo(tip + QPointF(8.5, 15));
    arrow.lineTo(tip + QPointF(15, 15));
    arrow.closeSubpath();
    p.setPen(QPen(kNeutral900, 1.5));
    p.setBrush(kWhite);
    p.drawPath(arrow);
}

// What the side bar marks as the place shown.
enum class Place { Home, Keyboard, Mouse, Profiles, Settings };

// The window: the title bar with the logo and the window buttons, the side
// bar with its buttons; returns what lies right of the side bar.
QRectF window(QPainter &p, int width, Place place)
{
    fill(p, QRectF(0, 0, width, kHeight), kNeutral800);
    fill(p, QRectF(0, 0, width, kTitleBar), kNeutral900);
    picture(p, QStringLiteral("qml/Style/assets/icons/titlebar/logo.svg"), QRectF(10, 5, 60, 14));
    const QStringList buttons {QStringLiteral("close.svg"), QStringLiteral("maximize.svg"), QStringLiteral("minimize.svg")};
    for (int i = 0; i < buttons.size(); ++i)
        icon(p, QStringLiteral("titlebar/") + buttons.at(i), QPointF(width - 20 - i * 36, kTitleBar / 2), 14, kNeutral300);
    fill(p, QRectF(0, kTitleBar, kSideBar, kHeight - kTitleBar), kNeutral900);
    const auto sideButton = [&](const QString &path, qreal y, bool on) {
        if (on)
            fill(p, QRectF(0, y - 28, kSideBar, 56), kNeutral700);
        icon(p, path, QPointF(kSideBar / 2, y), 24, on ? kAccent : kNeutral300);
    };
    sideButton(QStringLiteral("other/home.svg"), kTitleBar + 28, place == Place::Home);
    sideButton(QStringLiteral("devices/keyboard.svg"), kTitleBar + 92, place == Place::Keyboard);
    sideButton(QStringLiteral("devices/mouse.svg"), kTitleBar + 148, place == Place::Mouse);
    sideButton(QStringLiteral("other/notification.svg"), kHeight - 140, false);
    sideButton(QStringLiteral("other/profile.svg"), kHeight - 84, place == Place::Profiles);
    sideButton(QStringLiteral("other/app-settings.svg"), kHeight - 28, place == Place::Settings);
    return QRectF(kSideBar, kTitleBar, width - kSideBar, kHeight - kTitleBar);
}

// A tile of the home: the device's type and name over its picture; hovered,
// the picture zooms under a darker veil and the sub-screens slide in.
void homeTile(QPainter &p, const QRectF &tile, const QString &deviceName, const QString &drawing, int subscreens,
              bool hovered)
{
    fill(p, tile, kNeutral700);
    const QRectF area = tile.adjusted(1, 96, -1, -1);
    p.save();
    p.setClipRect(area);
    // The hover's zoom keeps the whole device in sight.
    const QRectF shown = hovered ? area.adjusted(8, 0, -8, -8) : area.adjusted(24, 8, -24, -24);
    picture(p, drawing, shown);
    p.restore();
    if (hovered) {
        fill(p, tile.adjusted(1, 1, -1, -1), QColor(0, 0, 0, 128));
        frame(p, tile, kNeutral500);
    }
    words(p, tile.left() + 32, tile.top() + 36, 54, kAccent, 5);
    name(p, deviceName, QPointF(tile.left() + 32, tile.top() + 68), 24, kNeutral200, QFont::Bold);
    if (hovered) {
        for (int i = 0; i < subscreens; ++i)
            words(p, tile.left() + 32, tile.top() + 112 + i * 28, 84 + (i * 29) % 40, i == 0 ? kNeutral100 : kNeutral300);
    }
}

void homeScreen(QPainter &p, const QRectF &content, bool hovered)
{
    const QRectF grid = content.adjusted(8, 8, -8, -8);
    const qreal w = (grid.width() - 8) / 2;
    homeTile(p, QRectF(grid.left(), grid.top(), w, grid.height()), QStringLiteral("Kestrel"),
             QStringLiteral("devices/manifests/kestrel/home.svg"), 4, hovered);
    homeTile(p, QRectF(grid.left() + w + 8, grid.top(), w, grid.height()), QStringLiteral("Falcon Arc"),
             QStringLiteral("devices/manifests/falcon-arc/home.svg"), 3, false);
    if (hovered)
        pointer(p, QPointF(grid.left() + w * 0.62, grid.top() + grid.height() * 0.62));
}

// The side bar's devices menu slid out over the home: the devices of a type
// on top, the chosen one's sub-screens below.
void devicesMenu(QPainter &p, const QRectF &content)
{
    const QRectF menu(content.left(), content.top(), 288, content.height());
    QLinearGradient shadow(menu.topRight(), menu.topRight() + QPointF(20, 0));
    shadow.setColorAt(0, QColor(0, 0, 0, 160));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(menu.right(), menu.top(), 20, menu.height()), shadow);
    fill(p, menu, kNeutral800);
    const QStringList selectors {QStringLiteral("devices/manifests/kestrel/selector.svg"),
                                 QStringLiteral("devices/manifests/merlin/selector.svg")};
    for (int i = 0; i < selectors.size(); ++i) {
        const QRectF tile(menu.left() + i * 96, menu.top(), 96, 80);
        picture(p, selectors.at(i), QRectF(tile.center().x() - 18, tile.top() + 10, 36, 40));
        words(p, tile.center().x() - 22, tile.top() + 64, 44, i == 0 ? kAccent : kNeutral300, 5);
    }
    fill(p, QRectF(menu.left(), menu.top() + 79, menu.width(), 1), kNeutral600);
    const QStringList rows {QStringLiteral("illumination.svg"), QStringLiteral("key-bindings.svg"),
                            QStringLiteral("media-dock.svg"), QStringLiteral("settings.svg")};
    for (int i = 0; i < rows.size(); ++i) {
        const QRectF row(menu.left(), menu.top() + 80 + i * 56, menu.width(), 56);
        if (i == 1)
            fill(p, row, kNeutral600);
        const QColor color = i == 1 ? kNeutral100 : kNeutral300;
        icon(p, QStringLiteral("device_settings/") + rows.at(i), QPointF(row.left() + 48, row.center().y()), 24, color);
        words(p, row.left() + 84, row.center().y(), 70 + (i * 23) % 36, color);
    }
}

// A panel over the dimmed home beside the side bar; `rows` draws inside its margins.
void overlayPanel(QPainter &p, const QRectF &content, qreal width, const std::function<void(const QRectF &)> &rows)
{
    homeScreen(p, content, false);
    fill(p, content, QColor(0, 0, 0, 170));
    const QRectF panel(content.left(), content.top(), width, content.height());
    fill(p, panel, kNeutral700);
    rows(panel.adjusted(24, 24, -24, -16));
}

void settingsPanel(QPainter &p, const QRectF &content)
{
    overlayPanel(p, content, 440, [&](const QRectF &area) {
        words(p, area.left(), area.top() + 8, 120, kNeutral100, 9);
        qreal y = area.top() + 44;
        const auto heading = [&](qreal w) {
            words(p, area.left(), y, w, kAccent, 5);
            y += 20;
        };
        const auto row = [&](qreal w, const std::function<void(qreal)> &control) {
            words(p, area.left(), y + 12, w, kNeutral200, 5);
            control(y);
            y += 36;
        };
        heading(56);
        row(70, [&](qreal top) {
            const QRectF field(area.right() - 180, top, 180, 26);
            fill(p, field, kNeutral600);
            words(p, field.left() + 12, field.center().y(), 60, kNeutral200, 5);
            icon(p, QStringLiteral("arrows/down.svg"), QPointF(field.right() - 14, field.center().y()), 16, kNeutral200);
        });
        row(190, [&](qreal top) { toggle(p, QPointF(area.right() - 28, top + 4), true); });
        row(150, [&](qreal top) { button(p, QRectF(area.right() - 100, top, 100, 26), false); });
        row(110, [&](qreal top) { button(p, QRectF(area.right() - 100, top, 100, 26), false); });
        y += 6;
        heading(90);
        row(120, [&](qreal top) { toggle(p, QPointF(area.right() - 28, top + 4), true); });
        words(p, area.left(), y + 6, 160, kNeutral300, 5);
        button(p, QRectF(area.right() - 150, y - 6, 150, 26), true);
        icon(p, QStringLiteral("status/update.svg"), QPointF(area.left() + 176, y + 6), 16, kSuccess);
        y += 48;
        heading(70);
        for (int i = 0; i < 3; ++i) {
            icon(p, QStringLiteral("arrows/arrow-narrow-up-right.svg"), QPointF(area.left() + 8, y + 4), 16, kAccent);
            words(p, area.left() + 24, y + 4, 90 + i * 24, kNeutral200, 5);
            y += 22;
        }
        y += 8;
        const QStringList socials {QStringLiteral("discord.svg"), QStringLiteral("youtube.svg"),
                                   QStringLiteral("ig.svg"), QStringLiteral("x.svg"), QStringLiteral("fb.svg"),
                                   QStringLiteral("tiktok.svg"), QStringLiteral("reddit.svg")};
        for (int i = 0; i < socials.size(); ++i)
            icon(p, QStringLiteral("social/") + socials.at(i), QPointF(area.left() + 12 + i * 40, y + 12), 24, kNeutral300);
    });
}

void profilesPanel(QPainter &p, const QRectF &content)
{
    overlayPanel(p, content, 440, [&](const QRectF &area) {
        words(p, area.left(), area.top() + 8, 96, kNeutral100, 9);
        const QStringList tools {QStringLiteral("other/import.svg"), QStringLiteral("other/plus.svg")};
        for (int i = 0; i < tools.size(); ++i)
            icon(p, tools.at(i), QPointF(area.right() - 12 - i * 36, area.top() + 8), 22, kNeutral200);
        for (int i = 0; i < 6; ++i) {
            const QRectF row(area.left(), area.top() + 40 + i * 68, area.width(), 60);
            fill(p, row, i == 0 ? kNeutral600 : kNeutral800);
            if (i == 0)
                fill(p, QRectF(row.left(), row.top(), 3, row.height()), kAccent);
            icon(p, QStringLiteral("other/favorite.svg"), QPointF(row.left() + 22, row.top() + 20), 16,
                 i == 0 ? kAccent : kNeutral500);
            words(p, row.left() + 40, row.top() + 20, 80 + (i * 37) % 90, i == 0 ? kNeutral100 : kNeutral300);
            if (i > 0)
                icon(p, QStringLiteral("other/folder.svg"), QPointF(row.left() + 48, row.top() + 42), 14, kNeutral400);
            if (i > 0)
                words(p, row.left() + 62, row.top() + 42, 70 + (i * 19) % 50, kNeutral500, 4);
            const QStringList devices {QStringLiteral("devices/keyboard.svg"), QStringLiteral("devices/mouse.svg")};
            for (int d = 0; d < devices.size(); ++d) {
                const bool on = i == 0 || (i + d) % 3 != 0;
                const QPointF at(row.right() - 120 + d * 56, row.center().y());
                icon(p, devices.at(d), at, 20, on ? kNeutral200 : kNeutral500);
                const QRectF box(at.x() + 16, at.y() - 7, 14, 14);
                fill(p, box, on ? kAccent : kNeutral800);
                frame(p, box, on ? kAccent : kNeutral400);
                if (on)
                    icon(p, QStringLiteral("other/check-small.svg"), box.center(), 14, kWhite);
            }
            icon(p, QStringLiteral("other/more.svg"), QPointF(row.right() - 14, row.center().y()), 18, kNeutral300);
        }
    });
}

// Which device a device screen shows, and the sub-screens of its menu.
struct Device
{
    QString name;
    QString selector;
    QStringList subscreens;
};

const Device kKestrel {QStringLiteral("Norvane Kestrel"), QStringLiteral("devices/manifests/kestrel/selector.svg"),
                       {QStringLiteral("illumination.svg"), QStringLiteral("key-bindings.svg"),
                        QStringLiteral("media-dock.svg"), QStringLiteral("settings.svg")}};
const Device kMerlin {QStringLiteral("Norvane Merlin"), QStringLiteral("devices/manifests/merlin/selector.svg"),
                      {QStringLiteral("illumination.svg"), QStringLiteral("key-bindings.svg"),
                       QStringLiteral("settings.svg")}};
const Device kFalconArc {QStringLiteral("Norvane Falcon Arc"), QStringLiteral("devices/manifests/falcon-arc/selector.svg"),
                         {QStringLiteral("key-bindings.svg"), QStringLiteral("dpi.svg"), QStringLiteral("settings.svg")}};

// A device's screen: the minimised devices menu with the device and its
// sub-screens, the settings panel, and the device's picture beside it.
struct DeviceScreen
{
    QRectF panel;
    QRectF picture;
};

DeviceScreen deviceScreen(QPainter &p, const QRectF &content, const Device &device, int subscreen)
{
    const QRectF menu(content.left(), content.top(), 96, content.height());
    fill(p, menu, kNeutral800);
    picture(p, device.selector, QRectF(menu.center().x() - 16, menu.top() + 22, 32, 36));
    for (int i = 0; i < device.subscreens.size(); ++i)
        icon(p, QStringLiteral("device_settings/") + device.subscreens.at(i),
             QPointF(menu.center().x(), menu.top() + 108 + i * 56), 24, i == subscreen ? kAccent : kNeutral300);
    const QRectF panel(menu.right(), content.top(), 380, content.height());
    fill(p, panel, kNeutral700);
    fill(p, QRectF(panel.left(), panel.top(), panel.width(), 64), kNeutral700);
    words(p, panel.left() + 16, panel.top() + 30, 130, kNeutral100, 9);
    fill(p, QRectF(panel.left() + 16, panel.top() + 63, panel.width() - 32, 1), kNeutral600);
    return {panel.adjusted(16, 80, -16, -16), QRectF(panel.right(), content.top(), content.right() - panel.right(),
                                                     content.height())};
}

// Each pixel of a key face takes the colour `colorAt` gives for its place in
// the picture, as lit keys show it; the legends stay white.
void lightKeys(QImage &image, const std::function<QColor(qreal, qreal)> &colorAt)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(line[x]);
            if (pixel.alpha() < 200)
                continue;
            const int level = qGray(line[x]);
            if (level < 48 || level > 140)
                continue;
            const QColor light = colorAt(qreal(x) / image.width(), qreal(y) / image.height());
            if (!light.isValid())
                continue;
            const qreal k = 0.75;
            line[x] = qRgb(int(pixel.red() * (1 - k) + light.red() * k), int(pixel.green() * (1 - k) + light.green() * k),
                           int(pixel.blue() * (1 - k) + light.blue() * k));
        }
    }
}

// A key layout fitted into `area`, its keys lit by `colorAt` (none: unlit).
QRectF layout(QPainter &p, const QString &path, const QRectF &area,
              const std::function<QColor(qreal, qreal)> &colorAt = {})
{
    QSvgRenderer &renderer = svg(path);
    const QSizeF size = QSizeF(renderer.defaultSize()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                        size.height());
    QImage image((size * 2).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        renderer.render(&ip, QRectF(0, 0, image.width(), image.height()));
    }
    if (colorAt)
        lightKeys(image, colorAt);
    p.drawImage(target, image);
    return target;
}

QColor rainbow(qreal x, qreal)
{
    return QColor::fromHsvF(std::fmod(x * 0.9, 1.0), 0.85, 1.0);
}

// The lighting's settings: the effects, then the colour, speed and brightness.
void lightingSettings(QPainter &p, const QRectF &panel, bool perKey)
{
    wordTabs(p, QRectF(panel.left(), panel.top(), panel.width(), 32), 2, perKey ? 1 : 0);
    qreal y = panel.top() + 52;
    if (perKey) {
        words(p, panel.left(), y, 70, kNeutral100, 5);
        icon(p, QStringLiteral("other/plus.svg"), QPointF(panel.right() - 10, y), 18, kNeutral200);
        y += 16;
        const QColor layers[] {kAccent, QColor(0x30, 0x70, 0xD0), QColor(0x20, 0xB0, 0x90)};
        for (int i = 0; i < 3; ++i) {
            const QRectF row(panel.left(), y + i * 30, panel.width(), 28);
            fill(p, row, i == 0 ? kNeutral500 : kNeutral600);
            icon(p, QStringLiteral("other/drag.svg"), QPointF(row.left() + 14, row.center().y()), 14, kNeutral300);
            fill(p, QRectF(row.left() + 30, row.top() + 7, 14, 14), layers[i]);
            words(p, row.left() + 54, row.center().y(), 70 + i * 20, i == 0 ? kNeutral100 : kNeutral300, 5);
            icon(p, QStringLiteral("other/trash.svg"), QPointF(row.right() - 14, row.center().y()), 14, kNeutral300);
        }
        y += 104;
    }
    const QStringList effects {QStringLiteral("static.svg"), QStringLiteral("breathing.svg"),
                               QStringLiteral("color-wave.svg"), QStringLiteral("reactive.svg"),
                               QStringLiteral("matrix.svg"), QStringLiteral("tornado.svg")};
    words(p, panel.left(), y, 60, kNeutral100, 5);
    y += 14;
    const int shown = perKey ? 3 : 6;
    const qreal cell = (panel.width() - 2 * 8) / 3;
    for (int i = 0; i < shown; ++i) {
        const QRectF tile(panel.left() + (i % 3) * (cell + 8), y + (i / 3) * 72, cell, 64);
        const bool chosen = perKey ? i == 0 : i == 2;
        fill(p, tile, chosen ? kNeutral500 : kNeutral600);
        if (chosen)
            frame(p, tile, kAccent);
        icon(p, QStringLiteral("illumination_effects/") + effects.at(i), QPointF(tile.center().x(), tile.top() + 26), 28,
             chosen ? kAccent : kNeutral200);
        words(p, tile.center().x() - 22, tile.top() + 52, 44, chosen ? kNeutral100 : kNeutral300, 4);
    }
    y += (shown / 3) * 72 + 12;
    words(p, panel.left(), y, 50, kNeutral100, 5);
    const QColor swatches[] {QColor(0xFF, 0x30, 0x30), kAccent, QColor(0xF5, 0xC5, 0x18), QColor(0x16, 0xA1, 0x63),
                             QColor(0x3D, 0x8D, 0xF5), QColor(0x9B, 0x4D, 0xF0), kWhite};
    for (int i = 0; i < 7; ++i) {
        const QRectF swatch(panel.left() + i * 30, y + 14, 22, 22);
        fill(p, swatch, swatches[i]);
        if (i == (perKey ? 1 : 4))
            frame(p, swatch.adjusted(-3, -3, 3, 3), kWhite);
    }
    y += 56;
    for (int i = 0; i < 2; ++i) {
        words(p, panel.left(), y, 60 + i * 14, kNeutral100, 5);
        slider(p, QRectF(panel.left(), y + 18, panel.width() - 70, 10), 0.45 + 0.3 * i);
        const QRectF box(panel.right() - 56, y + 10, 56, 26);
        fill(p, box, kNeutral800);
        name(p, QString::number(50 + 25 * i), QPointF(box.left() + 10, box.top() + 18), 13, kNeutral200, QFont::Normal);
        y += 50;
    }
}

void lightingScreen(QPainter &p, const QRectF &content, const Device &device, const QString &keys, int variant)
{
    const DeviceScreen screen = deviceScreen(p, content, device, 0);
    const QRectF area = screen.picture.adjusted(24, 24, -24, -24);
    if (variant == 0) {
        lightingSettings(p, screen.panel, false);
        layout(p, keys, area, rainbow);
        return;
    }
    if (variant == 1) {
        lightingSettings(p, screen.panel, true);
        // Keys picked with a drag take the first layer's colour; the others
        // keep the layer beneath.
        const QRectF board = layout(p, keys, area, [](qreal x, qreal y) {
            if (x > 0.12 && x < 0.42 && y > 0.38 && y < 0.78)
                return kAccent;
            return QColor(0x30, 0x70, 0xD0);
        });
        p.setPen(QPen(kWhite, 1.5, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 24));
        p.drawRect(QRectF(board.left() + board.width() * 0.11, board.top() + board.height() * 0.36,
                          board.width() * 0.32, board.height() * 0.44));
        pointer(p, QPointF(board.left() + board.width() * 0.43, board.top() + board.height() * 0.80));
        return;
    }
    // The system's own lighting settings take over: the program's screen
    // dims under the system settings' window with its lighting page.
    lightingSettings(p, screen.panel, false);
    layout(p, keys, area, [](qreal x, qreal) { return QColor::fromHsvF(0.55 + 0.1 * x, 0.6, 0.95); });
    fill(p, content, QColor(0, 0, 0, 150));
    const QRectF system(content.left() + 120, content.top() + 40, content.width() - 240, content.height() - 80);
    fill(p, system, QColor(0x20, 0x22, 0x28));
    frame(p, system, kNeutral500);
    fill(p, QRectF(system.left(), system.top(), system.width(), 28), QColor(0x18, 0x19, 0x1E));
    for (int i = 0; i < 3; ++i)
        icon(p, QStringLiteral("titlebar/") + QStringList {QStringLiteral("close.svg"), QStringLiteral("maximize.svg"),
                                                            QStringLiteral("minimize.svg")}.at(i),
             QPointF(system.right() - 18 - i * 30, system.top() + 14), 12, kNeutral300);
    const QRectF nav(system.left(), system.top() + 28, 180, system.height() - 28);
    for (int i = 0; i < 7; ++i) {
        const QRectF entry(nav.left() + 10, nav.top() + 14 + i * 32, nav.width() - 20, 26);
        if (i == 1)
            fill(p, entry, QColor(0x33, 0x36, 0x40));
        p.setPen(Qt::NoPen);
        p.setBrush(i == 1 ? kInfo : kNeutral400);
        p.drawEllipse(QRectF(entry.left() + 8, entry.center().y() - 6, 12, 12));
        words(p, entry.left() + 30, entry.center().y(), 60 + (i * 31) % 50, i == 1 ? kNeutral100 : kNeutral300, 5);
    }
    const QRectF page(nav.right() + 16, nav.top() + 16, system.right() - nav.right() - 32, nav.height() - 32);
    words(p, page.left(), page.top() + 10, 140, kNeutral100, 10);
    const QRectF card(page.left(), page.top() + 34, page.width(), 92);
    fill(p, card, QColor(0x2A, 0x2D, 0x35));
    layout(p, keys, QRectF(card.left() + 12, card.top() + 12, 180, card.height() - 24),
           [](qreal x, qreal) { return QColor::fromHsvF(0.55 + 0.1 * x, 0.6, 0.95); });
    name(p, device.name, QPointF(card.left() + 210, card.top() + 40), 14, kNeutral100);
    words(p, card.left() + 210, card.top() + 60, 90, kNeutral300, 5);
    for (int i = 0; i < 3; ++i) {
        const QRectF row(page.left(), card.bottom() + 10 + i * 52, page.width(), 46);
        fill(p, row, QColor(0x2A, 0x2D, 0x35));
        words(p, row.left() + 14, row.center().y(), 110 + i * 30, kNeutral200, 5);
        if (i == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInfo);
            p.drawRoundedRect(QRectF(row.right() - 54, row.center().y() - 9, 40, 18), 9, 9);
            p.setBrush(kWhite);
            p.drawEllipse(QRectF(row.right() - 34, row.center().y() - 6, 12, 12));
        } else {
            slider(p, QRectF(row.right() - 190, row.center().y() - 5, 170, 10), 0.4 + 0.25 * i, kInfo);
        }
    }
}

// Tabs that pick a part of the device (keyboard, numpad, media dock), each
// showing the part's drawing.
void partTabs(QPainter &p, const QRectF &bar, const QStringList &parts, int chosen)
{
    const qreal w = bar.width() / parts.size();
    tabs(p, bar, parts.size(), chosen, [&](const QRectF &tab, bool on) {
        const int i = int((tab.left() - bar.left()) / w + 0.5);
        picture(p, parts.at(i), tab.adjusted(w * 0.25, 8, -w * 0.25, -10));
        if (on)
            fill(p, QRectF(tab.left() + w * 0.3, tab.bottom() - 5, w * 0.4, 2), kAccent);
    });
}

const QStringList kKestrelParts {QStringLiteral("devices/manifests/kestrel/home_bare.svg"),
                                 QStringLiteral("devices/manifests/kestrel/numpad_en.svg"),
                                 QStringLiteral("devices/manifests/kestrel/media_dock.svg")};

// The key binding's settings: the modes, the part of the device, the kinds
// of function with the chosen one open.
void bindingSettings(QPainter &p, const QRectF &panel, const QStringList &parts)
{
    wordTabs(p, QRectF(panel.left(), panel.top(), panel.width(), 32), 2, 0);
    qreal y = panel.top() + 48;
    if (!parts.isEmpty()) {
        partTabs(p, QRectF(panel.left(), y, panel.width(), 44), parts, 0);
        y += 60;
    }
    const QStringList kinds {QStringLiteral("standard-keys.svg"), QStringLiteral("shortcuts.svg"),
                             QStringLiteral("macros.svg"), QStringLiteral("media.svg"), QStringLiteral("mouse.svg"),
                             QStringLiteral("profile.svg"), QStringLiteral("backlight.svg"),
                             QStringLiteral("open-file.svg"), QStringLiteral("disabled.svg")};
    const qreal cell = (panel.width() - 16) / 3;
    for (int i = 0; i < kinds.size(); ++i) {
        const QRectF tile(panel.left() + (i % 3) * (cell + 8), y + (i / 3) * 84, cell, 76);
        const bool chosen = i == 2;
        fill(p, tile, chosen ? kNeutral500 : kNeutral600);
        if (chosen)
            frame(p, tile, kAccent);
        icon(p, QStringLiteral("key_binding/types/") + kinds.at(i), QPointF(tile.center().x(), tile.top() + 30), 28,
             chosen ? kAccent : kNeutral200);
        words(p, tile.center().x() - 26, tile.top() + 58, 52, chosen ? kNeutral100 : kNeutral300, 4);
    }
}

// A key of a layout marked as the one being bound.
void chosenKey(QPainter &p, const QRectF &board, qreal x, qreal y, qreal w, qreal h)
{
    const QRectF key(board.left() + board.width() * x, board.top() + board.height() * y, board.width() * w,
                     board.height() * h);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(QColor(0xEE, 0x7F, 0x00, 90));
    p.drawRoundedRect(key, 3, 3);
}

void keyboardBindingScreen(QPainter &p, const QRectF &content, const Device &device, const QString &keys,
                           bool withModules)
{
    const DeviceScreen screen = deviceScreen(p, content, device, 1);
    bindingSettings(p, screen.panel, withModules ? kKestrelParts : QStringList());
    const QRectF board = layout(p, keys, screen.picture.adjusted(24, 24, -24, -24));
    // The W key of either layout.
    const qreal keyW = device.selector.contains(QLatin1String("merlin")) ? 0.0375 : 0.05;
    chosenKey(p, board, device.selector.contains(QLatin1String("merlin")) ? 0.161 : 0.142, 0.395, keyW, 0.137);
}

void numpadScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kKestrel, 1);
    wordTabs(p, QRectF(screen.panel.left(), screen.panel.top(), screen.panel.width(), 32), 2, 0);
    partTabs(p, QRectF(screen.panel.left(), screen.panel.top() + 48, screen.panel.width(), 44), kKestrelParts, 1);
    // The display keys' pictures: solid colours, a black one, imported images.
    const auto keyImage = [](int i) { return QColor::fromHsvF(std::fmod(0.08 + i * 0.13, 1.0), 0.75, 0.95); };
    qreal y = screen.panel.top() + 108;
    wordTabs(p, QRectF(screen.panel.left(), y, screen.panel.width(), 30), 3, 0);
    y += 46;
    for (int i = 0; i < 12; ++i) {
        const QRectF tile(screen.panel.left() + (i % 4) * 88, y + (i / 4) * 88, 80, 80);
        fill(p, tile, keyImage(i));
        if (i == 2)
            frame(p, tile.adjusted(-3, -3, 3, 3), kAccent, 2);
    }
    const QRectF pad = picture(p, QStringLiteral("devices/manifests/kestrel/numpad_en.svg"),
                               screen.picture.adjusted(24, 24, -24, -24));
    // The eight keys with displays, in the drawing's top two rows.
    const qreal sx = pad.width() / 232.0;
    const qreal sy = pad.height() / 407.5;
    for (int i = 0; i < 8; ++i) {
        const QRectF face(pad.left() + (16 + (i % 4) * 54) * sx, pad.top() + (15 + (i / 4) * 54) * sy, 42 * sx, 42 * sy);
        fill(p, face, keyImage(i));
        if (i == 2) {
            p.setPen(QPen(kAccent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(face.adjusted(-4, -4, 4, 4), 3, 3);
        }
    }
}

void mediaDockScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kKestrel, 2);
    const QRectF panel = screen.panel;
    qreal y = panel.top();
    words(p, panel.left(), y + 8, 70, kNeutral100, 5);
    const QColor menuColors[] {kAccent, QColor(0x3D, 0x8D, 0xF5), QColor(0x16, 0xA1, 0x63), kWhite};
    for (int i = 0; i < 4; ++i) {
        const QRectF swatch(panel.left() + 160 + i * 30, y, 18, 18);
        fill(p, swatch, menuColors[i]);
        if (i == 0)
            frame(p, swatch.adjusted(-3, -3, 3, 3), kWhite);
    }
    y += 40;
    words(p, panel.left(), y + 8, 60, kNeutral100, 5);
    wordTabs(p, QRectF(panel.right() - 200, y - 6, 200, 30), 2, 1);
    y += 44;
    icon(p, QStringLiteral("media_dock/clock.svg"), QPointF(panel.left() + 8, y + 8), 16, kNeutral200);
    words(p, panel.left() + 24, y + 8, 70, kNeutral100, 5);
    wordTabs(p, QRectF(panel.right() - 200, y - 6, 200, 30), 2, 1);
    y += 48;
    for (int i = 0; i < 2; ++i) {
        words(p, panel.left(), y + 8, 110 + i * 20, kNeutral100, 5);
        const QRectF box(panel.right() - 90, y - 6, 90, 28);
        fill(p, box, kNeutral800);
        name(p, QString::number(i == 0 ? 30 : 300), QPointF(box.left() + 10, box.top() + 19), 13, kNeutral200,
             QFont::Normal);
        y += 44;
    }
    words(p, panel.left(), y + 16, 100, kNeutral300, 5);
    button(p, QRectF(panel.right() - 100, y + 4, 100, 26), false);
    // The dock itself: the display with what plays and the clock beside the
    // four buttons that can be bound.
    const QRectF dock = picture(p, QStringLiteral("devices/manifests/kestrel/media_dock.svg"),
                                screen.picture.adjusted(24, 70, -24, -70));
    const qreal sx = dock.width() / 259.0;
    const qreal sy = dock.height() / 151.0;
    const QRectF wheel(dock.left() + 150 * sx, dock.top() + 29 * sy, 93 * sx, 93 * sy);
    const QRectF display = wheel.adjusted(wheel.width() * 0.2, wheel.height() * 0.2, -wheel.width() * 0.2,
                                          -wheel.height() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x12, 0x18));
    p.drawEllipse(display);
    name(p, QStringLiteral("12:45"), QPointF(display.left() + display.width() * 0.16, display.center().y() + 6), 16,
         kWhite, QFont::Bold);
    p.setPen(QPen(kAccent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(wheel.adjusted(3, 3, -3, -3), 90 * 16, -140 * 16);
    for (int i = 0; i < 4; ++i) {
        const QRectF key(dock.left() + (24 + (i % 2) * 67) * sx, dock.top() + (24 + (i / 2) * 67) * sy, 50 * sx,
                         (i < 2 ? 50 : 36) * sy);
        if (i == 0) {
            p.setPen(QPen(kAccent, 2));
            p.drawRoundedRect(key.adjusted(-3, -3, 3, 3), 5, 5);
        }
    }
    const QRectF track(dock.left(), dock.bottom() + 20, dock.width(), 44);
    fill(p, track, kNeutral700);
    icon(p, QStringLiteral("media_dock/volume.svg"), QPointF(track.left() + 22, track.center().y()), 18, kNeutral200);
    words(p, track.left() + 44, track.center().y() - 7, 140, kNeutral100, 5);
    words(p, track.left() + 44, track.center().y() + 8, 90, kNeutral300, 4);
    fill(p, QRectF(track.left() + 200, track.center().y() - 1, track.width() - 220, 3), kNeutral500);
    fill(p, QRectF(track.left() + 200, track.center().y() - 1, (track.width() - 220) * 0.4, 3), kAccent);
}

// The Merlin's own parts: the volume wheel above its numpad and the five
// macro keys at its left edge.
void merlinPartsScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kMerlin, 1);
    bindingSettings(p, screen.panel, {});
    const QRectF board = layout(p, QStringLiteral("devices/manifests/merlin/layout_ansi_us.svg"),
                                screen.picture.adjusted(16, 24, -16, -24), [](qreal x, qreal) {
                                    return x < 0.05 ? kAccent : QColor();
                                });
    const qreal s = board.width() / 1312.0;
    const QRectF wheel(board.left() + 1160 * s, board.top() + 4 * s, 76 * s, 76 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x3D, 0x45));
    p.drawEllipse(wheel);
    p.setPen(QPen(kNeutral500, 1));
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF c = wheel.center();
        const qreal r = wheel.width() / 2;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.7, c + QPointF(std::cos(a), std::sin(a)) * r * 0.95);
    }
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(wheel.adjusted(-4, -4, 4, 4));
    p.drawRoundedRect(QRectF(board.left() + 4 * s, board.top() + 100 * s, 66 * s, 262 * s), 4, 4);
    // A larger view of the wheel turning the volume up.
    const QRectF zoom(screen.picture.left() + 40, board.bottom() + 24, 150, 150);
    if (zoom.bottom() < screen.picture.bottom()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3A, 0x3D, 0x45));
        p.drawEllipse(zoom);
        p.setBrush(QColor(0x23, 0x25, 0x2B));
        p.drawEllipse(zoom.adjusted(30, 30, -30, -30));
        icon(p, QStringLiteral("media_dock/volume.svg"), zoom.center(), 36, kNeutral100);
        p.setPen(QPen(kAccent, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(zoom.adjusted(8, 8, -8, -8), 225 * 16, -200 * 16);
        const QRectF bar(zoom.right() + 40, zoom.center().y() - 3, screen.picture.right() - zoom.right() - 80, 6);
        fill(p, bar, kNeutral500);
        fill(p, QRectF(bar.left(), bar.top(), bar.width() * 0.7, bar.height()), kAccent);
        name(p, QStringLiteral("70"), QPointF(bar.left() + bar.width() * 0.7 - 8, bar.top() - 12), 16, kNeutral100);
    }
}

QRectF mousePicture(QPainter &p, const QRectF &area)
{
    return picture(p, QStringLiteral("devices/manifests/falcon-arc/top.svg"), area);
}

void mouseBindingScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kFalconArc, 0);
    bindingSettings(p, screen.panel, {});
    const QRectF mouse = mousePicture(p, QRectF(screen.picture.left() + 32, screen.picture.top() + 60, 200,
                                                screen.picture.height() - 120));
    const qreal s = mouse.width() / 180.0;
    // The left button being bound.
    p.setPen(QPen(kAccent, 2));
    p.setBrush(QColor(0xEE, 0x7F, 0x00, 90));
    QPainterPath left;
    left.moveTo(mouse.left() + 88 * s, mouse.top() + 20 * s);
    left.lineTo(mouse.left() + 88 * s, mouse.top() + 150 * s);
    left.lineTo(mouse.left() + 20 * s, mouse.top() + 150 * s);
    left.lineTo(mouse.left() + 20 * s, mouse.top() + 62 * s);
    left.quadTo(mouse.left() + 24 * s, mouse.top() + 22 * s, mouse.left() + 88 * s, mouse.top() + 20 * s);
    p.drawPath(left);
    // Its line to the list of the mouse's buttons.
    const QStringList rows {QStringLiteral("mouse.svg"), QStringLiteral("mouse.svg"), QStringLiteral("media.svg"),
                            QStringLiteral("macros.svg"), QStringLiteral("shortcuts.svg")};
    for (int i = 0; i < rows.size(); ++i) {
        const QRectF row(mouse.right() + 32, mouse.top() + 20 + i * 44, screen.picture.right() - mouse.right() - 56, 36);
        if (row.width() < 60)
            break;
        fill(p, row, i == 0 ? kNeutral600 : kNeutral700);
        if (i == 0)
            fill(p, QRectF(row.left(), row.top(), 3, row.height()), kAccent);
        icon(p, QStringLiteral("key_binding/types/") + rows.at(i), QPointF(row.left() + 18, row.center().y()), 16,
             i == 0 ? kAccent : kNeutral300);
        words(p, row.left() + 34, row.center().y(), row.width() * 0.5, i == 0 ? kNeutral100 : kNeutral300, 5);
    }
}

void dpiScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kFalconArc, 1);
    const QRectF panel = screen.panel;
    const int levels[] {400, 800, 1600, 3200, 6400};
    const QColor colors[] {QColor(0xFA, 0x53, 0x43), kAccent, QColor(0xF5, 0xC5, 0x18), QColor(0x16, 0xA1, 0x63),
                           QColor(0x3D, 0x8D, 0xF5)};
    words(p, panel.left(), panel.top() + 6, 70, kNeutral100, 5);
    icon(p, QStringLiteral("other/plus.svg"), QPointF(panel.right() - 10, panel.top() + 6), 18, kNeutral200);
    for (int i = 0; i < 5; ++i) {
        const QRectF row(panel.left(), panel.top() + 24 + i * 56, panel.width(), 48);
        fill(p, row, i == 2 ? kNeutral500 : kNeutral600);
        if (i == 2)
            frame(p, row, kAccent);
        p.setPen(Qt::NoPen);
        p.setBrush(colors[i]);
        p.drawEllipse(QRectF(row.left() + 12, row.center().y() - 8, 16, 16));
        slider(p, QRectF(row.left() + 44, row.center().y() - 5, row.width() - 150, 10), levels[i] / 8000.0 + 0.05,
               colors[i]);
        const QRectF box(row.right() - 78, row.top() + 10, 66, 28);
        fill(p, box, kNeutral800);
        name(p, QString::number(levels[i]), QPointF(box.left() + 10, box.top() + 19), 13, kNeutral200, QFont::Normal);
    }
    // The mouse from below with the button that steps through the levels.
    const QRectF mouse = picture(p, QStringLiteral("devices/manifests/falcon-arc/bottom.svg"),
                                 screen.picture.adjusted(90, 40, -90, -40));
    const QPointF stepper(mouse.center().x(), mouse.top() + mouse.height() * 0.28);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(stepper, 16, 16);
    for (int i = 0; i < 5; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 2 ? colors[i] : kNeutral500);
        p.drawEllipse(QPointF(mouse.right() + 30, mouse.top() + 60 + i * 26), 7, 7);
    }
    name(p, QStringLiteral("1600"), QPointF(mouse.right() + 46, mouse.top() + 60 + 2 * 26 + 6), 18, kNeutral100,
         QFont::Bold);
}

void mouseSettingsScreen(QPainter &p, const QRectF &content)
{
    const DeviceScreen screen = deviceScreen(p, content, kFalconArc, 2);
    const QRectF panel = screen.panel;
    qreal y = panel.top() + 4;
    const auto heading = [&](qreal w) {
        words(p, panel.left(), y, w, kAccent, 5);
        y += 22;
    };
    const auto label = [&](qreal w) {
        words(p, panel.left(), y + 8, w, kNeutral100, 5);
        icon(p, QStringLiteral("other/info-circle.svg"), QPointF(panel.left() + w + 14, y + 8), 14, kNeutral300);
    };
    heading(60);
    label(90);
    const QRectF rate(panel.right() - 92, y - 6, 92, 28);
    fill(p, rate, kNeutral600);
    name(p, QStringLiteral("8000 Hz"), QPointF(rate.left() + 10, rate.top() + 19), 12, kNeutral200, QFont::Normal);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rate.adjusted(-3, -3, 3, 3));
    y += 40;
    heading(50);
    for (int i = 0; i < 2; ++i) {
        label(80 + i * 30);
        y += 22;
        slider(p, QRectF(panel.left(), y, panel.width() - 80, 10), 0.35 + 0.3 * i);
        y += 32;
    }
    for (int i = 0; i < 3; ++i) {
        label(100 - i * 12);
        toggle(p, QPointF(panel.right() - 28, y), i != 1);
        y += 32;
    }
    heading(70);
    for (int i = 0; i < 2; ++i) {
        label(110 + i * 20);
        const QRectF box(panel.right() - 92, y - 6, 92, 28);
        fill(p, box, kNeutral600);
        words(p, box.left() + 10, box.center().y(), 44, kNeutral200, 5);
        icon(p, QStringLiteral("arrows/down.svg"), QPointF(box.right() - 14, box.center().y()), 16, kNeutral200);
        y += 36;
    }
    mousePicture(p, screen.picture.adjusted(100, 40, -100, -40));
    // The polling rate's tool tip, open over its info button.
    const QPointF info(panel.left() + 90 + 14, panel.top() + 4 + 22 + 8);
    const QRectF tip(info.x() - 12, info.y() - 62, 220, 48);
    fill(p, tip, kWhite);
    QPainterPath arrow;
    arrow.moveTo(info.x() - 5, tip.bottom());
    arrow.lineTo(info.x(), tip.bottom() + 5);
    arrow.lineTo(info.x() + 5, tip.bottom());
    p.fillPath(arrow, kWhite);
    for (int i = 0; i < 3; ++i)
        words(p, tip.left() + 8, tip.top() + 12 + i * 12, i == 2 ? 110 : 190, kNeutral600, 5);
    pointer(p, info + QPointF(-2, -2));
}

QImage draw(const QString &image)
{
    const int width = image == QLatin1String("app_3") ? 1051 : 1050;
    QImage result(width, kHeight, QImage::Format_RGB32);
    result.setColorSpace(QColorSpace::SRgb);
    QPainter p(&result);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString kestrelKeys = QStringLiteral("devices/manifests/kestrel/layout_ansi_us.svg");
    const QString merlinKeys = QStringLiteral("devices/manifests/merlin/layout_ansi_us.svg");
    const bool merlin = image.startsWith(QLatin1String("MR_"));
    const Device &keyboard = merlin ? kMerlin : kKestrel;
    const QString &keys = merlin ? merlinKeys : kestrelKeys;
    const int step = image.section(QLatin1Char('_'), 1).toInt();
    const Place place = image.startsWith(QLatin1String("FA_")) ? Place::Mouse : Place::Keyboard;
    if (image == QLatin1String("app_1")) {
        homeScreen(p, window(p, width, Place::Home), false);
    } else if (image == QLatin1String("app_2")) {
        const QRectF content = window(p, width, Place::Keyboard);
        devicesMenu(p, content);
        homeScreen(p, content.adjusted(308, 0, 0, 0), true);
    } else if (image == QLatin1String("app_3")) {
        settingsPanel(p, window(p, width, Place::Settings));
    } else if (image == QLatin1String("app_4")) {
        profilesPanel(p, window(p, width, Place::Profiles));
    } else if (place == Place::Mouse) {
        const QRectF content = window(p, width, place);
        if (step == 1)
            mouseBindingScreen(p, content);
        else if (step == 2)
            dpiScreen(p, content);
        else
            mouseSettingsScreen(p, content);
    } else {
        // The keyboards' first three steps are the lighting's, the fourth
        // the key binding; then each model's own parts.
        const QRectF content = window(p, width, place);
        if (step <= 3)
            lightingScreen(p, content, keyboard, keys, step - 1);
        else if (step == 4)
            keyboardBindingScreen(p, content, keyboard, keys, !merlin);
        else if (merlin)
            merlinPartsScreen(p, content);
        else if (step == 5)
            numpadScreen(p, content);
        else
            mediaDockScreen(p, content);
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tavrin_tutorial_artwork <output folder> <source folder> <language>...\n");
        return 2;
    }
    QStringList names;
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("app_%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        names << QStringLiteral("KS_%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("MR_%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("FA_%1").arg(i);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    gSources = QString::fromLocal8Bit(argv[2]);
    for (const QString &name : std::as_const(names)) {
        const QImage image = draw(name);
        for (int i = 3; i < argc; ++i) {
            const QString target = QStringLiteral("%1/%2").arg(folder, QString::fromLocal8Bit(argv[i]));
            QDir().mkpath(target);
            QImageWriter writer(QStringLiteral("%1/%2.webp").arg(target, name), "webp");
            writer.setQuality(90);
            if (!writer.write(image)) {
                std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(name), qPrintable(writer.errorString()));
                return 1;
            }
        }
    }
    return 0;
}

// Draws the tutorial's pictures: schematic views of the screens that the
// steps name (home, settings, profiles, lighting, bindings, numpad, media
// dock, DPI and mouse settings), without text, so one set serves every
// language.
//
//     tavrin_tutorial_artwork <output folder> <language>...

#include <QColor>
#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int kHeight = 528;
const QColor kGround(0x12, 0x12, 0x12);
const QColor kPanel(0x1D, 0x1D, 0x1D);
const QColor kLine(0x2C, 0x2E, 0x31);
const QColor kMuted(0x4A, 0x4C, 0x51);
const QColor kText(0x92, 0x93, 0x95);
const QColor kBright(0xD9, 0xD9, 0xD9);
const QColor kAccent(0xEE, 0x7F, 0x00);
const QColor kInfo(0x3D, 0x8D, 0xF5);

// A line of "text": a rounded bar.
void bar(QPainter &p, qreal x, qreal y, qreal w, const QColor &color, qreal h = 6)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, y, w, h), h / 2, h / 2);
}

void button(QPainter &p, qreal x, qreal y, bool highlighted)
{
    p.setPen(Qt::NoPen);
    p.setBrush(highlighted ? kAccent : kMuted);
    p.drawRect(QRectF(x, y, 90, 22));
    bar(p, x + 20, y + 8, 50, highlighted ? QColor(Qt::white) : kBright);
}

void toggle(QPainter &p, qreal x, qreal y, bool on)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kMuted);
    p.drawRoundedRect(QRectF(x, y + 4, 20, 8), 4, 4);
    p.setBrush(on ? kAccent : kText);
    p.drawEllipse(QRectF(on ? x + 10 : x - 2, y + 2, 12, 12));
}

// The window: title bar, side bar with its entries, the content area.
QRectF window(QPainter &p, int width, int highlightedEntry)
{
    p.fillRect(QRectF(0, 0, width, kHeight), kGround);
    const QRectF frame(40, 24, width - 80, kHeight - 48);
    p.fillRect(frame, QColor(0x0B, 0x0B, 0x0B));
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), 28), kPanel);
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(frame.right() - 24 - i * 28, frame.top() + 10, 12, 8), kMuted);
    const QRectF side(frame.left(), frame.top() + 28, 56, frame.height() - 28);
    p.fillRect(side, kPanel);
    for (int i = 0; i < 6; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == highlightedEntry ? kAccent : kMuted);
        p.drawEllipse(QRectF(side.left() + 16, side.top() + 20 + i * 44, 24, 24));
    }
    return QRectF(side.right() + 16, side.top() + 16, frame.right() - side.right() - 32, side.height() - 32);
}

// A keyboard seen from above, its keys coloured by `keyColor`.
void keyboard(QPainter &p, const QRectF &area, const std::function<QColor(int, int)> &keyColor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x24));
    p.drawRoundedRect(area, 10, 10);
    const int rows = 6;
    const int columns = 15;
    const qreal key = (area.width() - 24) / columns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            p.setBrush(keyColor(r, c));
            p.drawRoundedRect(QRectF(area.left() + 12 + c * key, area.top() + 12 + r * key * 0.9, key - 4, key * 0.9 - 4),
                              3, 3);
        }
    }
}

QColor rainbow(int r, int c)
{
    return QColor::fromHsv((c * 24 + r * 6) % 360, 200, 230);
}

void homeScreen(QPainter &p, const QRectF &content, bool hovered)
{
    for (int i = 0; i < 3; ++i) {
        const QRectF tile(content.left() + i * (content.width() / 3), content.top() + 60, content.width() / 3 - 16, 260);
        p.fillRect(tile, kPanel);
        keyboard(p, tile.adjusted(20, 50, -20, -110), [](int, int) { return kMuted; });
        bar(p, tile.left() + 20, tile.bottom() - 50, 120, kBright);
        if (hovered && i == 0) {
            p.setPen(QPen(kAccent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(tile);
            for (int j = 0; j < 3; ++j)
                bar(p, tile.left() + 20, tile.bottom() - 30 + j * 0, 60 + j * 30, kAccent);
        }
    }
    bar(p, content.left(), content.top() + 10, 220, kBright, 10);
}

void sidePanel(QPainter &p, const QRectF &content, const std::function<void(const QRectF &)> &rows)
{
    const QRectF panel(content.left() - 16, content.top() - 16, 360, content.height() + 32);
    p.fillRect(QRectF(panel.right(), panel.top(), content.right() - panel.right() + 16, panel.height()),
               QColor(0x0B, 0x0B, 0x0B, 200));
    p.fillRect(panel, kPanel);
    bar(p, panel.left() + 24, panel.top() + 40, 110, kBright, 10);
    rows(panel.adjusted(24, 80, -24, -24));
}

void settingsPanel(QPainter &p, const QRectF &content)
{
    sidePanel(p, content, [&](const QRectF &area) {
        qreal y = area.top();
        for (int section = 0; section < 4; ++section) {
            bar(p, area.left(), y, 70, kBright);
            y += 22;
            for (int row = 0; row < (section == 3 ? 1 : 3); ++row) {
                bar(p, area.left(), y + 6, 150, kText);
                if (section == 1 && row == 0)
                    button(p, area.right() - 90, y, true);
                else if (row == 1)
                    toggle(p, area.right() - 24, y + 2, section == 0);
                else
                    button(p, area.right() - 90, y, false);
                y += 30;
            }
            y += 14;
        }
        for (int i = 0; i < 7; ++i) {
            p.setBrush(kText);
            p.drawEllipse(QRectF(area.left() + i * 34, y, 18, 18));
        }
    });
}

void profilesPanel(QPainter &p, const QRectF &content)
{
    sidePanel(p, content, [&](const QRectF &area) {
        for (int i = 0; i < 6; ++i) {
            const QRectF row(area.left(), area.top() + i * 44, area.width(), 36);
            p.fillRect(row, i == 1 ? kLine : QColor(0x18, 0x18, 0x19));
            bar(p, row.left() + 12, row.top() + 15, 90 + (i * 37) % 80, i == 1 ? kAccent : kText);
            toggle(p, row.right() - 34, row.top() + 10, i % 3 != 2);
        }
        button(p, area.left(), area.top() + 290, true);
    });
}

// A device screen: tabs on top, the device picture, a settings column at the right.
QRectF deviceScreen(QPainter &p, const QRectF &content, int activeTab)
{
    for (int i = 0; i < 4; ++i)
        bar(p, content.left() + i * 110, content.top() + 4, 80, i == activeTab ? kAccent : kText);
    p.fillRect(QRectF(content.left(), content.top() + 18, 440, 2), kLine);
    p.fillRect(QRectF(content.left() + activeTab * 110, content.top() + 18, 80, 2), kAccent);
    const QRectF column(content.right() - 250, content.top() + 40, 250, content.height() - 40);
    p.fillRect(column, kPanel);
    return QRectF(content.left(), content.top() + 60, column.left() - content.left() - 20, content.height() - 60);
}


void settingsColumn(QPainter &p, const QRectF &column, int rows, const QColor &swatch)
{
    for (int i = 0; i < rows; ++i) {
        bar(p, column.left() + 16, column.top() + 20 + i * 46, 90, kText);
        p.fillRect(QRectF(column.left() + 16, column.top() + 34 + i * 46, column.width() - 32, 6), kLine);
        p.fillRect(QRectF(column.left() + 16, column.top() + 34 + i * 46, (column.width() - 32) * (0.3 + 0.15 * i), 6),
                   i == 0 ? swatch : kAccent);
    }
}

QRectF settingsColumnRect(const QRectF &content)
{
    return QRectF(content.right() - 250, content.top() + 40, 250, content.height() - 40);
}

void lightingScreen(QPainter &p, const QRectF &content, int variant)
{
    const QRectF picture = deviceScreen(p, content, 0);
    const QRectF board(picture.left(), picture.top() + 40, picture.width(), picture.width() * 0.36);
    if (variant == 0) {
        keyboard(p, board, rainbow);
    } else if (variant == 1) {
        keyboard(p, board, [](int r, int c) { return (r >= 1 && r <= 3 && c >= 2 && c <= 6) ? kAccent : QColor(0x30, 0x60, 0xB0); });
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(board.left() + 30, board.top() + 30, board.width() * 0.36, board.height() * 0.5));
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(picture.left() + i * 40, board.bottom() + 24, 30, 18), i == 0 ? kAccent : kMuted);
    } else {
        keyboard(p, board, [](int, int c) { return QColor::fromHsv(200 + c * 4, 120, 200); });
        p.setPen(Qt::NoPen);
        p.setBrush(kInfo);
        p.drawEllipse(QRectF(picture.left(), board.bottom() + 24, 28, 28));
        bar(p, picture.left() + 40, board.bottom() + 35, 200, kText);
    }
    settingsColumn(p, settingsColumnRect(content), 5, QColor::fromHsv(variant * 90, 200, 230));
}

void bindingScreen(QPainter &p, const QRectF &content, bool mouse)
{
    const QRectF picture = deviceScreen(p, content, 1);
    if (mouse) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x22, 0x22, 0x24));
        p.drawRoundedRect(QRectF(picture.center().x() - 70, picture.top() + 20, 140, 240), 70, 70);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(picture.center().x() - 60, picture.top() + 30, 55, 80), 20, 20);
    } else {
        keyboard(p, QRectF(picture.left(), picture.top() + 40, picture.width(), picture.width() * 0.36),
                 [](int r, int c) { return r == 2 && c == 5 ? kAccent : kMuted; });
    }
    const QRectF column = settingsColumnRect(content);
    for (int i = 0; i < 6; ++i) {
        p.fillRect(QRectF(column.left() + 16 + (i % 3) * 76, column.top() + 20 + (i / 3) * 76, 64, 64), i == 0 ? kLine : QColor(0x18, 0x18, 0x19));
        p.setBrush(i == 0 ? kAccent : kText);
        p.drawEllipse(QRectF(column.left() + 36 + (i % 3) * 76, column.top() + 40 + (i / 3) * 76, 24, 24));
    }
}

void numpadScreen(QPainter &p, const QRectF &content)
{
    const QRectF picture = deviceScreen(p, content, 2);
    const QRectF pad(picture.center().x() - 90, picture.top() + 10, 180, 260);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x24));
    p.drawRoundedRect(pad, 12, 12);
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRectF(pad.left() + 18 + (i % 2) * 76, pad.top() + 16 + (i / 2) * 60, 68, 52),
                   QColor::fromHsv(i * 45, 160, 210));
    settingsColumn(p, settingsColumnRect(content), 3, kAccent);
}

void mediaDockScreen(QPainter &p, const QRectF &content)
{
    const QRectF picture = deviceScreen(p, content, 3);
    const QRectF dock(picture.left() + 20, picture.top() + 40, picture.width() - 40, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x24));
    p.drawRoundedRect(dock, 14, 14);
    const QRectF display(dock.left() + 20, dock.top() + 20, dock.width() * 0.55, dock.height() - 40);
    p.fillRect(display, QColor(0x10, 0x20, 0x38));
    bar(p, display.left() + 16, display.top() + 24, display.width() * 0.6, kBright);
    bar(p, display.left() + 16, display.top() + 44, display.width() * 0.4, kText);
    p.fillRect(QRectF(display.left() + 16, display.bottom() - 20, display.width() - 32, 4), kLine);
    p.fillRect(QRectF(display.left() + 16, display.bottom() - 20, (display.width() - 32) * 0.4, 4), kAccent);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 0 ? kAccent : kMuted);
        p.drawEllipse(QRectF(display.right() + 24 + (i % 2) * 60, dock.top() + 24 + (i / 2) * 56, 44, 44));
    }
    settingsColumn(p, settingsColumnRect(content), 4, kInfo);
}

void dpiScreen(QPainter &p, const QRectF &content)
{
    const QRectF picture = deviceScreen(p, content, 2);
    for (int i = 0; i < 5; ++i) {
        const QRectF row(picture.left(), picture.top() + 20 + i * 50, picture.width(), 40);
        p.fillRect(row, i == 2 ? kLine : QColor(0x18, 0x18, 0x19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(i * 60, 200, 230));
        p.drawEllipse(QRectF(row.left() + 12, row.top() + 12, 16, 16));
        p.fillRect(QRectF(row.left() + 44, row.top() + 18, row.width() - 160, 4), kMuted);
        p.fillRect(QRectF(row.left() + 44, row.top() + 18, (row.width() - 160) * (0.2 + 0.18 * i), 4), kAccent);
    }
    settingsColumn(p, settingsColumnRect(content), 2, kAccent);
}

void mouseSettingsScreen(QPainter &p, const QRectF &content)
{
    const QRectF picture = deviceScreen(p, content, 3);
    for (int i = 0; i < 5; ++i) {
        bar(p, picture.left(), picture.top() + 30 + i * 44, 160, kText);
        p.setPen(Qt::NoPen);
        p.setBrush(kText);
        p.drawEllipse(QRectF(picture.left() + 170, picture.top() + 26 + i * 44, 14, 14));
        if (i % 2)
            toggle(p, picture.right() - 30, picture.top() + 24 + i * 44, i == 1);
        else
            button(p, picture.right() - 120, picture.top() + 22 + i * 44, false);
    }
    settingsColumn(p, settingsColumnRect(content), 3, kInfo);
}

QImage draw(const QString &name)
{
    const int width = name == QLatin1String("app_3") ? 1051 : 1050;
    QImage image(width, kHeight, QImage::Format_RGB32);
    image.setColorSpace(QColorSpace::SRgb);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto screen = [&](int entry) { return window(p, width, entry); };
    if (name == QLatin1String("app_1"))
        homeScreen(p, screen(0), false);
    else if (name == QLatin1String("app_2"))
        homeScreen(p, screen(1), true);
    else if (name == QLatin1String("app_3"))
        settingsPanel(p, screen(5));
    else if (name == QLatin1String("app_4"))
        profilesPanel(p, screen(4));
    else if (name == QLatin1String("KS_1") || name == QLatin1String("MR_1"))
        lightingScreen(p, screen(1), 0);
    else if (name == QLatin1String("KS_2") || name == QLatin1String("MR_2"))
        lightingScreen(p, screen(1), 1);
    else if (name == QLatin1String("KS_3") || name == QLatin1String("MR_3"))
        lightingScreen(p, screen(1), 2);
    else if (name == QLatin1String("KS_4") || name == QLatin1String("MR_4"))
        bindingScreen(p, screen(1), false);
    else if (name == QLatin1String("KS_5"))
        numpadScreen(p, screen(1));
    else if (name == QLatin1String("KS_6") || name == QLatin1String("MR_5"))
        mediaDockScreen(p, screen(1));
    else if (name == QLatin1String("FA_1"))
        bindingScreen(p, screen(2), true);
    else if (name == QLatin1String("FA_2"))
        dpiScreen(p, screen(2));
    else
        mouseSettingsScreen(p, screen(2));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavrin_tutorial_artwork <output folder> <language>...\n");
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
    for (const QString &name : std::as_const(names)) {
        const QImage image = draw(name);
        for (int i = 2; i < argc; ++i) {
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

// Draws the program's built-in pictures (media-dock screens and numpad key
// sets) and writes the C++ table of the media-dock pictures' content keys.
//
//     tavrin_assets_artwork <output folder> <keys source file>

#include "services/assets/ImageUtils.h"

#include <QColor>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

#include <cstdio>

namespace {

constexpr QSize kScreenSize(640, 480);
constexpr QSize kScreenPreviewSize(187, 140);
constexpr int kKeySide = 140;
constexpr int kKeyCount = 64;
// One key picture of the solid set is larger than the others.
constexpr int kLargeKey = 51;
constexpr int kLargeKeySide = 150;

const QColor kAccent(0xEE, 0x7F, 0x00);

// Deterministic noise so that every build draws the same pictures.
class Lcg
{
public:
    explicit Lcg(quint32 seed) : m_state(seed) {}
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    quint32 m_state;
};

QImage newCanvas(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::black);
    return image;
}

QPainterPath wavePath(int width, int height, double base, double amplitude, double periods, double phase)
{
    QPainterPath path(QPointF(0, height));
    for (int x = 0; x <= width; x += 4) {
        const double y = base + amplitude * qSin(phase + periods * 2 * M_PI * x / width);
        path.lineTo(x, y);
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

// Dusk over rolling hills.
void drawHills(QPainter &p, QSize s)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(0x2B, 0x1B, 0x4E));
    sky.setColorAt(0.55, QColor(0xE8, 0x6A, 0x3A));
    sky.setColorAt(1, QColor(0xFF, 0xC8, 0x6B));
    p.fillRect(QRect(QPoint(0, 0), s), sky);
    QRadialGradient sun(QPointF(s.width() * 0.62, s.height() * 0.52), 70);
    sun.setColorAt(0, QColor(0xFF, 0xF2, 0xC0));
    sun.setColorAt(1, QColor(0xFF, 0xB0, 0x50, 0));
    p.setBrush(sun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(s.width() * 0.62, s.height() * 0.52), 70, 70);
    const QColor hills[] = {QColor(0x7A, 0x3B, 0x52), QColor(0x4E, 0x25, 0x45), QColor(0x26, 0x14, 0x2E)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(hills[i]);
        p.drawPath(wavePath(s.width(), s.height(), s.height() * (0.62 + 0.12 * i), 22 - 4 * i, 1.2 + 0.5 * i, i * 1.7));
    }
}

// A starry night with a crescent moon.
void drawNight(QPainter &p, QSize s)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(0x05, 0x0A, 0x24));
    sky.setColorAt(1, QColor(0x1C, 0x2E, 0x5C));
    p.fillRect(QRect(QPoint(0, 0), s), sky);
    Lcg noise(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 180; ++i) {
        const double x = noise.next() * s.width();
        const double y = noise.next() * s.height() * 0.8;
        const double r = 0.6 + noise.next() * 1.6;
        p.setBrush(QColor(255, 255, 240, 120 + int(noise.next() * 135)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    QPainterPath moon;
    moon.addEllipse(QPointF(470, 130), 62, 62);
    QPainterPath bite;
    bite.addEllipse(QPointF(496, 112), 56, 56);
    p.setBrush(QColor(0xF4, 0xEE, 0xD0));
    p.drawPath(moon.subtracted(bite));
    p.setBrush(QColor(0x0B, 0x12, 0x2C));
    p.drawPath(wavePath(s.width(), s.height(), s.height() * 0.86, 10, 3, 0.4));
}

// Layered bands of colour, like waves seen from the side.
void drawWaves(QPainter &p, QSize s)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(0x0E, 0x3B, 0x43));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        p.setBrush(QColor::fromHsvF(0.52 - 0.1 * t, 0.75 - 0.3 * t, 0.45 + 0.5 * t));
        p.drawPath(wavePath(s.width(), s.height(), 60 + i * 62, 26, 1.5 + 0.25 * i, i * 0.9));
    }
}

// Concentric rings in the accent colour over a dark ground.
void drawRings(QPainter &p, QSize s)
{
    QRadialGradient ground(QPointF(s.width() / 2.0, s.height() / 2.0), s.width() * 0.7);
    ground.setColorAt(0, QColor(0x33, 0x33, 0x38));
    ground.setColorAt(1, QColor(0x0C, 0x0C, 0x0E));
    p.fillRect(QRect(QPoint(0, 0), s), ground);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        QColor c = kAccent;
        c.setAlphaF(1.0 - i * 0.1);
        p.setPen(QPen(c, 10 - i));
        const double r = 30 + i * 28;
        p.drawEllipse(QPointF(s.width() / 2.0, s.height() / 2.0), r, r);
    }
}

QImage screenPicture(int index)
{
    QImage image = newCanvas(kScreenSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0: drawHills(p, kScreenSize); break;
    case 1: drawNight(p, kScreenSize); break;
    case 2: drawWaves(p, kScreenSize); break;
    default: drawRings(p, kScreenSize); break;
    }
    return image;
}

QPolygonF star(QPointF centre, double outer, double inner, int points, double rotation)
{
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation + M_PI * i / points - M_PI / 2;
        const double r = (i % 2) ? inner : outer;
        polygon << centre + QPointF(r * qCos(a), r * qSin(a));
    }
    return polygon;
}

// One glyph per key: eight shapes, each in eight variants.
void drawGlyph(QPainter &p, int side, int index, const QColor &ink)
{
    const int shape = index / 8;
    const int variant = index % 8;
    const QPointF c(side / 2.0, side / 2.0);
    const double r = side * 0.32;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    switch (shape) {
    case 0: // rings
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i <= variant % 4; ++i) {
            p.setPen(QPen(ink, variant < 4 ? 6 : 3));
            p.drawEllipse(c, r - i * 10, r - i * 10);
        }
        break;
    case 1: // polygons of 3 to 10 corners
        p.drawPolygon(star(c, r, r * qCos(M_PI / (variant + 3)), variant + 3, 0));
        break;
    case 2: // stars of 4 to 11 points
        p.drawPolygon(star(c, r, r * 0.45, variant + 4, 0));
        break;
    case 3: { // arrows in eight directions
        p.translate(c);
        p.rotate(variant * 45);
        const QPolygonF arrow({QPointF(0, -r), QPointF(r * 0.7, -r * 0.1), QPointF(r * 0.25, -r * 0.1),
                               QPointF(r * 0.25, r), QPointF(-r * 0.25, r), QPointF(-r * 0.25, -r * 0.1),
                               QPointF(-r * 0.7, -r * 0.1)});
        p.drawPolygon(arrow);
        p.resetTransform();
        break;
    }
    case 4: // level bars
        for (int i = 0; i < 5; ++i) {
            const double h = r * 2 * (0.25 + 0.75 * (((variant + 1) * (i + 3)) % 7) / 6.0);
            p.drawRoundedRect(QRectF(c.x() - r + i * r * 0.42, c.y() + r - h, r * 0.3, h), 3, 3);
        }
        break;
    case 5: // dot grids of 2 x 2 to 9 x 9
        for (int y = 0; y < variant + 2; ++y) {
            for (int x = 0; x < variant + 2; ++x) {
                const double step = 2 * r / (variant + 1);
                p.drawEllipse(QPointF(c.x() - r + x * step, c.y() - r + y * step), step * 0.3, step * 0.3);
            }
        }
        break;
    case 6: { // crosses, turned
        p.translate(c);
        p.rotate(variant * 11.25);
        const double w = r * (0.2 + 0.05 * (variant % 4));
        p.drawRect(QRectF(-w, -r, 2 * w, 2 * r));
        p.drawRect(QRectF(-r, -w, 2 * r, 2 * w));
        p.resetTransform();
        break;
    }
    default: // pie segments
        p.drawPie(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 * 16, -(variant + 1) * 45 * 16);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 3));
        p.drawEllipse(c, r, r);
        break;
    }
}

QImage keyPicture(bool solid, int index)
{
    const int side = (solid && index == kLargeKey) ? kLargeKeySide : kKeySide;
    QImage image = newCanvas(QSize(side, side));
    image.fill(solid ? kAccent : QColor(Qt::black));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, side, index, solid ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE));
    return image;
}

bool writeWebp(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "webp");
    writer.setQuality(-1);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// The key under which the built-in lookup finds a picture: the picture read
// back from its file, encoded again and decoded.
QByteArray lookupKey(const QString &path)
{
    const QImage stored(path);
    return AssetsStorage::contentHash(QImage::fromData(AssetsStorage::encodeWebp(stored), "webp"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <keys source>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString screens = out.filePath(QStringLiteral("media_dock"));
    if (!QDir().mkpath(screens) || !QDir().mkpath(out.filePath(QStringLiteral("numpad/solid")))
        || !QDir().mkpath(out.filePath(QStringLiteral("numpad/black")))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        const QImage picture = screenPicture(i);
        const QString asset = QStringLiteral("%1/%2.tvasset").arg(screens).arg(i);
        if (!writeWebp(picture, asset)
            || !writeWebp(AssetsStorage::fitImage(picture, kScreenPreviewSize), QStringLiteral("%1/%2_preview.tvasset").arg(screens).arg(i)))
            return 1;
        const QByteArray key = lookupKey(asset);
        if (key.isEmpty()) {
            std::fprintf(stderr, "cannot read back %s\n", qPrintable(asset));
            return 1;
        }
        keys.append(QString::fromLatin1(key.toHex()));
    }
    for (const bool solid : {true, false}) {
        const QString folder = out.filePath(solid ? QStringLiteral("numpad/solid") : QStringLiteral("numpad/black"));
        for (int i = 0; i < kKeyCount; ++i) {
            if (!writeWebp(keyPicture(solid, i), QStringLiteral("%1/%2.webp").arg(folder).arg(i)))
                return 1;
        }
    }

    QFile source(QString::fromLocal8Bit(argv[2]));
    if (!source.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream text(&source);
    text << "// Generated by tavrin_assets_artwork from the pictures it drew.\n"
            "#include \"services/assets/BuiltInKeys.h\"\n\n"
            "namespace AssetsStorage::BuiltIn {\n\n"
            "const char *const mediaDockKeys[kMediaDockPictureCount] = {\n";
    for (const QString &key : keys)
        text << "    \"" << key << "\",\n";
    text << "};\n\n} // namespace AssetsStorage::BuiltIn\n";
    return text.status() == QTextStream::Ok ? 0 : 1;
}

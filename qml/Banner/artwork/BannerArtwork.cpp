// Draws the built-in banner: a dark strip with the program's mark, a speech
// bubble and the invitation to the community, as a progressive JPEG per
// language, its texts taken from the program's compiled catalogue of the
// language its name ends in ("discord_de.jpg": "Dunmore_de.qm").
//
//     tavrin_banner_artwork <mark.svg> <font folder> <catalogue folder> <output_xx.jpg>...

#include <QColor>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTranslator>

#include <cstdio>

namespace {

constexpr QSize kBannerSize(1272, 216);

// The banner's texts, translated like the program's own.
constexpr const char *kTitle = QT_TRANSLATE_NOOP("BannerArtwork", "Norvane Community");
constexpr const char *kLine = QT_TRANSLATE_NOOP("BannerArtwork", "Tips · Profiles · Firmware news");
const QColor kTeal(0x4F, 0xC3, 0xA1);
const QColor kLight(0xE8, 0xEE, 0xF2);

QString loadFamily(const QString &path)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// A rounded speech bubble with its tail at the lower left and three dots.
void drawBubble(QPainter &p, const QRectF &box)
{
    QPainterPath bubble;
    bubble.addRoundedRect(box, 22, 22);
    QPainterPath tail;
    tail.moveTo(box.left() + 26, box.bottom() - 2);
    tail.lineTo(box.left() + 14, box.bottom() + 26);
    tail.lineTo(box.left() + 58, box.bottom() - 2);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawPath(bubble.united(tail));
    p.setBrush(QColor(0x16, 0x1D, 0x26));
    const double r = 8;
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(box.center().x() + i * 28, box.center().y()), r, r);
}

QImage drawBanner(QSvgRenderer &mark, const QString &boldFamily, const QString &semiBoldFamily)
{
    QImage image(kBannerSize, QImage::Format_RGB32);
    image.setColorSpace(QColorSpace::SRgb);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, kBannerSize.width(), 0);
    ground.setColorAt(0, QColor(0x0E, 0x12, 0x17));
    ground.setColorAt(0.6, QColor(0x15, 0x1C, 0x25));
    ground.setColorAt(1, QColor(0x1B, 0x2A, 0x2E));
    p.fillRect(image.rect(), ground);
    // A soft glow behind the bubble, and faint rings around it.
    QRadialGradient glow(QPointF(1090, 108), 220);
    glow.setColorAt(0, QColor(0x4F, 0xC3, 0xA1, 70));
    glow.setColorAt(1, QColor(0x4F, 0xC3, 0xA1, 0));
    p.fillRect(image.rect(), glow);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0x4F, 0xC3, 0xA1, 40 - 12 * i), 2));
        p.drawEllipse(QPointF(1090, 108), 110.0 + 40 * i, 110.0 + 40 * i);
    }

    mark.render(&p, QRectF(56, 36, 144, 144));

    p.setPen(kLight);
    QFont title(boldFamily);
    title.setPixelSize(44);
    p.setFont(title);
    p.drawText(QRectF(240, 46, 760, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("BannerArtwork", kTitle));
    QFont line(semiBoldFamily);
    line.setPixelSize(22);
    p.setFont(line);
    p.setPen(QColor(0xA9, 0xB4, 0xBC));
    p.drawText(QRectF(240, 112, 760, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("BannerArtwork", kLine));
    p.setPen(QPen(kTeal, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(242, 164), QPointF(330, 164));

    drawBubble(p, QRectF(1020, 62, 140, 84));
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <mark.svg> <font folder> <catalogue folder> <output_xx.jpg>...\n", argv[0]);
        return 2;
    }
    QSvgRenderer mark(QString::fromLocal8Bit(argv[1]));
    if (!mark.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString fonts = QString::fromLocal8Bit(argv[2]);
    const QString bold = loadFamily(fonts + QStringLiteral("/Inter-Bold.otf"));
    const QString semiBold = loadFamily(fonts + QStringLiteral("/Inter-SemiBold.otf"));
    if (bold.isEmpty() || semiBold.isEmpty()) {
        std::fprintf(stderr, "cannot load the Inter faces from %s\n", argv[2]);
        return 1;
    }
    const QString catalogues = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const QString output = QString::fromLocal8Bit(argv[i]);
        const QString language = QFileInfo(output).completeBaseName().section(QLatin1Char('_'), -1);
        QTranslator catalogue;
        if (!catalogue.load(QStringLiteral("%1/Dunmore_%2.qm").arg(catalogues, language))) {
            std::fprintf(stderr, "cannot read the catalogue of \"%s\" in %s\n", qPrintable(language), argv[3]);
            return 1;
        }
        QCoreApplication::installTranslator(&catalogue);
        const QImage banner = drawBanner(mark, bold, semiBold);
        QCoreApplication::removeTranslator(&catalogue);
        QImageWriter writer(output, "jpeg");
        writer.setQuality(90);
        writer.setOptimizedWrite(true);
        writer.setProgressiveScanWrite(true);
        if (!writer.write(banner)) {
            std::fprintf(stderr, "cannot write %s: %s\n", argv[i], qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}

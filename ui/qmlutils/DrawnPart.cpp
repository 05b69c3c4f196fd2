#include "ui/qmlutils/DrawnPart.h"

#include "foundation/Logging.h"

#include <QHash>
#include <QImageReader>

#include <cmath>

NV_LOGGING_CATEGORY(lcDrawnPart, "ui.drawn_part")

namespace Ui {

namespace {

const QRectF whole(0, 0, 1, 1);

// Fine enough for a layout, and a drawing is drawn at this size rather
// than at its own, often tiny, one.
constexpr int readSide = 256;

DrawnPart::Coverage readCoverage(const QString &path)
{
    QImageReader reader(path);
    const QSize natural = reader.size();
    if (natural.isEmpty()) {
        qCWarning(lcDrawnPart) << "Cannot read the size of" << path << reader.errorString();
        return {{}, whole};
    }
    reader.setScaledSize(natural.scaled(readSide, readSide, Qt::KeepAspectRatio));
    const QImage read = reader.read();
    if (read.isNull()) {
        qCWarning(lcDrawnPart) << "Cannot read" << path << reader.errorString();
        return {{}, whole};
    }
    if (!read.hasAlphaChannel())
        return {{}, whole};
    QImage alpha = read.convertToFormat(QImage::Format_Alpha8);
    int left = alpha.width();
    int right = -1;
    int top = alpha.height();
    int bottom = -1;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *line = alpha.constScanLine(y);
        for (int x = 0; x < alpha.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {std::move(alpha), {}};
    const qreal width = alpha.width();
    const qreal height = alpha.height();
    const QRectF bounds(left / width, top / height, (right + 1 - left) / width, (bottom + 1 - top) / height);
    return {std::move(alpha), bounds};
}

} // namespace

DrawnPart::Coverage DrawnPart::coverageOf(const QUrl &source)
{
    if (source.isEmpty())
        return {};
    // A file may be anything and anywhere: it is not waited for here.
    if (source.scheme() != QLatin1String("qrc"))
        return {{}, whole};
    // Resources do not change while the program runs.
    static QHash<QUrl, Coverage> known;
    const auto found = known.constFind(source);
    if (found != known.cend())
        return *found;
    return *known.insert(source, readCoverage(QLatin1Char(':') + source.path()));
}

void DrawnPart::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_coverage = coverageOf(source);
    m_bounds = m_coverage.bounds;
    emit sourceChanged();
    emit boundsChanged();
}

bool DrawnPart::covers(const QRectF &part) const
{
    const QRectF seen = part & m_bounds;
    if (seen.isEmpty())
        return false;
    const QImage &alpha = m_coverage.alpha;
    if (alpha.isNull())
        return true;
    // Every pixel that `seen` reaches into, if only in part.
    const int left = std::max(0, int(std::floor(seen.left() * alpha.width())));
    const int right = std::min(alpha.width(), int(std::ceil(seen.right() * alpha.width())));
    const int top = std::max(0, int(std::floor(seen.top() * alpha.height())));
    const int bottom = std::min(alpha.height(), int(std::ceil(seen.bottom() * alpha.height())));
    for (int y = top; y < bottom; ++y) {
        const uchar *line = alpha.constScanLine(y);
        for (int x = left; x < right; ++x) {
            if (line[x] != 0)
                return true;
        }
    }
    return false;
}

} // namespace Ui

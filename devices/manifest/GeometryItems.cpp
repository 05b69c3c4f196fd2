#include "devices/manifest/ReadingRules.h"
#include "devices/manifest/Sections.h"

namespace DeviceManifest {

namespace {

double number(const QJsonValue &object, const QStringList &path, const char *key)
{
    return parseMember(object, path, QString::fromLatin1(key), valueReader<double>);
}

QList<QPointF> points(const QJsonValue &object, const QStringList &path)
{
    return parseMember(object, path, QStringLiteral("points"), [](const QJsonValue &v, const QStringList &p) {
        return parseArray(v, p, parsePointF);
    });
}

} // namespace

QPointF parsePointF(const QJsonValue &value, const QStringList &path)
{
    const double x = number(value, path, "x");
    const double y = number(value, path, "y");
    return QPointF(x, y);
}

RectItem parseRectItem(const QJsonValue &value, const QStringList &path)
{
    RectItem item;
    item.x = number(value, path, "x");
    item.y = number(value, path, "y");
    const double width = number(value, path, "width");
    const double height = number(value, path, "height");
    item.size = QSizeF(width, height);
    item.rx = number(value, path, "rx");
    item.ry = parseMember(value, path, QStringLiteral("ry"), [&item](const QJsonValue &v, const QStringList &p) {
        return parseOptional(v, p, valueReader<double>, item.rx);
    });
    return item;
}

CircleItem parseCircleItem(const QJsonValue &value, const QStringList &path)
{
    CircleItem item;
    item.x = number(value, path, "x");
    item.y = number(value, path, "y");
    item.rx = number(value, path, "rx");
    return item;
}

EllipseItem parseEllipseItem(const QJsonValue &value, const QStringList &path)
{
    EllipseItem item;
    item.x = number(value, path, "x");
    item.y = number(value, path, "y");
    item.rx = number(value, path, "rx");
    item.ry = number(value, path, "ry");
    return item;
}

LineItem parseLineItem(const QJsonValue &value, const QStringList &path)
{
    LineItem item;
    item.x1 = number(value, path, "x1");
    item.y1 = number(value, path, "y1");
    item.x2 = number(value, path, "x2");
    item.y2 = number(value, path, "y2");
    return item;
}

PolygonItem parsePolygonItem(const QJsonValue &value, const QStringList &path)
{
    return PolygonItem{points(value, path)};
}

PolylineItem parsePolylineItem(const QJsonValue &value, const QStringList &path)
{
    return PolylineItem{points(value, path)};
}

PathItem parsePathItem(const QJsonValue &value, const QStringList &path)
{
    return PathItem{parseMember(value, path, QStringLiteral("commands"), valueReader<QString>)};
}

GeometryItem parseGeometryItem(const QJsonValue &value, const QStringList &path)
{
    using DeviceProtocol::DeviceLayout::GeometryItemType;
    switch (parseMember(value, path, QStringLiteral("type"), enumReader<GeometryItemType>)) {
    case GeometryItemType::Rect:
        return parseRectItem(value, path);
    case GeometryItemType::Circle:
        return parseCircleItem(value, path);
    case GeometryItemType::Ellipse:
        return parseEllipseItem(value, path);
    case GeometryItemType::Line:
        return parseLineItem(value, path);
    case GeometryItemType::Polygon:
        return parsePolygonItem(value, path);
    case GeometryItemType::Polyline:
        return parsePolylineItem(value, path);
    case GeometryItemType::Path:
        return parsePathItem(value, path);
    }
    // parseEnum yields enumerators only.
    Q_UNREACHABLE();
    return GeometryItem();
}

} // namespace DeviceManifest

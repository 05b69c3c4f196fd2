#pragma once

// Deterministic one-line texts of manifest records, so that tests compare a
// whole record against one expected string.

#include "devices/manifest/Manifest.h"
#include "devices/manifest/ReadingRules.h"

#include <QStringList>

#include <algorithm>

namespace ManifestDescribe {

using namespace DeviceManifest;

template <typename E>
QString name(E value)
{
    return enumName(value);
}

inline QString name(const QString &text)
{
    return text;
}

inline QString number(double value)
{
    return QString::number(value);
}

inline QString id(UsbId id)
{
    return QStringLiteral("%1:%2").arg(id.vid).arg(id.pid);
}

template <typename List, typename F>
QString list(const List &items, F &&describe)
{
    QStringList texts;
    for (const auto &item : items)
        texts.append(describe(item));
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

template <typename T>
QString names(const QList<T> &items)
{
    return list(items, [](const T &item) { return name(item); });
}

// Entries sorted by key text; hash order carries no meaning.
template <typename Hash, typename F>
QString table(const Hash &hash, F &&describe)
{
    QStringList texts;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        texts.append(name(it.key()) + QLatin1Char('=') + describe(it.value()));
    std::sort(texts.begin(), texts.end());
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

template <typename Hash>
QString strings(const Hash &hash)
{
    return table(hash, [](const QString &text) { return text; });
}

inline QString indexes(const QHash<DeviceKey::Id, int> &hash)
{
    return table(hash, [](int index) { return QString::number(index); });
}

inline QString mapping(const KeyIndexMapping &mapping)
{
    return QStringLiteral("base%1 diff%2").arg(indexes(mapping.base), table(mapping.diff, indexes));
}

inline QString point(QPointF p)
{
    return number(p.x()) + QLatin1Char(',') + number(p.y());
}

inline QString geometry(const GeometryItem &item)
{
    struct Visitor
    {
        QString operator()(const RectItem &r) const
        {
            return QStringLiteral("Rect(%1,%2 %3x%4 r%5,%6)")
                .arg(number(r.x), number(r.y), number(r.size.width()), number(r.size.height()), number(r.rx),
                     number(r.ry));
        }
        QString operator()(const CircleItem &c) const
        {
            return QStringLiteral("Circle(%1,%2 r%3)").arg(number(c.x), number(c.y), number(c.rx));
        }
        QString operator()(const EllipseItem &e) const
        {
            return QStringLiteral("Ellipse(%1,%2 r%3,%4)").arg(number(e.x), number(e.y), number(e.rx), number(e.ry));
        }
        QString operator()(const LineItem &l) const
        {
            return QStringLiteral("Line(%1,%2 %3,%4)").arg(number(l.x1), number(l.y1), number(l.x2), number(l.y2));
        }
        QString operator()(const PolygonItem &p) const { return QStringLiteral("Polygon") + list(p.points, point); }
        QString operator()(const PolylineItem &p) const { return QStringLiteral("Polyline") + list(p.points, point); }
        QString operator()(const PathItem &p) const { return QStringLiteral("Path(%1)").arg(p.commands); }
    };
    return std::visit(Visitor{}, item);
}

inline QString key(const KeyGeometry &key)
{
    return name(key.view) + QLatin1Char(' ') + geometry(key.geometry);
}

inline QString mask(const LedMask &mask)
{
    const QRectF r = mask.rect;
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(mask.source.toString(), number(r.x()), number(r.y()), number(r.width()), number(r.height()));
}

inline QString layoutGeometry(const LayoutGeometry &g)
{
    return QStringLiteral("images%1 icons%2 layoutImages%3 keys%4 masks%5")
        .arg(strings(g.images), strings(g.deviceViewIcons), strings(g.layoutImages), table(g.keys, key),
             table(g.ledMasks, mask));
}

inline QString offsets(const ModuleOffsets &o)
{
    return point(o.mimicGeometryOffset) + QLatin1Char('/') + point(o.physicalGeometryOffset);
}

inline QString moduleGeometry(const ModuleGeometry &g)
{
    return QStringLiteral("images%1 positions%2 disabled%3 keys%4 masks%5")
        .arg(table(g.images, strings<QHash<QString, QString>>), table(g.positions, offsets),
             table(g.disabledKeys, names<DeviceKey::Id>), table(g.keys, key), table(g.ledMasks, mask));
}

inline QString optionalMs(const std::optional<std::chrono::milliseconds> &ms)
{
    return ms ? QString::number(ms->count()) + QStringLiteral("ms") : QStringLiteral("none");
}

inline QString optionalId(const std::optional<UsbId> &usbId)
{
    return usbId ? id(*usbId) : QStringLiteral("none");
}

inline QString describe(const FeatureConfig<FeatureId::Enumeration> &c)
{
    QList<UsbId> ids = c.attachedProtocols.keys();
    std::sort(ids.begin(), ids.end(), [](UsbId a, UsbId b) { return a.packed() < b.packed(); });
    return QStringLiteral("flags=%1 attached=%2").arg(int(c.flags)).arg(list(ids, id));
}

inline QString describe(const FeatureConfig<FeatureId::Hid> &c)
{
    return QStringLiteral("usage=%1 delay=%2").arg(c.usage).arg(optionalMs(c.slowStartupDelay));
}

inline QString describe(const FeatureConfig<FeatureId::Hub> &c)
{
    return QStringLiteral("nodes=%1 interval=%2").arg(list(c.supportedNodes, id), optionalMs(c.initialNodesPollingInterval));
}

inline QString describe(const FeatureConfig<FeatureId::DeviceInfo> &c)
{
    QString text = QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(name(c.deviceType), c.modelName, c.homeScreenIcon, c.deviceSelectorIcon, names(c.supportedSubscreens),
             c.minimumSupportedFw.toString());
    QStringList pictures;
    for (const ModulePictures &p : c.modulePictures)
        pictures.append(QStringLiteral("%1:%2:%3").arg(names(p.modules), p.homeScreenIcon, p.deviceSelectorIcon));
    if (!pictures.isEmpty())
        text += QStringLiteral("|") + pictures.join(QLatin1Char(','));
    return text;
}

inline QString describe(const FeatureConfig<FeatureId::OnDeviceLightings> &c)
{
    return QStringLiteral("%1 columnWidth=%2 color=%3 %4")
        .arg(names(c.availableEffects))
        .arg(c.frameParameters.columnWidth)
        .arg(c.mainColor.isValid() ? c.mainColor.name() : QStringLiteral("invalid"), mapping(c.mapping));
}

inline QString describe(const FeatureConfig<FeatureId::DeviceLayout> &c)
{
    return QStringLiteral("main%1 modules%2")
        .arg(table(c.main, [](const auto &purposes) { return table(purposes, layoutGeometry); }),
             table(c.modules, [](const auto &purposes) { return table(purposes, moduleGeometry); }));
}

inline QString describe(const FeatureConfig<FeatureId::KeyBinding> &c)
{
    return names(c.availableBindingLayers) + QLatin1Char(' ') + mapping(c.mapping);
}

inline QString describe(const FeatureConfig<FeatureId::Macros> &c)
{
    return QStringLiteral("%1 macros=%2 events=%3").arg(names(c.supportedInputDevices)).arg(c.maxMacrosCount).arg(c.maxEventsCount);
}

inline QString describe(const FeatureConfig<FeatureId::FwUpdate> &c)
{
    return QStringLiteral("flags=%1 %2|%3 %4 regular=%5 bootloader=%6")
        .arg(QString::number(int(c.flags)), c.productName, c.packageName, names(c.mcuOrder),
             optionalId(c.regularDeviceId), optionalId(c.bootloaderDeviceId));
}

inline QString describe(const FeatureConfig<FeatureId::PollingRate> &c)
{
    const auto ints = [](int v) { return QString::number(v); };
    return list(c.pollingRates, ints) + QStringLiteral(" locked=") + list(c.powerSavingModeLockedPollingRates, ints);
}

// The USB id and the features that have a record.
inline QString describe(const Manifest &m)
{
    QStringList features;
    for (int i = 0; i <= int(FeatureId::Hub); ++i) {
        if (m.hasConfig(FeatureId(i)))
            features.append(enumName(FeatureId(i)));
    }
    return QStringLiteral("id=%1 features=[%2]").arg(id(m.id()), features.join(QLatin1Char(',')));
}

} // namespace ManifestDescribe
